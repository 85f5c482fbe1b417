// WindowTissus: the tiling window. It shows the pattern tile in use repeated
// edge to edge as a fabric (fabric/Pavage.h), lets the user pick a colour from
// the fabric with the pipette into the colour swatch, repaint an area of the
// tile with the swatch's colour with the paint pot, choose the swatch's colour
// in the colour picker, and export the fabric at a chosen size or the tile
// alone as a picture.
//
// The window keeps no state of its own: the active tool is the pressed tool
// button, the current colour the swatch's fill, the export size the texts of
// the two size boxes, and the tiles are the process-wide pictures of Globals.
// A closed window is gone: Instance() builds a new one whenever none is open,
// so every opening starts with the pipette, a white swatch, 640 x 480 and the
// first tab.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/ControlesDialogues.h"
#include "dialogs/WindowCouleurs.h"
#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Picture.h"
#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class QToolButton;

namespace Tissage {

// A tool button with an icon and no caption. A click raises Action and leaves
// the pressed state as it was: the window's handler sets it.
class BoutonOutil : public fw::Control {
public:
    explicit BoutonOutil(fw::Window& window);

    bool Value() const;
    void SetValue(bool pressed);
    // The icon, centred; null leaves the button without one.
    void SetIcon(const fw::PicturePtr& icon);
    // Clicks the button as the user would.
    void Push();

    std::function<void(BoutonOutil&)> Action;

    QToolButton* View() const;
};

// The fabric canvas: shows its backdrop, the preview picture.
class ToileTissu : public fw::Canvas {
public:
    explicit ToileTissu(fw::Window& window);

    std::function<bool(ToileTissu&, int x, int y)> MouseDown;
    bool Event_MouseDown(int x, int y) override { return MouseDown ? MouseDown(*this, x, y) : false; }
};

// A push button with an Open event.
class Bouton : public fw::PushButton {
public:
    using fw::PushButton::PushButton;

    std::function<void(Bouton&)> Open;
    void Event_Open() override {
        if (Open) Open(*this);
    }
};

}  // namespace Tissage

class WindowTissus : public fw::Window {
public:
    WindowTissus();

    // The open tiling window, or a new one.
    static std::shared_ptr<WindowTissus> Instance();
    // The open tiling window; null when none is open.
    static std::shared_ptr<WindowTissus> Ouverte();

    // ---- Controls ------------------------------------------------------------------------
    Tissage::ToileTissu& CanvasTissus() { return mCanvasTissus; }
    ControlesDialogues::Rectangle& Rectangle1() { return mRectangle1; }
    Tissage::BoutonOutil& BevelButtonPipette() { return mBevelButtonPipette; }
    Tissage::BoutonOutil& BevelButtonPotDePeinture() { return mBevelButtonPotDePeinture; }
    ControlesCouleurs::Nuancier& RectangleCouleur() { return mRectangleCouleur; }
    fw::TabPanel& TabPanel1() { return mTabPanel1; }
    Tissage::Bouton& PushButton1() { return mPushButton1; }
    fw::Label& StaticText1() { return mStaticText1; }
    fw::Label& StaticText2() { return mStaticText2; }
    fw::PushButton& PushButtonExportPicture() { return mPushButtonExportPicture; }
    fw::PushButton& PushButtonExportPattern() { return mPushButtonExportPattern; }
    ControlesDialogues::ComboBox& ComboBoxLargeurImage() { return mComboBoxLargeurImage; }
    ControlesDialogues::ComboBox& ComboBoxHauteurImage() { return mComboBoxHauteurImage; }

    // ---- What the window does ------------------------------------------------------------
    // The preview at the canvas's size, as the canvas's new backdrop.
    void DessinerLeTissu();
    // The fabric at the size of the two boxes, through the picture export.
    void ExporterLeTissus();
    // The tile in use alone, at its own size, through the picture export.
    void ExporterUnMotif();
    // The window's texts in the current language.
    void LocalisationWindowTissu();

    // ---- Handlers ------------------------------------------------------------------------
    bool CanvasTissus_MouseDown(int x, int y);
    void BevelButtonPipette_Action();
    void BevelButtonPotDePeinture_Action();
    bool RectangleCouleur_MouseDown();
    void PushButton1_Open() { DessinerLeTissu(); }
    void PushButton1_Action() { DessinerLeTissu(); }
    void PushButtonExportPicture_Action() { ExporterLeTissus(); }
    void PushButtonExportPattern_Action() { ExporterUnMotif(); }
    void ComboBoxLargeurImage_Open(ControlesDialogues::ComboBox& c);
    void ComboBoxHauteurImage_Open(ControlesDialogues::ComboBox& c);

    void Event_Open() override { LocalisationWindowTissu(); }
    void Event_Resized() override;

    // ---- The platform's dialogs, replaceable (tests answer them) -------------------------
    // The picture export: whether the picture was saved, the dialog cancelled,
    // or why the picture could not be written.
    std::function<fw::ExportResult(const fw::Picture&)> ExportImage;
    // The colour picker: true, with the colour set, when the user chose one.
    std::function<bool(fw::Color&, const std::string&)> ChoisirCouleur;
    // A message with an OK button.
    std::function<void(const std::string&)> Message;

    // The content size the layout gives the window.
    static constexpr int kLargeur = 577, kHauteur = 338;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // Presses `bouton`, or releases it when it is pressed; the other tool is released.
    void Outil(Tissage::BoutonOutil& bouton, Tissage::BoutonOutil& autre);
    void Dire(bool tissu, const fw::ExportResult& resultat);

    Tissage::ToileTissu mCanvasTissus{*this};
    ControlesDialogues::Rectangle mRectangle1{*this};
    Tissage::BoutonOutil mBevelButtonPipette{*this};
    Tissage::BoutonOutil mBevelButtonPotDePeinture{*this};
    ControlesCouleurs::Nuancier mRectangleCouleur{*this};
    fw::TabPanel mTabPanel1{*this};
    Tissage::Bouton mPushButton1{*this};
    fw::Label mStaticText1{*this};
    fw::Label mStaticText2{*this};
    fw::PushButton mPushButtonExportPicture{*this};
    fw::PushButton mPushButtonExportPattern{*this};
    ControlesDialogues::ComboBox mComboBoxLargeurImage{*this};
    ControlesDialogues::ComboBox mComboBoxHauteurImage{*this};
};
