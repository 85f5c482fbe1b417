/*
 * Runs the window that previews the tiled fabric, picks colours from it, repaints the tile and
 * exports the fabric or the tile. CreateControls ties the controls' callbacks to the handlers; the
 * picture work goes to Pavage, and DessinerLeTissu rebuilds the whole preview after a fill or a
 * resize. Two tool buttons hold the mode that a press on the canvas reads, and the swatch's fill
 * colour carries the picked colour to the paint pot. The export, colour and message dialogs are
 * called through members set in the constructor, and both exports report through Dire.
 */
#include "fabric/ui/WindowTissus.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "app/Globals.h"
#include "app/Translation.h"
#include "app/WriteMessages.h"
#include "app/ui/InterfacePictures.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/Placement.h"
#include "fabric/Pavage.h"
#include "framework/ui/Application.h"
#include "framework/ui/Dialogs.h"

namespace Tissage {

BoutonOutil::BoutonOutil(fw::Window& window) : fw::Control(window) {
    auto* b = new QToolButton();
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Without focus on click, choosing a tool leaves the keyboard where it was, for instance in a
    // size box.
    b->setFocusPolicy(Qt::NoFocus);
    // The click toggles the Qt button; the pressed state is the window's to set.
    QObject::connect(b, &QToolButton::clicked, b, [this, b](bool checked) {
        // Qt has already flipped a checkable button when `clicked` arrives, so `checked` is the
        // new state and its opposite restores the old one. Outil relies on this: it reads Value()
        // as the state before the click. setChecked does not emit `clicked`, so the handler does
        // not call itself.
        b->setChecked(!checked);
        if (Action) Action(*this);
    });
    AttachWidget(b);
}

// The cast is unchecked and relies on the constructor having attached a QToolButton. A null widget
// stays null, which the methods below test for.
QToolButton* BoutonOutil::View() const { return static_cast<QToolButton*>(Widget()); }

bool BoutonOutil::Value() const { return View() && View()->isChecked(); }

void BoutonOutil::SetValue(bool pressed) {
    if (QToolButton* b = View()) b->setChecked(pressed);
}

void BoutonOutil::SetIcon(const fw::PicturePtr& icon) {
    QToolButton* b = View();
    if (!b) return;
    if (!icon) {
        b->setIcon(QIcon());
        return;
    }
    b->setIcon(QIcon(QPixmap::fromImage(icon->MaskedImage())));
    // Qt would otherwise fit the icon to the style's default size; this shows the picture at its
    // own size.
    b->setIconSize(QSize(icon->Width(), icon->Height()));
}

void BoutonOutil::Push() {
    // click() emits the same `clicked` signal as the mouse, so Action runs too, unlike with
    // SetValue. A disabled button ignores it.
    if (QToolButton* b = View()) b->click();
}

ToileTissu::ToileTissu(fw::Window& window) : fw::Canvas(window) {
    if (QWidget* w = Widget()) w->setFocusPolicy(Qt::NoFocus);
}

}  // namespace Tissage

namespace {

// Weak, so it does not keep the window alive: the caller of Instance must hold the pointer it
// gets, or the window is destroyed at once.
std::weak_ptr<WindowTissus> gOuverte;

// The window's text size: 10 of the design's points, which are screen pixels.
double Taille10() { return ControlesDialogues::TailleEcran(10); }

}  // namespace

WindowTissus::WindowTissus() : fw::Window(fw::WindowFrame::Document) {
    // Defaults for the dialogs. The handlers test each one before calling it, so a member may be
    // replaced or left empty.
    ExportImage = fw::ExportPicture;
    ChoisirCouleur = fw::SelectColor;
    Message = fw::MsgBox;
    Layout();
    CreateControls();
}

std::shared_ptr<WindowTissus> WindowTissus::Instance() {
    // Only a window that reports itself open is reused. Until then each call makes another one,
    // and gOuverte follows the latest.
    if (auto ouverte = Ouverte()) return ouverte;
    auto nouvelle = std::make_shared<WindowTissus>();
    gOuverte = nouvelle;
    return nouvelle;
}

std::shared_ptr<WindowTissus> WindowTissus::Ouverte() {
    auto ouverte = gOuverte.lock();
    return ouverte && ouverte->IsOpen() ? ouverte : nullptr;
}

void WindowTissus::Layout() {
    SetMenuBar(MenuBar1::Shared());
    SetTitle("Tissus");
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    Resizable = true;
    ZoomIcon = true;
    // Only the size matters here; the centring below settles the position.
    SetBounds(Left(), Top(), kLargeur, kHauteur);
    // Centred on the screen of the window it is opened from.
    if (const fw::Window* document = fw::Application::FrontWindow())
        CentreOnScreenOf(*this, *document);
    else
        CentreOnMainScreen(*this);
}

void WindowTissus::CreateControls() { _CreateControls0(); }

void WindowTissus::_CreateControls0() {
    mCanvasTissus.Name = "CanvasTissus";
    // Event_Resized repeats these starting bounds, as it does those of Rectangle1 and TabPanel1,
    // so a change here must be made there as well.
    mCanvasTissus.SetBounds(58, 107, 509, 211);
    mCanvasTissus.MouseDown = [this](Tissage::ToileTissu&, int x, int y) { return CanvasTissus_MouseDown(x, y); };

    mRectangle1.Name = "Rectangle1";
    mRectangle1.SetBounds(11, 107, 38, 211);
    mRectangle1.FillColor = fw::Color(76, 76, 76);
    mRectangle1.BorderWidth = 1;
    mRectangle1.TopLeftColor = mRectangle1.BottomRightColor = fw::Color(0, 0, 0);

    mBevelButtonPipette.SetIcon(InterfacePictures::BoutonPipette());
    mBevelButtonPipette.Name = "BevelButtonPipette";
    mBevelButtonPipette.SetBounds(14, 110, 32, 32);
    // The eyedropper starts pressed, so a first press on the canvas picks a colour and cannot
    // alter the tile.
    mBevelButtonPipette.SetValue(true);
    mBevelButtonPipette.Action = [this](Tissage::BoutonOutil&) { BevelButtonPipette_Action(); };

    mBevelButtonPotDePeinture.SetIcon(InterfacePictures::BoutonPotDePeinture());
    mBevelButtonPotDePeinture.Name = "BevelButtonPotDePeinture";
    mBevelButtonPotDePeinture.SetBounds(14, 144, 32, 32);
    mBevelButtonPotDePeinture.SetValue(false);
    mBevelButtonPotDePeinture.Action = [this](Tissage::BoutonOutil&) { BevelButtonPotDePeinture_Action(); };

    mRectangleCouleur.Name = "RectangleCouleur";
    mRectangleCouleur.SetBounds(14, 179, 32, 32);
    mRectangleCouleur.FillColor = fw::Color(255, 255, 255);
    mRectangleCouleur.BorderWidth = 1;
    mRectangleCouleur.TopLeftColor = mRectangleCouleur.BottomRightColor = fw::Color(0, 0, 0);
    mRectangleCouleur.MouseDown = [this](ControlesCouleurs::Nuancier&, int, int) { return RectangleCouleur_MouseDown(); };

    mTabPanel1.SetTextSize(Taille10());
    mTabPanel1.Name = "TabPanel1";
    mTabPanel1.SetBounds(11, 0, 556, 89);
    // The order of the tabs fixes the page numbers given to Place and SetCaption: 0 for Refresh, 1
    // for Export.
    mTabPanel1.AddTab("Refresh");
    mTabPanel1.AddTab("Export");
    mTabPanel1.SetValue(0);

    mPushButton1.SetTextSize(Taille10());
    mPushButton1.Name = "PushButton1";
    mPushButton1.SetBounds(214, 49, 150, 20);
    mPushButton1.SetCaption("Actualiser le tissus");
    mTabPanel1.Place(mPushButton1, 0);
    mPushButton1.Open = [this](Tissage::Bouton&) { PushButton1_Open(); };
    mPushButton1.OnAction = [this] { PushButton1_Action(); };

    mStaticText1.SetStyle(fw::TextStyle{"System", Taille10(), false, false});
    mStaticText1.Name = "StaticText1";
    mStaticText1.SetBounds(187, 50, 40, 20);
    mStaticText1.SetText("Pixels");
    mTabPanel1.Place(mStaticText1, 1);

    mStaticText2.Name = "StaticText2";
    mStaticText2.SetBounds(95, 50, 13, 20);
    mStaticText2.SetText("x");
    mTabPanel1.Place(mStaticText2, 1);

    mPushButtonExportPicture.SetTextSize(Taille10());
    mPushButtonExportPicture.Name = "PushButtonExportPicture";
    mPushButtonExportPicture.SetBounds(247, 50, 150, 20);
    mPushButtonExportPicture.SetCaption("Exporter l'image");
    mTabPanel1.Place(mPushButtonExportPicture, 1);
    mPushButtonExportPicture.OnAction = [this] { PushButtonExportPicture_Action(); };

    mPushButtonExportPattern.SetTextSize(Taille10());
    mPushButtonExportPattern.Name = "PushButtonExportPattern";
    mPushButtonExportPattern.SetBounds(409, 50, 150, 20);
    mPushButtonExportPattern.SetCaption("Exporter un motif");
    mTabPanel1.Place(mPushButtonExportPattern, 1);
    mPushButtonExportPattern.OnAction = [this] { PushButtonExportPattern_Action(); };

    // One entry per size box; the member pointer lets both share the loop although each has its
    // own opening handler.
    struct Taille {
        ControlesDialogues::ComboBox& c;
        const char* nom;
        int left;
        const char* premiere;
        void (WindowTissus::*open)(ControlesDialogues::ComboBox&);
    };
    for (const Taille& t : {Taille{mComboBoxLargeurImage, "ComboBoxLargeurImage", 23, "640",
                                   &WindowTissus::ComboBoxLargeurImage_Open},
                            Taille{mComboBoxHauteurImage, "ComboBoxHauteurImage", 115, "480",
                                   &WindowTissus::ComboBoxHauteurImage_Open}}) {
        t.c.SetTextSize(Taille10());
        t.c.Name = t.nom;
        t.c.SetBounds(t.left, 50, 60, 20);
        t.c.AddRow(t.premiere);
        // The first size is selected at once, so the box has a usable text before its opening
        // handler adds the larger sizes.
        t.c.SetListIndex(0);
        mTabPanel1.Place(t.c, 1);
        // Copied out because `t` refers to an element of the loop's temporary list, which is gone
        // by the time the callback runs.
        auto open = t.open;
        t.c.Open = [this, open](ControlesDialogues::ComboBox& c) { (this->*open)(c); };
    }
}

// ---- Handlers ---------------------------------------------------------------------------------

void WindowTissus::Outil(Tissage::BoutonOutil& bouton, Tissage::BoutonOutil& autre) {
    // A click on the pressed tool releases it, leaving no tool active. A click on the other one
    // swaps them, so the two are not left pressed together.
    if (bouton.Value()) {
        bouton.SetValue(false);
        return;
    }
    bouton.SetValue(true);
    autre.SetValue(false);
}

void WindowTissus::BevelButtonPipette_Action() { Outil(mBevelButtonPipette, mBevelButtonPotDePeinture); }

void WindowTissus::BevelButtonPotDePeinture_Action() { Outil(mBevelButtonPotDePeinture, mBevelButtonPipette); }

bool WindowTissus::CanvasTissus_MouseDown(int x, int y) {
    // The colour is read from the preview picture, not from the tile, so a press on the red
    // outline picks red. The bounds test covers a press on a part of the canvas that the picture
    // does not reach.
    if (mBevelButtonPipette.Value()) {
        if (const fw::PicturePtr apercu = mCanvasTissus.Backdrop())
            if (x >= 0 && y >= 0 && x < apercu->Width() && y < apercu->Height())
                mRectangleCouleur.SetFillColor(apercu->Pixel(x, y));
    }
    if (mBevelButtonPotDePeinture.Value()) {
        // Canvas coordinates can be passed as they are, since the preview's first copy starts at
        // (0, 0). The whole preview is rebuilt because the fill shows in every copy of the tile;
        // without a tile it is left alone.
        if (Pavage::PotDePeinture(x, y, mRectangleCouleur.FillColor)) DessinerLeTissu();
    }
    return false;
}

bool WindowTissus::RectangleCouleur_MouseDown() {
    // The dialog works on a copy, so a refusal leaves the swatch, and with it the paint pot's
    // colour, unchanged.
    fw::Color c = mRectangleCouleur.FillColor;
    if (ChoisirCouleur && ChoisirCouleur(c, "Select a Color")) mRectangleCouleur.SetFillColor(c);
    return false;
}

void WindowTissus::ComboBoxLargeurImage_Open(ControlesDialogues::ComboBox& c) {
    c.AddRow("800");
    c.AddRow("1024");
}

void WindowTissus::ComboBoxHauteurImage_Open(ControlesDialogues::ComboBox& c) {
    c.AddRow("600");
    c.AddRow("768");
}

void WindowTissus::Event_Resized() {
    // Growth is measured from the starting size, not from the last one, so repeated resizes add up
    // no error. With dx = 100 the canvas becomes 609 wide; std::max stops a small window from
    // giving negative sizes.
    const int dx = Width() - kLargeur, dy = Height() - kHauteur;
    mCanvasTissus.SetBounds(58, 107, std::max(0, 509 + dx), std::max(0, 211 + dy));
    mRectangle1.SetBounds(11, 107, 38, std::max(0, 211 + dy));
    mTabPanel1.SetBounds(11, 0, std::max(0, 556 + dx), 89);
    // Must follow the new canvas bounds, because the preview is built to the canvas's current
    // size.
    DessinerLeTissu();
}

// ---- Preview and exports ----------------------------------------------------------------------

void WindowTissus::DessinerLeTissu() {
    mCanvasTissus.SetBackdrop(Pavage::ApercuDuTissu(mCanvasTissus.Width(), mCanvasTissus.Height()));
}

void WindowTissus::Dire(bool tissu, const fw::ExportResult& resultat) {
    const auto quoi = tissu ? Pavage::Export::Tissu : Pavage::Export::Motif;
    // Written() is false for a cancel as well as for a failure, so a cancelled export also gets
    // the table's "not saved" text.
    std::optional<std::string> m = Pavage::MessageExport(quoi, resultat.Written(), Globals::LangueCompilation);
    // A picture that could not be written is always said, with why, whatever
    // the language's table has for "not saved".
    if (!resultat.Cancelled && !resultat.Written()) {
        const std::string why = WriteMessages::Raison(resultat.Failure);
        // The reason follows the table's text after a space, or stands alone when the language has
        // no text.
        m = m && !m->empty() ? *m + " " + why : why;
    }
    if (m && Message) Message(*m);
}

void WindowTissus::ExporterLeTissus() {
    if (!Globals::Pattern) return;
    const int32_t w = Pavage::TailleDemandee(mComboBoxLargeurImage.Text());
    const int32_t h = Pavage::TailleDemandee(mComboBoxHauteurImage.Text());
    // A missing or too small pattern ends the export without a message, whereas a refused size
    // goes on to Dire.
    if (!Pavage::MotifSuffisant()) return;
    // A size that gives no picture is refused before any dialog, and said so.
    const fw::PicturePtr tissu = Pavage::ImageDuTissu(w, h);
    // Having no picture or no export dialog is passed on as a cancel, so Dire adds no reason to
    // the "not saved" text.
    Dire(true, tissu && ExportImage ? ExportImage(*tissu) : fw::ExportResult{true, fw::WriteFailure::None});
}

void WindowTissus::ExporterUnMotif() {
    // This is the reduced tile when there is one. MotifSuffisant is not asked, so a tile too small
    // to make a fabric can still be exported alone.
    const fw::PicturePtr tuile = Pavage::TuileEnUsage();
    Dire(false, tuile && ExportImage ? ExportImage(*tuile) : fw::ExportResult{true, fw::WriteFailure::None});
}

// ---- Captions ---------------------------------------------------------------------------------

void WindowTissus::LocalisationWindowTissu() {
    ModuleTraduction::TraductionFenetre();
    using ModuleTraduction::Word;
    // Texts are fetched by number, 94 to 102, in place of the captions set in CreateControls. A
    // wrong number would show another text without any error. The size boxes and the "x" between
    // them hold nothing to translate.
    SetTitle(Word(94));
    mStaticText1.SetText(Word(95));
    mTabPanel1.SetCaption(0, Word(96));
    mTabPanel1.SetCaption(1, Word(97));
    mPushButton1.SetCaption(Word(98));
    mPushButtonExportPicture.SetCaption(Word(99));
    mPushButtonExportPattern.SetCaption(Word(100));
    mBevelButtonPipette.SetHelpTag(Word(101));
    mBevelButtonPotDePeinture.SetHelpTag(Word(102));
}
