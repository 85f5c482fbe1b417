// A document opened without preferences, with recorders on its hooks, and
// helpers to set up and read back the graph table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

// Holds an open document whose hooks are replaced by recorders, so a test can act on the graph and
// then read which redraws, new points, undo deletions and button changes were asked for. Tests
// usually add points, then overwrite their link strings, then run the code under test and read the
// table or the recorders.
struct GraphDoc {
    DocumentModel doc;
    int redraws = 0;
    std::vector<std::tuple<double, double, int>> drawnPoints;
    std::vector<int> deletedStates;
    std::vector<std::pair<std::string, int>> buttonLooks;

    GraphDoc() {
        OpenWithoutPreferences(doc);
        // The recorders are set after opening, so they hold nothing from the opening itself. They
        // capture `this`, so the object must stay where it was built.
        doc.Hooks.DessinDesEntrelacs = [this](DocumentModel&, std::string_view) { ++redraws; };
        doc.Hooks.DrawNewPoint = [this](double x, double y, int n) { drawnPoints.emplace_back(x, y, n); };
        doc.Hooks.DeleteUndoState = [this](int k) { deletedStates.push_back(k); };
        doc.Hooks.ButtonLookChanged = [this](std::string_view g, int i) { buttonLooks.emplace_back(std::string(g), i); };
    }

    // Only tool button `tool` pressed.
    void Tool(int tool) {
        // A negative `tool` leaves every button released.
        for (auto& b : doc.CanvasLiaison) b.EtatBouton = false;
        if (tool >= 0) doc.CanvasLiaison[tool].EtatBouton = true;
    }
    void Points(const std::vector<std::pair<double, double>>& points) {
        // Coordinates go in as text, the form in which the table's cells are read back.
        for (auto [x, y] : points) AddGraphPoint(doc, fw::Str(x), fw::Str(y));
    }
    void SetStrings(const std::vector<std::string>& strings) {
        // strings[0] belongs to point 1; rows past the end of `strings` keep what they had.
        for (size_t r = 0; r < strings.size(); ++r) doc.ListBoxPointsGraphe.SetCell(static_cast<int>(r), 2, strings[r]);
    }
    std::vector<std::string> Strings() const {
        std::vector<std::string> out;
        for (int r = 0; r < doc.ListBoxPointsGraphe.ListCount(); ++r) out.push_back(doc.ListBoxPointsGraphe.Cell(r, 2));
        return out;
    }
    std::pair<std::string, std::string> Texts(int row) const {
        return {doc.ListBoxPointsGraphe.Cell(row, 0), doc.ListBoxPointsGraphe.Cell(row, 1)};
    }
    void ClearFlags() {
        doc.ModeRefreshRedessinerLeFond = doc.ModeRefreshNouveauGraphe = doc.ModeRefreshMemeGrapheNouveauxParametres =
            false;
    }
    bool FlagsSet() const {
        return doc.ModeRefreshRedessinerLeFond && doc.ModeRefreshNouveauGraphe &&
               doc.ModeRefreshMemeGrapheNouveauxParametres;
    }
    // Not the opposite of FlagsSet: with one or two of the three flags set, both return false.
    bool NoFlagSet() const {
        return !doc.ModeRefreshRedessinerLeFond && !doc.ModeRefreshNouveauGraphe &&
               !doc.ModeRefreshMemeGrapheNouveauxParametres;
    }
};
