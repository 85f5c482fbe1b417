// WindowMessage: the progress window of long recomputations, a small white
// box without title bar holding the name of the stage being run and a
// progress bar. The recompute drivers use it only while
// Globals::AfficherBarreDeProgression is on (it is off for the whole run):
// they set the label and the bar, show the window when they begin and close
// it when they end. While it is open the background-task hook repaints it.
#pragma once

#include <memory>

#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class WindowMessage : public fw::Window {
public:
    WindowMessage();

    // The open progress window, or a new one, shown at once.
    static std::shared_ptr<WindowMessage> Instance();

    fw::Label& StaticText1() { return mStaticText1; }
    fw::ProgressBar& ProgressBar1() { return mProgressBar1; }

    void Event_Open() override;
    // The label's caption in the current language: "Calculs..." in French,
    // "Computing..." in English, Spanish and Welsh, empty otherwise.
    void LocalisationWindowMessage();

private:
    fw::Label mStaticText1{*this};
    fw::ProgressBar mProgressBar1{*this};
};
