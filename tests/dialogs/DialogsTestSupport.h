// What the dialogs' tests share: the exchange arrays and the answer flag kept
// and given back, the interface in a chosen language, and a press on a
// picture button as the user makes it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "app/Globals.h"
#include "app/Translation.h"
#include "controls/ClassBouton.h"
#include "tests/app/TestSupport.h"
#include "tests/controls/ControlsTestSupport.h"

namespace dialogstest {

class DialogueTest : public ::testing::Test {
protected:
    DialogueTest() { Langue("english"); }
    ~DialogueTest() override {
        Globals::ListeParametresCourbeDoublePalette = courbeD;
        Globals::ListeParametresCourbeStringPalette = courbeS;
        Globals::ListeParametresCourbeBooleanPalette = courbeB;
        Globals::ListeParametresAffichagePalette = affichage;
        Globals::ListeParametresGrilleBooleanPalette = grilleB;
        Globals::ListeParametresGrilleDoublePalette = grilleD;
        Globals::ListeParametresGrilleStringPalette = grilleS;
        Globals::AppliquerParametresPalette = drapeau;
        QCoreApplication::processEvents();
    }

    static void Langue(const std::string& code) {
        Globals::LangueCompilation = code;
        ModuleTraduction::TraductionFenetre();
    }

    apptest::GlobalsGuard globals;
    decltype(Globals::ListeParametresCourbeDoublePalette) courbeD = Globals::ListeParametresCourbeDoublePalette;
    decltype(Globals::ListeParametresCourbeStringPalette) courbeS = Globals::ListeParametresCourbeStringPalette;
    decltype(Globals::ListeParametresCourbeBooleanPalette) courbeB = Globals::ListeParametresCourbeBooleanPalette;
    decltype(Globals::ListeParametresAffichagePalette) affichage = Globals::ListeParametresAffichagePalette;
    decltype(Globals::ListeParametresGrilleBooleanPalette) grilleB = Globals::ListeParametresGrilleBooleanPalette;
    decltype(Globals::ListeParametresGrilleDoublePalette) grilleD = Globals::ListeParametresGrilleDoublePalette;
    decltype(Globals::ListeParametresGrilleStringPalette) grilleS = Globals::ListeParametresGrilleStringPalette;
    bool drapeau = Globals::AppliquerParametresPalette;
};

// A press on a picture button, as the platform delivers it.
inline void Presser(ClassBouton& b) { controls_test::Press(b, 5, 5); }

}  // namespace dialogstest
