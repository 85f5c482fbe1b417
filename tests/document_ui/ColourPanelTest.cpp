// The colour panel and the swatches as the window shows them: the band-count
// box sets the band count back from every text written into it, never below
// 1; the palette strips show the document's pixels, one stripe per loop; each
// swatch's fill is the colour it stands for after every way the colours
// arrive (a document, a style, undo and redo).
#include "DocumentUiFixture.h"
#include "document/PaletteStrip.h"
#include "document/UndoHistory.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace doctest {
namespace {

// The same three colours as hues 0, 1/3 and 2/3 at full saturation and value, which is how the
// loop lists below write them.
const fw::Color kRouge(255, 0, 0), kVert(0, 255, 0), kBleu(0, 0, 255);

TEST_F(DocumentUiTest, TheBandCountBoxNeverGivesACountBelowOne) {
    auto w = NewDocument();
    ControlesDocument::ComboBox& combo = *w->ComboBoxNbBandesDegrade();
    const DocumentModel& d = w->Document();
    // The count is the leading number with its fraction cut off, then raised to at least 1: "4
    // bands" gives 4, "2.9" gives 2, and "abc" or an empty text reads as 0 and so gives 1.
    const struct {
        const char* texte;
        int32_t bandes;
    } cases[] = {{"7", 7}, {"15", 15}, {"2", 2}, {"1", 1}, {"0", 1}, {"-3", 1},
                 {"", 1},  {"abc", 1}, {"4 bands", 4}, {"2.9", 2}, {"1.5", 1}};
    for (const auto& c : cases) {
        combo.SetText(c.texte);
        // The text stays exactly as written, "-3" included; the lower limit acts on the count
        // alone.
        EXPECT_EQ(combo.Text(), c.texte);
        EXPECT_EQ(d.ComboBoxNbBandesDegradeText, c.texte);
        EXPECT_EQ(d.NombreBandesDegrade, c.bandes) << '"' << c.texte << '"';
    }
    // A style whose band count reads 0 brings one band.
    const std::filesystem::path style = Path("zero-bands.vmn");
    {
        auto source = NewDocument();
        // Set on the model directly, so the box and its lower limit have no part in what is saved.
        source->Document().NombreBandesDegrade = 0;
        source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(style); };
        source->_FileSave_Action();
        ASSERT_TRUE(std::filesystem::exists(style));
        source->Close();
    }
    // The last case, "1.5", left the count at 1. Moving it to 9 first means the 1 expected below
    // can come only from the import.
    combo.SetText("9");
    w->DialogueOuverture = [&](std::string_view) { return fw::FolderItem(style); };
    w->_ImportStyle_Action();
    EXPECT_EQ(d.NombreBandesDegrade, 1);
    // The box must follow too, otherwise it would still show 9 beside a count of 1.
    EXPECT_EQ(fw::Val(combo.Text()), 1);
}

// Goes through a real file: one window saves the values, and a second one, which starts from its
// defaults, has to place its cursors from what it reads.
TEST_F(DocumentUiTest, AReadDocumentPutsTheColourSlidersCursorsAtItsValues) {
    const std::filesystem::path file = Path("bands.vmn");
    {
        auto source = NewDocument();
        DocumentModel& s = source->Document();
        s.NombreBandesDegrade = 9;
        s.ListeParametresCouleursBooleanWindow[1] = true;
        // The hue factor is stored as a plain number but its cursor counts in hundredths, so -2.5
        // is expected as -250. The other values are expected on their cursors unchanged.
        s.PourcentageTeinte = -2.5;
        s.PourcentageLuminosite = 70;
        s.PourcentageSaturation = 30;
        source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(file); };
        source->_FileSave_Action();
        ASSERT_TRUE(std::filesystem::exists(file));
        source->Close();
    }
    auto w = NewDocument();
    w->OuvrirDocument(fw::FolderItem(file));
    // CanvasSliderS carries the lightness and CanvasSliderL the saturation, the reverse of what
    // the letters suggest. The values 70 and 30 differ so that a swap would show.
    const struct {
        ClassCanvasSliderTroisCurseursH* curseur;
        int32_t valeur;
    } cases[] = {{w->CanvasSliderNbBandesDegrade(), 9},
                 {w->CanvasSliderT(), -250},
                 {w->CanvasSliderS(), 70},
                 {w->CanvasSliderL(), 30}};
    for (const auto& c : cases) {
        const SliderTroisCurseursState& s = c.curseur->State();
        EXPECT_EQ(s.ValeurCurseurM, c.valeur) << c.curseur->Name;
        // The pixel position is checked as well as the value, through the slider's own conversion,
        // so the test does not depend on the slider's width.
        EXPECT_EQ(s.xCurseurMilieu, fw::ToInt32(c.curseur->ConversionValuePosition(c.valeur))) << c.curseur->Name;
    }
    EXPECT_EQ(w->StaticTextNbBandesDegrade()->Text(), "9");
}

// The strip control shows the document's strip pixel for pixel.
void MemesPixels(ControlesDocument::Toile* toile, const PaletteStrip& bande, const char* nom) {
    // A failed ASSERT here leaves only this helper; the calling test goes on to its next strip.
    ASSERT_NE(toile, nullptr) << nom;
    const fw::PicturePtr image = toile->Backdrop();
    ASSERT_NE(image, nullptr) << nom;
    // The sizes are settled first so that the pixel loop stays inside both images.
    ASSERT_EQ(image->Width(), bande.Width()) << nom;
    ASSERT_EQ(image->Height(), bande.Height()) << nom;
    for (int y = 0; y < bande.Height(); ++y)
        for (int x = 0; x < bande.Width(); ++x)
            ASSERT_EQ(image->Pixel(x, y), bande.Pixel(x, y)) << nom << " at " << x << ", " << y;
}

// The strips are coloured straight from hand-written lists, without a knot or a redraw, so that
// each column's colour is known in advance.
TEST_F(DocumentUiTest, TheStripsShowOneStripePerLoopFromTheDocumentsPixels) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    // At opening: the sizes that the outline code reads them at.
    EXPECT_EQ(w->CanvasPaletteFond()->Backdrop()->Width(), 112);
    // 48 is two rows of 24 pixels, one for each gradient band after the first.
    EXPECT_EQ(w->CanvasPaletteDegradesBandes()->Backdrop()->Height(), 48);
    EXPECT_EQ(w->CanvasPaletteTraitMedian()->Backdrop()->Height(), 12);
    EXPECT_EQ(w->CanvasPaletteContour()->Backdrop()->Height(), 12);

    // Three loops: stripes 112 / 3 = 37 pixels wide, the last loop's colour
    // beyond; two gradient bands after the first, rows of 24 pixels.
    d.NombreBandesDifferentes = 3;
    d.NombreBandesDegrade = 3;
    const std::string boucles = "0 1 1/0.3333333333333333 1 1/0.6666666666666666 1 1/";
    // A loop's entry is "hue saturation value" closed by "/", with the hue as a fraction of a
    // turn, so this list reads red, green, blue.
    ColorisationCanvasPalette(d, d.CanvasPaletteFond, boucles);
    // The median list is turned by one loop, to blue, red, green, so a strip shown in the wrong
    // control would not match.
    ColorisationCanvasPalette(d, d.CanvasPaletteTraitMedian, "0.6666666666666666 1 1/0 1 1/0.3333333333333333 1 1/");
    ColorisationCanvasPalette(d, d.CanvasPaletteContour, boucles);
    // Here "/" closes a loop and ";" a band. The first band, "0 0 1", is white and has no row in
    // the strip. Loop 2 therefore shows its second band, blue, in the upper row and its third,
    // red, in the lower one.
    ColorisationCanvasPalette(d, d.CanvasPaletteDegradesBandes,
                              "0 0 1;0 1 1;0.3333333333333333 1 1;/0 0 1;0.6666666666666666 1 1;0 1 1;/"
                              "0 0 1;0.3333333333333333 1 1;0.6666666666666666 1 1;/");
    // Colouring changes the document's strips; this call brings them to the controls, which the
    // comparisons below then read.
    w->MontrerPalettes();
    MemesPixels(w->CanvasPaletteFond(), d.CanvasPaletteFond, "fill");
    MemesPixels(w->CanvasPaletteTraitMedian(), d.CanvasPaletteTraitMedian, "median");
    MemesPixels(w->CanvasPaletteContour(), d.CanvasPaletteContour, "outline");
    MemesPixels(w->CanvasPaletteDegradesBandes(), d.CanvasPaletteDegradesBandes, "gradient");

    const fw::PicturePtr fond = w->CanvasPaletteFond()->Backdrop();
    const fw::PicturePtr median = w->CanvasPaletteTraitMedian()->Backdrop();
    const fw::PicturePtr degrade = w->CanvasPaletteDegradesBandes()->Backdrop();
    // The columns lie on both sides of each stripe edge: 36 and 37, then 73 and 74. Column 111 is
    // past the third full stripe, since 3 * 37 = 111, and must still have loop 3's colour.
    const struct {
        int x;
        fw::Color fond, median, bande2, bande3;
    } colonnes[] = {{0, kRouge, kBleu, kRouge, kVert},     {36, kRouge, kBleu, kRouge, kVert},
                    {37, kVert, kRouge, kBleu, kRouge},    {73, kVert, kRouge, kBleu, kRouge},
                    {74, kBleu, kVert, kVert, kBleu},      {110, kBleu, kVert, kVert, kBleu},
                    {111, kBleu, kVert, kVert, kBleu}};
    for (const auto& c : colonnes) {
        EXPECT_EQ(fond->Pixel(c.x, 0), c.fond) << c.x;
        EXPECT_EQ(fond->Pixel(c.x, 11), c.fond) << c.x;
        EXPECT_EQ(median->Pixel(c.x, 6), c.median) << c.x;
        EXPECT_EQ(degrade->Pixel(c.x, 0), c.bande2) << c.x;
        // Row 47 is the last of the lower 24-pixel row and so belongs to band 3, as row 0 belongs
        // to band 2.
        EXPECT_EQ(degrade->Pixel(c.x, 47), c.bande3) << c.x;
    }
}

// MontrerPalettes() is not called here: the redraw itself has to bring the new pixels to the
// controls.
TEST_F(DocumentUiTest, AfterARedrawWithOneColourPerLoopTheStripsShowTheLoopsColours) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    d.ListeParametresCouleursBooleanWindow[1] = true;
    // Fast display, so that adding points does not redraw by itself and the request below works on
    // the finished graph.
    d.ListeParametresAffichageWindow[16] = true;
    const char* coins[][2] = {{"60", "60"}, {"180", "60"}, {"180", "180"}, {"60", "180"}};
    for (const auto& p : coins) AddGraphPoint(d, p[0], p[1]);
    // i % 4 + 1 is the next corner and wraps at the end: links 1-2, 2-3, 3-4 and 4-1 close the
    // square.
    for (int i = 1; i <= 4; ++i) WriteLink(d, i, i % 4 + 1, '1');
    d.ModeRefreshRedessinerLeFond = d.ModeRefreshNouveauGraphe = d.ModeRefreshMemeGrapheNouveauxParametres = true;
    d.RequestRedraw();
    // An empty list would make the first entry read as zeros, and the colour check at the end
    // would then say nothing about loop 1.
    ASSERT_FALSE(d.ListeCouleursBoucles.empty());
    MemesPixels(w->CanvasPaletteFond(), d.CanvasPaletteFond, "fill");
    MemesPixels(w->CanvasPaletteTraitMedian(), d.CanvasPaletteTraitMedian, "median");
    MemesPixels(w->CanvasPaletteContour(), d.CanvasPaletteContour, "outline");
    MemesPixels(w->CanvasPaletteDegradesBandes(), d.CanvasPaletteDegradesBandes, "gradient");
    // Loop 1's stripe starts the fill strip, in loop 1's colour.
    const std::string premiere = fw::NthField(d.ListeCouleursBoucles, "/", 1);
    const fw::Color attendue = fw::Color::HSV(fw::Val(fw::NthField(premiere, " ", 1)), fw::Val(fw::NthField(premiere, " ", 2)),
                                              fw::Val(fw::NthField(premiere, " ", 3)));
    EXPECT_EQ(w->CanvasPaletteFond()->Backdrop()->Pixel(0, 0), attendue);
}

// The five swatches against the five colours they stand for.
void NuancierFidele(WDocument& w, const std::string& quand) {
    // Swatches are compared with the window's own model, not with fixed colours, so a caller must
    // first make sure that the model holds the colours it expects.
    const DocumentModel& d = w.Document();
    const struct {
        ControlesDocument::Rectangle* nuance;
        fw::Color couleur;
        const char* nom;
    } cases[] = {{w.RectangleCouleurCanvas1(), d.CouleurFondCanvas, "screen"},
                 {w.RectangleCouleurPolygonesGrapheStart(), d.CouleurPolygonesGrapheStart, "faces start"},
                 {w.RectangleCouleurPolygonesGrapheEnd(), d.CouleurPolygonesGrapheEnd, "faces end"},
                 {w.RectangleCouleurPolygonesEntrelacsStart(), d.CouleurPolygonesEntrelacsStart, "regions start"},
                 {w.RectangleCouleurPolygonesEntrelacsEnd(), d.CouleurPolygonesEntrelacsEnd, "regions end"}};
    for (const auto& c : cases) EXPECT_EQ(c.nuance->FillColor(), c.couleur) << quand << ": " << c.nom;
}

// The base goes into red and tells which set is showing, while green and blue differ for each of
// the five colours. With base 100 the faces' end colour is (100, 5, 6), so two exchanged swatches
// would be noticed.
void Colorer(DocumentModel& d, uint8_t base) {
    d.CouleurFondCanvas = fw::Color(base, 1, 2);
    d.CouleurPolygonesGrapheStart = fw::Color(base, 3, 4);
    d.CouleurPolygonesGrapheEnd = fw::Color(base, 5, 6);
    d.CouleurPolygonesEntrelacsStart = fw::Color(base, 7, 8);
    d.CouleurPolygonesEntrelacsEnd = fw::Color(base, 9, 10);
}

TEST_F(DocumentUiTest, EverySwatchShowsItsColourHoweverTheColoursArrive) {
    const std::filesystem::path file = Path("colours.vmn");
    {
        auto source = NewDocument();
        Colorer(source->Document(), 100);
        source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(file); };
        source->_FileSave_Action();
        ASSERT_TRUE(std::filesystem::exists(file));
        source->Close();
    }
    auto w = NewDocument();
    NuancierFidele(*w, "at opening");
    w->OuvrirDocument(fw::FolderItem(file));
    // Needed before the swatch check: had the file not been read, the old model and the old
    // swatches would still agree with each other.
    ASSERT_EQ(w->Document().CouleurPolygonesGrapheEnd, fw::Color(100, 5, 6));
    NuancierFidele(*w, "a document read");

    // A fresh window, so the colours can have come only from the style import and not from the
    // document opened above.
    auto s = NewDocument();
    s->DialogueOuverture = [&](std::string_view) { return fw::FolderItem(file); };
    s->_ImportStyle_Action();
    ASSERT_EQ(s->Document().CouleurPolygonesEntrelacsStart, fw::Color(100, 7, 8));
    NuancierFidele(*s, "a style imported");

    // Two states of the history, one colour set each.
    DocumentModel& d = w->Document();
    // Bases 150 and 200 differ from each other and from the 100 read from the file, so the red
    // part names the state that was restored.
    Colorer(d, 150);
    ASSERT_TRUE(UndoHistory::EcrireEtat(d, 1));
    Colorer(d, 200);
    ASSERT_TRUE(UndoHistory::EcrireEtat(d, 2));
    // The snapshots were written directly, so the counter and the pointer are set by hand to two
    // states with the second current. Undo then goes back to state 1, red 150, and redo returns to
    // state 2, red 200.
    d.CompteurUndoRedo = d.PointeurUndoRedo = 2;
    w->_EditUndo_Action();
    ASSERT_EQ(d.CouleurFondCanvas, fw::Color(150, 1, 2));
    NuancierFidele(*w, "undone");
    w->_EditRedo_Action();
    ASSERT_EQ(d.CouleurFondCanvas, fw::Color(200, 1, 2));
    NuancierFidele(*w, "redone");
}

}  // namespace
}  // namespace doctest
