// WDocument: the document window. It owns one document (DocumentModel), makes
// its 183 controls from the layout table (document/ui/WDocumentLayout.h)
// around the drawing canvas, binds the document-level menu items to its
// commands, shows the document's state in its controls and puts every caption
// in the current language.
//
// Life of a window: the constructor lays the window out, makes the controls
// (each bound to the document's state where the engine reads or writes it)
// and binds the menu handlers. Showing it opens the controls first, in the
// order of the table (their pictures, slider ranges, list rows), then the
// window (Open): zoom to the screen, the open values, the preferences or the
// factory settings, the settings every open makes, the captions, the
// create-point tool pressed, the colour buttons and the curve labels, and a
// first picture for the canvas. A window made on a file reads it once shown
// (OuvrirDocument, called by the application object).
//
// Controls whose behaviour belongs to a subsystem that is not in place yet
// are made in place, with their pictures, and disabled (see
// WDocumentLayout::ControlesEnAttente). Menu commands whose service is not in
// place are bound and their items disabled (WDocument::Services).
//
// Every accessor looks its control up by name (and index) at each call and
// gives null when no control of that name and class exists.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/DocumentWindow.h"
#include "controls/ClassBouton.h"
#include "controls/ClassCanvasSliderTroisCurseursH.h"
#include "controls/ClassCanvasUpDownArrowsV.h"
#include "controls/ClasseCanvasImage.h"
#include "document/DocumentModel.h"
#include "document/ui/ControlesDocument.h"
#include "document/ui/EntreesPanneaux.h"
#include "document/ui/WDocumentLayout.h"
#include "document/ui/WDocumentRegles.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/StandardControls.h"
#include "render/Redraw.h"

// ---- The accessors, by the class they return -----------------------------------------

#define WDOCUMENT_LABELS(X)                                                                                       \
    X(StaticText27) X(StaticText16) X(StaticTextNbCotesPolygone) X(StaticTextRelierAuSommet) X(StaticTextSierpinski) \
    X(StaticTextSierpinskiText) X(StaticTextsaut) X(StaticTextSautText) X(StaticTextPoints) X(StaticTextLiens)      \
    X(StaticText13) X(StaticTextNbBandesDegrade) X(StaticText10) X(StaticText11) X(StaticText12) X(StaticTextT)     \
    X(StaticTextXY) X(StaticText15) X(StaticText14) X(StaticText21) X(StaticTextPasDuReseau)                        \
    X(StaticTextParametreCourbe1) X(StaticTextParametreCourbe2) X(StaticTextParametreCourbe3)                       \
    X(StaticTextParametreCourbe4) X(StaticTextParametreCourbe5) X(StaticTextParametreCourbe6)                       \
    X(StaticTextParametreCourbe7) X(StaticTextParametreCourbe8) X(StaticTextParametreCourbe9)                       \
    X(StaticTextParametreCourbe10) X(StaticTextParametreCourbe11) X(StaticTextParametreCourbe12)                    \
    X(StaticTextParametreCourbe13) X(StaticTextParametreCourbe14) X(StaticTextParametreCourbe15)                    \
    X(StaticTextCourbes) X(StaticText17) X(StaticText28) X(StaticTextMetierATisser) X(StaticTextPavage)            \
    X(StaticText20) X(StaticTextAngleRotation)

#define WDOCUMENT_BOUTONS(X)                                                                                     \
    X(BoutonCourbe) X(BoutonParametresAffichage) X(BoutonGrille) X(CanvasCadreSelectionWeb) X(BoutonPlaton12)     \
    X(BoutonPlaton20) X(BoutonPlaton4) X(BoutonPlaton6) X(BoutonPlaton8) X(Canvas1CouleurParBoucle)               \
    X(BoutonCanvasCouleurContour) X(BoutonCanvasCouleurTraitMedian) X(BoutonCanvasCouleurFond)                    \
    X(CanvasCercleChromatique) X(BoutonCouleurs) X(BoutonZoom) X(CanvasParametre1) X(CanvasParametre2)           \
    X(CanvasParametre3) X(CanvasDessinInfo) X(CanvasParametre5) X(CanvasParametre4) X(CanvasDessinCoin)          \
    X(CanvasSommet) X(BoutonBezier) X(CanvasTissage) X(CanvasTiling)

#define WDOCUMENT_RECTANGLES(X)                                                                                 \
    X(Rectangle14) X(Rectangle24) X(Rectangle26) X(Rectangle27) X(Rectangle18) X(Rectangle16)                    \
    X(RectangleCouleurPolygonesGrapheEnd) X(RectangleCouleurPolygonesGrapheStart) X(Rectangle17)               \
    X(RectangleCouleurPolygonesEntrelacsEnd) X(RectangleCouleurPolygonesEntrelacsStart) X(Rectangle1)          \
    X(RectangleCouleurCanvas1) X(Rectangle19) X(Rectangle20) X(Rectangle21) X(RectangleParametresCourbe)       \
    X(Rectangle28) X(Rectangle29) X(Rectangle30) X(Rectangle31) X(Rectangle32) X(Rectangle33) X(Rectangle34)    \
    X(Rectangle35) X(Rectangle36)

#define WDOCUMENT_FLECHES(X)                                                                                   \
    X(Canvas51) X(Canvas511) X(Canvas5111) X(Canvas5113) X(Canvas5112) X(Canvas51151) X(Canvas511511)          \
    X(Canvas5114) X(Canvas5115) X(Canvas5115111) X(Canvas51151111) X(CanvasParametre8) X(CanvasParametre6)     \
    X(CanvasParametre7) X(CanvasParametre9)

#define WDOCUMENT_CURSEURS(X)                                                                                  \
    X(CanvasSliderNbCotesPolygone) X(CanvasSliderSierpinski) X(CanvasSliderSaut) X(CanvasSliderNbBandesDegrade) \
    X(CanvasSliderT) X(CanvasSliderS) X(CanvasSliderL) X(CanvasSliderPasDuReseau) X(CanvasSliderAngleRotation)

#define WDOCUMENT_TOILES(X)                                                                                    \
    X(CanvasSelection) X(CanvasPaletteFond) X(CanvasPaletteTraitMedian) X(CanvasPaletteDegradesBandes)         \
    X(CanvasPaletteContour) X(CanvasCercleChromatique1) X(CanvasCouleurPolygonesGraphe)                       \
    X(CanvasCouleurPolygonesEntrelacs)

#define WDOCUMENT_UPDOWNARROWS(X) X(UpDownArrows7) X(UpDownArrows6) X(UpDownArrows5) X(UpDownArrows4) X(UpDownArrows3)
#define WDOCUMENT_BEVELBUTTONS(X) X(BevelButton4) X(BevelButton3) X(BevelButton2)
#define WDOCUMENT_CANVASIMAGES(X) X(CanvasImage1) X(CanvasMobile)
#define WDOCUMENT_CHECKBOXES(X) X(CheckBoxRelierAuCentre) X(CheckBoxSierpinski)

#define WDOCUMENT_MENU_ITEMS(X)                                                                                    \
    X(FileMenu) X(FileNew) X(FileOpenRecent) X(FileOpen) X(UntitledSeparator) X(FileClose) X(FileSave) X(FileSaveAs) \
    X(UntitledSeparator2) X(FileSavePreferences) X(UntitledSeparator1) X(FileQuit) X(EditMenu) X(EditUndo)          \
    X(EditRedo) X(UntitledSeparator3) X(EditCopy) X(EditPaste) X(EditClear) X(UntitledMenu1) X(EditSelectAll)        \
    X(EditDeselectAll) X(UntitledSeparator0) X(EditPreferences) X(ExportMenu) X(ExportAI) X(ExportSVG)               \
    X(ExportSVGGimp) X(ExportSVGPattern) X(ExportSVGPatternGimp) X(UntitledSeparator5) X(Export3D)                  \
    X(UntitledSeparator4) X(ExportPicture) X(ImportMenu) X(ImportStyle) X(ImportPicture) X(WindowMenu)               \
    X(WindowMinimize) X(WindowZoom) X(WindowSeparator) X(WindowBringAllToFront) X(UntitledMenu0) X(HelpMenu)       \
    X(HelpApplicationHelp) X(AppleAboutApplication)

// The classes of the five control arrays: picture buttons that take their
// element's index when they are made.
namespace WDocumentClasses {
#define WDOCUMENT_TABLEAU(NOM)                                                         \
    class NOM : public ClassBouton {                                                   \
    public:                                                                            \
        NOM(fw::Window& window, int32_t index) : ClassBouton(window) { Index = index; } \
    };
WDOCUMENT_TABLEAU(CanvasLiaison)
WDOCUMENT_TABLEAU(CanvasModification)
WDOCUMENT_TABLEAU(CanvasPolygone)
WDOCUMENT_TABLEAU(CanvasEditionBezier)
WDOCUMENT_TABLEAU(CanvasDessinTypeLien)
#undef WDOCUMENT_TABLEAU
}  // namespace WDocumentClasses

// The services of other subsystems that menu commands hand their work to.
// Each is empty until its subsystem is in place; its menu items stay disabled
// meanwhile.
struct ServicesDocument {
    // Canvas editing tools and selection.
    std::function<void(DocumentModel&)> SelectionnerTousLesPoints;
    std::function<void(DocumentModel&)> SelectionEffacerM;
    std::function<void(DocumentModel&, int32_t x, int32_t y)> SelectionCollerM;
    // Export drivers.
    std::function<void(DocumentModel&, std::string_view mode)> ExportFormatSVG;
    std::function<void(DocumentModel&)> ExportFormatIllustratorAllAI8;
    std::function<void(DocumentModel&)> ExportFormat_3D;

    WDocumentRegles::Disponibilites Disponibles() const;
};

class WDocument : public DocumentWindow {
public:
    explicit WDocument(const fw::FolderItem& file = {});
    ~WDocument() override;

    DocumentModel& Document() { return mDoc; }
    const DocumentModel& Document() const { return mDoc; }

    // The services every new window starts with.
    static ServicesDocument& ServicesCommuns();
    // This window's services (a copy of the common ones at its making).
    ServicesDocument Services;

    // The dialogs the commands ask; each may be replaced (tests answer them).
    // The save dialog, given the proposed name; nil when cancelled.
    std::function<fw::FolderItem(std::string_view nomPropose)> DialogueEnregistrement;
    // The open dialog of Import Style ("Style") and Import Picture ("Image").
    std::function<fw::FolderItem(std::string_view quoi)> DialogueOuverture;
    // The picture export: writes the picture to a file the user chooses, and
    // says whether it was cancelled, written or why not.
    std::function<fw::ExportResult(const fw::Picture& image)> ExportImage;
    // The redraw of the drawing from its layers as they stand, without
    // recomputing, that an enlarged window makes.
    std::function<void(DocumentModel&)> RedessinSansCalcul;
    // What the redraws need of this window's drawing canvas.
    VueCanvas Vue();
    // Shows the tiling window with the whole drawing laid as a fabric over
    // its canvas, drawn from the layers (render/Motif.h). Nothing calls it.
    void DessinerLeTissusEnEntier();

    // ---- Building -----------------------------------------------------------------------
    // The window's own settings.
    void Layout();
    // Every control of the layout table, in its order, with its settings and
    // the handlers that are in place.
    void CreateControls();
    // The document-level menu handlers.
    void AddMenuHandlers();

    // ---- Control accessors ----------------------------------------------------------------
#define X(n) \
    ControlesDocument::StaticText* n() const { return Chercher<ControlesDocument::StaticText>(#n); }
    WDOCUMENT_LABELS(X)
#undef X
#define X(n) \
    ClassBouton* n() const { return Chercher<ClassBouton>(#n); }
    WDOCUMENT_BOUTONS(X)
#undef X
#define X(n) \
    ControlesDocument::Rectangle* n() const { return Chercher<ControlesDocument::Rectangle>(#n); }
    WDOCUMENT_RECTANGLES(X)
#undef X
#define X(n) \
    ClassCanvasUpDownArrowsV* n() const { return Chercher<ClassCanvasUpDownArrowsV>(#n); }
    WDOCUMENT_FLECHES(X)
#undef X
#define X(n) \
    ClassCanvasSliderTroisCurseursH* n() const { return Chercher<ClassCanvasSliderTroisCurseursH>(#n); }
    WDOCUMENT_CURSEURS(X)
#undef X
#define X(n) \
    ControlesDocument::Toile* n() const { return Chercher<ControlesDocument::Toile>(#n); }
    WDOCUMENT_TOILES(X)
#undef X
#define X(n) \
    ControlesDocument::UpDownArrows* n() const { return Chercher<ControlesDocument::UpDownArrows>(#n); }
    WDOCUMENT_UPDOWNARROWS(X)
#undef X
#define X(n) \
    ControlesDocument::BevelButton* n() const { return Chercher<ControlesDocument::BevelButton>(#n); }
    WDOCUMENT_BEVELBUTTONS(X)
#undef X
#define X(n) \
    ClasseCanvasImage* n() const { return Chercher<ClasseCanvasImage>(#n); }
    WDOCUMENT_CANVASIMAGES(X)
#undef X
#define X(n) \
    fw::CheckBox* n() const { return Chercher<fw::CheckBox>(#n); }
    WDOCUMENT_CHECKBOXES(X)
#undef X
    fw::TextField* EditFieldVerification() const { return Chercher<fw::TextField>("EditFieldVerification"); }
    fw::PushButton* PushButtonAppliquer() const { return Chercher<fw::PushButton>("PushButtonAppliquer"); }
    ControlesDocument::PopupMenu* PopupMenuTypeSommet() const {
        return Chercher<ControlesDocument::PopupMenu>("PopupMenuTypeSommet");
    }
    ControlesDocument::Oval* OvalDeuxiemePointSelectionne() const {
        return Chercher<ControlesDocument::Oval>("OvalDeuxiemePointSelectionne");
    }
    ControlesDocument::ListBox* ListBoxPointsGraphe() const {
        return Chercher<ControlesDocument::ListBox>("ListBoxPointsGraphe");
    }
    ControlesDocument::ComboBox* ComboBoxNbBandesDegrade() const {
        return Chercher<ControlesDocument::ComboBox>("ComboBoxNbBandesDegrade");
    }
    // The elements of the five control arrays, by index; null for an index
    // that no element has.
    ClassBouton* CanvasLiaison(int32_t index) const { return Element("CanvasLiaison", index); }
    ClassBouton* CanvasModification(int32_t index) const { return Element("CanvasModification", index); }
    ClassBouton* CanvasPolygone(int32_t index) const { return Element("CanvasPolygone", index); }
    ClassBouton* CanvasEditionBezier(int32_t index) const { return Element("CanvasEditionBezier", index); }
    ClassBouton* CanvasDessinTypeLien(int32_t index) const { return Element("CanvasDessinTypeLien", index); }

    // The names of the 146 single controls' accessors.
    static const std::vector<std::string_view>& NomsDesAccesseurs();
    // The control of an accessor's name through that accessor (null when the
    // name has none).
    fw::Control* ParAccesseur(std::string_view nom) const;

    // ---- Menu item accessors (the shared menu bar, looked up by name) ----------------------
#define X(n) \
    fw::MenuItem* n() const { return Item(#n); }
    WDOCUMENT_MENU_ITEMS(X)
#undef X
    static const std::vector<std::string_view>& NomsDesItems();

    // ---- Events -------------------------------------------------------------------------------
    // The window's Open event: see the header comment.
    void Open() override;
    // The controls follow the window by their anchors; a drawing narrower or
    // lower than the enlarged canvas is drawn again without recomputing.
    void Event_Resized() override;
    // The captions, then the enabling of the menu items and of the selection
    // transformations from the document's state.
    void EnableMenuItems() override;
    // The base class's save, load and print events: nothing (the menu
    // commands save and read documents).
    bool Event_SaveDocument(const fw::FolderItem&) { return false; }
    bool Event_LoadDocument(const fw::FolderItem&) { return false; }
    void Event_PrintDocument() {}

    // Reads a document file into the window (File > Open, Open Recent).
    bool OuvrirDocument(const fw::FolderItem& file) override;
    void ForgetDocumentFile() override;

    // ---- Captions ---------------------------------------------------------------------------
    // The menu bar's captions, the word table, the window's captions and the
    // interface font size, all in the current language.
    void LocalisationWDocument();

    // ---- Menu commands ----------------------------------------------------------------------
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileSavePreferences_Action();
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    bool _EditDeselectAll_Action();
    bool _ExportAI_Action();
    bool _ExportSVG_Action();
    bool _ExportSVGGimp_Action();
    bool _ExportSVGPattern_Action();
    bool _ExportSVGPatternGimp_Action();
    bool _Export3D_Action();
    bool _ExportPicture_Action();
    bool _ImportPicture_Action();
    bool _ImportStyle_Action();

    // ---- What the window shows of its document -----------------------------------------------
    // The three colour buttons' pictures from the fill, median and outline colours.
    void InitialisationBoutonsCouleur();
    // The fifteen value labels of the curve panel from the document's values.
    void InitialisationStaticTextParametresCourbe();
    // The ramp from `debut` (left) to `fin` over the whole canvas.
    void DegradeCanvas(fw::Canvas& canvas, fw::Color debut, fw::Color fin);
    // The swatches' fill colours from the colours they show.
    void MontrerNuancier();
    // The four palette strips from the document's pixels.
    void MontrerPalettes();
    // Everything a read, an undo or a redo may have changed: the title, the
    // swatches, the colour buttons, the curve labels, the colour-per-loop
    // button and sliders, the band count.
    void MontrerDocument();

    // ---- Side-panel controls (document/ui/WDocumentPanneaux.cpp) -----------------------------
    // The entry points of the controls whose subsystem is not in place yet
    // (document/ui/EntreesPanneaux.h): those every new window starts with, and
    // this window's, a copy of them at its making.
    static EntreesPanneaux& EntreesCommunes();
    EntreesPanneaux Entrees = EntreesCommunes();
    // The grid-step slider: a press keeps the step (`PasDuReseauOld`); a drag
    // makes the middle value the step (`PasDuReseau`, 6 to 300) and shows it
    // as a whole percentage of 60 pixels; the release rescales the drawing by
    // the new step over the old one and draws it again without recomputing.
    void CanvasSliderPasDuReseau_MousedownIndividuel(ClassCanvasSliderTroisCurseursH& curseur);
    void CanvasSliderPasDuReseau_MouseDragInduviduel(ClassCanvasSliderTroisCurseursH& curseur);
    void CanvasSliderPasDuReseau_MouseUpIndividuel(ClassCanvasSliderTroisCurseursH& curseur);

protected:
    // Work to keep: an undo history, or points placed since the history ended.
    bool HasUndoHistory() const override { return mDoc.CompteurUndoRedo != 0 || mDoc.PointsHorsHistorique; }
    bool SaveForClose() override;
    void DeleteUndoSnapshots() override;

private:
    template <class T>
    T* Chercher(std::string_view nom, int index = -1) const {
        return dynamic_cast<T*>(FindControl(nom, index));
    }
    ClassBouton* Element(std::string_view nom, int32_t index) const {
        return index < 0 ? nullptr : Chercher<ClassBouton>(nom, index);
    }
    fw::MenuItem* Item(std::string_view nom) const;

    void Creer(const WDocumentLayout::ControleSpec& spec);
    void BrancherOuvertures();
    void Bouton_Open_Individuel(ClassBouton& bouton);
    void Curseur_OpenIndividuel(ClassCanvasSliderTroisCurseursH& curseur);
    void Fleches_OpenIndividuel(ClassCanvasUpDownArrowsV& fleches);
    void Palette_Open(ControlesDocument::Toile& toile);
    // A colour button's face: the band in the fill colour and the lines of
    // its colour, ending at row `bas`; the outline button's right line at
    // column `droite`.
    fw::PicturePtr FaceBoutonCouleur(std::string_view nom, int bas, int droite) const;
    void BrancherDocument();
    void BrancherRedessins();
    // The canvas editing tools (document/ui/WDocumentOutils.cpp): the canvas's
    // mouse events, the tool palette, the modification buttons and the
    // rotation slider go to them; the hooks they call come back to the view.
    void BrancherOutilsEdition();
    // The side panels' events: each waiting control's to its entry point
    // (enabled while one is set), the grid-step slider's to its handlers, the
    // mouse over the curve panel's rows to the teaching overlay's row number.
    void BrancherPanneaux();
    // The floating controls where the document's model places them.
    void MontrerControlesFlottants();
    void DesactiverEnAttente();
    // The eight selection transformations enabled while points are selected.
    void ActiverTransformations();
    void AppliquerAncres(int largeur, int hauteur);
    void MontrerBouton(std::string_view nom, int index);
    void ImageFondInitiale();
    void SynchroniserTitre();
    bool ExportSVG(std::string_view type, bool toutesLesCouches);

    DocumentModel mDoc;
    std::vector<std::unique_ptr<fw::Control>> mControles;
    // The content size for which the anchors were last applied.
    int mLargeurAncres = WDocumentLayout::kLargeur;
    int mHauteurAncres = WDocumentLayout::kHauteur;
};
