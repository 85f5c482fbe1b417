// WPreferences: the preferences window. Its first tab chooses the interface
// language, which takes effect at once (the menu bar, the translation table
// and this window are re-captioned on the spot; the document windows follow
// at their next menu update). Its last tab sets the interface text size, in
// Globals::TaillePolice at every keystroke. The middle tab's button empties
// the Open Recent list. OK writes the language and the size into line 5 of the
// preferences file, keeping its first four lines, and closes the window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/Dialogs.h"
#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class WPreferences : public fw::Window {
public:
    WPreferences();

    // The open preferences window, or a new one.
    static std::shared_ptr<WPreferences> Instance();

    fw::TabPanel& TabPanelPrefs() { return mTabPanelPrefs; }
    fw::PopupMenu& PopupMenu1() { return mPopupMenu1; }
    fw::Label& StaticText1() { return mStaticText1; }
    fw::PushButton& PushButtonRAZ() { return mPushButtonRAZ; }
    fw::Label& StaticTextTaillePolice() { return mStaticTextTaillePolice; }
    fw::TextField& EditFieldTaillePolice() { return mEditFieldTaillePolice; }
    fw::PushButton& PushButton1() { return mPushButton1; }

    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void EditFieldTaillePolice_Open();
    void EditFieldTaillePolice_TextChange();
    void PushButtonRAZ_Action();
    void PushButton1_Action();
    void Event_Open() override;

    // The five captions from the translation table (as last filled).
    void LocalisationWPreferences();
    // Line 5 of the preferences file from the current settings; a file that
    // is there but cannot be rewritten is reported, with the reason.
    void EnregistrerChangements();
    // How a message reaches the user (a message box).
    std::function<void(const std::string&)> Message = [](const std::string& texte) { fw::MsgBox(texte); };

private:
    fw::TabPanel mTabPanelPrefs{*this};
    fw::PopupMenu mPopupMenu1{*this};
    fw::Label mStaticText1{*this};
    fw::PushButton mPushButtonRAZ{*this};
    fw::Label mStaticTextTaillePolice{*this};
    fw::TextField mEditFieldTaillePolice{*this};
    fw::PushButton mPushButton1{*this};
    bool mFilling = false;
};
