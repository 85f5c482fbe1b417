// The modification buttons of the toolbar: they mirror, nudge and turn the
// selected points in place, then clear the selection and recompute the
// drawing. Link strings are never touched. Mirrors and turns work about the
// mean point of the selected rows, leaving out (neither moved nor counted)
// every row whose X or Y cell is the text "10000"; the nudges move every
// selected row. Every change of coordinates reruns the graph stage, since it
// changes the corners' angles and the order of their neighbours.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Color.h"

class DocumentModel;

// Turns the selected points about their mean point by `angle` whole
// degrees, anticlockwise on the screen for a positive angle; then clears the
// selection and recomputes.
void SelectionRotationM(DocumentModel& doc, int32_t angle);
// Mirrors the selected points about the horizontal line through their mean Y
// (Y changes); then clears the selection and recomputes.
void SelectionSymetrieAxeHorizontalM(DocumentModel& doc);
// The same about the vertical line through their mean X (X changes).
void SelectionSymetrieAxeVerticalM(DocumentModel& doc);
// Moves the selected points by (dx, dy) graph units, unsnapped; no redraw.
void DecalageSelection(DocumentModel& doc, double dx, double dy);

// A press of modification button `index` (0 to 7): the eight buttons and the
// Bezier button drawn released, the canvas's mask and Bezier overlays off,
// the button drawn pressed (it stays so), then its action: 0 vertical mirror,
// 1 horizontal mirror, 2 to 5 nudge by one unit left, right, up, down, 6 turn
// clockwise and 7 anticlockwise by the rotation slider's angle. Every action
// ends with the selection cleared and one recompute.
void CanvasModification_MouseDown_Individuel(DocumentModel& doc, int index);

// The rotation slider's settings when it opens, `fond` being the window's
// background colour and `largeur` the slider's width: 0 to 180 degrees, the
// middle cursor only, at 0. Returns the text of the angle's label, "0°".
std::string CanvasSliderAngleRotation_OpenIndividuel(DocumentModel& doc, fw::Color fond, int32_t largeur);
// The label's text after a drag of the slider: its angle and "°".
std::string CanvasSliderAngleRotation_MouseDragInduviduel(const DocumentModel& doc);
