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

namespace {

// Calls f(morceaux, joints, vue) for the knot of each gradient case drawn
// on the canvas, at its own size and four times larger.
template <class F>
void PourChaqueVueDegradee(F&& f) {
    for (const joints::Cas& c : joints::LesCasDegrades()) {
        SCOPED_TRACE(c.nom);
        joints::Noeud n(c);
        const joints::Morceaux morceaux(n.doc);
        const std::vector<joints::Joint> joints = joints::JointsDesFonds(morceaux);
        const fw::PicturePtr grand = n.Agrandie(4);
        for (const joints::Vue& vue : {joints::Vue{n.Image(), 0, 0, 1}, joints::Vue{*grand, 0, 0, 4}}) {
            SCOPED_TRACE(vue.zoom * 100);
            f(n, morceaux, joints, vue);
        }
    }
}

// The lines that end where a band changes level (the under half's outlines
// and median line, painted before the over half's fill) stay whole up to
// the joint: the fill of the half on top does not reach back over them.
TEST(JointsDesFonds, LesLignesRestentEntieresOuLaBandeChangeDeNiveau) {
    PourChaqueVueDegradee([](joints::Noeud&, const joints::Morceaux& morceaux, const std::vector<joints::Joint>& joints,
                             const joints::Vue& vue) {
        const joints::LigneCachee changements = joints::LignesCacheesAuxJoints(morceaux, joints, vue, true);
        EXPECT_GT(changements.mesures, 300);
        EXPECT_LE(changements.ecart, 40) << "where the band changes level: " << changements.Texte();
    });
}

// Near the joints of the gradient rings (the tips of stars among them,
// where a band turns at the joint) no pixel shows a ring's fill outside its
// pieces, over the ring it lies on, beyond the smoothing of its edge and its
// outline.
TEST(JointsDesFonds, AucunAnneauHorsDeSesMorceauxAuxJoints) {
    PourChaqueVueDegradee([](joints::Noeud& n, const joints::Morceaux& morceaux,
                             const std::vector<joints::Joint>& joints, const joints::Vue& vue) {
        const joints::FondDehors dehors = joints::FondHorsDesMorceaux(morceaux, joints, vue, n.doc.CouleurFondCanvas);
        EXPECT_GT(dehors.mesures, 100);
        EXPECT_LE(dehors.ecart, 8) << dehors.Texte();
    });
}

// Where a band changes level the half on top is drawn back off the joint
// only as far as the smoothing of its end needs: a band crossing beneath it
// right beside the joint (the star methods change level about a pixel from
// the band they cross) does not show through it, nor does that band's
// outline.
TEST(JointsDesFonds, RienDuDessousNeSeVoitSousLaBandeDuDessus) {
    PourChaqueVueDegradee([](joints::Noeud&, const joints::Morceaux& morceaux, const std::vector<joints::Joint>& joints,
                             const joints::Vue& vue) {
        const joints::DessousVisible dessous = joints::DessousAuChangementDeNiveau(morceaux, joints, vue);
        EXPECT_GT(dessous.mesures, 1000);
        EXPECT_LE(dessous.ecart, 6) << dessous.Texte();
    });
}

}  // namespace
