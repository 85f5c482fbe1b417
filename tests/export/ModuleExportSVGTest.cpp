// The SVG frame and primitives: their exact text, and an outside parser's and
// renderer's view of a file made of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"

using namespace ModuleExportSVG;
using export_test::Flux;

namespace {

// Calls the export functions with chosen numbers, reads back what they wrote and compares it with
// the expected lines, down to order and spacing. The frame tests cover header, blur filter and
// layers; the others cover paths, rectangles, circles and 3-D curve points. Path and 3-D pieces
// are written one call at a time, with flags for the first and last piece, so the order of the
// calls shapes the text. The last test writes a whole file in the order header, filter, layers,
// end, then has it parsed and rendered. The header also restarts the numbering of layer ids, which
// the layer tests depend on.
constexpr fw::Color kNoir{0, 0, 0}, kRouge{255, 0, 0}, kBleu{5, 16, 250};

TEST(CadreSVG, LEnTeteTientQuaranteNeufLignesDontSeulesLesDimensionsVarient) {
    Flux a, b;
    // Two headers of different sizes are written so that the loop below can show that nothing but
    // indices 10 and 11, the width and the height, depends on the arguments. The 0 x 0 page also
    // shows that a zero size is written as it is.
    EcritureHeaderFichierSVG(*a, 220, 110.5);
    EcritureHeaderFichierSVG(*b, 0, 0);
    const auto la = a.Lignes(), lb = b.Lignes();
    ASSERT_EQ(la.size(), 49u);
    ASSERT_EQ(lb.size(), 49u);
    EXPECT_EQ(la[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    EXPECT_EQ(la[2], "<svg");
    EXPECT_EQ(la[7], "   xmlns=\"http://www.w3.org/2000/svg\"");
    EXPECT_EQ(la[10], "   width=\"220\"");
    EXPECT_EQ(la[11], "   height=\"110.5\"");
    EXPECT_EQ(lb[10], "   width=\"0\"");
    EXPECT_EQ(la[16], "   sodipodi:docname=\"Velmoran.svg\">");
    EXPECT_EQ(la[33], "     inkscape:current-layer=\"layer1\"");
    EXPECT_EQ(la[45], "           rdf:resource=\"http://purl.org/dc/dcmitype/StillImage\" />");
    EXPECT_EQ(la[48], "  </metadata>");
    for (size_t i = 0; i < la.size(); ++i) {
        if (i != 10 && i != 11) {
            EXPECT_EQ(la[i], lb[i]) << "line " << i + 1;
        }
    }
    // The comment holds no "--" that would end it early.
    EXPECT_EQ(la[1].find("--", 4), la[1].size() - 3);
}

TEST(CadreSVG, LeFlouPorteSonNumeroEtSonEcartType) {
    Flux f;
    // The deviation 20 / 10 * 1.2 comes out as 2.4, and the number 3 ends up in both ids. The
    // rectangles refer to the filter by that id, as url(#filter1) does for number 1, so the two
    // spellings must stay in step.
    EcritureFlouGaussien(*f, 20.0 / 10 * 1.2, 3);
    const auto l = f.Lignes();
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[0], "  <defs");
    EXPECT_EQ(l[4], "       id=\"filter3\">");
    EXPECT_EQ(l[7], "         stdDeviation=\"2.4\"");
    EXPECT_EQ(l[8], "         id=\"feGaussianBlur3\" />");
    EXPECT_EQ(l[10], "  </defs>");
}

TEST(CadreSVG, UnCalqueVisibleTientQuatreLignesUnCalqueCacheCinq) {
    // The flag is an integer and 1 alone means visible: 0, 2 and -1 all hide the layer. Hiding
    // adds a style line, and the closing bracket of the tag moves from the id line to that one.
    const struct {
        int32_t visible;
        std::vector<std::string> lignes;
    } cas[] = {
        {1, {"  <g", "     inkscape:label=\"Graph\"", "     inkscape:groupmode=\"layer\"", "     id=\"layer1\">"}},
        {0,
         {"  <g", "     inkscape:label=\"Graph\"", "     inkscape:groupmode=\"layer\"", "     id=\"layer1\"",
          "     style=\"display:none\">"}},
        {2,
         {"  <g", "     inkscape:label=\"Graph\"", "     inkscape:groupmode=\"layer\"", "     id=\"layer1\"",
          "     style=\"display:none\">"}},
        {-1,
         {"  <g", "     inkscape:label=\"Graph\"", "     inkscape:groupmode=\"layer\"", "     id=\"layer1\"",
          "     style=\"display:none\">"}},
    };
    for (const auto& c : cas) {
        Flux f;
        // The header comes first so that each case starts its layer numbering afresh; without
        // that, the second case could no longer count on the plain id layer1.
        EcritureHeaderFichierSVG(*f, 1, 1);
        EcritureDebutCalqueSVG(*f, "Graph", 1, c.visible);
        EcritureFinCalqueSVG(*f);
        auto l = f.Lignes();
        // Drops the 49 header lines, whose count the first test fixes, and leaves the layer's own.
        // A header of another length would make this comparison fail as well.
        l.erase(l.begin(), l.begin() + 49);
        std::vector<std::string> attendu = c.lignes;
        attendu.push_back("  </g>");
        EXPECT_EQ(l, attendu) << "visible " << c.visible;
    }
}

TEST(CadreSVG, LesIdsDesCalquesRestentUniquesEtLesLibellesSontEchappes) {
    Flux f;
    EcritureHeaderFichierSVG(*f, 1, 1);
    // Number 1 comes three times and must give layer1, layer1-2 and layer1-3, since an XML id may
    // occur once in a document. The 0 in between keeps its own id, layer0, and does not disturb
    // the count for 1.
    for (int n : {1, 1, 0, 1}) {
        EcritureDebutCalqueSVG(*f, n == 0 ? "" : "A & <B>", n, 1);
        EcritureFinCalqueSVG(*f);
    }
    EcritureFinFichierSVG(*f);
    const std::string t = f.Texte();
    // The needle runs up to the closing quote and bracket, so layer1-2 and layer1-3 are not
    // counted as layer1.
    EXPECT_EQ(export_test::Compter(t, "id=\"layer1\">"), 1);
    EXPECT_EQ(export_test::Compter(t, "id=\"layer1-2\">"), 1);
    EXPECT_EQ(export_test::Compter(t, "id=\"layer1-3\">"), 1);
    EXPECT_EQ(export_test::Compter(t, "id=\"layer0\">"), 1);
    EXPECT_EQ(export_test::Compter(t, "inkscape:label=\"\""), 1);
    EXPECT_EQ(export_test::Compter(t, "inkscape:label=\"A &amp; &lt;B&gt;\""), 3);
    EXPECT_EQ(t.substr(t.size() - 7), "</svg>\n");
    // A new document numbers its layers afresh.
    Flux g;
    EcritureHeaderFichierSVG(*g, 1, 1);
    EcritureDebutCalqueSVG(*g, "x", 1, 1);
    EXPECT_EQ(export_test::Compter(g.Texte(), "id=\"layer1\">"), 1);
}

TEST(PrimitivesSVG, LesMorceauxDeCheminSuiventLeursDrapeaux) {
    // The two styles differ in more than their values: the one a straight first piece gives stops
    // at the stroke opacity, while the one a curve gives goes on with a miter limit and a dash
    // array.
    const std::string styleDroit =
        "style=\"fill:none;fill-opacity:1;fill-rule:evenodd;stroke:#FF0000;stroke-width:0.5;"
        "stroke-linecap:butt;stroke-linejoin:miter;stroke-opacity:1.0000000;\"";
    const std::string styleCourbe =
        "style=\"fill:#0510FA;fill-opacity:1;fill-rule:evenodd;stroke:#FF0000;stroke-width:2;"
        "stroke-linecap:round;stroke-linejoin:round;stroke-opacity:1.0000000;stroke-miterlimit:4.0000000;"
        "stroke-dasharray:none;\"";
    // Each case is a lambda without captures, which converts to the plain function pointer, so one
    // case can make several calls on the same stream and build a path from several pieces.
    struct Cas {
        const char* quoi;
        void (*ecrire)(fw::TextOutputStream&);
        std::vector<std::string> lignes;
    };
    const Cas cas[] = {
        {"one open segment",
         [](fw::TextOutputStream& s) { EcritureSegmentSVG(s, 1, 2, 3.5, -4, 0.5, kRouge, kBleu, false, true, true, false, 1, 1); },
         {"<path", styleDroit, "d=\"M 1,2 L 3.5,-4\"", "/>"}},
        {"one closed segment",
         [](fw::TextOutputStream& s) { EcritureSegmentSVG(s, 1, 2, 3, 4, 0.5, kRouge, kBleu, false, true, true, true, 1, 1); },
         {"<path", styleDroit, "d=\"M 1,2 L 3,4 z \"", "/>"}},
        {"closed ignored before the last piece, middle style ignored",
         [](fw::TextOutputStream& s) {
             // The four flags after the colours are filled, first, last and closed. The first
             // piece writes the opening, the style and the M point; the last one ends the path,
             // and its closed flag alone decides on the z. Here it is false, so the two earlier
             // trues leave no trace.
             EcritureSegmentSVG(s, 0, 0, 1, 0, 0.5, kRouge, kBleu, false, true, false, true, 1, 1);
             // The start (9, 9), the width 7 and the black fill must all vanish: a later piece
             // adds just its end point, because the path goes on from where the piece before it
             // stopped.
             EcritureSegmentSVG(s, 9, 9, 1, 1, 7, kNoir, kNoir, true, false, false, true, 2, 3);
             EcritureSegmentSVG(s, 9, 9, 0, 1, 7, kNoir, kNoir, true, false, true, false, 3, 2);
         },
         {"<path", styleDroit, "d=\"M 0,0 L 1,0 L 1,1 L 0,1\"", "/>"}},
        {"a cubic: the end before the second control in the arguments, after it in the file",
         [](fw::TextOutputStream& s) {
             EcritureCourbeBezier2PointsControleSVG(s, 0, 0, 1, 2, 5, 6, 3, 4, 2, kRouge, kBleu, true, true, true, true, 2, 2);
         },
         {"<path", styleCourbe, "d=\"M 0,0 C 1,2 3,4 5,6 z \"", "/>"}},
        {"a straight first piece gives the straight style to a mixed path",
         [](fw::TextOutputStream& s) {
             EcritureSegmentSVG(s, 0, 0, 1, 0, 0.5, kRouge, kBleu, false, true, false, false, 1, 1);
             // The curve's width of 2, its fill and its round ends are dropped because the style
             // was written with the first piece. Its closed flag still counts, as it is the last
             // piece.
             EcritureCourbeBezier2PointsControleSVG(s, 1, 0, 2, 0, 3, 1, 3, 0, 2, kNoir, kNoir, true, false, true, true, 2, 2);
         },
         {"<path", styleDroit, "d=\"M 0,0 L 1,0 C 2,0 3,0 3,1 z \"", "/>"}},
        {"a new sub-path inside a path",
         [](fw::TextOutputStream& s) {
             EcritureSegmentSVG(s, 0, 0, 1, 0, 0.5, kRouge, kBleu, false, true, false, false, 1, 1);
             // The move adds an M without ending the path element, so the segment after it passes
             // false for first; true would open a second path and style.
             EcritureDeplacementSVG(s, 5, 5);
             EcritureSegmentSVG(s, 5, 5, 6, 5, 0.5, kRouge, kBleu, false, false, true, false, 1, 1);
         },
         {"<path", styleDroit, "d=\"M 0,0 L 1,0 M 5,5 L 6,5\"", "/>"}},
    };
    for (const Cas& c : cas) {
        Flux f;
        c.ecrire(*f);
        EXPECT_EQ(f.Lignes(), c.lignes) << c.quoi;
    }
}

// Codes 1 to 3 choose a value for the ends and for the joins. A code outside that range, such as 0
// or 4, leaves its property out altogether, and the two codes act independently of each other.
TEST(PrimitivesSVG, CodesDeBoutsEtDeJointures) {
    const struct {
        int32_t cap, join;
        const char* attendu;
    } cas[] = {
        {1, 1, "stroke-linecap:butt;stroke-linejoin:miter;"},
        {2, 2, "stroke-linecap:round;stroke-linejoin:round;"},
        {3, 3, "stroke-linecap:square;stroke-linejoin:bevel;"},
        {0, 4, ""},
        {4, 1, "stroke-linejoin:miter;"},
        {2, 0, "stroke-linecap:round;"},
    };
    for (const auto& c : cas) {
        Flux f;
        EcritureSegmentSVG(*f, 0, 0, 1, 1, 1, kNoir, kNoir, false, true, true, false, c.cap, c.join);
        const std::string style = f.Lignes().at(1);
        // The expected text is held between the stroke width and the stroke opacity, so an extra
        // property would fail the test too. With codes 0 and 4 the two must stand side by side.
        EXPECT_NE(style.find(std::string("stroke-width:1;") + c.attendu + "stroke-opacity"), std::string::npos)
            << c.cap << " " << c.join << ": " << style;
    }
}

TEST(PrimitivesSVG, CouleursEnSixChiffres) {
    EXPECT_EQ(CouleurHex({0, 0, 0}), "000000");
    // 5 must be padded to 05, or the colour would lose a digit; 16 gives 10 and 255 gives FF, in
    // capitals.
    EXPECT_EQ(CouleurHex({5, 16, 255}), "0510FF");
    EXPECT_EQ(CouleurHex({171, 205, 239}), "ABCDEF");
}

TEST(PrimitivesSVG, LeRectangleTourneAutourDeSonCentre) {
    // Angles go in as radians, counter-clockwise, and come out as degrees with the sign turned,
    // because SVG's y axis points down: pi / 2 gives -90 and -pi gives 180. An angle of 0 must not
    // become -0. Opacity 100 and filter 0 write no property at all.
    const struct {
        double angle, opacite, filtre;
        bool rempli;
        const char* finDeStyle;
        const char* transform;
    } cas[] = {
        {0, 100, 0, true, "stroke-opacity:1;\"", "       transform=\" translate(10,20) rotate(0) translate(-10,-20)\" />"},
        {3.141592653589793 / 2, 0.5, 1, true, "stroke-opacity:1;opacity:0.5;filter:url(#filter1);\"",
         "       transform=\" translate(10,20) rotate(-90) translate(-10,-20)\" />"},
        {-3.141592653589793, 100, 2, false, "stroke-opacity:1;filter:url(#filter2);\"",
         "       transform=\" translate(10,20) rotate(180) translate(-10,-20)\" />"},
    };
    for (const auto& c : cas) {
        Flux f;
        // (10, 20) is the centre, while SVG wants the top left corner: x = 10 - 8 / 2 = 6 and y =
        // 20 - 6 / 2 = 17. The transform, applied from right to left, brings the centre to the
        // origin, turns, and moves it back.
        EcritureRectangleSVG(*f, 10, 20, 8, 6, c.angle, 0.25, kNoir, kBleu, c.rempli, c.opacite, c.filtre);
        const auto l = f.Lignes();
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(l[0], "    <rect");
        EXPECT_EQ(l[1].rfind(c.rempli ? "style=\"fill:#0510FA;fill-opacity:1;stroke:#000000;stroke-width:0.25;"
                                      : "style=\"fill:none;fill-opacity:1;stroke:#000000;stroke-width:0.25;",
                             0),
                  0u)
            << l[1];
        // Comparing the end of the style shows that opacity and filter, when present, come last
        // and in that order, and that nothing follows them.
        EXPECT_EQ(l[1].substr(l[1].size() - std::string(c.finDeStyle).size()), c.finDeStyle);
        EXPECT_EQ(l[2], "       width=\"8\"");
        EXPECT_EQ(l[3], "       height=\"6\"");
        EXPECT_EQ(l[4], "       x=\"6\"");
        EXPECT_EQ(l[5], "       y=\"17\"");
        EXPECT_EQ(l[6], c.transform);
    }
}

// The circle's points read back from its path data lie on the circle.
TEST(PrimitivesSVG, LeCercleEstQuatreArcsDepuisSonPointDeDroite) {
    Flux f;
    // Centre (100, 50) and radius 2, so the path starts at (102, 50) and its four arcs must end at
    // points 2 away from the centre.
    EcritureCercleSVG(*f, 100, 50, 2, 0.25, kNoir, kRouge, true);
    const auto l = f.Lignes();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].rfind("style=\"fill:#FF0000;fill-opacity:1;fill-rule:evenodd;stroke:#000000;stroke-width:0.25;"
                         "stroke-linecap:round;stroke-linejoin:round;",
                         0),
              0u);
    const std::string d = l[2];
    ASSERT_EQ(d.rfind("d=\"M 102,50 C ", 0), 0u);
    EXPECT_EQ(d.substr(d.size() - 4), " z \"");
    EXPECT_EQ(export_test::Compter(d, " C "), 4);
    // The ends of the four arcs: bottom, left, top, right (y down).
    for (const char* fin : {" 100,52 C", " 98,50 C", " 100,48 C", " 102,50 z"}) EXPECT_NE(d.find(fin), std::string::npos) << fin;
    // The usual handle length for a quarter circle drawn as a cubic, about 0.5523 of the radius.
    // With radius 2 the first control point lies at y = 50 + 1.1046, straight below the starting
    // point.
    const double k = 4.0 / 3.0 * std::tan(3.141592653589793 / 8);
    EXPECT_NE(d.find("C 102," + fw::Str(50 + 2 * k) + " "), std::string::npos);

    // A radius of 0 still writes all four arcs, each point falling on the centre, so the number of
    // lines and the shape of the path do not change.
    Flux vide;
    EcritureCercleSVG(*vide, 3, 4, 0, 1, kNoir, kRouge, false);
    const auto lv = vide.Lignes();
    EXPECT_EQ(lv[1].rfind("style=\"fill:none;fill-opacity:1;fill-rule:evenodd;stroke:#000000;", 0), 0u);
    EXPECT_EQ(lv[2], "d=\"M 3,4 C 3,4 3,4 3,4 C 3,4 3,4 3,4 C 3,4 3,4 3,4 C 3,4 3,4 3,4 z \"");
}

TEST(Primitives3D, UnMorceauEcritSesPoigneesEtSaPosition) {
    // The curve's name takes its number from this global, which has to be set before the first
    // piece is written.
    Numero_Courbe_Fermee = 7;
    Flux f;
    // Each point in the file joins two pieces: its left handle is the second control of the piece
    // that ends there, its right handle the first control of the next. So (3 4 -1), (5 6 -1) and
    // (7 8 -1) make the first point out of two calls.
    EcritureCourbeBezier2PointsControle_3D(*f, 9, 9, 9, 1, 2, 1, 5, 6, -1, 3, 4, -1, true, false);
    EcritureCourbeBezier2PointsControle_3D(*f, 9, 9, 9, 7, 8, -1, 0.5, 0, -1, 0, 0, -1, false, false);
    // The last piece gives its first control (1, 1, 1) as the right handle still owed and closes
    // the curve. Its end and second control, all 9s, must not appear, nor must the 9s passed as
    // starting points.
    EcritureCourbeBezier2PointsControle_3D(*f, 9, 9, 9, 1, 1, 1, 9, 9, 9, 9, 9, 9, false, true);
    const std::vector<std::string> attendu = {
        "<curve name=\"CURVE7\">",
        "<spline type=\"BEZIER\">",
        "<bezpoint",
        "handleLeftType=\"FREE\" handleLeft=\"(3 4 -1 )\"",
        "position=\"(5 6 -1 )\"",
        "handleRightType=\"FREE\" handleRight=\"(7 8 -1 )\"",
        "/>",
        "<bezpoint",
        "handleLeftType=\"FREE\" handleLeft=\"(0 0 -1 )\"",
        "position=\"(0.5 0 -1 )\"",
        "handleRightType=\"FREE\" handleRight=\"(1 1 1 )\"",
        "/>",
        "</spline>",
        "</curve>",
    };
    EXPECT_EQ(f.Lignes(), attendu);
}

// A file made of every primitive is well-formed XML and renders; the circle
// and the turned rectangle land where they were asked to.
TEST(PrimitivesSVG, UnFichierDePrimitivesSeLitEtSeRend) {
    VM_OUTILS_REQUIS("xmllint", "rsvg-convert");
    const auto svg = export_test::NouveauFichier(".svg"), png = export_test::NouveauFichier(".png");
    {
        auto s = fw::TextOutputStream::Create(fw::FolderItem(svg));
        EcritureHeaderFichierSVG(*s, 100, 80);
        EcritureFlouGaussien(*s, 1.2, 1);
        EcritureDebutCalqueSVG(*s, "Fond & co", 1, 1);
        // A white rectangle over the whole 100 x 80 page, centred on (50, 40), gives the pixel
        // checks below a known colour wherever no shape was painted.
        EcritureRectangleSVG(*s, 50, 40, 100, 80, 0, 0, kNoir, {255, 255, 255}, true, 100, 0);
        EcritureFinCalqueSVG(*s);
        // The layer number 1 is used again on purpose: the ids must still differ for the file to
        // hold together.
        EcritureDebutCalqueSVG(*s, "Formes", 1, 1);
        EcritureCercleSVG(*s, 20, 20, 8, 0, kRouge, kRouge, true);
        // A 40 x 10 bar turned a quarter turn about (70, 40): 10 wide, 40 high.
        EcritureRectangleSVG(*s, 70, 40, 40, 10, 3.141592653589793 / 2, 0, kBleu, kBleu, true, 100, 0);
        // The segment opens a path that the cubic on the next line finishes, so the two calls have
        // to stay together and in this order.
        EcritureSegmentSVG(*s, 0, 70, 30, 70, 2, kNoir, kNoir, false, true, false, false, 1, 1);
        EcritureCourbeBezier2PointsControleSVG(*s, 30, 70, 35, 60, 45, 70, 40, 60, 2, kNoir, kNoir, false, false, true, false, 1, 1);
        EcritureFinCalqueSVG(*s);
        EcritureDebutCalqueSVG(*s, "Cache", 1, 0);
        EcritureRectangleSVG(*s, 50, 40, 100, 80, 0, 0, kNoir, kNoir, true, 0.5, 1);
        EcritureFinCalqueSVG(*s);
        EcritureFinFichierSVG(*s);
        // The stream is closed before the outside tools open the file, so that they read all of
        // it.
        ASSERT_TRUE(s->Close());
    }
    EXPECT_TRUE(export_test::XmlBienForme(svg));
    ASSERT_TRUE(export_test::RenduSVG(svg, png));
    auto image = fw::Picture::Open(fw::FolderItem(png));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 100);
    EXPECT_EQ(image->Height(), 80);
    EXPECT_EQ(image->Pixel(20, 20), kRouge);
    // 6 below the centre of a circle of radius 8 is still red; the next check, 10 below, is
    // already white.
    EXPECT_EQ(image->Pixel(20, 26), kRouge);
    EXPECT_EQ(image->Pixel(20, 30), fw::Color(255, 255, 255));
    // Turned, the bar covers x 65 to 75 and y 20 to 60, so y = 24 and y = 56 are blue and x = 58
    // is white. Unturned it would cover x 50 to 90 and y 35 to 45, and all three checks would
    // fail.
    EXPECT_EQ(image->Pixel(70, 24), kBleu);
    EXPECT_EQ(image->Pixel(70, 56), kBleu);
    EXPECT_EQ(image->Pixel(58, 40), fw::Color(255, 255, 255));
    // The hidden layer's black square shows nowhere.
    EXPECT_EQ(image->Pixel(90, 10), fw::Color(255, 255, 255));
}

}  // namespace
