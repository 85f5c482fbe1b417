/*
 * Checks the curves dialog, first its text and angle conversions, then the window from opening to
 * OK or Cancel. Values start in the global parameter arrays, are read into the controls when the
 * window is shown, and return to the arrays when OK is pressed. Picking a row, ticking a box or
 * typing changes only the window until then, so the tests compare copies of the arrays taken
 * before and after. The arrays must therefore be filled before the window opens, and the base
 * fixture puts them back after each test.
 */
#include <QWidget>
#include <cmath>
#include <map>
#include <numbers>

#include "app/ui/InterfacePictures.h"
#include "dialogs/WindowCourbes.h"
#include "framework/core/Text.h"
#include "tests/dialogs/DialogsTestSupport.h"

namespace {

using dialogstest::DialogueTest;
using dialogstest::Presser;

constexpr double kPi = 3.141592653589793;
// The arrays hold angles in radians while the fields show degrees, so expected values are written
// in degrees and converted here.
double Rad(double degres) { return degres * kPi / 180.0; }

TEST(CurveConversions, WholeDegreesHundredsAndReading) {
    // Whole degrees: the fraction dropped, the remainder by 360 with its
    // sign; a whole degree through radians comes back as itself.
    const struct {
        double degres;
        const char* texte;
    } entiers[] = {{0, "0"},     {30, "30"},     {11, "11"},   {15, "15"},   {22, "22"},   {44, "44"},
                   {60, "60"},   {350, "350"},   {359, "359"}, {370, "10"},  {720, "0"},   {-30, "-30"},
                   {-370, "-10"}, {29.7, "29"},  {-29.7, "-29"}, {0.4, "0"}};
    // The text must not be a plain truncation of the converted value: 29 degrees may return from
    // radians a hair under 29 and would then read "28". Real fractions are still dropped towards
    // zero, so 29.7 gives "29" and -29.7 gives "-29", and -370 keeps its sign through the
    // remainder to give "-10".
    for (const auto& c : entiers) EXPECT_EQ(ConversionsCourbes::DegresEntiers(Rad(c.degres)), c.texte) << c.degres;
    // Text to radians and back must be a fixed point for each whole degree on both sides of zero.
    // Otherwise opening the dialog and pressing OK could shift an angle by a degree each time.
    for (int d = -359; d <= 359; ++d) {
        const double retour = ConversionsCourbes::LireRadians(ConversionsCourbes::DegresEntiers(Rad(d)));
        EXPECT_EQ(ConversionsCourbes::DegresEntiers(retour), std::to_string(d));
    }
    // NaN has no whole part, and converting it to an integer is undefined in C++, so it needs an
    // answer of its own: "0".
    EXPECT_EQ(ConversionsCourbes::DegresEntiers(std::nan("")), "0");

    // Unlike the whole-degree text, this form rounds to the nearest degree, pads to three digits
    // and takes no remainder: 44.6 becomes "045", 7.2 becomes "007" and 400 stays "400".
    const struct {
        double degres;
        const char* texte;
    } centaines[] = {{45, "045"}, {120, "120"}, {44.6, "045"}, {0, "000"}, {7.2, "007"}, {400, "400"}};
    for (const auto& c : centaines) EXPECT_EQ(ConversionsCourbes::Degres000(Rad(c.degres)), c.texte) << c.degres;

    // Reading takes the leading number and ignores what follows, so a degree sign (two bytes in
    // UTF-8) or a stray letter does no harm. A leading blank is skipped, and text without a number
    // reads 0.
    const struct {
        const char* texte;
        double valeur;
    } lus[] = {{"90\xC2\xB0", 90}, {"", 0}, {"abc", 0}, {"1.5x", 1.5}, {"-12", -12}, {" 7", 7}};
    for (const auto& c : lus) EXPECT_EQ(ConversionsCourbes::Lire(c.texte), c.valeur) << c.texte;
    EXPECT_DOUBLE_EQ(ConversionsCourbes::LireRadians("90\xC2\xB0"), kPi / 2);
}

class CurveDialog : public DialogueTest {
protected:
    // A document's values: every element distinct.
    void Remplir() {
        auto& d = Globals::ListeParametresCourbeDoublePalette;
        // Entry 0 is only a placeholder, so that positions here match the array's indices.
        // Elements 4, 6, 10, 17, 18 and 19 are angles in radians; 370 and -15 degrees are there to
        // show the remainder by 360 and the kept sign. As no two values agree, a field wired to
        // the wrong element shows up.
        const double valeurs[21] = {0,        12.5,      0.75,    1.25,     Rad(45), 1.0 / 3,  Rad(120),
                                    0.7,      1.1,       1.2,     Rad(100), 0.05,    -0.05,    1.3,
                                    0.4,      1.6,       0.6,     Rad(30),  Rad(370), Rad(-15), 7};
        // Starts at 1: element 0 of the global array is left as it was.
        for (int i = 1; i <= 20; ++i) d[i] = valeurs[i];
        Globals::ListeParametresCourbeStringPalette[1] = "plume";
        const bool b[6] = {false, false, true, true, false, true};
        for (int i = 1; i <= 5; ++i) Globals::ListeParametresCourbeBooleanPalette[i] = b[i];
    }
    // Showing the window is what loads the arrays into the controls; an instance that is not yet
    // shown still has its design values. Call Remplir first when the test depends on known values.
    std::shared_ptr<WindowCourbes> Ouvrir() {
        auto d = WindowCourbes::Instance();
        d->Show();
        return d;
    }
    // Finds a row by its translated word instead of a fixed position, so the same word number
    // works in whichever language is current. Returns -1, the index that stands for no selection,
    // when no row matches.
    static int Ligne(WindowCourbes& d, int mot) {
        for (int i = 0; i < d.PopupMenuTypeEntrelacs().ListCount(); ++i)
            if (d.PopupMenuTypeEntrelacs().List(i) == ModuleTraduction::Word(mot)) return i;
        return -1;
    }
};

TEST_F(CurveDialog, BeforeOpeningTheLayoutHoldsItsCreationState) {
    auto d = WindowCourbes::Instance();
    EXPECT_EQ(d->Width(), 448);
    EXPECT_EQ(d->Height(), 504);
    // The casts give the braced list one element type; pointers to different control classes would
    // not deduce to a common one.
    for (fw::Control* c : {static_cast<fw::Control*>(&d->CheckBoxAfficherCoins()),
                           static_cast<fw::Control*>(&d->EditFieldNbDivisions()),
                           static_cast<fw::Control*>(&d->EditFieldAngleLimiteVoronoi()),
                           static_cast<fw::Control*>(&d->EditFieldAnglePlume()),
                           static_cast<fw::Control*>(&d->EditFieldAngleOndulation()),
                           static_cast<fw::Control*>(&d->StaticTextDivision()),
                           static_cast<fw::Control*>(&d->StaticTextAngleVoronoi()),
                           static_cast<fw::Control*>(&d->StaticTextAnglePlume())})
        EXPECT_FALSE(c->Visible()) << c->Name;
    // The popup gets its rows only when the window is shown, so it is still empty here, while each
    // combo already has its design text.
    EXPECT_EQ(d->PopupMenuTypeEntrelacs().ListCount(), 0);
    EXPECT_EQ(d->PopupMenuTypeEntrelacs().ListIndex(), -1);
    EXPECT_EQ(d->ComboBoxLargeurBande().ListCount(), 1);
    EXPECT_EQ(d->ComboBoxLargeurBande().Text(), "10");
    EXPECT_EQ(d->ComboBoxLargeurContours().Text(), "0.25");
    for (int k = 0; k < 6; ++k) {
        // Six buttons, 29 pixels apart: the lefts run 250, 279, 308 and so on to 395 for the last.
        EXPECT_EQ(d->CanvasTypeLien(k).Left(), 250 + 29 * k);
        EXPECT_EQ(d->CanvasTypeLien(k).Top(), 127);
        EXPECT_EQ(d->CanvasDessinTypeLien(k).Top(), 156);
        // The six buttons share one name, so a lookup needs the index as well and must give back
        // the very same control.
        EXPECT_EQ(d->FindControl("CanvasTypeLien", k), &d->CanvasTypeLien(k));
    }
    d->Close();
}

TEST_F(CurveDialog, OpensShowingTheArraysInTheirForms) {
    Remplir();
    auto d = Ouvrir();
    EXPECT_EQ(d->Title(), "Curves");
    EXPECT_EQ(d->TypeEntrelacs, "plume");
    EXPECT_EQ(d->ComboBoxLargeurBande().Text(), "12.5");
    EXPECT_EQ(d->ComboBoxLargeurContours().Text(), "0.75");
    EXPECT_EQ(d->ComboBoxLargeurTraitMedian().Text(), "1.25");
    // This angle is shown in degrees with its fraction, not cut to a whole number, so the field is
    // compared by value and any rounding left by the radians is allowed for.
    EXPECT_EQ(fw::Val(d->EditFieldAngleCroisement().Text()), ConversionsCourbes::Degres(Rad(45)));
    EXPECT_EQ(d->EditFieldCoeffCotesPetitAngle().Text(), fw::Str(1.0 / 3));
    EXPECT_EQ(d->EditFieldAngleLimiteCoin().Text(), "120");
    EXPECT_EQ(d->EditFieldCoeffCotesGrandAngle().Text(), "0.7");
    EXPECT_EQ(d->EditFieldDeltaCroisementP().Text(), "-0.05");
    EXPECT_EQ(d->EditFieldCoeffTangenteL().Text(), "0.6");
    EXPECT_EQ(d->EditFieldAngleOndulation().Text(), "30");
    // Element 18 holds 370 degrees, shown as its remainder by 360.
    EXPECT_EQ(d->EditFieldAnglePlume().Text(), "10");
    EXPECT_EQ(d->EditFieldAngleLimiteVoronoi().Text(), "-15");
    EXPECT_EQ(d->EditFieldNbDivisions().Text(), "7");
    EXPECT_FALSE(d->CheckBoxAngleCroisementContraint().Value());
    EXPECT_TRUE(d->CheckBoxEntortillement().Value());
    EXPECT_FALSE(d->CheckBoxTorsion().Value());
    EXPECT_TRUE(d->CheckBoxOndulation().Value());
    // Waving loaded ticked: its field shows from the start; the stored pen
    // type opens with an empty popup and without the pen-angle pair.
    EXPECT_TRUE(d->EditFieldAngleOndulation().Visible());
    EXPECT_TRUE(d->EditFieldAngleCroisement().Visible());
    EXPECT_FALSE(d->EditFieldAnglePlume().Visible());
    EXPECT_EQ(d->PopupMenuTypeEntrelacs().ListIndex(), -1);
    EXPECT_EQ(d->PopupMenuTypeEntrelacs().ListCount(), 10);
    EXPECT_EQ(d->PopupMenuTypeEntrelacs().List(0), "Rounded corners ");
    EXPECT_EQ(d->PopupMenuTypeEntrelacs().List(9), "Vorono\xC3\xAF ");
    // The combos keep their design row ahead of the appended ones.
    EXPECT_EQ(d->ComboBoxLargeurBande().ListCount(), 9);
    EXPECT_EQ(d->ComboBoxLargeurBande().List(0), "10");
    EXPECT_EQ(d->ComboBoxLargeurBande().List(8), "50");
    EXPECT_EQ(d->ComboBoxLargeurTraitMedian().ListCount(), 12);
    EXPECT_EQ(d->ComboBoxLargeurTraitMedian().List(0), "0.25");
    EXPECT_EQ(d->ComboBoxLargeurTraitMedian().List(11), "10");
    EXPECT_EQ(d->StaticText1().Text(), "\xC2\xB0");
    d->Close();
}

TEST_F(CurveDialog, OkStraightAfterOpeningWritesEveryElementBack) {
    Remplir();
    // These are copies, taken before the window opens; apres below is a reference, so it sees what
    // OK has written.
    const auto avant = Globals::ListeParametresCourbeDoublePalette;
    const auto booleens = Globals::ListeParametresCourbeBooleanPalette;
    Globals::AppliquerParametresPalette = false;
    auto d = Ouvrir();
    Presser(d->CanvasCadreSelectionOK());
    EXPECT_FALSE(d->IsOpen());
    EXPECT_TRUE(Globals::AppliquerParametresPalette);
    const auto& apres = Globals::ListeParametresCourbeDoublePalette;
    // Elements that are not angles must come back bit for bit, even one third, so their texts have
    // to carry enough digits.
    for (int i : {1, 2, 3, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16, 20}) EXPECT_EQ(apres[i], avant[i]) << i;
    // Elements 4 and 10 keep their fraction but pass through degrees and back, which can cost a
    // last bit; hence a tolerance instead of equality.
    for (int i : {4, 10}) EXPECT_NEAR(apres[i], avant[i], 1e-15) << i;
    EXPECT_NEAR(apres[6], Rad(120), 1e-15);
    EXPECT_NEAR(apres[17], Rad(30), 1e-15);  // whole degrees survive
    EXPECT_NEAR(apres[18], Rad(10), 1e-15);  // 370 degrees come back as 10
    EXPECT_NEAR(apres[19], Rad(-15), 1e-15);
    EXPECT_EQ(Globals::ListeParametresCourbeStringPalette[1], "plume");
    EXPECT_EQ(Globals::ListeParametresCourbeBooleanPalette, booleens);

    // A second OK changes nothing more: the whole degrees are stable.
    const auto une = Globals::ListeParametresCourbeDoublePalette;
    auto e = Ouvrir();
    Presser(e->CanvasCadreSelectionOK());
    // Exact equality is right here, although the first OK needed a tolerance: both passes read the
    // same whole-degree text, so they compute the same double.
    for (int i : {6, 17, 18, 19}) EXPECT_EQ(Globals::ListeParametresCourbeDoublePalette[i], une[i]) << i;
}

TEST_F(CurveDialog, EachPopupRowSetsItsTypeAndItsFields) {
    struct Cas {
        int mot;
        const char* type;
        const char* tangente;  // the tangent-angle field afterwards, or null: untouched
        const char* grandAngle;
        bool auto_, plume, voronoi;
    };
    // Each case names the word of a row and the state expected once it is picked. Two rows, 43 and
    // 46, lead to the same type and the same 90 degrees, so the type alone does not tell which row
    // was chosen.
    const Cas cas[] = {
        {43, "arrondi", "90\xC2\xB0", "0.7", false, false, false},
        {44, "celtique", "135\xC2\xB0", "0.7", false, false, false},
        {45, "plume", nullptr, "0.7", false, true, false},
        {46, "arrondi", "90\xC2\xB0", "0.7", false, false, false},
        {47, "Encapsulation", nullptr, "0.7", false, false, false},
        {48, "Interpolation", nullptr, "0.7", true, false, false},
        {49, "zellige", nullptr, "0.7", false, false, false},
        {50, "Alhambra", nullptr, "0.7", false, false, false},
        {51, "Vorono\xC3\xAF", nullptr, "0.7", false, false, true},
    };
    for (const char* langue : {"english", "french", "deutsch"}) {
        // The language has to be set before the window opens, because the rows are filled in at
        // that moment. The stored type names stay the same in each language.
        Langue(langue);
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(langue) + " " + c.type);
            // Refilled for each case because the OK of the previous one wrote to the arrays.
            // Without this, the box ticked by row 48 would still be ticked when row 49 is tried,
            // which expects it clear.
            Remplir();
            Globals::ListeParametresCourbeDoublePalette[7] = 0.7;
            auto d = Ouvrir();
            // Row 47 writes 0.7 into this field itself, so it starts from 5 to make the change
            // visible.
            d->EditFieldCoeffCotesGrandAngle().SetText(c.mot == 47 ? "5" : "0.7");
            // Taken after opening and before the pick, as the reference for rows that must leave
            // the tangent angle alone.
            const std::string tangente = d->EditFieldAngleTangenteCoin().Text();
            d->PopupMenuTypeEntrelacs().SetListIndex(Ligne(*d, c.mot));
            EXPECT_EQ(d->TypeEntrelacs, c.type);
            EXPECT_EQ(d->EditFieldAngleTangenteCoin().Text(), c.tangente ? std::string(c.tangente) : tangente);
            EXPECT_EQ(d->EditFieldCoeffCotesGrandAngle().Text(), c.grandAngle);
            EXPECT_EQ(d->CheckBoxAngleCroisementContraint().Value(), c.auto_);
            EXPECT_EQ(d->EditFieldAngleCroisement().Visible(), !c.auto_);
            EXPECT_EQ(d->EditFieldAnglePlume().Visible(), c.plume);
            EXPECT_EQ(d->StaticTextAnglePlume().Visible(), c.plume);
            EXPECT_EQ(d->EditFieldAngleLimiteVoronoi().Visible(), c.voronoi);
            EXPECT_EQ(d->StaticTextAngleVoronoi().Visible(), c.voronoi);
            Presser(d->CanvasCadreSelectionOK());
            EXPECT_EQ(Globals::ListeParametresCourbeStringPalette[1], c.type);
            if (c.tangente) {
                // Row 44 puts 135 degrees in the field, which is three quarters of pi; the other
                // rows that set it put 90, half of pi.
                EXPECT_DOUBLE_EQ(Globals::ListeParametresCourbeDoublePalette[10], c.mot == 44 ? 3 * kPi / 4 : kPi / 2);
            }
            if (c.mot == 48) {
                EXPECT_TRUE(Globals::ListeParametresCourbeBooleanPalette[1]);
            }
        }
    }
}

TEST_F(CurveDialog, RowsPickedInTurnKeepOnlyTheLastPairAndTheAutoBox) {
    Remplir();
    auto d = Ouvrir();
    d->PopupMenuTypeEntrelacs().SetListIndex(Ligne(*d, 45));
    EXPECT_TRUE(d->EditFieldAnglePlume().Visible());
    d->PopupMenuTypeEntrelacs().SetListIndex(Ligne(*d, 50));
    EXPECT_FALSE(d->EditFieldAnglePlume().Visible());
    EXPECT_EQ(d->TypeEntrelacs, "Alhambra");
    d->PopupMenuTypeEntrelacs().SetListIndex(Ligne(*d, 48));
    d->PopupMenuTypeEntrelacs().SetListIndex(Ligne(*d, 49));
    // Row 48 ticked the box and row 49 does not clear it, so the crossing angle stays hidden.
    // Picked straight after opening, row 49 leaves the box clear.
    EXPECT_TRUE(d->CheckBoxAngleCroisementContraint().Value());
    EXPECT_FALSE(d->EditFieldAngleCroisement().Visible());
    // The boxes show and hide their fields both ways.
    d->CheckBoxAngleCroisementContraint().SetValue(false);
    EXPECT_TRUE(d->EditFieldAngleCroisement().Visible());
    d->CheckBoxOndulation().SetValue(false);
    EXPECT_FALSE(d->EditFieldAngleOndulation().Visible());
    d->CheckBoxOndulation().SetValue(true);
    EXPECT_TRUE(d->EditFieldAngleOndulation().Visible());
    d->Close();
}

TEST_F(CurveDialog, CancelAfterChangesWritesNothingAndTypedTextsAreRead) {
    Remplir();
    const auto d0 = Globals::ListeParametresCourbeDoublePalette;
    const auto b0 = Globals::ListeParametresCourbeBooleanPalette;
    auto d = Ouvrir();
    d->PopupMenuTypeEntrelacs().SetListIndex(Ligne(*d, 48));
    // A value that is typed, not picked from the list, and that OK would have written to element
    // 1.
    d->ComboBoxLargeurBande().SetText("33");
    d->CheckBoxTorsion().SetValue(true);
    Presser(d->CanvasCadreSelectionCancel());
    EXPECT_FALSE(Globals::AppliquerParametresPalette);
    EXPECT_EQ(Globals::ListeParametresCourbeDoublePalette, d0);
    EXPECT_EQ(Globals::ListeParametresCourbeBooleanPalette, b0);
    EXPECT_EQ(Globals::ListeParametresCourbeStringPalette[1], "plume");

    // Typed texts: a combo row, a cleared field, a leading number, an angle.
    auto e = Ouvrir();
    // Row 3 of the list is 25, as element 1 shows after OK.
    e->ComboBoxLargeurBande().SetListIndex(3);
    e->EditFieldCoeffPointes().SetText("");
    e->EditFieldDeltaCroisement().SetText("2.5 pixels");
    e->EditFieldAngleCroisement().SetText("-60");
    e->CheckBoxTorsion().SetValue(true);
    Presser(e->CanvasCadreSelectionOK());
    const auto& d1 = Globals::ListeParametresCourbeDoublePalette;
    EXPECT_EQ(d1[1], 25);
    EXPECT_EQ(d1[8], 0);
    EXPECT_EQ(d1[11], 2.5);
    // The sign survives: -60 degrees is stored as minus a third of pi.
    EXPECT_DOUBLE_EQ(d1[4], -kPi / 3);
    EXPECT_TRUE(Globals::ListeParametresCourbeBooleanPalette[4]);
}

TEST_F(CurveDialog, LinkTypeRowsShowTheirPicturesAndOnlyToggle) {
    Remplir();
    auto d = Ouvrir();
    namespace P = InterfacePictures;
    // The T and L pictures each serve two buttons of the upper row, at 2 and 4 and at 3 and 5; the
    // lower row has six different ones.
    const fw::PicturePtr haut[6] = {P::BoutonLiaisonPlus1(), P::BoutonLiaisonMoins1(), P::BoutonLiaisonT(),
                                    P::BoutonLiaisonL(),     P::BoutonLiaisonT(),      P::BoutonLiaisonL()};
    const fw::PicturePtr bas[6] = {P::BoutonDeltaPlus(), P::BoutonDeltaMoins(), P::BoutonDeltaT(),
                                   P::BoutonDeltaL(),    P::BoutonTanT(),       P::BoutonTanL()};
    for (int k = 0; k < 6; ++k) {
        // Two missing pictures would compare equal, so the comparisons below mean something only
        // once both are known to exist.
        ASSERT_TRUE(haut[k] && bas[k]) << k;
        EXPECT_EQ(d->CanvasTypeLien(k).ImageFond, haut[k]) << k;
        EXPECT_EQ(d->CanvasDessinTypeLien(k).ImageFond, bas[k]) << k;
        EXPECT_EQ(d->CanvasTypeLien(k).ImageFondMasqueOn, P::Fond_ClassBouton_MasqueOn_30px());
        EXPECT_FALSE(d->CanvasTypeLien(k).EtatBouton());
    }
    EXPECT_EQ(d->CanvasCadreSelectionOK().ImageFond, P::BoutonOK());
    EXPECT_EQ(d->CanvasCadreSelectionCancel().ImageFond, P::BoutonCancel());
    const auto d0 = Globals::ListeParametresCourbeDoublePalette;
    // One button from each row: the first press latches it, the second releases it. A latched
    // button is as wide as its picture, a released one two pixels narrower.
    for (ClassBouton* b : {&d->CanvasTypeLien(2), &d->CanvasDessinTypeLien(5)}) {
        Presser(*b);
        EXPECT_TRUE(b->EtatBouton());
        EXPECT_EQ(b->Width(), b->ImageFond->Width());
        Presser(*b);
        EXPECT_FALSE(b->EtatBouton());
        EXPECT_EQ(b->Width(), b->ImageFond->Width() - 2);
    }
    EXPECT_TRUE(d->IsOpen());
    Presser(d->CanvasDessinTypeLien(0));
    Presser(d->CanvasCadreSelectionOK());
    // A latched link button must not touch the curve's parameters. The angles are left out because
    // their trip through degrees can alter them by itself.
    for (int i : {1, 2, 3, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16, 20})
        EXPECT_EQ(Globals::ListeParametresCourbeDoublePalette[i], d0[i]) << i;
    // A new showing starts with every member released.
    auto e = Ouvrir();
    EXPECT_FALSE(e->CanvasDessinTypeLien(0).EtatBouton());
    e->Close();
}

TEST_F(CurveDialog, EightCaptionsFollowTheInterfaceTextSize) {
    Globals::TaillePolice = 16;
    auto d = Ouvrir();
    const double grand = ControlesDialogues::TailleEcran(16);
    auto taille = [](fw::Control& c) { return c.Widget()->font().pointSizeF(); };
    for (fw::Control* c : {static_cast<fw::Control*>(&d->StaticText2()),
                           static_cast<fw::Control*>(&d->CheckBoxAngleCroisementContraint()),
                           static_cast<fw::Control*>(&d->StaticTextTypeEntrelacs()),
                           static_cast<fw::Control*>(&d->CheckBoxEntortillement()),
                           static_cast<fw::Control*>(&d->CheckBoxOndulation()),
                           static_cast<fw::Control*>(&d->StaticTextAnglePlume()),
                           static_cast<fw::Control*>(&d->StaticTextAngleVoronoi()),
                           static_cast<fw::Control*>(&d->StaticTextDivision())})
        EXPECT_DOUBLE_EQ(taille(*c), grand) << c->Name;
    // The torsion box is not among the eight: it stays at size 9 while the interface text is at
    // 16.
    EXPECT_DOUBLE_EQ(taille(d->CheckBoxTorsion()), ControlesDialogues::TailleEcran(9));
    d->Close();
}

TEST_F(CurveDialog, TheKeyboardFocusFollowsTheLayoutsOrder) {
    auto d = Ouvrir();
    // Qt's focus chain knows only widgets, so this map leads back from a widget to the name of its
    // control.
    std::map<QWidget*, std::string> noms;
    for (fw::Control* c : d->Controls())
        if (c->Widget()) noms[c->Widget()] = c->Name;
    std::vector<std::string> ordre;
    QWidget* premier = d->ContentWidget();
    // The chain is a ring, so the walk ends on returning to the content widget.
    for (QWidget* w = premier->nextInFocusChain(); w && w != premier; w = w->nextInFocusChain()) {
        auto i = noms.find(w);
        // The chain also holds widgets that are no control of the dialog and ones the Tab key
        // skips; both are filtered out. Visibility is not tested, so hidden fields keep their
        // place in the order.
        if (i != noms.end() && (w->focusPolicy() & Qt::TabFocus)) ordre.push_back(i->second);
    }
    const std::vector<std::string> attendu = {
        "CheckBoxAfficherCoins", "ComboBoxLargeurTraitMedian", "ComboBoxLargeurContours", "ComboBoxLargeurBande",
        "EditFieldAngleLimiteCoin", "CheckBoxAngleCroisementContraint", "EditFieldAngleCroisement",
        "EditFieldCoeffCotesPetitAngle", "EditFieldAngleTangenteCoin", "EditFieldCoeffPointes",
        "EditFieldCoeffLongueurPointeCoin", "EditFieldCoeffCotesGrandAngle", "EditFieldCoeffLargeurBandeL",
        "EditFieldCoeffLargeurBandeT", "EditFieldDeltaCroisementP", "EditFieldDeltaCroisement",
        "EditFieldCoeffTangenteT", "EditFieldCoeffTangenteL", "EditFieldNbDivisions", "EditFieldAngleLimiteVoronoi",
        "EditFieldAnglePlume", "EditFieldAngleOndulation", "CheckBoxOndulation", "CheckBoxTorsion",
        "CheckBoxEntortillement", "PopupMenuTypeEntrelacs"};
    EXPECT_EQ(ordre, attendu);
    d->Close();
}

}  // namespace
