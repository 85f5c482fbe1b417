/*
 * Builds the save-changes dialog and turns a button press into an answer string that outlives it.
 * The captions set in the constructor are provisional: opening the dialog replaces them with the
 * translated ones. The handlers only record the answer and close, so the caller reads the result
 * from the global once the dialog has gone.
 */
#include "app/ui/WindowSauverOuiNon.h"

#include "app/DialogTexts.h"
#include "app/Globals.h"
#include "app/ui/InterfacePictures.h"

namespace {
// Weak, so this record does not keep the dialog alive; the caller must hold the pointer that
// Instance returns.
std::weak_ptr<WindowSauverOuiNon> gOpen;
}

WindowSauverOuiNon::WindowSauverOuiNon() : fw::Window(fw::WindowFrame::Modal) {
    Resizable = false;
    ZoomIcon = false;
    SetTitle("Untitled");
    SetBounds(Left(), Top(), 568, 140);

    mCanvas1.Name = "Canvas1";
    mCanvas1.SetBounds(20, 21, 64, 64);

    mStaticText1.Name = "StaticText1";
    mStaticText1.SetBounds(99, 28, 459, 48);
    mStaticText1.SetStyle({"System", 12, true, false});
    mStaticText1.SetTextColor(fw::Color(0, 0, 0));
    mStaticText1.SetTextAlign(fw::TextAlign::Center);
    mStaticText1.SetMultiline(true);
    mStaticText1.SetText("Voulez-vous enregistrer les modifications apport\xC3\xA9"
                         "es au document \r");

    // Every button is 130 wide, so the last ends at 418 + 130 = 548, leaving a margin of 20 in the
    // 568 wide window.
    const struct {
        fw::PushButton* button;
        const char* name;
        int left;
        const char* caption;
    } buttons[] = {
        {&mPushButton1, "PushButton1", 109, "Enregistrer sous"},
        {&mPushButton2, "PushButton2", 263, "Annuler"},
        {&mPushButton3, "PushButton3", 418, "Enregistrer"},
    };
    for (const auto& b : buttons) {
        b.button->Name = b.name;
        b.button->SetBounds(b.left, 105, 130, 20);
        b.button->SetTextSize(10);
        b.button->SetCaption(b.caption);
    }
    mPushButton3.SetDefault(true);
    mPushButton1.OnAction = [this] { PushButton1_Action(); };
    mPushButton2.OnAction = [this] { PushButton2_Action(); };
    mPushButton3.OnAction = [this] { PushButton3_Action(); };
}

std::shared_ptr<WindowSauverOuiNon> WindowSauverOuiNon::Instance() {
    if (auto open = gOpen.lock(); open && open->IsOpen()) return open;
    auto fresh = std::make_shared<WindowSauverOuiNon>();
    gOpen = fresh;
    return fresh;
}

void WindowSauverOuiNon::PushButton1_Action() {
    // The answer is stored before Close, so it is in place when the caller resumes.
    Globals::SauverOuiNon = std::string(app::kAnswerDontSave);
    Close();
}

void WindowSauverOuiNon::PushButton2_Action() {
    Globals::SauverOuiNon = std::string(app::kAnswerCancel);
    Close();
}

void WindowSauverOuiNon::PushButton3_Action() {
    Globals::SauverOuiNon = std::string(app::kAnswerSave);
    Close();
}

void WindowSauverOuiNon::Event_Open() { LocalisationWindowSauverOuiNon(); }

void WindowSauverOuiNon::LocalisationWindowSauverOuiNon() {
    // The app:: prefix is needed: without it the name would find this method itself.
    const app::SaveChangesTexts texts = app::LocalisationWindowSauverOuiNon();
    mStaticText1.SetText(texts.Question);
    mPushButton1.SetCaption(texts.DontSave);
    mPushButton2.SetCaption(texts.Cancel);
    mPushButton3.SetCaption(texts.Save);
}

void WindowSauverOuiNon::IconCanvas::Event_Paint(fw::Graphics& g) { InterfacePictures::DrawApplicationIcon(g); }
