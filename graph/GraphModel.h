// The graph model: points and links of the graph table, point placement (free
// and on the square and triangular grids), the two-click protocol of the point
// tools, and moving and scaling the whole graph.
//
// Point numbers count from 1 (row + 1 of the graph table). Link codes:
// "0" none, "1"/"2" crossings of either sense, "3" transverse wall, "4"
// longitudinal wall, "R"/"S" oriented crossings, "T"/"U" oriented transverse
// walls, "V"/"W" oriented longitudinal walls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "graph/ShapeGenerators.h"

class DocumentModel;

// ---- Code groups (a code belongs when it occurs in the group's text, ignoring case)
inline constexpr std::string_view kGroupeCroisementsPositifs = "1RS";
inline constexpr std::string_view kGroupeCroisements = "12RS";
inline constexpr std::string_view kGroupeMursTransverses = "3TU";
inline constexpr std::string_view kGroupeMursLongitudinaux = "4VW";
inline constexpr std::string_view kGroupeMursEtOrientes = "34RSTUVW";
inline constexpr std::string_view kGroupeSimples = "134";
inline constexpr std::string_view kGroupeCroisementsEncapsulation = "125678ABCDRS";
bool CodeInGroup(char code, std::string_view group);

// ---- Table edits ---------------------------------------------------------------
// Adds a point with the given coordinate texts; every link string gains a "0"
// for it and its own string is all "0". Returns its number; 0, adding nothing,
// when the graph already holds GraphTable::kMaxPoints points. No redraw.
int AddGraphPoint(DocumentModel& doc, std::string_view xText, std::string_view yText);

// One bound for every way points are made. A point that the tools would add
// to a full graph is refused: a single click says so at once; an edit that
// adds many (a generator, a paste) runs through EditionBornee, which takes the
// whole edit back when any of its points was refused (the points and links it
// made, the face records it wrote) and says so once. True when the edit was
// kept. Inside another bounded edit, the outer one decides.
bool EditionBornee(DocumentModel& doc, const std::function<void()>& edit);
// Erases point n: its row goes and every other link string loses character n;
// later points take the next lower numbers.
void EraseGraphPoint(DocumentModel& doc, int n);
// Writes code c at both ends of the link i-j, rebuilding both link strings to
// one character per point. No flag, no redraw; nothing for i = j or a number
// outside the table.
void WriteLink(DocumentModel& doc, int i, int j, char c);

// ---- Tool state ------------------------------------------------------------------
// Releases tool buttons 0 to 14 and presses the one of the key ("BevelButton"
// + CreerPoint, EffacerPoint, DeplacerPoint, SelectionnerPoints, EffacerLien,
// LienPositif, LienMurTrans, LienSONE, LienNESE, LienNONE, LienNegatif,
// LienMurLong, LienNOSE, LienNOSO, LienSOSE), ignoring letter case; an unknown
// key leaves all fifteen released. The look of the buttons is left as it was.
void ActivationBouton(DocumentModel& doc, std::string_view key);

// ---- Linking ---------------------------------------------------------------------
// Links i and j with the code of the pressed code button (erase link writes
// "0"), sets the three refresh flags and, unless fast display is on, redraws.
// Nothing at all happens for i = j, for a number outside the table, or when
// no code button or more than one is pressed.
void LiaisonEntreDeuxPoints(DocumentModel& doc, int i, int j);

// ---- Point placement ---------------------------------------------------------------
// Free placement at (x, y): the point within reach (|dx| < 10 and |dy| < 10,
// the highest number winning) is returned unchanged. Otherwise the chosen point
// moves there (move-point tool with a first point chosen; then a redraw) and a
// point is added there when the create-point tool, a polygon tool or the
// vertex-figure tool is on. Returns the point found or added, else 0.
int TestSansGrille(DocumentModel& doc, double x, double y);

struct GridNode {
    int64_t x = 0, y = 0;
    friend bool operator==(GridNode a, GridNode b) { return a.x == b.x && a.y == b.y; }
};
// The square-grid node of step s that captures (x, y) (within s / 6 on both
// axes), if any. No node for a step that is not positive.
std::optional<GridNode> SquareGridNode(int32_t s, int32_t x, int32_t y);
// The node of the first triangular grid (horizontal rows of nodes; `second`:
// the grid reflected in y = x) for (x, y): the nearest node of the nearest row.
// No node for a step that is not positive.
std::optional<GridNode> TriangularGridNode(int32_t s, int32_t x, int32_t y, bool second);

// Placement on the grids: on a free node, adds a point (create-point tool) or
// moves the chosen point there (move-point tool; then a redraw).
void TestPointGrilleCarree(DocumentModel& doc, int32_t x, int32_t y);
void TestGrilleTriangulaire1(DocumentModel& doc, int32_t x, int32_t y);
void TestGrilleTriangulaire2(DocumentModel& doc, int32_t x, int32_t y);

// ---- Point clicks --------------------------------------------------------------------
// The two-click protocol of the point tools for a click on point n.
void ClickOnOvalPointGraphe(DocumentModel& doc, int n, const ShapeGenerators& generators = ShapeGenerators());

// Deselects every point: draws every point's marker in its unselected colour
// into the canvas picture, empties every selection mark, parks the floating
// controls, drops `Globals::PatternReduit`, clears `PremierPointChoisi`,
// `SelectionCopieNonVide`, `SelectionNonVide` and `OvalPointGrapheClique`,
// and tells the view (graph/Selection.h).
void DeselectionnerTousLesPoints(DocumentModel& doc);

// ---- Whole-graph scaling and shifting (none of them redraws) -----------------------------
// Brings a graph reaching into negative coordinates back to three grid steps
// from the edge, each axis on its own.
void DecalagePoints(DocumentModel& doc);
// Scales the points and the three stroke widths by f about the origin.
void HomothetieGraphe(DocumentModel& doc, double f);
// Shifts the points and the eight drawn layers by (dx, dy).
void DecalagePointsGraphe(DocumentModel& doc, int32_t dx, int32_t dy);
// Scales the points, the widths (and curve parameters 1 to 3) and the eight
// drawn layers by new / old step, and resets the shift and the canvas pan.
// Nothing happens when either step is not positive.
void ZoomingDessin(DocumentModel& doc, int32_t oldStep, int32_t newStep);
