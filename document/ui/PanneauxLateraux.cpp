#include "document/ui/PanneauxLateraux.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/ui/InterfacePictures.h"
#include "document/PaletteStrip.h"
#include "document/ui/EntreesPanneaux.h"
#include "document/ui/PanneauxRegles.h"
#include "document/ui/WDocument.h"
#include "framework/core/Text.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"

namespace PanneauxLateraux {

namespace {

using ControlesDocument::Rectangle;
using ControlesDocument::Toile;
namespace R = PanneauxRegles;

constexpr const char* kInvite = "Select a nice color";

// The picker on `c`; false when the user chose nothing.
bool Choisir(fw::Color& c, const std::string& invite) {
    auto& selecteur = SelecteurCouleur();
    return selecteur && selecteur(c, invite);
}

fw::Label* Etiquette(WDocument& w, int n) {
    return dynamic_cast<fw::Label*>(w.FindControl("StaticTextParametreCourbe" + std::to_string(n)));
}

// ---- Curve panel --------------------------------------------------------------------------

void Stepper_Mousedown(WDocument& w, ClassCanvasUpDownArrowsV& a) {
    const R::Stepper* s = R::StepperDe(a.Name);
    if (!s) return;
    DocumentModel& d = w.Document();
    double& valeur = d.*(s->Valeur);
    if (!R::Appuyer(*s, valeur, a.State().Etat)) return;
    if (fw::Label* l = Etiquette(w, s->Etiquette)) l->SetText(R::TexteEtiquette(*s, valeur));
    R::RafraichirEcran(d);
}

// The Bezier-edit tools act as one group: the clicked one alone is pressed.
void CanvasEditionBezier_MouseDown(WDocument& w, ClassBouton& clique) {
    for (int32_t i = 0; i <= 4; ++i)
        if (ClassBouton* b = w.CanvasEditionBezier(i)) b->DessinBoutonOff();
    clique.DessinBoutonOn();
}

// ---- Colour panel: the colour-per-loop switch, the colour buttons, the sliders -------------

// The hue, saturation and lightness sliders with their letters, in the order
// they are shown and hidden.
std::vector<fw::Control*> CurseursCouleurParBoucle(WDocument& w) {
    return {w.StaticText10(), w.StaticText11(), w.StaticText12(), w.CanvasSliderT(), w.CanvasSliderS(),
            w.CanvasSliderL()};
}

// A slider's middle cursor on `valeur` (kept within its range).
void PlacerCurseur(ClassCanvasSliderTroisCurseursH* k, double valeur) {
    if (!k) return;
    SliderTroisCurseursState& s = k->State();
    s.ValeurCurseurM = std::clamp(fw::ToInt32(std::round(valeur)), s.Minimum, s.Maximum);
    s.xCurseurMilieu = fw::ToInt32(k->ConversionValuePosition(s.ValeurCurseurM));
    k->DrawSliderBackDrop();
}

void Canvas1CouleurParBoucle_MouseDown(WDocument& w, ClassBouton& b) {
    DocumentModel& d = w.Document();
    const bool actif = b.EtatBouton();
    if (actif) {
        b.ImageFond = InterfacePictures::Bouton1CouleurParBoucleOn();
        b.DessinBoutonOn();
    } else {
        b.ImageFond = InterfacePictures::Bouton1CouleurParBoucleOff();
        b.DessinBoutonOff();
    }
    d.ListeParametresCouleursBooleanWindow[1] = actif;
    d.CurseursCouleurParBoucleVisibles = actif;
    for (fw::Control* c : CurseursCouleurParBoucle(w))
        if (c) c->SetVisible(actif);
    if (actif) {
        d.HarmonieChoisie = 1;
        d.PourcentageTeinte = 1.0;
        d.PourcentageSaturation = 0;
        d.PourcentageLuminosite = 0;
        R::ViderListes(d);
        // The sliders show the values the switch starts from.
        PlacerCurseur(w.CanvasSliderT(), d.PourcentageTeinte * 100);
        PlacerCurseur(w.CanvasSliderS(), d.PourcentageLuminosite);
        PlacerCurseur(w.CanvasSliderL(), d.PourcentageSaturation);
    } else {
        // The strips show the drawing's background until the redraw paints them.
        for (PaletteStrip* p : {&d.CanvasPaletteFond, &d.CanvasPaletteContour, &d.CanvasPaletteTraitMedian,
                                &d.CanvasPaletteDegradesBandes})
            p->Fill(d.CouleurFondCanvas);
        w.MontrerPalettes();
    }
    R::RafraichirCouleurs(d);
}

// A colour button: the picker on its colour; a new colour empties the loop
// colours (they follow the base colours again) and redraws.
void BoutonCouleur(WDocument& w, fw::Color DocumentModel::*couleur) {
    DocumentModel& d = w.Document();
    fw::Color c = d.*couleur;
    const bool nouvelle = Choisir(c, kInvite) && c != d.*couleur;
    if (nouvelle) {
        d.*couleur = c;
        R::ViderListes(d);
    }
    // The three faces from the colours, the clicked one released again.
    w.InitialisationBoutonsCouleur();
    if (nouvelle) R::RafraichirCouleurs(d);
}

void CurseurT_Glisser(WDocument& w, ClassCanvasSliderTroisCurseursH& k) {
    w.Document().PourcentageTeinte = k.State().ValeurCurseurM / 100.0;
}
void CurseurS_Glisser(WDocument& w, ClassCanvasSliderTroisCurseursH& k) {
    w.Document().PourcentageLuminosite = k.State().ValeurCurseurM;
}
void CurseurL_Glisser(WDocument& w, ClassCanvasSliderTroisCurseursH& k) {
    w.Document().PourcentageSaturation = k.State().ValeurCurseurM;
}
void CurseurCouleur_Relacher(WDocument& w, ClassCanvasSliderTroisCurseursH&) {
    DocumentModel& d = w.Document();
    R::ViderListes(d);
    w.InitialisationBoutonsCouleur();
    R::RafraichirCouleurs(d);
}

void CurseurBandes_Glisser(WDocument& w, ClassCanvasSliderTroisCurseursH& k) {
    w.Document().NombreBandesDegrade = k.State().ValeurCurseurM;
    if (auto* l = w.StaticTextNbBandesDegrade()) l->SetText(fw::Str(k.State().ValeurCurseurM));
}
void CurseurBandes_Relacher(WDocument& w, ClassCanvasSliderTroisCurseursH&) { R::RafraichirCouleurs(w.Document()); }

// The band-count field applies its count with Return; every key goes on into
// the field.
bool ComboBandes_Touche(WDocument& w, ControlesDocument::ComboBox&, const std::string& touche) {
    if (touche == "\r" || touche == "\n") {
        DocumentModel& d = w.Document();
        R::ViderListes(d);
        R::RafraichirCouleurs(d);
    }
    return false;
}

void Harmonie_Action(WDocument& w, ControlesDocument::BevelButton& clique) {
    const R::BoutonHarmonie* h = R::BoutonHarmonieDe(clique.Name);
    if (!h) return;
    // One of the three is pressed: the clicked one.
    clique.SetValue(true);
    for (ControlesDocument::BevelButton* b : {w.BevelButton2(), w.BevelButton3(), w.BevelButton4()})
        if (b && b != &clique) b->SetValue(false);
    R::ChoisirHarmonie(*h, w.Document());
}

void FlecheCouleur(WDocument& w, ControlesDocument::UpDownArrows& a, bool haut) {
    if (const R::FlecheCouleur* f = R::FlecheCouleurDe(a.Name)) R::AppuyerFlecheCouleur(*f, w.Document(), haut);
}

// ---- Colour panel: the swatches ---------------------------------------------------------------

struct Nuance {
    std::string_view Nom;
    fw::Color DocumentModel::*Couleur;
    // The ramp the swatch ends (null for the background swatch).
    fw::Color DocumentModel::*Debut;
    fw::Color DocumentModel::*Fin;
    std::string_view Apercu;
    const char* Invite;
};

constexpr Nuance kNuances[] = {
    {"RectangleCouleurCanvas1", &DocumentModel::CouleurFondCanvas, nullptr, nullptr, "",
     "Choisissez une couleur pour le fond"},
    {"RectangleCouleurPolygonesGrapheStart", &DocumentModel::CouleurPolygonesGrapheStart,
     &DocumentModel::CouleurPolygonesGrapheStart, &DocumentModel::CouleurPolygonesGrapheEnd,
     "CanvasCouleurPolygonesGraphe", kInvite},
    {"RectangleCouleurPolygonesGrapheEnd", &DocumentModel::CouleurPolygonesGrapheEnd,
     &DocumentModel::CouleurPolygonesGrapheStart, &DocumentModel::CouleurPolygonesGrapheEnd,
     "CanvasCouleurPolygonesGraphe", kInvite},
    {"RectangleCouleurPolygonesEntrelacsStart", &DocumentModel::CouleurPolygonesEntrelacsStart,
     &DocumentModel::CouleurPolygonesEntrelacsStart, &DocumentModel::CouleurPolygonesEntrelacsEnd,
     "CanvasCouleurPolygonesEntrelacs", kInvite},
    {"RectangleCouleurPolygonesEntrelacsEnd", &DocumentModel::CouleurPolygonesEntrelacsEnd,
     &DocumentModel::CouleurPolygonesEntrelacsStart, &DocumentModel::CouleurPolygonesEntrelacsEnd,
     "CanvasCouleurPolygonesEntrelacs", kInvite},
};

const Nuance* NuanceDe(std::string_view nom) {
    for (const Nuance& n : kNuances)
        if (n.Nom == nom) return &n;
    return nullptr;
}

// The swatch's new colour into its property, and its ramp's preview.
void NouvelleCouleur(WDocument& w, Rectangle& r, const Nuance& n, fw::Color c) {
    DocumentModel& d = w.Document();
    r.SetFillColor(c);
    d.*(n.Couleur) = r.FillColor();
    if (n.Debut)
        if (auto* apercu = dynamic_cast<fw::Canvas*>(w.FindControl(n.Apercu)))
            w.DegradeCanvas(*apercu, d.*(n.Debut), d.*(n.Fin));
}

bool Nuance_MouseDown(WDocument& w, Rectangle& r, int, int) {
    fw::DragItem glisser(&w, r.Left(), r.Top(), r.Width(), r.Height());
    glisser.Text = R::TexteGlisserCouleur(r.FillColor(), r.Name);
    glisser.Drag();
    return true;
}

// A click released on the swatch opens the picker; a new colour is applied
// and redrawn.
void Nuance_MouseUp(WDocument& w, Rectangle& r, int x, int y) {
    const Nuance* n = NuanceDe(r.Name);
    if (!n || x < 0 || y < 0 || x > r.Width() || y > r.Height()) return;
    DocumentModel& d = w.Document();
    fw::Color c = d.*(n->Couleur);
    if (!Choisir(c, n->Invite) || c == d.*(n->Couleur)) return;
    NouvelleCouleur(w, r, *n, c);
    w.InitialisationBoutonsCouleur();
    R::RafraichirCouleurs(d);
}

// A colour dropped from another control; the drawing shows it at its next redraw.
void Nuance_Drop(WDocument& w, Rectangle& r, fw::DragItem& item) {
    const Nuance* n = NuanceDe(r.Name);
    const std::optional<R::CouleurGlissee> g = R::LireTexteGlisserCouleur(item.Text);
    if (!n || !g || fw::SameText(g->Source, r.Name)) return;
    NouvelleCouleur(w, r, *n, g->Couleur);
}

// ---- Colour panel: the palette strips ------------------------------------------------------------

struct Bande {
    std::string_view Nom;
    PaletteStrip DocumentModel::*Pixels;
    std::string DocumentModel::*Liste;
    // The base colour the strip shows while one colour per loop is off.
    fw::Color DocumentModel::*Base;
};

constexpr Bande kBandes[] = {
    {"CanvasPaletteFond", &DocumentModel::CanvasPaletteFond, &DocumentModel::ListeCouleursBoucles,
     &DocumentModel::CouleurFond},
    {"CanvasPaletteTraitMedian", &DocumentModel::CanvasPaletteTraitMedian, &DocumentModel::ListeCouleursBouclesTM,
     &DocumentModel::CouleurTraitMedian},
    {"CanvasPaletteContour", &DocumentModel::CanvasPaletteContour, &DocumentModel::ListeCouleursBouclesC,
     &DocumentModel::CouleurContour},
    {"CanvasPaletteDegradesBandes", &DocumentModel::CanvasPaletteDegradesBandes,
     &DocumentModel::ListeCouleursBouclesDegradesBandes, nullptr},
};

const Bande* BandeDe(std::string_view nom) {
    for (const Bande& b : kBandes)
        if (b.Nom == nom) return &b;
    return nullptr;
}

// A press drags the colour of the pixel under it, the cell's outline shown.
bool Palette_MouseDown(WDocument& w, Toile& t, int x, int y) {
    const Bande* b = BandeDe(t.Name);
    if (!b) return false;
    const DocumentModel& d = w.Document();
    const PaletteStrip& p = d.*(b->Pixels);
    const double largeur = static_cast<double>(p.Width()) / std::max(d.NombreBandesDifferentes, 1);
    int gauche = fw::ToInt32(t.Left() + largeur * std::floor(x / largeur));
    int haut = t.Top(), hauteur = p.Height();
    if (!b->Base) {
        const double rangee = static_cast<double>(p.Height()) / std::max(d.NombreBandesDegrade - 1, 1);
        haut = fw::ToInt32(t.Top() + rangee * std::floor(y / rangee));
        hauteur = fw::ToInt32(rangee);
    }
    fw::DragItem glisser(&w, gauche, haut, fw::ToInt32(largeur), hauteur);
    glisser.Text = R::TexteGlisserCouleur(p.Pixel(x, y), t.Name);
    glisser.Drag();
    return true;
}

// A click released on a cell opens the picker on the cell's colour; a new
// colour becomes that loop's (or that band's) colour and is redrawn.
void Palette_MouseUp(WDocument& w, Toile& t, int x, int y) {
    const Bande* b = BandeDe(t.Name);
    if (!b) return;
    DocumentModel& d = w.Document();
    PaletteStrip& p = d.*(b->Pixels);
    const int32_t boucles = std::max(d.NombreBandesDifferentes, 1);
    std::optional<R::CelluleDegrade> cellule;
    if (b->Base) {
        if (y < 0 || y >= p.Height()) return;
        if (std::optional<int32_t> k = R::BoucleDeLaBande(p.Width(), boucles, x)) cellule = R::CelluleDegrade{*k, 1};
    } else {
        cellule = R::CelluleDuDegrade(p.Width(), p.Height(), boucles, d.NombreBandesDegrade, x, y);
    }
    if (!cellule) return;
    const fw::Color montree = p.Pixel(x, y);
    fw::Color c = montree;
    if (!Choisir(c, kInvite) || c == montree) return;

    if (b->Base && !d.ListeParametresCouleursBooleanWindow[1]) {
        // One colour for every loop: the strip shows the base colour, which
        // becomes the chosen one, as with the colour button.
        d.*(b->Base) = c;
        R::ViderListes(d);
        w.InitialisationBoutonsCouleur();
        R::RafraichirCouleurs(d);
        return;
    }
    const std::string entree = R::EntreeHSV(c);
    std::string& liste = d.*(b->Liste);
    if (b->Base) {
        // A loop without an entry yet gets its computed colour first.
        if (R::NombreEntrees(liste) < cellule->Boucle && d.Hooks.ColorisationDesBoucles)
            d.Hooks.ColorisationDesBoucles(d);
        liste = R::RemplacerEntree(liste, cellule->Boucle, entree);
        ColorisationCanvasPalette(d, p, liste);
        if (b->Pixels == &DocumentModel::CanvasPaletteFond) {
            // The loop's first gradient band is its fill colour.
            d.ListeCouleursBouclesDegradesBandes = R::RemplacerCelluleDegrade(
                d.ListeCouleursBouclesDegradesBandes, boucles, d.NombreBandesDegrade, cellule->Boucle, 1, entree);
            ColorisationCanvasPalette(d, d.CanvasPaletteDegradesBandes, d.ListeCouleursBouclesDegradesBandes);
        }
    } else {
        liste = R::RemplacerCelluleDegrade(liste, boucles, d.NombreBandesDegrade, cellule->Boucle, cellule->Bande,
                                           entree);
        ColorisationCanvasPalette(d, p, liste);
    }
    w.MontrerPalettes();
    R::RafraichirCouleurs(d);
}

}  // namespace

std::function<bool(fw::Color&, const std::string&)>& SelecteurCouleur() {
    static std::function<bool(fw::Color&, const std::string&)> selecteur = fw::SelectColor;
    return selecteur;
}

std::function<bool(const std::string&)>& OuvrirAdresse() {
    static std::function<bool(const std::string&)> ouvrir = fw::ShowURL;
    return ouvrir;
}

void Installer(EntreesPanneaux& e) {
    // The curve panel.
#define X(c) e.c##_MousedownIndividuel = Stepper_Mousedown;
    VM_ENTREES_FLECHES(X)
#undef X
    // The pictures of the first five rows illustrate their parameters: a
    // click only switches the picture between pressed and released.
    auto illustration = [](WDocument&, ClassBouton&) {};
    e.CanvasParametre1_MouseDown_Individuel = illustration;
    e.CanvasParametre2_MouseDown_Individuel = illustration;
    e.CanvasParametre3_MouseDown_Individuel = illustration;
    e.CanvasParametre4_MouseDown_Individuel = illustration;
    e.CanvasParametre5_MouseDown_Individuel = illustration;
    e.CanvasDessinCoin_MouseDown_Individuel = [](WDocument& w, ClassBouton&) { R::RafraichirEcran(w.Document()); };
    e.PushButtonAppliquer_Action = [](WDocument& w, fw::PushButton&) { R::RafraichirEcran(w.Document()); };
    e.CanvasEditionBezier_MouseDown_Individuel = CanvasEditionBezier_MouseDown;
    e.CanvasCadreSelectionWeb_MouseDown_Individuel = [](WDocument&, ClassBouton&) {
        if (auto& ouvrir = OuvrirAdresse()) ouvrir(std::string(kAdresseWeb));
    };

    // The colour panel.
    e.Canvas1CouleurParBoucle_MouseDown_Individuel = Canvas1CouleurParBoucle_MouseDown;
    e.BoutonCanvasCouleurFond_MouseDown_Individuel = [](WDocument& w, ClassBouton&) {
        BoutonCouleur(w, &DocumentModel::CouleurFond);
    };
    e.BoutonCanvasCouleurTraitMedian_MouseDown_Individuel = [](WDocument& w, ClassBouton&) {
        BoutonCouleur(w, &DocumentModel::CouleurTraitMedian);
    };
    e.BoutonCanvasCouleurContour_MouseDown_Individuel = [](WDocument& w, ClassBouton&) {
        BoutonCouleur(w, &DocumentModel::CouleurContour);
    };
    e.CanvasSliderNbBandesDegrade_MouseDragInduviduel = CurseurBandes_Glisser;
    e.CanvasSliderNbBandesDegrade_MouseUpIndividuel = CurseurBandes_Relacher;
    e.CanvasSliderT_MouseDragInduviduel = CurseurT_Glisser;
    e.CanvasSliderS_MouseDragInduviduel = CurseurS_Glisser;
    e.CanvasSliderL_MouseDragInduviduel = CurseurL_Glisser;
    e.CanvasSliderT_MouseUpIndividuel = CurseurCouleur_Relacher;
    e.CanvasSliderS_MouseUpIndividuel = CurseurCouleur_Relacher;
    e.CanvasSliderL_MouseUpIndividuel = CurseurCouleur_Relacher;
    e.ComboBoxNbBandesDegrade_KeyDown = ComboBandes_Touche;
#define X(c)                                                                                    \
    e.c##_Up = [](WDocument& w, ControlesDocument::UpDownArrows& a) { FlecheCouleur(w, a, true); }; \
    e.c##_Down = [](WDocument& w, ControlesDocument::UpDownArrows& a) { FlecheCouleur(w, a, false); };
    VM_ENTREES_UPDOWNARROWS(X)
#undef X
#define X(c) e.c##_Action = Harmonie_Action;
    VM_ENTREES_BEVELBUTTONS(X)
#undef X
#define X(c)                              \
    e.c##_MouseDown = Palette_MouseDown; \
    e.c##_MouseUp = Palette_MouseUp;
    VM_ENTREES_PALETTES(X)
#undef X
#define X(c)                             \
    e.c##_MouseDown = Nuance_MouseDown; \
    e.c##_MouseUp = Nuance_MouseUp;
    VM_ENTREES_NUANCIER(X)
#undef X
}

void Brancher(WDocument& w) {
    // The readers redraw the whole document right after the refresh.
    w.Document().Hooks.RafraichirCouleurs = [](DocumentModel& d) { R::RafraichirCouleurs(d, false); };
    for (const Nuance& n : kNuances)
        if (auto* r = dynamic_cast<Rectangle*>(w.FindControl(n.Nom))) {
            r->AcceptTextDrop();
            r->DropObject = [&w](Rectangle& x, fw::DragItem& item) { Nuance_Drop(w, x, item); };
        }
    // The strips take dropped texts too, and keep their colours: a cell's
    // colour changes only through the picker.
    for (const Bande& b : kBandes)
        if (auto* t = dynamic_cast<Toile*>(w.FindControl(b.Nom))) {
            t->AcceptTextDrop();
            t->DropObject = [](Toile&, fw::DragItem&) {};
        }
}

}  // namespace PanneauxLateraux
