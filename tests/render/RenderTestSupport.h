// A document opened without preferences with the redraw driver plugged in
// over a canvas of a given size, and the graph built as the user builds it:
// points placed on the grid with the create-point tool, links made by two
// clicks with a link tool.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/Globals.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "graph/GraphModel.h"
#include "render/Redraw.h"

struct DocRendu {
    DocumentModel doc;
    int32_t largeur = 400, hauteur = 300;
    int affichages = 0;
    std::vector<std::pair<std::string, int>> rapports;

    DocRendu() {
        OpenWithoutPreferences(doc);
        // The undo snapshots go to the program's temporary folder, shared by
        // the test processes that run at once: a title of this process's own
        // keeps their snapshots apart.
        doc.Title = "Rendu " + std::to_string(getpid());
        BrancherRedessin(doc, Vue());
        // The reports the window shows: those made whatever the process-wide
        // switch says, and the others while it is on.
        doc.Hooks.Progress = [this](std::string_view caption, int bar, bool always) {
            if (always || Globals::AfficherBarreDeProgression) rapports.emplace_back(std::string(caption), bar);
        };
    }
    ~DocRendu() { UndoHistory::Nettoyer_Fichiers_Temporaires(doc); }

    VueCanvas Vue() {
        VueCanvas v;
        v.Largeur = [this] { return largeur; };
        v.Hauteur = [this] { return hauteur; };
        v.Afficher = [this] { ++affichages; };
        return v;
    }

    // Only tool button `tool` pressed (0 create point, 5 crossing "1", ...).
    void Outil(int tool) {
        for (auto& b : doc.CanvasLiaison) b.EtatBouton = false;
        doc.CanvasLiaison[tool].EtatBouton = true;
    }
    // A click on the square grid at (x, y) with the create-point tool.
    void Point(int32_t x, int32_t y) {
        Outil(0);
        TestPointGrilleCarree(doc, x, y);
    }
    // Two clicks on points a and b with link tool `tool`, each point marked
    // selected first as the canvas marks it.
    void Lien(int a, int b, int tool = 5) {
        Outil(tool);
        for (int n : {a, b}) {
            doc.ListBoxPointsGraphe.SetCell(n - 1, 3, "PointSelectionne");
            ClickOnOvalPointGraphe(doc, n);
        }
    }
    // An n x n grid of points `pas` apart from (x0, y0), every point linked to
    // its right and lower neighbours with tool `tool`. Point (i, j) (column i,
    // row j, from 0) is number j * n + i + 1.
    void Grille(int n, int32_t x0, int32_t y0, int32_t pas, int tool = 5) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) Point(x0 + i * pas, y0 + j * pas);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int p = j * n + i + 1;
                if (i + 1 < n) Lien(p, p + 1, tool);
                if (j + 1 < n) Lien(p, p + n, tool);
            }
    }
    // Four points of a square 30 apart from (60, 60), linked round by
    // crossings from point 1 to point 4 (and back to 1 when `ferme`).
    void Carre(bool ferme) {
        Point(60, 60);
        Point(90, 60);
        Point(90, 90);
        Point(60, 90);
        Lien(1, 2);
        Lien(2, 3);
        Lien(3, 4);
        if (ferme) Lien(4, 1);
    }
    void Redessiner() {
        doc.ModeRefreshRedessinerLeFond = true;
        doc.ModeRefreshNouveauGraphe = true;
        doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        doc.RequestRedraw();
    }
    const fw::Picture& Image() const { return *doc.CanvasImage1.ImageFond; }
};
