// The Bezier editing of the strands, switched by the document window's
// (hidden) toggle `BoutonBezier`.
#pragma once

#include "render/Redraw.h"

class DocumentModel;

// The toggle's handler, its state already switched. On: the canvas goes to
// its Bezier mode and shows the curves, the interlace is recomputed and
// redrawn (DessinDesEntrelacs), every strand becomes an editable curve
// ("aller") and the canvas is shown. Off: the curves' edits go into the trait
// table ("retour"), the outlines are computed again from it and redrawn
// (DessinDesEntrelacsBezier, with the graph unchanged and new parameters),
// and the canvas leaves its Bezier mode, mask and curves and is shown.
void BoutonBezier_MouseDown_Individuel(DocumentModel& doc, const VueCanvas& vue);
