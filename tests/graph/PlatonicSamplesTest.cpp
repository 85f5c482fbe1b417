// The sample documents of the Platonic solids: each a net of its solid, made
// of its faces laid flat along a tree of shared edges, which reads back as a
// document whose links are all crossings.
#include "GeneratorTestSupport.h"
#include "document/DocumentFile.h"
#include "graph/PatronsSolides.h"

namespace {

using gentest::Distance;
using gentest::GenDoc;
using gentest::P;

// The solids as geometry knows them: vertices, edges, faces and the sides of a face.
struct Solid {
    const char* file;
    int vertices, edges, faces, sides;
};
constexpr Solid kSolids[] = {{"Tetraedron.vmn", 4, 6, 4, 3},
                             {"Hexaedron.vmn", 8, 12, 6, 4},
                             {"Octaedron.vmn", 6, 12, 8, 3},
                             {"Dodecaedron.vmn", 20, 30, 12, 5},
                             {"Icosaedron.vmn", 12, 30, 20, 3}};

// A net cut along a spanning tree of the faces keeps F - 1 edges whole and
// splits the other E - F + 1 in two: 2V - 2 points and E + V - 1 links.
TEST(PlatonicSamples, EachNetHasTheCountsOfAnEdgeUnfolding) {
    ASSERT_EQ(PatronsSolides::kSolides.size(), std::size(kSolids));
    for (int i = 0; i < static_cast<int>(std::size(kSolids)); ++i) {
        const Solid& s = kSolids[i];
        SCOPED_TRACE(s.file);
        EXPECT_EQ(PatronsSolides::kSolides[i].Fichier, s.file);
        GenDoc g;
        g.doc.DessinerUnPolygone = false;
        PatronsSolides::ConstruirePatron(g.doc, i);
        EXPECT_EQ(g.Count(), 2 * s.vertices - 2);
        EXPECT_EQ(static_cast<int>(g.Links().size()), s.edges + s.vertices - 1);
        EXPECT_EQ(g.Count() - static_cast<int>(g.Links().size()) + s.faces, 1) << "a disc";
        EXPECT_EQ(g.Codes(), (std::set<char>{'1'}));
        for (auto [a, b] : g.Links()) EXPECT_NEAR(Distance(g.Point(a), g.Point(b)), PatronsSolides::kCote, 1e-5);
        // The tools it used are released again.
        EXPECT_FALSE(g.doc.DessinerUnPolygone);
        EXPECT_TRUE(g.doc.CanvasLiaison[5].EtatBouton);

        // Its faces: regular, apart, and joined into one tree by F - 1 sides.
        const auto faces = g.Records();
        ASSERT_EQ(static_cast<int>(faces.size()), s.faces);
        int shared = 0;
        for (size_t a = 0; a < faces.size(); ++a) {
            EXPECT_EQ(static_cast<int>(faces[a].size()), s.sides);
            for (size_t b = a + 1; b < faces.size(); ++b) {
                EXPECT_FALSE(gentest::SeChevauchent(faces[a], faces[b], 1e-4)) << a << " " << b;
                const int common = gentest::SommetsCommuns(faces[a], faces[b], 1e-4);
                EXPECT_LE(common, 2);
                shared += common == 2;
            }
        }
        EXPECT_EQ(shared, s.faces - 1);
        // At the margin from the top and left edges.
        double minX = 1e300, minY = 1e300;
        for (int p = 1; p <= g.Count(); ++p) {
            minX = std::min(minX, g.Point(p).x);
            minY = std::min(minY, g.Point(p).y);
        }
        EXPECT_NEAR(minX, PatronsSolides::kMarge, 1);
        EXPECT_NEAR(minY, PatronsSolides::kMarge, 1);
    }
}

TEST(PlatonicSamples, EachSampleReadsBackAsADocumentOfItsNet) {
    for (int i = 0; i < static_cast<int>(std::size(kSolids)); ++i) {
        const Solid& s = kSolids[i];
        SCOPED_TRACE(s.file);
        const std::string text = PatronsSolides::TexteEchantillon(i);
        ASSERT_FALSE(text.empty());
        GenDoc g;
        ASSERT_TRUE(DocumentFile::OuvrirDocumentDepuisTexte(g.doc, text, fw::FolderItem::FromPath(s.file)));
        EXPECT_EQ(g.Count(), 2 * s.vertices - 2);
        EXPECT_EQ(static_cast<int>(g.Links().size()), s.edges + s.vertices - 1);
        EXPECT_EQ(g.Codes(), (std::set<char>{'1'}));
        EXPECT_TRUE(g.doc.ListeParametresAffichageWindow[11]) << "the glue tabs shown";
        EXPECT_TRUE(g.doc.ListeParametresAffichageWindow[3]) << "the median lines drawn";
    }
    EXPECT_TRUE(PatronsSolides::TexteEchantillon(5).empty());
    EXPECT_TRUE(PatronsSolides::TexteEchantillon(-1).empty());
}

}  // namespace
