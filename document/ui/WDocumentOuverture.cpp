// The opening of the document window's controls: the handlers of their Open
// events (pictures and masks of the picture buttons, the working ranges and
// colours of the sliders and steppers, the rows of the popup and combo box,
// the first pictures of the palette strips, the colours of the value labels)
// and the routines that show the document's colours and curve parameters.
#include <array>
#include <cmath>

#include "app/Globals.h"
#include "app/ui/InterfacePictures.h"
#include "document/ui/PaletteLiaison.h"
#include "document/ui/WDocument.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"

namespace {

// The face of a picture button and the size of its masks.
struct Face {
    // Bouton and Index together form the key that FaceDe compares with a control's Name and Index;
    // Image is the picture's slot name.
    std::string_view Bouton;
    int Index;  // -1: a single button
    std::string_view Image;
    // Side of the masks in pixels. Masques knows 50 and 90; every other value gets the 30 px
    // masks.
    int Masque = 30;
};

// One row per button, or per element of a control array. std::to_array takes the count from the
// rows, so a row can be added without changing a size. Rows that leave out the last value get 30
// px masks. CanvasLiaison has no row because its faces come from PaletteLiaison. The picture names
// are lookup keys, so an odd spelling such as BoutonDelataCroisementP may change only together
// with its slot in InterfacePictures.
constexpr auto kFaces = std::to_array<Face>({
    {"CanvasModification", 0, "BoutonFlipH"},
    {"CanvasModification", 1, "BoutonFlipV"},
    {"CanvasModification", 2, "BoutonFlecheG"},
    {"CanvasModification", 3, "BoutonFlecheD"},
    {"CanvasModification", 4, "BoutonFlecheH"},
    {"CanvasModification", 5, "BoutonFlecheB"},
    {"CanvasModification", 6, "BoutonRotationD"},
    {"CanvasModification", 7, "BoutonRotationG"},
    {"CanvasPolygone", 0, "BoutonPolygone1"},
    {"CanvasPolygone", 1, "BoutonPolygone2"},
    {"CanvasEditionBezier", 0, "BoutondeplacementPoint"},
    {"CanvasEditionBezier", 1, "BoutonPlumeMoins"},
    {"CanvasEditionBezier", 2, "BoutonConversionPoint1"},
    {"CanvasEditionBezier", 3, "BoutonConversionPoint2"},
    {"CanvasEditionBezier", 4, "BoutonConversionPoint3"},
    {"CanvasDessinTypeLien", 0, "BoutonDeltaCroisement"},
    {"CanvasDessinTypeLien", 1, "BoutonDelataCroisementP"},
    {"CanvasDessinTypeLien", 2, "BoutonCoeffLargeurBandeT"},
    {"CanvasDessinTypeLien", 3, "BoutonCoeffLargeurBandeL"},
    {"CanvasDessinTypeLien", 4, "BoutonCoeffTangenteT"},
    {"CanvasDessinTypeLien", 5, "BoutonCoeffTangenteL"},
    {"CanvasTissage", -1, "BoutonWeavingLoom"},
    {"CanvasTiling", -1, "BoutonPavage"},
    {"CanvasSommet", -1, "BoutonSommet30"},
    {"BoutonPlaton4", -1, "Tetraedre"},
    {"BoutonPlaton6", -1, "Hexaedre"},
    {"BoutonPlaton8", -1, "Octaedre"},
    {"BoutonPlaton12", -1, "Dodecaedre"},
    {"BoutonPlaton20", -1, "Icosaedre"},
    {"BoutonCourbe", -1, "Bouton_Courbes"},
    {"BoutonParametresAffichage", -1, "BoutonAffichage"},
    {"BoutonGrille", -1, "BoutonParametresGrille"},
    {"CanvasCadreSelectionWeb", -1, "BoutonWeb"},
    {"CanvasDessinInfo", -1, "BoutonOeil"},
    {"CanvasParametre1", -1, "BoutonLargeurBande"},
    {"CanvasParametre2", -1, "BoutonLargeurContours"},
    {"CanvasParametre3", -1, "BoutonLargeurTraitMedian"},
    {"CanvasParametre4", -1, "BoutonCoeffPetitCote"},
    {"CanvasParametre5", -1, "BoutonAngleCroisement1"},
    {"CanvasDessinCoin", -1, "BoutonParametresCoin", 90},
    {"BoutonBezier", -1, "BoutonPlume"},
    {"BoutonZoom", -1, "BoutonLoupePlus"},
    {"BoutonCouleurs", -1, "BoutonRoueChromatique"},
    {"CanvasCercleChromatique", -1, "BouTonCercleChromatique50x50", 50},
});

// Linear search in which both name and index must match: CanvasModification with index 2 gives
// BoutonFlecheG, with index 8 nothing. The pointer refers to the constant table and so stays
// valid; nullptr means that the table has no face for this button.
const Face* FaceDe(const ClassBouton& b) {
    for (const Face& f : kFaces)
        if (f.Bouton == b.Name && f.Index == b.Index) return &f;
    return nullptr;
}

// An unknown name gives a null picture instead of stopping, so a misspelt row in kFaces shows up
// as a button without a face.
fw::PicturePtr Image(std::string_view nom) {
    InterfacePictures::Slot* slot = InterfacePictures::FindSlot(nom);
    return slot ? slot->Get() : nullptr;
}

// Sets both masks together so that their sizes agree. The size has to fit the picture later put in
// ImageFond, which is why it is stored beside the picture's name in kFaces.
void Masques(ClassBouton& b, int taille) {
    switch (taille) {
        case 50:
            b.ImageFondMasqueOff = InterfacePictures::Fond_ClassBouton_MasqueOff_50px();
            b.ImageFondMasqueOn = InterfacePictures::Fond_ClassBouton_MasqueOn_50px();
            break;
        case 90:
            b.ImageFondMasqueOff = InterfacePictures::Fond_ClassBouton_MasqueOff_90px();
            b.ImageFondMasqueOn = InterfacePictures::Fond_ClassBouton_MasqueOn_90px();
            break;
        default:
            b.ImageFondMasqueOff = InterfacePictures::Fond_ClassBouton_MasqueOff_30px();
            b.ImageFondMasqueOn = InterfacePictures::Fond_ClassBouton_MasqueOn_30px();
            break;
    }
}

// The grey a little lighter than the window's back colour: HSV value + 0.3.
fw::Color GrisClair(fw::Color fond) { return fw::Color::HSV(0, 0, fond.Value() + 0.3); }

}  // namespace

// ---- Picture buttons -------------------------------------------------------------------------

void WDocument::Bouton_Open_Individuel(ClassBouton& b) {
    // This face depends on a document setting, so it can't stand in the fixed table. The same flag
    // picks the picture and decides whether the button is drawn on, which keeps the two in step
    // when the window opens.
    if (b.Name == "Canvas1CouleurParBoucle") {
        Masques(b, 30);
        const bool parBoucle = mDoc.ListeParametresCouleursBooleanWindow[1];
        b.ImageFond = parBoucle ? InterfacePictures::Bouton1CouleurParBoucleOn()
                                : InterfacePictures::Bouton1CouleurParBoucleOff();
        if (parBoucle) b.DessinBoutonOn();
        return;
    }
    if (b.Name == "BoutonCanvasCouleurFond" || b.Name == "BoutonCanvasCouleurTraitMedian" ||
        b.Name == "BoutonCanvasCouleurContour") {
        // The three colour buttons have no stored picture: their face is painted from the
        // document's present colours. The end points here are 23 and 20, while
        // InitialisationBoutonsCouleur passes 24 and 18, so the lines move slightly at the first
        // refresh.
        Masques(b, 30);
        b.ImageFond = FaceBoutonCouleur(b.Name, 23, 20);
        return;
    }
    // The tool palette's faces are those of its table.
    std::string_view image;
    int masque = 30;
    if (b.Name == "CanvasLiaison") {
        // The element's index selects its row of the palette table. An index without a row leaves
        // the button as it was, with neither masks nor picture set here.
        const PaletteLiaison::Element* e = PaletteLiaison::ParIndex(b.Index);
        if (!e) return;
        image = e->Image;
    } else {
        const Face* f = FaceDe(b);
        // A button absent from kFaces is left untouched, so a button that gets its look elsewhere
        // can share this handler.
        if (!f) return;
        image = f->Image;
        masque = f->Masque;
    }
    Masques(b, masque);
    b.ImageFond = Image(image);
    // Opening the polygon buttons also resets the polygon tool. Element 0 sets the type back to 0,
    // and either element clears the drawing flag, so the order in which the two open doesn't
    // matter.
    if (b.Name == "CanvasPolygone") {
        if (b.Index == 0) mDoc.TypePolygone = 0;
        mDoc.DessinerUnPolygone = false;
    }
    // Drawn on from the start, and after ImageFond has been set, so that the face is in place when
    // the drawing is asked for.
    if (b.Name == "CanvasCercleChromatique") b.DessinBoutonOn();
}

// Paints a new 30 x 30 picture at each call: a 10 x 20 block of the background colour from (10,
// 5), then the lines of the named button over it. With bas 23 and droite 20 the contour button
// gets lines from (10, 5) to (10, 23) and from (20, 5) to (20, 23). Any other name, such as
// BoutonCanvasCouleurFond, gets the block alone.
fw::PicturePtr WDocument::FaceBoutonCouleur(std::string_view nom, int bas, int droite) const {
    fw::PicturePtr p = fw::Picture::New(30, 30, 32);
    fw::Graphics& g = p->Graphics();
    g.ForeColor = mDoc.CouleurFond;
    g.FillRect(10, 5, 10, 20);
    g.PenWidth = g.PenHeight = 2;
    if (nom == "BoutonCanvasCouleurTraitMedian") {
        g.ForeColor = mDoc.CouleurTraitMedian;
        g.DrawLine(14, 5, 14, bas);
    } else if (nom == "BoutonCanvasCouleurContour") {
        g.ForeColor = mDoc.CouleurContour;
        g.DrawLine(10, 5, 10, bas);
        g.DrawLine(droite, 5, droite, bas);
    }
    return p;
}

// The faces are finished pictures and don't follow the document's colours, so this has to be
// called after a colour changes. Each button is then drawn off with its new face; the masks set at
// its opening are kept.
void WDocument::InitialisationBoutonsCouleur() {
    for (ClassBouton* b : {BoutonCanvasCouleurFond(), BoutonCanvasCouleurTraitMedian(), BoutonCanvasCouleurContour()}) {
        if (!b) continue;
        b->ImageFond = FaceBoutonCouleur(b->Name, 24, 18);
        b->DessinBoutonOff();
    }
}

// ---- Sliders and steppers --------------------------------------------------------------------

void WDocument::Curseur_OpenIndividuel(ClassCanvasSliderTroisCurseursH& k) {
    // The look common to all sliders is set first, then the branch for the slider's name adjusts
    // it and sets its range. A slider whose name has no branch gets the common look but keeps its
    // range and position.
    SliderTroisCurseursState& s = k.State();
    const fw::Color fond = BackColor();
    s.CouleurCurseurGauche = fw::Color(0, 0, 0);
    s.CouleurCurseurMilieu = fw::Color(255, 255, 255);
    s.CouleurCurseurDroit = fw::Color(255, 255, 255);
    s.CouleurFond = fond;
    s.CouleurCadre = fond;
    s.CouleursGraduations = GrisClair(fond);
    s.Contrainte = 4;
    // Stores the range and the value before asking the slider for the matching position, so a
    // conversion that reads the range finds the new one. Setting ValeurCurseurM alone would leave
    // the cursor drawn at its old place.
    auto placer = [&](int32_t minimum, int32_t maximum, int32_t valeur) {
        s.Minimum = minimum;
        s.Maximum = maximum;
        s.ValeurCurseurM = valeur;
        s.xCurseurMilieu = fw::ToInt32(k.ConversionValuePosition(valeur));
    };
    if (k.Name == "CanvasSliderAngleRotation") {
        s.NbDivisions = 1;
        s.NbSubDivisions = 17;
        placer(0, 180, 0);
        if (auto* l = StaticTextAngleRotation()) l->SetText(fw::Str(s.ValeurCurseurM) + "°");
    } else if (k.Name == "CanvasSliderNbCotesPolygone") {
        // The cursor has the colour that BrancherOuvertures gives to the value label, which ties
        // the two together on screen. Slider, document and label all start at 3 and must be
        // changed together.
        s.CouleurCurseurMilieu = Globals::Vert;
        s.NbDivisions = 1;
        s.NbSubDivisions = 17;
        placer(3, 50, 3);
        mDoc.NbCotesPolygone = 3;
        if (auto* l = StaticTextNbCotesPolygone()) l->SetText("3");
    } else if (k.Name == "CanvasSliderSaut") {
        // The range is 0 to 0 at opening, so 0 is the one value it can hold. The subdivisions are
        // read from NbCotesPolygone at this moment and therefore depend on whether the slider for
        // the number of sides has already opened and set it to 3.
        s.CouleurCurseurMilieu = Globals::Cyan;
        s.NbDivisions = 1;
        s.NbSubDivisions = mDoc.NbCotesPolygone;
        placer(0, 0, 0);
        mDoc.Saut = 0;
        if (auto* l = StaticTextsaut()) l->SetText("0");
    } else if (k.Name == "CanvasSliderSierpinski") {
        // Four subdivisions separate the five values 1 to 5. The document's iteration count is
        // reset with the slider, so both start at 1.
        s.CouleurCurseurMilieu = Globals::Orange;
        s.NbDivisions = 1;
        s.NbSubDivisions = 4;
        placer(1, 5, 1);
        mDoc.NbIterationsSierpinski = 1;
        if (auto* l = StaticTextSierpinski()) l->SetText("1");
    } else if (k.Name == "CanvasSliderNbBandesDegrade") {
        // Sets just the slider and its label; the document's band count isn't written here.
        s.NbDivisions = 1;
        s.NbSubDivisions = 15;
        placer(1, 15, 1);
        if (auto* l = StaticTextNbBandesDegrade()) l->SetText("1");
    } else if (k.Name == "CanvasSliderT") {
        s.NbDivisions = 10;
        s.NbSubDivisions = 1;
        placer(-400, 400, 100);
    } else if (k.Name == "CanvasSliderS" || k.Name == "CanvasSliderL") {
        s.NbDivisions = 10;
        s.NbSubDivisions = 1;
        placer(1, 100, 1);
    } else if (k.Name == "CanvasSliderPasDuReseau") {
        // A step of 60 stands for the full size: 60 / 60 is 1.0, and the ends 6 and 300 are 0.1
        // and 5.0 of it. CanvasSliderPasDuReseau_MouseDragInduviduel divides by the same 60, so
        // the two must change together.
        s.NbDivisions = 1;
        s.NbSubDivisions = 15;
        placer(6, 300, 60);
        if (auto* l = StaticTextPasDuReseau()) l->SetText(WDocumentRegles::Pourcentage(60.0 / 60.0));
    }
}

void WDocument::Fleches_OpenIndividuel(ClassCanvasUpDownArrowsV& a) {
    UpDownArrowsState& s = a.State();
    const fw::Color fond = BackColor();
    s.CouleurOn = fw::Color(255, 255, 0);
    s.CouleurOff = GrisClair(fond);
    s.CouleurFond = fond;
    // Copied from CouleurOff, so this line must stay after the one that sets it.
    s.CouleurCadre = s.CouleurOff;
    // Every stepper's opening also shows the band width in the first value
    // label; the window's opening then writes all fifteen.
    if (auto* l = StaticTextParametreCourbe1()) l->SetText(fw::Str(mDoc.LargeurBande));
}

// Rewrites all the value labels from the document. The labels don't follow the model by
// themselves, so whatever changes these parameters has to call this afterwards, as the parameter
// dialogs and the release of the grid-step slider do.
void WDocument::InitialisationStaticTextParametresCourbe() {
    const DocumentModel& d = mDoc;
    // The position in the array is the number at the end of the label's name; the empty entry 0 is
    // there so that textes[5], the crossing angle, goes to StaticTextParametreCourbe5. Moving an
    // entry sends its value to another label.
    const std::array<std::string, 16> textes = {
        std::string(),
        fw::Str(d.LargeurBande),
        fw::Str(d.LargeurContours),
        fw::Str(d.LargeurTraitMedian),
        fw::Str(d.CoeffCotesPetitAngle),
        WDocumentRegles::DegresTroisChiffres(d.AngleCroisement),
        fw::Str(d.DeltaCroisement),
        fw::Str(d.DeltaCroisementP),
        fw::Str(d.CoeffLargeurBandeT),
        fw::Str(d.CoeffLargeurBandeL),
        fw::Str(d.CoeffTangenteT),
        fw::Str(d.CoeffTangenteL),
        fw::Str(d.CoeffCotesGrandAngle),
        WDocumentRegles::DegresTroisChiffres(d.AngleTangenteCoin),
        fw::Str(d.CoeffPointes),
        fw::Str(d.CoeffLongueurPointeCoin),
    };
    // A label that isn't found, or is of another class, makes the cast give null and is passed
    // over. The bound 15 has to follow the array, whose last index it is.
    for (int i = 1; i <= 15; ++i)
        if (auto* l = dynamic_cast<fw::Label*>(FindControl("StaticTextParametreCourbe" + std::to_string(i))))
            l->SetText(textes[static_cast<size_t>(i)]);
}

// ---- Canvases ----------------------------------------------------------------------------------

void WDocument::Palette_Open(ControlesDocument::Toile& t) {
    // The strips are filled here, before the window's own opening sets the
    // document's colours; the first redraw paints them from the loop colours.
    if (t.Name == "CanvasPaletteFond") mDoc.CanvasPaletteFond.Fill(mDoc.CouleurFondCanvas);
    // Each canvas fills the strip that bears its own name. The contour strip starts white, the
    // others in the canvas background colour.
    if (t.Name == "CanvasPaletteTraitMedian") mDoc.CanvasPaletteTraitMedian.Fill(mDoc.CouleurFondCanvas);
    if (t.Name == "CanvasPaletteDegradesBandes") mDoc.CanvasPaletteDegradesBandes.Fill(mDoc.CouleurFondCanvas);
    if (t.Name == "CanvasPaletteContour") mDoc.CanvasPaletteContour.Fill(fw::Color(255, 255, 255));
    // Runs once for each palette canvas that opens, including one whose name matches none of the
    // tests above.
    MontrerPalettes();
}

// Paints a horizontal gradient one pixel column at a time, moving hue, saturation and value in
// equal steps. With a width of 100 and a value going from 0.2 to 0.6, dv is 0.004: column 50 has
// 0.4 and the last, column 99, has 0.596, just short of the end colour. Hue is treated as a plain
// number, so the gradient doesn't take the short way round the colour circle.
void WDocument::DegradeCanvas(fw::Canvas& canvas, fw::Color debut, fw::Color fin) {
    fw::Graphics& g = canvas.Graphics();
    const int w = canvas.Width(), h = canvas.Height();
    // Without any width there is nothing to paint, and the steps below would divide by zero.
    if (w <= 0) return;
    const double dh = (fin.Hue() - debut.Hue()) / w;
    const double ds = (fin.Saturation() - debut.Saturation()) / w;
    const double dv = (fin.Value() - debut.Value()) / w;
    for (int x = 0; x < w; ++x) {
        // Worked out from the start colour and x, not added up from column to column, so rounding
        // errors don't accumulate.
        g.ForeColor = fw::Color::HSV(debut.Hue() + dh * x, debut.Saturation() + ds * x, debut.Value() + dv * x);
        g.FillRect(x, 0, 1, h);
    }
}

// ---- Binding the opening handlers ----------------------------------------------------------------

void WDocument::BrancherOuvertures() {
    // The chain of casts stops at the first class that fits, so a class derived from another one
    // tested here must come before it. The handlers capture this window and must not outlive it.
    // Run this before the controls open, and before BrancherPanneaux, which wraps the check box
    // handler set below.
    for (fw::Control* c : Controls()) {
        if (auto* b = dynamic_cast<ClassBouton*>(c)) {
            b->Open_Individuel = [this](ClassBouton& x) { Bouton_Open_Individuel(x); };
            // Drawn off again as soon as it is pressed, so this button doesn't stay on.
            if (b->Name == "BoutonZoom")
                b->MouseDown_Individuel = [](ClassBouton& x) { x.DessinBoutonOff(); };
        } else if (auto* k = dynamic_cast<ClassCanvasSliderTroisCurseursH*>(c)) {
            k->OpenIndividuel = [this](ClassCanvasSliderTroisCurseursH& x) { Curseur_OpenIndividuel(x); };
        } else if (auto* a = dynamic_cast<ClassCanvasUpDownArrowsV*>(c)) {
            a->OpenIndividuel = [this](ClassCanvasUpDownArrowsV& x) { Fleches_OpenIndividuel(x); };
        } else if (auto* i = dynamic_cast<ClasseCanvasImage*>(c)) {
            // CanvasImage1 also gets its zoom factor set to 1.0; the other image canvases just
            // have their grid turned off and keep the factor they have.
            if (i->Name == "CanvasImage1")
                i->OpenIndividuel = [](ClasseCanvasImage& x) {
                    x.State().DessinGrille = false;
                    x.State().FacteurZoom = 1.0;
                };
            else
                i->OpenIndividuel = [](ClasseCanvasImage& x) { x.State().DessinGrille = false; };
        } else if (auto* t = dynamic_cast<ControlesDocument::Toile*>(c)) {
            // rfind from position 0 can match at the very start alone, so this is a test for the
            // prefix CanvasPalette.
            if (t->Name.rfind("CanvasPalette", 0) == 0) {
                t->Open = [this](ControlesDocument::Toile& x) { Palette_Open(x); };
            } else if (t->Name == "CanvasCouleurPolygonesGraphe") {
                // Bound to Paint, not to Open, so each repaint reads the document's two colours
                // again and a changed colour shows without further wiring.
                t->Paint = [this](ControlesDocument::Toile& x, fw::Graphics&) {
                    DegradeCanvas(x, mDoc.CouleurPolygonesGrapheStart, mDoc.CouleurPolygonesGrapheEnd);
                };
            } else if (t->Name == "CanvasCouleurPolygonesEntrelacs") {
                t->Paint = [this](ControlesDocument::Toile& x, fw::Graphics&) {
                    DegradeCanvas(x, mDoc.CouleurPolygonesEntrelacsStart, mDoc.CouleurPolygonesEntrelacsEnd);
                };
            } else if (t->Name == "CanvasCercleChromatique1") {
                t->Paint = [](ControlesDocument::Toile& x, fw::Graphics& g) {
                    g.ForeColor = fw::Color(0, 0, 0);
                    g.PenWidth = g.PenHeight = 1;
                    g.DrawRect(0, 0, x.Width(), x.Height());
                };
            }
        } else if (auto* l = dynamic_cast<ControlesDocument::StaticText*>(c)) {
            // The same three colours are given to the middle cursors of the matching sliders in
            // Curseur_OpenIndividuel; change them in both places.
            if (l->Name == "StaticTextNbCotesPolygone")
                l->Open = [](ControlesDocument::StaticText& x) { x.SetTextColor(Globals::Vert); };
            if (l->Name == "StaticTextsaut")
                l->Open = [](ControlesDocument::StaticText& x) { x.SetTextColor(Globals::Cyan); };
            if (l->Name == "StaticTextSierpinski")
                l->Open = [](ControlesDocument::StaticText& x) { x.SetTextColor(Globals::Orange); };
        } else if (auto* p = dynamic_cast<ControlesDocument::PopupMenu*>(c)) {
            // The other fourteen vertex configurations after the design row.
            p->Open = [](ControlesDocument::PopupMenu& x) {
                for (const char* ligne : {"3.3.3.3.3.3", "6.6.6", "3.12.12", "4.6.12", "4.8.8", "3.4.3.12", "3.3.4.12",
                                          "3.4.6.4", "3.4.4.6", "3.6.3.6", "3.3.6.6", "3.3.3.4.4", "3.3.4.3.4",
                                          "3.3.3.3.6"})
                    x.AddRow(ligne);
            };
        } else if (auto* o = dynamic_cast<ControlesDocument::ComboBox*>(c)) {
            o->Open = [](ControlesDocument::ComboBox& x) {
                // The text of a row is the number itself, so choosing or typing a value gives
                // SetComboBoxNbBandesDegradeText the same kind of text.
                for (int n = 2; n <= 15; ++n) x.AddRow(std::to_string(n));
            };
            // Every write of its text sets the band count back from it.
            o->TextChanged = [this](ControlesDocument::ComboBox& x) { mDoc.SetComboBoxNbBandesDegradeText(x.Text()); };
        } else if (auto* k = dynamic_cast<fw::CheckBox*>(c)) {
            // Points into the window's own document, so it stays valid as long as the window does.
            // A check box with another name gives nullptr and gets no handler here.
            CaseACocher* etat = k->Name == "CheckBoxSierpinski"       ? &mDoc.CheckBoxSierpinski
                                : k->Name == "CheckBoxRelierAuCentre" ? &mDoc.CheckBoxRelierAuCentre
                                                                      : nullptr;
            if (etat) k->OnAction = [k, etat] { etat->Value = k->Value(); };
        }
    }
}
