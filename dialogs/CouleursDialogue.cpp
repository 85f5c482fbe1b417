/*
 * Does the colour dialog's work on text, pictures and settings. Colour lists are strings: "/"
 * closes an entry, ";" closes a cell inside it, and spaces part the three HSV numbers of a colour.
 * The Remplacer functions return a rebuilt list with one colour changed, and the band and gradient
 * painters read such lists back through CouleurEntree. Dragged colours travel as a text of their
 * own, in RGB. The tables near the end tie control names to changes in a Reglages that the caller
 * owns.
 */
#include "dialogs/CouleursDialogue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"

namespace CouleursDialogue {

namespace {

// The clamp must come before the cast to uint8_t in LireGlisser: 300 becomes 255 here, where the
// bare cast would wrap it to 44.
int32_t Composante(std::string_view champ) { return std::clamp(fw::ToInt32(fw::Val(champ)), 0, 255); }

void Remplir(fw::Picture& p, int x, int y, int w, int h, fw::Color c) {
    fw::Graphics& g = p.Graphics();
    g.ForeColor = c;
    g.FillRect(x, y, w, h);
}

}  // namespace

// Red gives "255;0;0;" followed by the source. The source must not contain ";", because
// LireGlisser takes the fourth field alone.
std::string TexteGlisser(fw::Color c, std::string_view source) {
    return std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) + ";" + std::string(source);
}

Glisse LireGlisser(std::string_view texte) {
    Glisse g;
    g.Couleur = fw::Color(static_cast<uint8_t>(Composante(fw::NthFieldView(texte, ";", 1))),
                          static_cast<uint8_t>(Composante(fw::NthFieldView(texte, ";", 2))),
                          static_cast<uint8_t>(Composante(fw::NthFieldView(texte, ";", 3))));
    g.Source = fw::NthField(texte, ";", 4);
    return g;
}

// An empty source matches no control, so a text that names no origin is not taken for a drop on
// itself.
bool DeLuiMeme(const Glisse& g, std::string_view nom) { return !g.Source.empty() && fw::SameText(g.Source, nom); }

fw::Color CouleurEntree(std::string_view hsv) {
    return fw::Color::HSV(fw::Val(fw::NthFieldView(hsv, " ", 1)), fw::Val(fw::NthFieldView(hsv, " ", 2)),
                          fw::Val(fw::NthFieldView(hsv, " ", 3)));
}

std::string EntreeDe(fw::Color c) {
    return fw::Str(c.Hue()) + " " + fw::Str(c.Saturation()) + " " + fw::Str(c.Value());
}

namespace {
// The entries of a list ended by "/": the empty field behind the last "/"
// is no entry.
std::vector<std::string_view> Entrees(std::string_view liste) {
    std::vector<std::string_view> e = fw::SplitFields(liste, "/");
    if (!e.empty() && e.back().empty()) e.pop_back();
    return e;
}
}  // namespace

// k counts from 1. A k past the end lengthens the list with empty entries: "A/B/" with k = 4 and
// entry X becomes "A/B//X/". With k below 1 nothing is replaced.
std::string RemplacerChamp(std::string_view liste, int32_t k, std::string_view entree) {
    const std::vector<std::string_view> entrees = Entrees(liste);
    const int32_t n = std::max<int32_t>(static_cast<int32_t>(entrees.size()), k);
    std::string r;
    r.reserve(liste.size() + entree.size() + 2 + static_cast<size_t>(std::max(k, 0)));
    for (int32_t i = 1; i <= n; ++i) {
        if (i == k)
            r += entree;
        else if (i <= static_cast<int32_t>(entrees.size()))
            r += entrees[i - 1];
        r += '/';
    }
    return r;
}

// The result has exactly boucles entries of bandes cells: missing cells come out empty and surplus
// ones are dropped. "a;b;/" with 2 entries of 2 cells, k = 2, b = 1 and X becomes "a;b;/X;;/".
std::string RemplacerCelluleDegrade(std::string_view liste, int32_t boucles, int32_t bandes, int32_t k,
                                    int32_t b, std::string_view entree) {
    const std::vector<std::string_view> entrees = fw::SplitFields(liste, "/");
    std::string r;
    for (int32_t i = 1; i <= boucles; ++i) {
        const std::string_view e = i <= static_cast<int32_t>(entrees.size()) ? entrees[i - 1] : std::string_view();
        const std::vector<std::string_view> cellules = fw::SplitFields(e, ";");
        for (int32_t j = 1; j <= bandes; ++j) {
            if (i == k && j == b)
                r += entree;
            else if (j <= static_cast<int32_t>(cellules.size()))
                r += cellules[j - 1];
            r += ';';
        }
        r += '/';
    }
    return r;
}

// The background is the first cell of entry k. That entry is refitted to bandes cells, while the
// others are copied unchanged: "a;b;c;/" with 3 bands, k = 1 and X becomes "X;b;c;/".
std::string RemplacerFondDegrade(std::string_view liste, int32_t bandes, int32_t k, std::string_view entree) {
    const std::vector<std::string_view> entrees = Entrees(liste);
    const int32_t n = std::max<int32_t>(static_cast<int32_t>(entrees.size()), k);
    std::string r;
    for (int32_t i = 1; i <= n; ++i) {
        const std::string_view e = i <= static_cast<int32_t>(entrees.size()) ? entrees[i - 1] : std::string_view();
        if (i == k) {
            r += entree;
            r += ';';
            const std::vector<std::string_view> cellules = fw::SplitFields(e, ";");
            for (int32_t j = 2; j <= bandes; ++j) {
                if (j <= static_cast<int32_t>(cellules.size())) r += cellules[j - 1];
                r += ';';
            }
        } else {
            r += e;
        }
        r += '/';
    }
    return r;
}

// The painters divide by this count, so it must be at least 1.
int32_t Boucles(int32_t nombreBandesDifferentes) { return std::max(nombreBandesDifferentes, 1); }

void PeindreBande(fw::Picture& p, std::string_view liste, int32_t boucles) {
    const int32_t n = Boucles(boucles);
    const int W = p.Width(), H = p.Height();
    const int w = fw::ToInt32(static_cast<double>(W) / n);
    const std::vector<std::string_view> entrees = fw::SplitFields(liste, "/");
    auto entree = [&](int32_t i) {
        return i <= static_cast<int32_t>(entrees.size()) ? entrees[i - 1] : std::string_view();
    };
    // The last entry's colour goes under everything, to fill the columns the strips leave over:
    // three strips of 33 cover 99 of 100 columns. It is also all that shows when the strips are
    // narrower than a pixel.
    Remplir(p, 0, 0, W, H, CouleurEntree(entree(n)));
    if (w < 1) return;
    for (int32_t i = 1; i <= n; ++i) Remplir(p, w * (i - 1), 0, w, H, CouleurEntree(entree(i)));
}

void PeindreDegrade(fw::Picture& p, std::string_view liste, int32_t boucles, int32_t bandes, fw::Color fond) {
    const int32_t n = Boucles(boucles);
    const int W = p.Width(), H = p.Height();
    const int w = fw::ToInt32(static_cast<double>(W) / n);
    // Cell 1 is the background and takes no row, so the height is shared by bandes - 1 rows; the
    // max avoids a division by zero for a single band.
    const int h = fw::ToInt32(static_cast<double>(H) / std::max(bandes - 1, 1));
    Remplir(p, 0, 0, W, H, fond);
    if (w < 1 || h < 1) return;
    // A cell beyond the picture paints nothing: the rows stop at the height.
    const int32_t derniere = std::min<int64_t>(bandes, static_cast<int64_t>(H / h) + 2);
    const std::vector<std::string_view> entrees = fw::SplitFields(liste, "/");
    for (int32_t i = 1; i <= n; ++i) {
        const std::string_view e = i <= static_cast<int32_t>(entrees.size()) ? entrees[i - 1] : std::string_view();
        const std::vector<std::string_view> cellules = fw::SplitFields(e, ";");
        for (int32_t j = 2; j <= derniere; ++j) {
            const std::string_view c =
                j <= static_cast<int32_t>(cellules.size()) ? cellules[j - 1] : std::string_view();
            // Cells are painted at double size and later ones cover the overlap, so the excess
            // stays visible just past the last column and row, where it fills the rounding
            // remainder. This depends on both loops running upwards.
            Remplir(p, w * (i - 1), h * (j - 2), 2 * w, 2 * h, CouleurEntree(c));
        }
    }
}

// The hue is blended as a plain number, without wrapping: from 0.9 to 0.1 it passes through 0.5.
// As the divisor is the full width, the last column stops one step short of fin; with 4 columns it
// is at 3/4.
fw::Color CouleurRampe(fw::Color debut, fw::Color fin, int32_t x, int32_t largeur) {
    const double W = std::max(largeur, 1);
    const double dH = (fin.Hue() - debut.Hue()) / W;
    const double dS = (fin.Saturation() - debut.Saturation()) / W;
    const double dV = (fin.Value() - debut.Value()) / W;
    return fw::Color::HSV(debut.Hue() + x * dH, debut.Saturation() + x * dS, debut.Value() + x * dV);
}

void PeindreRampe(fw::Picture& p, fw::Color debut, fw::Color fin) {
    const int W = p.Width(), H = p.Height();
    for (int x = 0; x < W; ++x) Remplir(p, x, 0, 1, H, CouleurRampe(debut, fin, x, W));
}

int32_t BandesDuTexte(std::string_view texte) {
    const double v = fw::Val(texte);
    return v > 1 ? fw::ToInt32(v) : 1;
}

namespace {
// The pointer to member lets Appuyer serve all rows, whichever setting they change. Names are
// compared exactly, so they must match the controls' names.
constexpr std::array<Stepper, 5> kSteppers{{
    {"UpDownArrows3", &Reglages::PourcentageTeinte, 0.01, 0.1},
    {"UpDownArrows4", &Reglages::PourcentageTeinte, 0.1, 1},
    {"UpDownArrows5", &Reglages::PourcentageTeinte, 1, 10},
    {"UpDownArrows6", &Reglages::PourcentageLuminosite, 1, 1},
    {"UpDownArrows7", &Reglages::PourcentageSaturation, 1, 1},
}};
constexpr std::array<Harmonie, 3> kHarmonies{{
    {"BevelButton2", 1, true},
    {"BevelButton3", 3, true},
    {"BevelButton4", 2, false},
}};
}  // namespace

std::span<const Stepper> Steppers() { return kSteppers; }

// The pointer leads into the constant table, so it stays valid and must not be freed; an unknown
// name gives null.
const Stepper* StepperDe(std::string_view controle) {
    for (const Stepper& s : kSteppers)
        if (s.Controle == controle) return &s;
    return nullptr;
}

// A step down needs a value of at least Borne, while a step up has no limit here. For
// UpDownArrows6, 1 goes down to 0, and a further press leaves 0 and returns false, telling the
// caller that nothing changed.
bool Appuyer(const Stepper& s, Reglages& r, bool haut) {
    int32_t& v = r.*s.Valeur;
    const int32_t avant = v;
    if (haut)
        v = fw::ToInt32(v + s.Pas);
    else if (v >= s.Borne)
        v = fw::ToInt32(v - s.Pas);
    return v != avant;
}

std::span<const Harmonie> Harmonies() { return kHarmonies; }

const Harmonie* HarmonieDe(std::string_view controle) {
    for (const Harmonie& h : kHarmonies)
        if (h.Controle == controle) return &h;
    return nullptr;
}

// BevelButton4 stores 2 and keeps the three percentages; the other two buttons also put them back
// to 1, 0 and 0, discarding earlier steps.
void Choisir(const Harmonie& h, Reglages& r) {
    r.HarmonieChoisie = h.Valeur;
    if (h.RemetLesFacteurs) {
        r.PourcentageTeinte = 1;
        r.PourcentageSaturation = 0;
        r.PourcentageLuminosite = 0;
    }
}

}  // namespace CouleursDialogue
