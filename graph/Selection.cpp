/*
 * Handles selected points of the graph: paints their markers, computes their bounding box, makes
 * the floating copy of the selected area, and pastes, moves or deletes them. The selection lives
 * in the graph table as a mark on each row, so paste, move and delete read it from there when they
 * run. The box fields in the document must be computed before the floating copy is made, since the
 * copy is cut from the canvas picture at that box. Edits that change the graph end by deselecting,
 * setting the refresh flags and asking for a redraw, except the bare deletion, which leaves that
 * to its caller.
 */
#include "graph/Selection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "graph/GraphModel.h"

namespace {

// The largest floating copy the selection makes, in pixels: a selection box
// wider than the screens that show it would only exhaust memory.
constexpr int64_t kPixelsMaxImageSelection = int64_t{1} << 25;

// The four bounds mean something only once `vide` is false; callers test it before using them.
struct Boite {
    bool vide = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The box of the selected points' centres, in one pass.
Boite BoiteSelection(const DocumentModel& doc) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    Boite b;
    for (int row = 0; row < t.ListCount(); ++row) {
        if (!t.IsSelected(row)) continue;
        const double x = t.X(row), y = t.Y(row);
        // The first selected point sets all four bounds, so the default zeros never act as a
        // corner. Points (50, 80) and (120, 40) give 50 to 120 across and 40 to 80 down.
        if (b.vide) {
            b = {false, x, y, x, y};
            continue;
        }
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    }
    return b;
}

// Rows count from 0 and come out in ascending order; add 1 for the point number.
std::vector<int> LignesSelectionnees(const DocumentModel& doc) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    std::vector<int> rows;
    for (int row = 0; row < t.ListCount(); ++row)
        if (t.IsSelected(row)) rows.push_back(row);
    return rows;
}

void SetRefreshFlags(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
}

// The hooks are optional, and calling an empty std::function would throw.
void Notify(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

// ---- Point markers ------------------------------------------------------------------

bool PointIsole(const DocumentModel& doc, int row) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    if (row < 0 || row >= t.ListCount()) return false;
    // Column 2 holds the link string. Without links, a point is still isolated only if that string
    // has exactly one character per point; a shorter or longer one makes it count as linked.
    return t.Links(row + 1).empty() && static_cast<int>(t.Cell(row, 2).size()) == t.ListCount();
}

fw::Color CouleurMarqueur(const DocumentModel& doc, int row) {
    return PointIsole(doc, row) ? kMarqueurIsole : kMarqueurLie;
}

namespace {

// The two calls of a point's marker: its disc in `fill`, then its black ring.
void AppelsMarqueur(const fw::Graphics& g, double x, double y, fw::Color fill, std::vector<fw::Graphics::Call>& out) {
    fw::Graphics::Call c;
    // The corner lies 3 pixels before the centre and the size is 7, so a point at 100 covers
    // pixels 97 to 103.
    c.x1 = fw::ToInt32(x - 3);
    c.y1 = fw::ToInt32(y - 3);
    c.x2 = 7;
    c.y2 = 7;
    c.penWidth = 1;
    c.penHeight = 1;
    c.antialias = g.AntiAlias;
    // The same call is pushed twice with only kind and colour changed. The ring must follow the
    // disc, which would otherwise paint over it.
    c.kind = fw::Graphics::Call::Kind::FillOval;
    c.colour = fill;
    out.push_back(c);
    c.kind = fw::Graphics::Call::Kind::DrawOval;
    c.colour = fw::Color(0, 0, 0);
    out.push_back(c);
}

// Paints the markers in one go (the pixels of painting them one after the
// other) and leaves the surface as a marker leaves it.
void PeindreMarqueurs(fw::Graphics& g, const std::vector<fw::Graphics::Call>& appels) {
    if (appels.empty()) return;
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawCalls(appels.data(), appels.size());
    g.ForeColor = fw::Color(0, 0, 0);
}

}  // namespace

void DessinMarqueurPoint(DocumentModel& doc, double x, double y, fw::Color fill) {
    const auto& picture = doc.CanvasImage1.ImageFond;
    if (!picture) return;
    fw::Graphics& g = picture->Graphics();
    std::vector<fw::Graphics::Call> appels;
    AppelsMarqueur(g, x, y, fill, appels);
    PeindreMarqueurs(g, appels);
}

// Leaves the selection marks in the table alone. Discs and rings go in row order, so where markers
// overlap the later point lies on top.
void DessinMarqueursDeselection(DocumentModel& doc) {
    const auto& picture = doc.CanvasImage1.ImageFond;
    if (!picture) return;
    fw::Graphics& g = picture->Graphics();
    const GraphTable& t = doc.ListBoxPointsGraphe;
    std::vector<fw::Graphics::Call> appels;
    appels.reserve(2 * static_cast<size_t>(t.ListCount()));
    for (int row = 0; row < t.ListCount(); ++row) AppelsMarqueur(g, t.X(row), t.Y(row), CouleurMarqueur(doc, row), appels);
    PeindreMarqueurs(g, appels);
}

// ---- Selection box ------------------------------------------------------------------

void CalculLargeurHauteurSelection(DocumentModel& doc) {
    const Boite b = BoiteSelection(doc);
    if (b.vide) {
        // The negative size marks an empty selection, and ImageDeLaSelection then returns no
        // picture.
        doc.LeftSelection = 10000;
        doc.TopSelection = 10000;
        doc.LargeurSelection = -10000;
        doc.HauteurSelection = -10000;
        return;
    }
    // The box joins the centres of the points, without the marker radius: a single point, or
    // points in one exact row or column, give a side of 0 and so no floating copy.
    doc.LeftSelection = b.minX;
    doc.TopSelection = b.minY;
    doc.LargeurSelection = b.maxX - b.minX;
    doc.HauteurSelection = b.maxY - b.minY;
}

// ---- Floating controls ----------------------------------------------------------------

void MiseHorsChampCadreSelection(DocumentModel& doc) {
    doc.CanvasSelection = {-100, -100, 10, 10};
    doc.CanvasMobile.Left = -100;
    doc.CanvasMobile.Top = -100;
    doc.OvalDeuxiemePointSelectionne.Left = -100;
    doc.OvalDeuxiemePointSelectionne.Top = -100;
    Notify(doc.Hooks.FloatingControlsChanged);
}

// Reads the box fields as they stand, so CalculLargeurHauteurSelection has to run first. Returns
// null when a side is below one pixel or the area passes the bound; without a canvas picture, the
// result holds only the frame.
std::shared_ptr<fw::Picture> ImageDeLaSelection(DocumentModel& doc) {
    const int32_t w = fw::ToInt32(doc.LargeurSelection), h = fw::ToInt32(doc.HauteurSelection);
    // The product is taken in 64 bits because two large 32-bit sides could overflow. 8192 by 4096
    // is exactly the bound and still accepted.
    if (w < 1 || h < 1 || int64_t{w} * h > kPixelsMaxImageSelection) return nullptr;
    auto picture = fw::Picture::New(w, h, 32);
    fw::Graphics& g = picture->Graphics();
    if (const auto& fond = doc.CanvasImage1.ImageFond) {
        g.DrawPicture(*fond, 0, 0, w, h, fw::ToInt32(doc.LeftSelection), fw::ToInt32(doc.TopSelection), w, h);
    }
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = kMarqueurSelectionne;
    g.DrawRect(0, 0, w, h);
    return picture;
}

// ---- Select All -------------------------------------------------------------------------

void SelectionnerTousLesPoints(DocumentModel& doc, PositionFenetre souris) {
    for (int i : {0, 1, 2}) doc.CanvasLiaison[i].EtatBouton = false;
    doc.CanvasLiaison[3].EtatBouton = true;
    for (int i : {5, 10, 6, 11, 8, 9, 12, 13, 7, 14}) doc.CanvasLiaison[i].EtatBouton = false;

    GraphTable& t = doc.ListBoxPointsGraphe;
    std::vector<fw::Graphics::Call> appels;
    const auto& picture = doc.CanvasImage1.ImageFond;
    for (int row = 0; row < t.ListCount(); ++row) {
        t.SetCell(row, 3, GraphTable::kSelectionMark);
        if (picture) AppelsMarqueur(picture->Graphics(), t.X(row), t.Y(row), kMarqueurSelectionne, appels);
        doc.BackgroundTask();
    }
    // Painted before the floating copy is cut from this picture, so the copy shows the markers in
    // their selected colour.
    if (picture && !appels.empty()) PeindreMarqueurs(picture->Graphics(), appels);
    CalculLargeurHauteurSelection(doc);
    doc.SelectionCopieNonVide = false;
    doc.SelectionNonVide = true;

    if (auto picture = ImageDeLaSelection(doc)) {
        // The copy sits 10 pixels left of and above the mouse: a mouse at 300 puts its edge at
        // 290. Paste and move subtract the same 10, so the points land where the copy's corner is.
        // If no copy could be made, the previous frame and image stay.
        doc.CanvasSelection = {coordonnees::Difference(souris.x, 10), coordonnees::Difference(souris.y, 10),
                               picture->Width(), picture->Height()};
        doc.CanvasSelectionImage = std::move(picture);
        Notify(doc.Hooks.FloatingControlsChanged);
    }
    Notify(doc.Hooks.MenusChanged);
}

// ---- Paste, move, delete ------------------------------------------------------------------

void SelectionCollerM(DocumentModel& doc, int32_t x, int32_t y) {
    // TestSansGrille adds points only under certain tools, so the create-point button is pressed
    // first. This happens even when the selection turns out to be empty.
    if (!doc.CanvasLiaison[0].EtatBouton) {
        doc.CanvasLiaison[0].EtatBouton = true;
        for (int i = 1; i <= 14; ++i) doc.CanvasLiaison[i].EtatBouton = false;
    }
    const std::vector<int> sources = LignesSelectionnees(doc);
    if (sources.empty()) return;
    const Boite b = BoiteSelection(doc);
    // The shift brings the corner of the box to (x - 10, y - 10). With x = 210 and a left edge of
    // 50, dx is 150 and the leftmost point is copied to 200.
    const double dx = (static_cast<double>(x) - 10) - b.minX;
    const double dy = (static_cast<double>(y) - 10) - b.minY;

    GraphTable& t = doc.ListBoxPointsGraphe;
    // The links among the selected points as they stand before the paste, each
    // pair once from its lower entry, in entry order.
    std::vector<int> entree(static_cast<size_t>(t.ListCount()) + 1, -1);
    // Maps a point number to its place in `sources`, with -1 for unselected points. With points 2
    // and 5 selected, entry 2 holds 0 and entry 5 holds 1.
    for (size_t k = 0; k < sources.size(); ++k) entree[static_cast<size_t>(sources[k]) + 1] = static_cast<int>(k);
    struct Lien {
        int i, j;
        char code;
    };
    std::vector<Lien> liens;
    for (size_t k = 0; k < sources.size(); ++k) {
        const int a = sources[k] + 1;
        for (int q : t.Links(a)) {
            if (q >= static_cast<int>(entree.size())) continue;
            const int j = entree[static_cast<size_t>(q)];
            // This test drops unselected ends (-1), self-links and the second sight of a pair. For
            // points 2 and 5 the link is taken from 2 (1 > 0) and skipped from 5 (0 < 1).
            if (j > static_cast<int>(k)) liens.push_back({static_cast<int>(k), j, t.LinkCode(a, q)});
        }
    }

    // Every copy, or none when they would pass the graph's bound.
    EditionBornee(doc, [&] {
        std::vector<int> copies(sources.size(), 0);
        for (size_t k = 0; k < sources.size(); ++k) {
            const int row = sources[k];
            // Gives the number of the point added, or of an existing point within reach, so a copy
            // may merge with a point already there.
            copies[k] = TestSansGrille(doc, t.X(row) + dx, t.Y(row) + dy);
            // Leaves only the lambda; EditionBornee then takes the partial paste back, and the
            // deselection and redraw below still run.
            if (doc.LimitePointsAtteinte) return;
            doc.BackgroundTask();
        }
        for (const Lien& l : liens) {
            const int a = copies[static_cast<size_t>(l.i)], b2 = copies[static_cast<size_t>(l.j)];
            // Two copies can end on the same point, and such a pair gets no link.
            if (a >= 1 && b2 >= 1 && a != b2) WriteLink(doc, a, b2, l.code);
            doc.BackgroundTask();
        }
    });

    DeselectionnerTousLesPoints(doc);
    SetRefreshFlags(doc);
    doc.RequestRedraw();
}

void SelectionDeplacerM(DocumentModel& doc, int32_t x, int32_t y) {
    const Boite b = BoiteSelection(doc);
    if (!b.vide) {
        // The shift is fixed before the loop, because the loop rewrites the coordinates the box
        // came from. Only columns 0 and 1 change, so point numbers and links stay valid.
        const double dx = (static_cast<double>(x) - 10) - b.minX;
        const double dy = (static_cast<double>(y) - 10) - b.minY;
        GraphTable& t = doc.ListBoxPointsGraphe;
        for (int row = 0; row < t.ListCount(); ++row) {
            if (t.IsSelected(row)) {
                t.SetCell(row, 0, fw::Str(t.X(row) + dx));
                t.SetCell(row, 1, fw::Str(t.Y(row) + dy));
            }
            doc.BackgroundTask();
        }
    }
    DeselectionnerTousLesPoints(doc);
    SetRefreshFlags(doc);
    doc.RequestRedraw();
}

// Deletes the rows and mends the link strings in one pass over the table, without redraw or
// deselection; ApresEffacementSelection does those.
void SelectionEffacerM(DocumentModel& doc) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int count = t.ListCount();
    std::vector<char> efface(static_cast<size_t>(count), 0);
    int effaces = 0;
    bool renumerotation = false;  // a kept point comes after a deleted one
    for (int row = 0; row < count; ++row) {
        if (t.IsSelected(row)) {
            efface[static_cast<size_t>(row)] = 1;
            ++effaces;
        } else if (effaces > 0) {
            renumerotation = true;
        }
    }
    if (effaces == 0) return;
    const int restants = count - effaces;

    // Every kept string loses the characters of the deleted points and ends
    // with one character per kept point.
    std::string nouvelle;
    for (int row = 0; row < count; ++row) {
        if (efface[static_cast<size_t>(row)]) continue;
        const std::string& s = t.Cell(row, 2);
        nouvelle.clear();
        nouvelle.reserve(static_cast<size_t>(restants));
        // Character q of a link string belongs to row q, so `efface` serves for both. Characters
        // beyond the table are dropped and a short string is filled with "0". With four points and
        // point 2 deleted, "0110" becomes "010".
        const size_t n = std::min(s.size(), static_cast<size_t>(count));
        for (size_t q = 0; q < n; ++q)
            if (!efface[q]) nouvelle.push_back(s[q]);
        nouvelle.resize(static_cast<size_t>(restants), '0');
        if (nouvelle != s) t.SetCell(row, 2, nouvelle);
        doc.BackgroundTask();
    }
    // Goes from the last row up, since each removal shifts the rows after it and would make the
    // flags point at the wrong ones.
    for (int row = count - 1; row >= 0; --row) {
        if (efface[static_cast<size_t>(row)]) t.RemoveRow(row);
    }
    // Deleting points 4 and 5 of five leaves 1 to 3 with their numbers, so the array is kept;
    // deleting point 2 turns 3 into 2, and the array is redimensioned.
    if (renumerotation) doc.ArrayStringBandelettes.Redim(0, 46);
}

// ---- The Edit menu ------------------------------------------------------------------------

void EditCopy_Action(DocumentModel& doc) {
    // Copies no points: it only sets the flag, and a later paste takes whatever rows are marked at
    // that time.
    doc.SelectionCopieNonVide = true;
    Notify(doc.Hooks.MenusChanged);
    if (const auto& picture = doc.CanvasSelectionImage) {
        fw::Graphics& g = picture->Graphics();
        g.PenWidth = 1;
        g.PenHeight = 1;
        g.ForeColor = kMarqueurIsole;
        g.DrawRect(0, 0, doc.CanvasSelection.Width, doc.CanvasSelection.Height);
        Notify(doc.Hooks.FloatingControlsChanged);
    }
}

void EditPaste_Action(DocumentModel& doc, PositionFenetre souris, PositionFenetre origineCanvas) {
    // The mouse position goes from window to canvas to graph coordinates, the ones the point table
    // uses.
    const PositionGraphe p = VersGraphe(doc.CanvasImage1, VersCanvas(souris, origineCanvas));
    SelectionCollerM(doc, p.x, p.y);
}

void EditClear_Action(DocumentModel& doc) {
    SelectionEffacerM(doc);
    ApresEffacementSelection(doc);
}

// Must follow the deletion, so that the markers are drawn from the remaining rows. It runs even
// when nothing was deleted.
void ApresEffacementSelection(DocumentModel& doc) {
    DeselectionnerTousLesPoints(doc);
    MiseHorsChampCadreSelection(doc);
    SetRefreshFlags(doc);
    doc.RequestRedraw();
}

void EditSelectAll_Action(DocumentModel& doc, PositionFenetre souris) { SelectionnerTousLesPoints(doc, souris); }

// Sets no refresh flags and asks for no redraw, as deselecting repaints the markers directly in
// the canvas picture.
void EditDeselectAll_Action(DocumentModel& doc) {
    DeselectionnerTousLesPoints(doc);
    MiseHorsChampCadreSelection(doc);
}
