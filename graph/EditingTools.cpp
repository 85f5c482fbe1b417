/*
 * Turns presses on the tool palette and mouse events on the canvas into changes to the document
 * model, its graph table above all. A palette press leaves one link button down, and the canvas
 * handlers then read that button's EtatBouton together with ModeActif to decide what a press, drag
 * or release does. A frame selection passes through them in order: the press stores the starting
 * corner in CadreSelection, the drag rewrites the other corner and marks the enclosed rows, and
 * the release builds the floating picture that later moves carry under the pointer. Rows of the
 * table count from 0 while point numbers count from 1, so the handlers convert between them. View
 * updates go out through optional hooks, which may be unset.
 */
#include "graph/EditingTools.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphModel.h"
#include "graph/Selection.h"

using namespace ModuleDessin;

namespace {

constexpr double kDemiPi = 1.5707963267948966;
// The polygon preview stands this far from the middle of the edge it shows.
constexpr double kDistanceApercu = 70;

void Notify(const std::function<void()>& hook) {
    if (hook) hook();
}

bool Mode(const DocumentModel& doc, const char* mode) { return fw::SameText(doc.CanvasImage1.ModeActif, mode); }

void SetRefreshFlags(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
}

// Holds one '0' per graph point, so it has to be rebuilt whenever the number of points may have
// changed.
void ChaineDeZerosCourante(DocumentModel& doc) {
    doc.ChaineDeZeros.assign(static_cast<size_t>(doc.ListBoxPointsGraphe.ListCount()), '0');
}

// Releases the vertex-figure button, if `always` or when it is pressed.
void RelacherSommet(DocumentModel& doc, bool always) {
    if (always || doc.CanvasSommet.EtatBouton) doc.DessinBoutonOff(doc.CanvasSommet, "CanvasSommet");
}

// ---- Mouse-down ------------------------------------------------------------------------

void MouseDownBezier(DocumentModel& doc, int32_t x, int32_t y) {
    // Slot 0 of the curve array is never visited, here or in the drag handler; curves count from 1
    // and a slot may be null.
    auto& curves = doc.CanvasImage1.ArrayBezierCurves;
    const int last = static_cast<int>(curves.size()) - 1;
    bool picked = false;
    for (int i = 1; i <= last; ++i) {
        BezierCurve* c = curves[static_cast<size_t>(i)].get();
        if (!c) continue;
        // The hit test comes before the deselection, and each curve is deselected whether hit or
        // not. The picked flag lets the lowest-numbered curve under the mouse win where several
        // overlap.
        const int32_t n = c->getNumeroDuPointActif(x, y);
        c->deselectPoint();
        if (n != -1 && !picked) {
            doc.NumeroCourbeDeBezierSelectionnee = i;
            c->selectPoint(n);
            c->AfficherTangentes(n);
            picked = true;
        }
    }
    // Needs a second pass because the selected number is settled only once the first loop ends.
    // When nothing was hit the number keeps its earlier value, so that curve's tangents stay
    // shown.
    for (int i = 1; i <= last; ++i) {
        BezierCurve* c = curves[static_cast<size_t>(i)].get();
        if (c && i != doc.NumeroCourbeDeBezierSelectionnee) c->CacherTangentes();
    }
}

void SnapSelonLaGrille(DocumentModel& doc, PositionGraphe g) {
    // A grid name that matches none of the four leaves the graph untouched.
    const std::string& grille = doc.TypeGrille;
    if (fw::SameText(grille, "carree")) {
        TestPointGrilleCarree(doc, g.x, g.y);
    } else if (fw::SameText(grille, "triangulaire1")) {
        TestGrilleTriangulaire1(doc, g.x, g.y);
    } else if (fw::SameText(grille, "triangulaire2")) {
        TestGrilleTriangulaire2(doc, g.x, g.y);
    } else if (fw::SameText(grille, "SansGrille")) {
        TestSansGrille(doc, g.x, g.y);
    }
}

}  // namespace

// ---- Tool palette ---------------------------------------------------------------------

void CanvasLiaison_MouseDown_Individuel(DocumentModel& doc, int k) {
    if (k < 0 || k >= static_cast<int>(doc.CanvasLiaison.size())) return;
    // Every link and polygon button is released before button k is pressed, so two tools are never
    // down together.
    for (int i = 0; i < static_cast<int>(doc.CanvasLiaison.size()); ++i)
        doc.DessinBoutonOff(doc.CanvasLiaison[i], "CanvasLiaison", i);
    for (int i = 0; i < static_cast<int>(doc.CanvasPolygone.size()); ++i)
        doc.DessinBoutonOff(doc.CanvasPolygone[i], "CanvasPolygone", i);
    doc.DessinerUnPolygone = false;
    doc.CheckBoxSierpinski.Value = false;
    doc.CheckBoxRelierAuCentre.Value = false;
    Notify(doc.Hooks.CheckBoxesChanged);
    doc.FinEditionBezier();
    doc.DessinBoutonOn(doc.CanvasLiaison[k], "CanvasLiaison", k);
    // Must come before the branches below, since the last of them sets the mode to "Main" for the
    // hand tool.
    doc.CanvasImage1.ModeActif.clear();
    Notify(doc.Hooks.CanvasArrowCursor);

    // Tool 3 meets both this test and the next: it clears the selection and also counts as having
    // no link chosen.
    if (k >= 3) DeselectionnerTousLesPoints(doc);
    if (k <= 3) {
        doc.AucunLienChoisi = true;
        RelacherSommet(doc, false);
        if (k == 2) doc.PremierPointChoisi = false;
    } else if (k == 4) {
        doc.AucunLienChoisi = false;
        RelacherSommet(doc, true);
    } else if (k <= 14) {
        // Link tools 5 to 14 leave the vertex-figure button as it is, so a figure can be drawn
        // with the link code just picked.
        doc.AucunLienChoisi = false;
    } else {
        doc.CanvasImage1.ModeActif = "Main";
    }
}

// ---- Canvas events ----------------------------------------------------------------------

int PointSousLaSouris(const DocumentModel& doc, PositionGraphe p) {
    return doc.ListBoxPointsGraphe.LastRowWithin(p.x, static_cast<double>(p.y) + 3, 10);
}

void CanvasImage1_OpenIndividuel(DocumentModel& doc) {
    doc.CanvasImage1.DessinGrille = false;
    doc.CanvasImage1.FacteurZoom = 1.0;
}

void CanvasImage1_MouseDownIndividuel(DocumentModel& doc, int32_t x, int32_t y, const ShapeGenerators& generators) {
    if (Mode(doc, "Main")) return;
    if (Mode(doc, "BezierCurve")) {
        MouseDownBezier(doc, x, y);
        return;
    }
    GraphTable& t = doc.ListBoxPointsGraphe;
    const PositionGraphe g = VersGraphe(doc.CanvasImage1, {x, y});
    ChaineDeZerosCourante(doc);

    const int hit = PointSousLaSouris(doc, g);
    if (hit >= 0) {
        doc.OvalPointGrapheClique = true;
        t.SetCell(hit, 3, GraphTable::kSelectionMark);
        DessinMarqueurPoint(doc, t.X(hit), t.Y(hit), kMarqueurSelectionne);
        // The click protocol takes a point number, hence row + 1: a hit on row 0 is point 1.
        ClickOnOvalPointGraphe(doc, hit + 1, generators);
        return;
    }

    const bool outilDeplacer = doc.CanvasLiaison[2].EtatBouton;
    // After a press on a point, the next press in empty space only clears the click flag and sets
    // the mode; it neither creates, frames nor pastes. The move tool is exempt, because its press
    // in empty space is the destination.
    const bool arme = !doc.OvalPointGrapheClique || outilDeplacer;
    if (arme) {
        if (doc.CanvasLiaison[0].EtatBouton || outilDeplacer) {
            SnapSelonLaGrille(doc, g);
            // Snapping may have added a point, so the string built at the start of the press could
            // be one character short.
            ChaineDeZerosCourante(doc);
            if (outilDeplacer) DeselectionnerTousLesPoints(doc);
        }
        if (doc.CanvasLiaison[3].EtatBouton) {
            // Both corners start at the press, in canvas pixels rather than graph coordinates: a
            // press at (40, 25) stores "40;25;40;25".
            const std::string sx = fw::Str(x), sy = fw::Str(y);
            doc.CadreSelection = sx + ";" + sy + ";" + sx + ";" + sy;
        }
        if (doc.SelectionCopieNonVide) {
            SelectionCollerM(doc, g.x, g.y);
            DeselectionnerTousLesPoints(doc);
        }
        if (doc.SelectionNonVide) {
            SelectionDeplacerM(doc, g.x, g.y);
            DeselectionnerTousLesPoints(doc);
        }
    }
    doc.OvalPointGrapheClique = false;
    doc.CanvasImage1.ModeActif = "CadreSelection";
}

void CanvasImage1_MouseDragIndividuel(DocumentModel& doc, int32_t x, int32_t y) {
    if (Mode(doc, "BezierCurve")) {
        auto& curves = doc.CanvasImage1.ArrayBezierCurves;
        const int i = doc.NumeroCourbeDeBezierSelectionnee;
        // The selected number may be out of range or point to an empty slot; the repaint is then
        // still requested.
        if (i >= 1 && i < static_cast<int>(curves.size()) && curves[static_cast<size_t>(i)]) {
            BezierCurve& c = *curves[static_cast<size_t>(i)];
            c.MovePoint(c.PointSelectionne, x, y);
        }
        Notify(doc.Hooks.CanvasRepaint);
        return;
    }
    if (!doc.CanvasLiaison[3].EtatBouton) return;

    // A frame that no press has started starts at the pointer.
    if (fw::CountFields(doc.CadreSelection, ";") < 4) {
        const std::string sx = fw::Str(x), sy = fw::Str(y);
        doc.CadreSelection = sx + ";" + sy + ";" + sx + ";" + sy;
    }
    // Only fields 3 and 4 follow the mouse; fields 1 and 2 keep the starting corner.
    doc.CadreSelection = MatriceEcritureElementIJ(doc.CadreSelection, 1, 3, "/", ";", fw::Str(x));
    doc.CadreSelection = MatriceEcritureElementIJ(doc.CadreSelection, 1, 4, "/", ";", fw::Str(y));
    double cell[4];
    for (int j = 0; j < 4; ++j) cell[j] = fw::Val(MatriceLectureElementIJ(doc.CadreSelection, 1, j + 1, "/", ";"));
    // Sorted copies let the frame be dragged in any direction. Pressing at (120, 80) and dragging
    // to (40, 100) stores "120;80;40;100" but tests x from 40 to 120 and y from 80 to 100. The
    // unsorted cells are kept for the frame hook, which needs the corner under the mouse.
    double x1 = cell[0], y1 = cell[1], x2 = cell[2], y2 = cell[3];
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);

    doc.SelectionNonVide = false;
    GraphTable& t = doc.ListBoxPointsGraphe;
    const double dx = doc.CanvasImage1.DeltaX, dy = doc.CanvasImage1.DeltaY;
    for (int row = 0; row < t.ListCount(); ++row) {
        // Adding the pan offset brings the point into the canvas pixels the frame is stored in.
        const double px = t.X(row) + dx, py = t.Y(row) + dy;
        const bool inside = x1 <= px && px <= x2 && y1 <= py && py <= y2;
        const fw::Color couleur = inside ? kMarqueurSelectionne : CouleurMarqueur(doc, row);
        if (doc.Hooks.DrawViewMarker) doc.Hooks.DrawViewMarker(fw::ToInt32(px - 3), fw::ToInt32(py - 3), couleur);
        if (inside) {
            t.SetCell(row, 3, GraphTable::kSelectionMark);
            doc.SelectionNonVide = true;
        } else if (!t.Cell(row, 3).empty()) {
            t.SetCell(row, 3, "");
        }
        doc.BackgroundTask();
    }
    CalculLargeurHauteurSelection(doc);
    if (doc.Hooks.ShowSelectionFrame)
        doc.Hooks.ShowSelectionFrame(doc, fw::ToInt32(cell[2]), fw::ToInt32(cell[3]));
}

void CanvasImage1_MouseUpIndividuel(DocumentModel& doc, int32_t /*x*/, int32_t /*y*/) {
    Notify(doc.Hooks.MenusChanged);
    const bool cadre = doc.CanvasLiaison[3].EtatBouton;
    const bool deplacer = doc.CanvasLiaison[2].EtatBouton;

    if (cadre && (doc.SelectionNonVide || doc.SelectionCopieNonVide)) {
        if (auto picture = ImageDeLaSelection(doc)) {
            // The size is read before the picture is moved into the document, as the local pointer
            // is empty afterwards.
            const int w = picture->Width(), h = picture->Height();
            doc.CanvasSelectionImage = std::move(picture);
            Notify(doc.Hooks.FloatingControlsChanged);
            if (const auto& motif = Globals::Pattern) {
                const double x0 = fw::Val(fw::NthField(doc.MotifTissusCoinHautGauche, ";", 1));
                const double y0 = fw::Val(fw::NthField(doc.MotifTissusCoinHautGauche, ";", 2));
                auto reduit = fw::Picture::New(w, h, 32);
                // The tile is cut from the pattern at the selection's place relative to the
                // pattern's own corner: with LeftSelection 150 and a corner x of 100, copying
                // starts at source x 50.
                reduit->Graphics().DrawPicture(*motif, 0, 0, w, h, fw::ToInt32(doc.LeftSelection - x0),
                                               fw::ToInt32(doc.TopSelection - y0), w, h);
                Globals::PatternReduit = std::move(reduit);
            }
        } else {
            DeselectionnerTousLesPoints(doc);
        }
    }

    if (deplacer) {
        SetRefreshFlags(doc);
        doc.RequestRedraw();
    } else if (cadre) {
        // The frame tool serves for one drag: with its button released, later drags return early
        // until it is pressed again.
        doc.DessinBoutonOff(doc.CanvasLiaison[3], "CanvasLiaison", 3);
        MiseHorsChampCadreSelection(doc);
        doc.CanvasImage1.DessinMasque = false;
    }
    Notify(doc.Hooks.CanvasRepaint);
}

void CanvasImage1_MouseMoveIndividuel(DocumentModel& doc, int32_t x, int32_t y) {
    CanvasImage1_MouseMoveIndividuel(doc, x, y, VersFenetre({x, y}));
}

void CanvasImage1_MouseMoveIndividuel(DocumentModel& doc, int32_t x, int32_t y, PositionFenetre souris,
                                      PositionFenetre origine) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const CanvasImageModel& canvas = doc.CanvasImage1;
    // Window position of the graph's origin: the canvas's place in the window plus the pan. With
    // 100 and a pan of 20, a point at X 50 gets its marker at 100 + 20 + 50 - 3 = 167.
    const double gauche = static_cast<double>(origine.x) + canvas.DeltaX;
    const double haut = static_cast<double>(origine.y) + canvas.DeltaY;

    // The hover marker.
    const int row = PointSousLaSouris(doc, VersGraphe(canvas, {x, y}));
    // As a point number, 0 means no point, which allows direct comparison with IndexPremierPoint.
    const int h = row + 1;
    ControleFlottant& marqueur = doc.OvalDeuxiemePointSelectionne;
    if (h == 0) {
        marqueur.Left = -10;
    } else {
        marqueur.Left = fw::ToInt32(gauche + t.X(row) - 3);
        marqueur.Top = fw::ToInt32(haut + t.Y(row) - 3);
    }

    // The polygon preview.
    ControleFlottant& apercu = doc.CanvasMobile;
    const bool voulu = doc.PremierPointChoisi && (doc.DessinerUnPolygone || doc.CanvasSommet.EtatBouton);
    // An edge needs a second point distinct from the first; otherwise the preview is parked, and
    // the hover marker is hidden over the first point too.
    if (!voulu || h == 0 || h == doc.IndexPremierPoint) {
        if (voulu) marqueur.Left = -10;
        apercu.Left = -100;
        apercu.Top = -100;
    } else {
        const double px = t.X(row), py = t.Y(row);
        const double p1x = t.X(doc.IndexPremierPoint - 1), p1y = t.Y(doc.IndexPremierPoint - 1);
        // Stored before the hooks run, because the preview picture is turned by this angle.
        doc.AnglePoint1Point2 = AngleTrigonometrique(p1x, p1y, px, py);
        if (doc.Hooks.DessinPolygoneDansCanvasMobile) {
            if (doc.CanvasPolygone[0].EtatBouton) doc.Hooks.DessinPolygoneDansCanvasMobile(doc, 0);
            if (doc.CanvasPolygone[1].EtatBouton) doc.Hooks.DessinPolygoneDansCanvasMobile(doc, 1);
        }
        const double mx = (p1x + px) / 2, my = (p1y + py) / 2;
        const double theta = AngleTrigonometrique(mx, my, px, py);
        // Takes the point 70 to the right of the edge's middle and turns it about that middle by
        // the edge's direction plus a quarter turn, which puts it perpendicular to the edge. For
        // points (0, 0) and (100, 0) the middle is (50, 0), and (120, 0) turns to a point with x
        // 50, 70 away from the edge. Half the preview's size is then taken off to centre it there.
        const Point2D r = RotationXY(mx, my, mx + kDistanceApercu, my, theta + kDemiPi);
        apercu.Left = fw::ToInt32(r.x - apercu.Width / 2.0 + gauche);
        apercu.Top = fw::ToInt32(r.y - apercu.Height / 2.0 + haut);
    }

    // The floating copy.
    if (doc.SelectionCopieNonVide || (doc.SelectionNonVide && doc.LargeurSelection * doc.HauteurSelection != 0)) {
        const fw::Color couleur = doc.SelectionCopieNonVide ? kMarqueurIsole : kMarqueurSelectionne;
        ControleFlottant& copie = doc.CanvasSelection;
        copie.Left = coordonnees::Difference(souris.x, 10);
        copie.Top = coordonnees::Difference(souris.y, 10);
        copie.Width = std::max(0, fw::ToInt32(doc.LargeurSelection));
        copie.Height = std::max(0, fw::ToInt32(doc.HauteurSelection));
        if (const auto& picture = doc.CanvasSelectionImage) {
            // The frame is drawn into the stored picture itself, so it stays there between moves
            // and is overdrawn at the next one.
            fw::Graphics& g = picture->Graphics();
            g.PenWidth = 1;
            g.PenHeight = 1;
            g.ForeColor = couleur;
            g.DrawRect(0, 0, copie.Width, copie.Height);
        }
    }
    Notify(doc.Hooks.FloatingControlsChanged);
}

void CanvasImage1_MouseExit(DocumentModel& doc) { MiseHorsChampCadreSelection(doc); }
