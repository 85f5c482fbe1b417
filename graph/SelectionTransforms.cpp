/*
 * Rewrites the coordinate cells of the selected rows in place to mirror, turn or nudge them, and
 * holds the settings of the slider that gives the turning angle. A button press arrives with its
 * index, releases the row of buttons, ends the Bezier editing and runs one action. Mirrors and
 * turns first take the mean of the qualifying rows, then rewrite those rows from it. The selection
 * marks in the table pick the rows, so they may be cleared only after the coordinates are written.
 * The shared ending does that, then raises the refresh flags and asks for the redraw.
 */
#include "graph/SelectionTransforms.h"

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphModel.h"
#include "graph/Selection.h"

using namespace ModuleDessin;

namespace {

void SetRefreshFlags(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
}

// The common end of every modification: no point selected, one recompute of
// the changed graph.
void Terminer(DocumentModel& doc) {
    DeselectionnerTousLesPoints(doc);
    SetRefreshFlags(doc);
    doc.RequestRedraw();
}

// The rows that the mirrors and turns act on: selected, and with neither
// coordinate cell holding the text "10000" (such rows neither move nor count
// in the mean).
bool Qualifie(const GraphTable& t, int row) {
    // The test compares text, not numbers: a cell reading "10000.5" still qualifies. The mean and
    // the rewriting both use this test, so they agree on the rows.
    return t.IsSelected(row) && t.Cell(row, 0) != "10000" && t.Cell(row, 1) != "10000";
}

// The mean point of the qualifying rows; false when there is none.
bool PointMoyen(DocumentModel& doc, double& mx, double& my) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    double sx = 0, sy = 0;
    int count = 0;
    for (int row = 0; row < t.ListCount(); ++row) {
        if (Qualifie(t, row)) {
            sx += t.X(row);
            sy += t.Y(row);
            ++count;
        }
        doc.BackgroundTask();
    }
    // Leaves `mx` and `my` untouched and avoids dividing by zero. For X values 10, 20 and 60 the
    // mean is 90 / 3 = 30.
    if (count == 0) return false;
    mx = sx / count;
    my = sy / count;
    return true;
}

// Mirrors one coordinate column of the qualifying rows about the line through
// their mean: v becomes m + (m - v).
void Symetrie(DocumentModel& doc, int column) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    double mx = 0, my = 0;
    if (PointMoyen(doc, mx, my)) {
        // The mean is fixed before the first write, so rows already mirrored don't shift the axis
        // for the later ones. With m = 30, a value of 10 becomes 30 + (30 - 10) = 50.
        const double m = column == 0 ? mx : my;
        for (int row = 0; row < t.ListCount(); ++row) {
            if (Qualifie(t, row)) t.SetCell(row, column, fw::Str(m + (m - (column == 0 ? t.X(row) : t.Y(row)))));
            doc.BackgroundTask();
        }
    }
    // Runs even when no row qualified, so the selection is cleared in that case too.
    Terminer(doc);
}

}  // namespace

void SelectionRotationM(DocumentModel& doc, int32_t angle) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    double mx = 0, my = 0;
    if (PointMoyen(doc, mx, my)) {
        // Degrees to radians: 90 gives about 1.5708.
        const double a = angle * 3.141592653589793 / 180;
        for (int row = 0; row < t.ListCount(); ++row) {
            if (Qualifie(t, row)) {
                // Both new coordinates are computed from the old pair before either cell is
                // written; writing X first would feed the turned X into the new Y.
                const Point2D p = RotationXY(mx, my, t.X(row), t.Y(row), a);
                t.SetCell(row, 0, fw::Str(p.x));
                t.SetCell(row, 1, fw::Str(p.y));
            }
            doc.BackgroundTask();
        }
    }
    Terminer(doc);
}

void SelectionSymetrieAxeHorizontalM(DocumentModel& doc) { Symetrie(doc, 1); }

void SelectionSymetrieAxeVerticalM(DocumentModel& doc) { Symetrie(doc, 0); }

void DecalageSelection(DocumentModel& doc, double dx, double dy) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    for (int row = 0; row < t.ListCount(); ++row) {
        if (t.IsSelected(row)) {
            // A zero offset skips its column, so that cell keeps its exact text instead of being
            // formatted again.
            if (dx != 0) t.SetCell(row, 0, fw::Str(t.X(row) + dx));
            if (dy != 0) t.SetCell(row, 1, fw::Str(t.Y(row) + dy));
        }
        doc.BackgroundTask();
    }
}

void CanvasModification_MouseDown_Individuel(DocumentModel& doc, int index) {
    if (index < 0 || index >= static_cast<int>(doc.CanvasModification.size())) return;
    for (int i = 0; i < static_cast<int>(doc.CanvasModification.size()); ++i) {
        doc.DessinBoutonOff(doc.CanvasModification[i], "CanvasModification", i);
        doc.BackgroundTask();
    }
    // Comes before the action, while the table still holds the old coordinates.
    doc.FinEditionBezier();
    doc.DessinBoutonOn(doc.CanvasModification[index], "CanvasModification", index);

    const int32_t angle = doc.CanvasSliderAngleRotation.ValeurCurseurM;
    switch (index) {
        case 0: SelectionSymetrieAxeVerticalM(doc); break;
        case 1: SelectionSymetrieAxeHorizontalM(doc); break;
        // The nudges don't end themselves, unlike the mirrors and turns, so each one calls
        // `Terminer` here. Y grows downwards, hence -1 for up.
        case 2: DecalageSelection(doc, -1, 0); Terminer(doc); break;
        case 3: DecalageSelection(doc, 1, 0); Terminer(doc); break;
        case 4: DecalageSelection(doc, 0, -1); Terminer(doc); break;
        case 5: DecalageSelection(doc, 0, 1); Terminer(doc); break;
        case 6: SelectionRotationM(doc, -angle); break;
        case 7: SelectionRotationM(doc, angle); break;
        default: break;
    }
}

std::string CanvasSliderAngleRotation_OpenIndividuel(DocumentModel& doc, fw::Color fond, int32_t largeur) {
    SliderTroisCurseursState& s = doc.CanvasSliderAngleRotation;
    s.CouleurCurseurGauche = fw::Color(0, 0, 0);
    s.CouleurCurseurMilieu = fw::Color(255, 255, 255);
    s.CouleurCurseurDroit = fw::Color(255, 255, 255);
    s.CouleurFond = fond;
    s.CouleurCadre = fond;
    s.CouleursGraduations = fw::Color::HSV(0, 0, fond.Value() + 0.3);
    s.NbDivisions = 1;
    s.NbSubDivisions = 17;
    s.Contrainte = 4;
    s.Minimum = 0;
    s.Maximum = 180;
    s.ValeurCurseurM = 0;
    // Converted last, once the range and divisions of the slider are set.
    s.xCurseurMilieu = fw::ToInt32(s.ConversionValuePosition(s.ValeurCurseurM, largeur));
    return CanvasSliderAngleRotation_MouseDragInduviduel(doc);
}

std::string CanvasSliderAngleRotation_MouseDragInduviduel(const DocumentModel& doc) {
    return fw::Str(doc.CanvasSliderAngleRotation.ValeurCurseurM) + "\u00B0";
}
