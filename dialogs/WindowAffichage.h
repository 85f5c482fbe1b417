// WindowAffichage: the display dialog. Seventeen check boxes, one per display
// switch of Globals::ListeParametresAffichagePalette (1 graph ... 17
// anti-aliasing). Boxes 1, 6, 10 and 15 show their switch but cannot be
// clicked, box 16 is hidden; all pass their switch through.
//
// Two rules keep the graph-only view apart from the strand layers, each when
// its box becomes ticked: ticking the median lines, outlines, strand fill,
// interlace regions or graph faces (3, 4, 5, 8, 9) unticks graph only (7);
// ticking graph only unticks 3, 4, 5, 8, 9, 12, 13 and 14 and ticks the graph
// (1). Initialisation sets the boxes without the rules, so the dialog opens
// showing the switches as they stand.
#pragma once

#include <array>
#include <memory>

#include "dialogs/DialogueParametres.h"
#include "framework/ui/StandardControls.h"

class WindowAffichage : public DialogueParametres {
public:
    WindowAffichage();

    // The open display dialog, or a new one.
    static std::shared_ptr<WindowAffichage> Instance();
    // The open display dialog; null when none is open.
    static std::shared_ptr<WindowAffichage> Ouverte();

    // Box i (1..17) of switch i.
    fw::CheckBox& Case(int i) { return *mCases[static_cast<size_t>(i)]; }

    fw::CheckBox& CheckBoxAfficherGraphe() { return Case(1); }
    fw::CheckBox& CheckBoxAfficherGrapheDual() { return Case(2); }
    fw::CheckBox& CheckBoxAfficherTraitMedian() { return Case(3); }
    fw::CheckBox& CheckBoxAfficherContours() { return Case(4); }
    fw::CheckBox& CheckBoxAfficherFond() { return Case(5); }
    fw::CheckBox& CheckBoxAfficherLaGrille() { return Case(6); }
    fw::CheckBox& CheckBoxAfficherQueLeGraphe() { return Case(7); }
    fw::CheckBox& CheckBoxAfficherPolygonesEntrelacs() { return Case(8); }
    fw::CheckBox& CheckBoxAfficherPolygonesGraphe() { return Case(9); }
    fw::CheckBox& CheckBoxAfficherImage() { return Case(10); }
    fw::CheckBox& CheckBoxAfficherLanguettes() { return Case(11); }
    fw::CheckBox& CheckBoxAfficherPointsControleTraitMedian() { return Case(12); }
    fw::CheckBox& CheckBoxAfficherPointsControleTraitsContour() { return Case(13); }
    fw::CheckBox& CheckBoxAfficherCoffrage() { return Case(14); }
    fw::CheckBox& CheckBoxAfficherNumerotationPoints() { return Case(15); }
    fw::CheckBox& CheckBoxAffichageRapide() { return Case(16); }
    fw::CheckBox& CheckBoxAntiAliasing() { return Case(17); }
    ControlesDialogues::Rectangle& Rectangle2() { return mRectangle2; }
    ControlesDialogues::Rectangle& Rectangle4() { return mRectangle4; }

    // The rules, on the change of box i.
    void CheckBox_Action(int i);

    void MiseAJourParametres() override;  // MiseAJourParametresAffichage
    void Initialisation() override;
    void Localisation() override;

private:
    ControlesDialogues::Rectangle mRectangle4{*this};
    ControlesDialogues::Rectangle mRectangle2{*this};
    std::array<std::unique_ptr<fw::CheckBox>, 18> mCases;
    bool mChargement = false;
};
