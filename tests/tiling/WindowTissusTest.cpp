// The tiling window: its state at opening, its captions, the tools, the
// swatch and the colour picker, resizing, and the two exports through the
// picture export (answered by the tests) with their messages.
#include "fabric/ui/WindowTissus.h"

#include <QImage>
#include <QToolButton>
#include <filesystem>
#include <random>
#include <vector>

#include "TilingTestSupport.h"
#include "fabric/Pavage.h"
#include "framework/ui/Graphics.h"

namespace {

using fw::Color;
using tilingtest::Teinte;
using tilingtest::Tuile;

// The red the preview's frame is drawn in, and the white of a fresh swatch and of a blank preview.
const Color kRouge(255, 0, 0), kBlanc(255, 255, 255);

// Opens the tiling window with its three outside exchanges (message, picture export, colour
// picker) replaced by lambdas. A test sets reponse, echec and choix to decide what the dialogs
// answer, drives the window, then reads back messages, invites and exportees. The base fixture
// empties both tiles and sets the language to english, so a test that wants a tile sets it before
// calling Ouvrir.
class Fenetre : public tilingtest::TilingTest {
protected:
    // The window is closed before the base class puts the tiles and the language back. Its lambdas
    // capture this fixture, and the next test must not be handed a window left open by this one.
    void TearDown() override {
        if (auto w = WindowTissus::Ouverte()) w->Close();
        tilingtest::TilingTest::TearDown();
    }
    // The window shown, its dialogs answered by the test.
    std::shared_ptr<WindowTissus> Ouvrir() {
        // Instance gives back the window already open, if there is one, so a second call without a
        // Close in between replaces the answers of that same window.
        auto w = WindowTissus::Instance();
        w->Message = [this](const std::string& m) { messages.push_back(m); };
        // The picture is copied before the answer is chosen, so exportees also counts the exports
        // that end up cancelled or not written. An empty exportees therefore means the dialog was
        // never reached.
        w->ExportImage = [this](const fw::Picture& p) {
            exportees.push_back(fw::Picture::FromImage(p.Image()));
            // The first field says the dialog was cancelled, the second why writing failed. With
            // reponse true the result carries echec, where None stands for a saved file; with
            // reponse false echec is ignored.
            return reponse ? fw::ExportResult{false, echec} : fw::ExportResult{true, fw::WriteFailure::None};
        };
        // The prompt is recorded even when the picker is cancelled. Without a choix the lambda
        // returns false and leaves the colour it was given untouched.
        w->ChoisirCouleur = [this](Color& c, const std::string& invite) {
            invites.push_back(invite);
            if (!choix) return false;
            c = *choix;
            return true;
        };
        w->Show();
        return w;
    }
    std::vector<std::string> messages, invites;
    std::vector<fw::PicturePtr> exportees;
    bool reponse = true;                           // false: the dialog is cancelled
    fw::WriteFailure echec = fw::WriteFailure::None;  // why the chosen file is not written
    // Empty: the picker is cancelled.
    std::optional<Color> choix;
};

std::vector<std::string> Rangees(ControlesDialogues::ComboBox& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
    return v;
}

TEST_F(Fenetre, OpensWithThePipetteAWhiteSwatchTheDefaultSizesAndThePreview) {
    Globals::Pattern = Tuile(100, 80);
    auto w = Ouvrir();
    // Both pointers must be the same window, not two windows in the same state.
    EXPECT_EQ(WindowTissus::Instance(), w) << "one shared window while it is open";
    EXPECT_TRUE(w->BevelButtonPipette().Value());
    EXPECT_FALSE(w->BevelButtonPotDePeinture().Value());
    EXPECT_EQ(w->RectangleCouleur().FillColor, kBlanc);
    EXPECT_EQ(w->ComboBoxLargeurImage().Text(), "640");
    EXPECT_EQ(w->ComboBoxHauteurImage().Text(), "480");
    // The rows are in step between the two boxes: row 1 is 800 in one and 600 in the other, which
    // the fabric export test relies on when it picks a row by index.
    EXPECT_EQ(Rangees(w->ComboBoxLargeurImage()), (std::vector<std::string>{"640", "800", "1024"}));
    EXPECT_EQ(Rangees(w->ComboBoxHauteurImage()), (std::vector<std::string>{"480", "600", "768"}));
    EXPECT_EQ(w->TabPanel1().Value(), 0);
    // Tab 0 is in front, so its button shows while the export button of the other tab is hidden by
    // its container.
    EXPECT_TRUE(w->PushButton1().ShownByContainer());
    EXPECT_FALSE(w->PushButtonExportPicture().ShownByContainer());
    EXPECT_EQ(w->Width(), 577);
    EXPECT_EQ(w->Height(), 338);
    EXPECT_TRUE(w->MenuBar());
    // The preview: the canvas's size, the tile laid by the rule, framed in red.
    const fw::PicturePtr apercu = w->CanvasTissus().Backdrop();
    ASSERT_TRUE(apercu);
    EXPECT_EQ(apercu->Width(), 509);
    EXPECT_EQ(apercu->Height(), 211);
    // Without the frame this pixel would be Teinte(0, 0), that is (0, 0, 40).
    EXPECT_EQ(apercu->Pixel(0, 0), kRouge);
    // With a 100 x 80 tile, 250 % 100 = 50 and 170 % 80 = 10. Several tests below click this same
    // point.
    EXPECT_EQ(apercu->Pixel(250, 170), Teinte(50, 10));
    // The tool buttons have their icons.
    EXPECT_FALSE(w->BevelButtonPipette().View()->icon().isNull());
    EXPECT_FALSE(w->BevelButtonPotDePeinture().View()->icon().isNull());
}

TEST_F(Fenetre, CaptionsFollowTheLanguage) {
    struct Cas {
        const char* langue;
        const char* titre;
        const char* onglet1;
        const char* onglet2;
        const char* image;
    };
    // The texts are compared exactly: the two blanks in "Export  picture" and the blank ending
    // each German caption are part of what is expected.
    for (const Cas& c : {Cas{"english", "Fabric", "Refresh", "Export", "Export  picture"},
                         Cas{"french", "Tissu", "Rafraîchir", "Exporter", "Exporter l'image"},
                         Cas{"deutsch", "Gewebe ", "Aktualisieren ", "Exportieren ", "Bild exportieren "}}) {
        Globals::LangueCompilation = c.langue;
        auto w = Ouvrir();
        EXPECT_EQ(w->Title(), c.titre);
        EXPECT_EQ(w->TabPanel1().Caption(0), c.onglet1);
        EXPECT_EQ(w->TabPanel1().Caption(1), c.onglet2);
        EXPECT_EQ(w->PushButtonExportPicture().Caption(), c.image);
        EXPECT_EQ(w->StaticText2().Text(), "x");
        EXPECT_FALSE(w->BevelButtonPipette().HelpTag().empty());
        // Closing here gives each language a window of its own, since Instance would otherwise
        // return the one still open.
        w->Close();
    }
    Globals::LangueCompilation = "english";
    auto w = Ouvrir();
    EXPECT_EQ(w->StaticText1().Text(), "Pixels");
    EXPECT_EQ(w->PushButton1().Caption(), "Refresh");
    EXPECT_EQ(w->PushButtonExportPattern().Caption(), "Export  pattern");
    EXPECT_EQ(w->BevelButtonPotDePeinture().HelpTag(),
              "Click here to select the fill tool, and then click anywhere on the fabric to change it to the colour "
              "you want (selected by clicking on the square below).");
}

// Pushing the idle tool switches the other off; pushing the active tool leaves neither on, which
// is a valid state that a click must cope with.
TEST_F(Fenetre, TheToolsExcludeEachOtherAndTheActiveOneSwitchesOff) {
    Globals::Pattern = Tuile(100, 80);
    auto w = Ouvrir();
    Tissage::BoutonOutil& pipette = w->BevelButtonPipette();
    Tissage::BoutonOutil& pot = w->BevelButtonPotDePeinture();
    pot.Push();
    EXPECT_TRUE(pot.Value());
    EXPECT_FALSE(pipette.Value());
    pipette.Push();
    EXPECT_TRUE(pipette.Value());
    EXPECT_FALSE(pot.Value());
    pipette.Push();
    EXPECT_FALSE(pipette.Value());
    EXPECT_FALSE(pot.Value());
    // With no tool a click changes nothing.
    const fw::PicturePtr apercu = w->CanvasTissus().Backdrop();
    const std::shared_ptr<fw::Picture> tuile = Globals::Pattern;
    // The handler is called directly with canvas coordinates. Its effects would show in three
    // places: the swatch, the preview picture and the tile, each checked below.
    EXPECT_FALSE(w->CanvasTissus_MouseDown(0, 0));
    EXPECT_EQ(w->RectangleCouleur().FillColor, kBlanc);
    // Comparing the pictures themselves, not their pixels, shows that no new preview was built.
    EXPECT_EQ(w->CanvasTissus().Backdrop(), apercu);
    EXPECT_EQ(tuile->Pixel(0, 0), Teinte(0, 0));
}

TEST_F(Fenetre, ThePipettePicksThePreviewsColourAndRedrawsNothing) {
    Globals::Pattern = Tuile(100, 80);
    auto w = Ouvrir();
    const fw::PicturePtr apercu = w->CanvasTissus().Backdrop();
    // The tile's own pixel (0, 0) is (0, 0, 40), so getting red proves that the pipette reads the
    // preview with its frame, not the tile.
    EXPECT_FALSE(w->CanvasTissus_MouseDown(0, 0));
    EXPECT_EQ(w->RectangleCouleur().FillColor, kRouge) << "the frame's red";
    w->CanvasTissus_MouseDown(250, 170);
    EXPECT_EQ(w->RectangleCouleur().FillColor, Teinte(50, 10));
    EXPECT_EQ(w->CanvasTissus().Backdrop(), apercu);
    EXPECT_EQ(Globals::Pattern->Pixel(0, 0), Teinte(0, 0));
}

TEST_F(Fenetre, ThePaintPotRepaintsTheTileAndRebuildsThePreview) {
    auto tuile = fw::Picture::New(100, 80);
    // Without smoothing the line is exactly column 30 in pure black, a closed border between the
    // white areas x = 0 to 29 and x = 31 to 99.
    tuile->Graphics().AntiAlias = false;
    tuile->Graphics().ForeColor = Color(0, 0, 0);
    tuile->Graphics().FillRect(30, 0, 1, 80);
    Globals::Pattern = tuile;
    auto w = Ouvrir();
    // The picker's answer must be set before the click on the swatch, and the swatch filled before
    // the pot is used, because the pot paints with the swatch's colour.
    choix = Color(0, 120, 255);
    EXPECT_FALSE(w->RectangleCouleur_MouseDown());
    EXPECT_EQ(invites, std::vector<std::string>{"Select a Color"});
    EXPECT_EQ(w->RectangleCouleur().FillColor, Color(0, 120, 255));
    w->BevelButtonPotDePeinture().Push();
    const fw::PicturePtr avant = w->CanvasTissus().Backdrop();
    EXPECT_FALSE(w->CanvasTissus_MouseDown(250, 170));
    EXPECT_EQ(Globals::Pattern, tuile);
    EXPECT_EQ(tuile->Pixel(50, 10), Color(0, 120, 255));
    // Left of the black line, so the fill must not reach it.
    EXPECT_EQ(tuile->Pixel(10, 10), kBlanc);
    const fw::PicturePtr apres = w->CanvasTissus().Backdrop();
    EXPECT_NE(apres, avant) << "a new preview";
    // The points x = 50, 150, 250, 350 and 450 lie in the five full columns of the 509-pixel
    // canvas. Row 90 is tile row 10 of the second row of copies, so the colour is also checked
    // below the first row.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(apres->Pixel(100 * c + 50, 90), Color(0, 120, 255)) << "copy " << c;
    // The tile itself is white here; the red belongs to the preview only.
    EXPECT_EQ(apres->Pixel(0, 0), kRouge) << "the frame drawn again on top";
    // The same colour again still rebuilds the preview.
    w->CanvasTissus_MouseDown(250, 170);
    // The area already has this colour, so no pixel changes, yet the preview is a new picture.
    EXPECT_NE(w->CanvasTissus().Backdrop(), apres);

    // A cancelled picker keeps the colour.
    choix.reset();
    w->RectangleCouleur_MouseDown();
    EXPECT_EQ(w->RectangleCouleur().FillColor, Color(0, 120, 255));

    // Closing and opening again: tools, swatch and sizes as new, the tile as painted.
    w->ComboBoxLargeurImage().SetText("1200");
    w->Close();
    auto w2 = Ouvrir();
    // w still owns the closed window, so the new one cannot share its address by chance.
    EXPECT_NE(w2, w);
    EXPECT_TRUE(w2->BevelButtonPipette().Value());
    EXPECT_EQ(w2->RectangleCouleur().FillColor, kBlanc);
    EXPECT_EQ(w2->ComboBoxLargeurImage().Text(), "640");
    // The paint is kept because it went into the tile of Globals::Pattern, which does not belong
    // to the window.
    EXPECT_EQ(w2->CanvasTissus().Backdrop()->Pixel(50, 10), Color(0, 120, 255));
}

TEST_F(Fenetre, WithoutATileTheWindowOpensBlankAndThePaintPotDoesNothing) {
    auto w = Ouvrir();
    const fw::PicturePtr apercu = w->CanvasTissus().Backdrop();
    // Even without a tile the canvas has a picture, which is white up to its last pixel (508,
    // 210).
    ASSERT_TRUE(apercu);
    EXPECT_EQ(apercu->Pixel(0, 0), kBlanc);
    EXPECT_EQ(apercu->Pixel(508, 210), kBlanc);
    w->BevelButtonPotDePeinture().Push();
    w->CanvasTissus_MouseDown(10, 10);
    // Unlike a click on a painted area, a click without a tile does not rebuild the preview.
    EXPECT_EQ(w->CanvasTissus().Backdrop(), apercu);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Fenetre, ResizingMovesTheControlsByTheirAnchorsAndRebuildsThePreview) {
    Globals::Pattern = Tuile(100, 80);
    auto w = Ouvrir();
    // The window opens at 577 x 338, so it grows by 200 and 100. The canvas takes up both, from
    // 509 x 211 to 709 x 311, while Rectangle1 follows in height only and TabPanel1 keeps its
    // height of 89.
    w->SetBounds(w->Left(), w->Top(), 777, 438);
    EXPECT_EQ(w->CanvasTissus().Width(), 709);
    EXPECT_EQ(w->CanvasTissus().Height(), 311);
    EXPECT_EQ(w->CanvasTissus().Left(), 58);
    EXPECT_EQ(w->Rectangle1().Height(), 311);
    EXPECT_EQ(w->Rectangle1().Width(), 38);
    EXPECT_EQ(w->TabPanel1().Width(), 756);
    EXPECT_EQ(w->TabPanel1().Height(), 89);
    EXPECT_EQ(w->PushButtonExportPattern().Left(), 409);
    const fw::PicturePtr apercu = w->CanvasTissus().Backdrop();
    EXPECT_EQ(apercu->Width(), 709);
    EXPECT_EQ(apercu->Height(), 311);
    // 708 % 100 = 8 and 310 % 80 = 70: the last pixel of the enlarged canvas is tiled too.
    EXPECT_EQ(apercu->Pixel(708, 310), Teinte(8, 70));
}

// A temporary file name of this test.
std::filesystem::path Fichier(const char* nom) {
    // The random number keeps test runs that share the temporary directory from writing the same
    // file.
    std::random_device rd;
    return std::filesystem::temp_directory_path() / ("vm_tissu_" + std::to_string(rd()) + "_" + nom);
}

TEST_F(Fenetre, TheFabricExportWritesAPictureOfTheChosenSize) {
    Globals::Pattern = Tuile(300, 200);
    auto w = Ouvrir();
    const std::filesystem::path png = Fichier("tissu.png");
    // Replaces the recording lambda of Ouvrir by one that really writes the file, so exportees
    // stays empty in this test.
    w->ExportImage = [&](const fw::Picture& p) { return fw::ExportResult{false, p.Export(fw::FolderItem(png))}; };
    // Only the leading number counts, so the width is 1200; row 1 of the other box gives the
    // height 600.
    w->ComboBoxLargeurImage().SetText("1200 pixels");
    w->ComboBoxHauteurImage().SetListIndex(1);
    w->PushButtonExportPicture().Push();
    EXPECT_EQ(messages, std::vector<std::string>{"Your picture was saved."});
    QImage lu(QString::fromStdString(png.string()));
    // The image is already loaded, and removing the file before the assertion leaves nothing
    // behind when decoding fails.
    std::filesystem::remove(png);
    ASSERT_FALSE(lu.isNull()) << "the file decodes";
    EXPECT_EQ(lu.width(), 1200);
    EXPECT_EQ(lu.height(), 600);
    const QRgb coin = lu.pixel(1199, 599);
    // The tile pixel is (299, 199), whose colour is (43, 199, 56): 299 wraps to 43 in red and adds
    // 16 to the blue base of 40. PNG loses nothing, so the colours can be compared exactly.
    const Color attendu = Teinte(1199 % 300, 599 % 200);
    EXPECT_EQ(Color(qRed(coin), qGreen(coin), qBlue(coin)), attendu);
    const QRgb origine = lu.pixel(0, 0);
    EXPECT_EQ(Color(qRed(origine), qGreen(origine), qBlue(origine)), Teinte(0, 0)) << "no frame";
}

TEST_F(Fenetre, AFailedOrRefusedFabricExportSaysSoAndNoTileShowsNothing) {
    auto w = Ouvrir();
    w->ExporterLeTissus();
    EXPECT_TRUE(exportees.empty());
    EXPECT_TRUE(messages.empty()) << "no tile: nothing at all";
    Globals::Pattern = Tuile(2, 40);
    // The reduced tile is large enough, but the size check looks at the pattern tile, so this one
    // does not help.
    Globals::PatternReduit = Tuile(40, 40);
    w->ExporterLeTissus();
    EXPECT_TRUE(exportees.empty());
    EXPECT_TRUE(messages.empty()) << "a pattern tile 2 pixels wide: nothing either";

    Globals::Pattern = Tuile(30, 30);
    reponse = false;  // cancelled
    w->ExporterLeTissus();
    // The dialog was reached and then cancelled, hence one recorded picture.
    ASSERT_EQ(exportees.size(), 1u);
    EXPECT_EQ(exportees[0]->Width(), 640);
    // 45 % 40 = 5 with the reduced tile; the 30-pixel pattern tile would have given 15.
    EXPECT_EQ(exportees[0]->Pixel(45, 0), Teinte(5, 0)) << "the reduced tile is laid";
    Globals::LangueCompilation = "cymraeg";
    w->ExporterLeTissus();
    Globals::LangueCompilation = "russian";
    w->ExporterLeTissus();
    // Three cancelled exports but two messages, as Russian has no text of its own for this.
    EXPECT_EQ(messages, (std::vector<std::string>{"Your picture was not saved.", "Diddymu Allforio."}));

    // A picture that cannot be written is said with why, in every language.
    messages.clear();
    reponse = true;
    echec = fw::WriteFailure::DiskFull;
    for (const char* langue : {"english", "cymraeg", "russian"}) {
        Globals::LangueCompilation = langue;
        w->ExporterLeTissus();
    }
    echec = fw::WriteFailure::None;
    // The reason follows the language's own sentence; in Russian, which has none, the reason
    // stands alone.
    EXPECT_EQ(messages, (std::vector<std::string>{"Your picture was not saved. The disk is full.",
                                                  "Diddymu Allforio. Mae'r ddisg yn llawn.", "Диск заполнен."}));

    // A size that gives no picture opens no dialog and is not reported as saved.
    Globals::LangueCompilation = "english";
    messages.clear();
    exportees.clear();
    // The dialog is set to succeed, so one opened by mistake would show up as a "saved" message.
    reponse = true;
    // Each text comes out as size 0: no leading number, zero, a negative number, and one above the
    // largest accepted size of 32000.
    for (const char* texte : {"abc", "0", "-4", "40000"}) {
        w->ComboBoxLargeurImage().SetText(texte);
        w->ExporterLeTissus();
    }
    EXPECT_TRUE(exportees.empty());
    // Four copies of the text, one for each refused width.
    EXPECT_EQ(messages, std::vector<std::string>(4, "Your picture was not saved."));
}

TEST_F(Fenetre, TheTileExportHandsOverTheTileInUseAtItsOwnSize) {
    Globals::Pattern = Tuile(120, 90);
    auto w = Ouvrir();
    // The sizes in the boxes are for the fabric; a width of 10 must not affect the tile's 120 x
    // 90.
    w->ComboBoxLargeurImage().SetText("10");
    w->PushButtonExportPattern().Push();
    ASSERT_EQ(exportees.size(), 1u);
    EXPECT_EQ(exportees[0]->Width(), 120);
    EXPECT_EQ(exportees[0]->Height(), 90);
    Globals::PatternReduit = Tuile(7, 5);
    Globals::LangueCompilation = "spanish";
    w->ExporterUnMotif();
    ASSERT_EQ(exportees.size(), 2u);
    // The reduced tile, set while the window was open, is now the one in use, so the tile is
    // looked up at each export.
    EXPECT_EQ(exportees[1]->Width(), 7);
    EXPECT_EQ(messages, (std::vector<std::string>{"Your pattern was saved.", "OK"}));

    // A repainted tile is exported with its new colours.
    w->BevelButtonPotDePeinture().Push();
    // Sets the swatch directly, without going through the picker.
    w->RectangleCouleur().SetFillColor(Color(3, 3, 3));
    Globals::PatternReduit = fw::Picture::New(7, 5);
    w->CanvasTissus_MouseDown(1, 1);
    w->ExporterUnMotif();
    // The new 7 x 5 tile is plain white, so a fill started at (1, 1) reaches its far corner (6,
    // 4).
    EXPECT_EQ(exportees.back()->Pixel(6, 4), Color(3, 3, 3));

    // Without any tile there is nothing to save, and it says so.
    Globals::Pattern = nullptr;
    Globals::PatternReduit = nullptr;
    Globals::LangueCompilation = "english";
    messages.clear();
    const size_t avant = exportees.size();
    w->ExporterUnMotif();
    EXPECT_EQ(exportees.size(), avant);
    // The fabric export stays silent when there is no tile; this one reports it, still without
    // opening the dialog.
    EXPECT_EQ(messages, std::vector<std::string>{"Your pattern was not saved."});
}

}  // namespace
