/*
 * Edits the point graph held in `ListBoxPointsGraphe`: adds, moves, erases, links, shifts and
 * scales points, and turns clicks into those edits. A row holds the x text, the y text, a link
 * string and a selection mark. Character q of point p's string is the code of link p-q, so the
 * strings form a symmetric matrix that each edit must keep square. Points are numbered from 1 and
 * rows from 0, hence the many `- 1`. Placement clicks snap to a grid node or look for a nearby
 * point, while clicks on a point pair a first and a second one. Changes that alter the picture
 * raise refresh flags, and a redraw is requested separately.
 */
#include "graph/GraphModel.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentMessages.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/Selection.h"

namespace {

// Raises flags only and draws nothing. The caller asks for the redraw itself, so several edits can
// share one.
void SetRefreshFlags(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
}

// Moves the chosen first point to the given coordinate texts, if a move is
// pending: the move-point tool is on and a first point is chosen.
void MoveChosenPoint(DocumentModel& doc, const std::string& xText, const std::string& yText) {
    if (!doc.CanvasLiaison[2].EtatBouton || !doc.PremierPointChoisi) return;
    int row = doc.IndexPremierPoint - 1;
    // The stored number may no longer match a row once points have been erased, so it is checked
    // before any write.
    if (row < 0 || row >= doc.ListBoxPointsGraphe.ListCount()) return;
    doc.ListBoxPointsGraphe.SetCell(row, 0, xText);
    doc.ListBoxPointsGraphe.SetCell(row, 1, yText);
    SetRefreshFlags(doc);
    doc.RequestRedraw();
}

void SignalerLimite(DocumentModel& doc) {
    if (doc.Hooks.Message) doc.Hooks.Message(DocumentMessages::LimiteDePoints(GraphTable::kMaxPoints));
}

// Adds the point and draws its marker; 0 when the graph is full (said at once
// outside a bounded edit, which says it once itself).
int AddAndDraw(DocumentModel& doc, double x, double y, const std::string& xText, const std::string& yText) {
    // Both the coordinates and their texts are passed: the texts go into the table, the numbers to
    // the drawing hook.
    const int number = AddGraphPoint(doc, xText, yText);
    if (number == 0) {
        // Inside an edit the refusal is only noted. `EditionBornee` reads the flag when the edit
        // ends, rolls back and reports once, however many points were refused.
        if (doc.ListBoxPointsGraphe.InEdit())
            doc.LimitePointsAtteinte = true;
        else
            SignalerLimite(doc);
        return 0;
    }
    doc.PointsHorsHistorique = true;
    if (doc.Hooks.DrawNewPoint) doc.Hooks.DrawNewPoint(x, y, number);
    return number;
}

// The common tail of the grid placements: on a free node, move the chosen
// point there or add a point there.
void PlaceOnNode(DocumentModel& doc, GridNode node) {
    double x = static_cast<double>(node.x), y = static_cast<double>(node.y);
    // An occupied node ends the click here, so neither a move nor an addition can stack a second
    // point on it.
    if (doc.ListBoxPointsGraphe.HasPointAt(x, y)) return;
    std::string xText = fw::Str(static_cast<long long>(node.x));
    std::string yText = fw::Str(static_cast<long long>(node.y));
    MoveChosenPoint(doc, xText, yText);
    if (doc.CanvasLiaison[0].EtatBouton) AddAndDraw(doc, x, y, xText, yText);
}

// Division rounded toward minus infinity, where C++ rounds toward zero. For -5 and 20, `q` starts
// at 0 with remainder -5; the signs differ, so the result is -1 and the pixel falls in the cell
// from -20 to 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// Only `code` is folded, so `group` must be given in upper case: 'r' is found in "RS", but 'R' is
// not found in "rs".
bool CodeInGroup(char code, std::string_view group) {
    // The groups are ASCII, so a plain upper-case fold of the code serves.
    const unsigned char c = static_cast<unsigned char>(code);
    // Bytes outside ASCII belong to no group, and `toupper` is kept from folding them by locale.
    if (c >= 0x80) return false;
    return group.find(static_cast<char>(std::toupper(c))) != std::string_view::npos;
}

// ---- Table edits ------------------------------------------------------------

int AddGraphPoint(DocumentModel& doc, std::string_view xText, std::string_view yText) {
    // Keeps the link matrix square: with 3 points, each old string grows from 3 to 4 characters
    // and the new row gets "0000". The result is the new point's number, which is also the new
    // count.
    GraphTable& t = doc.ListBoxPointsGraphe;
    // Tested before anything is written, so a full graph is left untouched. 0 can signal this
    // because point numbers start at 1.
    if (t.ListCount() >= GraphTable::kMaxPoints) return 0;
    t.AddRow(xText);
    const int count = t.ListCount();
    const int last = count - 1;
    t.SetCell(last, 1, yText);
    for (int row = 0; row < last; ++row) {
        t.AppendLinkZeros(row, 1);
        doc.BackgroundTask();
    }
    t.AppendLinkZeros(last, count);
    return count;
}

// Takes out point n's link position as well as its row, so that positions and point numbers still
// agree. Each later point's number drops by one, so numbers kept elsewhere may then mean another
// point.
void EraseGraphPoint(DocumentModel& doc, int n) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    if (n < 1 || n > t.ListCount()) return;
    t.RemoveLinkPosition(n, n - 1);
    t.RemoveRow(n - 1);
    doc.BackgroundTask();
}

// Writes the code into both points' strings, which keeps the matrix symmetric. A pair with i equal
// to j or a number out of range is ignored, so no point is linked to itself.
void WriteLink(DocumentModel& doc, int i, int j, char c) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int n = t.ListCount();
    if (i == j || i < 1 || j < 1 || i > n || j > n) return;
    // Point j's string first, then point i's, each rebuilt to n characters.
    for (auto [p, q] : {std::pair{j, i}, std::pair{i, j}}) {
        const std::string& s = t.Cell(p - 1, 2);
        if (static_cast<int>(s.size()) == n) {
            t.SetLinkCode(p, q, c);
        } else {
            // A string of the wrong length is cut or padded with '0' before the code goes in. With
            // n = 5, "01", q = 4 and code '2', it becomes "01000" and then "01020".
            std::string rebuilt = s.substr(0, static_cast<size_t>(n));
            rebuilt.resize(static_cast<size_t>(n), '0');
            rebuilt[static_cast<size_t>(q) - 1] = c;
            t.SetCell(p - 1, 2, rebuilt);
        }
    }
}

// ---- Tool state -------------------------------------------------------------

void ActivationBouton(DocumentModel& doc, std::string_view key) {
    // The order matters: a key's place is its index in `CanvasLiaison`, and the rest of the code
    // tests those indices directly (0 create, 1 erase, 2 move, 3 select, 5 code "1").
    static constexpr const char* kKeys[15] = {
        "BevelButtonCreerPoint",  "BevelButtonEffacerPoint", "BevelButtonDeplacerPoint",
        "BevelButtonSelectionnerPoints", "BevelButtonEffacerLien", "BevelButtonLienPositif",
        "BevelButtonLienMurTrans", "BevelButtonLienSONE",     "BevelButtonLienNESE",
        "BevelButtonLienNONE",     "BevelButtonLienNegatif",  "BevelButtonLienMurLong",
        "BevelButtonLienNOSE",     "BevelButtonLienNOSO",     "BevelButtonLienSOSE"};
    // All fifteen are released first, so at most the named button ends up pressed, and an unknown
    // key leaves none.
    for (int i = 0; i < 15; ++i) doc.CanvasLiaison[i].EtatBouton = false;
    for (int i = 0; i < 15; ++i)
        if (fw::SameText(key, kKeys[i])) doc.CanvasLiaison[i].EtatBouton = true;
}

// ---- Linking ----------------------------------------------------------------

void LiaisonEntreDeuxPoints(DocumentModel& doc, int i, int j) {
    if (i == j) return;
    const int n = doc.ListBoxPointsGraphe.ListCount();
    if (i < 1 || j < 1 || i > n || j > n) return;
    const std::string code = doc.PressedLinkCode();
    if (code.size() != 1) return;  // no code chosen, or several: nothing to write
    WriteLink(doc, i, j, code[0]);
    doc.BackgroundTask();
    SetRefreshFlags(doc);
    // The flags are raised in either case; when this setting holds back the redraw, they wait for
    // the next one.
    if (!doc.ListeParametresAffichageWindow[16]) doc.RequestRedraw();
}

// ---- Point placement --------------------------------------------------------

int TestSansGrille(DocumentModel& doc, double x, double y) {
    // A click within 10 of an existing point returns that point's number and changes nothing, so
    // free placement does not pile points up.
    int found = doc.ListBoxPointsGraphe.LastRowWithin(x, y, 10);
    if (found >= 0) return found + 1;
    const bool mayAdd = doc.CanvasLiaison[0].EtatBouton || doc.DessinerUnPolygone || doc.CanvasSommet.EtatBouton;
    const std::string xText = fw::Str(x), yText = fw::Str(y);
    // The move does not depend on `mayAdd`. With only the move tool on, the chosen point moves and
    // the result is still 0, since no point was added.
    MoveChosenPoint(doc, xText, yText);
    if (!mayAdd) return 0;
    return AddAndDraw(doc, x, y, xText, yText);
}

// Runs `edit` as a whole or not at all: if a point was refused for lack of room, the table and the
// state saved below go back to what they were. Returns false when that happened.
bool EditionBornee(DocumentModel& doc, const std::function<void()>& edit) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    // A nested call joins the outer edit. Rolling back and reporting are left to the outermost
    // call, which alone saved the state.
    if (t.InEdit()) {
        edit();
        return !doc.LimitePointsAtteinte;
    }
    // Taken before the edit starts, because the table's own rollback does not cover these members.
    // For the two lists the sizes are enough; the shared pointer keeps the old group alive.
    const bool horsHistorique = doc.PointsHorsHistorique;
    const size_t polygones = doc.ListePolygones.size();
    const size_t couleurs = doc.ListeCouleursPolygonesGraphe.size();
    const std::shared_ptr<fw::Group2D> groupe = doc.PolygonesGroup2D;
    doc.LimitePointsAtteinte = false;
    t.BeginEdit();
    edit();
    const bool refuse = doc.LimitePointsAtteinte;
    doc.LimitePointsAtteinte = false;
    // The other members are restored only if the table really went back, so that they stay in step
    // with it.
    if (refuse && t.RollBackEdit()) {
        // The face records are only ever appended to by the generators.
        if (doc.ListePolygones.size() > polygones) doc.ListePolygones.resize(polygones);
        if (doc.ListeCouleursPolygonesGraphe.size() > couleurs) doc.ListeCouleursPolygonesGraphe.resize(couleurs);
        doc.PolygonesGroup2D = groupe;
        doc.PointsHorsHistorique = horsHistorique;
    }
    // The edit is closed on both paths, and before the message is shown.
    t.EndEdit();
    if (refuse) SignalerLimite(doc);
    return !refuse;
}

// Snaps only near a corner of the cell, within a sixth of the step on both axes. With s = 30 the
// reach is 5: (27, 62) lies in the cell at (0, 60) with remainders 27 and 2, giving node (30, 60),
// while (15, 62) gives none.
std::optional<GridNode> SquareGridNode(int32_t s, int32_t x, int32_t y) {
    if (s <= 0) return std::nullopt;
    // Floor division keeps the remainders between 0 and s - 1 for negative coordinates too.
    const int64_t x0 = FloorDiv(x, s) * s, y0 = FloorDiv(y, s) * s;
    const int64_t rx = x - x0, ry = y - y0;
    const double t = s / 6.0;
    const double lo = t, hi = s - t;
    if (rx <= lo && ry <= lo) return GridNode{x0, y0};
    if (rx >= hi && ry <= lo) return GridNode{x0 + s, y0};
    if (rx >= hi && ry >= hi) return GridNode{x0 + s, y0 + s};
    if (rx <= lo && ry >= hi) return GridNode{x0, y0 + s};
    return std::nullopt;
}

// Unlike the square grid, this gives a node for any position once the step is positive. It takes
// the nearest row, then the nearest node in it. With step 100 and (60, 80) on the first grid, b is
// about 0.92 and a is 0.6, so r = 1, q = 1, f = 0 and c = 0, giving (50, 86).
std::optional<GridNode> TriangularGridNode(int32_t step, int32_t x, int32_t y, bool second) {
    if (step <= 0) return std::nullopt;
    using ModuleDessin::ProduitScalaire;
    const double s = step;
    // 60 degrees in radians: `sc` is half a step and `ss` the distance between rows.
    const double theta = 1.0471975511965976;
    const double sc = s * std::cos(theta), ss = s * std::sin(theta);
    // Lattice vectors: u along a row, p and m the slanting sides, w across rows.
    struct V {
        double x, y;
    };
    V u, p, m;
    double a, b;
    if (!second) {
        u = {s, 0};
        p = {sc, ss};
        m = {-s * std::cos(theta), ss};
        a = ProduitScalaire(0, 0, x, y, 0, 0, s, 0) / std::pow(s, 2);
        b = ProduitScalaire(0, 0, x, y, 0, 0, 0, ss) / std::pow(ss, 2);
    } else {
        // The same lattice with x and y exchanged, so its rows run down the picture.
        u = {0, s};
        p = {ss, sc};
        m = {ss, -s * std::cos(theta)};
        a = ProduitScalaire(0, 0, x, y, 0, 0, 0, s) / std::pow(s, 2);
        b = ProduitScalaire(0, 0, x, y, 0, 0, ss, 0) / std::pow(ss, 2);
    }
    const double r = std::round(b);
    // Row r is reached by q steps along `p` and f along `m`, with q + f = r. In an even row their
    // sideways parts cancel; in an odd row half a step remains.
    const int32_t q = fw::ToInt32(std::ceil(r / 2));
    const int32_t f = fw::ToInt32(std::floor(r / 2));
    const bool even = (static_cast<int64_t>(q) + f) % 2 == 0;
    // Nodes of an even row lie at whole multiples of the step, so `a` is rounded. Those of an odd
    // row lie at c + 1/2, and the nearest one has c = floor(a).
    const int32_t c = fw::ToInt32(even ? std::round(a) : std::floor(a));
    const double nx = c * u.x + q * p.x + f * m.x;
    const double ny = c * u.y + q * p.y + f * m.y;
    // Truncated to whole pixels, as the drawn grid rows are, so that nodes fall on the lines.
    return GridNode{fw::ToInt32(nx), fw::ToInt32(ny)};
}

void TestPointGrilleCarree(DocumentModel& doc, int32_t x, int32_t y) {
    // Away from the cell corners there is no node, and the click does nothing.
    if (auto node = SquareGridNode(doc.PasDuReseau, x, y)) PlaceOnNode(doc, *node);
}

void TestGrilleTriangulaire1(DocumentModel& doc, int32_t x, int32_t y) {
    if (auto node = TriangularGridNode(doc.PasDuReseau, x, y, false)) PlaceOnNode(doc, *node);
}

void TestGrilleTriangulaire2(DocumentModel& doc, int32_t x, int32_t y) {
    if (auto node = TriangularGridNode(doc.PasDuReseau, x, y, true)) PlaceOnNode(doc, *node);
}

// ---- Point clicks -----------------------------------------------------------

namespace {

// Before a generator runs with no link type chosen, only the code "1" button
// stays pressed, so that the generated links get that code.
void ResetLinkButtons(DocumentModel& doc) {
    // When the user has chosen a link type, the buttons stay as they are.
    if (!doc.AucunLienChoisi) return;
    for (int i = 0; i < 16; ++i) doc.DessinBoutonOff(doc.CanvasLiaison[i], "CanvasLiaison", i);
    doc.DessinBoutonOn(doc.CanvasLiaison[5], "CanvasLiaison", 5);
}

// Runs a generator on the table scaled by 100, so that its vertices merge only
// with points they practically coincide with. The coordinates of the points
// that were there before come back with their own texts; the generated points
// are written at a hundredth of the generator's coordinates.
template <class Generator>
void ScaledCall(DocumentModel& doc, Generator&& generate) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int before = t.ListCount();
    // The texts themselves are saved, since multiplying and dividing by 100 and formatting again
    // could change how a coordinate is written.
    std::vector<std::string> texts(2 * static_cast<size_t>(before));
    std::vector<double> scaled(2 * static_cast<size_t>(before));
    for (int row = 0; row < before; ++row) {
        texts[2 * row] = t.Cell(row, 0);
        texts[2 * row + 1] = t.Cell(row, 1);
        scaled[2 * row] = t.X(row) * 100;
        scaled[2 * row + 1] = t.Y(row) * 100;
        t.SetCell(row, 0, fw::Str(scaled[2 * row]));
        t.SetCell(row, 1, fw::Str(scaled[2 * row + 1]));
        doc.BackgroundTask();
    }
    // Scaled along with the table for the length of the call and put back below, so that the
    // generators' lengths match the enlarged coordinates.
    const double echelle = doc.EchelleGenerateurs;
    doc.EchelleGenerateurs = echelle * 100;
    // The whole figure, or nothing when it would pass the graph's bound.
    EditionBornee(doc, [&] {
        generate(doc.PremierPointX * 100, doc.PremierPointY * 100, doc.DeuxiemePointX * 100, doc.DeuxiemepointY * 100);
    });
    doc.EchelleGenerateurs = echelle;
    // Must run even when the figure was refused: the table was enlarged before the edit began, so
    // a rollback returns it to the enlarged coordinates.
    for (int row = 0; row < t.ListCount(); ++row) {
        for (int col = 0; col < 2; ++col) {
            double v = col == 0 ? t.X(row) : t.Y(row);
            // An old point at "12.5" was enlarged to 1250; if it still reads 1250 it gets "12.5"
            // back. If the generator changed the coordinate, the new value is kept and divided by
            // 100 like that of a new point.
            if (row < before && v == scaled[2 * row + col])
                t.SetCell(row, col, texts[2 * row + col]);
            else
                t.SetCell(row, col, fw::Str(v / 100));
        }
        doc.BackgroundTask();
    }
}

}  // namespace

// Works in two steps through `PremierPointChoisi`: the first click stores a point, the second uses
// the pair to build a vertex figure, a polygon or a link. The erase tool is finished at the first
// click.
void ClickOnOvalPointGraphe(DocumentModel& doc, int n, const ShapeGenerators& generators) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    doc.OvalPointGrapheClique = true;
    // With the create tool, a click on an existing point only sets the flag above.
    if (doc.CanvasLiaison[0].EtatBouton) return;
    const int count = t.ListCount();
    if (n < 1 || n > count) return;

    if (!doc.PremierPointChoisi) {
        doc.PremierPointChoisi = true;
        doc.PremierPointX = t.X(n - 1);
        doc.PremierPointY = t.Y(n - 1);
        doc.IndexPremierPoint = n;
        if (!doc.CanvasLiaison[1].EtatBouton) return;
        // Erase point n. Like every edit it ends the redo branch.
        doc.CutRedoBranch();
        // Erasing the last point leaves the other numbers alone; erasing any other shifts the
        // later ones, and only then is this array redimensioned.
        if (n != count) doc.ArrayStringBandelettes.Redim(0, 46);
        EraseGraphPoint(doc, n);
        doc.PremierPointChoisi = false;
        SetRefreshFlags(doc);
        doc.RequestRedraw();
        return;
    }

    // Second click. What it builds is drawn by one redraw at its end, never from
    // the scaled table the generators work in.
    DeferredRedraw oneRedraw(doc);
    doc.CutRedoBranch();
    doc.PremierPointChoisi = false;
    doc.OvalPointGrapheClique = false;
    // With the move tool, a second click on a point builds nothing and only falls through to the
    // deselection below.
    if (!doc.CanvasLiaison[2].EtatBouton) {
        doc.DeuxiemePointX = t.X(n - 1);
        doc.DeuxiemepointY = t.Y(n - 1);
        doc.IndexDeuxiemePoint = n;
        if (doc.CanvasSommet.EtatBouton) {
            ResetLinkButtons(doc);
            ScaledCall(doc, [&](double x1, double y1, double x2, double y2) {
                if (generators.DessinSommet) generators.DessinSommet(doc, x1, y1, x2, y2, doc.TypeSommet);
            });
        } else if (doc.DessinerUnPolygone) {
            ResetLinkButtons(doc);
            ScaledCall(doc, [&](double x1, double y1, double x2, double y2) {
                // The Sierpinski box takes precedence over `TypePolygone`, and the recursion
                // counter restarts at 0 for each figure.
                if (doc.CheckBoxSierpinski.Value) {
                    doc.CompteurRecursif = 0;
                    if (generators.DessinPolygoneFractalSierpinski)
                        generators.DessinPolygoneFractalSierpinski(doc, x1, y1, x2, y2, doc.NbCotesPolygone);
                } else if (doc.TypePolygone == 0) {
                    if (generators.DessinPolygone)
                        generators.DessinPolygone(doc, doc.IndexPremierPoint, x1, y1, doc.IndexDeuxiemePoint, x2, y2,
                                            doc.NbCotesPolygone);
                } else if (doc.TypePolygone == 1) {
                    if (generators.DessinPolygoneCentre)
                        generators.DessinPolygoneCentre(doc, doc.IndexPremierPoint, x1, y1, doc.IndexDeuxiemePoint, x2,
                                                  y2, doc.NbCotesPolygone);
                }
            });
        } else {
            // Clicking the same point twice arrives here with equal numbers: no link is written,
            // but the deselection still follows.
            LiaisonEntreDeuxPoints(doc, doc.IndexPremierPoint, doc.IndexDeuxiemePoint);
        }
    }
    // The select tool keeps its selection, so it leaves before everything is deselected.
    if (doc.CanvasLiaison[3].EtatBouton) return;
    DeselectionnerTousLesPoints(doc);
    SetRefreshFlags(doc);
    doc.RequestRedraw();
}

// Clears the marks in column 3 together with the selection state around them, including a pending
// first point, so the next click on a point counts as a first one.
void DeselectionnerTousLesPoints(DocumentModel& doc) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    DessinMarqueursDeselection(doc);
    for (int row = 0; row < t.ListCount(); ++row) {
        // Cells that are already empty are not written again, which spares needless table edits.
        if (!t.Cell(row, 3).empty()) t.SetCell(row, 3, "");
        doc.BackgroundTask();
    }
    MiseHorsChampCadreSelection(doc);
    Globals::PatternReduit.reset();
    doc.PremierPointChoisi = false;
    doc.SelectionCopieNonVide = false;
    doc.SelectionNonVide = false;
    doc.OvalPointGrapheClique = false;
    if (doc.Hooks.SelectionCleared) doc.Hooks.SelectionCleared();
}

// ---- Whole-graph scaling and shifting ------------------------------------------

namespace {
// The row count is read once, so `f` may change cells but must not add or remove rows.
template <class F>
void ForEachPoint(DocumentModel& doc, F f) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int count = t.ListCount();
    for (int row = 0; row < count; ++row) {
        f(t, row);
        doc.BackgroundTask();
    }
}
}  // namespace

// Brings a graph with negative coordinates back into view, each axis on its own. The minima start
// at 0, so an axis without negatives does not move. With a step of 20 and a lowest x of -40, the
// margin is 60: -40 becomes 60 and 10 becomes 110.
void DecalagePoints(DocumentModel& doc) {
    double minX = 0, minY = 0;
    ForEachPoint(doc, [&](GraphTable& t, int row) {
        if (t.X(row) < minX) minX = t.X(row);
        if (t.Y(row) < minY) minY = t.Y(row);
    });
    const double margin = 3.0 * doc.PasDuReseau;
    if (minX < 0)
        ForEachPoint(doc, [&](GraphTable& t, int row) { t.SetCell(row, 0, fw::Str(t.X(row) - minX + margin)); });
    if (minY < 0)
        ForEachPoint(doc, [&](GraphTable& t, int row) { t.SetCell(row, 1, fw::Str(t.Y(row) - minY + margin)); });
}

// Scales points and stroke widths about the origin. The drawn layers are left alone, unlike in
// `ZoomingDessin`.
void HomothetieGraphe(DocumentModel& doc, double f) {
    ForEachPoint(doc, [&](GraphTable& t, int row) {
        t.SetCell(row, 0, fw::Str(f * t.X(row)));
        t.SetCell(row, 1, fw::Str(f * t.Y(row)));
    });
    doc.LargeurBande *= f;
    doc.LargeurContours *= f;
    doc.LargeurTraitMedian *= f;
}

void DecalagePointsGraphe(DocumentModel& doc, int32_t dx, int32_t dy) {
    ForEachPoint(doc, [&](GraphTable& t, int row) {
        t.SetCell(row, 0, fw::Str(t.X(row) + dx));
        t.SetCell(row, 1, fw::Str(t.Y(row) + dy));
    });
    // The layers move by the same amount as the points, so what is already drawn stays on them.
    // Null entries are skipped.
    for (fw::Group2D* layer : doc.DrawnLayers()) {
        if (!layer) continue;
        layer->X += dx;
        layer->Y += dy;
    }
}

void ZoomingDessin(DocumentModel& doc, int32_t oldStep, int32_t newStep) {
    // Both steps must be positive: the old one is a divisor, and a zero ratio would collapse the
    // graph onto the origin.
    if (oldStep <= 0 || newStep <= 0) return;
    doc.DecalageX = 0;
    doc.DecalageY = 0;
    doc.CanvasImage1.DeltaX = 0;
    doc.CanvasImage1.DeltaY = 0;
    // The cast avoids integer division: from 20 to 30 the ratio is 1.5, not 1.
    const double r = static_cast<double>(newStep) / oldStep;
    doc.LargeurBande *= r;
    doc.LargeurContours *= r;
    doc.LargeurTraitMedian *= r;
    // This list holds copies of the three widths, refreshed here to stay in step.
    doc.ListeParametresCourbeDoubleWindow[1] = doc.LargeurBande;
    doc.ListeParametresCourbeDoubleWindow[2] = doc.LargeurContours;
    doc.ListeParametresCourbeDoubleWindow[3] = doc.LargeurTraitMedian;
    ForEachPoint(doc, [&](GraphTable& t, int row) {
        t.SetCell(row, 0, fw::Str(t.X(row) * r));
        t.SetCell(row, 1, fw::Str(t.Y(row) * r));
    });
    // A layer is drawn at its position plus its scale times its shapes: scaling
    // it about the origin scales both, so that it stays on the scaled points.
    for (fw::Group2D* layer : doc.DrawnLayers()) {
        if (!layer) continue;
        // A shape at 5 in a layer at 10 with scale 2 is drawn at 20. With r = 1.5 the layer is at
        // 15 with scale 3, and the shape at 30, which is 1.5 times 20.
        layer->X *= r;
        layer->Y *= r;
        layer->Scale *= r;
    }
}
