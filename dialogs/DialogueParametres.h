// What the parameter dialogs share: a fixed floating window of grey
// RGB(102, 102, 102) with a close box and a minimise box, centred on the main
// screen, a dark button bar along its
// bottom with the Cancel and OK picture buttons, the opening (captions first,
// then the values from the exchange arrays of Globals) and the answer flag
// `Globals::AppliquerParametresPalette`.
//
// A dialog never sees a document. OK writes the dialog's controls into the
// exchange arrays (the dialog's update method), sets the flag True and closes;
// Cancel sets it False and closes; both act on the mouse press. The close box
// closes without writing anything. A closed dialog is gone: the accessor of
// each dialog (`Instance()`) builds a fresh one whenever none is open, so every
// showing starts from the layout.
#pragma once

#include <memory>
#include <string>

#include "controls/ClassBouton.h"
#include "dialogs/ControlesDialogues.h"
#include "framework/ui/Window.h"

class DialogueParametres : public fw::Window {
public:
    // A window of `largeur` x `hauteur` content pixels titled `titre` (the
    // layout's title, until Localisation replaces it).
    DialogueParametres(int largeur, int hauteur, const std::string& titre);

    ControlesDialogues::Rectangle& Rectangle1() { return *mRectangle1; }
    ClassBouton& CanvasCadreSelectionOK() { return *mOK; }
    ClassBouton& CanvasCadreSelectionCancel() { return *mCancel; }

    // The frame buttons' pictures: the 30-pixel masks and the OK or Cancel face.
    void CanvasCadreSelectionOK_Open_Individuel(ClassBouton& bouton);
    void CanvasCadreSelectionCancel_Open_Individuel(ClassBouton& bouton);
    // OK: the update method, the flag True, the dialog closed.
    void CanvasCadreSelectionOK_MouseDown_Individuel(ClassBouton& bouton);
    // Cancel: the flag False, the dialog closed; the arrays keep their values.
    void CanvasCadreSelectionCancel_MouseDown_Individuel(ClassBouton& bouton);

    // Localisation, then Initialisation.
    void Event_Open() override;

    // The dialog's own three: controls to arrays, arrays to controls, captions.
    virtual void MiseAJourParametres() = 0;
    virtual void Initialisation() = 0;
    virtual void Localisation() = 0;

protected:
    // Makes the bottom bar and its two buttons; each dialog calls it where the
    // bar stands in its order of creation.
    void CreerBarre();

    // The live instance of a dialog class, or a new one.
    template <class T>
    static std::shared_ptr<T> InstanceDe(std::weak_ptr<T>& vivante) {
        if (auto ouverte = vivante.lock(); ouverte && ouverte->IsOpen()) return ouverte;
        auto nouvelle = std::make_shared<T>();
        vivante = nouvelle;
        return nouvelle;
    }
    template <class T>
    static std::shared_ptr<T> OuverteDe(const std::weak_ptr<T>& vivante) {
        auto ouverte = vivante.lock();
        return ouverte && ouverte->IsOpen() ? ouverte : nullptr;
    }

private:
    int mLargeur, mHauteur;
    std::unique_ptr<ControlesDialogues::Rectangle> mRectangle1;
    std::unique_ptr<ClassBouton> mOK;
    std::unique_ptr<ClassBouton> mCancel;
};

// The settings of the dialogs' labels: white, left-aligned, one line, in the
// design's text size.
void ReglerLabel(fw::Label& label, const std::string& nom, int left, int top, int width, int height,
                 const std::string& texte, double taille);
// A check box of the dialogs: its name, bounds, caption and design text size,
// its caption white on the dialog's grey.
void ReglerCheckBox(fw::CheckBox& box, const std::string& nom, int left, int top, int width, int height,
                    const std::string& texte, double taille);
// One of the dialogs' separators: a 3-pixel white line inside a border of the
// window's grey.
void ReglerSeparateur(ControlesDialogues::Rectangle& r, const std::string& nom, int left, int top, int width,
                      int height);
