// The standard controls: label, push button, check box, popup menu, text
// field, styled text area, progress bar and tab panel. Each is a thin
// fw::Control over its Qt widget, with the settings and events of the
// platform's controls of the same kind.
//
// Events: every control raises its events through virtual functions
// (Event_Action, Event_Change, Event_TextChange) whose default runs the
// matching std::function member (OnAction, OnChange, OnTextChange), so a
// window may either subclass a control or hand it a handler. Setting a value
// from code raises the same events as the user's change, as on the platform.
//
// Text: UTF-8. Text sizes are in points; 0 is the platform's interface size.
// The font "System" (or the empty name) is the platform's interface font.
// Positions and lengths in a text area count characters (Unicode code
// points), not bytes. Line ends given to a label or a text area may be
// "\r", "\n" or "\r\n".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Color.h"
#include "framework/ui/Control.h"

class QLabel;
class QPushButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTextEdit;
class QProgressBar;
class QTabWidget;

namespace fw {

enum class TextAlign { Left, Center, Right };

// What text controls share: font, size, style and colour of their text.
struct TextStyle {
    std::string TextFont = "System";
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
};

// ---- Label (static text) -----------------------------------------------------

class Label : public Control {
public:
    explicit Label(Window& window);

    std::string Text() const { return mText; }
    void SetText(const std::string& text);

    void SetStyle(const TextStyle& style);
    const TextStyle& Style() const { return mStyle; }
    void SetTextSize(double size);
    void SetTextColor(Color c);
    Color TextColor() const { return mColor; }
    void SetTextAlign(TextAlign align);
    // Several lines (wrapped at the width) or one line (cut at the width).
    void SetMultiline(bool multiline);

    QLabel* View() const;

private:
    void Apply();
    std::string mText;
    TextStyle mStyle;
    Color mColor{0, 0, 0};
    bool mHasColor = false;
    TextAlign mAlign = TextAlign::Left;
    bool mMultiline = false;
};

// ---- Push button -------------------------------------------------------------

class PushButton : public Control {
public:
    explicit PushButton(Window& window);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    void SetTextSize(double size);
    // The default button answers Return (and Enter) in its window, the
    // cancel button Escape, unless the control with the focus takes the key.
    bool Default() const { return mDefault; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return mCancel; }
    void SetCancel(bool isCancel);

    // Clicks the button from code, as the user would.
    void Push();

    virtual void Event_Action() {
        if (OnAction) OnAction();
    }
    std::function<void()> OnAction;

    QPushButton* View() const;

private:
    void WatchKeys();
    std::string mCaption;
    bool mDefault = false;
    bool mCancel = false;
};

// ---- Check box ---------------------------------------------------------------

class CheckBox : public Control {
public:
    explicit CheckBox(Window& window);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    void SetTextSize(double size);
    bool Value() const;
    // Raises Event_Action when the value changes.
    void SetValue(bool checked);

    virtual void Event_Action() {
        if (OnAction) OnAction();
    }
    std::function<void()> OnAction;

    QCheckBox* View() const;

private:
    std::string mCaption;
};

// ---- Popup menu --------------------------------------------------------------

class PopupMenu : public Control {
public:
    explicit PopupMenu(Window& window);

    void AddRow(const std::string& text);
    void AddSeparator();
    void DeleteAllRows();
    int ListCount() const;
    // The text of row i (from 0); the empty text outside the rows.
    std::string List(int row) const;
    // The chosen row, -1 when none is chosen (as when the menu is filled).
    int ListIndex() const;
    // Chooses a row (-1: none); raises Event_Change when the choice changes.
    void SetListIndex(int row);
    // The chosen row's text; the empty text when none is chosen.
    std::string Text() const { return List(ListIndex()); }
    void SetTextSize(double size);

    virtual void Event_Change() {
        if (OnChange) OnChange();
    }
    std::function<void()> OnChange;

    QComboBox* View() const;
};

// ---- Text field (one line) ---------------------------------------------------

class TextField : public Control {
public:
    explicit TextField(Window& window);

    std::string Text() const;
    // Raises Event_TextChange when the text changes.
    void SetText(const std::string& text);
    // The input mask: "#" admits one digit at its place; "##" admits up to
    // two digits. The empty mask admits anything. Text that the mask refuses
    // is not entered; a text already there that it refuses is emptied.
    void SetMask(const std::string& mask);
    std::string Mask() const { return mMask; }
    void SetReadOnly(bool readOnly);
    void SetBorder(bool border);
    void SetTextSize(double size);
    void SetTextAlign(TextAlign align);

    // Types `text` at the end of the field, character by character, as the
    // user would (the mask decides what goes in).
    void Type(const std::string& text);
    // Deletes the last character, as the user's backspace would.
    void Backspace();

    virtual void Event_TextChange() {
        if (OnTextChange) OnTextChange();
    }
    std::function<void()> OnTextChange;

    QLineEdit* View() const;

private:
    std::string mMask;
};

// ---- Styled text area (several lines) ----------------------------------------

class TextArea : public Control {
public:
    explicit TextArea(Window& window);

    std::string Text() const;
    void SetText(const std::string& text);
    // Adds text at the end in the given style (size 0: the area's own size).
    void AppendText(const std::string& text, double size = 0, bool bold = false, bool italic = false);

    // The selection, in characters from 0. A start of -1 (or beyond the
    // text) stands for the end of the text; the length is cut at the end.
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int start);
    void SetSelLength(int length);
    std::string SelText() const;
    // The style of the selection (of the character after the caret when
    // nothing is selected); setting it applies to the selected text.
    double SelTextSize() const;
    void SetSelTextSize(double size);
    bool SelBold() const;
    void SetSelBold(bool bold);
    bool SelItalic() const;
    void SetSelItalic(bool italic);
    // The style of character `index` (from 0).
    double TextSizeAt(int index) const;
    bool BoldAt(int index) const;

    // The first visible line (0 is the top).
    int ScrollPosition() const;
    void SetScrollPosition(int line);

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    void SetBorder(bool border);
    void SetTextSize(double size);
    void SetTextColor(Color c);
    void SetBackColor(Color c);
    void SetScrollBars(bool vertical, bool horizontal);

    virtual void Event_TextChange() {
        if (OnTextChange) OnTextChange();
    }
    std::function<void()> OnTextChange;

    QTextEdit* View() const;
};

// ---- Progress bar ------------------------------------------------------------

class ProgressBar : public Control {
public:
    explicit ProgressBar(Window& window);

    int Maximum() const;
    void SetMaximum(int maximum);
    int Value() const;
    // Cut to 0 .. Maximum.
    void SetValue(int value);

    QProgressBar* View() const;
};

// ---- Tab panel ---------------------------------------------------------------

// Tabs over a page. Controls placed on a tab keep their window coordinates
// and are shown only while their tab is the current one (and they are
// visible themselves); they lie on top of the panel. The panel does not own
// them; they belong to the same window and live as long as it does.
class TabPanel : public Control {
public:
    explicit TabPanel(Window& window);
    ~TabPanel() override;

    void AddTab(const std::string& caption);
    int TabCount() const;
    std::string Caption(int tab) const;
    void SetCaption(int tab, const std::string& caption);
    void SetTextSize(double size);

    // The current tab, from 0.
    int Value() const;
    void SetValue(int tab);

    // Puts `control` on tab `tab`.
    void Place(Control& control, int tab);
    // The tab that holds `control`; -1 when it is on none.
    int TabOf(const Control& control) const;

    virtual void Event_Change() {
        if (OnChange) OnChange();
    }
    std::function<void()> OnChange;

    QTabWidget* View() const;

private:
    void ShowCurrentTab();
    std::vector<std::pair<Control*, int>> mPlaced;
};

}  // namespace fw
