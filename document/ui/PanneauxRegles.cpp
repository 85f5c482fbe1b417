/*
 * Turns panel actions into changes of document parameters and loop-colour texts. Constant tables
 * tie control names to a parameter through a pointer to member, so a lookup by name gives the row
 * that a press function then applies. Value arithmetic, point-to-cell mapping and list rewriting
 * are pure functions, while the refreshes, the colour arrows and the harmony choice write to the
 * document. The gradient list and the band count must agree; the refreshes test this and empty all
 * four lists when they differ. Refresh flags are set before a redraw is requested.
 */
#include "document/ui/PanneauxRegles.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "document/DocumentModel.h"
#include "document/ParameterExchange.h"
#include "document/ui/WDocumentRegles.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace PanneauxRegles {

namespace {

constexpr double kDegre = std::numbers::pi / 180;

using D = DocumentModel;

// Stepper, parameter, label, step, lower bound, snapping, degrees.
constexpr auto kSteppers = std::to_array<Stepper>({
    {"Canvas51", &D::LargeurBande, 1, 1, true, false, false},
    {"Canvas511", &D::LargeurContours, 2, 1, true, false, false},
    {"Canvas5111", &D::LargeurTraitMedian, 3, 1, true, false, false},
    {"Canvas5112", &D::CoeffCotesPetitAngle, 4, 0.1, true, true, false},
    {"Canvas5113", &D::AngleCroisement, 5, kDegre, true, true, true},
    {"Canvas5114", &D::DeltaCroisement, 6, 0.02, false, true, false},
    {"Canvas5115", &D::DeltaCroisementP, 7, 0.02, false, true, false},
    {"Canvas51151", &D::CoeffLargeurBandeT, 8, 0.1, false, true, false},
    {"Canvas511511", &D::CoeffLargeurBandeL, 9, 0.1, false, true, false},
    {"Canvas5115111", &D::CoeffTangenteT, 10, 0.1, false, true, false},
    {"Canvas51151111", &D::CoeffTangenteL, 11, 0.1, false, true, false},
    {"CanvasParametre6", &D::CoeffCotesGrandAngle, 12, 0.1, false, false, false},
    {"CanvasParametre7", &D::AngleTangenteCoin, 13, kDegre, false, false, true},
    {"CanvasParametre8", &D::CoeffPointes, 14, 0.1, false, false, false},
    {"CanvasParametre9", &D::CoeffLongueurPointeCoin, 15, 0.1, false, false, false},
});

// The steps are 1, 0.1 and 0.02: a value stepped from a decimal value is
// brought back onto nine decimals, which the sums of binary fractions leave.
double SurLesDecimales(double v) {
    // The negated test also sends NaN back untouched, along with infinities and very large values.
    if (!(std::fabs(v) < 1e12)) return v;
    return std::round(v * 1e9) / 1e9;
}

// No bound is smaller than its step, so a Down press on these rows cannot take a factor below 0.
// UpDownArrows4, for instance, goes from 1 to 0.9 and then stops.
constexpr auto kFleches = std::to_array<FlecheCouleur>({
    {"UpDownArrows3", &D::PourcentageTeinte, 0.01, 0.1},
    {"UpDownArrows4", &D::PourcentageTeinte, 0.1, 1},
    {"UpDownArrows5", &D::PourcentageTeinte, 1, 10},
    {"UpDownArrows6", &D::PourcentageLuminosite, 1, 1},
    {"UpDownArrows7", &D::PourcentageSaturation, 1, 1},
});

constexpr auto kHarmonies = std::to_array<BoutonHarmonie>({
    {"BevelButton2", 1, true},
    {"BevelButton3", 2, false},
    {"BevelButton4", 3, true},
});

// Clears the new-graph flag as well as setting the other two, so that an earlier true value does
// not stay beside the same-graph flag.
void DrapeauxMemeGraphe(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = false;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
}

// The entries of a list ended by "/", without the empty field after the last "/".
std::vector<std::string_view> Entrees(std::string_view liste) {
    // The entries are views into `liste`, whose text must outlive them.
    if (liste.empty()) return {};
    std::vector<std::string_view> e = fw::SplitFields(liste, "/");
    // "a/b/" and "a/b" both give two entries; only the first has an empty last field to drop.
    if (liste.back() == '/') e.pop_back();
    return e;
}

// Three digits at most keep the number under 1000, and signs, spaces and decimal points are
// refused before the text is converted.
bool Chiffres(std::string_view t) {
    if (t.empty() || t.size() > 3) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// ---- Steppers -----------------------------------------------------------------------------

std::span<const Stepper> Steppers() { return kSteppers; }

// The pointer leads into the constant table, so it stays valid and must not be freed.
const Stepper* StepperDe(std::string_view fleches) {
    for (const Stepper& s : kSteppers)
        if (s.Fleches == fleches) return &s;
    return nullptr;
}

bool Appuyer(const Stepper& s, double& valeur, int32_t etat) {
    const double avant = valeur;
    double v = valeur;
    if (etat == 1) {
        v += s.Pas;
    } else if (etat == 2) {
        // The comparison is strict: a width of 2 with step 1 goes down to 1, and the next press
        // leaves it at 1.
        if (!s.BorneBasse || v > s.Pas) v -= s.Pas;
    }
    // Rounding comes before the snap: 0.09999999999999998 becomes 0.1 and is kept, where unrounded
    // it would fall inside the step and turn into 0. Angles are left out because multiples of
    // pi/180 do not fall on nine decimals. A press that moved nothing keeps any further decimals.
    if (v != avant && !s.Degres) v = SurLesDecimales(v);
    // Applies even when the press itself moved nothing: an AngleCroisement of half a degree is too
    // low to step down, yet becomes 0 here and counts as a change.
    if (s.Aimante && -s.Pas < v && v < s.Pas) v = 0;
    valeur = v;
    return v != avant;
}

std::string TexteEtiquette(const Stepper& s, double valeur) {
    return s.Degres ? WDocumentRegles::DegresTroisChiffres(valeur) : fw::Str(valeur);
}

// ---- Refreshes -------------------------------------------------------------------------------

void ViderListes(DocumentModel& doc) {
    doc.ListeCouleursBoucles.clear();
    doc.ListeCouleursBouclesC.clear();
    doc.ListeCouleursBouclesTM.clear();
    doc.ListeCouleursBouclesDegradesBandes.clear();
}

bool ListesAccordees(std::string_view degrades, int32_t bandes) {
    // Every cell ends with ";", so "a;b;c;" has four fields for three cells, hence the minus one.
    // Only the first loop's entry is measured.
    return fw::CountFields(fw::NthFieldView(degrades, "/", 1), ";") - 1 == bandes;
}

void RafraichirEcran(DocumentModel& doc) {
    doc.CutRedoBranch();
    if (!ListesAccordees(doc.ListeCouleursBouclesDegradesBandes, doc.NombreBandesDegrade)) ViderListes(doc);
    DrapeauxMemeGraphe(doc);
    doc.RequestRedraw();
}

void RafraichirCouleurs(DocumentModel& doc, bool redessiner) {
    ParameterExchange::ChargementParametresCouleurs(doc, "aller");
    DecalagePoints(doc);
    doc.CutRedoBranch();
    // Tested after the colour load above, which can complete the loop colours, so that the lists
    // are judged as they now stand.
    if (!ListesAccordees(doc.ListeCouleursBouclesDegradesBandes, doc.NombreBandesDegrade)) ViderListes(doc);
    DrapeauxMemeGraphe(doc);
    if (redessiner) doc.RequestRedraw();
}

// ---- Colour drag text -------------------------------------------------------------------------

std::string TexteGlisserCouleur(fw::Color c, std::string_view source) {
    // The source must contain no ";": a fifth field would make LireTexteGlisserCouleur refuse the
    // text.
    return std::to_string(c.Red()) + ";" + std::to_string(c.Green()) + ";" + std::to_string(c.Blue()) + ";" +
           std::string(source);
}

std::optional<CouleurGlissee> LireTexteGlisserCouleur(std::string_view texte) {
    // The fields are views into this local copy, so it has to live until the source is copied into
    // the result.
    const std::string t = fw::Trim(texte);
    const std::vector<std::string_view> champs = fw::SplitFields(t, ";");
    if (champs.size() != 4) return std::nullopt;
    int rvb[3];
    for (int i = 0; i < 3; ++i) {
        if (!Chiffres(champs[static_cast<size_t>(i)])) return std::nullopt;
        rvb[i] = fw::ToInt32(fw::Val(champs[static_cast<size_t>(i)]));
        if (rvb[i] > 255) return std::nullopt;
    }
    return CouleurGlissee{fw::Color::RGB(rvb[0], rvb[1], rvb[2]), std::string(champs[3])};
}

// ---- Palette strips ----------------------------------------------------------------------------

std::optional<int32_t> BoucleDeLaBande(int32_t largeur, int32_t boucles, int32_t x) {
    if (x < 0 || x >= largeur) return std::nullopt;
    const int32_t n = std::max(boucles, 1);
    const int32_t j = largeur / n;
    // Also guards the division below. With 5 pixels for 8 loops, every point answers loop 8.
    if (j == 0) return n;
    // With 100 pixels for 3 loops, j is 33: x 32 gives loop 1, x 33 loop 2, and x 99 would give 4
    // but is held at 3.
    return std::min(x / j + 1, n);
}

std::optional<CelluleDegrade> CelluleDuDegrade(int32_t largeur, int32_t hauteur, int32_t boucles, int32_t bandes,
                                               int32_t x, int32_t y) {
    // Refusing fewer than two bands also keeps the division by `bandes - 1` away from zero.
    if (x < 0 || y < 0 || x >= largeur || y >= hauteur || bandes < 2) return std::nullopt;
    const int32_t n = std::max(boucles, 1);
    const int32_t j = largeur / n;
    const int32_t l = hauteur / (bandes - 1);
    if (j == 0 || l == 0) return std::nullopt;
    // Column i covers 2 j pixels from j (i - 1), row r 2 l from l (r - 2); a
    // later one paints over the overlap.
    if (x >= j * (n + 1) || y >= l * bandes) return std::nullopt;
    // With 92 pixels of height for 4 bands, l is 30: y 0 gives band 2, y 30 band 3, y 60 band 4,
    // and y 91 is held at 4. With 19 pixels of width for 10 loops, j is 1, so x 10 is still loop
    // 10 but x 11 was already refused above.
    return CelluleDegrade{std::min(x / j + 1, n), std::min(y / l + 2, bandes)};
}

std::string EntreeHSV(fw::Color c) {
    // Carries no terminator; the two replacing functions below add the "/" or ";" themselves.
    return fw::Str(c.Hue()) + " " + fw::Str(c.Saturation()) + " " + fw::Str(c.Value());
}

int32_t NombreEntrees(std::string_view liste) { return static_cast<int32_t>(Entrees(liste).size()); }

std::string RemplacerEntree(std::string_view liste, int32_t k, std::string_view entree) {
    const std::vector<std::string_view> e = Entrees(liste);
    // An unchanged list also keeps a missing final "/", whereas a replacement adds it: "a/b/c"
    // with k 2 and "x" gives "a/x/c/".
    if (k < 1 || k > static_cast<int32_t>(e.size())) return std::string(liste);
    std::string r;
    r.reserve(liste.size() + entree.size() + 1);
    for (size_t i = 0; i < e.size(); ++i) {
        r += static_cast<int32_t>(i) + 1 == k ? entree : e[i];
        r += '/';
    }
    return r;
}

std::string RemplacerCelluleDegrade(std::string_view liste, int32_t boucles, int32_t bandes, int32_t boucle,
                                    int32_t bande, std::string_view entree) {
    // For 2 loops and 2 bands, putting "x" in loop 2, band 1 of "a;b;/" gives "a;b;/x;;/". A
    // `boucle` or `bande` out of range writes no entry, but the list is still brought to the full
    // shape. With at least one loop, the result passes ListesAccordees for the same `bandes`, so a
    // refresh keeps the edit.
    const std::vector<std::string_view> e = Entrees(liste);
    std::string r;
    r.reserve(liste.size() + entree.size() + 2);
    for (int32_t i = 1; i <= boucles; ++i) {
        const std::string_view ancienne = i <= static_cast<int32_t>(e.size()) ? e[static_cast<size_t>(i) - 1] : "";
        const std::vector<std::string_view> cellules =
            ancienne.empty() ? std::vector<std::string_view>() : fw::SplitFields(ancienne, ";");
        for (int32_t b = 1; b <= bandes; ++b) {
            if (i == boucle && b == bande)
                r += entree;
            else if (b <= static_cast<int32_t>(cellules.size()))
                r += cellules[static_cast<size_t>(b) - 1];
            r += ';';
        }
        r += '/';
    }
    return r;
}

// ---- Arrows and harmonies ------------------------------------------------------------------------

std::span<const FlecheCouleur> FlechesCouleur() { return kFleches; }

const FlecheCouleur* FlecheCouleurDe(std::string_view controle) {
    for (const FlecheCouleur& f : kFleches)
        if (f.Controle == controle) return &f;
    return nullptr;
}

void AppuyerFlecheCouleur(const FlecheCouleur& f, DocumentModel& doc, bool haut) {
    double& v = doc.*f.Valeur;
    if (haut)
        v += f.Pas;
    else if (v >= f.Borne)
        v -= f.Pas;
    ViderListes(doc);
    DrapeauxMemeGraphe(doc);
    doc.RequestRedraw();
}

std::span<const BoutonHarmonie> BoutonsHarmonie() { return kHarmonies; }

const BoutonHarmonie* BoutonHarmonieDe(std::string_view controle) {
    for (const BoutonHarmonie& b : kHarmonies)
        if (b.Controle == controle) return &b;
    return nullptr;
}

void ChoisirHarmonie(const BoutonHarmonie& b, DocumentModel& doc) {
    doc.HarmonieChoisie = b.Harmonie;
    // A button without the reset keeps the values set with the colour arrows.
    if (b.RemetLesFacteurs) {
        doc.PourcentageTeinte = 1.0;
        doc.PourcentageSaturation = 0;
        doc.PourcentageLuminosite = 0;
    }
    ViderListes(doc);
}

}  // namespace PanneauxRegles
