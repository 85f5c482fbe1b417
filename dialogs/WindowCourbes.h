// WindowCourbes: the curve-parameter dialog. It edits the twenty curve
// parameters, the interlace type and the five curve switches held in
// Globals::ListeParametresCourbe{Double,String,Boolean}Palette: widths in
// three combo boxes, angles in degrees in their fields (radians in the
// arrays), coefficients as plain numbers. The interlace-type popup never
// shows the stored type: it has no selection until the user picks a row, and
// the type staged in the dialog (`TypeEntrelacs`) is what OK writes back.
//
// The "Auto" box hides the crossing-angle field while ticked; the waving box
// shows the waving-angle field while ticked; the pen-angle and Voronoi-angle
// pairs show only after their own popup row is picked. The corner switch and
// the division count have no visible control and pass through unchanged.
// Typed texts are read by their leading number; nothing is bounded.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "controls/ClassBouton.h"
#include "dialogs/DialogueParametres.h"
#include "framework/ui/StandardControls.h"

// The conversions between the arrays' values and the fields' texts.
namespace ConversionsCourbes {
// The plain number-to-text conversion.
std::string Texte(double valeur);
// Radians to degrees (v * 180, then / pi).
double Degres(double radians);
// Degrees as a whole number that keeps its sign, reduced modulo 360 (370
// gives 10, -30 stays -30). The fraction is dropped, but a value within
// rounding noise of a whole degree counts as that degree, so that whole
// degrees come back unchanged through radians.
std::string DegresEntiers(double radians);
// Degrees rounded to a whole number, at least three digits ("045").
std::string Degres000(double radians);
// The leading decimal number of a text (0 without one).
double Lire(std::string_view texte);
// The leading number of a text, in degrees, as radians.
double LireRadians(std::string_view texte);
}  // namespace ConversionsCourbes

class WindowCourbes : public DialogueParametres {
public:
    WindowCourbes();

    // The open curve dialog, or a new one.
    static std::shared_ptr<WindowCourbes> Instance();
    // The open curve dialog; null when none is open.
    static std::shared_ptr<WindowCourbes> Ouverte();

    // The interlace type staged in the dialog.
    std::string TypeEntrelacs;

    // ---- Controls ----------------------------------------------------------------------
    fw::CheckBox& CheckBoxAfficherCoins() { return *mCheckBoxAfficherCoins; }
    ControlesDialogues::Toile& Canvas1() { return *mCanvas1; }
    ControlesDialogues::Toile& Canvas2() { return *mCanvas2; }
    ControlesDialogues::Toile& Canvas3() { return *mCanvas3; }
    ControlesDialogues::Toile& Canvas4() { return *mCanvas4; }
    ControlesDialogues::ComboBox& ComboBoxLargeurBande() { return *mComboBoxLargeurBande; }
    ControlesDialogues::ComboBox& ComboBoxLargeurContours() { return *mComboBoxLargeurContours; }
    ControlesDialogues::ComboBox& ComboBoxLargeurTraitMedian() { return *mComboBoxLargeurTraitMedian; }
    fw::Label& StaticText1() { return *mStaticText1; }
    fw::Label& StaticText2() { return *mStaticText2; }
    fw::Label& StaticTextDivision() { return *mStaticTextDivision; }
    fw::Label& StaticTextAngleVoronoi() { return *mStaticTextAngleVoronoi; }
    fw::Label& StaticTextAnglePlume() { return *mStaticTextAnglePlume; }
    fw::Label& StaticTextTypeEntrelacs() { return *mStaticTextTypeEntrelacs; }
    fw::CheckBox& CheckBoxAngleCroisementContraint() { return *mCheckBoxAngleCroisementContraint; }
    fw::CheckBox& CheckBoxOndulation() { return *mCheckBoxOndulation; }
    fw::CheckBox& CheckBoxTorsion() { return *mCheckBoxTorsion; }
    fw::CheckBox& CheckBoxEntortillement() { return *mCheckBoxEntortillement; }
    fw::PopupMenu& PopupMenuTypeEntrelacs() { return *mPopupMenuTypeEntrelacs; }
    fw::TextField& EditFieldAngleLimiteCoin() { return *mEditFieldAngleLimiteCoin; }
    fw::TextField& EditFieldAngleCroisement() { return *mEditFieldAngleCroisement; }
    fw::TextField& EditFieldCoeffCotesPetitAngle() { return *mEditFieldCoeffCotesPetitAngle; }
    fw::TextField& EditFieldAngleTangenteCoin() { return *mEditFieldAngleTangenteCoin; }
    fw::TextField& EditFieldCoeffPointes() { return *mEditFieldCoeffPointes; }
    fw::TextField& EditFieldCoeffLongueurPointeCoin() { return *mEditFieldCoeffLongueurPointeCoin; }
    fw::TextField& EditFieldCoeffCotesGrandAngle() { return *mEditFieldCoeffCotesGrandAngle; }
    fw::TextField& EditFieldCoeffLargeurBandeL() { return *mEditFieldCoeffLargeurBandeL; }
    fw::TextField& EditFieldCoeffLargeurBandeT() { return *mEditFieldCoeffLargeurBandeT; }
    fw::TextField& EditFieldDeltaCroisementP() { return *mEditFieldDeltaCroisementP; }
    fw::TextField& EditFieldDeltaCroisement() { return *mEditFieldDeltaCroisement; }
    fw::TextField& EditFieldCoeffTangenteT() { return *mEditFieldCoeffTangenteT; }
    fw::TextField& EditFieldCoeffTangenteL() { return *mEditFieldCoeffTangenteL; }
    fw::TextField& EditFieldNbDivisions() { return *mEditFieldNbDivisions; }
    fw::TextField& EditFieldAngleLimiteVoronoi() { return *mEditFieldAngleLimiteVoronoi; }
    fw::TextField& EditFieldAnglePlume() { return *mEditFieldAnglePlume; }
    fw::TextField& EditFieldAngleOndulation() { return *mEditFieldAngleOndulation; }
    ControlesDialogues::Rectangle& Rectangle2() { return *mRectangle2; }
    ControlesDialogues::Rectangle& Rectangle3() { return *mRectangle3; }
    ControlesDialogues::Rectangle& Rectangle4() { return *mRectangle4; }
    // Member `index` (0..5) of the two rows of link-type pictures.
    ClassBouton& CanvasTypeLien(int index) { return *mCanvasTypeLien[static_cast<size_t>(index)]; }
    ClassBouton& CanvasDessinTypeLien(int index) { return *mCanvasDessinTypeLien[static_cast<size_t>(index)]; }

    // ---- Handlers --------------------------------------------------------------------
    void ComboBoxLargeurBande_Open(ControlesDialogues::ComboBox& combo);
    void ComboBoxLargeurContours_Open(ControlesDialogues::ComboBox& combo);
    void ComboBoxLargeurTraitMedian_Open(ControlesDialogues::ComboBox& combo);
    // The pictures of a member of either row, by its index.
    void CanvasTypeLien_Open_Individuel(ClassBouton& membre);
    void CanvasDessinTypeLien_Open_Individuel(ClassBouton& membre);
    // A one-pixel black frame round the canvas's picture.
    void Canvas_Paint(ControlesDialogues::Toile& toile, fw::Graphics& g);
    void CheckBoxAngleCroisementContraint_Action();
    void CheckBoxOndulation_Action();
    void PopupMenuTypeEntrelacs_Change();

    // Controls to arrays: the twenty numbers, the staged type, the five switches.
    void MiseAJourParametresCourbesBezier();
    void MiseAJourParametres() override { MiseAJourParametresCourbesBezier(); }
    void Initialisation() override;
    void Localisation() override;

private:
    template <class T>
    T& Creer(std::unique_ptr<T>& c, const char* nom, int left, int top, int width, int height);
    fw::TextField& Champ(std::unique_ptr<fw::TextField>& c, const char* nom, int left, int top, int width,
                         bool centre = true);
    fw::Label& Etiquette(std::unique_ptr<fw::Label>& c, const char* nom, int left, int top, int width, int height,
                         const char* texte, double taille = 9);
    fw::CheckBox& Case(std::unique_ptr<fw::CheckBox>& c, const char* nom, int left, int top, int width,
                       const char* texte);
    ControlesDialogues::Toile& Image(std::unique_ptr<ControlesDialogues::Toile>& c, const char* nom, int left,
                                     int top, int width, int height, fw::PicturePtr image);
    ControlesDialogues::ComboBox& Combo(std::unique_ptr<ControlesDialogues::ComboBox>& c, const char* nom, int top,
                                        const char* ligne);
    void Membre(std::array<std::unique_ptr<ClassBouton>, 6>& rangee, const char* nom, int index, int top, bool dessin);

    std::unique_ptr<fw::CheckBox> mCheckBoxAfficherCoins;
    std::unique_ptr<ControlesDialogues::Toile> mCanvas1, mCanvas2, mCanvas3, mCanvas4;
    std::unique_ptr<ControlesDialogues::ComboBox> mComboBoxLargeurTraitMedian, mComboBoxLargeurContours,
        mComboBoxLargeurBande;
    std::unique_ptr<fw::Label> mStaticText2, mStaticTextDivision, mStaticTextAngleVoronoi, mStaticTextAnglePlume,
        mStaticTextTypeEntrelacs, mStaticText1;
    std::unique_ptr<fw::TextField> mEditFieldAngleLimiteCoin, mEditFieldAngleCroisement,
        mEditFieldCoeffCotesPetitAngle, mEditFieldAngleTangenteCoin, mEditFieldCoeffPointes,
        mEditFieldCoeffLongueurPointeCoin, mEditFieldCoeffCotesGrandAngle, mEditFieldCoeffLargeurBandeL,
        mEditFieldCoeffLargeurBandeT, mEditFieldDeltaCroisementP, mEditFieldDeltaCroisement, mEditFieldCoeffTangenteT,
        mEditFieldCoeffTangenteL, mEditFieldNbDivisions, mEditFieldAngleLimiteVoronoi, mEditFieldAnglePlume,
        mEditFieldAngleOndulation;
    std::unique_ptr<fw::CheckBox> mCheckBoxAngleCroisementContraint, mCheckBoxOndulation, mCheckBoxTorsion,
        mCheckBoxEntortillement;
    std::unique_ptr<fw::PopupMenu> mPopupMenuTypeEntrelacs;
    std::unique_ptr<ControlesDialogues::Rectangle> mRectangle2, mRectangle3, mRectangle4;
    std::array<std::unique_ptr<ClassBouton>, 6> mCanvasTypeLien, mCanvasDessinTypeLien;
    bool mRemplissage = false;
};
