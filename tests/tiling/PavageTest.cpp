// The fabric without its window: the tile in use and the size guard, the
// preview, the paint pot, the fabric picture of the export, the export sizes
// and the messages.
#include "fabric/Pavage.h"

#include <vector>

#include "TilingTestSupport.h"
#include "framework/ui/Graphics.h"

namespace {

using fw::Color;
using tilingtest::Teinte;
using tilingtest::Tuile;

class Pavage_ : public tilingtest::TilingTest {};

const Color kRouge(255, 0, 0), kBlanc(255, 255, 255);

// The pixels of `image` that differ from what the tiling rule gives with
// `tuile`, leaving out the red frame of the first copy when `cadre` is set.
long Ecarts(const fw::Picture& image, const fw::Picture& tuile, bool cadre) {
    const int w = tuile.Width(), h = tuile.Height();
    long n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const bool bord = x < w && y < h && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
            const Color attendu = cadre && bord ? kRouge : tuile.Pixel(x % w, y % h);
            if (image.Pixel(x, y) != attendu) ++n;
        }
    return n;
}

TEST_F(Pavage_, TheTileInUseIsTheReducedOneAndTheGuardLooksAtThePatternTile) {
    struct Cas {
        int motifW, motifH;  // 0: none
        int reduitW, reduitH;
        bool suffisant;
        bool reduitEnUsage;
    };
    for (const Cas& c : {Cas{0, 0, 0, 0, false, false}, Cas{3, 3, 0, 0, true, false}, Cas{2, 100, 0, 0, false, false},
                         Cas{100, 2, 0, 0, false, false}, Cas{3, 3, 1, 1, true, true}, Cas{2, 50, 40, 40, false, true},
                         Cas{0, 0, 40, 40, false, true}}) {
        Globals::Pattern = c.motifW ? fw::Picture::New(c.motifW, c.motifH) : nullptr;
        Globals::PatternReduit = c.reduitW ? fw::Picture::New(c.reduitW, c.reduitH) : nullptr;
        EXPECT_EQ(Pavage::MotifSuffisant(), c.suffisant) << c.motifW << "x" << c.motifH;
        EXPECT_EQ(Pavage::TuileEnUsage(), c.reduitEnUsage ? Globals::PatternReduit : Globals::Pattern);
    }
}

TEST_F(Pavage_, ThePreviewIsTheTileLaidByTheRuleWithTheFirstCopyFramed) {
    struct Cas {
        int W, H;
    };
    // Clipped last column and row; an exact fit; a canvas smaller than the tile.
    for (const Cas& c : {Cas{509, 211}, Cas{500, 240}, Cas{50, 40}}) {
        Globals::Pattern = Tuile(100, 80);
        const auto apercu = Pavage::ApercuDuTissu(c.W, c.H);
        ASSERT_EQ(apercu->Width(), c.W);
        ASSERT_EQ(apercu->Height(), c.H);
        EXPECT_EQ(Ecarts(*apercu, *Globals::Pattern, true), 0) << c.W << " x " << c.H;
        EXPECT_EQ(apercu->Pixel(0, 0), kRouge);
    }
    // The frame has the tile's size: the right and bottom sides of the first
    // copy, not of the canvas.
    const auto apercu = Pavage::ApercuDuTissu(509, 211);
    EXPECT_EQ(apercu->Pixel(99, 40), kRouge);
    EXPECT_EQ(apercu->Pixel(40, 79), kRouge);
    EXPECT_EQ(apercu->Pixel(100, 40), Teinte(0, 40));
    EXPECT_EQ(apercu->Pixel(508, 210), Teinte(8, 50));
}

TEST_F(Pavage_, TheReducedTileIsTiledWhenThePatternTilePassesTheGuard) {
    Globals::Pattern = Tuile(100, 80);
    Globals::PatternReduit = Tuile(30, 20);
    auto apercu = Pavage::ApercuDuTissu(200, 100);
    EXPECT_EQ(Ecarts(*apercu, *Globals::PatternReduit, true), 0) << "the frame has the reduced tile's size";
    // A one-pixel reduced tile: one-pixel copies, the frame a single red pixel.
    Globals::PatternReduit = fw::Picture::New(1, 1, 32, Color(0, 90, 0));
    apercu = Pavage::ApercuDuTissu(20, 10);
    EXPECT_EQ(apercu->Pixel(0, 0), kRouge);
    EXPECT_EQ(apercu->Pixel(1, 0), Color(0, 90, 0));
    EXPECT_EQ(apercu->Pixel(19, 9), Color(0, 90, 0));
}

TEST_F(Pavage_, ThePreviewStaysBlankWithoutAPatternTileOfThreePixels) {
    const auto blanc = fw::Picture::New(60, 40);
    struct Cas {
        int motifW, motifH;
    };
    for (const Cas& c : {Cas{0, 0}, Cas{2, 100}, Cas{100, 2}}) {
        Globals::Pattern = c.motifW ? Tuile(c.motifW, c.motifH) : nullptr;
        Globals::PatternReduit = Tuile(30, 30);
        const auto apercu = Pavage::ApercuDuTissu(60, 40);
        EXPECT_EQ(Ecarts(*apercu, *blanc, false), 0) << c.motifW << " x " << c.motifH;
    }
    // A 3 x 3 pattern tile is tiled and framed.
    Globals::PatternReduit = nullptr;
    Globals::Pattern = Tuile(3, 3);
    EXPECT_EQ(Ecarts(*Pavage::ApercuDuTissu(10, 7), *Globals::Pattern, true), 0);
}

TEST_F(Pavage_, ThePaintPotFillsTheTilePixelUnderTheClickInEveryCopy) {
    // A 100 x 80 white tile split by a black vertical line at x = 30 and a
    // black horizontal one at y = 40: four white areas.
    auto tuile = fw::Picture::New(100, 80);
    fw::Graphics& g = tuile->Graphics();
    g.AntiAlias = false;
    g.ForeColor = Color(0, 0, 0);
    g.FillRect(30, 0, 1, 80);
    g.FillRect(0, 40, 100, 1);
    Globals::Pattern = tuile;
    const Color bleu(0, 0, 255), vert(0, 200, 0);

    // (250, 170) is tile pixel (50, 10): the top right area.
    EXPECT_TRUE(Pavage::PotDePeinture(250, 170, bleu));
    EXPECT_EQ(Globals::Pattern, tuile) << "the same picture, repainted in place";
    EXPECT_EQ(tuile->Pixel(50, 10), bleu);
    EXPECT_EQ(tuile->Pixel(99, 0), bleu);
    EXPECT_EQ(tuile->Pixel(31, 39), bleu);
    EXPECT_EQ(tuile->Pixel(29, 10), kBlanc) << "across the line";
    EXPECT_EQ(tuile->Pixel(50, 41), kBlanc);
    EXPECT_EQ(tuile->Pixel(30, 10), Color(0, 0, 0));
    // The preview shows it in every copy.
    const auto apercu = Pavage::ApercuDuTissu(509, 211);
    EXPECT_EQ(Ecarts(*apercu, *tuile, true), 0);
    EXPECT_EQ(apercu->Pixel(450, 170), bleu);

    // (505, 5) in the partly shown last column is tile pixel (5, 5).
    EXPECT_TRUE(Pavage::PotDePeinture(505, 5, vert));
    EXPECT_EQ(tuile->Pixel(5, 5), vert);
    EXPECT_EQ(tuile->Pixel(29, 39), vert);
    EXPECT_EQ(tuile->Pixel(50, 10), bleu);
}

TEST_F(Pavage_, ThePaintPotRepaintsOnlyTheReducedTileWhenThereIsOne) {
    Globals::Pattern = fw::Picture::New(50, 50);
    Globals::PatternReduit = fw::Picture::New(10, 10);
    EXPECT_TRUE(Pavage::PotDePeinture(3, 3, Color(9, 9, 9)));
    EXPECT_EQ(Globals::PatternReduit->Pixel(9, 9), Color(9, 9, 9));
    EXPECT_EQ(Globals::Pattern->Pixel(3, 3), kBlanc);
    // A tile under the 3-pixel guard is still painted at the mapped point.
    Globals::PatternReduit = nullptr;
    Globals::Pattern = fw::Picture::New(2, 7);
    EXPECT_TRUE(Pavage::PotDePeinture(5, 9, Color(1, 2, 3)));
    EXPECT_EQ(Globals::Pattern->Pixel(1, 2), Color(1, 2, 3));
    // Without a tile nothing happens.
    Globals::Pattern = nullptr;
    EXPECT_FALSE(Pavage::PotDePeinture(5, 9, Color(1, 2, 3)));
}

TEST_F(Pavage_, TheFabricPictureHasTheChosenSizeAndTheTileLaidByTheRule) {
    Globals::Pattern = Tuile(300, 200);
    struct Cas {
        int W, H;
    };
    for (const Cas& c : {Cas{640, 480}, Cas{100, 480}, Cas{1200, 480}, Cas{600, 400}}) {
        const auto tissu = Pavage::ImageDuTissu(c.W, c.H);
        ASSERT_TRUE(tissu);
        EXPECT_EQ(tissu->Width(), c.W);
        EXPECT_EQ(tissu->Height(), c.H);
        EXPECT_EQ(Ecarts(*tissu, *Globals::Pattern, false), 0) << c.W << " x " << c.H << ": no frame";
    }
    // The third column of 640 x 480 shows the first 40 pixels of the tile's
    // width, the third row the first 80 of its height.
    const auto tissu = Pavage::ImageDuTissu(640, 480);
    EXPECT_EQ(tissu->Pixel(639, 479), Teinte(39, 79));

    // With a 1 x 1 reduced tile the fabric is made of 1-pixel copies.
    Globals::PatternReduit = fw::Picture::New(1, 1, 32, Color(7, 7, 7));
    EXPECT_EQ(Ecarts(*Pavage::ImageDuTissu(64, 48), *Globals::PatternReduit, false), 0);
}

TEST_F(Pavage_, NoFabricPictureWithoutAGoodTileOrAUsableSize) {
    EXPECT_EQ(Pavage::ImageDuTissu(640, 480), nullptr) << "no tile";
    Globals::Pattern = Tuile(2, 50);
    Globals::PatternReduit = Tuile(40, 40);
    EXPECT_EQ(Pavage::ImageDuTissu(640, 480), nullptr) << "a pattern tile 2 pixels wide";
    Globals::Pattern = Tuile(3, 3);
    for (auto [w, h] : {std::pair{0, 480}, {640, 0}, {-5, 10}, {9000, 9000}})
        EXPECT_EQ(Pavage::ImageDuTissu(w, h), nullptr) << w << " x " << h;
    EXPECT_TRUE(Pavage::ImageDuTissu(8000, 10));
}

TEST(PavageTailles, ASizeIsTheLeadingNumberOfTheBoxAsWholePixels) {
    struct Cas {
        const char* texte;
        int32_t taille;
    };
    for (const Cas& c : {Cas{"640", 640}, Cas{"1200", 1200}, Cas{"800 px", 800}, Cas{"12.7", 12}, Cas{"abc", 0},
                         Cas{"", 0}, Cas{"0", 0}, Cas{"-20", 0}, Cas{"32000", 32000}, Cas{"32001", 0},
                         Cas{"1e9", 0}})
        EXPECT_EQ(Pavage::TailleDemandee(c.texte), c.taille) << '"' << c.texte << '"';
}

TEST(PavageMessages, EachLanguageOfTheTableHasItsFourTextsAndTheOthersNone) {
    using Pavage::Export;
    struct Cas {
        const char* langue;
        Export quoi;
        bool sauve;
        const char* message;  // null: none
    };
    for (const Cas& c : {
             Cas{"english", Export::Tissu, true, "Your picture was saved."},
             Cas{"english", Export::Tissu, false, "Your picture was not saved."},
             Cas{"english", Export::Motif, true, "Your pattern was saved."},
             Cas{"English", Export::Motif, false, "Your pattern was not saved."},
             Cas{"french", Export::Tissu, true, "Votre image a été sauvée"},
             Cas{"FRENCH", Export::Tissu, false, "Votre image n'a pas été sauvée"},
             Cas{"french", Export::Motif, true, "Votre motif a été sauvée"},
             Cas{"french", Export::Motif, false, "Votre motif n'a pas été sauvée"},
             Cas{"spanish", Export::Tissu, true, "Your picture was saved."},
             Cas{"spanish", Export::Tissu, false, "Your picture was not saved."},
             Cas{"spanish", Export::Motif, true, "OK"},
             Cas{"spanish", Export::Motif, false, "Your pattern was not saved."},
             Cas{"cymraeg", Export::Tissu, true, "Cedwyd eich llun."},
             Cas{"Cymraeg", Export::Tissu, false, "Diddymu Allforio."},
             Cas{"cymraeg", Export::Motif, true, "OK"},
             Cas{"cymraeg", Export::Motif, false, "Your pattern was not saved."},
             Cas{"russian", Export::Tissu, false, nullptr},
             Cas{"deutsch", Export::Motif, true, nullptr},
             Cas{"", Export::Tissu, true, nullptr},
         }) {
        const std::optional<std::string> m = Pavage::MessageExport(c.quoi, c.sauve, c.langue);
        if (c.message)
            EXPECT_EQ(m, std::string(c.message)) << c.langue;
        else
            EXPECT_FALSE(m) << c.langue;
    }
}

}  // namespace
