// WindowGrille: the grid dialog. Four radio buttons choose the square grid,
// one of the two triangular grids or no grid, and a check box whether the
// grid is shown; the grid step passes through a hidden combo box unchanged.
// It works on Globals::ListeParametresGrille{Boolean,Double,String}Palette.
//
// Choosing a grid clears the other three buttons and ticks the display box;
// choosing no grid clears the others and unticks it. Initialisation sets the
// controls without those reactions, so the dialog opens showing the arrays as
// they stand.
#pragma once

#include <memory>

#include "dialogs/DialogueParametres.h"
#include "framework/ui/StandardControls.h"

class WindowGrille : public DialogueParametres {
public:
    WindowGrille();

    // The open grid dialog, or a new one.
    static std::shared_ptr<WindowGrille> Instance();
    // The open grid dialog; null when none is open.
    static std::shared_ptr<WindowGrille> Ouverte();

    ControlesDialogues::ComboBox& ComboBoxPasDuReseau() { return mComboBoxPasDuReseau; }
    ControlesDialogues::RadioButton& RadioButtonGrilleCarree() { return mRadioButtonGrilleCarree; }
    ControlesDialogues::RadioButton& RadioButtonGrilleTriangle1() { return mRadioButtonGrilleTriangle1; }
    ControlesDialogues::RadioButton& RadioButtonGrilleTriangle2() { return mRadioButtonGrilleTriangle2; }
    ControlesDialogues::RadioButton& RadioButtonSansGrille() { return mRadioButtonSansGrille; }
    fw::CheckBox& CheckBoxAfficherGrille() { return mCheckBoxAfficherGrille; }
    fw::Label& StaticText1() { return mStaticText1; }

    void ComboBoxPasDuReseau_Open(ControlesDialogues::ComboBox& combo);
    void RadioButtonGrilleCarree_Action(ControlesDialogues::RadioButton& r);
    void RadioButtonGrilleTriangle1_Action(ControlesDialogues::RadioButton& r);
    void RadioButtonGrilleTriangle2_Action(ControlesDialogues::RadioButton& r);
    void RadioButtonSansGrille_Action(ControlesDialogues::RadioButton& r);

    void MiseAJourParametres() override;
    void Initialisation() override;
    void Localisation() override;

private:
    // Selects `choisi` alone among the four and sets the display box.
    void Choisir(ControlesDialogues::RadioButton& choisi, bool afficher);

    ControlesDialogues::ComboBox mComboBoxPasDuReseau{*this};
    ControlesDialogues::RadioButton mRadioButtonGrilleCarree{*this};
    ControlesDialogues::RadioButton mRadioButtonGrilleTriangle1{*this};
    ControlesDialogues::RadioButton mRadioButtonGrilleTriangle2{*this};
    ControlesDialogues::RadioButton mRadioButtonSansGrille{*this};
    fw::CheckBox mCheckBoxAfficherGrille{*this};
    fw::Label mStaticText1{*this};
};
