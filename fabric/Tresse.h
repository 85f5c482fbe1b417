// The braid built from the weave pattern: a graph of points on a staggered
// lattice whose diagonals are all crossings, the sense of each crossing given
// by one cell of the pattern (fabric/Armure.h, the braid's reading).
//
// With the grid step s = 60, H cells per row and V rows, n = floor(H / 2) + 1:
// lattice rows k = 1 to V + 1 lie at y = 30 (k - 1) + 60; odd rows hold n
// points at x = 60 j, even rows are shifted by half a step (x = 60 j + 30)
// and hold n points when H is odd, n - 1 when it is even. Between lattice
// rows i and i + 1 lie the H diagonals of pattern row i, taken from the left:
// point by point, each point's lower-left link before its lower-right one,
// each link that exists takes the next cell. A set cell links the lower-right
// diagonal with "1" and the lower-left one with "2"; a clear cell the reverse.
// The braid is drawn as a straight-line ("zellige") interlace with the
// settings of a braid.
#pragma once

class DocumentModel;

namespace Tresse {

// Records the drawing as it stands as a state of the undo history, when an
// edit that no redraw has recorded yet (points placed with fast display on)
// is not in it. The weaving button calls it before it shows the editor, while
// the stored pattern is still the one the drawing was made with, so that the
// drawing the braid replaces is one undo away.
void EnregistrerDessinEnCours(DocumentModel& doc);

// Replaces the document's graph by the braid of `Globals::ArmureTissus`, as
// one edit: the redo branch is cut and the braid is drawn by one redraw,
// which records it as one state. Places the points and links with the graph
// tools (free placement, linking with the crossing buttons pressed), writes
// the braid's settings and the two corners of the pattern tile, and leaves
// the link tool of the last link pressed.
void DessinerLeTissu(DocumentModel& doc);

}  // namespace Tresse
