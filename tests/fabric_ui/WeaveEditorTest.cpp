// The weave editor as a window: what it shows when it opens on a stored
// pattern, its grid after clicks and count changes, Apply against the close
// box, and its captions.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "app/Translation.h"
#include "fabric/ui/WindowWeavingLoom.h"
#include "framework/core/BackgroundTask.h"
#include "framework/ui/Picture.h"
#include "tests/app/TestSupport.h"
#include "tests/controls/ControlsTestSupport.h"

namespace {

using namespace Armure;

class WeaveEditor : public ::testing::Test {
protected:
    WeaveEditor() { Langue("english"); }
    ~WeaveEditor() override {
        if (editeur && editeur->IsOpen()) editeur->Close();
        Globals::ArmureTissus = armure;
        QCoreApplication::processEvents();
    }
    static void Langue(const std::string& code) {
        Globals::LangueCompilation = code;
        ModuleTraduction::TraductionFenetre();
    }
    // The editor opened on a stored pattern.
    WindowWeavingLoom& Ouvrir(const std::string& stocke) {
        Globals::ArmureTissus = stocke;
        editeur = WindowWeavingLoom::Instance();
        editeur->Show();
        return *editeur;
    }
    // The colour at the centre of grid cell (i, j) (from 1) as the grid's picture holds it.
    fw::Color Centre(int i, int j) const { return editeur->CanvasArmure().Backdrop()->Pixel(i * 10 - 5, j * 10 - 5); }
    void Cliquer(int x, int y) { controls_test::Press(editeur->CanvasArmure(), x, y); controls_test::Release(editeur->CanvasArmure(), x, y); }

    apptest::GlobalsGuard globals;
    std::string armure = Globals::ArmureTissus;
    std::shared_ptr<WindowWeavingLoom> editeur;
};

}  // namespace

TEST_F(WeaveEditor, OpensOnTheStoredPatternWithItsCounts) {
    WindowWeavingLoom& e = Ouvrir("0;1;0;/1;1;1;/0;0;1;/");
    EXPECT_EQ(e.Title(), "Braidwork");
    EXPECT_EQ(e.Width(), 260);
    EXPECT_EQ(e.Height(), 361);
    EXPECT_FALSE(e.Resizable);
    EXPECT_EQ(e.BevelButton1().Caption(), "Apply");
    // Showing the counts is no count change: the pattern stays.
    EXPECT_EQ(e.ComboBoxChaine().Text(), "3");
    EXPECT_EQ(e.ComboBoxTrame().Text(), "3");
    EXPECT_EQ(e.Editeur().Texte(), "0;1;0;/1;1;1;/0;0;1;/");
    EXPECT_EQ(Globals::ArmureTissus, "0;1;0;/1;1;1;/0;0;1;/");
    for (ControlesDialogues::ComboBox* c : {&e.ComboBoxChaine(), &e.ComboBoxTrame()}) {
        ASSERT_EQ(c->ListCount(), 23);
        EXPECT_EQ(c->List(0), "2");
        EXPECT_EQ(c->List(22), "24");
    }
    // The block in black and white, its repeats in grey and salmon.
    const char* bloc[3] = {"010", "111", "001"};
    for (int j = 1; j <= 24; ++j)
        for (int i = 1; i <= 24; ++i) {
            const bool pleine = bloc[(j - 1) % 3][(i - 1) % 3] == '1';
            const bool dansBloc = i <= 3 && j <= 3;
            EXPECT_EQ(Centre(i, j), dansBloc ? (pleine ? kBlocPlein : kBlocVide) : (pleine ? kRepetitionPleine : kRepetitionVide))
                << i << "," << j;
        }
    // Grid lines on every tenth pixel, the closing ones at 240.
    const fw::PicturePtr grille = e.CanvasArmure().Backdrop();
    ASSERT_EQ(grille->Width(), 241);
    for (int k : {0, 10, 120, 240}) {
        EXPECT_EQ(grille->Pixel(k, 37), kLignes) << k;
        EXPECT_EQ(grille->Pixel(37, k), kLignes) << k;
    }
    // The explanatory picture in its black frame.
    fw::Picture& vue = e.Canvas1().PaintNow();
    EXPECT_EQ(vue.Pixel(0, 0), fw::Color(0, 0, 0));
    EXPECT_EQ(vue.Pixel(240, 39), fw::Color(0, 0, 0));
    EXPECT_NE(vue.Pixel(120, 20), fw::Color(0, 0, 0));
}

TEST_F(WeaveEditor, AClickTogglesTheCellAndItsRepeatsAndApplyStoresIt) {
    WindowWeavingLoom& e = Ouvrir("0;1;/1;0;/");
    Cliquer(0, 0);  // on the top-left grid line of the top-left cell
    EXPECT_EQ(Centre(1, 1), kBlocPlein);
    for (int j = 1; j <= 24; ++j)
        for (int i = 1; i <= 24; ++i)
            if ((i % 2 == 1) && (j % 2 == 1) && (i > 1 || j > 1)) {
                EXPECT_EQ(Centre(i, j), kRepetitionPleine) << i << "," << j;
            }
    EXPECT_EQ(Centre(2, 2), kBlocVide);
    EXPECT_EQ(Centre(4, 4), kRepetitionVide);
    // A press on a repeat changes nothing.
    Cliquer(35, 5);
    EXPECT_EQ(Centre(4, 1), kRepetitionPleine);
    EXPECT_EQ(e.Editeur().Texte(), "1;1;/1;0;/");
    // The grid lines stay as they were.
    EXPECT_EQ(e.CanvasArmure().Backdrop()->Pixel(20, 25), kLignes);
    EXPECT_EQ(Globals::ArmureTissus, "0;1;/1;0;/");  // not before Apply
    e.BevelButton1().Push();
    EXPECT_EQ(Globals::ArmureTissus, "1;1;/1;0;/");
    EXPECT_TRUE(e.Applique());
    EXPECT_FALSE(e.IsOpen());
}

TEST_F(WeaveEditor, TheCloseBoxKeepsTheStoredPattern) {
    WindowWeavingLoom& e = Ouvrir("1;0;/0;1;/");
    Cliquer(15, 5);
    e.ComboBoxChaine().SetText("5");
    EXPECT_EQ(e.Editeur().Texte(), CreationArmureDamier(5, 2));
    e.Close();
    EXPECT_FALSE(e.Applique());
    EXPECT_EQ(Globals::ArmureTissus, "1;0;/0;1;/");
    // The next opening starts again from the stored pattern.
    WindowWeavingLoom& f = Ouvrir(Globals::ArmureTissus);
    EXPECT_NE(&f, &e);
    EXPECT_EQ(f.Editeur().Texte(), "1;0;/0;1;/");
    EXPECT_FALSE(f.Applique());
}

TEST_F(WeaveEditor, ANewCountDrawsTheCheckerboardOfTheNewSize) {
    WindowWeavingLoom& e = Ouvrir("1;1;/1;1;/");
    QComboBox* chaine = e.ComboBoxChaine().View();
    chaine->setCurrentIndex(1);  // "3", chosen from the list
    EXPECT_EQ(e.Editeur().NombreCasesV, 3);
    EXPECT_EQ(Centre(1, 3), kBlocVide);
    EXPECT_EQ(Centre(2, 3), kBlocPlein);
    EXPECT_EQ(Centre(1, 4), kRepetitionVide);  // row 4 repeats row 1
    // Typed in the weft combo.
    e.ComboBoxTrame().SetText("5");
    EXPECT_EQ(Centre(5, 1), kBlocVide);
    EXPECT_EQ(Centre(6, 1), kRepetitionVide);
    EXPECT_EQ(Centre(7, 1), kRepetitionPleine);
    e.BevelButton1().Push();
    EXPECT_EQ(Globals::ArmureTissus, "0;1;0;1;0;/1;0;1;0;1;/0;1;0;1;0;/");
}

// Counts typed key by key: one beyond the grid is used as 24 and the combo
// says so; a text emptied on the way to a new count stays empty.
TEST_F(WeaveEditor, ATypedCountBeyondTheGridShowsTheCountInUse) {
    WindowWeavingLoom& e = Ouvrir("0;1;/1;0;/");
    auto taper = [](ControlesDialogues::ComboBox& combo, const QString& touches) {
        QLineEdit* ligne = combo.View()->lineEdit();
        ligne->selectAll();
        QKeyEvent effacer(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(ligne, &effacer);
        for (QChar c : touches) {
            QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(ligne, &touche);
        }
    };
    struct Cas {
        QString touches;
        const char* montre;
        int32_t compte;
    };
    for (const Cas& c : {Cas{"30", "24", 24}, Cas{"7", "7", 7}, Cas{"99999", "24", 24}, Cas{"", "", 0},
                         Cas{"25", "24", 24}, Cas{"12", "12", 12}}) {
        taper(e.ComboBoxTrame(), c.touches);
        EXPECT_EQ(e.ComboBoxTrame().Text(), c.montre) << c.touches.toStdString();
        EXPECT_EQ(e.Editeur().NombreCasesH, c.compte) << c.touches.toStdString();
        taper(e.ComboBoxChaine(), c.touches);
        EXPECT_EQ(e.ComboBoxChaine().Text(), c.montre) << c.touches.toStdString();
        EXPECT_EQ(e.Editeur().NombreCasesV, c.compte) << c.touches.toStdString();
    }
    // What Apply stores is the block the combos show: 12 x 12.
    e.BevelButton1().Push();
    EXPECT_EQ(Globals::ArmureTissus, CreationArmureDamier(12, 12));
}

// The drawing and re-encoding loops give the background-task hook a turn
// after each cell, each column or row, and each grid line.
TEST_F(WeaveEditor, TheDrawingAndReencodingLoopsTurnTheBackgroundTaskHook) {
    static int tours;
    fw::SetBackgroundTaskHook([] { ++tours; });
    tours = 0;
    WindowWeavingLoom& e = Ouvrir("0;1;0;/1;1;1;/");  // 2 rows of 3 cells
    EXPECT_EQ(tours, 576 + 24 + 2 * 25) << "the whole grid: cells, columns and lines";
    tours = 0;
    Cliquer(5, 5);  // the cell and its repeats: 8 columns of 12 rows
    EXPECT_EQ(tours, 8 * 12 + 8);
    tours = 0;
    e.BevelButton1().Push();
    EXPECT_EQ(tours, 2 * 3 + 2) << "the pattern re-encoded: cells and rows";
    fw::SetBackgroundTaskHook(nullptr);
}

TEST_F(WeaveEditor, NoRowShowsEveryCellAsASetRepeatAndTakesNoClick) {
    WindowWeavingLoom& e = Ouvrir("0;1;/1;0;/");
    e.ComboBoxChaine().SetText("0");
    EXPECT_EQ(e.Editeur().NombreCasesV, 0);
    Cliquer(5, 5);
    for (auto [i, j] : {std::pair{1, 1}, std::pair{24, 24}, std::pair{7, 13}}) EXPECT_EQ(Centre(i, j), kRepetitionPleine);
    e.BevelButton1().Push();
    EXPECT_EQ(Globals::ArmureTissus, "");
}

TEST_F(WeaveEditor, CaptionsInTheCurrentLanguage) {
    struct Cas {
        const char* langue;
        const char* titre;
        const char* bouton;
    };
    for (const Cas& c : {Cas{"french", "Tissu", "Appliquer"}, Cas{"english", "Braidwork", "Apply"},
                         Cas{"deutsch", "Flechtwerk ", "Anwenden "}}) {
        Langue(c.langue);
        WindowWeavingLoom& e = Ouvrir("0;1;/1;0;/");
        EXPECT_EQ(e.Title(), c.titre);
        EXPECT_EQ(e.BevelButton1().Caption(), c.bouton);
        e.Close();
    }
}
