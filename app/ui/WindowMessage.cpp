#include "app/ui/WindowMessage.h"

#include "app/DialogTexts.h"
#include "app/Globals.h"
#include "app/ui/Placement.h"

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
    return fresh;
}

void WindowMessage::Event_Open() { LocalisationWindowMessage(); }

void WindowMessage::LocalisationWindowMessage() { mStaticText1.SetText(app::ProgressCaption(Globals::LangueCompilation)); }
