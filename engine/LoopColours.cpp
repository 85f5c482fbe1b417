// Loop colours by harmony and the gradient-band colours of every loop.
//
// The colour lists hold one entry per loop, entry i for loop i, each ended by
// "/". A run gives an entry only to the loops that have none yet: the entries
// already there (computed earlier, read from a file or edited by the user in
// the colour panel) stay as they are, and the lists never grow past the
// number of loops by themselves.
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "framework/core/Text.h"

namespace {

// The number of entries of a list; an unfinished last entry (no "/" after it)
// is closed first, so that what follows starts an entry of its own.
int Entrees(std::string& liste) {
    if (!liste.empty() && liste.back() != '/') liste += '/';
    int n = 0;
    for (char c : liste) n += c == '/';
    return n;
}

// Hue written as a whole number of degrees.
double TourEntier(double u) { return (fw::ToInt32(u * 360) % 360) / 360.0; }

std::string Entree(double h, double s, double v) { return fw::Str(h) + " " + fw::Str(s) + " " + fw::Str(v) + "/"; }

// The colour of loop index i (from 0) of N from a base colour.
std::string CouleurDeBoucle(const DocumentModel& doc, fw::Color base, int i, int n) {
    const double h = base.Hue(), s = base.Saturation(), v = base.Value();
    const double t = doc.PourcentageTeinte;
    const double ds = 0.02 * doc.PourcentageSaturation, dv = 0.02 * doc.PourcentageLuminosite;
    switch (doc.HarmonieChoisie) {
        case 1:
            return Entree(TourEntier(h + (i * t) / (4 * n)), s + ds, v + dv);
        case 2: {
            const double d = h - (i / 50.0) * t;
            const double u = d > 0 ? d : (h + 1) - (i / 50.0) * t;
            return Entree(TourEntier(u), s + ds, v + dv);
        }
        default:
            return Entree(TourEntier(h + static_cast<double>(i) / n), s, v);
    }
}

fw::Color CouleurHSV(std::string_view entree) {
    return fw::Color::HSV(fw::Val(fw::NthFieldView(entree, " ", 1)), fw::Val(fw::NthFieldView(entree, " ", 2)),
                          fw::Val(fw::NthFieldView(entree, " ", 3)));
}

}  // namespace

void B_3_ColorisationDesBouclesArray1(DocumentModel& doc) {
    const int n = doc.NombreBandesDifferentes;
    const int harmonie = doc.HarmonieChoisie;
    struct Liste {
        std::string& texte;
        fw::Color base;
    };
    Liste listes[3] = {{doc.ListeCouleursBoucles, doc.CouleurFond},
                       {doc.ListeCouleursBouclesTM, doc.CouleurTraitMedian},
                       {doc.ListeCouleursBouclesC, doc.CouleurContour}};
    if (harmonie >= 1 && harmonie <= 3) {
        int dejaLa[3];
        for (int l = 0; l < 3; ++l) dejaLa[l] = Entrees(listes[l].texte);
        for (int i = 0; i < n; ++i) {
            for (int l = 0; l < 3; ++l)
                if (i >= dejaLa[l]) listes[l].texte += CouleurDeBoucle(doc, listes[l].base, i, n);
            doc.BackgroundTask();
        }
    }
    CalculListeCouleursBouclesDegradesBandes(doc);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteFond, doc.ListeCouleursBoucles);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteTraitMedian, doc.ListeCouleursBouclesTM);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteContour, doc.ListeCouleursBouclesC);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteDegradesBandes, doc.ListeCouleursBouclesDegradesBandes);
}

void CalculListeCouleursBouclesDegradesBandes(DocumentModel& doc) {
    const int bandes = doc.NombreBandesDegrade;
    const int boucles = doc.NombreBandesDifferentes;
    std::string& liste = doc.ListeCouleursBouclesDegradesBandes;
    // Entries made for another number of bands no longer fit: they are made
    // again from the loop colours.
    if (!liste.empty() && fw::CountFields(fw::NthFieldView(liste, "/", 1), ";") != bandes + 1) liste.clear();
    const int dejaLa = Entrees(liste);
    if (boucles <= dejaLa) return;
    const std::vector<std::string_view> fonds = fw::SplitFields(doc.ListeCouleursBoucles, "/");
    const std::vector<std::string_view> medianes = fw::SplitFields(doc.ListeCouleursBouclesTM, "/");
    auto entree = [](const std::vector<std::string_view>& l, int i) {
        return i >= 1 && i <= static_cast<int>(l.size()) ? l[static_cast<size_t>(i) - 1] : std::string_view();
    };
    for (int i = dejaLa + 1; i <= boucles; ++i) {
        const fw::Color a = CouleurHSV(entree(fonds, i)), b = CouleurHSV(entree(medianes, i));
        for (int j = 0; j < bandes; ++j) {
            auto canal = [&](int ca, int cb) { return fw::ToInt32(((bandes - j) * ca + j * cb) / static_cast<double>(bandes)); };
            const fw::Color c = fw::Color::RGB(canal(a.Red(), b.Red()), canal(a.Green(), b.Green()),
                                               canal(a.Blue(), b.Blue()));
            liste += fw::Str(c.Hue());
            liste += ' ';
            liste += fw::Str(c.Saturation());
            liste += ' ';
            liste += fw::Str(c.Value());
            liste += ';';
        }
        liste += '/';
        doc.BackgroundTask();
    }
}
