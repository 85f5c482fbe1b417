// The colours dialog at work: it opens with the exchange arrays' colours,
// counts and lists in its swatches and strips; OK hands every value back and
// Cancel nothing; a strip cell edited through the picker changes that loop's
// entry only; presses drag colours that swatches take; the harmony buttons,
// steppers, band-count combo and colour-per-loop box; and the document
// window's colours button around it all.
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "dialogs/CouleursDialogue.h"
#include "dialogs/WindowCouleurs.h"
#include "framework/ui/DragDrop.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/document_ui/DocumentUiFixture.h"

namespace {

using namespace Globals;

// Each has an exact spelling in the dialog's lists, which hold hue, saturation and value as
// fractions: red is "0 1 1", green "0.3333333333333333 1 1", blue "0.6666666666666666 1 1" and
// white "0 0 1".
const fw::Color kRouge{255, 0, 0}, kVert{0, 255, 0}, kBleu{0, 0, 255}, kBlanc{255, 255, 255};

// Coordinates are relative to the control, so negative or oversized ones land outside it. The
// press half alone already starts a drag or triggers OK and Cancel; the picker waits for the
// release. A click on a swatch or strip cell therefore also adds an entry to `glisses`.
void Cliquer(fw::Control& c, int x, int y) {
    controls_test::Press(c, x, y);
    controls_test::Release(c, x, y);
}

// A drop of `texte` on the control, as the platform delivers it.
void Deposer(fw::Canvas& cible, const std::string& texte) {
    fw::DragItem item;
    item.Text = texte;
    cible.Event_DropObject(item, 1);
}

// The four exchange arrays, the answer flag, the picker and the drag
// handler, given back after each test.
class ColoursDialog : public ::testing::Test {
protected:
    // Replaces the picker with a scripted one. It logs the prompt and the starting colour before
    // looking for an answer, so a cancelled call still counts in `invites` and `departs`. A
    // nullopt answer means Cancel, and so does an empty queue; `c` is written only when a colour
    // was chosen.
    ColoursDialog() {
        WindowCouleurs::SelecteurCouleur() = [this](fw::Color& c, const std::string& invite) {
            invites.push_back(invite);
            departs.push_back(c);
            if (reponses.empty()) return false;
            // Copied out of the vector before the erase, which would leave a reference to the
            // front element invalid.
            std::optional<fw::Color> r = reponses.front();
            reponses.erase(reponses.begin());
            if (!r) return false;
            c = *r;
            return true;
        };
        fw::DragItem::Handler() = [this](const fw::DragItem& item) { glisses.push_back(item); };
        Remplir();
    }
    // The dialog is closed and pending events run while the picker and drag lambdas, which capture
    // this fixture, are still installed. The arrays are restored after that, so anything written
    // during the close is overwritten and does not leak into the next test.
    ~ColoursDialog() override {
        if (auto d = WindowCouleurs::Ouverte()) d->Close();
        QCoreApplication::processEvents();
        WindowCouleurs::SelecteurCouleur() = selecteur;
        fw::DragItem::Handler() = nullptr;
        ListeParametresCouleursColorPalette = couleurs;
        ListeParametresCouleursIntegerPalette = entiers;
        ListeParametresCouleursStringPalette = textes;
        ListeParametresCouleursBooleanPalette = booleens;
        AppliquerParametresPalette = drapeau;
    }

    // A document's colours: three loops, three gradient bands.
    static void Remplir() {
        // Entries count from 1. Entry i becomes (20i, 100+i, 7i), so entry 1 is (20, 101, 7) and
        // entry 8 is (160, 108, 56). Since the values differ, a swatch tied to the wrong element
        // shows up in the comparison.
        auto& c = ListeParametresCouleursColorPalette;
        for (int i = 1; i <= CouleursColor::Count; ++i)
            c[i] = fw::Color(static_cast<uint8_t>(20 * i), static_cast<uint8_t>(100 + i), static_cast<uint8_t>(7 * i));
        // Slot 0 is filler because the elements count from 1. The rest are harmony 2, the two
        // counts of 3, then lightness 4, saturation 5 and hue 6.
        ListeParametresCouleursIntegerPalette = {0, 2, 3, 3, 4, 5, 6};
        auto& s = ListeParametresCouleursStringPalette;
        // A loop ends with "/" and holds a "hue saturation value" triple. In the gradient list a
        // loop holds several triples, each closed by ";". That list describes just two of the
        // three loops on purpose, so the tests also cover a loop with no entry.
        s[CouleursString::ListeCouleursBoucles] = "0 1 1/0.3333333333333333 1 1/0.6666666666666666 1 1/";
        s[CouleursString::ListeCouleursBouclesC] = "0 0 0/0 0 0.5/0 0 1/";
        s[CouleursString::ListeCouleursBouclesDegradesBandes] = "0 1 1;0 1 0.5;0 1 0.25;/0.3333333333333333 1 1;0 0 1;0 0 0;/";
        s[CouleursString::ListeCouleursBouclesTM] = "0.6666666666666666 1 1/0 0 1/0 1 1/";
        ListeParametresCouleursBooleanPalette[1] = false;
    }

    // The exchange arrays must be set before this call: the dialog takes its values on opening and
    // then works on its own copies, so later changes to the arrays do not reach it.
    std::shared_ptr<WindowCouleurs> Ouvrir() {
        auto d = WindowCouleurs::Instance();
        d->Show();
        return d;
    }
    // Gathers the four loop-colour lists so that one comparison with a value-initialised array
    // checks that they are all empty.
    static std::array<std::string, 4> ListesDe(const WindowCouleurs& d) {
        return {d.ListeCouleursBoucles, d.ListeCouleursBouclesC, d.ListeCouleursBouclesTM,
                d.ListeCouleursBouclesDegradesBandes};
    }

    // Picker answers, used up from the front, one per opening. Most tests assign the whole vector
    // just before the clicks it serves.
    std::vector<std::optional<fw::Color>> reponses;
    std::vector<std::string> invites;
    std::vector<fw::Color> departs;
    std::vector<fw::DragItem> glisses;

private:
    // Member initialisers run before the constructor's body, so this keeps the real picker and the
    // members below keep the arrays as they were before Remplir() overwrites them.
    std::function<bool(fw::Color&, const std::string&)> selecteur = WindowCouleurs::SelecteurCouleur();
    decltype(ListeParametresCouleursColorPalette) couleurs = ListeParametresCouleursColorPalette;
    decltype(ListeParametresCouleursIntegerPalette) entiers = ListeParametresCouleursIntegerPalette;
    decltype(ListeParametresCouleursStringPalette) textes = ListeParametresCouleursStringPalette;
    decltype(ListeParametresCouleursBooleanPalette) booleens = ListeParametresCouleursBooleanPalette;
    bool drapeau = AppliquerParametresPalette;
};

TEST_F(ColoursDialog, ItOpensWithTheArraysValuesInItsSwatchesStripsAndTrace) {
    auto d = Ouvrir();
    const auto& c = ListeParametresCouleursColorPalette;
    EXPECT_EQ(d->Title(), "Couleurs");
    EXPECT_EQ(d->Width(), 448);
    EXPECT_EQ(d->Height(), 504);
    // Ties a swatch to the dialog property behind it and to the 1-based array entry both must
    // show. The property is copied, the swatch referenced.
    struct Nuance {
        WindowCouleurs::Nuancier& n;
        fw::Color propriete;
        int element;
    };
    for (const Nuance& x : {Nuance{d->RectangleCouleurContour(), d->CouleurContour, 1},
                            Nuance{d->RectangleCouleurFond(), d->CouleurFond, 2},
                            Nuance{d->RectangleCouleurCanvas1(), d->CouleurFondCanvas, 3},
                            Nuance{d->RectangleCouleurPolygonesEntrelacsEnd(), d->CouleurPolygonesEntrelacsEnd, 4},
                            Nuance{d->RectangleCouleurPolygonesEntrelacsStart(), d->CouleurPolygonesEntrelacsStart, 5},
                            Nuance{d->RectangleCouleurPolygonesGrapheEnd(), d->CouleurPolygonesGrapheEnd, 6},
                            Nuance{d->RectangleCouleurPolygonesGrapheStart(), d->CouleurPolygonesGrapheStart, 7},
                            Nuance{d->RectangleCouleurTraitMedian(), d->CouleurTraitMedian, 8}}) {
        EXPECT_EQ(x.propriete, c[x.element]) << x.n.Name;
        EXPECT_EQ(x.n.FillColor, c[x.element]) << x.n.Name;
    }
    EXPECT_EQ(d->HarmonieChoisie, 2);
    EXPECT_EQ(d->NombreBandesDegrade, 3);
    EXPECT_EQ(d->NombreBandesDifferentes, 3);
    EXPECT_EQ(d->PourcentageLuminosite, 4);
    EXPECT_EQ(d->PourcentageSaturation, 5);
    EXPECT_EQ(d->PourcentageTeinte, 6);
    EXPECT_EQ(d->ComboBoxNbBandesDegrade().Text(), "3");
    ASSERT_EQ(d->ComboBoxNbBandesDegrade().ListCount(), 15);
    EXPECT_EQ(d->ComboBoxNbBandesDegrade().List(0), "1");
    EXPECT_EQ(d->ComboBoxNbBandesDegrade().List(14), "15");

    // The strips: 179 / 3 = 59 pixels a loop.
    auto px = [](WindowCouleurs::Toile& t, int x, int y) { return t.Backdrop()->Pixel(x, y); };
    // With 59-pixel cells, loop 1 covers x = 0 to 58, loop 2 59 to 117 and loop 3 118 to 176. The
    // two columns left over, 177 and 178, take loop 3's colour, hence blue at 178.
    EXPECT_EQ(px(d->CanvasPaletteFond(), 10, 10), kRouge);
    EXPECT_EQ(px(d->CanvasPaletteFond(), 60, 10), kVert);
    EXPECT_EQ(px(d->CanvasPaletteFond(), 178, 10), kBleu);
    EXPECT_EQ(px(d->CanvasPaletteTraitMedian(), 10, 0), kBleu);
    EXPECT_EQ(px(d->CanvasPaletteContour(), 150, 0), kBlanc);
    // The gradient grid, rows of 63 / 2 = 31: band 2 of loop 2 is white, band 3
    // of loop 3 is missing (black) over the ground.
    EXPECT_EQ(px(d->CanvasPaletteDegradesBandes(), 70, 10), kBlanc);
    // The grid has one row fewer than there are bands, as it starts at band 2. y = 40 gives 40 /
    // 31 = 1, the second row, so band 3 of loop 1: "0 1 0.25", whose red is 0.25 * 255 = 63.75,
    // rounded to 64.
    EXPECT_EQ(px(d->CanvasPaletteDegradesBandes(), 10, 40), fw::Color(64, 0, 0));

    // The trace: four strip blocks, then the flag and the gradient entries.
    // (The field gives its line ends back as "\n".)
    const std::string trace = d->EditField1().Text();
    EXPECT_NE(trace.find("ListeCouleurs else"), std::string::npos);
    // The flag's text follows "else" with no separator, which is why the fragment reads
    // "elseFalse". After it the gradient list is printed one loop per line, without the "/" marks.
    EXPECT_NE(trace.find("ListeCouleurs elseFalse\nListeCouleursBouclesDegradesBandes\n0 1 1;0 1 0.5;0 1 0.25;\n"
                         "0.3333333333333333 1 1;0 0 1;0 0 0;\n\n"), std::string::npos)
        << trace;
    // The layout's states.
    EXPECT_FALSE(d->CheckBox1CouleurParBoucle().Value());
    EXPECT_TRUE(d->BevelButton2().Value());
    EXPECT_FALSE(d->BevelButton3().Value());
    EXPECT_TRUE(d->StaticText10().Visible());
}

TEST_F(ColoursDialog, OkWithoutEditsHandsEverythingBackAndCancelAfterEditsChangesNothing) {
    // Copies, not references, because the arrays themselves are wiped further down and these are
    // what OK must reproduce.
    const auto couleurs = ListeParametresCouleursColorPalette;
    const auto entiers = ListeParametresCouleursIntegerPalette;
    const auto textes = ListeParametresCouleursStringPalette;
    {
        // The block gives up this test's hold on the first dialog before Ouvrir() is called again
        // for the Cancel half.
        auto d = Ouvrir();
        // An earlier run left the arrays scrambled: OK writes them all again.
        ListeParametresCouleursColorPalette.fill(fw::Color());
        ListeParametresCouleursIntegerPalette.fill(0);
        ListeParametresCouleursStringPalette.fill("");
        // Cleared so that the true expected after the block can come only from the OK press.
        AppliquerParametresPalette = false;
        controls_test::Press(d->CanvasCadreSelectionOK(), 5, 5);
        EXPECT_FALSE(d->IsOpen());
    }
    EXPECT_TRUE(AppliquerParametresPalette);
    EXPECT_EQ(ListeParametresCouleursColorPalette, couleurs);
    EXPECT_EQ(ListeParametresCouleursIntegerPalette, entiers);
    EXPECT_EQ(ListeParametresCouleursStringPalette, textes);

    auto d = Ouvrir();
    // One edit of each kind follows: a picked colour, a harmony button, a typed band count and a
    // dropped colour.
    reponses = {kRouge};
    Cliquer(d->RectangleCouleurContour(), 5, 5);
    Cliquer(d->BevelButton3(), 5, 5);
    d->ComboBoxNbBandesDegrade().SetText("9");
    Deposer(d->RectangleCouleurPolygonesGrapheEnd(), "1;2;3;x");
    // Shows that the edits reached the dialog; without this, unchanged arrays after Cancel would
    // prove nothing.
    EXPECT_EQ(d->CouleurContour, kRouge);
    EXPECT_EQ(d->HarmonieChoisie, 3);
    EXPECT_EQ(d->NombreBandesDegrade, 9);
    controls_test::Press(d->CanvasCadreSelectionCancel(), 5, 5);
    // The flag was still true from the OK above, so this run has to have cleared it, not merely
    // left it alone.
    EXPECT_FALSE(AppliquerParametresPalette);
    EXPECT_EQ(ListeParametresCouleursColorPalette, couleurs);
    EXPECT_EQ(ListeParametresCouleursIntegerPalette, entiers);
    EXPECT_EQ(ListeParametresCouleursStringPalette, textes);
}

TEST_F(ColoursDialog, OkCarriesEditsBackAndLeavesTheColourPerLoopFlagAlone) {
    // Set before opening so that the trace prints "True". The check box still opens unticked, and
    // OK must not copy that unticked state over the flag.
    ListeParametresCouleursBooleanPalette[1] = true;
    auto d = Ouvrir();
    EXPECT_FALSE(d->CheckBox1CouleurParBoucle().Value());
    EXPECT_NE(d->EditField1().Text().find("True\nListeCouleursBouclesDegradesBandes"), std::string::npos);
    reponses = {kBleu};
    Cliquer(d->RectangleCouleurPolygonesEntrelacsStart(), 3, 3);
    // y = 20 falls on the lower arrow, which counts down; the upper one is hit at y = 2 in the
    // stepper test.
    Cliquer(d->UpDownArrows7(), 3, 20);  // saturation down: 5 -> 4
    controls_test::Press(d->CanvasCadreSelectionOK(), 5, 5);
    EXPECT_EQ(ListeParametresCouleursColorPalette[CouleursColor::CouleurPolygonesEntrelacsStart], kBleu);
    EXPECT_EQ(ListeParametresCouleursIntegerPalette[CouleursInteger::PourcentageSaturation], 4);
    // The lists are empty because the stepper click discarded the loop colours, and OK hands back
    // that empty state as it stands.
    for (int i = 1; i <= CouleursString::Count; ++i) EXPECT_EQ(ListeParametresCouleursStringPalette[i], "") << i;
    EXPECT_TRUE(ListeParametresCouleursBooleanPalette[1]);
}

TEST_F(ColoursDialog, AStripCellEditChangesThatLoopOnlyAndRepaintsIt) {
    auto d = Ouvrir();
    const std::string fondAvant = d->ListeCouleursBoucles;
    const std::string degradeAvant = d->ListeCouleursBouclesDegradesBandes;
    // Cancelled, then the same colour: nothing changes.
    reponses = {std::nullopt, kVert};
    Cliquer(d->CanvasPaletteFond(), 60, 5);
    Cliquer(d->CanvasPaletteFond(), 60, 5);
    EXPECT_EQ(d->ListeCouleursBoucles, fondAvant);
    ASSERT_EQ(departs.size(), 2u);
    EXPECT_EQ(departs[0], kVert);
    EXPECT_EQ(invites[0], "Select a nice color");
    // Released off the strip: no picker.
    Cliquer(d->CanvasPaletteFond(), 60, 20);
    EXPECT_EQ(departs.size(), 2u);

    // On the first column of cell 2 (x = 59): loop 2 changes, as painted.
    reponses = {kBlanc};
    // Cells are found with the whole-number width the painting uses: 59 / 59 = 1, the second cell.
    // Dividing by 59.67 instead would put this column in loop 1 and change a different colour from
    // the one shown under the mouse.
    Cliquer(d->CanvasPaletteFond(), 59, 5);
    EXPECT_EQ(d->ListeCouleursBoucles, "0 1 1/0 0 1/0.6666666666666666 1 1/");
    // The fill colour is also the first band of the loop's gradient, so the edit replaces that
    // triple too and keeps the loop's other bands.
    EXPECT_EQ(d->ListeCouleursBouclesDegradesBandes, "0 1 1;0 1 0.5;0 1 0.25;/0 0 1;0 0 1;0 0 0;/");
    EXPECT_EQ(d->CanvasPaletteFond().Backdrop()->Pixel(59, 5), kBlanc);
    EXPECT_EQ(d->CanvasPaletteFond().Backdrop()->Pixel(58, 5), kRouge);
    // In the remainder right of the last cell: loop 3, whose colour shows there.
    reponses = {kRouge};
    // 178 / 59 = 3 would name a fourth loop; the index is held at the last one, matching the
    // colour painted in the leftover columns.
    Cliquer(d->CanvasPaletteTraitMedian(), 178, 5);
    EXPECT_EQ(d->ListeCouleursBouclesTM, "0.6666666666666666 1 1/0 0 1/0 1 1/");  // already red: unchanged
    reponses = {kVert};
    Cliquer(d->CanvasPaletteTraitMedian(), 178, 5);
    EXPECT_EQ(d->ListeCouleursBouclesTM, "0.6666666666666666 1 1/0 0 1/0.3333333333333333 1 1/");
    EXPECT_EQ(d->CanvasPaletteTraitMedian().Backdrop()->Pixel(130, 0), kVert);
    // The outline strip shows its edit at once: a second release starts on it.
    reponses = {kRouge, std::nullopt};
    Cliquer(d->CanvasPaletteContour(), 0, 0);
    EXPECT_EQ(d->ListeCouleursBouclesC, "0 1 1/0 0 0.5/0 0 1/");
    Cliquer(d->CanvasPaletteContour(), 0, 0);
    // The starting colour passed to the second picker is the one just chosen, so the cell is read
    // from the updated strip.
    EXPECT_EQ(departs.back(), kRouge);

    // The gradient grid: band 3 of loop 1 (y = 31 on rows of 31 pixels).
    reponses = {kBleu};
    // 31 / 31 = 1 selects the second row, band 3. Rewriting the list also pads it to the current
    // counts: loop 3, absent until now, appears as ";;;", three empty bands.
    Cliquer(d->CanvasPaletteDegradesBandes(), 10, 31);
    EXPECT_EQ(d->ListeCouleursBouclesDegradesBandes,
              "0 1 1;0 1 0.5;0.6666666666666666 1 1;/0 0 1;0 0 1;0 0 0;/;;;/");
    EXPECT_EQ(d->CanvasPaletteDegradesBandes().Backdrop()->Pixel(10, 40), kBleu);
    // Ground beyond the last column is no cell: no picker.
    const size_t n = departs.size();
    // With 40 loops a cell is 179 / 40 = 4 pixels wide and the cells end at x = 160, so x = 170
    // lies on bare ground. Unlike the leftover columns of a strip, it is not assigned to the last
    // loop.
    d->NombreBandesDifferentes = 40;
    Cliquer(d->CanvasPaletteDegradesBandes(), 170, 5);
    EXPECT_EQ(departs.size(), n);
}

TEST_F(ColoursDialog, APressDragsTheColourUnderTheMouseAndSwatchesTakeIt) {
    auto d = Ouvrir();
    // Fill strip at x = 100, N = 3: column 2, outline from 23 + 59.67.
    controls_test::Press(d->CanvasPaletteFond(), 100, 5);
    ASSERT_EQ(glisses.size(), 1u);
    EXPECT_EQ(glisses[0].Text, "0;255;0;CanvasPaletteFond");
    // The outline is placed with the unrounded width, 23 + 59.67 = 82.67, cut to 82, while its own
    // width is cut to 59. The cell lookup, by contrast, uses 59 throughout.
    EXPECT_EQ(glisses[0].Left, 82);
    EXPECT_EQ(glisses[0].Top, 64);
    EXPECT_EQ(glisses[0].Width, 59);
    EXPECT_EQ(glisses[0].Height, 20);
    EXPECT_EQ(glisses[0].ParentWindow, d.get());
    controls_test::Release(d->CanvasPaletteFond(), 100, 5);
    // The gradient grid with 2 loops and 4 bands at (100, 30).
    d->NombreBandesDifferentes = 2;
    d->NombreBandesDegrade = 4;
    // Two loops give columns of 179 / 2 = 89.5, so the second starts at 23 + 89.5 = 112.5, cut to
    // 112. Four bands give three rows of 63 / 3 = 21; y = 30 is in the second, one row below the
    // grid's top: 84 + 21 = 105.
    controls_test::Press(d->CanvasPaletteDegradesBandes(), 100, 30);
    ASSERT_EQ(glisses.size(), 2u);
    EXPECT_EQ(glisses[1].Left, 112);
    EXPECT_EQ(glisses[1].Top, 105);
    EXPECT_EQ(glisses[1].Width, 89);
    EXPECT_EQ(glisses[1].Height, 21);
    controls_test::Release(d->CanvasPaletteDegradesBandes(), 100, 30);
    // The releases above landed on their own cells and so opened the picker, which cancelled for
    // lack of an answer. Those calls are dropped here so that the later emptiness check covers the
    // swatch alone.
    departs.clear();

    // The strip's colour dropped on the fill swatch: taken, lists emptied.
    Deposer(d->RectangleCouleurFond(), glisses[0].Text);
    EXPECT_EQ(d->CouleurFond, kVert);
    EXPECT_EQ(d->RectangleCouleurFond().FillColor, kVert);
    EXPECT_EQ(ListesDe(*d), (std::array<std::string, 4>{}));
    // A swatch drags its own colour; dropped back on itself (any letter case) nothing happens.
    glisses.clear();
    controls_test::Press(d->RectangleCouleurTraitMedian(), 3, 3);
    ASSERT_EQ(glisses.size(), 1u);
    const fw::Color tm = d->CouleurTraitMedian;
    EXPECT_EQ(glisses[0].Text, std::to_string(tm.r) + ";" + std::to_string(tm.g) + ";" + std::to_string(tm.b) +
                                   ";RectangleCouleurTraitMedian");
    EXPECT_EQ(glisses[0].Left, 89);
    EXPECT_EQ(glisses[0].Top, 173);
    controls_test::Release(d->RectangleCouleurTraitMedian(), 30, 3);  // released elsewhere: no picker
    EXPECT_TRUE(departs.empty());
    // The fourth field of the drag text names the source control. It matches this swatch apart
    // from case, so the drop is ignored even though its colour differs.
    Deposer(d->RectangleCouleurTraitMedian(), "1;2;3;RECTANGLECOULEURTRAITMEDIAN");
    EXPECT_EQ(d->CouleurTraitMedian, tm);
    // The outline and background swatches take drops and keep the lists.
    d->ListeCouleursBoucles = "0 1 1/";
    Deposer(d->RectangleCouleurContour(), "1;2;3;CanvasPaletteFond");
    // Text without numbers is still accepted as a drop: the components read as 0, which gives
    // black, and no source name matches the swatch.
    Deposer(d->RectangleCouleurCanvas1(), "hello");
    EXPECT_EQ(d->CouleurContour, fw::Color(1, 2, 3));
    EXPECT_EQ(d->CouleurFondCanvas, fw::Color(0, 0, 0));
    // For the outline swatch the route matters: a drop keeps the lists, while a colour chosen in
    // the picker empties them, as the picker test's table records.
    EXPECT_EQ(d->ListeCouleursBoucles, "0 1 1/");
    Deposer(d->RectangleCouleurTraitMedian(), "4;5;6;RectangleCouleurContour");
    EXPECT_EQ(d->CouleurTraitMedian, fw::Color(4, 5, 6));
    EXPECT_EQ(d->ListeCouleursBoucles, "");
}

TEST_F(ColoursDialog, TheSwatchPickersApplyTheirColoursByTheirOwnRules) {
    auto d = Ouvrir();
    // "x/" is no colour, just a marker: the checks ask whether the lists were emptied or left
    // alone.
    auto listesPleines = [&] {
        d->ListeCouleursBoucles = d->ListeCouleursBouclesC = d->ListeCouleursBouclesTM =
            d->ListeCouleursBouclesDegradesBandes = "x/";
    };
    struct Cas {
        WindowCouleurs::Nuancier& n;
        // A pointer to member lets the loop read the live property from the dialog after each
        // click, where a copied value would go stale.
        fw::Color WindowCouleurs::*propriete;
        const char* invite;
        bool vide;  // a new colour empties the loop-colour lists
    };
    const Cas cas[] = {
        {d->RectangleCouleurTraitMedian(), &WindowCouleurs::CouleurTraitMedian, "Select a nice color", true},
        {d->RectangleCouleurFond(), &WindowCouleurs::CouleurFond, "Select a nice color", true},
        {d->RectangleCouleurContour(), &WindowCouleurs::CouleurContour, "Select a nice color", true},
        {d->RectangleCouleurCanvas1(), &WindowCouleurs::CouleurFondCanvas, "Choisissez une couleur pour le fond",
         false},
        {d->RectangleCouleurPolygonesGrapheEnd(), &WindowCouleurs::CouleurPolygonesGrapheEnd, "Select a nice color",
         false},
    };
    for (const Cas& c : cas) {
        listesPleines();
        const fw::Color avant = (*d).*c.propriete;
        invites.clear();
        // Cancelled, the same colour, released beside: the colour and the
        // user's loop colours stay.
        reponses = {std::nullopt, avant};
        Cliquer(c.n, 5, 5);
        // This click must use the second answer, the unchanged colour. The two after it fall
        // outside the swatch; had either opened the picker, the empty queue would have cancelled
        // it but the prompt would still have been logged, making the count exceed 2.
        Cliquer(c.n, c.n.Width(), c.n.Height());  // far edges count
        Cliquer(c.n, -1, 5);
        Cliquer(c.n, 5, c.n.Height() + 1);
        EXPECT_EQ(invites.size(), 2u) << c.n.Name;
        EXPECT_EQ(invites[0], c.invite) << c.n.Name;
        EXPECT_EQ((*d).*c.propriete, avant) << c.n.Name;
        EXPECT_EQ(d->ListeCouleursBoucles, "x/") << c.n.Name;
        // A new colour.
        reponses = {fw::Color(9, 8, 7)};
        Cliquer(c.n, 5, 5);
        EXPECT_EQ((*d).*c.propriete, fw::Color(9, 8, 7)) << c.n.Name;
        EXPECT_EQ(c.n.FillColor, fw::Color(9, 8, 7)) << c.n.Name;
        // One list stands for the four, since the marker was written to them together.
        EXPECT_EQ(d->ListeCouleursBouclesDegradesBandes.empty(), c.vide) << c.n.Name;
    }
}

TEST_F(ColoursDialog, ARampSwatchRedrawsItsOwnPreviewOnly) {
    auto d = Ouvrir();
    WindowCouleurs::Toile& graphe = d->CanvasCouleurPolygonesGraphe();
    WindowCouleurs::Toile& entrelacs = d->CanvasCouleurPolygonesEntrelacs();
    // The surfaces hold the previews' pixels, so both are painted once before being read. Nothing
    // paints them explicitly after this: later changes must come from the dialog's own redraw.
    graphe.PaintNow();
    entrelacs.PaintNow();
    EXPECT_EQ(graphe.Surface().Pixel(0, 10), d->CouleurPolygonesGrapheStart);
    // A pixel halfway along the other ramp serves as witness that the drop below leaves that
    // preview alone.
    const fw::Color autre = entrelacs.Surface().Pixel(60, 10);
    // The end swatch dragged onto the start swatch: a flat preview.
    Deposer(d->RectangleCouleurPolygonesGrapheStart(),
            CouleursDialogue::TexteGlisser(d->CouleurPolygonesGrapheEnd, "RectangleCouleurPolygonesGrapheEnd"));
    EXPECT_EQ(d->CouleurPolygonesGrapheStart, d->CouleurPolygonesGrapheEnd);
    // Start, middle and far end are sampled; with both ends equal, the ramp between them has a
    // single colour.
    for (int x : {0, 60, 120}) EXPECT_EQ(graphe.Surface().Pixel(x, 10), d->CouleurPolygonesGrapheEnd) << x;
    EXPECT_EQ(entrelacs.Surface().Pixel(60, 10), autre);
    // A picked colour redraws the region preview.
    reponses = {kRouge};
    Cliquer(d->RectangleCouleurPolygonesEntrelacsStart(), 5, 5);
    EXPECT_EQ(entrelacs.Surface().Pixel(0, 10), kRouge);
}

TEST_F(ColoursDialog, HarmonyButtonsSteppersAndTheBandComboEditTheLoopColouring) {
    auto d = Ouvrir();
    // Harmony 2 keeps the settings; 3 resets them; the other buttons are released.
    Cliquer(d->BevelButton3(), 5, 5);
    EXPECT_EQ(d->HarmonieChoisie, 3);
    // The fixture opened with hue 6, so 1 is the value set by the reset, not a leftover.
    EXPECT_EQ(d->PourcentageTeinte, 1);
    EXPECT_EQ(d->ListeCouleursBoucles, "");
    d->PourcentageTeinte = 10;
    d->PourcentageSaturation = 4;
    d->ListeCouleursBoucles = "x/";
    // This button also selects harmony 2, the number the dialog opened with. Coming from harmony
    // 3, it must keep the 10 and 4 set directly above, yet still empty the lists.
    Cliquer(d->BevelButton4(), 5, 5);
    EXPECT_TRUE(d->BevelButton4().Value());
    EXPECT_FALSE(d->BevelButton3().Value());
    EXPECT_FALSE(d->BevelButton2().Value());
    EXPECT_EQ(d->HarmonieChoisie, 2);
    EXPECT_EQ(d->PourcentageTeinte, 10);
    EXPECT_EQ(d->PourcentageSaturation, 4);
    EXPECT_EQ(d->ListeCouleursBoucles, "");
    // A second click keeps it pressed.
    Cliquer(d->BevelButton4(), 5, 5);
    // A plain toggle would have come up again on the second click, leaving no harmony button
    // pressed.
    EXPECT_TRUE(d->BevelButton4().Value());

    // Steppers: hue 10 down to 9, then held at 9; each click empties the lists.
    Cliquer(d->UpDownArrows5(), 5, 20);
    EXPECT_EQ(d->PourcentageTeinte, 9);
    d->ListeCouleursBoucles = "x/";
    // Even a click that cannot move the value discards the loop colours, which is why the list is
    // refilled first.
    Cliquer(d->UpDownArrows5(), 5, 20);
    EXPECT_EQ(d->PourcentageTeinte, 9);
    EXPECT_EQ(d->ListeCouleursBoucles, "");
    // Lightness opened at 4; the click on BevelButton3 brought it to 0, and BevelButton4 left it
    // there.
    Cliquer(d->UpDownArrows6(), 5, 2);  // lightness up from the reset 0
    EXPECT_EQ(d->PourcentageLuminosite, 1);

    // The combo: a chosen or typed count, below 2 one; Return empties the lists.
    d->ListeCouleursBoucles = "x/";
    // The index counts from 0, so 14 is the entry "15".
    d->ComboBoxNbBandesDegrade().SetListIndex(14);
    EXPECT_EQ(d->NombreBandesDegrade, 15);
    d->ComboBoxNbBandesDegrade().SetText("0");
    EXPECT_EQ(d->NombreBandesDegrade, 1);
    EXPECT_EQ(d->ListeCouleursBoucles, "x/");
    // The keys are sent to the combo's inner Qt line edit, the widget that receives typing.
    // sendEvent delivers at once, so the checks can follow directly. An ordinary digit leaves the
    // lists alone; Return is what empties them.
    QLineEdit* e = d->ComboBoxNbBandesDegrade().View()->lineEdit();
    ASSERT_NE(e, nullptr);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
    QCoreApplication::sendEvent(e, &a);
    EXPECT_EQ(d->ListeCouleursBoucles, "x/");
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(e, &entree);
    EXPECT_EQ(d->ListeCouleursBoucles, "");
}

TEST_F(ColoursDialog, TheColourPerLoopBoxShowsOrHidesTheGroupAndRepaintsOrBlanksTheStrips) {
    auto d = Ouvrir();
    // The box opens unticked although the group is visible, so it is ticked first to make the
    // untick below a real change of state.
    d->CheckBox1CouleurParBoucle().SetValue(true);
    EXPECT_TRUE(d->BevelButton2().Visible());
    EXPECT_EQ(d->CanvasPaletteFond().Backdrop()->Pixel(10, 10), kRouge);
    d->CheckBox1CouleurParBoucle().SetValue(false);
    // The element type is spelled out because the controls have different classes and their
    // pointers would not deduce to one type.
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             &d->StaticText10(), &d->StaticText11(), &d->StaticText12(), &d->UpDownArrows3(), &d->UpDownArrows4(),
             &d->UpDownArrows5(), &d->UpDownArrows6(), &d->UpDownArrows7(), &d->CanvasCercleChromatique(),
             &d->BevelButton2(), &d->BevelButton3(), &d->BevelButton4()})
        EXPECT_FALSE(c->Visible()) << c->Name;
    for (WindowCouleurs::Toile* t : {&d->CanvasPaletteFond(), &d->CanvasPaletteContour(),
                                     &d->CanvasPaletteTraitMedian(), &d->CanvasPaletteDegradesBandes()})
        EXPECT_EQ(t->Backdrop()->Pixel(10, 10), d->CouleurFondCanvas) << t->Name;
    // The lists keep their text; ticked again, the strips show them.
    d->CheckBox1CouleurParBoucle().SetValue(true);
    EXPECT_EQ(d->CanvasPaletteFond().Backdrop()->Pixel(60, 10), kVert);
    EXPECT_TRUE(d->StaticText10().Visible());
}

// The document window's colours button around the dialog.
class ColoursButton : public doctest::DocumentUiTest {
protected:
    // The button passes the document's colours through the same exchange arrays, so they are put
    // back here as in the other fixture.
    ~ColoursButton() override {
        ListeParametresCouleursColorPalette = couleurs;
        ListeParametresCouleursIntegerPalette = entiers;
        ListeParametresCouleursStringPalette = textes;
        ListeParametresCouleursBooleanPalette = booleens;
        AppliquerParametresPalette = drapeau;
    }
    // Call this before pressing the button: the press does not return until the dialog closes, and
    // the zero timer fires in the event loop running meanwhile. `agir` therefore has to close the
    // dialog, or the test would hang. It is captured by value because this function has returned
    // by the time the timer fires.
    template <class F>
    void Repondre(F agir) {
        QTimer::singleShot(0, [this, agir] {
            auto d = WindowCouleurs::Ouverte();
            ouvert = d != nullptr;
            if (d) agir(*d);
        });
    }
    // Tells whether the timer found an open dialog. Reset it before a second run, or the first
    // run's result would hide a dialog that failed to open.
    bool ouvert = false;

private:
    decltype(ListeParametresCouleursColorPalette) couleurs = ListeParametresCouleursColorPalette;
    decltype(ListeParametresCouleursIntegerPalette) entiers = ListeParametresCouleursIntegerPalette;
    decltype(ListeParametresCouleursStringPalette) textes = ListeParametresCouleursStringPalette;
    decltype(ListeParametresCouleursBooleanPalette) booleens = ListeParametresCouleursBooleanPalette;
    bool drapeau = AppliquerParametresPalette;
};

TEST_F(ColoursButton, TheButtonOpensTheDialogWithTheDocumentsColoursOkAppliesCancelKeeps) {
    auto w = NewDocument();
    DocumentModel& doc = w->Document();
    ClassBouton* bouton = dynamic_cast<ClassBouton*>(w->FindControl("BoutonCouleurs"));
    // Stops the test on a missing button or a control of another class, before the pointer is
    // dereferenced.
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->Enabled());
    doc.CouleurContour = fw::Color(1, 2, 3);
    doc.PourcentageTeinte = 1.5;  // a real the dialog carries as 1
    fw::Color montre;
    Repondre([&](WindowCouleurs& d) {
        // The swatch is read before the drop, so it shows what the document passed in; it is
        // checked after the press returns.
        montre = d.RectangleCouleurContour().FillColor;
        Deposer(d.RectangleCouleurContour(), "200;100;50;CanvasPaletteFond");
        controls_test::Press(d.CanvasCadreSelectionCancel(), 5, 5);
    });
    controls_test::Press(*bouton, 5, 5);
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(montre, fw::Color(1, 2, 3));
    EXPECT_EQ(doc.CouleurContour, fw::Color(1, 2, 3));

    ouvert = false;
    Repondre([&](WindowCouleurs& d) {
        Deposer(d.RectangleCouleurContour(), "200;100;50;CanvasPaletteFond");
        controls_test::Press(d.CanvasCadreSelectionOK(), 5, 5);
    });
    controls_test::Press(*bouton, 5, 5);
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(doc.CouleurContour, fw::Color(200, 100, 50));
    // The integer array can carry only 1 for this value. Copying that back blindly would turn 1.5
    // into 1, so OK must leave the document's own real in place when the dialog did not change it.
    EXPECT_EQ(doc.PourcentageTeinte, 1.5);  // untouched in the dialog, kept whole-less
}

}  // namespace
