// The menus of the document window: the enabling as a function of the
// document's state and of the services in place, the same through the real
// menu bar, the selection-transformation buttons, and the commands that do
// work of their own (Copy, Paste in graph coordinates, the SVG variants, the
// picture export and its messages, the imports).
#include <map>
#include <string>

#include "DocumentUiFixture.h"
#include "app/ui/MenuBar1.h"
#include "document/DocumentFile.h"
#include "document/UndoHistory.h"
#include "framework/ui/Application.h"

namespace doctest {
namespace {

using WDocumentRegles::Disponibilites;

std::map<std::string, bool> Reglages(const app::DocumentMenuState& s, const Disponibilites& d) {
    std::map<std::string, bool> out;
    for (const app::MenuSetting& m : WDocumentRegles::ActivationMenus(s, d)) out[std::string(m.Name)] = m.Enabled;
    return out;
}

constexpr Disponibilites kTout{true, true, true, true, true, true};

TEST(MenuEnabling, FollowsTheUndoCountersThePointsAndTheSelection) {
    // -1: the item is not named, so it keeps what the menu update gave it.
    const struct {
        int32_t pointer, counter, rows;
        bool selection, pendingCopy;
        int undo, redo, selectAll, copy, clear, deselectAll, paste;
    } cases[] = {
        // A new window.
        {0, 0, 0, false, false, 0, 0, 0, 0, 0, -1, 0},
        // One snapshot is not enough to undo.
        {1, 1, 3, false, false, 0, 0, 1, 0, 0, -1, 0},
        // Two states, the newest shown.
        {2, 2, 3, false, false, 1, 0, 1, 0, 0, -1, 0},
        // Undone from state 3 to 2 of 3: both ways open.
        {2, 3, 3, false, false, 1, 1, 1, 0, 0, -1, 0},
        // Undone to the first state: only redo.
        {1, 3, 3, false, false, 0, 1, 1, 0, 0, -1, 0},
        // A selection: copy, clear and deselect all.
        {2, 2, 5, true, false, 1, 0, 1, 1, 1, 1, 0},
        // A pending copy: paste, with or without a selection.
        {2, 2, 5, true, true, 1, 0, 1, 1, 1, 1, 1},
        {2, 2, 5, false, true, 1, 0, 1, 0, 0, -1, 1},
        // One point is enough to select all.
        {0, 0, 1, false, false, 0, 0, 1, 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        app::DocumentMenuState s;
        s.PointeurUndoRedo = c.pointer;
        s.CompteurUndoRedo = c.counter;
        s.PointCount = c.rows;
        s.SelectionNonVide = c.selection;
        s.SelectionCopieNonVide = c.pendingCopy;
        auto r = Reglages(s, kTout);
        const std::string what = "pointer " + std::to_string(c.pointer) + ", counter " + std::to_string(c.counter) +
                                 ", rows " + std::to_string(c.rows) + (c.selection ? ", selection" : "") +
                                 (c.pendingCopy ? ", pending copy" : "");
        auto is = [&](const char* item, int expected) {
            if (expected < 0)
                EXPECT_EQ(r.count(item), 0u) << item << ": " << what;
            else
                EXPECT_EQ(r.count(item) && r[item], expected == 1) << item << ": " << what;
        };
        is("EditUndo", c.undo);
        is("EditRedo", c.redo);
        is("EditSelectAll", c.selectAll);
        is("EditCopy", c.copy);
        is("EditClear", c.clear);
        is("EditDeselectAll", c.deselectAll);
        is("EditPaste", c.paste);
        // Always on, whatever the state.
        for (const char* item : {"FileSave", "FileClose", "FileSavePreferences", "AppleAboutApplication", "ExportMenu",
                                 "ExportAI", "ExportSVG", "ExportSVGGimp", "ExportSVGPattern", "ExportSVGPatternGimp",
                                 "ExportPicture", "ImportPicture", "ImportStyle"})
            is(item, 1);
        // The 3-D export keeps the bar's own enabling when its service is there.
        is("Export3D", -1);
    }
}

TEST(MenuEnabling, ItemsWhoseServiceIsMissingStayDisabled) {
    app::DocumentMenuState s;
    s.PointeurUndoRedo = 2;
    s.CompteurUndoRedo = 2;
    s.PointCount = 4;
    s.SelectionNonVide = true;
    s.SelectionCopieNonVide = true;
    const struct {
        Disponibilites services;
        std::vector<const char*> off;
    } cases[] = {
        {{false, true, true, true, true, true}, {"EditSelectAll"}},
        {{true, false, true, true, true, true}, {"EditClear"}},
        {{true, true, false, true, true, true}, {"EditCopy", "EditPaste"}},
        {{true, true, true, false, true, true}, {"ExportSVG", "ExportSVGGimp", "ExportSVGPattern", "ExportSVGPatternGimp"}},
        {{true, true, true, true, false, true}, {"ExportAI"}},
        {{true, true, true, true, true, false}, {"Export3D"}},
    };
    for (const auto& c : cases) {
        auto r = Reglages(s, c.services);
        for (const char* item : c.off) EXPECT_FALSE(r.at(item)) << item;
        // What needs no service stays on.
        for (const char* item : {"EditUndo", "EditDeselectAll", "ExportPicture", "ImportStyle", "ImportPicture"})
            EXPECT_TRUE(r.at(item)) << item;
    }
    EXPECT_TRUE(WDocumentRegles::TransformationsActives(true, true));
    EXPECT_FALSE(WDocumentRegles::TransformationsActives(true, false));
    EXPECT_FALSE(WDocumentRegles::TransformationsActives(false, true));
}

TEST_F(DocumentUiTest, TheMenuUpdateEnablesTheBarsItemsForTheFrontWindow) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    d.ListBoxPointsGraphe.AddRow("30");
    d.PointeurUndoRedo = 2;
    d.CompteurUndoRedo = 3;
    d.SelectionNonVide = true;
    w->Services.SelectionnerTousLesPoints = [](DocumentModel&) {};
    // Copy, Clear, Paste and the exports as they are before their services are in place.
    w->Services.SelectionEffacerM = nullptr;
    w->Services.SelectionCollerM = nullptr;
    w->Services.ExportFormatSVG = nullptr;
    w->Services.ExportFormat_3D = nullptr;
    for (int i = 0; i < 8; ++i) w->CanvasModification(i)->MouseDown_Individuel = nullptr;
    fw::Application::UpdateMenus();
    EXPECT_TRUE(w->EditUndo()->Enabled());
    EXPECT_TRUE(w->EditRedo()->Enabled());
    EXPECT_TRUE(w->EditSelectAll()->Enabled());
    EXPECT_TRUE(w->EditDeselectAll()->Enabled());
    EXPECT_TRUE(w->FileSave()->Enabled());
    EXPECT_TRUE(w->ExportPicture()->Enabled());
    // Copy, Clear, Paste and the exports wait for their services.
    EXPECT_FALSE(w->EditCopy()->Enabled());
    EXPECT_FALSE(w->EditClear()->Enabled());
    EXPECT_FALSE(w->EditPaste()->Enabled());
    EXPECT_FALSE(w->ExportSVG()->Enabled());
    EXPECT_FALSE(w->Export3D()->Enabled());
    // The transformation buttons follow the selection once their handler is in place.
    EXPECT_FALSE(w->CanvasModification(0)->Enabled());
    for (int i = 0; i < 8; ++i) w->CanvasModification(i)->MouseDown_Individuel = [](ClassBouton&) {};
    fw::Application::UpdateMenus();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(w->CanvasModification(i)->Enabled()) << i;
    d.SelectionNonVide = false;
    fw::Application::UpdateMenus();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(w->CanvasModification(i)->Enabled()) << i;
    // The display switches 1, 6 and 15 are always available.
    for (int i : {1, 6, 15}) EXPECT_TRUE(d.ListeParametresAffichageEnabledWindow[static_cast<size_t>(i)]) << i;
}

TEST_F(DocumentUiTest, ABoundCommandActsOnTheFrontWindowOnly) {
    auto back = NewDocument();
    auto front = NewDocument();
    int front_calls = 0, back_calls = 0;
    front->Services.SelectionnerTousLesPoints = [&](DocumentModel&) { ++front_calls; };
    back->Services.SelectionnerTousLesPoints = [&](DocumentModel&) { ++back_calls; };
    front->Document().ListBoxPointsGraphe.AddRow("1");
    back->Document().ListBoxPointsGraphe.AddRow("1");
    fw::Application::UpdateMenus();
    ASSERT_TRUE(MenuItems::EditSelectAll()->Enabled());
    fw::Application::ChooseMenuItem(*MenuItems::EditSelectAll());
    EXPECT_EQ(front_calls, 1);
    EXPECT_EQ(back_calls, 0);
}

TEST_F(DocumentUiTest, CopyMarksAPendingCopyThatPasteTakesInGraphCoordinates) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    d.SelectionNonVide = true;
    d.CanvasSelectionImage = fw::Picture::New(69, 40, 32);
    d.CanvasSelection.Width = 69;
    d.CanvasSelection.Height = 40;
    w->_EditCopy_Action();
    EXPECT_TRUE(d.SelectionCopieNonVide);
    // The yellow frame on the selection's picture.
    EXPECT_EQ(w->CanvasSelection()->Backdrop()->Pixel(0, 20), fw::Color(255, 255, 0));
    EXPECT_EQ(w->CanvasSelection()->Backdrop()->Pixel(68, 0), fw::Color(255, 255, 0));

    // The mouse at window (500, 300) over the canvas at (0, 84): graph (500, 216),
    // where a click at the same place would paste, not 84 pixels lower.
    const struct {
        int32_t deltaX, deltaY;
        double zoom;
        WDocumentRegles::PointGraphe expected;
    } cases[] = {
        {0, 0, 1.0, {500, 216}},
        {-100, -50, 1.0, {600, 266}},
        {0, 0, 2.0, {250, 108}},
    };
    for (const auto& c : cases) {
        CanvasImageState s;
        s.DeltaX = c.deltaX;
        s.DeltaY = c.deltaY;
        s.FacteurZoom = c.zoom;
        EXPECT_EQ(WDocumentRegles::PositionDeCollage(500, 300, 0, 84, s), c.expected) << c.zoom;
    }
    int32_t px = -1, py = -1;
    w->Services.SelectionCollerM = [&](DocumentModel&, int32_t x, int32_t y) {
        px = x;
        py = y;
    };
    w->_EditPaste_Action();
    const WDocumentRegles::PointGraphe expected = WDocumentRegles::PositionDeCollage(
        w->MouseX(), w->MouseY(), w->CanvasImage1()->Left(), w->CanvasImage1()->Top(), d.CanvasImage1);
    EXPECT_EQ(px, expected.X);
    EXPECT_EQ(py, expected.Y);
    // Deselect All ends the pending copy.
    w->_EditDeselectAll_Action();
    EXPECT_FALSE(d.SelectionCopieNonVide);
    EXPECT_FALSE(d.SelectionNonVide);
}

TEST_F(DocumentUiTest, ClearRemovesTheSelectionAndAsksForAFullRedraw) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    int redraws = 0;
    d.Hooks.DessinDesEntrelacs = [&](DocumentModel& x, std::string_view) {
        ++redraws;
        EXPECT_TRUE(x.ModeRefreshNouveauGraphe && x.ModeRefreshRedessinerLeFond &&
                    x.ModeRefreshMemeGrapheNouveauxParametres);
    };
    bool erased = false;
    w->Services.SelectionEffacerM = [&](DocumentModel&) { erased = true; };
    d.SelectionNonVide = true;
    d.ModeRefreshNouveauGraphe = false;
    w->_EditClear_Action();
    EXPECT_TRUE(erased);
    EXPECT_FALSE(d.SelectionNonVide);
    EXPECT_EQ(redraws, 1);
}

TEST_F(DocumentUiTest, EachSvgCommandSetsBothOfItsFlags) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    std::vector<std::string> modes;
    w->Services.ExportFormatSVG = [&](DocumentModel& x, std::string_view mode) {
        modes.push_back(x.TypeExportSVG + (x.ExportAllLayers ? " all" : " shown") + " " + std::string(mode));
    };
    EXPECT_TRUE(w->_ExportSVGGimp_Action());
    EXPECT_TRUE(w->_ExportSVGPattern_Action());
    EXPECT_TRUE(w->_ExportSVG_Action());
    EXPECT_TRUE(w->_ExportSVGPatternGimp_Action());
    EXPECT_EQ(modes, (std::vector<std::string>{"Full shown Sauvegarde", "Pattern all Sauvegarde",
                                               "Full all Sauvegarde", "Pattern shown Sauvegarde"}));
    EXPECT_EQ(d.TypeExportSVG, "Pattern");
    EXPECT_FALSE(d.ExportAllLayers);
}

TEST_F(DocumentUiTest, ShortcutsReachTheFrontWindowsCommandsWithTheControlKey) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    int saves = 0;
    w->DialogueEnregistrement = [&](std::string_view) {
        ++saves;
        return fw::FolderItem();
    };
    // Three states of the band width, the newest shown, each as a redraw
    // leaves the document (the redraw gives the loops their colours).
    d.RequestRedraw();
    for (int k = 1; k <= 3; ++k) {
        d.LargeurBande = 10 + k;
        ASSERT_TRUE(UndoHistory::EcrireEtat(d, k));
    }
    d.CompteurUndoRedo = d.PointeurUndoRedo = 3;
    const struct {
        const char* key;
        int32_t pointer;
        const char* label;
        int saves;
    } steps[] = {
        {"Ctrl+Z", 2, "12", 0},        // Undo
        {"Ctrl+Z", 1, "11", 0},        // Undo again
        {"Ctrl+Z", 1, "11", 0},        // the first state: nothing further
        {"Ctrl+Shift+Z", 2, "12", 0},  // Redo
        {"Ctrl+S", 2, "12", 1},        // Save: the window's save, once
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(fw::Application::HandleShortcut(s.key)) << s.key;
        EXPECT_EQ(d.PointeurUndoRedo, s.pointer) << s.key;
        EXPECT_EQ(w->StaticTextParametreCourbe1()->Text(), s.label) << s.key << ": the label shows the state";
        EXPECT_EQ(saves, s.saves) << s.key;
    }
    d.CompteurUndoRedo = 3;
    UndoHistory::Nettoyer_Fichiers_Temporaires(d);
}

TEST(PictureExport, TheMessageDependsOnTheResultAndTheLanguage) {
    const fw::ExportResult written{}, cancelled{true, fw::WriteFailure::None};
    const fw::ExportResult full{false, fw::WriteFailure::DiskFull}, locked{false, fw::WriteFailure::ReadOnlyFile};
    const struct {
        fw::ExportResult result;
        const char* language;
        std::optional<std::string> message;
    } cases[] = {
        {written, "english", "Your picture was saved."},
        {written, "ENGLISH", "Your picture was saved."},
        {written, "french", "Votre image a été sauvée"},
        {written, "spanish", "OK"},
        {written, "cymraeg", "OK"},
        {written, "deutsch", std::nullopt},
        {written, "", std::nullopt},
        // A cancelled dialog wrote nothing and changed nothing: nothing to say.
        {cancelled, "english", std::nullopt},
        {cancelled, "french", std::nullopt},
        // A failure says so in every language, and why in the language.
        {full, "english", "Your picture was not saved. The disk is full."},
        {full, "french", "Your picture was not saved. Le disque est plein."},
        {full, "deutsch", "Your picture was not saved. Der Datenträger ist voll."},
        {locked, "english", "Your picture was not saved. The file is locked: it is read-only."},
        {locked, "klingon", "Your picture was not saved. The file is locked: it is read-only."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WDocumentRegles::MessageExportImage(c.result, c.language), c.message)
            << c.language << (c.result.Cancelled ? " cancelled" : c.result.Written() ? " written" : " failed");
}

TEST_F(DocumentUiTest, ExportPictureWritesTheCanvasPictureAndSaysSo) {
    auto w = NewDocument();
    const std::filesystem::path file = Path("drawing.png");
    w->ExportImage = [&](const fw::Picture& p) { return fw::ExportResult{false, p.Export(fw::FolderItem(file))}; };
    Globals::LangueCompilation = "english";
    messages.clear();
    EXPECT_TRUE(w->_ExportPicture_Action());
    ASSERT_TRUE(std::filesystem::exists(file));
    fw::PicturePtr back = fw::Picture::Open(fw::FolderItem(file));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), w->Document().CanvasImage1.ImageFond->Width());
    EXPECT_EQ(messages, std::vector<std::string>{"Your picture was saved."});
    // Cancelled: nothing is said.
    messages.clear();
    w->ExportImage = [](const fw::Picture&) { return fw::ExportResult{true, fw::WriteFailure::None}; };
    w->_ExportPicture_Action();
    EXPECT_TRUE(messages.empty());
    // Over a locked picture: not written, the old picture kept, and why.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto before = std::filesystem::file_size(file);
    w->ExportImage = [&](const fw::Picture& p) { return fw::ExportResult{false, p.Export(fw::FolderItem(file))}; };
    w->_ExportPicture_Action();
    EXPECT_EQ(messages, std::vector<std::string>{"Your picture was not saved. The file is locked: it is read-only."});
    EXPECT_EQ(std::filesystem::file_size(file), before);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(DocumentUiTest, ImportStyleShowsTheStyleAndImportPictureTakesTheBackdrop) {
    // A style: another document with a wider band and another screen colour.
    auto source = NewDocument();
    source->Document().LargeurBande = 22;
    source->Document().CouleurFondCanvas = fw::Color(200, 10, 10);
    const std::filesystem::path style = Path("style.vmn");
    source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(style); };
    ASSERT_TRUE(source->_FileSave_Action() == false && std::filesystem::exists(style));
    EXPECT_EQ(source->Title(), "style.vmn");

    auto w = NewDocument();
    w->DialogueOuverture = [&](std::string_view what) {
        EXPECT_EQ(what, "Style");
        return fw::FolderItem(style);
    };
    EXPECT_TRUE(w->_ImportStyle_Action());
    EXPECT_EQ(w->Document().LargeurBande, 22);
    EXPECT_EQ(w->StaticTextParametreCourbe1()->Text(), "22");
    EXPECT_EQ(w->RectangleCouleurCanvas1()->FillColor(), fw::Color(200, 10, 10));

    // A picture as the backdrop; a cancelled dialog changes nothing.
    const std::filesystem::path picture = Path("backdrop.png");
    ASSERT_TRUE(fw::Picture::New(40, 30, 32)->Save(fw::FolderItem(picture)));
    w->DialogueOuverture = [](std::string_view) { return fw::FolderItem(); };
    w->_ImportPicture_Action();
    EXPECT_EQ(w->Document().ImageImportee, nullptr);
    w->DialogueOuverture = [&](std::string_view what) {
        EXPECT_EQ(what, "Image");
        return fw::FolderItem(picture);
    };
    w->_ImportPicture_Action();
    ASSERT_NE(w->Document().ImageImportee, nullptr);
    EXPECT_EQ(w->Document().ImageImportee->Width(), 40);
    EXPECT_TRUE(w->Document().ListeParametresAffichageWindow[10]);
}

}  // namespace
}  // namespace doctest
