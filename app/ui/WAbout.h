// WAbout: the About box. A small fixed window on a near-black ground with the
// application icon, the application's name, its version, an author line, a
// badge, and the credits in a styled text area whose mark-up (<b>, <font
// size="...">, ...) is worked into styles. Its texts are the same in every
// language. It is not modal; File > Close or its close box closes it, and the
// next About command makes a fresh one.
#pragma once

#include <memory>
#include <string>

#include "framework/ui/Canvas.h"
#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class WAbout : public fw::Window {
public:
    WAbout();

    // The open About box, or a new one.
    static std::shared_ptr<WAbout> Instance();

    // Stores `useCredits`, sets the texts up and brings the window to the front.
    void Show(bool useCredits);
    using fw::Window::Show;

    fw::Canvas& AppIconCanvas() { return mAppIconCanvas; }
    fw::Label& StatAppName() { return mStatAppName; }
    fw::Label& StatAppVersion() { return mStatAppVersion; }
    fw::Label& StatAppCopyright() { return mStatAppCopyright; }
    fw::Canvas& Canvas1() { return mCanvas1; }
    fw::TextArea& EditAppCredits() { return mEditAppCredits; }

    bool _FileClose_Action();
    bool _FileCloseWindow_Action();

    // Puts `text` into the credits area; with `styled`, works its mark-up.
    void SetCreditsFieldText(const std::string& text, bool styled);

protected:
    // The labels' texts, then the credits (shown or hidden by UseCredits).
    void SetupWindow();

private:
    class IconCanvas : public fw::Canvas {
    public:
        using fw::Canvas::Canvas;
        void Event_Paint(fw::Graphics& g) override;
    };

    bool UseCredits = false;
    IconCanvas mAppIconCanvas{*this};
    fw::Label mStatAppName{*this};
    fw::Label mStatAppVersion{*this};
    fw::Label mStatAppCopyright{*this};
    fw::Canvas mCanvas1{*this};
    fw::TextArea mEditAppCredits{*this};
};
