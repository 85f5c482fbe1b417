/*
 * Builds a fixed-layout settings dialog for curves and moves its values between the Globals
 * palettes and the controls. Initialisation turns stored numbers into texts, and
 * MiseAJourParametresCourbesBezier turns the texts back into numbers; both walk the table
 * kParametres, which gives the display form of each element, so loading and saving stay matched.
 * Radians live in the palettes and degrees on screen, with the ConversionsCourbes functions in
 * between. The popup's choice is held in TypeEntrelacs until it is written back. Localisation
 * fills the popup with translated words, and the change handler recognises a row by comparing its
 * text with those same words.
 */
#include "dialogs/WindowCourbes.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/Globals.h"
#include "app/Translation.h"
#include "app/ui/InterfacePictures.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"

namespace ConversionsCourbes {

namespace {
constexpr double kPi = 3.141592653589793;
}

std::string Texte(double valeur) { return fw::Str(valeur); }

double Degres(double radians) { return radians * 180.0 / kPi; }

// The test for a finite value comes first, because infinity or NaN has no whole number to convert
// to; both give "0". The modulo is C++'s and keeps the sign of the dividend: 370 gives 10, 360
// gives 0 and -30 stays -30.
std::string DegresEntiers(double radians) {
    double d = Degres(radians);
    if (!std::isfinite(d)) return "0";
    // 30 degrees read back as 29.999999999999996: that is 30.
    const double proche = std::nearbyint(d);
    // The tolerance is relative, with a floor of 1e-9 for values below one degree. For pi/6 the
    // distance to 30 is about 4e-15, well under 3e-8, so d becomes exactly 30; without this the
    // conversion to an integer would give 29. A true fraction such as 29.5 is left alone and loses
    // its fraction on the next line.
    if (std::fabs(d - proche) <= 1e-9 * std::max(1.0, std::fabs(d))) d = proche;
    const int32_t entier = fw::ToInt32(d);
    return std::to_string(entier % 360);
}

// Rounds to the nearest degree, where DegresEntiers truncates, and does not reduce modulo 360: 370
// degrees shows as "370". A value that is not finite shows as "000".
std::string Degres000(double radians) {
    const double d = Degres(radians);
    const int32_t entier = std::isfinite(d) ? fw::ToInt32(std::round(d)) : 0;
    // Sixteen bytes hold any 32-bit integer: at most ten digits, a sign and the final zero. The
    // width of 3 counts the sign, so 5 gives "005" and -5 gives "-05".
    char texte[16];
    std::snprintf(texte, sizeof texte, "%03d", static_cast<int>(entier));
    return texte;
}

double Lire(std::string_view texte) { return fw::Val(texte); }

// Inverse of Degres: "45" gives 45 * pi / 180, about 0.7854. Trailing characters such as a degree
// sign do not matter, since the text is read by its leading number.
double LireRadians(std::string_view texte) { return Lire(texte) * kPi / 180.0; }

}  // namespace ConversionsCourbes

namespace {

// A weak pointer, so remembering the open dialog does not keep it alive; once its last owner lets
// go, the pointer expires by itself.
std::weak_ptr<WindowCourbes> gOuverte;

const fw::Color kBlanc{255, 255, 255};

// How a parameter is shown in its control.
enum class Forme { Texte, Degres, Degres000, DegresEntiers };

// Ties one slot of the double palette to the way its control shows it. Montrer and Relire both
// take the form from here, so changing a form changes loading and saving together.
struct Parametre {
    int element;  // Double 1..20
    Forme forme;
};
// Each element from 1 to 20 must appear once. An element left out would not be loaded into its
// control, and saving would store 0 for it, because the save buffer starts at zero.
constexpr Parametre kParametres[] = {
    {1, Forme::Texte},          {2, Forme::Texte},          {3, Forme::Texte},     {4, Forme::Degres},
    {5, Forme::Texte},          {6, Forme::Degres000},      {7, Forme::Texte},     {8, Forme::Texte},
    {9, Forme::Texte},          {10, Forme::Degres},        {11, Forme::Texte},    {12, Forme::Texte},
    {13, Forme::Texte},         {14, Forme::Texte},         {15, Forme::Texte},    {16, Forme::Texte},
    {17, Forme::DegresEntiers}, {18, Forme::DegresEntiers}, {19, Forme::DegresEntiers}, {20, Forme::Texte},
};

// Palette value to control text. Forms that round or truncate lose precision, and the shown text
// is what gets written back: an element 17 stored as 12.7 degrees shows as "12" and is saved as 12
// degrees, even if the user types nothing.
std::string Montrer(double v, Forme f) {
    using namespace ConversionsCourbes;
    switch (f) {
        case Forme::Texte: return Texte(v);
        case Forme::Degres: return Texte(Degres(v));
        case Forme::Degres000: return Degres000(v);
        case Forme::DegresEntiers: return DegresEntiers(v);
    }
    // None of the four enumerators gets here; the return covers a value outside the enumeration.
    return {};
}

// Control text to palette value. The three degree forms differ only in how they print, so they
// share one way back through LireRadians; plain texts are taken as they are.
double Relire(const std::string& texte, Forme f) {
    return f == Forme::Texte ? ConversionsCourbes::Lire(texte) : ConversionsCourbes::LireRadians(texte);
}

}  // namespace

// ---- Building ------------------------------------------------------------------------------

template <class T>
T& WindowCourbes::Creer(std::unique_ptr<T>& c, const char* nom, int left, int top, int width, int height) {
    // The member pointer owns the control, and the returned reference is only a convenience for
    // further settings in the same statement. Calling this twice on one member would destroy the
    // first control.
    c = std::make_unique<T>(*this);
    c->Name = nom;
    c->SetBounds(left, top, width, height);
    return *c;
}

// Common look of the text fields: 22 high, bordered, white. Callers that want another background,
// such as the four coloured corner fields, set it after this call, since it would otherwise be
// overwritten with white.
fw::TextField& WindowCourbes::Champ(std::unique_ptr<fw::TextField>& c, const char* nom, int left, int top,
                                    int width, bool centre) {
    fw::TextField& f = Creer(c, nom, left, top, width, 22);
    f.SetBorder(true);
    f.SetTextSize(ControlesDialogues::TailleEcran(11));
    f.SetTextAlign(centre ? fw::TextAlign::Center : fw::TextAlign::Left);
    ControlesDialogues::CouleurDeFond(f, kBlanc);
    return f;
}

// Does not go through Creer, because ReglerLabel already takes the name and bounds along with the
// caption and size.
fw::Label& WindowCourbes::Etiquette(std::unique_ptr<fw::Label>& c, const char* nom, int left, int top, int width,
                                    int height, const char* texte, double taille) {
    c = std::make_unique<fw::Label>(*this);
    ReglerLabel(*c, nom, left, top, width, height, texte, taille);
    return *c;
}

fw::CheckBox& WindowCourbes::Case(std::unique_ptr<fw::CheckBox>& c, const char* nom, int left, int top, int width,
                                  const char* texte) {
    c = std::make_unique<fw::CheckBox>(*this);
    ReglerCheckBox(*c, nom, left, top, width, 20, texte, 9);
    return *c;
}

ControlesDialogues::Toile& WindowCourbes::Image(std::unique_ptr<ControlesDialogues::Toile>& c, const char* nom,
                                                int left, int top, int width, int height, fw::PicturePtr image) {
    ControlesDialogues::Toile& t = Creer(c, nom, left, top, width, height);
    // A null picture leaves the canvas without a backdrop; the frame from Canvas_Paint is still
    // drawn.
    if (image) t.SetBackdrop(std::move(image));
    t.Paint = [this](ControlesDialogues::Toile& toile, fw::Graphics& g) { Canvas_Paint(toile, g); };
    return t;
}

// The three combo boxes share a left edge, a width and a height, so only the top varies. The row
// given here goes in before those of the Open handler, which the caller attaches afterwards: "10"
// here, then "15" to "50" for the band width.
ControlesDialogues::ComboBox& WindowCourbes::Combo(std::unique_ptr<ControlesDialogues::ComboBox>& c,
                                                   const char* nom, int top, const char* ligne) {
    ControlesDialogues::ComboBox& b = Creer(c, nom, 92, top, 120, 20);
    b.SetTextSize(11);
    b.AddRow(ligne);
    b.SetListIndex(0);
    return b;
}

// Places one button of a row of six; the index must be 0 to 5, as it is used unchecked on the
// array. The step is 29 for a width of 30, so neighbours overlap by one pixel column and their
// edges coincide: index 0 starts at 250, index 1 at 279, index 5 at 395.
void WindowCourbes::Membre(std::array<std::unique_ptr<ClassBouton>, 6>& rangee, const char* nom, int index,
                           int top, bool dessin) {
    auto b = std::make_unique<ClassBouton>(*this);
    b->Index = index;
    b->Name = nom;
    b->SetBounds(250 + 29 * index, top, 30, 30);
    // The two rows differ only in the handler that supplies their pictures. It has to be attached
    // per button, because it finds the picture from the Index set above.
    if (dessin) b->Open_Individuel = [this](ClassBouton& m) { CanvasDessinTypeLien_Open_Individuel(m); };
    else b->Open_Individuel = [this](ClassBouton& m) { CanvasTypeLien_Open_Individuel(m); };
    rangee[static_cast<size_t>(index)] = std::move(b);
}

// Creates the whole control tree at fixed coordinates. The texts given here are starting values:
// Localisation replaces the captions, and Initialisation replaces the contents of every text field
// and combo box.
WindowCourbes::WindowCourbes() : DialogueParametres(448, 504, "Couleurs") {
    namespace P = InterfacePictures;
    Case(mCheckBoxAfficherCoins, "CheckBoxAfficherCoins", 112, 192, 111, "Afficher les coins").SetVisible(false);
    Image(mCanvas1, "Canvas1", 20, 22, 60, 70, P::BoutonEpaisseurs());
    Combo(mComboBoxLargeurTraitMedian, "ComboBoxLargeurTraitMedian", 73, "0.25").Open =
        [this](ControlesDialogues::ComboBox& c) { ComboBoxLargeurTraitMedian_Open(c); };
    Combo(mComboBoxLargeurContours, "ComboBoxLargeurContours", 47, "0.25").Open =
        [this](ControlesDialogues::ComboBox& c) { ComboBoxLargeurContours_Open(c); };
    Combo(mComboBoxLargeurBande, "ComboBoxLargeurBande", 22, "10").Open =
        [this](ControlesDialogues::ComboBox& c) { ComboBoxLargeurBande_Open(c); };
    Etiquette(mStaticText2, "StaticText2", 9, 244, 116, 12, "Angle limite Inf/Sup").SetMultiline(true);
    Champ(mEditFieldAngleLimiteCoin, "EditFieldAngleLimiteCoin", 139, 239, 45);
    Case(mCheckBoxAngleCroisementContraint, "CheckBoxAngleCroisementContraint", 314, 95, 127, "Auto");
    Champ(mEditFieldAngleCroisement, "EditFieldAngleCroisement", 314, 64, 60).SetText("45,0");
    Image(mCanvas2, "Canvas2", 314, 22, 60, 40, P::BoutonAngleCroisement());
    Champ(mEditFieldCoeffCotesPetitAngle, "EditFieldCoeffCotesPetitAngle", 250, 64, 60);
    Image(mCanvas3, "Canvas3", 250, 22, 60, 40, P::BoutonLTanAngleInf());
    // Holds a reference to the member pointer, not a copy, so that Champ fills the dialog's own
    // member while the loop runs over a temporary list.
    struct Colore {
        std::unique_ptr<fw::TextField>& c;
        const char* nom;
        int left, top;
        const char* texte;
        fw::Color fond;
    };
    for (const Colore& x : {
             Colore{mEditFieldAngleTangenteCoin, "EditFieldAngleTangenteCoin", 163, 158, "90,0", {93, 153, 255}},
             Colore{mEditFieldCoeffPointes, "EditFieldCoeffPointes", 108, 158, "01,00", {255, 75, 67}},
             Colore{mEditFieldCoeffLongueurPointeCoin, "EditFieldCoeffLongueurPointeCoin", 163, 132, "01,00",
                    {255, 255, 0}},
             Colore{mEditFieldCoeffCotesGrandAngle, "EditFieldCoeffCotesGrandAngle", 108, 132, "01,00",
                    {154, 255, 76}},
         }) {
        fw::TextField& f = Champ(x.c, x.nom, x.left, x.top, 45);
        f.SetText(x.texte);
        // Must follow Champ, which has just painted the field white.
        ControlesDialogues::CouleurDeFond(f, x.fond);
    }
    Image(mCanvas4, "Canvas4", 9, 127, 90, 90, P::BoutonParametresCoin1());
    ReglerSeparateur(Creer(mRectangle4, "Rectangle4", 0, 117, 448, 3), "Rectangle4", 0, 117, 448, 3);
    Membre(mCanvasTypeLien, "CanvasTypeLien", 0, 127, false);
    // These six fields line up with the six buttons above them, though they are not created in
    // that order. From left to right they are DeltaCroisement, DeltaCroisementP,
    // CoeffLargeurBandeT, CoeffLargeurBandeL, CoeffTangenteT and CoeffTangenteL, matching button
    // indices 0 to 5.
    Champ(mEditFieldCoeffLargeurBandeL, "EditFieldCoeffLargeurBandeL", 338, 190, 30);
    Champ(mEditFieldCoeffLargeurBandeT, "EditFieldCoeffLargeurBandeT", 308, 190, 30);
    Champ(mEditFieldDeltaCroisementP, "EditFieldDeltaCroisementP", 280, 190, 30);
    Champ(mEditFieldDeltaCroisement, "EditFieldDeltaCroisement", 250, 190, 30);
    Champ(mEditFieldCoeffTangenteT, "EditFieldCoeffTangenteT", 366, 190, 30);
    Champ(mEditFieldCoeffTangenteL, "EditFieldCoeffTangenteL", 395, 190, 30);
    Membre(mCanvasDessinTypeLien, "CanvasDessinTypeLien", 0, 156, true);
    ReglerSeparateur(Creer(mRectangle2, "Rectangle2", 224, 0, 3, 455), "Rectangle2", 224, 0, 3, 455);
    ReglerSeparateur(Creer(mRectangle3, "Rectangle3", 0, 284, 448, 3), "Rectangle3", 0, 284, 448, 3);
    // Hidden fields still take part in loading and saving. The handlers below show the other three
    // when they apply; the division field stays hidden and simply carries its value from
    // Initialisation to the write-back.
    Champ(mEditFieldNbDivisions, "EditFieldNbDivisions", 150, 425, 45, false).SetVisible(false);
    Champ(mEditFieldAngleLimiteVoronoi, "EditFieldAngleLimiteVoronoi", 150, 400, 45, false).SetVisible(false);
    Champ(mEditFieldAnglePlume, "EditFieldAnglePlume", 150, 375, 45, false).SetVisible(false);
    Champ(mEditFieldAngleOndulation, "EditFieldAngleOndulation", 150, 350, 45, false).SetVisible(false);
    Etiquette(mStaticTextDivision, "StaticTextDivision", 20, 426, 110, 20, "Division").SetVisible(false);
    Etiquette(mStaticTextAngleVoronoi, "StaticTextAngleVoronoi", 20, 401, 110, 20, "Angle Vorono\xC3\xAF")
        .SetVisible(false);
    Etiquette(mStaticTextAnglePlume, "StaticTextAnglePlume", 20, 376, 110, 20, "Angle Plume").SetVisible(false);
    Case(mCheckBoxOndulation, "CheckBoxOndulation", 20, 350, 110, "Ondulation");
    Case(mCheckBoxTorsion, "CheckBoxTorsion", 137, 324, 58, "Torsion");
    Case(mCheckBoxEntortillement, "CheckBoxEntortillement", 20, 324, 110, "Entortillement");
    Etiquette(mStaticTextTypeEntrelacs, "StaticTextTypeEntrelacs", 20, 295, 82, 20, "Sans_titre");
    Creer(mPopupMenuTypeEntrelacs, "PopupMenuTypeEntrelacs", 102, 294, 93, 20)
        .SetTextSize(ControlesDialogues::TailleEcran(11));
    // Completes both rows, whose index 0 was created earlier. All six slots must be filled before
    // CanvasTypeLien or CanvasDessinTypeLien is called, since those accessors dereference the slot
    // without a test.
    for (int k = 1; k <= 5; ++k) Membre(mCanvasDessinTypeLien, "CanvasDessinTypeLien", k, 156, true);
    for (int k = 1; k <= 5; ++k) Membre(mCanvasTypeLien, "CanvasTypeLien", k, 127, false);
    CreerBarre();
    Etiquette(mStaticText1, "StaticText1", 189, 238, 21, 20, "\xC2\xB0", 0);

    // The handlers, once every control exists.
    mCheckBoxAngleCroisementContraint->OnAction = [this] { CheckBoxAngleCroisementContraint_Action(); };
    mCheckBoxOndulation->OnAction = [this] { CheckBoxOndulation_Action(); };
    mPopupMenuTypeEntrelacs->OnChange = [this] { PopupMenuTypeEntrelacs_Change(); };
}

std::shared_ptr<WindowCourbes> WindowCourbes::Instance() { return InstanceDe(gOuverte); }
std::shared_ptr<WindowCourbes> WindowCourbes::Ouverte() { return OuverteDe(gOuverte); }

// ---- Opening handlers ----------------------------------------------------------------------

void WindowCourbes::ComboBoxLargeurBande_Open(ControlesDialogues::ComboBox& combo) {
    for (const char* l : {"15", "20", "25", "30", "35", "40", "45", "50"}) combo.AddRow(l);
}

void WindowCourbes::ComboBoxLargeurContours_Open(ControlesDialogues::ComboBox& combo) {
    for (const char* l : {"0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "3", "4", "5", "10"}) combo.AddRow(l);
}

// The median line offers the same widths as the outlines, so a change to that list affects both
// boxes.
void WindowCourbes::ComboBoxLargeurTraitMedian_Open(ControlesDialogues::ComboBox& combo) {
    ComboBoxLargeurContours_Open(combo);
}

void WindowCourbes::CanvasTypeLien_Open_Individuel(ClassBouton& membre) {
    namespace P = InterfacePictures;
    membre.ImageFondMasqueOff = P::Fond_ClassBouton_MasqueOff_30px();
    membre.ImageFondMasqueOn = P::Fond_ClassBouton_MasqueOn_30px();
    // The last four members use two pictures in alternation, T for 2 and 4 and L for 3 and 5. In
    // the row below, each index has a picture of its own.
    switch (membre.Index) {
        case 0: membre.ImageFond = P::BoutonLiaisonPlus1(); break;
        case 1: membre.ImageFond = P::BoutonLiaisonMoins1(); break;
        case 2:
        case 4: membre.ImageFond = P::BoutonLiaisonT(); break;
        case 3:
        case 5: membre.ImageFond = P::BoutonLiaisonL(); break;
        default: break;
    }
}

void WindowCourbes::CanvasDessinTypeLien_Open_Individuel(ClassBouton& membre) {
    namespace P = InterfacePictures;
    membre.ImageFondMasqueOff = P::Fond_ClassBouton_MasqueOff_30px();
    membre.ImageFondMasqueOn = P::Fond_ClassBouton_MasqueOn_30px();
    // The order follows the fields under the buttons: index 2 stands over the band-width
    // coefficient T, index 4 over the tangent coefficient T. Swapping two cases would label the
    // wrong field. Another index keeps whatever ImageFond it had.
    switch (membre.Index) {
        case 0: membre.ImageFond = P::BoutonDeltaPlus(); break;
        case 1: membre.ImageFond = P::BoutonDeltaMoins(); break;
        case 2: membre.ImageFond = P::BoutonDeltaT(); break;
        case 3: membre.ImageFond = P::BoutonDeltaL(); break;
        case 4: membre.ImageFond = P::BoutonTanT(); break;
        case 5: membre.ImageFond = P::BoutonTanL(); break;
        default: break;
    }
}

void WindowCourbes::Canvas_Paint(ControlesDialogues::Toile& toile, fw::Graphics& g) {
    g.ForeColor = fw::Color(0, 0, 0);
    g.DrawRect(0, 0, toile.Width(), toile.Height());
}

// ---- Check boxes and the popup -------------------------------------------------------------

void WindowCourbes::CheckBoxAngleCroisementContraint_Action() {
    // Hiding the field does not clear it; its text is still read and stored on write-back.
    mEditFieldAngleCroisement->SetVisible(!mCheckBoxAngleCroisementContraint->Value());
}

void WindowCourbes::CheckBoxOndulation_Action() {
    mEditFieldAngleOndulation->SetVisible(mCheckBoxOndulation->Value());
}

// Turns the picked row into the internal code kept in TypeEntrelacs and presets the controls that
// go with it. The codes do not depend on the language, unlike the row texts. A text that matches
// no row leaves the staged type unchanged.
void WindowCourbes::PopupMenuTypeEntrelacs_Change() {
    // Stops a change signalled while Localisation refills the list. The text could then be empty,
    // which the code below takes as "arrondi", overwriting the staged type and the tangent angle
    // without any choice by the user.
    if (mRemplissage) return;
    using ModuleTraduction::Word;
    // Both pairs are hidden first, so moving from one special row to another leaves only the newly
    // chosen pair visible.
    mStaticTextAnglePlume->SetVisible(false);
    mEditFieldAnglePlume->SetVisible(false);
    mStaticTextAngleVoronoi->SetVisible(false);
    mEditFieldAngleLimiteVoronoi->SetVisible(false);
    const std::string texte = mPopupMenuTypeEntrelacs->Text();
    // Compares texts rather than row numbers, so the separator in the list does not shift
    // anything. It relies on the rows having been filled with the same words, which makes a refill
    // necessary after a change of language.
    auto est = [&](int mot) { return fw::SameText(texte, Word(mot)); };
    if (est(43) || est(46) || texte.empty()) {
        TypeEntrelacs = "arrondi";
        mEditFieldAngleTangenteCoin->SetText("90\xC2\xB0");
    }
    if (est(44)) {
        TypeEntrelacs = "celtique";
        mEditFieldAngleTangenteCoin->SetText("135\xC2\xB0");
    }
    if (est(47)) {
        TypeEntrelacs = "Encapsulation";
        // Goes through Texte, like the loading of this field, so the preset is written in the same
        // number format that Lire reads back.
        mEditFieldCoeffCotesGrandAngle->SetText(ConversionsCourbes::Texte(0.7));
    }
    if (est(48)) {
        TypeEntrelacs = "Interpolation";
        mCheckBoxAngleCroisementContraint->SetValue(true);
    }
    if (est(49)) TypeEntrelacs = "zellige";
    if (est(45)) {
        TypeEntrelacs = "plume";
        mStaticTextAnglePlume->SetVisible(true);
        mEditFieldAnglePlume->SetVisible(true);
    }
    if (est(50)) TypeEntrelacs = "Alhambra";
    if (est(51)) {
        TypeEntrelacs = "Vorono\xC3\xAF";
        mStaticTextAngleVoronoi->SetVisible(true);
        mEditFieldAngleLimiteVoronoi->SetVisible(true);
    }
}

// ---- Captions, loading and writing back ------------------------------------------------------

void WindowCourbes::Localisation() {
    using ModuleTraduction::Word;
    mCheckBoxAngleCroisementContraint->SetCaption(Word(33));
    mStaticText2->SetText(Word(34));
    mCheckBoxAfficherCoins->SetCaption(Word(35));
    mStaticTextTypeEntrelacs->SetText(Word(36));
    mCheckBoxEntortillement->SetCaption(Word(37));
    mCheckBoxTorsion->SetCaption(Word(38));
    mCheckBoxOndulation->SetCaption(Word(39));
    mStaticTextAnglePlume->SetText(Word(40));
    mStaticTextAngleVoronoi->SetText(Word(41));
    mStaticTextDivision->SetText(Word(42));

    // Labels and check boxes receive the converted size, so it is worked out once from the global
    // font size.
    const double taille = ControlesDialogues::TailleEcran(Globals::TaillePolice);
    for (fw::Label* l : {mStaticText2.get(), mStaticTextTypeEntrelacs.get(), mStaticTextAnglePlume.get(),
                         mStaticTextAngleVoronoi.get(), mStaticTextDivision.get()})
        l->SetTextSize(taille);
    for (fw::CheckBox* c : {mCheckBoxAngleCroisementContraint.get(), mCheckBoxEntortillement.get(),
                            mCheckBoxOndulation.get()})
        c->SetTextSize(taille);

    // The flag must surround the whole refill, from deleting the rows to clearing the selection,
    // because each of these steps may change the popup's text.
    mRemplissage = true;
    fw::PopupMenu& p = *mPopupMenuTypeEntrelacs;
    p.DeleteAllRows();
    // Words 43 to 48, a separator, then 49 to 51. PopupMenuTypeEntrelacs_Change tests these same
    // numbers, so a new row needs a branch there as well.
    for (int mot = 43; mot <= 48; ++mot) p.AddRow(Word(mot));
    p.AddSeparator();
    for (int mot = 49; mot <= 51; ++mot) p.AddRow(Word(mot));
    p.SetListIndex(-1);
    mRemplissage = false;
}

void WindowCourbes::Initialisation() {
    using namespace Globals;
    SetTitle(ModuleTraduction::Word(32));
    // Stages the stored type. As the popup shows no selection, this copy is what keeps the type
    // unchanged when the user confirms without picking a row.
    TypeEntrelacs = ListeParametresCourbeStringPalette[CourbeString::TypeEntrelacs];
    const auto& b = ListeParametresCourbeBooleanPalette;
    mCheckBoxAngleCroisementContraint->SetValue(b[CourbeBoolean::AngleCroisementContraint]);
    mCheckBoxAfficherCoins->SetValue(b[CourbeBoolean::AfficherCoins]);
    mCheckBoxEntortillement->SetValue(b[CourbeBoolean::Entortillement]);
    mCheckBoxTorsion->SetValue(b[CourbeBoolean::Torsion]);
    mCheckBoxOndulation->SetValue(b[CourbeBoolean::Ondulation]);
    for (fw::CheckBox* c : {mCheckBoxAngleCroisementContraint.get(), mCheckBoxAfficherCoins.get(),
                            mCheckBoxEntortillement.get(), mCheckBoxTorsion.get(), mCheckBoxOndulation.get()})
        c->Refresh();

    const auto& d = ListeParametresCourbeDoublePalette;
    for (const Parametre& p : kParametres) {
        const std::string texte = Montrer(d[static_cast<size_t>(p.element)], p.forme);
        // Elements 1 to 3 are the widths, held in combo boxes; the others are text fields. The
        // split keeps two pointer arrays, because the control types differ.
        if (p.element <= 3) {
            ControlesDialogues::ComboBox* combos[] = {nullptr, mComboBoxLargeurBande.get(),
                                                      mComboBoxLargeurContours.get(),
                                                      mComboBoxLargeurTraitMedian.get()};
            combos[p.element]->SetText(texte);
        } else {
            // Indexed directly by element number, so the first four slots are fillers for 0 and
            // the three combo boxes. The order must match the list of texts in
            // MiseAJourParametresCourbesBezier: element 13, for instance, is CoeffLargeurBandeT in
            // both. A field moved in only one list would be saved into another parameter.
            fw::TextField* champs[] = {
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                mEditFieldAngleCroisement.get(),
                mEditFieldCoeffCotesPetitAngle.get(),
                mEditFieldAngleLimiteCoin.get(),
                mEditFieldCoeffCotesGrandAngle.get(),
                mEditFieldCoeffPointes.get(),
                mEditFieldCoeffLongueurPointeCoin.get(),
                mEditFieldAngleTangenteCoin.get(),
                mEditFieldDeltaCroisement.get(),
                mEditFieldDeltaCroisementP.get(),
                mEditFieldCoeffLargeurBandeT.get(),
                mEditFieldCoeffTangenteT.get(),
                mEditFieldCoeffLargeurBandeL.get(),
                mEditFieldCoeffTangenteL.get(),
                mEditFieldAngleOndulation.get(),
                mEditFieldAnglePlume.get(),
                mEditFieldAngleLimiteVoronoi.get(),
                mEditFieldNbDivisions.get(),
            };
            champs[p.element]->SetText(texte);
        }
    }
}

void WindowCourbes::MiseAJourParametresCourbesBezier() {
    using namespace Globals;
    // Slot 0 is an empty filler, so that positions equal the element numbers 1 to 20 used by
    // kParametres.
    const std::string textes[] = {
        {},
        mComboBoxLargeurBande->Text(),
        mComboBoxLargeurContours->Text(),
        mComboBoxLargeurTraitMedian->Text(),
        mEditFieldAngleCroisement->Text(),
        mEditFieldCoeffCotesPetitAngle->Text(),
        mEditFieldAngleLimiteCoin->Text(),
        mEditFieldCoeffCotesGrandAngle->Text(),
        mEditFieldCoeffPointes->Text(),
        mEditFieldCoeffLongueurPointeCoin->Text(),
        mEditFieldAngleTangenteCoin->Text(),
        mEditFieldDeltaCroisement->Text(),
        mEditFieldDeltaCroisementP->Text(),
        mEditFieldCoeffLargeurBandeT->Text(),
        mEditFieldCoeffTangenteT->Text(),
        mEditFieldCoeffLargeurBandeL->Text(),
        mEditFieldCoeffTangenteL->Text(),
        mEditFieldAngleOndulation->Text(),
        mEditFieldAnglePlume->Text(),
        mEditFieldAngleLimiteVoronoi->Text(),
        mEditFieldNbDivisions->Text(),
    };
    // One slot more than Count, since elements are numbered from 1. All texts are converted into
    // this buffer before the palette is touched; CourbeDouble::Count must be at least 20 for the
    // table's elements to fit.
    double valeurs[CourbeDouble::Count + 1] = {};
    // Undoes Montrer with the same form: element 6 stored as pi/4 was shown as "045", reads as 45
    // and returns as pi/4. An empty field reads as 0.
    for (const Parametre& p : kParametres)
        valeurs[p.element] = Relire(textes[p.element], p.forme);
    for (int i = 1; i <= CourbeDouble::Count; ++i)
        ListeParametresCourbeDoublePalette[static_cast<size_t>(i)] = valeurs[i];
    ListeParametresCourbeStringPalette[CourbeString::TypeEntrelacs] = TypeEntrelacs;
    auto& b = ListeParametresCourbeBooleanPalette;
    b[CourbeBoolean::AngleCroisementContraint] = mCheckBoxAngleCroisementContraint->Value();
    b[CourbeBoolean::AfficherCoins] = mCheckBoxAfficherCoins->Value();
    b[CourbeBoolean::Entortillement] = mCheckBoxEntortillement->Value();
    b[CourbeBoolean::Torsion] = mCheckBoxTorsion->Value();
    b[CourbeBoolean::Ondulation] = mCheckBoxOndulation->Value();
}
