// The document window's three parameter buttons open their dialogs with the
// document's values; OK brings the dialog's values into the document, Cancel
// and the close box change nothing.
#include <QTimer>
#include <cmath>

#include "dialogs/WindowAffichage.h"
#include "dialogs/WindowCourbes.h"
#include "dialogs/WindowGrille.h"
#include "tests/dialogs/DialogsTestSupport.h"
#include "tests/document_ui/DocumentUiFixture.h"

namespace {

using dialogstest::Presser;

// Presses a document window's real buttons and answers the dialog that each one opens. A test sets
// the document's values, queues its answer with Repondre, presses the button, and reads the
// document once the press has returned. The answer has to be queued first, because the tests
// expect the dialog to be open and closed again within the press.
class ParameterButtons : public doctest::DocumentUiTest {
protected:
    // Runs `agir` on the dialog once the button has shown it.
    template <class Dialogue, class F>
    void Repondre(F agir) {
        // A zero timeout does not call `agir` here but when the event loop next runs, which the
        // tests rely on happening while the dialog is up. `agir` is copied into the timer, but
        // whatever it captures by reference must still exist then, so those variables are declared
        // in the test that presses the button.
        QTimer::singleShot(0, [this, agir] {
            auto d = Dialogue::Ouverte();
            // Without a dialog the answer is skipped and nothing is edited, so tests that expect
            // no change check `ouvert` too; otherwise they would pass without having opened
            // anything.
            ouvert = d != nullptr;
            if (d) agir(*d);
        });
    }
    bool ouvert = false;
    int redessins = 0;
    void CompterRedessins(WDocument& w) {
        // The earlier hook is kept and called after counting, so the window still redraws as
        // before; it may be empty, and calling an empty std::function throws.
        auto avant = w.Document().Hooks.DessinDesEntrelacs;
        w.Document().Hooks.DessinDesEntrelacs = [this, avant](DocumentModel& doc, std::string_view mode) {
            ++redessins;
            if (avant) avant(doc, mode);
        };
    }
};

TEST_F(ParameterButtons, TheCurveButtonOpensTheDialogAndOkCarriesItsValuesBack) {
    auto w = NewDocument();
    DocumentModel& doc = w->Document();
    doc.LargeurBande = 14;
    doc.ListeParametresCourbeBooleanWindow[Globals::CourbeBoolean::Torsion] = false;
    CompterRedessins(*w);
    ASSERT_TRUE(w->BoutonCourbe()->Enabled());
    std::string montre;
    Repondre<WindowCourbes>([&](WindowCourbes& d) {
        montre = d.ComboBoxLargeurBande().Text();
        d.ComboBoxLargeurBande().SetText("22");
        d.CheckBoxTorsion().SetValue(true);
        d.PopupMenuTypeEntrelacs().SetListIndex(1);  // sharp corners
        Presser(d.CanvasCadreSelectionOK());
    });
    Presser(*w->BoutonCourbe());
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(montre, "14");
    EXPECT_FALSE(w->BoutonCourbe()->EtatBouton());
    EXPECT_EQ(doc.LargeurBande, 22);
    EXPECT_TRUE(doc.ListeParametresCourbeBooleanWindow[Globals::CourbeBoolean::Torsion]);
    EXPECT_EQ(doc.TypeEntrelacs, "celtique");
    // Three settings changed, but one OK must give a single redraw.
    EXPECT_EQ(redessins, 1);
    // A position of 0 means that the label begins with the new width.
    EXPECT_EQ(w->StaticTextParametreCourbe1()->Text().find("22"), 0u) << w->StaticTextParametreCourbe1()->Text();
}

TEST_F(ParameterButtons, CancelOrTheCloseBoxChangeNothingEvenAfterAnEarlierOk) {
    auto w = NewDocument();
    DocumentModel& doc = w->Document();
    doc.LargeurBande = 14;
    doc.PasDuReseau = 30;
    CompterRedessins(*w);
    Globals::AppliquerParametresPalette = true;  // an earlier OK
    Repondre<WindowCourbes>([](WindowCourbes& d) {
        d.ComboBoxLargeurBande().SetText("40");
        Presser(d.CanvasCadreSelectionCancel());
    });
    Presser(*w->BoutonCourbe());
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(doc.LargeurBande, 14);
    // The close box leaves the flag as it finds it, so a flag still raised from an earlier OK
    // would pass for an OK now unless opening the dialog lowers it first.
    Globals::AppliquerParametresPalette = true;
    // Still true from the first dialog, so it is lowered before the second.
    ouvert = false;
    Repondre<WindowGrille>([](WindowGrille& d) {
        d.RadioButtonSansGrille().Push();
        d.Close();
    });
    Presser(*w->BoutonGrille());
    EXPECT_TRUE(ouvert);
    EXPECT_NE(doc.TypeGrille, "SansGrille");
    EXPECT_EQ(redessins, 0);
    EXPECT_EQ(doc.CompteurUndoRedo, 0);
}

TEST_F(ParameterButtons, TheGridDialogsScalingNeverDividesByZero) {
    auto w = NewDocument();
    DocumentModel& doc = w->Document();
    doc.ListBoxPointsGraphe.AddRow("100");
    doc.ListBoxPointsGraphe.SetCell(0, 1, "50");
    doc.ListBoxPointsGraphe.SetCell(0, 2, "0");
    struct Cas {
        int32_t ancien;
        const char* nouveau;  // the step text the dialog hands back
        int32_t pas;          // the step afterwards
        double x;             // the point afterwards
    };
    // Points scale by new step over old: from 30 to 60, x goes from 100 to 200. A new step of "0"
    // or an empty text keeps step 30 and leaves the point alone, while an old step of 0 takes the
    // new 60 but cannot give a ratio, so x stays 100. The grid type changes in all four cases.
    for (const Cas& c : {Cas{30, "0", 30, 100}, Cas{30, "", 30, 100}, Cas{0, "60", 60, 100}, Cas{30, "60", 60, 200}}) {
        SCOPED_TRACE(std::string(c.nouveau) + " over " + std::to_string(c.ancien));
        doc.PasDuReseau = c.ancien;
        // Puts the point back to (100, 50), so that no pass builds on the scaling of another.
        doc.ListBoxPointsGraphe.SetCell(0, 0, "100");
        doc.ListBoxPointsGraphe.SetCell(0, 1, "50");
        const std::string nouveau = c.nouveau;
        Repondre<WindowGrille>([nouveau](WindowGrille& d) {
            d.ComboBoxPasDuReseau().SetText(nouveau);
            d.RadioButtonGrilleTriangle1().Push();
            Presser(d.CanvasCadreSelectionOK());
        });
        Presser(*w->BoutonGrille());
        EXPECT_EQ(doc.PasDuReseau, c.pas);
        EXPECT_EQ(doc.TypeGrille, "triangulaire1");
        EXPECT_TRUE(std::isfinite(doc.ListBoxPointsGraphe.X(0)));
        EXPECT_DOUBLE_EQ(doc.ListBoxPointsGraphe.X(0), c.x);
        EXPECT_TRUE(std::isfinite(doc.LargeurBande));
    }
}

TEST_F(ParameterButtons, TwoDocumentsInTurnEachSeeTheirOwnValues) {
    auto a = NewDocument();
    auto b = NewDocument();
    a->Document().LargeurBande = 11;
    a->Document().TypeEntrelacs = "zellige";
    b->Document().LargeurBande = 27;
    b->Document().TypeEntrelacs = "Alhambra";
    std::vector<std::string> vus;
    // The dialogs work through shared globals, so the second document is the real check: it must
    // show its own 27, not the 18 that the first document's OK has just left there.
    for (WDocument* w : {a.get(), b.get()}) {
        Repondre<WindowCourbes>([&](WindowCourbes& d) {
            vus.push_back(d.ComboBoxLargeurBande().Text() + " " + d.TypeEntrelacs);
            d.ComboBoxLargeurBande().SetText("18");
            Presser(d.CanvasCadreSelectionOK());
        });
        Presser(*w->BoutonCourbe());
    }
    EXPECT_EQ(vus, (std::vector<std::string>{"11 zellige", "27 Alhambra"}));
    EXPECT_EQ(a->Document().LargeurBande, 18);
    EXPECT_EQ(b->Document().LargeurBande, 18);
    EXPECT_EQ(a->Document().TypeEntrelacs, "zellige");
    EXPECT_EQ(b->Document().TypeEntrelacs, "Alhambra");
}

TEST_F(ParameterButtons, TheDisplayButtonCarriesTheSwitchesBack) {
    auto w = NewDocument();
    DocumentModel& doc = w->Document();
    doc.ListeParametresAffichageWindow[Globals::Affichage::GrapheDual] = false;
    doc.ListeParametresAffichageWindow[Globals::Affichage::TraitMedian] = true;
    // Starts at the opposite of the expected value, so that false can only have been read from the
    // dialog.
    bool dualMontre = true;
    Repondre<WindowAffichage>([&](WindowAffichage& d) {
        dualMontre = d.CheckBoxAfficherGrapheDual().Value();
        d.CheckBoxAfficherGrapheDual().SetValue(true);
        d.CheckBoxAfficherTraitMedian().SetValue(false);
        Presser(d.CanvasCadreSelectionOK());
    });
    Presser(*w->BoutonParametresAffichage());
    EXPECT_TRUE(ouvert);
    EXPECT_FALSE(dualMontre);
    EXPECT_TRUE(doc.ListeParametresAffichageWindow[Globals::Affichage::GrapheDual]);
    EXPECT_FALSE(doc.ListeParametresAffichageWindow[Globals::Affichage::TraitMedian]);
}

}  // namespace
