// WindowMessage: the progress window of long recomputations, a small white
// box without title bar holding the name of the stage being run, a progress
// bar and a hidden text area that nothing writes. The document window hands
// it the recompute drivers' progress reports (Rapport): the reports that
// are made only while Globals::AfficherBarreDeProgression is on (it is off
// from the start), and those of the redraw after Bezier editing, which are
// made always. The first report opens the window and waits, a fifth of a
// second at most, until the window system shows it; the end of the redraw
// closes it (Fermer). Each report repaints it at once, and so does the
// background-task hook while it is open; no user event runs meanwhile.
#pragma once

#include <memory>
#include <string_view>

#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class WindowMessage : public fw::Window {
public:
    WindowMessage();

    // The open progress window, or a new one, shown at once.
    static std::shared_ptr<WindowMessage> Instance();
    // The open progress window, or null.
    static std::shared_ptr<WindowMessage> Ouverte();

    // A progress report: the caption (when not empty) into the label and
    // the value (when not negative) into the bar, each painted at once. A
    // report that is not `always` is dropped while the process-wide switch
    // is off.
    static void Rapport(std::string_view caption, int bar, bool always);
    // Closes the progress window when one is open.
    static void Fermer();

    fw::Label& StaticText1() { return mStaticText1; }
    fw::TextArea& EditFieldEtapesCalcul() { return mEditFieldEtapesCalcul; }
    fw::ProgressBar& ProgressBar1() { return mProgressBar1; }

    void Event_Open() override;
    // The label's caption in the current language: "Calculs..." in French,
    // "Computing..." in English, Spanish and Welsh, empty otherwise.
    void LocalisationWindowMessage();

private:
    // Waits until the window system shows the new window `w`.
    static void AttendreAffichage(fw::Window& w);

    // In tab order.
    fw::Label mStaticText1{*this};
    fw::TextArea mEditFieldEtapesCalcul{*this};
    fw::ProgressBar mProgressBar1{*this};
};
