// A document for the editing tools' tests: the graph fixture with recorders on
// the hooks the tools call, a canvas picture to draw into, and helpers to
// read back the selection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "GraphTestSupport.h"
#include "app/Globals.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "graph/EditingTools.h"
#include "graph/Selection.h"
#include "graph/SelectionTransforms.h"

struct EditDoc : GraphDoc {
    struct Marker {
        int32_t left, top;
        fw::Color fill;
    };
    std::vector<Marker> viewMarkers;
    std::vector<std::pair<int32_t, int32_t>> framesShown;
    int menus = 0, repaints = 0, arrows = 0, floating = 0, checkBoxes = 0, cleared = 0;
    std::vector<int> previews;
    // The refresh flags as each redraw found them.
    std::vector<std::tuple<bool, bool, bool>> flagsAtRedraw;

    EditDoc() {
        doc.Hooks.DessinDesEntrelacs = [this](DocumentModel& d, std::string_view) {
            ++redraws;
            flagsAtRedraw.emplace_back(d.ModeRefreshRedessinerLeFond, d.ModeRefreshNouveauGraphe,
                                       d.ModeRefreshMemeGrapheNouveauxParametres);
        };
        doc.Hooks.MenusChanged = [this] { ++menus; };
        doc.Hooks.CanvasRepaint = [this] { ++repaints; };
        doc.Hooks.CanvasArrowCursor = [this] { ++arrows; };
        doc.Hooks.FloatingControlsChanged = [this] { ++floating; };
        doc.Hooks.CheckBoxesChanged = [this] { ++checkBoxes; };
        doc.Hooks.SelectionCleared = [this] { ++cleared; };
        doc.Hooks.DrawViewMarker = [this](int32_t l, int32_t t, fw::Color c) { viewMarkers.push_back({l, t, c}); };
        doc.Hooks.ShowSelectionFrame = [this](DocumentModel&, int32_t x, int32_t y) { framesShown.emplace_back(x, y); };
        doc.Hooks.DessinPolygoneDansCanvasMobile = [this](DocumentModel&, int kind) { previews.push_back(kind); };
        Globals::Pattern.reset();
        Globals::PatternReduit.reset();
    }
    ~EditDoc() {
        Globals::Pattern.reset();
        Globals::PatternReduit.reset();
    }

    // A canvas picture of the given size, filled with one colour.
    void Picture(int w, int h, fw::Color fill = fw::Color(10, 20, 30)) {
        doc.CanvasImage1.ImageFond = fw::Picture::New(w, h, 32);
        fw::Graphics& g = doc.CanvasImage1.ImageFond->Graphics();
        g.ForeColor = fill;
        g.FillRect(0, 0, w, h);
    }
    fw::Color PixelAt(int x, int y) const { return doc.CanvasImage1.ImageFond->Pixel(x, y); }

    void Select(const std::vector<int>& rows) {
        for (int r : rows) doc.ListBoxPointsGraphe.SetCell(r, 3, "PointSelectionne");
    }
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (int r = 0; r < doc.ListBoxPointsGraphe.ListCount(); ++r)
            if (doc.ListBoxPointsGraphe.IsSelected(r)) out.push_back(r);
        return out;
    }
    std::vector<std::pair<double, double>> Coordinates() const {
        std::vector<std::pair<double, double>> out;
        for (int r = 0; r < doc.ListBoxPointsGraphe.ListCount(); ++r)
            out.emplace_back(doc.ListBoxPointsGraphe.X(r), doc.ListBoxPointsGraphe.Y(r));
        return out;
    }
    int Count() const { return doc.ListBoxPointsGraphe.ListCount(); }
    // The pressed tool buttons.
    std::vector<int> Pressed() const {
        std::vector<int> out;
        for (int i = 0; i < 16; ++i)
            if (doc.CanvasLiaison[i].EtatBouton) out.push_back(i);
        return out;
    }
    // A click on the canvas as the canvas makes it: press, then release.
    void Click(int32_t x, int32_t y) {
        CanvasImage1_MouseDownIndividuel(doc, x, y);
        CanvasImage1_MouseUpIndividuel(doc, x, y);
    }
    // A frame dragged with the frame tool from (x1, y1) to (x2, y2), not released.
    void Frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        Tool(3);
        CanvasImage1_MouseDownIndividuel(doc, x1, y1);
        CanvasImage1_MouseDragIndividuel(doc, x2, y2);
    }
};
