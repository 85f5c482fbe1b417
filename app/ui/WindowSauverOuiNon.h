// WindowSauverOuiNon: the modal dialog that asks whether the changes to a
// document are to be saved. Each button leaves its answer in
// Globals::SauverOuiNon and closes the dialog: "Ne pas enregistrer" (left),
// "Annuler" (middle), "Enregister" (right, the default button). The caller
// presets "annuler" and the document's title in Globals::NomDocumentActif,
// takes the dialog from Instance() and shows it modally; a dialog closed
// without a button leaves the preset. The dialog itself acts on nothing.
#pragma once

#include <memory>

#include "framework/ui/Canvas.h"
#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class WindowSauverOuiNon : public fw::Window {
public:
    WindowSauverOuiNon();

    // The open dialog, or a new one (at most one exists at a time).
    static std::shared_ptr<WindowSauverOuiNon> Instance();

    fw::Label& StaticText1() { return mStaticText1; }
    fw::PushButton& PushButton1() { return mPushButton1; }
    fw::PushButton& PushButton2() { return mPushButton2; }
    fw::PushButton& PushButton3() { return mPushButton3; }
    fw::Canvas& Canvas1() { return mCanvas1; }

    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    void Event_Open() override;
    // The question and the three captions from the translation table,
    // refilled for the current language and document.
    void LocalisationWindowSauverOuiNon();

private:
    class IconCanvas : public fw::Canvas {
    public:
        using fw::Canvas::Canvas;
        void Event_Paint(fw::Graphics& g) override;
    };

    // Made in tab order: the buttons, the label, the icon.
    fw::PushButton mPushButton1{*this};
    fw::PushButton mPushButton2{*this};
    fw::PushButton mPushButton3{*this};
    fw::Label mStaticText1{*this};
    IconCanvas mCanvas1{*this};
};
