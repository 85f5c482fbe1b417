// The selection veil laid over the canvas while a frame is dragged.
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "render/SelectionFrame.h"

namespace {

// Drives the selection frame over a 120 x 80 canvas and checks the veil and mask it hands over.
// Each call takes the start corner from the document's frame text, writes the pointer position
// into its second half and passes both pictures to the view's callback, which keeps them here and
// counts the deliveries. The mask is then read back as the rectangle left white. A draw has to
// come before that reading, since there is no mask until then. The callbacks hold this object's
// address, so it must not be copied or moved.
struct Cadre : DocRendu {
    fw::PicturePtr voile, masque;
    int poses = 0;
    VueCanvas vue;
    Cadre() {
        largeur = 120;
        hauteur = 80;
        vue = Vue();
        vue.AfficherVoile = [this](fw::PicturePtr v, fw::PicturePtr m) {
            voile = std::move(v);
            masque = std::move(m);
            ++poses;
        };
    }
    // The white part of the mask, as left, top, right, bottom (right and
    // bottom excluded); empty when there is none.
    std::vector<int> Clair() const {
        // Starting values outside the 120 x 80 mask: the first white pixel replaces all four, and
        // r stays at -1 when there is none.
        int l = 1000, t = 1000, r = -1, b = -1;
        for (int y = 0; y < masque->Height(); ++y)
            for (int x = 0; x < masque->Width(); ++x) {
                const fw::Color c = masque->Pixel(x, y);
                if (c == fw::Color(255, 255, 255)) {
                    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), b = std::max(b, y + 1);
                } else {
                    EXPECT_EQ(c, fw::Color(100, 100, 100)) << x << "," << y;
                }
            }
        if (r < 0) return {};
        return {l, t, r, b};
    }
};

// The start corner is (10, 20). Dragging left and up swaps the corners, a frame of no width leaves
// no white, and a pointer at (500, -30) is cut to the canvas, giving 10..120 by 0..20. The frame
// text still keeps the pointer as it was given, uncut.
TEST(CadreDeSelection, VoileEtMasque) {
    const struct {
        const char* cas;
        int x, y;
        std::vector<int> clair;
    } cas[] = {{"right and down", 50, 40, {10, 20, 50, 40}},
               {"left and up", 2, 5, {2, 5, 10, 20}},
               {"same column", 10, 60, {}},
               {"beyond the edges", 500, -30, {10, 0, 120, 20}}};
    for (const auto& c : cas) {
        Cadre f;
        f.doc.CadreSelection = "10;20;10;20";
        DessinCadreSelectionTransparent_Graphics(f.doc, c.x, c.y, f.vue);
        EXPECT_EQ(f.doc.CadreSelection, "10;20;" + fw::Str(c.x) + ";" + fw::Str(c.y)) << c.cas;
        EXPECT_TRUE(f.doc.CanvasImage1.DessinMasque);
        ASSERT_EQ(f.poses, 1);
        ASSERT_TRUE(f.voile && f.masque);
        EXPECT_EQ(f.voile->Width(), 120);
        EXPECT_EQ(f.voile->Height(), 80);
        EXPECT_EQ(f.masque->Width(), 120);
        EXPECT_EQ(f.voile->Pixel(0, 0), fw::Color(0, 0, 0));
        EXPECT_EQ(f.voile->Pixel(119, 79), fw::Color(0, 0, 0));
        EXPECT_EQ(f.Clair(), c.clair) << c.cas;
    }
}

TEST(CadreDeSelection, LAncreResteAuPointDeDepart) {
    Cadre f;
    f.doc.CadreSelection = "40;30;40;30";
    DessinCadreSelectionTransparent_Graphics(f.doc, 10, 10, f.vue);
    // The second move crosses to the other side of the start corner. Had the first move reordered
    // the stored corners, the frame would now start at (10, 10).
    DessinCadreSelectionTransparent_Graphics(f.doc, 60, 50, f.vue);
    EXPECT_EQ(f.doc.CadreSelection, "40;30;60;50");
    EXPECT_EQ(f.Clair(), (std::vector<int>{40, 30, 60, 50}));
    // A frame not started yet starts at the pointer.
    Cadre g;
    g.doc.CadreSelection.clear();
    DessinCadreSelectionTransparent_Graphics(g.doc, 7, 8, g.vue);
    EXPECT_EQ(g.doc.CadreSelection, "7;8;7;8");
    EXPECT_TRUE(g.Clair().empty());
}

}  // namespace
