// The document window's commands chosen through its menu bar as a user
// chooses them: the menu is opened (its update runs), the item's action in
// the window's own Qt menu bar is triggered, and the pick goes through the
// framework's dispatch to the handler the window bound under the item's name.
// Every command leaves a mark of its own, so an item bound to no handler, to
// the wrong one, or to two, fails its row.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DocumentUiFixture.h"
#include "app/AppFolders.h"
#include "app/ui/MenuBar1.h"
#include "document/UndoHistory.h"
#include "framework/ui/Application.h"

namespace doctest {
namespace {

// The action of `item` in the window's Qt menu bar and the menu that holds
// it; null when the bar does not show it.
struct Entree {
    QMenu* menu = nullptr;
    QAction* action = nullptr;
};

Entree DansLaBarre(const WDocument& w, fw::MenuItem* item) {
    Entree e;
    auto* fenetre = qobject_cast<QMainWindow*>(w.Widget());
    if (!fenetre || !item) return e;
    for (QAction* titre : fenetre->menuBar()->actions()) {
        QMenu* menu = titre->menu();
        if (!menu) continue;
        for (QAction* a : menu->actions())
            if (a == item->Action()) return {menu, a};
    }
    return e;
}

using Marques = std::set<std::string>;

TEST_F(DocumentUiTest, EveryBoundItemOfTheMenuBarReachesItsOwnCommand) {
    Globals::LangueCompilation = "english";
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    const std::filesystem::path document = Path("bound.vmn");
    const std::filesystem::path preferences = app::PreferencesFile(fw::FolderItem(folder.Path())).NativePath();

    // What the commands hand their work to, each leaving its mark.
    Marques marques;
    w->Services.SelectionnerTousLesPoints = [&](DocumentModel&) { marques.insert("select all"); };
    w->Services.SelectionEffacerM = [&](DocumentModel&) { marques.insert("erase the selection"); };
    w->Services.SelectionCollerM = [&](DocumentModel&, int32_t, int32_t) { marques.insert("paste"); };
    w->Services.ExportFormatSVG = [&](DocumentModel& x, std::string_view mode) {
        marques.insert("svg " + x.TypeExportSVG + (x.ExportAllLayers ? " all" : " shown") + " " + std::string(mode));
    };
    w->Services.ExportFormatIllustratorAllAI8 = [&](DocumentModel&) { marques.insert("illustrator"); };
    w->Services.ExportFormat_3D = [&](DocumentModel&) { marques.insert("3-D"); };
    w->ExportImage = [&](const fw::Picture&) {
        marques.insert("picture");
        return fw::ExportResult{true, fw::WriteFailure::None};  // the dialog cancelled
    };
    w->DialogueEnregistrement = [&](std::string_view) {
        marques.insert("save dialog");
        return fw::FolderItem();
    };
    w->DialogueOuverture = [&](std::string_view quoi) {
        marques.insert("open dialog " + std::string(quoi));
        return fw::FolderItem();
    };
    d.Hooks.DessinDesEntrelacs = [&](DocumentModel&, std::string_view) { marques.insert("redraw"); };

    d.ListBoxPointsGraphe.AddRow("30");
    d.ListBoxPointsGraphe.SetCell(0, 1, "40");

    // Every item enabled: three states of the band width, the middle one
    // shown (saving ends the history, so they are written for each pick);
    // points selected with their picture; a copy pending. The document has a
    // file, so File > Save writes it without asking and Save As asks.
    auto preparer = [&] {
        for (int k : {1, 3, 2}) {  // the document left as state 2 has it
            d.LargeurBande = 10 + k;
            ASSERT_TRUE(UndoHistory::EcrireEtat(d, k));
        }
        d.FichierOuvert = document.string();
        marques.clear();
        std::filesystem::remove(document);
        std::filesystem::remove(preferences);
        d.CompteurUndoRedo = 3;
        d.PointeurUndoRedo = 2;
        d.SelectionNonVide = true;
        d.SelectionCopieNonVide = true;
        d.CanvasSelectionImage = fw::Picture::New(30, 20, 32, fw::Color(0, 0, 0));
        d.CanvasSelection.Width = 30;
        d.CanvasSelection.Height = 20;
        d.TypeExportSVG = "none";
    };
    // The marks a command leaves in the window's state.
    auto etat = [&] {
        if (std::filesystem::exists(document)) marques.insert("document written");
        if (std::filesystem::exists(preferences)) marques.insert("preferences written");
        if (d.PointeurUndoRedo == 1) marques.insert("state 1 shown");
        if (d.PointeurUndoRedo == 3) marques.insert("state 3 shown");
        if (d.CanvasSelectionImage && d.CanvasSelectionImage->Pixel(0, 0) == fw::Color(255, 255, 0))
            marques.insert("copy framed");
        if (!d.SelectionNonVide && !d.SelectionCopieNonVide) marques.insert("deselected");
    };

    const struct {
        fw::MenuItem* item;
        Marques attendues;
    } cas[] = {
        {MenuItems::FileSave(), {"document written"}},
        {MenuItems::FileSaveAs(), {"save dialog"}},
        {MenuItems::FileSavePreferences(), {"preferences written"}},
        {MenuItems::EditUndo(), {"state 1 shown", "redraw"}},
        {MenuItems::EditRedo(), {"state 3 shown", "redraw"}},
        {MenuItems::EditCopy(), {"copy framed"}},
        {MenuItems::EditPaste(), {"paste"}},
        {MenuItems::EditClear(), {"erase the selection", "deselected", "redraw"}},
        {MenuItems::EditSelectAll(), {"select all"}},
        {MenuItems::EditDeselectAll(), {"deselected"}},
        {MenuItems::ExportAI(), {"illustrator"}},
        {MenuItems::ExportSVG(), {"svg Full all Sauvegarde"}},
        {MenuItems::ExportSVGGimp(), {"svg Full shown Sauvegarde"}},
        {MenuItems::ExportSVGPattern(), {"svg Pattern all Sauvegarde"}},
        {MenuItems::ExportSVGPatternGimp(), {"svg Pattern shown Sauvegarde"}},
        {MenuItems::Export3D(), {"3-D"}},
        {MenuItems::ExportPicture(), {"picture"}},
        {MenuItems::ImportStyle(), {"open dialog Style"}},
        {MenuItems::ImportPicture(), {"open dialog Image"}},
    };
    ASSERT_EQ(std::size(cas), 19u);
    for (const auto& c : cas) {
        ASSERT_NE(c.item, nullptr);
        SCOPED_TRACE(c.item->Name);
        preparer();
        const Entree e = DansLaBarre(*w, c.item);
        if (!e.action) {
            ADD_FAILURE() << "the window's menu bar does not show the item";
            continue;
        }
        EXPECT_FALSE(e.action->text().isEmpty());
        // Opening the menu updates the items; a user can pick only an enabled one.
        emit e.menu->aboutToShow();
        if (!e.action->isEnabled()) {
            ADD_FAILURE() << "the item is disabled";
            continue;
        }
        e.action->trigger();
        etat();
        EXPECT_EQ(marques, c.attendues);
    }
    d.CompteurUndoRedo = 3;
    UndoHistory::Nettoyer_Fichiers_Temporaires(d);
}

}  // namespace
}  // namespace doctest
