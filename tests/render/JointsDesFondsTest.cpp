// The bands of every construction method drawn on the canvas show no line
// where two of their fill pieces meet, at the canvas's own size and four
// times larger, with their outlines drawn or hidden, and in gradient rings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "JointsDesMorceaux.h"
#include "framework/core/FolderItem.h"

namespace {

// The most a pixel on a joint may stray from the colours on either side of
// it (a distance in RGB): a seam where half of a pixel shows the canvas
// through each of two pieces strays by about 50.
constexpr double kEcartAdmis = 6;

void Verifier(const joints::Cas& c) {
    SCOPED_TRACE(c.nom);
    joints::Noeud n(c);
    ASSERT_TRUE(n.doc.CanvasImage1.ImageFond);
    const joints::Morceaux morceaux(n.doc);
    const std::vector<joints::Joint> joints = joints::JointsDesFonds(morceaux);
    ASSERT_GT(joints.size(), 40u);
    const joints::Pire ecran = joints::PireEcart(morceaux, joints, {n.Image(), 0, 0, 1}, 3);
    EXPECT_GT(ecran.mesures, 1000);
    EXPECT_LE(ecran.ecart, kEcartAdmis) << "100 %: " << ecran.Texte();
    const fw::PicturePtr grand = n.Agrandie(4);
    const joints::Pire zoom = joints::PireEcart(morceaux, joints, {*grand, 0, 0, 4}, 3);
    EXPECT_GT(zoom.mesures, 8000);
    EXPECT_LE(zoom.ecart, kEcartAdmis) << "400 %: " << zoom.Texte();
    // VM_JOINTS_IMAGES=<folder> keeps the pictures, for looking at them.
    if (const char* dossier = std::getenv("VM_JOINTS_IMAGES")) {
        n.Image().Save(fw::FolderItem::FromPath(std::string(dossier) + "/" + c.nom + " 100.png"));
        grand->Save(fw::FolderItem::FromPath(std::string(dossier) + "/" + c.nom + " 400.png"));
    }
}

TEST(JointsDesFonds, AucunFiletSurLeCanevas) {
    for (const joints::Cas& c : joints::LesCas()) Verifier(c);
}

TEST(JointsDesFonds, AucunFiletDansLesBandesDegradees) {
    for (const joints::Cas& c : joints::LesCasDegrades()) Verifier(c);
}

}  // namespace
