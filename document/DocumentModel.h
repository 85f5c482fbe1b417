// The document model: the whole state of one document, without a window.
//
// Every property keeps the name and type under which the rest of the program
// reads and writes it; there are no accessors. Angles are radians, lengths
// canvas pixels (y downward), colours fw::Color.
//
// How the tables are held:
//   - One-dimensional parameter arrays are std::array with one spare element:
//     element 0 is never used and the elements are numbered from 1, so
//     `ListeParametresAffichageWindow[16]` is display switch 16 and an array
//     declared with elements 1 to 17 has size 18.
//   - Two-dimensional tables (document/Tables.h) are indexed (row, column) from
//     0 up to inclusive upper bounds; the trait table starts at bounds (0, 45),
//     the export tables at (0, 22) and (0, 11), and row 0 holds no data.
//   - The graph table `ListBoxPointsGraphe` is a GraphTable
//     (document/GraphTable.h): the four text columns of the list control with
//     its list-box operations, plus parsed coordinates and link lists.
//   - The corner table `ArrayStringPointsDessin` is a CornerTable
//     (document/CornerTable.h): columns 1 to 9 of text, with a typed twin of
//     every row.
//   - The vector-shape layers are std::shared_ptr<fw::Group2D>, null until the
//     computation first builds them.
//   - The control states that the engine reads or writes live here too, in the
//     controls' own state classes (controls/*State.h): the pressed state of the
//     tool buttons, the slider values, the canvas pan, zoom and mode; with the
//     check boxes, the band-count combo text and the palette strips as pixels.
//     The window shows them and hears of look changes through `Hooks`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/BoutonState.h"
#include "controls/CanvasImageState.h"
#include "controls/SliderState.h"
#include "document/CornerTable.h"
#include "document/DocumentHooks.h"
#include "document/GraphTable.h"
#include "document/PaletteStrip.h"
#include "document/Tables.h"
#include "framework/core/Color.h"
#include "framework/core/Shapes.h"

namespace fw {
class Picture;
}
// What the redraw keeps from one redraw to the next (render/Redraw.cpp).
struct MemoireRedessin;
// What the classic outline run keeps of its traits for the next run
// (engine/ContoursClassiques.cpp).
struct MemoireContoursClassiques;
// What the last building of the Bezier strand curves placed
// (engine/ConversionBezier.h).
struct PlacementDesBrins;
namespace UndoHistory {
// The snapshot being written and the text of the state shown (document/UndoHistory.cpp).
struct Ecritures;
}

// A check box's value.
struct CaseACocher {
    bool Value = false;
};

// The drawing canvas `CanvasImage1`: the canvas's own state (pan offsets
// DeltaX/DeltaY, FacteurZoom, ModeActif, the grid, mask and Bezier switches)
// and the picture it shows.
struct CanvasImageModel : CanvasImageState {
    std::shared_ptr<fw::Picture> ImageFond;  // null before the first redraw
};

// A floating control of the document window laid over the drawing canvas:
// its left and top edges and its size, in window coordinates. The editing
// tools (graph/EditingTools.h) move these; the window shows its controls
// where they say.
struct ControleFlottant {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The next number of NumeroDocument: 1, 2, 3 and on, never given back.
inline int32_t NextDocumentModelNumber() {
    static int32_t count = 0;
    return ++count;
}

class DocumentModel {
public:
    DocumentModel();
    DocumentModel(const DocumentModel&) = delete;
    DocumentModel& operator=(const DocumentModel&) = delete;

    // ---- Curve parameters ------------------------------------------------------
    double LargeurBande = 0;
    double LargeurContours = 0;
    double LargeurTraitMedian = 0;
    double AngleCroisement = 0;
    double CoeffCotesPetitAngle = 0;
    double AngleLimiteCoin = 0;
    double CoeffCotesGrandAngle = 0;
    double CoeffPointes = 0;
    double CoeffLongueurPointeCoin = 0;
    double AngleTangenteCoin = 0;
    double DeltaCroisement = 0;
    double DeltaCroisementP = 0;
    double CoeffLargeurBandeT = 0;
    double CoeffTangenteT = 0;
    double CoeffLargeurBandeL = 0;
    double CoeffTangenteL = 0;
    double AngleOndulation = 0;
    double AnglePLume = 0;
    double AngleLimiteVoronoi = 0;
    int32_t NbDivisions = 0;
    double CoeffTangenteLT = 0;
    double LongueurPointe = 0;
    double LongueurTangenteCoin = 0;
    std::string TypeEntrelacs;  // the outline method
    std::string PopupMenuTypeEntrelacsText;
    bool DessinPointsDeControle = false;
    bool DessinCoffrages = false;

    // ---- Colours and loop colours ----------------------------------------------
    fw::Color CouleurFond, CouleurContour, CouleurTraitMedian, CouleurFondCanvas, CouleurGrille;
    fw::Color CouleurPolygonesGrapheStart, CouleurPolygonesGrapheEnd;
    fw::Color CouleurPolygonesEntrelacsStart, CouleurPolygonesEntrelacsEnd;
    int32_t HarmonieChoisie = 0;
    double PourcentageTeinte = 0;
    double PourcentageSaturation = 0;
    double PourcentageLuminosite = 0;
    int32_t NombreBandesDegrade = 0;
    int32_t NombreBandesDifferentes = 0;
    std::string ListeCouleursBoucles;    // "h s v/" per loop
    std::string ListeCouleursBouclesTM;  // median lines, same form
    std::string ListeCouleursBouclesC;   // outlines, same form
    std::string ListeCouleursBouclesDegradesBandes;  // per loop: "h s v;" per band, then "/"

    // ---- Grid ------------------------------------------------------------------
    int32_t PasDuReseau = 0;
    int32_t PasDuReseauOld = 0;
    std::string TypeGrille;  // "carree", "triangulaire1", "triangulaire2", "SansGrille"
    int32_t AngleOrientationGrille = 0;

    // ---- Editing tools and pointer ---------------------------------------------
    bool AucunLienChoisi = false;
    bool PremierPointChoisi = false;
    int32_t IndexPremierPoint = 0;
    int32_t IndexDeuxiemePoint = 0;
    double PremierPointX = 0, PremierPointY = 0;
    double DeuxiemePointX = 0, DeuxiemepointY = 0;
    bool OvalPointGrapheClique = false;
    double AnglePoint1Point2 = 0;
    std::string ChaineDeZeros;
    bool DessinerUnPolygone = false;
    int32_t TypePolygone = 0;
    int32_t NbCotesPolygone = 0;
    int32_t Saut = 0;
    int32_t NbIterationsSierpinski = 0;
    int32_t CompteurRecursif = 0;
    // The factor by which the graph table's coordinates stand scaled while a
    // shape generator runs (100 inside the second click's scaled call, else
    // 1): the generators write their face records and figures at their own
    // coordinates divided by it, in canvas pixels.
    double EchelleGenerateurs = 1;
    std::string TypeSommet;
    int32_t NumeroBoutonParametreCourbe = 0;
    int32_t NumeroCourbeDeBezierSelectionnee = 0;
    std::string CadreSelection;

    // ---- Selection, clipboard and pattern tile ---------------------------------
    bool SelectionNonVide = false;
    bool SelectionCopieNonVide = false;
    double LeftSelection = 0, TopSelection = 0, LargeurSelection = 0, HauteurSelection = 0;
    std::string MotifTissusCoinHautGauche, MotifTissusCoinBasDroit;

    // ---- Refresh, export, undo and file ----------------------------------------
    bool ModeRefreshRedessinerLeFond = false;
    bool ModeRefreshNouveauGraphe = false;
    bool ModeRefreshMemeGrapheNouveauxParametres = false;
    bool ModeExport = false;
    std::string TypeExportSVG;
    bool ExportAllLayers = false;
    double LargeurDocument = 0, HauteurDocument = 0;
    double OrigineXDocument = 0, OrigineYDocument = 0;
    double XDocument = 0, YDocument = 0;
    int32_t DecalageX = 0, DecalageY = 0;
    int32_t CompteurUndoRedo = 0;
    int32_t PointeurUndoRedo = 0;
    // The undo history's writer: a snapshot is written on a thread of its own
    // while the redraw paints (document/UndoHistory.h); the document waits for
    // it before it goes.
    std::shared_ptr<UndoHistory::Ecritures> EcrituresUndo;
    // Points placed without a redraw (so without an undo state) since the
    // history last ended: work that closing the window must not lose.
    bool PointsHorsHistorique = false;
    // Set when a point was refused because the graph holds GraphTable::kMaxPoints
    // points (graph/GraphModel.h, EditionBornee).
    bool LimitePointsAtteinte = false;
    bool OptionClose = false;
    std::string FichierOuvert;  // path of the document's file; empty for a new window
    std::shared_ptr<fw::Picture> ImageImportee;
    std::string CheminImageImportee;

    // ---- Parameter arrays (element 0 unused) -----------------------------------
    // 1 LargeurBande ... 19 AngleLimiteVoronoi, 20 NbDivisions
    std::array<double, 21> ListeParametresCourbeDoubleWindow{};
    // 1 the median-line method
    std::array<std::string, 2> ListeParametresCourbeStringWindow;
    // 1 automatic crossing angle, 2 show corners, 3 tangling, 4 torsion, 5 waving
    std::array<bool, 6> ListeParametresCourbeBooleanWindow{};
    // display switches: 1 graph, 2 dual graph, 3 median lines, 4 outlines, 5 fill,
    // 6 grid, 7 graph only, 8 interlace regions, 9 graph faces, 10 imported
    // picture, 11 tabs, 12 median control points, 13 outline control points,
    // 14 formwork, 15 point numbers, 16 fast display, 17 anti-aliasing
    std::array<bool, 18> ListeParametresAffichageWindow{};
    std::array<bool, 18> ListeParametresAffichageEnabledWindow{};
    // 1 square grid, 2 triangular (vertical), 3 triangular (horizontal), 4 none, 5 show
    std::array<bool, 6> ListeParametresGrilleBooleanWindow{};
    std::array<double, 2> ListeParametresGrilleDoubleWindow{};  // 1 grid step
    std::array<std::string, 2> ListeParametresGrilleStringWindow;  // 1 grid type
    // 1 CouleurContour, 2 CouleurFond, 3 CouleurFondCanvas, 4 CouleurPolygonesEntrelacsEnd,
    // 5 CouleurPolygonesEntrelacsStart, 6 CouleurPolygonesGrapheEnd,
    // 7 CouleurPolygonesGrapheStart, 8 CouleurTraitMedian
    std::array<fw::Color, 9> ListeParametresCouleursColorWindow{};
    // 1 HarmonieChoisie, 2 NombreBandesDegrade, 3 NombreBandesDifferentes,
    // 4 PourcentageLuminosite, 5 PourcentageSaturation, 6 PourcentageTeinte
    std::array<int32_t, 7> ListeParametresCouleursIntegerWindow{};
    // 1 ListeCouleursBoucles, 2 ListeCouleursBouclesC, 3 ListeCouleursBouclesDegradesBandes,
    // 4 ListeCouleursBouclesTM
    std::array<std::string, 5> ListeParametresCouleursStringWindow;
    std::array<bool, 2> ListeParametresCouleursBooleanWindow{};  // 1 one colour per loop

    // ---- Graph table -------------------------------------------------------------
    GraphTable ListBoxPointsGraphe;

    // ---- Computed tables ---------------------------------------------------------
    DoubleArray2D ArrayStringBandelettes{0, 45};  // trait table
    // The graph the trait table was last computed from, as its shape: every
    // point's position from point 1 and every link with its code. The
    // Bezier-edit offsets of the trait rows are kept through a recomputation
    // of the median lines while the shape stays the same.
    struct FormeDuGraphe {
        std::vector<double> positions;  // x, y of point 2 on, less those of point 1
        std::vector<int64_t> liens;     // p, q and the code of every link p-q, by p then q
    };
    FormeDuGraphe FormeGrapheDesTraits;
    CornerTable ArrayStringPointsDessin;          // corner table, created (0, 0)
    StringArray2D ArrayStringPointsGrapheDual{0, 0};
    DoubleArray2D ArrayTraitsContourFond{0, 22};
    DoubleArray2D ArrayTraitsContourFondDessus{0, 22};
    DoubleArray2D ArrayTraitsContourFondDessous{0, 22};
    DoubleArray2D ArrayTraitsMedian{0, 11};
    DoubleArray2D ArrayTraitsMedianDessus{0, 11};
    DoubleArray2D ArrayTraitsMedianDessous{0, 11};
    int32_t NombreBandesIndependantes = 1;
    // The rows of ArrayTraitsMedian and ArrayTraitsContourFond that each trait
    // row (the index; element 0 unused) received during the current export's
    // recompute, half A and half B apart; emptied whenever the trait rows are
    // rebuilt or renumbered (engine/MedianLines.h).
    struct LignesExportTrait {
        std::vector<int> medianA, medianB, contourA, contourB;
    };
    std::vector<LignesExportTrait> LignesExportParTrait;
    std::string ListePolygones;
    std::string NumerosDesPointsPolygonesGraphe;
    std::string ListeCouleursPolygonesGraphe;
    std::string ListePolygonesEntrelacs;
    std::string ListeCouleursPolygonesEntrelacs;
    std::string StringPointsGrapheDual;
    std::string TraitsMedianDessus, TraitsMedianDessous;
    std::string TraitsContourFondDessus, TraitsContourFondDessous;
    std::string StringPointsDessin;
    std::string StringBandelettes;
    std::string IndicesBandeFermee;

    // ---- Vector-shape layers (null until first built) --------------------------
    std::shared_ptr<fw::Group2D> BandelettesFondDessousGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesFondDessusGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesContourDessousGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesContourDessusGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesDessousGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesDessusGroup2D;
    std::shared_ptr<fw::Group2D> PolygonesEntrelacsGroup2D;
    std::shared_ptr<fw::Group2D> PolygonesGroup2D;
    // Re-created empty by the classic outline construction; never drawn.
    std::shared_ptr<fw::Group2D> BandeletteFondGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesRuban1DessousGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesRuban1DessusGroup2D;
    std::shared_ptr<fw::Group2D> BandelettesRuban2DessusGroup2D;
    // The eight drawn layers, in the order above (fills, outlines, median lines,
    // regions, faces); null entries for the layers not built yet.
    std::array<fw::Group2D*, 8> DrawnLayers() const;

    // ---- Control states ----------------------------------------------------------
    // Modification buttons: 0 mirror about a vertical line, 1 about a
    // horizontal line, 2 to 5 nudge left, right, up, down, 6 turn clockwise,
    // 7 anticlockwise. The last one pressed keeps its pressed look.
    std::array<BoutonState, 8> CanvasModification;
    // Tool palette: 0 create point, 1 erase point, 2 move point, 3 selection
    // frame, 4 erase link, 5..14 link codes "1","3","R","T","V","2","4","S","U","W",
    // 15 hand.
    std::array<BoutonState, 16> CanvasLiaison;
    std::array<BoutonState, 2> CanvasPolygone;  // 0 polygon on an edge, 1 from its centre
    BoutonState CanvasSommet;                   // vertex-figure tool
    BoutonState CanvasDessinInfo;               // teaching overlay
    BoutonState Canvas1CouleurParBoucle;        // one colour per loop
    BoutonState BoutonBezier;                   // Bezier editing of the strands
    CaseACocher CheckBoxSierpinski;
    CaseACocher CheckBoxRelierAuCentre;
    SliderTroisCurseursState CanvasSliderAngleRotation;
    SliderTroisCurseursState CanvasSliderNbCotesPolygone;
    SliderTroisCurseursState CanvasSliderSaut;
    SliderTroisCurseursState CanvasSliderSierpinski;
    SliderTroisCurseursState CanvasSliderNbBandesDegrade;
    SliderTroisCurseursState CanvasSliderT, CanvasSliderS, CanvasSliderL;
    SliderTroisCurseursState CanvasSliderPasDuReseau;
    // The band-count combo's text; write it through SetComboBoxNbBandesDegradeText.
    std::string ComboBoxNbBandesDegradeText;
    CanvasImageModel CanvasImage1;
    // The traits and points of the strand curves in `CanvasImage1.ArrayBezierCurves`
    // as the last building placed them; none before the first building.
    std::shared_ptr<PlacementDesBrins> BrinsDesCourbesBezier;
    // The pictures and display lists of the last redraw, from which the next
    // one repaints only what changed; none before the first redraw.
    std::shared_ptr<MemoireRedessin> MemoireDuRedessin;
    // The keys of the last classic outline run's traits and where their
    // shapes lie in its layers, so that the next run takes the shapes of the
    // traits whose inputs are the same instead of drawing them again.
    std::shared_ptr<MemoireContoursClassiques> MemoireDesContours;
    // The floating controls over the canvas, out of view at window open:
    // the floating copy of the selection with its picture (null until a
    // selection is first copied), the polygon preview and the hover marker.
    ControleFlottant CanvasSelection{100, -100, 69, 40};
    std::shared_ptr<fw::Picture> CanvasSelectionImage;
    ControleFlottant CanvasMobile{-100, -100, 71, 71};
    ControleFlottant OvalDeuxiemePointSelectionne{-10, -100, 7, 7};
    PaletteStrip CanvasPaletteFond{112, 12};
    PaletteStrip CanvasPaletteTraitMedian{112, 12};
    PaletteStrip CanvasPaletteContour{112, 12};
    PaletteStrip CanvasPaletteDegradesBandes{112, 48};

    // ---- Window title and identity ---------------------------------------------------
    // The window's title: the name of the document's file, or "Untitled
    // Document" and a number. The readers and the save commands set it; the
    // window shows it. Every undo snapshot name is built from it.
    std::string Title;
    // A number no other document of this process has, so that two windows with
    // the same title keep their undo snapshots apart.
    const int32_t NumeroDocument = NextDocumentModelNumber();
    // The hue, saturation and lightness sliders of the colour panel and their
    // labels (`StaticText10` to `StaticText12`) are shown: they are while one
    // colour per loop is on.
    bool CurseursCouleurParBoucleVisibles = false;

    // ---- What lives above the model -----------------------------------------------
    DocumentHooks Hooks;

    // Sets the combo's text; `NombreBandesDegrade` follows it: the text's value
    // when it is above 1, else 1.
    void SetComboBoxNbBandesDegradeText(std::string_view text);

    // Draws a button pressed or released: sets its state and tells the view.
    void DessinBoutonOn(BoutonState& button, std::string_view group, int index = 0);
    void DessinBoutonOff(BoutonState& button, std::string_view group, int index = 0);
    // A tool-palette, modification or polygon button ends Bezier editing:
    // while the toggle `BoutonBezier` is pressed the edits are stored and
    // drawn (DocumentHooks::QuitterEditionBezier); then the toggle is drawn
    // released and the canvas's mask and curves are switched off.
    void FinEditionBezier();

    // The link code of the pressed code buttons, in the order of tool buttons
    // 5, 10, 6, 11, 7, 12, 8, 13, 9, 14, 4: one character when exactly one is
    // pressed; empty when none or several are.
    std::string PressedLinkCode() const;

    // Asks for `DessinDesEntrelacs("ImageBuffer")`, at once or, inside a
    // DeferredRedraw scope, once when the outermost scope ends.
    void RequestRedraw();
    // The background-task hook of long loops (fw::DoEvents).
    void BackgroundTask();
    // A progress report of the stage drivers (see DocumentHooks::Progress).
    void Progress(std::string_view caption, int bar = -1, bool always = false);
    // The redraw that reported its progress has ended (DocumentHooks::ProgressEnd).
    void ProgressEnd();

    // Cuts the redo branch of the undo history: the snapshots of the states
    // above `PointeurUndoRedo` are deleted and `CompteurUndoRedo` becomes
    // `PointeurUndoRedo`. Nothing happens when the pointer is at the newest state.
    void CutRedoBranch();

private:
    friend class DeferredRedraw;
    int redrawDeferral_ = 0;
    bool redrawPending_ = false;
};

// While one of these lives, redraw requests of its document are held back;
// when the outermost one ends, one redraw is made if any was asked for.
class DeferredRedraw {
public:
    explicit DeferredRedraw(DocumentModel& doc) : doc_(doc) { ++doc_.redrawDeferral_; }
    ~DeferredRedraw();
    DeferredRedraw(const DeferredRedraw&) = delete;
    DeferredRedraw& operator=(const DeferredRedraw&) = delete;

private:
    DocumentModel& doc_;
};
