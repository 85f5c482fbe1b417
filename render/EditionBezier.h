// The Bezier editing of the strands, switched by the document window's
// (hidden) toggle `BoutonBezier`.
#pragma once

#include "render/Redraw.h"

class DocumentModel;

// The toggle's handler, its state already switched.
//
// On: the canvas goes to its Bezier mode, the five Bezier-edit tool buttons
// are shown, the canvas gets a new picture of its size (white, as a new
// picture comes) seen through a mid-grey mask of the same size, which veils
// the drawing, and shows the curves; the interlace is recomputed and redrawn
// (DessinDesEntrelacs, with the refresh flags as they stand), every strand
// becomes an editable curve ("aller") and the canvas is shown.
//
// Off: the curves' edits go into the trait table ("retour"), the tool
// buttons are hidden, the outlines are computed again from the table and
// redrawn (DessinDesEntrelacsBezier, with the graph unchanged and new
// parameters), the canvas leaves its Bezier mode and stops showing the mask
// and the curves (both stay on it), and is shown.
void BoutonBezier_MouseDown_Individuel(DocumentModel& doc, const VueCanvas& vue);

// Another tool ends the editing: the toggle is drawn released and the edits
// are stored and drawn as its release does. Nothing while it is released.
void QuitterEditionBezier(DocumentModel& doc, const VueCanvas& vue);

// Makes the tool-palette, modification and polygon buttons of `doc` end the
// editing with QuitterEditionBezier over `vue` (DocumentHooks::QuitterEditionBezier).
void BrancherEditionBezier(DocumentModel& doc, VueCanvas vue);
