#include "app/ui/WindowMessage.h"

#include <string>

#include "app/DialogTexts.h"
#include "app/Globals.h"
#include "app/ui/Placement.h"
#include "framework/ui/EventHold.h"

namespace {
std::weak_ptr<WindowMessage> gOpen;
}

WindowMessage::WindowMessage() : fw::Window(fw::WindowFrame::PlainBox) {
    Resizable = false;
    ZoomIcon = false;
    SetTitle("Message");
    SetBackColor(fw::Color(255, 255, 255));
    SetBounds(Left(), Top(), 393, 74);
    CentreOnMainScreen(*this);
    RepaintDuringTasks = true;

    mStaticText1.Name = "StaticText1";
    mStaticText1.SetBounds(26, 15, 347, 20);
    mStaticText1.SetTextSize(12);
    mStaticText1.SetTextColor(fw::Color(0, 0, 0));
    mStaticText1.SetTextAlign(fw::TextAlign::Left);
    mStaticText1.SetText("Computing...");

    // Hidden and never written.
    mEditFieldEtapesCalcul.Name = "EditFieldEtapesCalcul";
    mEditFieldEtapesCalcul.SetBounds(376, 18, 13, 40);
    mEditFieldEtapesCalcul.SetVisible(false);
    mEditFieldEtapesCalcul.SetTextSize(10);
    mEditFieldEtapesCalcul.SetBorder(true);
    mEditFieldEtapesCalcul.SetScrollBars(true, true);
    mEditFieldEtapesCalcul.SetReadOnly(false);
    mEditFieldEtapesCalcul.SetTextColor(fw::Color(0, 0, 0));
    mEditFieldEtapesCalcul.SetBackColor(fw::Color(255, 255, 255));

    mProgressBar1.Name = "ProgressBar1";
    mProgressBar1.SetBounds(26, 41, 347, 20);
    mProgressBar1.SetMaximum(100);
    mProgressBar1.SetValue(0);
}

std::shared_ptr<WindowMessage> WindowMessage::Instance() {
    if (auto open = gOpen.lock(); open && open->IsOpen()) return open;
    auto fresh = std::make_shared<WindowMessage>();
    gOpen = fresh;
    fresh->Show();
    AttendreAffichage(*fresh);
    return fresh;
}

void WindowMessage::AttendreAffichage(fw::Window& w) {
    // The window opens inside a computation that hands no event to the loop
    // until it ends: the window system shows a new window only once its
    // events are handled. Those are, for a fifth of a second at most, and
    // nothing else: every other event waits until the computation is over,
    // so that the repaints of the reports reach the screen.
    fw::WaitUntilExposed(w, 200);
}

std::shared_ptr<WindowMessage> WindowMessage::Ouverte() {
    auto open = gOpen.lock();
    return open && open->IsOpen() ? open : nullptr;
}

void WindowMessage::Rapport(std::string_view caption, int bar, bool always) {
    if (!always && !Globals::AfficherBarreDeProgression) return;
    auto w = Instance();
    if (!caption.empty()) {
        w->StaticText1().SetText(std::string(caption));
        w->StaticText1().RefreshNow();
    }
    if (bar >= 0) {
        w->ProgressBar1().SetValue(bar);
        w->ProgressBar1().RefreshNow();
    }
}

void WindowMessage::Fermer() {
    if (auto w = Ouverte()) w->Close();
}

void WindowMessage::Event_Open() { LocalisationWindowMessage(); }

void WindowMessage::LocalisationWindowMessage() { mStaticText1.SetText(app::ProgressCaption(Globals::LangueCompilation)); }
