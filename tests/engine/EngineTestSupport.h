// Documents for the engine tests: a graph given by points and links, and
// readers of the corner table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

struct EngineDoc {
    DocumentModel doc;
    int redraws = 0;

    EngineDoc() {
        OpenWithoutPreferences(doc);
        doc.Hooks.DessinDesEntrelacs = [this](DocumentModel&, std::string_view) { ++redraws; };
    }
    void Points(const std::vector<std::pair<double, double>>& points) {
        for (auto [x, y] : points) AddGraphPoint(doc, fw::Str(x), fw::Str(y));
    }
    // Links (i, j, code), written at both ends.
    void Links(const std::vector<std::tuple<int, int, char>>& links) {
        for (auto [i, j, c] : links) WriteLink(doc, i, j, c);
    }
    void SetStrings(const std::vector<std::string>& strings) {
        for (size_t r = 0; r < strings.size(); ++r) doc.ListBoxPointsGraphe.SetCell(static_cast<int>(r), 2, strings[r]);
    }
    std::vector<std::string> Strings() const {
        std::vector<std::string> out;
        for (int r = 0; r < doc.ListBoxPointsGraphe.ListCount(); ++r) out.push_back(doc.ListBoxPointsGraphe.Cell(r, 2));
        return out;
    }
    const CornerTable& Corners() const { return doc.ArrayStringPointsDessin; }
};
