/*
 * Lays out the About box and fills it with the program's texts. The constructor places the
 * controls and registers the menu handlers; Show(bool) then stores the credits choice, has
 * SetupWindow write the texts, and only then shows the window. Instance hands out the box that is
 * still open, or makes another.
 */
#include "app/ui/WAbout.h"

#include "app/AboutCredits.h"
#include "app/Globals.h"
#include "app/ui/InterfacePictures.h"
#include "app/ui/Placement.h"

namespace {
// A weak reference, so remembering the box here does not keep it alive once its owners let go.
std::weak_ptr<WAbout> gOpen;
const fw::Color kWhite(255, 255, 255);
}  // namespace

WAbout::WAbout() : fw::Window(fw::WindowFrame::Document) {
    Resizable = false;
    ZoomIcon = false;
    SetTitle("");
    SetBackColor(fw::Color(25, 25, 25));
    SetBounds(Left(), Top(), 300, 450);
    CentreOnMainScreen(*this);

    mAppIconCanvas.Name = "AppIconCanvas";
    mAppIconCanvas.SetBounds(118, 10, 64, 64);

    // Each row gives only what differs between the labels. They share left 28 and width 244, which
    // centres them in the 300 wide window: 28 + 244 + 28.
    const struct {
        fw::Label* label;
        const char* name;
        int top, height;
        fw::TextStyle style;
        bool multiline;
    } labels[] = {
        {&mStatAppName, "StatAppName", 86, 16, {"System", 14, true, false}, false},
        {&mStatAppVersion, "StatAppVersion", 108, 12, {"System", 10, false, false}, false},
        {&mStatAppCopyright, "StatAppCopyright", 326, 14, {"System", 10, true, true}, true},
    };
    for (const auto& l : labels) {
        l.label->Name = l.name;
        l.label->SetBounds(28, l.top, 244, l.height);
        l.label->SetStyle(l.style);
        l.label->SetTextColor(kWhite);
        l.label->SetTextAlign(fw::TextAlign::Center);
        l.label->SetMultiline(l.multiline);
    }
    // The version the application reports, until SetupWindow puts the
    // program's own version text in its place.
    mStatAppVersion.SetText(Globals::VersionLogiciel);

    mCanvas1.Name = "Canvas1";
    mCanvas1.SetBounds(82, 352, 136, 87);
    mCanvas1.SetBackdrop(InterfacePictures::LogoAPropos());

    mEditAppCredits.Name = "EditAppCredits";
    mEditAppCredits.SetBounds(0, 127, 300, 187);
    mEditAppCredits.SetBorder(true);
    mEditAppCredits.SetScrollBars(true, false);
    mEditAppCredits.SetTextColor(fw::Color(0, 0, 0));
    mEditAppCredits.SetBackColor(kWhite);

    // The handlers capture a bare this, so they must not be called after the window is destroyed.
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
    AddMenuHandler("FileCloseWindow", [this] { return _FileCloseWindow_Action(); });
}

std::shared_ptr<WAbout> WAbout::Instance() {
    // Both tests are needed: a closed box may still be held by someone, in which case lock
    // succeeds but the box must not be handed out again.
    if (auto open = gOpen.lock(); open && open->IsOpen()) return open;
    auto fresh = std::make_shared<WAbout>();
    gOpen = fresh;
    return fresh;
}

void WAbout::Show(bool useCredits) {
    // Must be stored before SetupWindow, which reads it to decide whether the credits are shown.
    UseCredits = useCredits;
    SetupWindow();
    fw::Window::Show();
}

bool WAbout::_FileClose_Action() {
    Close();
    return false;
}

bool WAbout::_FileCloseWindow_Action() {
    Close();
    return false;
}

void WAbout::SetupWindow() {
    mStatAppName.SetText(app::AboutAppName());
    mStatAppVersion.SetText(Globals::VersionLogiciel);
    mStatAppCopyright.SetText(app::AboutAuthorLine());
    if (UseCredits) {
        SetCreditsFieldText(app::AboutCreditsText(), true);
        mEditAppCredits.SetVisible(true);
    } else {
        // The area is only hidden; its text is neither set nor cleared on this path.
        mEditAppCredits.SetVisible(false);
    }
}

void WAbout::SetCreditsFieldText(const std::string& text, bool styled) {
    if (!styled) {
        mEditAppCredits.SetText(text);
    } else {
        // Styled runs are appended one after another, so the old text has to go first. Otherwise
        // showing an open box again would add the credits a second time.
        mEditAppCredits.SetText("");
        for (const app::StyledRun& run : app::WorkMarkup(text).Runs)
            mEditAppCredits.AppendText(run.Text, run.Size, run.Bold, run.Italic);
    }
    // From the top, nothing selected.
    mEditAppCredits.SetScrollPosition(0);
    mEditAppCredits.SetSelStart(-1);
    mEditAppCredits.SetSelLength(0);
}

void WAbout::IconCanvas::Event_Paint(fw::Graphics& g) { InterfacePictures::DrawApplicationIcon(g); }
