// What the side-panel window tests share: a scripted colour picker, a
// recorder of the drags that controls start, a counter of the redraws of a
// document, and knots on square grids.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "document/ui/PanneauxLateraux.h"
#include "framework/core/Text.h"
#include "framework/ui/DragDrop.h"
#include "graph/GraphModel.h"

namespace doctest {

// The colour picker answers with the colours given, in turn (none: the user
// cancels), and notes the colour and prompt it was opened with.
struct SelecteurScripte {
    std::vector<std::optional<fw::Color>> reponses;
    struct Ouverture {
        fw::Color couleur;
        std::string invite;
    };
    std::vector<Ouverture> ouvertures;
    std::function<bool(fw::Color&, const std::string&)> avant = PanneauxLateraux::SelecteurCouleur();

    SelecteurScripte() {
        PanneauxLateraux::SelecteurCouleur() = [this](fw::Color& c, const std::string& invite) {
            ouvertures.push_back({c, invite});
            if (reponses.empty()) return false;
            const std::optional<fw::Color> r = reponses.front();
            reponses.erase(reponses.begin());
            if (!r) return false;
            c = *r;
            return true;
        };
    }
    ~SelecteurScripte() { PanneauxLateraux::SelecteurCouleur() = avant; }
};

// The drags started while it lives, carried out by nothing (or by `deposer`,
// which a test sets to drop them somewhere).
struct GlissementsNotes {
    std::vector<fw::DragItem> glisses;
    std::function<void(const fw::DragItem&)> deposer;
    GlissementsNotes() {
        fw::DragItem::Handler() = [this](const fw::DragItem& d) {
            glisses.push_back(d);
            if (deposer) deposer(d);
        };
    }
    ~GlissementsNotes() { fw::DragItem::Handler() = nullptr; }
};

// Counts the redraws of a document (the window's redraw still runs).
struct Redessins {
    int n = 0;
    explicit Redessins(DocumentModel& d) {
        d.Hooks.DessinDesEntrelacs = [this, redessin = d.Hooks.DessinDesEntrelacs](DocumentModel& m,
                                                                                   std::string_view mode) {
            ++n;
            if (redessin) redessin(m, mode);
        };
    }
};

// An m x n grid of points 60 pixels apart, every neighbour linked by a
// crossing: gcd(m, n) loops.
inline void Grille(DocumentModel& d, int m, int n) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) AddGraphPoint(d, fw::Str(90 + 60 * i), fw::Str(90 + 60 * j));
    auto numero = [m](int i, int j) { return j * m + i + 1; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            if (i + 1 < m) WriteLink(d, numero(i, j), numero(i + 1, j), '1');
            if (j + 1 < n) WriteLink(d, numero(i, j), numero(i, j + 1), '1');
        }
}

// A full redraw of the document, as after an edit of its graph.
inline void ToutRedessiner(DocumentModel& d) {
    d.ModeRefreshRedessinerLeFond = d.ModeRefreshNouveauGraphe = d.ModeRefreshMemeGrapheNouveauxParametres = true;
    d.RequestRedraw();
}

// The hue, saturation and value of entry k of a loop-colour list.
struct HSV {
    double h, s, v;
};
inline HSV EntreeDe(const std::string& liste, int k) {
    const std::string e = fw::NthField(liste, "/", k);
    return {fw::Val(fw::NthField(e, " ", 1)), fw::Val(fw::NthField(e, " ", 2)), fw::Val(fw::NthField(e, " ", 3))};
}

}  // namespace doctest
