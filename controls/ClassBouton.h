// The two-state picture button: one face picture shown pressed (on) or
// released (off), each state cut to shape by its own mask picture. Pressed,
// the control has the face's size and shows the whole face; released, it is
// 2 pixels smaller on each axis and shows the face shifted by (-1, -1), so
// pressing reads as the button sinking in. The left and top never move.
//
// The window hands the button its three pictures, as a rule in its
// Open_Individuel handler; the button loads none itself. Opening always ends
// released. A press toggles the state, then raises MouseDown_Individuel (the
// handler sees the new state) and is not claimed: there are no drag or
// release events. Mouse enter, exit and move pass through to the window.
//
// The button shows a state object: its own, or one the window binds (the
// document's BoutonState). ShowState() redraws the look of that state, for a
// state changed from outside.
#pragma once

#include <functional>

#include "controls/BoutonState.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Picture.h"

class ClassBouton : public fw::Canvas {
public:
    explicit ClassBouton(fw::Window& window) : fw::Canvas(window) {}

    void Bind(BoutonState& state) { mState = &state; }
    BoutonState& State() { return *mState; }
    bool EtatBouton() const { return mState->EtatBouton; }

    fw::PicturePtr ImageFond;
    fw::PicturePtr ImageFondMasqueOn;
    fw::PicturePtr ImageFondMasqueOff;

    // Show the pressed / released look and set the state. Without a face
    // picture only the state changes.
    void DessinBoutonOn();
    void DessinBoutonOff();
    // The look of the state as it stands.
    void ShowState();

    // ---- Events for the window ---------------------------------------------------
    std::function<void(ClassBouton&)> Open_Individuel;
    std::function<void(ClassBouton&)> MouseDown_Individuel;
    std::function<void(fw::Canvas&)> MouseEnter;
    std::function<void(fw::Canvas&)> MouseExit;
    std::function<void(fw::Canvas&, int, int)> MouseMove;

    // ---- Framework events ------------------------------------------------------------
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override {
        if (MouseEnter) MouseEnter(*this);
    }
    void Event_MouseExit() override {
        if (MouseExit) MouseExit(*this);
    }
    void Event_MouseMove(int x, int y) override {
        if (MouseMove) MouseMove(*this, x, y);
    }

private:
    void Show(const BoutonAspect& aspect, const fw::PicturePtr& mask);

    BoutonState mOwnState;
    BoutonState* mState = &mOwnState;
};
