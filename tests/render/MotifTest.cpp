// The tilings of the drawing that nothing calls: the selection picture laid
// over the page, and the whole fabric drawn from the layers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "framework/core/BackgroundTask.h"
#include "framework/core/Shapes.h"
#include "framework/ui/Picture.h"
#include "graph/GraphModel.h"
#include "render/Motif.h"

namespace {

using fw::Color;

const Color kFond(10, 20, 30);

// A layer holding one filled square, without border.
std::shared_ptr<fw::Group2D> Carre(double x, double y, double cote, Color c, double largeur = 0) {
    fw::FigureShape f;
    const double w = largeur > 0 ? largeur : cote;
    f.Append(fw::CurveShape::Line(x, y, x + w, y));
    f.Append(fw::CurveShape::Line(x + w, y, x + w, y + cote));
    f.Append(fw::CurveShape::Line(x + w, y + cote, x, y + cote));
    f.Append(fw::CurveShape::Line(x, y + cote, x, y));
    f.FillColor = c;
    f.Border = 0;
    auto g = std::make_shared<fw::Group2D>();
    g->Append(f);
    return g;
}

struct Doc {
    DocumentModel doc;
    Doc() {
        OpenWithoutPreferences(doc);
        doc.CouleurFondCanvas = kFond;
        for (auto& a : doc.ListeParametresAffichageWindow) a = false;
        doc.PopupMenuTypeEntrelacsText = "";
    }
};

int gAppels = 0;

void Selection(DocumentModel& doc, bool copie, double left, double top, double largeur, double hauteur) {
    doc.SelectionNonVide = !copie;
    doc.SelectionCopieNonVide = copie;
    doc.LeftSelection = left;
    doc.TopSelection = top;
    doc.LargeurSelection = largeur;
    doc.HauteurSelection = hauteur;
}

TEST(DessinMotif, TheSelectionPictureCoversThePageColumnByColumn) {
    Doc d;
    auto tuile = fw::Picture::New(100, 80);
    tuile->SetPixel(0, 0, Color(200, 0, 0));
    tuile->SetPixel(7, 24, Color(0, 200, 0));
    d.doc.CanvasSelectionImage = tuile;
    d.doc.CanvasImage1.ImageFond = fw::Picture::New(1300, 700, 32, kFond);
    gAppels = 0;
    fw::SetBackgroundTaskHook([] { ++gAppels; });
    DessinMotif(d.doc, 1208, 585);
    fw::SetBackgroundTaskHook(nullptr);
    const fw::Picture& page = *d.doc.CanvasImage1.ImageFond;
    EXPECT_EQ(gAppels, 13 * 8 + 13) << "13 columns of 8 copies, the hook after each copy and column";
    EXPECT_EQ(page.Pixel(1200, 560), Color(200, 0, 0)) << "the last copy's corner";
    EXPECT_EQ(page.Pixel(1207, 584), Color(0, 200, 0));
    EXPECT_EQ(page.Pixel(1250, 10), Color(255, 255, 255)) << "the last column reaches past the canvas";
    EXPECT_EQ(page.Pixel(10, 630), Color(255, 255, 255)) << "the last row reaches past the canvas too";
    EXPECT_EQ(page.Pixel(10, 650), kFond) << "but no further row";

    // Without a selection picture nothing is drawn.
    d.doc.CanvasSelectionImage = nullptr;
    d.doc.CanvasImage1.ImageFond = fw::Picture::New(50, 50, 32, kFond);
    DessinMotif(d.doc, 50, 50);
    EXPECT_EQ(d.doc.CanvasImage1.ImageFond->Pixel(0, 0), kFond);
}

TEST(TissuEnEntier, TheLayersAreDrawnInTheirOrderEachByItsSwitch) {
    // Eight squares on top of each other, one colour per layer, and no point:
    // nothing is tiled, so the picture shows the top layer that is on.
    Doc d;
    DocumentModel& doc = d.doc;
    std::vector<Color> couleurs;
    std::shared_ptr<fw::Group2D>* calques[] = {
        &doc.PolygonesGroup2D,          &doc.PolygonesEntrelacsGroup2D,       &doc.BandelettesFondDessousGroup2D,
        &doc.BandelettesContourDessousGroup2D, &doc.BandelettesDessousGroup2D, &doc.BandelettesFondDessusGroup2D,
        &doc.BandelettesContourDessusGroup2D,  &doc.BandelettesDessusGroup2D};
    for (int i = 0; i < 8; ++i) {
        couleurs.push_back(Color(static_cast<uint8_t>(30 * i + 20), 100, 200));
        *calques[i] = Carre(10, 10, 20, couleurs.back());
    }
    struct Cas {
        std::vector<int> allumes;
        int dessus;  // the layer on top, -1 for the background
    };
    for (const Cas& c : {Cas{{3, 4, 5, 8, 9}, 7}, Cas{{4, 5, 8, 9}, 6}, Cas{{5, 8, 9}, 5}, Cas{{8, 9}, 1},
                         Cas{{9}, 0}, Cas{{}, -1}, Cas{{3}, 7}}) {
        for (auto& a : doc.ListeParametresAffichageWindow) a = false;
        for (int n : c.allumes) doc.ListeParametresAffichageWindow[static_cast<size_t>(n)] = true;
        const auto image = DessinDuTissuEnEntier(doc, 60, 50, 1208, 585);
        ASSERT_EQ(image->Width(), 60);
        EXPECT_EQ(image->Pixel(20, 20), c.dessus < 0 ? kFond : couleurs[static_cast<size_t>(c.dessus)])
            << "top layer " << c.dessus;
        EXPECT_EQ(image->Pixel(40, 40), kFond);
    }
    // No point and no selection: the corners of the empty box.
    EXPECT_EQ(doc.MotifTissusCoinHautGauche, "1208;585");
    EXPECT_EQ(doc.MotifTissusCoinBasDroit, "0;0");
}

TEST(TissuEnEntier, ThePointsBoxIsCutAndLaidRowByRow) {
    Doc d;
    DocumentModel& doc = d.doc;
    for (auto [x, y] : {std::pair{"100", "20"}, {"300", "20"}, {"200", "200"}}) AddGraphPoint(doc, x, y);
    doc.ListeParametresAffichageWindow[9] = true;
    doc.PolygonesGroup2D = Carre(100, 20, 10, Color(200, 0, 0));
    gAppels = 0;
    fw::SetBackgroundTaskHook([] { ++gAppels; });
    const auto image = DessinDuTissuEnEntier(doc, 509, 211, 1208, 585);
    fw::SetBackgroundTaskHook(nullptr);
    EXPECT_EQ(doc.MotifTissusCoinHautGauche, "100;20");
    EXPECT_EQ(doc.MotifTissusCoinBasDroit, "300;200");
    EXPECT_EQ(gAppels, 3 + 6 + 2) << "a hook after each row of the table, each copy and each row of copies";
    // The square is the top left of the 200 x 180 tile: copies at x 0, 200,
    // 400 and y 0, 180, the last ones clipped.
    for (auto [x, y] : {std::pair{5, 5}, {205, 5}, {405, 5}, {5, 185}, {405, 185}})
        EXPECT_EQ(image->Pixel(x, y), Color(200, 0, 0)) << x << "," << y;
    for (auto [x, y] : {std::pair{15, 5}, {195, 175}, {105, 25}, {508, 210}})
        EXPECT_EQ(image->Pixel(x, y), kFond) << x << "," << y << ": the copies cover the drawing";
}

TEST(TissuEnEntier, ASelectionGivesTheBoxAndFractionalStepsLeaveGaps) {
    Doc d;
    DocumentModel& doc = d.doc;
    AddGraphPoint(doc, "0", "0");
    AddGraphPoint(doc, "500", "300");
    doc.ListeParametresAffichageWindow[9] = true;
    doc.PolygonesGroup2D = Carre(10, 10, 50, Color(0, 0, 200), 1);  // a one-pixel column at x = 10
    for (bool copie : {false, true}) {
        Selection(doc, copie, 10, 10, 100.5, 50);
        const auto image = DessinDuTissuEnEntier(doc, 509, 100, 1208, 585);
        EXPECT_EQ(doc.MotifTissusCoinHautGauche, "10;10");
        EXPECT_EQ(doc.MotifTissusCoinBasDroit, "110.5;60");
        // Copies at 0, 100.5, 201, 301.5, 402 and 502.5, made whole.
        for (int x : {0, 100, 201, 301, 402, 502}) EXPECT_EQ(image->Pixel(x, 55), Color(0, 0, 200)) << x;
        for (int x : {1, 99, 200, 300, 503}) EXPECT_NE(image->Pixel(x, 55), Color(0, 0, 200)) << x;
    }
    // A box without width stops after the corners: the drawing stays as drawn.
    doc.LargeurSelection = 0;
    const auto image = DessinDuTissuEnEntier(doc, 509, 100, 1208, 585);
    EXPECT_EQ(doc.MotifTissusCoinBasDroit, "10;60");
    EXPECT_EQ(image->Pixel(10, 20), Color(0, 0, 200));
    EXPECT_EQ(image->Pixel(0, 20), kFond);
    // Under one whole pixel: nothing to lay either.
    doc.LargeurSelection = 0.5;
    EXPECT_EQ(DessinDuTissuEnEntier(doc, 509, 100, 1208, 585)->Pixel(0, 20), kFond);
}

// A points box far larger than the picture: the tile is cut no larger than
// the picture (a 30000 x 30000 tile would take 3.6 GB), and the picture is
// the one an unbounded tile gives: the part of the drawing from the box's
// corner, copied once at (0, 0). Run in a child whose address space is held
// to 1 GB more than it already uses; exits 0 when the picture is right.
void TissuDUneGrandeBoiteSousUneLimite() {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const rlim_t limite = static_cast<rlim_t>(pages) * 4096 + (rlim_t{1} << 30);
    const rlimit r{limite, limite};
    setrlimit(RLIMIT_AS, &r);
    Doc d;
    DocumentModel& doc = d.doc;
    AddGraphPoint(doc, "100", "20");
    AddGraphPoint(doc, "30100", "30020");
    doc.ListeParametresAffichageWindow[9] = true;
    doc.PolygonesGroup2D = Carre(110, 30, 10, Color(200, 0, 0));
    const auto image = DessinDuTissuEnEntier(doc, 509, 211, 1208, 585);
    const bool juste = image && image->Width() == 509 && image->Pixel(15, 15) == Color(200, 0, 0) &&
                       image->Pixel(5, 5) == kFond && image->Pixel(25, 25) == kFond &&
                       doc.MotifTissusCoinBasDroit == "30100;30020";
    std::exit(juste ? 0 : 1);
}

TEST(TissuEnEntier, AHugePointsBoxCutsATileNoLargerThanThePicture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TissuDUneGrandeBoiteSousUneLimite(), testing::ExitedWithCode(0), "");
}

TEST(TissuEnEntier, KolamDotsFollowTheStyleNameInAnyLetterCase) {
    for (auto [style, points] : {std::pair{"Kolam 1", true}, {"KOLAM 1", true}, {"kolam 1", true},
                                 {"Kolam 2", false}, {"", false}}) {
        Doc d;
        DocumentModel& doc = d.doc;
        AddGraphPoint(doc, "20", "20");
        AddGraphPoint(doc, "40", "20");
        doc.ListBoxPointsGraphe.SetLinkCode(1, 2, '1');
        doc.ListBoxPointsGraphe.SetLinkCode(2, 1, '1');
        doc.PopupMenuTypeEntrelacsText = style;
        doc.LargeurTraitMedian = 6;
        doc.CouleurTraitMedian = Color(250, 250, 0);
        // A selection outside the drawing keeps the tiling off the dots.
        Selection(doc, false, 0, 0, 0, 0);
        const auto image = DessinDuTissuEnEntier(doc, 60, 40, 1208, 585);
        EXPECT_EQ(image->Pixel(20, 20) == Color(250, 250, 0), points) << style;
    }
}

}  // namespace
