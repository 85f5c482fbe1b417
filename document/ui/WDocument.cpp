/*
 * Builds a drawing window from a layout table and keeps its controls, its menus and its document
 * model (mDoc) in step. The constructor wires the document hooks first, then creates the controls,
 * and then connects redraws, tools, panels and generators on top of them. From then on the model
 * reaches the window through the hooks, while menu commands reach the model through member
 * functions that call the services or the document modules. Control accessors can return null, so
 * code here tests the pointer before using it. Operations that replace much of the model, such as
 * undo or opening a document, are followed by MontrerDocument, which copies the new state back to
 * the controls.
 */
#include "document/ui/WDocument.h"

#include <QWidget>
#include <algorithm>

#include "app/FileTypes.h"
#include "app/Globals.h"
#include "app/Translation.h"
#include "app/ui/InterfacePictures.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowMenu.h"
#include "app/ui/WindowMessage.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentFile.h"
#include "document/Preferences.h"
#include "document/UndoHistory.h"
#include "document/ui/WDocumentGenerateurs.h"
#include "engine/CurveRoutines.h"
#include "export/ExportCommandes.h"
#include "framework/core/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Screens.h"
#include "graph/GraphModel.h"
#include "graph/Selection.h"
#include "render/EditionBezier.h"
#include "render/Redraw.h"

namespace {

using WDocumentLayout::ControleSpec;
using WDocumentLayout::Genre;
using WDocumentLayout::kSans;

// Layout colours are signed integers so that kSans can stand for "no colour"; callers test for
// kSans first, because this conversion would turn it into an ordinary colour.
fw::Color Couleur(int32_t rgb) { return fw::Color::FromInt(static_cast<uint32_t>(rgb)); }

// Gauche leaves the switch and shares the final return, so a value outside the three cases also
// ends up left-aligned.
fw::TextAlign Alignement(WDocumentLayout::Alignement a) {
    switch (a) {
        case WDocumentLayout::Alignement::Centre: return fw::TextAlign::Center;
        case WDocumentLayout::Alignement::Droite: return fw::TextAlign::Right;
        case WDocumentLayout::Alignement::Gauche: break;
    }
    return fw::TextAlign::Left;
}

// The standard dialogs, used unless a window is given others.
fw::FolderItem DialogueEnregistrementStandard(std::string_view nomPropose) {
    fw::SaveAsDialog d;
    d.SuggestedFileName = std::string(nomPropose);
    d.Filter = {FileTypeVelmoran::Text()};
    return d.ShowModal();
}

fw::FolderItem DialogueOuvertureStandard(std::string_view quoi) {
    fw::OpenDialog d;
    // Only "Style" restricts the dialog to the document type; with "Image", the other value passed
    // here, the filter keeps its default.
    if (quoi == "Style") d.Filter = {FileTypeVelmoran::Text()};
    return d.ShowModal();
}

}  // namespace

// ---- Services -------------------------------------------------------------------------------

WDocumentRegles::Disponibilites ServicesDocument::Disponibles() const {
    // Each flag says whether the matching service has been filled in. EnableMenuItems passes the
    // result to the menu rules, and the commands test the same services again before calling them.
    WDocumentRegles::Disponibilites d;
    d.SelectionnerTout = static_cast<bool>(SelectionnerTousLesPoints);
    d.Effacer = static_cast<bool>(SelectionEffacerM);
    d.Coller = static_cast<bool>(SelectionCollerM);
    d.ExportSVG = static_cast<bool>(ExportFormatSVG);
    d.ExportAI = static_cast<bool>(ExportFormatIllustratorAllAI8);
    d.Export3D = static_cast<bool>(ExportFormat_3D);
    return d;
}

ServicesDocument& WDocument::ServicesCommuns() {
    // Built once, on the first call, and returned by reference. Only the three export services are
    // set here; the selection services keep whatever a default ServicesDocument holds until
    // something else assigns them.
    static ServicesDocument services = [] {
        ServicesDocument s;
        s.ExportFormatSVG = [](DocumentModel& d, std::string_view mode) { ExportFormatSVG(d, mode); };
        s.ExportFormatIllustratorAllAI8 = [](DocumentModel& d) { ExportFormatIllustratorAllAI8(d); };
        s.ExportFormat_3D = [](DocumentModel& d) { ExportFormat_3D(d); };
        return s;
    }();
    return services;
}

// ---- Building ---------------------------------------------------------------------------------

WDocument::WDocument(const fw::FolderItem& file) : DocumentWindow(file), Services(ServicesCommuns()) {
    // The dialogs and the picture exporter are replaceable members that the commands call through,
    // so another function can be assigned after construction without touching the commands.
    DialogueEnregistrement = DialogueEnregistrementStandard;
    DialogueOuverture = DialogueOuvertureStandard;
    ExportImage = fw::ExportPicture;
    mDoc.Title = Title();
    // The order matters. Creer binds controls to states inside mDoc, and BrancherRedessins must
    // run after BrancherDocument because it wraps a hook already present in mDoc.Hooks.
    BrancherDocument();
    Layout();
    CreateControls();
    AddMenuHandlers();
    BrancherRedessins();
    BrancherOutilsEdition();
    BrancherPanneaux();
    BrancherGenerateurs(*this);
}

// The body of a destructor runs before the members are destroyed, so the closures holding this are
// dropped while the controls they look up still exist.
WDocument::~WDocument() {
    // The document's hooks point at this window.
    mDoc.Hooks = DocumentHooks();
}

// Some of these closures capture this, which ties them to the lifetime of the window. The hooks
// are assigned one at a time after BrancherHistorique, so those not named here keep what it put in
// them.
void WDocument::BrancherDocument() {
    UndoHistory::BrancherHistorique(mDoc);
    mDoc.Hooks.Message = [](std::string_view text) { fw::MsgBox(std::string(text)); };
    // The recompute drivers' progress goes to the progress window.
    mDoc.Hooks.Progress = [](std::string_view caption, int bar, bool always) {
        WindowMessage::Rapport(caption, bar, always);
    };
    mDoc.Hooks.ProgressEnd = [] { WindowMessage::Fermer(); };
    // The model names a button by group and index only; MontrerBouton turns that pair into a
    // control, so the document code needs no pointer to any widget.
    mDoc.Hooks.ButtonLookChanged = [this](std::string_view group, int index) { MontrerBouton(group, index); };
    mDoc.Hooks.HomothetieGraphe = [](DocumentModel& d, double f) { HomothetieGraphe(d, f); };
    mDoc.Hooks.ColorisationDesBoucles = [](DocumentModel& d) { B_3_ColorisationDesBouclesArray1(d); };
    mDoc.Hooks.SelectionCleared = [this] {
        // The floating selection controls leave the view; the menus follow.
        if (auto* c = CanvasSelection()) c->SetBounds(100, -100, c->Width(), c->Height());
        if (auto* c = CanvasMobile()) c->SetBounds(-100, -100, c->Width(), c->Height());
        if (auto* o = OvalDeuxiemePointSelectionne()) o->SetLeft(-10);
        // This is a global rather than part of mDoc, so clearing the selection in one window
        // resets it for the whole program.
        Globals::PatternReduit = nullptr;
        fw::Application::UpdateMenus();
    };
}

// Gives the drawing code a view of the canvas as a set of closures, without exposing the window
// itself. The canvas is looked up at each call and not when the view is built, so a missing canvas
// gives size 0 and no drawing. The closures hold this and must not be used after the window is
// gone.
VueCanvas WDocument::Vue() {
    VueCanvas vue;
    vue.Largeur = [this] {
        ClasseCanvasImage* c = CanvasImage1();
        return c ? c->Width() : 0;
    };
    vue.Hauteur = [this] {
        ClasseCanvasImage* c = CanvasImage1();
        return c ? c->Height() : 0;
    };
    vue.Afficher = [this] {
        if (ClasseCanvasImage* c = CanvasImage1()) c->DessinImage_g(c->Graphics());
    };
    // Stores both pictures on the canvas and paints at once. MasquesBezier below fills the same
    // two fields but leaves the painting to a later call, so each of the two replaces what the
    // other stored.
    vue.AfficherVoile = [this](fw::PicturePtr voile, fw::PicturePtr masque) {
        if (ClasseCanvasImage* c = CanvasImage1()) {
            c->ImageMasque1 = std::move(voile);
            c->ImageMasque2 = std::move(masque);
            c->DessinImage_g_Masque(c->Graphics());
        }
    };
    vue.MasquesBezier = [this](fw::PicturePtr image, fw::PicturePtr masque) {
        if (ClasseCanvasImage* c = CanvasImage1()) {
            c->ImageMasque1 = std::move(image);
            c->ImageMasque2 = std::move(masque);
        }
    };
    vue.OutilsBezier = [this](bool visibles) {
        // The Bezier tool buttons are one control array with indices 0 to 4, shown or hidden
        // together.
        for (int32_t i = 0; i <= 4; ++i)
            if (ClassBouton* b = CanvasEditionBezier(i)) b->SetVisible(visibles);
    };
    return vue;
}

void WDocument::BrancherRedessins() {
    // Every redraw request of the document is a redraw of this window's
    // canvas; the palette strips show what the redraw painted into them.
    BrancherRedessin(mDoc, Vue());
    BrancherEditionBezier(mDoc, Vue());
    DocumentHooks& hooks = mDoc.Hooks;
    // Wraps the hook that BrancherRedessin has just installed: the old function is moved into the
    // closure, runs first, and the palettes are then copied from the strips it painted. Calling
    // BrancherRedessin again later would replace the wrapper, and the palettes would no longer
    // follow the redraws.
    hooks.DessinDesEntrelacs = [this, redessin = std::move(hooks.DessinDesEntrelacs)](DocumentModel& d,
                                                                                        std::string_view mode) {
        redessin(d, mode);
        MontrerPalettes();
    };
    // The variant that skips the computation is kept as a member and not as a hook, because the
    // window itself asks for it, in Event_Resized. It refreshes the palettes just as the full
    // redraw does.
    RedessinSansCalcul = [this](DocumentModel& d) {
        DessinDesEntrelacsSansCalcul(d, Vue());
        MontrerPalettes();
    };
}

void WDocument::Layout() {
    // The menu bar is the shared one, installed by the base class.
    ZoomIcon = true;
    Resizable = true;
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    SetBackColor(fw::Color::FromInt(WDocumentLayout::kCouleurFond));
    // With no screen reported, the window is placed at 0, 0.
    int left = 0, top = 0;
    if (fw::ScreenCount() > 0) {
        const fw::ScreenInfo s = fw::Screen(0);
        // Centres the window on the first screen by halving the leftover space. A window 1000 wide
        // on a screen 1600 wide whose left edge is 0 would get (1600 - 1000) / 2 = 300. Adding
        // s.Left keeps this right for a screen that does not start at 0.
        left = s.Left + (s.Width - WDocumentLayout::kLargeur) / 2;
        top = s.Top + (s.Height - WDocumentLayout::kHauteur) / 2;
    }
    SetBounds(left, top, WDocumentLayout::kLargeur, WDocumentLayout::kHauteur);
}

void WDocument::CreateControls() {
    // The later steps look controls up by name, so the whole table has to be created before either
    // of them runs.
    for (const ControleSpec& spec : WDocumentLayout::Controles()) Creer(spec);
    BrancherOuvertures();
    DesactiverEnAttente();
}

// Makes one control from one row of the table. The switch chooses the class and applies the
// settings that only that class has; the common tail then sets name, index, bounds and visibility
// and hands ownership to mControles. A new Genre needs its own case, since the tail uses c without
// testing it.
void WDocument::Creer(const ControleSpec& s) {
    std::unique_ptr<fw::Control> c;
    switch (s.Type) {
        case Genre::Rectangle: {
            auto r = std::make_unique<ControlesDocument::Rectangle>(*this);
            // A colour equal to kSans is skipped, which leaves the default of the control class in
            // place. The same convention holds for the other optional colours of the row.
            if (s.Remplissage != kSans) r->SetFillColor(Couleur(s.Remplissage));
            r->BorderWidth = s.Bordure;
            if (s.CouleurBordure != kSans) r->BorderColor = Couleur(s.CouleurBordure);
            if (s.CouleurHautGauche != kSans) {
                // The flag has to go with the colour: it records that the row gave one, so an edge
                // without its own colour can be told from an edge that is black.
                r->HasTopLeftColor = true;
                r->TopLeftColor = Couleur(s.CouleurHautGauche);
            }
            if (s.CouleurBasDroite != kSans) {
                r->HasBottomRightColor = true;
                r->BottomRightColor = Couleur(s.CouleurBasDroite);
            }
            c = std::move(r);
            break;
        }
        case Genre::Label: {
            auto l = std::make_unique<ControlesDocument::StaticText>(*this);
            l->SetTextSize(s.TailleTexte);  // the size comes before the other settings
            l->SetText(std::string(s.Texte));
            if (s.CouleurTexte != kSans) l->SetTextColor(Couleur(s.CouleurTexte));
            l->SetTextAlign(Alignement(s.Align));
            l->SetUnderline(s.Souligne);
            l->SetMultiline(s.Multiligne);
            c = std::move(l);
            break;
        }
        case Genre::ClassBouton: {
            std::unique_ptr<ClassBouton> b;
            if (s.Nom == "CanvasLiaison") {
                b = std::make_unique<WDocumentClasses::CanvasLiaison>(*this, s.Index);
                // The index in the layout row also selects the state in the document array, so a
                // row with this name must carry an index that is valid there; a negative one would
                // become a huge size_t.
                b->Bind(mDoc.CanvasLiaison[static_cast<size_t>(s.Index)]);
            } else if (s.Nom == "CanvasModification") {
                b = std::make_unique<WDocumentClasses::CanvasModification>(*this, s.Index);
            } else if (s.Nom == "CanvasPolygone") {
                b = std::make_unique<WDocumentClasses::CanvasPolygone>(*this, s.Index);
                b->Bind(mDoc.CanvasPolygone[static_cast<size_t>(s.Index)]);
            } else if (s.Nom == "CanvasEditionBezier") {
                b = std::make_unique<WDocumentClasses::CanvasEditionBezier>(*this, s.Index);
            } else if (s.Nom == "CanvasDessinTypeLien") {
                b = std::make_unique<WDocumentClasses::CanvasDessinTypeLien>(*this, s.Index);
            } else {
                // The remaining buttons need no subclass. Four names are tied to a state held by
                // the document; a button with another name is left unbound.
                b = std::make_unique<ClassBouton>(*this);
                if (s.Nom == "CanvasSommet") b->Bind(mDoc.CanvasSommet);
                if (s.Nom == "CanvasDessinInfo") b->Bind(mDoc.CanvasDessinInfo);
                if (s.Nom == "Canvas1CouleurParBoucle") b->Bind(mDoc.Canvas1CouleurParBoucle);
                if (s.Nom == "BoutonBezier") b->Bind(mDoc.BoutonBezier);
            }
            c = std::move(b);
            break;
        }
        case Genre::Canvas: c = std::make_unique<ControlesDocument::Toile>(*this); break;
        case Genre::ClasseCanvasImage: {
            auto i = std::make_unique<ClasseCanvasImage>(*this);
            if (s.Nom == "CanvasImage1") {
                // The main canvas is bound to the document's own state and picture. That picture,
                // mDoc.CanvasImage1.ImageFond, is also what Event_Resized measures and what the
                // picture export writes.
                i->Bind(mDoc.CanvasImage1, mDoc.CanvasImage1.ImageFond);
            } else {
                // The preview canvas shows the polygon picture until a preview is drawn.
                i->SetBackdrop(InterfacePictures::Polygone());
            }
            i->State().CouleurFond = fw::Color(0, 0, 0);
            i->State().Marges = false;
            i->State().AffichageQualite = true;
            c = std::move(i);
            break;
        }
        case Genre::Slider: {
            auto k = std::make_unique<ClassCanvasSliderTroisCurseursH>(*this);
            // Stays null when the name is not in the list below, and that slider is then not bound
            // to the document. A new slider whose value belongs to the document needs a line here
            // as well as its row in the table.
            SliderTroisCurseursState* etat = nullptr;
            if (s.Nom == "CanvasSliderAngleRotation") etat = &mDoc.CanvasSliderAngleRotation;
            if (s.Nom == "CanvasSliderNbCotesPolygone") etat = &mDoc.CanvasSliderNbCotesPolygone;
            if (s.Nom == "CanvasSliderSaut") etat = &mDoc.CanvasSliderSaut;
            if (s.Nom == "CanvasSliderSierpinski") etat = &mDoc.CanvasSliderSierpinski;
            if (s.Nom == "CanvasSliderNbBandesDegrade") etat = &mDoc.CanvasSliderNbBandesDegrade;
            if (s.Nom == "CanvasSliderT") etat = &mDoc.CanvasSliderT;
            if (s.Nom == "CanvasSliderS") etat = &mDoc.CanvasSliderS;
            if (s.Nom == "CanvasSliderL") etat = &mDoc.CanvasSliderL;
            if (s.Nom == "CanvasSliderPasDuReseau") etat = &mDoc.CanvasSliderPasDuReseau;
            if (etat) k->Bind(*etat);
            // Initial settings: every colour black; the rest as the class has it.
            SliderTroisCurseursState& st = k->State();
            st.CouleurFond = st.CouleursGraduations = fw::Color(0, 0, 0);
            st.CouleurCurseurGauche = st.CouleurCurseurMilieu = st.CouleurCurseurDroit = fw::Color(0, 0, 0);
            c = std::move(k);
            break;
        }
        case Genre::ArrowsV: {
            auto a = std::make_unique<ClassCanvasUpDownArrowsV>(*this);
            a->State().CouleurFond = fw::Color(0, 0, 0);
            c = std::move(a);
            break;
        }
        case Genre::UpDownArrows: c = std::make_unique<ControlesDocument::UpDownArrows>(*this); break;
        case Genre::BevelButton: {
            auto b = std::make_unique<ControlesDocument::BevelButton>(*this);
            b->SetTextSize(s.TailleTexte);
            b->SetCaption(std::string(s.Texte));
            if (s.CouleurTexte != kSans) b->SetTextColor(Couleur(s.CouleurTexte));
            // Valeur has two uses: it is the value of a bevel button here, and the default-button
            // flag of a push button further down.
            b->SetValue(s.Valeur);
            c = std::move(b);
            break;
        }
        case Genre::CheckBox: {
            auto k = std::make_unique<fw::CheckBox>(*this);
            // Check boxes take a size converted by TailleEcran, whereas StaticText and BevelButton
            // are given the raw size. LocalisationWDocument keeps the same split when it changes
            // the font size, so the two places must be altered together.
            k->SetTextSize(ControlesDocument::TailleEcran(s.TailleTexte));
            k->SetCaption(std::string(s.Texte));
            c = std::move(k);
            break;
        }
        case Genre::PopupMenu: {
            auto p = std::make_unique<ControlesDocument::PopupMenu>(*this);
            p->SetTextSize(ControlesDocument::TailleEcran(s.TailleTexte));
            p->AddRow(std::string(s.Texte));
            // The single row from the table is selected at once, so that the menu starts with a
            // chosen entry.
            p->SetListIndex(0);
            c = std::move(p);
            break;
        }
        case Genre::ComboBox: {
            auto k = std::make_unique<ControlesDocument::ComboBox>(*this);
            k->SetTextSize(s.TailleTexte);
            k->AddRow(std::string(s.Texte));
            // The text is set as well as the row, because the field of a combo box is separate
            // from its list.
            k->SetText(std::string(s.Texte));
            c = std::move(k);
            break;
        }
        case Genre::TextField: {
            auto t = std::make_unique<fw::TextField>(*this);
            t->SetTextSize(ControlesDocument::TailleEcran(s.TailleTexte));
            t->SetText(std::string(s.Texte));
            c = std::move(t);
            break;
        }
        case Genre::PushButton: {
            auto p = std::make_unique<fw::PushButton>(*this);
            p->SetTextSize(ControlesDocument::TailleEcran(s.TailleTexte));
            p->SetCaption(std::string(s.Texte));
            p->SetDefault(s.Valeur);
            c = std::move(p);
            break;
        }
        case Genre::Oval: {
            auto o = std::make_unique<ControlesDocument::Oval>(*this);
            if (s.Remplissage != kSans) o->FillColor = Couleur(s.Remplissage);
            o->BorderWidth = s.Bordure;
            if (s.CouleurBordure != kSans) o->BorderColor = Couleur(s.CouleurBordure);
            c = std::move(o);
            break;
        }
        case Genre::ListBox: {
            auto l = std::make_unique<ControlesDocument::ListBox>(*this);
            l->HasHeading = true;
            l->SetColumns({GraphTable::kHeadings[0], GraphTable::kHeadings[1], GraphTable::kHeadings[2],
                           GraphTable::kHeadings[3]},
                          GraphTable::kColumnWidths);
            // The table stays in mDoc, where EnableMenuItems counts its rows for the menu rules;
            // the list box receives only its address.
            l->SetTable(&mDoc.ListBoxPointsGraphe);
            c = std::move(l);
            break;
        }
    }
    // The canvases (the drawing canvas, picture buttons, sliders, steppers)
    // take neither the keyboard focus nor tabs.
    if (dynamic_cast<fw::Canvas*>(c.get()) && c->Widget()) c->Widget()->setFocusPolicy(Qt::NoFocus);
    // Name and index together identify the control for the lookups in DesactiverEnAttente and
    // AppliquerAncres, so they must match the layout row exactly.
    c->Name = std::string(s.Nom);
    c->Index = s.Index;
    // These are the bounds written in the table. AppliquerAncres later shifts them by differences
    // and does not set them afresh.
    c->SetBounds(s.Left, s.Top, s.Width, s.Height);
    c->SetVisible(s.Visible);
    // The window keeps ownership here; the rest of the code works with plain pointers.
    mControles.push_back(std::move(c));
}

// Disables the controls listed as pending. A negative index matches every control with that name,
// while an index such as 3 matches only the element whose own index is 3.
void WDocument::DesactiverEnAttente() {
    for (const WDocumentLayout::EnAttente& e : WDocumentLayout::ControlesEnAttente())
        for (fw::Control* c : Controls())
            if (c->Name == e.Nom && (e.Index < 0 || c->Index == e.Index)) c->SetEnabled(false);
}

// Looks for the exact index first and then for the name alone, so a caller may pass an index that
// the control does not carry. If neither search finds a button the request is dropped.
void WDocument::MontrerBouton(std::string_view nom, int index) {
    ClassBouton* b = Chercher<ClassBouton>(nom, index);
    if (!b) b = Chercher<ClassBouton>(nom);
    if (!b) return;
    // The colour-per-loop button's face says whether the switch is on.
    if (nom == "Canvas1CouleurParBoucle")
        b->ImageFond = mDoc.ListeParametresCouleursBooleanWindow[1] ? InterfacePictures::Bouton1CouleurParBoucleOn()
                                                                    : InterfacePictures::Bouton1CouleurParBoucleOff();
    b->ShowState();
}

// ---- Accessor names ----------------------------------------------------------------------------

const std::vector<std::string_view>& WDocument::NomsDesAccesseurs() {
    // The names come from the same macro lists that declare the accessors, turned into string
    // literals, so the views stay valid for the whole run. The six names written by hand after the
    // lists must be kept equal to the six extra X lines in ParAccesseur.
    static const std::vector<std::string_view> noms = {
#define X(n) #n,
        WDOCUMENT_LABELS(X) WDOCUMENT_BOUTONS(X) WDOCUMENT_RECTANGLES(X) WDOCUMENT_FLECHES(X) WDOCUMENT_CURSEURS(X)
            WDOCUMENT_TOILES(X) WDOCUMENT_UPDOWNARROWS(X) WDOCUMENT_BEVELBUTTONS(X) WDOCUMENT_CANVASIMAGES(X)
                WDOCUMENT_CHECKBOXES(X)
#undef X
                    "EditFieldVerification",
        "PushButtonAppliquer", "PopupMenuTypeSommet", "OvalDeuxiemePointSelectionne", "ListBoxPointsGraphe",
        "ComboBoxNbBandesDegrade",
    };
    return noms;
}

// Each X line becomes a comparison and a call: X(PushButtonAppliquer) expands to a test of nom
// against "PushButtonAppliquer" followed by return PushButtonAppliquer(). A null result can mean
// an unknown name or an accessor that found no control.
fw::Control* WDocument::ParAccesseur(std::string_view nom) const {
#define X(n) \
    if (nom == #n) return n();
    WDOCUMENT_LABELS(X)
    WDOCUMENT_BOUTONS(X)
    WDOCUMENT_RECTANGLES(X)
    WDOCUMENT_FLECHES(X)
    WDOCUMENT_CURSEURS(X)
    WDOCUMENT_TOILES(X)
    WDOCUMENT_UPDOWNARROWS(X)
    WDOCUMENT_BEVELBUTTONS(X)
    WDOCUMENT_CANVASIMAGES(X)
    WDOCUMENT_CHECKBOXES(X)
    X(EditFieldVerification)
    X(PushButtonAppliquer)
    X(PopupMenuTypeSommet)
    X(OvalDeuxiemePointSelectionne)
    X(ListBoxPointsGraphe)
    X(ComboBoxNbBandesDegrade)
#undef X
    return nullptr;
}

// Built from WDOCUMENT_MENU_ITEMS in the same way as the accessor names, once, on the first call.
const std::vector<std::string_view>& WDocument::NomsDesItems() {
    static const std::vector<std::string_view> noms = {
#define X(n) #n,
        WDOCUMENT_MENU_ITEMS(X)
#undef X
    };
    return noms;
}

fw::MenuItem* WDocument::Item(std::string_view nom) const {
    // The local pointer holds the bar during the search. A window without a bar gives null, as the
    // name lookup can.
    fw::MenuItemPtr bar = MenuBar();
    return bar ? bar->Find(nom) : nullptr;
}

// ---- Menu handlers -----------------------------------------------------------------------------

void WDocument::AddMenuHandlers() {
    // The window's own commands; File > Close, Window > Minimize and Window >
    // Zoom are bound by the base classes.
    struct Liaison {
        const char* item;
        // A pointer to member, so one constant table can serve every window; the window is
        // supplied when the handler is added.
        bool (WDocument::*commande)();
    };
    static constexpr Liaison kLiaisons[] = {
        {"FileSave", &WDocument::_FileSave_Action},
        {"FileSaveAs", &WDocument::_FileSaveAs_Action},
        {"EditCopy", &WDocument::_EditCopy_Action},
        {"EditPaste", &WDocument::_EditPaste_Action},
        {"EditClear", &WDocument::_EditClear_Action},
        {"EditSelectAll", &WDocument::_EditSelectAll_Action},
        {"EditDeselectAll", &WDocument::_EditDeselectAll_Action},
        {"FileSavePreferences", &WDocument::_FileSavePreferences_Action},
        {"EditUndo", &WDocument::_EditUndo_Action},
        {"EditRedo", &WDocument::_EditRedo_Action},
        {"ExportAI", &WDocument::_ExportAI_Action},
        {"ExportSVG", &WDocument::_ExportSVG_Action},
        {"ExportPicture", &WDocument::_ExportPicture_Action},
        {"ExportSVGGimp", &WDocument::_ExportSVGGimp_Action},
        {"ExportSVGPattern", &WDocument::_ExportSVGPattern_Action},
        {"ExportSVGPatternGimp", &WDocument::_ExportSVGPatternGimp_Action},
        {"ImportPicture", &WDocument::_ImportPicture_Action},
        {"ImportStyle", &WDocument::_ImportStyle_Action},
        {"Export3D", &WDocument::_Export3D_Action},
    };
    // The member pointer is copied into the closure, so nothing refers to the loop variable
    // afterwards. The command's bool goes back to the menu code unchanged: the File and Edit
    // commands return false, the export and import commands true.
    for (const Liaison& l : kLiaisons) AddMenuHandler(l.item, [this, c = l.commande] { return (this->*c)(); });
}

// ---- Opening and resizing ----------------------------------------------------------------------

void WDocument::Open() {
    WindowMenuManager::Zoom(*this);
    // A window not yet on screen hears of its new size only when it shows:
    // the controls take it now, so that what follows sees the zoomed canvas.
    AppliquerAncres(Width(), Height());
    // The undo counter is cleared before the initial values are set, so the window does not start
    // with a count left from before.
    mDoc.CompteurUndoRedo = 0;
    // The floating controls leave the view.
    if (auto* o = OvalDeuxiemePointSelectionne()) o->SetLeft(-10);
    if (auto* m = CanvasMobile()) m->SetBounds(-100, -100, m->Width(), m->Height());
    if (auto* s = CanvasSelection()) s->SetBounds(100, -100, s->Width(), s->Height());

    // The initial values come in layers. These go first, then the preferences or, when none could
    // be read, the factory values, and SetValuesOfEveryOpen comes last so that its settings hold
    // in both cases. Changing the order changes which layer wins.
    SetOpenValues(mDoc);
    const bool preferences = Preferences::LecturePreferences(mDoc);
    if (!preferences) {
        // A language chosen earlier in this run (in the preferences window)
        // stays; before any choice the interface is English at 9 points.
        if (Globals::LangueCompilation.empty()) {
            Globals::LangueCompilation = "english";
            Globals::TaillePolice = 9;
        }
        LocalisationWDocument();
        SetFactoryValues(mDoc);
    }
    SetValuesOfEveryOpen(mDoc);  // also draws the create-point tool pressed
    // The text of the combo box is not bound to the document, so it is copied by hand here and
    // again in MontrerDocument.
    if (auto* c = ComboBoxNbBandesDegrade()) c->SetText(mDoc.ComboBoxNbBandesDegradeText);
    MontrerNuancier();
    // Needed on both paths. When preferences were read, this is the first time Open sets the
    // captions; otherwise it repeats the call made before the factory values.
    LocalisationWDocument();
    for (ClassBouton* b : {BoutonCanvasCouleurFond(), BoutonCanvasCouleurTraitMedian(), BoutonCanvasCouleurContour()})
        if (b) b->DessinBoutonOff();
    InitialisationBoutonsCouleur();
    InitialisationStaticTextParametresCourbe();
    ImageFondInitiale();
    // The selection transformations follow the selection from the start, not
    // only from the first menu update.
    ActiverTransformations();
}

// Goes through the eight transformation buttons, 0 to 7. The rule is given two facts, whether
// something is selected and whether the button has an action attached, so a button without an
// action can be told apart from one that only lacks a selection.
void WDocument::ActiverTransformations() {
    for (int32_t i = 0; i <= 7; ++i)
        if (ClassBouton* b = CanvasModification(i))
            b->SetEnabled(WDocumentRegles::TransformationsActives(mDoc.SelectionNonVide,
                                                                 static_cast<bool>(b->MouseDown_Individuel)));
}

// The leading :: is needed: this member has the same name as the free function and would hide it
// from an unqualified call. The canvas is refreshed afterwards to show the new background.
void WDocument::ImageFondInitiale() {
    ::ImageFondInitiale(mDoc, Vue());
    if (ClasseCanvasImage* canvas = CanvasImage1()) canvas->Refresh();
}

// Moves and resizes the controls for a new window size by comparing where the layout puts each one
// at the last applied size and at the new one. Repeating a call with the same size changes
// nothing, so Open and Event_Resized can both make it.
void WDocument::AppliquerAncres(int largeur, int hauteur) {
    for (const ControleSpec& s : WDocumentLayout::Controles()) {
        fw::Control* c = FindControl(s.Nom, s.Index);
        if (!c) continue;
        // For example, if the layout gives a left of 700 at the old size and 900 at the new one, a
        // control that code had moved to 710 goes to 710 + 900 - 700 = 910 and keeps its offset of
        // 10.
        const WDocumentLayout::Bornes avant = WDocumentLayout::BornesPour(s, mLargeurAncres, mHauteurAncres);
        const WDocumentLayout::Bornes apres = WDocumentLayout::BornesPour(s, largeur, hauteur);
        if (avant == apres) continue;
        // Moved by the difference, so that a control that code has moved (or a
        // button sized by its picture) keeps what was done to it.
        c->SetBounds(c->Left() + apres.Left - avant.Left, c->Top() + apres.Top - avant.Top,
                     c->Width() + apres.Width - avant.Width, c->Height() + apres.Height - avant.Height);
    }
    // Recorded only after the loop, since the old size is the basis of each difference above.
    // Updating it earlier would make the two layouts equal and nothing would move.
    mLargeurAncres = largeur;
    mHauteurAncres = hauteur;
}

// The anchors come first because the canvas may change size with them, and the test below needs
// its new size. Without a canvas or a picture there is nothing to redraw.
void WDocument::Event_Resized() {
    AppliquerAncres(Width(), Height());
    ClasseCanvasImage* canvas = CanvasImage1();
    const fw::PicturePtr& image = mDoc.CanvasImage1.ImageFond;
    if (!canvas || !image) return;
    // Redraws only when the picture no longer covers the canvas in at least one direction. With a
    // picture of 800 by 600, a canvas of 900 by 500 triggers a redraw and one of 700 by 500 does
    // not, so shrinking the window costs no drawing.
    if (image->Width() < canvas->Width() || image->Height() < canvas->Height()) {
        if (RedessinSansCalcul) RedessinSansCalcul(mDoc);
    }
}

// ---- Menu enabling -------------------------------------------------------------------------------

void WDocument::EnableMenuItems() {
    LocalisationWDocument();
    app::DocumentMenuState etat;
    etat.ZoomIcon = ZoomIcon;
    etat.IsDocumentEdited = IsDocumentEdited();
    // The counters once the last snapshot is written (a failed write takes
    // its state back).
    UndoHistory::AttendreEcriture(mDoc);
    etat.PointeurUndoRedo = mDoc.PointeurUndoRedo;
    etat.CompteurUndoRedo = mDoc.CompteurUndoRedo;
    etat.SelectionNonVide = mDoc.SelectionNonVide;
    etat.SelectionCopieNonVide = mDoc.SelectionCopieNonVide;
    etat.PointCount = mDoc.ListBoxPointsGraphe.ListCount();
    // The services take part in the decision, so a command whose service is not set can be left
    // disabled whatever the document holds.
    MenuItems::Apply(WDocumentRegles::ActivationMenus(etat, Services.Disponibles()));
    ActiverTransformations();
    // These three entries are set to true at each menu update, whatever they held before; the
    // others are left alone.
    for (int i : {1, 6, 15}) mDoc.ListeParametresAffichageEnabledWindow[static_cast<size_t>(i)] = true;
}

// ---- Captions --------------------------------------------------------------------------------------

void WDocument::LocalisationWDocument() {
    // Both translation calls come before the word list is used, because the captions below are
    // taken from it.
    ModuleTraduction::TraductionMenu();
    ModuleTraduction::TraductionFenetre();
    const std::vector<std::string>& mots = ModuleTraduction::WordsLocalisazion;
    using WDocumentRegles::Propriete;
    // Applies one caption entry. The property chooses the setter and the cast checks that the
    // control really has it, so an entry whose control is missing or of another class has no
    // effect.
    auto appliquer = [&](const WDocumentRegles::Legende& l) {
        std::string texte = WDocumentRegles::TexteLegende(l, mots);
        fw::Control* c = FindControl(l.Controle);
        if (!c) return;
        switch (l.Quoi) {
            case Propriete::Texte:
                if (auto* t = dynamic_cast<fw::Label*>(c)) t->SetText(texte);
                break;
            case Propriete::AideContextuelle: c->SetHelpTag(texte); break;
            case Propriete::Titre:
                if (auto* b = dynamic_cast<ControlesDocument::BevelButton*>(c)) b->SetCaption(texte);
                if (auto* p = dynamic_cast<fw::PushButton*>(c)) p->SetCaption(texte);
                break;
        }
    };
    std::span<const WDocumentRegles::Legende> legendes = WDocumentRegles::Legendes();
    // The texts, then the interface font size, then the Apply button.
    for (size_t i = 0; i + 1 < legendes.size(); ++i) appliquer(legendes[i]);
    const double taille = Globals::TaillePolice;
    for (std::string_view nom : WDocumentRegles::ControlesTaillePolice()) {
        fw::Control* c = FindControl(nom);
        // A dynamic_cast of a null pointer gives null, so a name without a control passes through
        // the three tests without a check of its own.
        if (auto* t = dynamic_cast<ControlesDocument::StaticText*>(c)) t->SetTextSize(taille);
        if (auto* k = dynamic_cast<fw::CheckBox*>(c)) k->SetTextSize(ControlesDocument::TailleEcran(taille));
        if (auto* b = dynamic_cast<ControlesDocument::BevelButton*>(c)) b->SetTextSize(taille);
    }
    appliquer(legendes.back());
}

// ---- Showing the document ------------------------------------------------------------------------

void WDocument::MontrerNuancier() {
    if (auto* r = RectangleCouleurCanvas1()) r->SetFillColor(mDoc.CouleurFondCanvas);
    if (auto* r = RectangleCouleurPolygonesGrapheStart()) r->SetFillColor(mDoc.CouleurPolygonesGrapheStart);
    if (auto* r = RectangleCouleurPolygonesGrapheEnd()) r->SetFillColor(mDoc.CouleurPolygonesGrapheEnd);
    if (auto* r = RectangleCouleurPolygonesEntrelacsStart()) r->SetFillColor(mDoc.CouleurPolygonesEntrelacsStart);
    if (auto* r = RectangleCouleurPolygonesEntrelacsEnd()) r->SetFillColor(mDoc.CouleurPolygonesEntrelacsEnd);
    for (fw::Canvas* c : {static_cast<fw::Canvas*>(CanvasCouleurPolygonesGraphe()),
                          static_cast<fw::Canvas*>(CanvasCouleurPolygonesEntrelacs())})
        if (c) c->Refresh();
}

// Copies the four palette strips of the document into the canvases that show them. A strip is a
// pixel buffer and not a picture, which is why each canvas needs a converted copy, made anew after
// each redraw.
void WDocument::MontrerPalettes() {
    struct Paire {
        ControlesDocument::Toile* toile;
        const PaletteStrip* bande;
    };
    for (const Paire& p : {Paire{CanvasPaletteFond(), &mDoc.CanvasPaletteFond},
                           Paire{CanvasPaletteTraitMedian(), &mDoc.CanvasPaletteTraitMedian},
                           Paire{CanvasPaletteContour(), &mDoc.CanvasPaletteContour},
                           Paire{CanvasPaletteDegradesBandes(), &mDoc.CanvasPaletteDegradesBandes}}) {
        if (!p.toile) continue;
        // A new picture is made on each call, so later painting into the strip does not alter a
        // backdrop already handed over; it shows only after the next copy.
        fw::PicturePtr image = fw::Picture::New(p.bande->Width(), p.bande->Height(), 32);
        for (int y = 0; y < p.bande->Height(); ++y)
            for (int x = 0; x < p.bande->Width(); ++x) image->SetPixel(x, y, p.bande->Pixel(x, y));
        p.toile->SetBackdrop(std::move(image));
    }
}

// Brings the controls up to date after the model has been changed from outside them: undo, redo,
// opening a document and importing a style end here. The bound states already hold the new values,
// so the work is mostly repainting and copying what is not bound.
void WDocument::MontrerDocument() {
    SynchroniserTitre();
    MontrerNuancier();
    if (auto* c = ComboBoxNbBandesDegrade()) {
        if (c->Text() != mDoc.ComboBoxNbBandesDegradeText) c->SetText(mDoc.ComboBoxNbBandesDegradeText);
    }
    // The colour-per-loop button and the three sliders with their letters.
    MontrerBouton("Canvas1CouleurParBoucle", -1);
    // The casts give the braced list a single element type, since labels and sliders are different
    // classes. Labels and sliders share one flag so that a letter is not shown without its slider.
    for (fw::Control* c : {static_cast<fw::Control*>(StaticText10()), static_cast<fw::Control*>(StaticText11()),
                           static_cast<fw::Control*>(StaticText12()), static_cast<fw::Control*>(CanvasSliderT()),
                           static_cast<fw::Control*>(CanvasSliderS()), static_cast<fw::Control*>(CanvasSliderL())})
        if (c) c->SetVisible(mDoc.CurseursCouleurParBoucleVisibles);
    for (ClassCanvasSliderTroisCurseursH* k : {CanvasSliderNbBandesDegrade(), CanvasSliderT(), CanvasSliderS(),
                                               CanvasSliderL()}) {
        if (!k) continue;
        // The readers give the values; the cursors go where the values are
        // (a cursor already on its value stays on its pixel).
        SliderTroisCurseursState& s = k->State();
        // Several pixels can stand for one value. If pixels 40 to 43 all read as 10, a cursor at
        // 42 with a stored value of 10 stays there, whereas a stored value of 12 moves it to the
        // pixel computed for 12.
        if (fw::ToInt32(k->ConversionPositionValue(s.xCurseurMilieu)) != s.ValeurCurseurM)
            s.xCurseurMilieu = fw::ToInt32(k->ConversionValuePosition(s.ValeurCurseurM));
        k->DrawSliderBackDrop();
    }
    if (auto* l = StaticTextNbBandesDegrade()) l->SetText(fw::Str(mDoc.CanvasSliderNbBandesDegrade.ValeurCurseurM));
    InitialisationBoutonsCouleur();
    InitialisationStaticTextParametresCourbe();
    MontrerPalettes();
}

// Copies the title from the document to the window only. An empty title is ignored, so a document
// that has none yet does not blank the window's caption.
void WDocument::SynchroniserTitre() {
    if (!mDoc.Title.empty() && mDoc.Title != Title()) SetTitle(mDoc.Title);
}

bool WDocument::OuvrirDocument(const fw::FolderItem& file) {
    // On failure the controls are left as they were, and the caller learns of it from the result.
    if (!DocumentFile::OuvrirDocument(mDoc, file)) return false;
    MontrerDocument();
    return true;
}

void WDocument::ForgetDocumentFile() {
    DocumentWindow::ForgetDocumentFile();
    // The old title is saved before it is overwritten, because the undo states are renamed from
    // that name to the new one. The base class has to run first, so that Title() already gives the
    // name the window has without its file.
    const std::string ancien = mDoc.Title;
    mDoc.Title = Title();
    mDoc.FichierOuvert.clear();
    UndoHistory::RenommerEtats(mDoc, ancien);
}

// ---- Closing -------------------------------------------------------------------------------------

bool WDocument::SaveForClose() {
    // Unlike the menu command, this passes on whether the document was written, so the closing
    // code can tell a completed save from one that was not. The title is brought into line in both
    // cases.
    const bool ecrit = DocumentFile::EnregistrerDocument_2(mDoc, "Save", DialogueEnregistrement);
    SynchroniserTitre();
    return ecrit;
}

void WDocument::DeleteUndoSnapshots() { UndoHistory::Nettoyer_Fichiers_Temporaires(mDoc); }

// ---- Menu commands -------------------------------------------------------------------------------

bool WDocument::_FileSave_Action() {
    DocumentFile::EnregistrerDocument_2(mDoc, "Save", DialogueEnregistrement);
    // Saving may give the document another title, so the caption is compared again after each
    // save.
    SynchroniserTitre();
    return false;
}

bool WDocument::_FileSaveAs_Action() {
    DocumentFile::EnregistrerDocument_2(mDoc, "SaveAs", DialogueEnregistrement);
    SynchroniserTitre();
    return false;
}

bool WDocument::_FileSavePreferences_Action() {
    Preferences::EnregistrerPreferences(mDoc);
    return false;
}

bool WDocument::_EditUndo_Action() {
    UndoHistory::RestaurerEtatPrecedent(mDoc);
    // The display is refreshed without asking whether a state was restored; if nothing changed,
    // the same values are simply shown again.
    MontrerDocument();
    return false;
}

bool WDocument::_EditRedo_Action() {
    UndoHistory::RestaurerEtatSuivant(mDoc);
    MontrerDocument();
    return false;
}

bool WDocument::_EditCopy_Action() {
    EditCopy_Action(mDoc);
    return false;
}

bool WDocument::_EditPaste_Action() {
    // The menu rules are told through Disponibles when this service is absent, but the command can
    // be called by other means, so it tests again before calling.
    if (!Services.SelectionCollerM) return false;
    ClasseCanvasImage* canvas = CanvasImage1();
    if (!canvas) return false;
    // The mouse position in graph coordinates: the copies land where they
    // would for a click on the canvas at the same place.
    const WDocumentRegles::PointGraphe p =
        WDocumentRegles::PositionDeCollage(MouseX(), MouseY(), canvas->Left(), canvas->Top(), mDoc.CanvasImage1);
    Services.SelectionCollerM(mDoc, p.X, p.Y);
    return false;
}

bool WDocument::_EditClear_Action() {
    if (!Services.SelectionEffacerM) return false;
    Services.SelectionEffacerM(mDoc);
    // Follow-up work on the document once the points are gone; without the service nothing has
    // been erased, so the return above skips it too.
    ApresEffacementSelection(mDoc);
    return false;
}

bool WDocument::_EditSelectAll_Action() {
    if (Services.SelectionnerTousLesPoints) Services.SelectionnerTousLesPoints(mDoc);
    return false;
}

bool WDocument::_EditDeselectAll_Action() {
    DeselectionnerTousLesPoints(mDoc);
    return false;
}

bool WDocument::_ExportAI_Action() {
    if (Services.ExportFormatIllustratorAllAI8) Services.ExportFormatIllustratorAllAI8(mDoc);
    return true;
}

// The type and the layer choice travel to the exporter through fields of the document and not as
// arguments, so both must be set before the service is called. They keep their values afterwards,
// until the next SVG export sets them again.
bool WDocument::ExportSVG(std::string_view type, bool toutesLesCouches) {
    if (!Services.ExportFormatSVG) return true;
    mDoc.TypeExportSVG = std::string(type);
    mDoc.ExportAllLayers = toutesLesCouches;
    Services.ExportFormatSVG(mDoc, "Sauvegarde");
    return true;
}

// The four commands combine two choices: "Full" or "Pattern" for the type, and all layers or not.
// The two Gimp commands are the ones that pass false.
bool WDocument::_ExportSVG_Action() { return ExportSVG("Full", true); }
bool WDocument::_ExportSVGGimp_Action() { return ExportSVG("Full", false); }
bool WDocument::_ExportSVGPattern_Action() { return ExportSVG("Pattern", true); }
bool WDocument::_ExportSVGPatternGimp_Action() { return ExportSVG("Pattern", false); }

bool WDocument::_Export3D_Action() {
    if (Services.ExportFormat_3D) Services.ExportFormat_3D(mDoc);
    return true;
}

bool WDocument::_ExportPicture_Action() {
    const fw::PicturePtr& image = mDoc.CanvasImage1.ImageFond;
    // A missing picture or exporter is turned into a failed result, so it follows the same route
    // to a message as a failed write. No message is shown when the rules return none.
    const fw::ExportResult resultat =
        image && ExportImage ? ExportImage(*image) : fw::ExportResult{false, fw::WriteFailure::Other};
    if (std::optional<std::string> message = WDocumentRegles::MessageExportImage(resultat, Globals::LangueCompilation))
        if (mDoc.Hooks.Message) mDoc.Hooks.Message(*message);
    return true;
}

bool WDocument::_ImportPicture_Action() {
    fw::FolderItem f = DialogueOuverture ? DialogueOuverture("Image") : fw::FolderItem();
    // An empty item, such as the one made when no dialog is set, ends the command with nothing
    // imported.
    if (f) DocumentFile::ImporterUneImage(mDoc, f);
    return true;
}

bool WDocument::_ImportStyle_Action() {
    fw::FolderItem f = DialogueOuverture ? DialogueOuverture("Style") : fw::FolderItem();
    // The controls are refreshed only if the import succeeded; the test on f comes first, so no
    // import is tried without a file.
    if (f && DocumentFile::ImporterUnStyle(mDoc, f)) MontrerDocument();
    return true;
}
