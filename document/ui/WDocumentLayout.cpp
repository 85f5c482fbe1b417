/*
 * Holds the document window's controls as one compile-time table and works out from it where each
 * control goes when the content changes size. Short constexpr builders make the rows, and
 * assertions over the finished table stop the build when its counts drift. The lookups scan that
 * constant data and hand out views or pointers into it, so nothing here changes at run time.
 * BornesPour ties the parts together: it starts from a row's design bounds, finds the framing
 * region by name, resolves that region first, and then lets the anchors move or stretch the
 * control on each axis.
 */
#include "document/ui/WDocumentLayout.h"

#include <algorithm>
#include <array>

namespace WDocumentLayout {

namespace {

using G = Genre;

// Colours are 0xRRGGBB and therefore not negative, which keeps them distinct from kSans (-1), the
// mark for a colour not given. Black is 0 and so counts as a colour that is set.
constexpr int32_t kFond = 0x191919;
constexpr int32_t k33 = 0x333333;
constexpr int32_t k4C = 0x4C4C4C;
constexpr int32_t kBlanc = 0xFFFFFF;
constexpr int32_t kNoir = 0x000000;

// Fills only the fields that every row needs; the others keep the defaults of ControleSpec:
// visible, no framing region, no colours, left-aligned. Each builder chained after it returns a
// changed copy, so the links may come in any order unless two of them write the same field, where
// the last one wins.
constexpr ControleSpec C(std::string_view nom, Genre g, int l, int t, int w, int h, uint8_t a, int index = -1) {
    ControleSpec c;
    c.Nom = nom;
    c.Index = index;
    c.Type = g;
    c.Left = l;
    c.Top = t;
    c.Width = w;
    c.Height = h;
    c.Ancres = a;
    return c;
}

// A region: fill #191919, one-pixel border, top-left and bottom-right colours.
constexpr ControleSpec Region(std::string_view nom, int l, int t, int w, int h, uint8_t a, int32_t hautGauche = k33,
                              int32_t basDroite = k33) {
    // A region gets no parent of its own, so its anchors are measured against the window. With
    // both colours left out the border is an even #333333; a second colour sets two of its sides
    // apart, as for Rectangle27.
    return C(nom, G::Rectangle, l, t, w, h, a).Cadre(kFond, hautGauche, basDroite);
}

// A label with white text.
constexpr ControleSpec Lbl(std::string_view nom, int l, int t, int w, int h, uint8_t a, std::string_view texte,
                           double taille) {
    return C(nom, G::Label, l, t, w, h, a).Txt(texte, taille).Couleur(kBlanc);
}

// A 30 x 30 picture button.
constexpr ControleSpec Btn(std::string_view nom, int l, int t, uint8_t a, int index = -1) {
    // The size is fixed, so a row gives only the corner and the anchors. The index comes last and
    // stays -1 for a single button; an element of a control array must pass its own, since Trouver
    // tells elements apart by it and CompterTableau skips -1.
    return C(nom, G::ClassBouton, l, t, 30, 30, a, index);
}

// A value label of the curve panel: "3", 10 points.
constexpr ControleSpec Valeur(std::string_view nom, int l, int t, int w, std::string_view region, int32_t couleur = kBlanc) {
    return C(nom, G::Label, l, t, w, 22, L | T).Txt("3", 10).Couleur(couleur).Dans(region);
}

constexpr ControleSpec Fleches(std::string_view nom, int l, int t, std::string_view region) {
    return C(nom, G::ArrowsV, l, t, 15, 22, L | T).Dans(region);
}

// Bounds are in window coordinates even for a framed control, because BornesPour adds only the
// distance its region has moved: CanvasSommet at 726 lies 71 pixels inside Rectangle33, which
// starts at 655. Dans must repeat the region's name exactly; a name that matches no row leaves the
// control following the window instead. Rows of one array need not stand in index order (the first
// CanvasLiaison row has index 15), but each needs its own index. std::to_array takes the length
// from the rows, so a row added or removed shows up in the size assertion below.
constexpr auto kTable = std::to_array<ControleSpec>({
    // ---- The drawing area ----------------------------------------------------------------
    C("CanvasImage1", G::ClasseCanvasImage, 0, 84, 1208, 585, L | T | R | B),
    C("CanvasSelection", G::Canvas, 388, 893, 69, 40, L | T),
    C("CanvasMobile", G::ClasseCanvasImage, 603, 859, 71, 71, L | T),
    C("ListBoxPointsGraphe", G::ListBox, 148, 958, 122, 89, L | B).Cache(),

    // ---- Polygon tools -------------------------------------------------------------------
    Region("Rectangle14", 0, 43, 653, 38, L | T),
    Btn("CanvasPolygone", 132, 47, L | T, 1).Dans("Rectangle14"),
    Btn("CanvasPolygone", 103, 47, L | T, 0).Dans("Rectangle14"),
    Lbl("StaticText27", 6, 52, 99, 20, L | T, "Polygones", 9).Centre().Souligne_().Dans("Rectangle14"),
    Lbl("StaticText16", 171, 59, 90, 20, L | T, "Nombre de côtés", 9).Droite().Dans("Rectangle14"),
    C("CanvasSliderNbCotesPolygone", G::Slider, 272, 63, 146, 14, L | T).Dans("Rectangle14"),
    Lbl("StaticTextNbCotesPolygone", 427, 59, 25, 20, L | T, "3", 10).Dans("Rectangle14"),
    Lbl("StaticTextRelierAuSommet", 503, 43, 146, 20, L | T, "Untitled", 9).Dans("Rectangle14"),
    C("CheckBoxRelierAuCentre", G::CheckBox, 479, 43, 20, 20, L | T).Txt("", 9).Dans("Rectangle14"),
    C("CanvasSliderSierpinski", G::Slider, 555, 63, 67, 14, L | T).Cache().Dans("Rectangle14"),
    Lbl("StaticTextSierpinski", 628, 59, 25, 20, L | T, "3", 10).Cache().Dans("Rectangle14"),
    Lbl("StaticTextSierpinskiText", 503, 60, 57, 20, L | T, "Sierpinski", 9).Cache().Dans("Rectangle14"),
    C("CheckBoxSierpinski", G::CheckBox, 479, 61, 20, 20, L | T).Txt("", 9).Cache().Dans("Rectangle14"),
    C("CanvasSliderSaut", G::Slider, 272, 47, 146, 14, L | T).Dans("Rectangle14"),
    Lbl("StaticTextsaut", 427, 43, 25, 20, L | T, "3", 10).Dans("Rectangle14"),
    Lbl("StaticTextSautText", 171, 43, 90, 20, L | T, "Saut", 9).Droite().Dans("Rectangle14"),

    // ---- Point and link tools ------------------------------------------------------------
    Region("Rectangle24", 0, 3, 430, 38, L | T),
    Btn("CanvasLiaison", 4, 7, L | T | B, 15).Dans("Rectangle24"),
    Lbl("StaticTextPoints", 37, 12, 69, 20, L | T | B, "Sélection", 9).Centre().Souligne_().Dans("Rectangle24"),
    Btn("CanvasLiaison", 103, 7, L | T | B, 0).Dans("Rectangle24"),
    Btn("CanvasLiaison", 132, 7, L | T | B, 1).Dans("Rectangle24"),
    Btn("CanvasLiaison", 161, 7, L | T | B, 2).Dans("Rectangle24"),
    Lbl("StaticTextLiens", 191, 12, 70, 20, L | T | B, "Sélection", 9).Centre().Souligne_().Dans("Rectangle24"),
    Btn("CanvasLiaison", 272, 7, L | T | B, 4).Dans("Rectangle24"),
    Btn("CanvasLiaison", 330, 7, L | T | B, 10).Dans("Rectangle24"),
    Btn("CanvasLiaison", 301, 7, L | T | B, 5).Dans("Rectangle24"),
    Btn("CanvasLiaison", 388, 7, L | T | B, 11).Dans("Rectangle24"),
    Btn("CanvasLiaison", 359, 7, L | T | B, 6).Dans("Rectangle24"),

    // ---- Dialog buttons ------------------------------------------------------------------
    Region("Rectangle26", 1148, 43, 161, 38, L | T | R),
    Btn("BoutonCourbe", 1156, 47, L | T).Dans("Rectangle26"),
    Btn("BoutonParametresAffichage", 1185, 47, L | T).Dans("Rectangle26"),
    Btn("BoutonGrille", 1214, 47, L | T).Dans("Rectangle26"),
    Btn("CanvasCadreSelectionWeb", 1243, 47, L | B).Dans("Rectangle26"),

    // ---- Sample solids -------------------------------------------------------------------
    Region("Rectangle27", 971, 43, 175, 38, L | T, k33, k4C),
    Btn("BoutonPlaton12", 1072, 47, L | T).Dans("Rectangle27"),
    Btn("BoutonPlaton20", 1101, 47, L | T).Dans("Rectangle27"),
    Btn("BoutonPlaton4", 985, 47, L | T).Dans("Rectangle27"),
    Btn("BoutonPlaton6", 1014, 47, L | T).Dans("Rectangle27"),
    Btn("BoutonPlaton8", 1043, 47, L | T).Dans("Rectangle27"),

    // ---- Hidden colour controls (first part) ---------------------------------------------
    C("UpDownArrows7", G::UpDownArrows, 218, 824, 13, 23, L | T).Cache(),
    C("UpDownArrows6", G::UpDownArrows, 218, 795, 13, 23, L | T).Cache(),
    C("UpDownArrows5", G::UpDownArrows, 235, 767, 13, 23, L | T).Cache(),
    C("UpDownArrows4", G::UpDownArrows, 218, 767, 13, 23, L | T).Cache(),
    C("UpDownArrows3", G::UpDownArrows, 201, 767, 13, 23, L | T).Cache(),
    C("BevelButton4", G::BevelButton, 294, 888, 60, 16, L | T).Txt("Sans_titre", 9).Couleur(kNoir).Centre().Cache(),
    C("BevelButton3", G::BevelButton, 232, 888, 60, 16, L | T).Txt("Sans_titre", 9).Couleur(kNoir).Centre().Cache(),
    C("BevelButton2", G::BevelButton, 170, 888, 60, 16, L | T)
        .Txt("Harmony 1", 9)
        .Couleur(kNoir)
        .Centre()
        .Valeur_()
        .Cache(),

    // ---- The marker over the point under the mouse ----------------------------------------
    C("OvalDeuxiemePointSelectionne", G::Oval, 466, 897, 7, 7, L | T).Plein(0x00FF00, kNoir),

    // ---- Colour palette panel --------------------------------------------------------------
    C("Rectangle18", G::Rectangle, 0, 672, 464, 78, L | B).Cadre(kFond, k4C, k33),
    Lbl("StaticText13", 8, 713, 139, 20, L | T, "Nombre de bande du dégradé", 9).Centre().Multiligne_().Dans("Rectangle18"),
    C("CanvasPaletteFond", G::Canvas, 194, 676, 112, 12, L | T).Dans("Rectangle18"),
    C("CanvasPaletteTraitMedian", G::Canvas, 194, 734, 112, 12, L | T).Dans("Rectangle18"),
    C("CanvasPaletteDegradesBandes", G::Canvas, 194, 687, 112, 48, L | T).Dans("Rectangle18"),
    C("CanvasSliderNbBandesDegrade", G::Slider, 8, 730, 139, 14, L | T).Dans("Rectangle18"),
    Lbl("StaticTextNbBandesDegrade", 154, 727, 25, 20, L | T, "1", 10).Centre().Dans("Rectangle18"),
    Btn("Canvas1CouleurParBoucle", 8, 675, L | B).Dans("Rectangle18"),
    Btn("BoutonCanvasCouleurContour", 117, 675, L | B).Dans("Rectangle18"),
    Btn("BoutonCanvasCouleurTraitMedian", 88, 675, L | B).Dans("Rectangle18"),
    Btn("BoutonCanvasCouleurFond", 59, 675, L | B).Dans("Rectangle18"),
    Lbl("StaticText10", 316, 677, 20, 20, L | T, "T", 9).Cache().Dans("Rectangle18"),
    Lbl("StaticText11", 316, 725, 20, 20, L | T, "L", 9).Cache().Dans("Rectangle18"),
    C("CanvasSliderT", G::Slider, 330, 680, 120, 14, L | T).Cache().Dans("Rectangle18"),
    C("CanvasSliderS", G::Slider, 330, 704, 120, 14, L | T).Cache().Dans("Rectangle18"),
    Lbl("StaticText12", 316, 701, 20, 20, L | T, "S", 9).Cache().Dans("Rectangle18"),
    C("CanvasSliderL", G::Slider, 330, 728, 120, 14, L | T).Cache().Dans("Rectangle18"),

    // ---- Hidden colour controls (second part) --------------------------------------------
    C("CanvasPaletteContour", G::Canvas, 745, 843, 112, 12, L | T).Cache(),
    C("CanvasCercleChromatique", G::ClassBouton, 965, 888, 50, 50, L | T).Cache(),
    C("ComboBoxNbBandesDegrade", G::ComboBox, 857, 869, 60, 20, L | T).Txt("1", 11).Cache(),
    Lbl("StaticTextT", 463, 791, 25, 20, L | T, "1", 10).Droite().Cache(),
    C("CanvasCercleChromatique1", G::Canvas, 1073, 888, 112, 112, L | T).Cache(),
    Lbl("StaticTextXY", 69, 859, 623, 20, L | R | B, "Untitled", 10).Cache(),
    C("EditFieldVerification", G::TextField, 1292, 1170, 120, 31, L | T | B).Txt("", 9).Cache(),
    Btn("BoutonCouleurs", 1279, 1077, L | B).Cache(),

    // ---- Colour swatches, grid step and Apply ----------------------------------------------
    Region("Rectangle16", 466, 672, 277, 38, L | B),
    C("RectangleCouleurPolygonesGrapheEnd", G::Rectangle, 718, 680, 20, 20, L | T).Plein(kBlanc, kNoir).Dans("Rectangle16"),
    C("CanvasCouleurPolygonesGraphe", G::Canvas, 615, 681, 100, 18, L | T).Dans("Rectangle16"),
    C("RectangleCouleurPolygonesGrapheStart", G::Rectangle, 592, 680, 20, 20, L | T).Plein(kBlanc, kNoir).Dans("Rectangle16"),
    Lbl("StaticText15", 475, 680, 114, 20, L | T, "Intérieur des polygones", 9).Dans("Rectangle16"),

    Region("Rectangle17", 466, 712, 277, 38, L | B),
    Lbl("StaticText14", 475, 721, 114, 20, L | T, "Intérieur des boucles", 9).Dans("Rectangle17"),
    C("RectangleCouleurPolygonesEntrelacsEnd", G::Rectangle, 718, 722, 20, 20, L | T).Plein(kBlanc, kNoir).Dans("Rectangle17"),
    C("CanvasCouleurPolygonesEntrelacs", G::Canvas, 615, 723, 100, 18, L | T).Dans("Rectangle17"),
    C("RectangleCouleurPolygonesEntrelacsStart", G::Rectangle, 592, 722, 20, 20, L | T).Plein(kBlanc, kNoir).Dans("Rectangle17"),

    Region("Rectangle1", 745, 712, 277, 38, L | B),
    C("RectangleCouleurCanvas1", G::Rectangle, 923, 721, 20, 20, L | T).Plein(kBlanc, k33).Dans("Rectangle1"),
    Lbl("StaticText21", 804, 721, 114, 20, L | T, "Couleur de l'écran", 9).Dans("Rectangle1"),

    Region("Rectangle19", 745, 672, 277, 38, L | B),
    Btn("BoutonZoom", 762, 677, L | T).Dans("Rectangle19"),
    C("CanvasSliderPasDuReseau", G::Slider, 804, 684, 139, 14, L | T).Dans("Rectangle19"),
    Lbl("StaticTextPasDuReseau", 955, 680, 50, 20, L | T, "1", 10).Centre().Dans("Rectangle19"),

    Region("Rectangle20", 1024, 712, 285, 38, L | R | B),
    C("PushButtonAppliquer", G::PushButton, 1214, 721, 91, 20, R | B).Txt("Untitled", 9).Valeur_().Dans("Rectangle20"),

    Region("Rectangle21", 1024, 672, 285, 38, L | R | B),

    // ---- Curve panel: curve buttons and steppers -----------------------------------------
    Region("RectangleParametresCourbe", 1209, 84, 100, 137, T | R),
    Valeur("StaticTextParametreCourbe1", 1270, 133, 30, "RectangleParametresCourbe"),
    Btn("CanvasParametre1", 1214, 129, L | T).Dans("RectangleParametresCourbe"),
    Valeur("StaticTextParametreCourbe2", 1270, 162, 30, "RectangleParametresCourbe"),
    Btn("CanvasParametre2", 1214, 158, L | T).Dans("RectangleParametresCourbe"),
    Valeur("StaticTextParametreCourbe3", 1270, 191, 30, "RectangleParametresCourbe"),
    Btn("CanvasParametre3", 1214, 187, L | T).Dans("RectangleParametresCourbe"),
    Fleches("Canvas51", 1250, 133, "RectangleParametresCourbe"),
    Fleches("Canvas511", 1250, 162, "RectangleParametresCourbe"),
    Fleches("Canvas5111", 1250, 191, "RectangleParametresCourbe"),
    Lbl("StaticTextCourbes", 1249, 94, 55, 20, L | T, "Courbes", 9).Souligne_().Dans("RectangleParametresCourbe"),
    Btn("CanvasDessinInfo", 1214, 91, L | T).Dans("RectangleParametresCourbe"),
    Btn("CanvasEditionBezier", 1395, 950, R | B, 4).Cache(),
    Btn("CanvasEditionBezier", 1366, 950, R | B, 3).Cache(),
    Btn("CanvasEditionBezier", 1337, 950, R | B, 2).Cache(),
    Btn("CanvasEditionBezier", 1308, 950, R | B, 1).Cache(),
    Btn("CanvasEditionBezier", 1279, 950, R | B, 0).Cache(),
    Region("Rectangle28", 1209, 223, 100, 67, T | R),
    Valeur("StaticTextParametreCourbe4", 1270, 231, 30, "Rectangle28"),
    Valeur("StaticTextParametreCourbe5", 1270, 260, 30, "Rectangle28"),
    Fleches("Canvas5113", 1250, 260, "Rectangle28"),
    Fleches("Canvas5112", 1250, 231, "Rectangle28"),
    Btn("CanvasParametre5", 1214, 256, L | T).Dans("Rectangle28"),
    Btn("CanvasParametre4", 1214, 227, L | T).Dans("Rectangle28"),

    // ---- Curve panel: link-type and corner controls --------------------------------------
    Region("Rectangle29", 1209, 361, 100, 67, T | R),
    Valeur("StaticTextParametreCourbe8", 1270, 369, 30, "Rectangle29"),
    Btn("CanvasDessinTypeLien", 1214, 365, L | T, 2).Dans("Rectangle29"),
    Valeur("StaticTextParametreCourbe9", 1270, 398, 30, "Rectangle29"),
    Btn("CanvasDessinTypeLien", 1214, 394, L | T, 3).Dans("Rectangle29"),
    Fleches("Canvas51151", 1250, 369, "Rectangle29"),
    Fleches("Canvas511511", 1250, 398, "Rectangle29"),
    Region("Rectangle30", 1209, 292, 100, 67, T | R),
    Valeur("StaticTextParametreCourbe6", 1270, 300, 30, "Rectangle30"),
    Btn("CanvasDessinTypeLien", 1214, 296, L | T, 0).Dans("Rectangle30"),
    Valeur("StaticTextParametreCourbe7", 1270, 329, 30, "Rectangle30"),
    Btn("CanvasDessinTypeLien", 1214, 325, L | T, 1).Dans("Rectangle30"),
    Fleches("Canvas5114", 1250, 300, "Rectangle30"),
    Fleches("Canvas5115", 1250, 329, "Rectangle30"),
    Region("Rectangle31", 1209, 430, 100, 67, T | R),
    Valeur("StaticTextParametreCourbe10", 1270, 438, 30, "Rectangle31"),
    Btn("CanvasDessinTypeLien", 1214, 434, L | T, 4).Dans("Rectangle31"),
    Valeur("StaticTextParametreCourbe11", 1270, 467, 30, "Rectangle31"),
    Btn("CanvasDessinTypeLien", 1214, 463, L | T, 5).Dans("Rectangle31"),
    Fleches("Canvas5115111", 1250, 438, "Rectangle31"),
    Fleches("Canvas51151111", 1250, 467, "Rectangle31"),
    Region("Rectangle32", 1209, 499, 100, 170, T | R),
    Fleches("CanvasParametre8", 1217, 628, "Rectangle32"),
    Fleches("CanvasParametre6", 1217, 598, "Rectangle32"),
    C("CanvasDessinCoin", G::ClassBouton, 1214, 503, 90, 90, T | R).Dans("Rectangle32"),
    Valeur("StaticTextParametreCourbe12", 1233, 596, 25, "Rectangle32", 0x00FF00),
    Valeur("StaticTextParametreCourbe14", 1233, 626, 25, "Rectangle32", 0xFF0000),
    Valeur("StaticTextParametreCourbe13", 1279, 596, 25, "Rectangle32", 0x00FFFF),
    Fleches("CanvasParametre7", 1263, 598, "Rectangle32"),
    Fleches("CanvasParametre9", 1263, 628, "Rectangle32"),
    Valeur("StaticTextParametreCourbe15", 1279, 626, 25, "Rectangle32", 0xFFFF00),

    // ---- The link tools that nothing shows --------------------------------------------------
    Btn("CanvasLiaison", 301, 1012, L | T | B, 7).Cache(),
    Btn("CanvasLiaison", 330, 1012, L | T | B, 12).Cache(),
    Btn("CanvasLiaison", 359, 1012, L | T | B, 8).Cache(),
    Btn("CanvasLiaison", 388, 1012, L | T | B, 13).Cache(),
    Btn("CanvasLiaison", 417, 1012, L | T | B, 9).Cache(),
    Btn("CanvasLiaison", 446, 1012, L | T | B, 14).Cache(),

    // ---- Vertex figures ------------------------------------------------------------------
    Region("Rectangle33", 655, 43, 315, 38, L | T),
    C("PopupMenuTypeSommet", G::PopupMenu, 884, 52, 73, 20, L | T).Txt("4.4.4.4", 10).Dans("Rectangle33"),
    Lbl("StaticText17", 768, 52, 108, 20, L | T, "Type de sommet", 9).Centre().Dans("Rectangle33"),
    Lbl("StaticText28", 661, 52, 60, 20, L | T, "Sommets", 9).Centre().Souligne_().Dans("Rectangle33"),
    Btn("CanvasSommet", 726, 47, L | T).Dans("Rectangle33"),

    // ---- Bezier editing of the strands (never shown) --------------------------------------
    Btn("BoutonBezier", 1279, 1002, L | B).Cache(),

    // ---- Weaving, tiling and the selection row ---------------------------------------------
    Region("Rectangle34", 432, 3, 149, 38, L | T),
    Lbl("StaticTextMetierATisser", 434, 12, 108, 20, L | T, "Sélection", 9).Centre().Souligne_().Dans("Rectangle34"),
    Btn("CanvasTissage", 546, 7, L | T).Dans("Rectangle34"),
    Region("Rectangle35", 583, 3, 149, 38, L | T),
    Lbl("StaticTextPavage", 588, 12, 105, 20, L | T, "Sélection", 9).Centre().Souligne_().Dans("Rectangle35"),
    Btn("CanvasTiling", 697, 7, L | T).Dans("Rectangle35"),
    Region("Rectangle36", 734, 3, 574, 38, L | T | R),
    C("CanvasSliderAngleRotation", G::Slider, 1060, 15, 146, 14, L | T).Dans("Rectangle36"),
    Lbl("StaticText20", 737, 12, 71, 20, L | T, "Sélection", 9).Centre().Souligne_().Dans("Rectangle36"),
    Lbl("StaticTextAngleRotation", 1212, 11, 25, 20, L | T, "3", 10).Centre().Dans("Rectangle36"),
    Btn("CanvasModification", 849, 7, L | T, 0).Dans("Rectangle36"),
    Btn("CanvasModification", 878, 7, L | T, 1).Dans("Rectangle36"),
    Btn("CanvasModification", 907, 7, L | T, 2).Dans("Rectangle36"),
    Btn("CanvasModification", 936, 7, L | T, 3).Dans("Rectangle36"),
    Btn("CanvasModification", 965, 7, L | T, 4).Dans("Rectangle36"),
    Btn("CanvasModification", 994, 7, L | T, 5).Dans("Rectangle36"),
    Btn("CanvasModification", 1023, 7, L | T, 6).Dans("Rectangle36"),
    Btn("CanvasModification", 1242, 7, L | T, 7).Dans("Rectangle36"),
    Btn("CanvasLiaison", 812, 7, L | T | B, 3).Dans("Rectangle36"),
});

// Counts the rows of one kind, array elements and hidden controls included. The table is constexpr
// too, so the count is made during compilation and the assertions below cost nothing in the
// program.
constexpr int Compter(Genre g) {
    int n = 0;
    for (const ControleSpec& c : kTable)
        if (c.Type == g) ++n;
    return n;
}

constexpr int CompterTableau(std::string_view nom) {
    int n = 0;
    for (const ControleSpec& c : kTable)
        if (c.Nom == nom && c.Index >= 0) ++n;
    return n;
}

// The window's counts: 183 controls, 146 single ones and the 37 elements of
// five arrays, 43 labels, 27 single picture buttons, 26 rectangles...
static_assert(kTable.size() == 183);
// The counts by kind that start here cover all sixteen values of Genre and add up to 183, so a row
// given the wrong kind puts two of them out even though the table's size still fits. Whoever adds
// a control must raise the total, its kind's count and, for an array element, the array's count.
static_assert(Compter(G::Label) == 43);
static_assert(Compter(G::ClassBouton) == 27 + 37);
static_assert(Compter(G::Rectangle) == 26);
static_assert(Compter(G::ArrowsV) == 15);
static_assert(Compter(G::Slider) == 9);
static_assert(Compter(G::Canvas) == 8);
static_assert(Compter(G::UpDownArrows) == 5);
static_assert(Compter(G::BevelButton) == 3);
static_assert(Compter(G::ClasseCanvasImage) == 2);
static_assert(Compter(G::CheckBox) == 2);
static_assert(Compter(G::TextField) == 1 && Compter(G::PushButton) == 1 && Compter(G::PopupMenu) == 1);
static_assert(Compter(G::Oval) == 1 && Compter(G::ListBox) == 1 && Compter(G::ComboBox) == 1);
// These check how many elements each array has, not that their indices differ. Two rows with the
// same index would pass, and Trouver would return only the first, so the indices must run from 0
// without repeats.
static_assert(CompterTableau("CanvasLiaison") == 16 && CompterTableau("CanvasModification") == 8);
static_assert(CompterTableau("CanvasPolygone") == 2 && CompterTableau("CanvasEditionBezier") == 5);
static_assert(CompterTableau("CanvasDessinTypeLien") == 6);

// The sizes are written out a second time here and no assertion compares them with the table, so a
// change to an array has to reach both this list and the assertions above.
constexpr auto kTableaux = std::to_array<Tableau>({
    {"CanvasPolygone", 2},
    {"CanvasLiaison", 16},
    {"CanvasEditionBezier", 5},
    {"CanvasDessinTypeLien", 6},
    {"CanvasModification", 8},
});

// Every control of the window has its handler now; a control added without
// one is listed here, and the window shows it dimmed until it gets one.
constexpr std::array<EnAttente, 0> kEnAttente{};

// Every control named in the waiting list exists.
constexpr bool ToutExiste() {
    // Entries are matched by name alone, so one with index -1, standing for a whole array, passes
    // as soon as one element bears the name. With the list empty, the loop body does not run and
    // the result is true.
    for (const EnAttente& e : kEnAttente) {
        bool trouve = false;
        for (const ControleSpec& c : kTable)
            if (c.Nom == e.Nom) trouve = true;
        if (!trouve) return false;
    }
    return true;
}
static_assert(ToutExiste());

// One axis: the control's start and length in a parent whose length grew by d.
void Axe(bool debut, bool fin, int d, int& position, int& longueur) {
    // Anchored on both sides, the start stays and the length takes up the whole change.
    // CanvasImage1 is 1208 wide, so in a content 1409 wide d is 100 and it becomes 1308. The lower
    // bound matters when the window shrinks far: 585 high with d = -600 would give -15, and 0 is
    // kept instead.
    if (debut && fin) {
        longueur = std::max(0, longueur + d);
    } else if (fin) {
        // Anchored on the far side only, the control keeps its length and moves by the change, so
        // its distance to that side stays the same: RectangleParametresCourbe goes from 1209 to
        // 1309 when d is 100. Anchored on the near side only or on neither, both values are left
        // alone; there is no centring.
        position += d;
    }
}

}  // namespace

// The span looks into a constant of static storage, so it and the pointers from Trouver stay valid
// for the whole run and may be kept.
std::span<const ControleSpec> Controles() { return kTable; }

const ControleSpec* Trouver(std::string_view nom, int index) {
    // Name and index must both match. Looking up CanvasLiaison without an index therefore finds
    // nothing, because its elements carry 0 to 15 and the default asks for -1. The scan is linear
    // and stops at the first match.
    for (const ControleSpec& c : kTable)
        if (c.Nom == nom && c.Index == index) return &c;
    return nullptr;
}

std::span<const Tableau> Tableaux() { return kTableaux; }

std::span<const EnAttente> ControlesEnAttente() { return kEnAttente; }

// Works from the design bounds each time, not from the bounds a control has now, so repeated
// resizing adds up no error and a length cut to 0 comes back when the window grows. At 1309 x 753
// every change is 0 and the design bounds come back as they are. A worked case in a content of
// 1409 x 853: Rectangle20 becomes 385 wide and its top goes from 712 to 812, so
// PushButtonAppliquer ends at 1314, 821, still 91 x 20.
Bornes BornesPour(const ControleSpec& c, int largeur, int hauteur) {
    Bornes b{c.Left, c.Top, c.Width, c.Height};
    // The changes are negative when the content is smaller than the design size. They reach the
    // anchors as they stand only for a control with no region, or whose region's name is not
    // found.
    int dx = largeur - kLargeur;
    int dy = hauteur - kHauteur;
    if (!c.Parent.empty()) {
        if (const ControleSpec* p = Trouver(c.Parent)) {
            // The region is resolved by the same rules, which would also handle a region inside a
            // region. The recursion ends at a row without a parent, so a chain of parents must not
            // lead back to itself. In the table the regions have no parent, so it goes one level
            // deep.
            Bornes pb = BornesPour(*p, largeur, hauteur);
            b.Left += pb.Left - p->Left;
            b.Top += pb.Top - p->Top;
            // From here on the change is the region's growth, no longer the window's. A region
            // that moved without growing gives 0, so its controls are not shifted twice: in a
            // window 100 wider, Rectangle28 moves from 1209 to 1309 and Canvas5112 follows from
            // 1250 to 1350 by the corner alone.
            dx = pb.Width - p->Width;
            dy = pb.Height - p->Height;
        }
    }
    // Each axis reads only its own two anchor bits, and a nonzero bit counts as true. The buttons
    // in Rectangle24 have both top and bottom set, yet they stay 30 high in a taller window,
    // because that region does not grow and dy is 0 for them.
    Axe(c.Ancres & L, c.Ancres & R, dx, b.Left, b.Width);
    Axe(c.Ancres & T, c.Ancres & B, dy, b.Top, b.Height);
    return b;
}

}  // namespace WDocumentLayout
