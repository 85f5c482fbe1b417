// The layout of the document window as data: every one of its 183 controls
// with its name (and index in a control array), its kind, its design bounds
// in the 1309 x 753 window, the sides it keeps its distance to, whether it
// shows, the region rectangle that frames it, and the settings that differ
// from its kind's ordinary ones. The window (WDocument) makes its controls
// from this table, in its order, which is also the order in which they open
// and the order in which they stack (a later control lies over an earlier
// one, so every region lies under what it frames).
//
// Resizing: the window moves no control in code. A control framed by a region
// follows the region and then keeps, inside it, the distances its own anchors
// name; a control in no region does the same relative to the window. An
// anchor on both sides of an axis stretches the control along it (never below
// 0); an anchor on the far side only (right, bottom) moves it; anything else
// leaves it where it is.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace WDocumentLayout {

// The design size of the window's content.
inline constexpr int kLargeur = 1309;
inline constexpr int kHauteur = 753;
// The window's own back colour.
inline constexpr uint32_t kCouleurFond = 0x191919;

enum class Genre : uint8_t {
    Rectangle,          // framed rectangle: regions and colour swatches
    Label,              // static text
    ClassBouton,        // two-state picture button
    Canvas,             // plain canvas
    ClasseCanvasImage,  // drawing canvas
    Slider,             // ClassCanvasSliderTroisCurseursH
    ArrowsV,            // ClassCanvasUpDownArrowsV
    UpDownArrows,       // the framework's up/down arrows
    BevelButton,
    CheckBox,
    PopupMenu,
    ComboBox,
    TextField,
    PushButton,
    Oval,
    ListBox,
};

// Anchors: the sides of the window (or of the framing region) to which a
// control keeps its distance.
enum Ancre : uint8_t { L = 1, T = 2, R = 4, B = 8 };

enum class Alignement : uint8_t { Gauche, Centre, Droite };

inline constexpr int32_t kSans = -1;  // no colour given

struct ControleSpec {
    std::string_view Nom;
    int Index = -1;  // element of a control array; -1 for a single control
    Genre Type = Genre::Canvas;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    uint8_t Ancres = 0;
    bool Visible = true;
    std::string_view Parent;  // the framing region; empty for the window itself
    // Texts: label text, button caption, the first row of a popup or combo box.
    std::string_view Texte;
    double TailleTexte = 0;  // points; 0: not set
    int32_t CouleurTexte = kSans;
    Alignement Align = Alignement::Gauche;
    bool Souligne = false;
    bool Multiligne = false;
    // Rectangles and the oval.
    int32_t Remplissage = kSans;
    int Bordure = 0;
    int32_t CouleurBordure = kSans;
    int32_t CouleurHautGauche = kSans;
    int32_t CouleurBasDroite = kSans;
    // Bevel button pressed, push button the default button.
    bool Valeur = false;

    // ---- Builders of the table --------------------------------------------------
    constexpr ControleSpec Dans(std::string_view parent) const {
        ControleSpec c = *this;
        c.Parent = parent;
        return c;
    }
    constexpr ControleSpec Cache() const {
        ControleSpec c = *this;
        c.Visible = false;
        return c;
    }
    constexpr ControleSpec Txt(std::string_view texte, double taille) const {
        ControleSpec c = *this;
        c.Texte = texte;
        c.TailleTexte = taille;
        return c;
    }
    constexpr ControleSpec Couleur(int32_t rgb) const {
        ControleSpec c = *this;
        c.CouleurTexte = rgb;
        return c;
    }
    constexpr ControleSpec Centre() const {
        ControleSpec c = *this;
        c.Align = Alignement::Centre;
        return c;
    }
    constexpr ControleSpec Droite() const {
        ControleSpec c = *this;
        c.Align = Alignement::Droite;
        return c;
    }
    constexpr ControleSpec Souligne_() const {
        ControleSpec c = *this;
        c.Souligne = true;
        return c;
    }
    constexpr ControleSpec Multiligne_() const {
        ControleSpec c = *this;
        c.Multiligne = true;
        return c;
    }
    // Fill, border width and the border's top-left and bottom-right colours.
    constexpr ControleSpec Cadre(int32_t fill, int32_t hautGauche, int32_t basDroite) const {
        ControleSpec c = *this;
        c.Remplissage = fill;
        c.Bordure = 1;
        c.CouleurHautGauche = hautGauche;
        c.CouleurBasDroite = basDroite;
        return c;
    }
    // Fill and a one-pixel border of one colour.
    constexpr ControleSpec Plein(int32_t fill, int32_t bordure) const {
        ControleSpec c = *this;
        c.Remplissage = fill;
        c.Bordure = 1;
        c.CouleurBordure = bordure;
        return c;
    }
    constexpr ControleSpec Valeur_() const {
        ControleSpec c = *this;
        c.Valeur = true;
        return c;
    }
};

// Every control in the order of creation.
std::span<const ControleSpec> Controles();

// The control of that name (and index, -1 for a single control); null if none.
const ControleSpec* Trouver(std::string_view nom, int index = -1);

// The names of the five control arrays and their element counts.
struct Tableau {
    std::string_view Nom;
    int Elements;
};
std::span<const Tableau> Tableaux();

struct Bornes {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Bornes&, const Bornes&) = default;
};

// The bounds that the anchors give a control in a window whose content is
// `largeur` x `hauteur` pixels.
Bornes BornesPour(const ControleSpec& c, int largeur, int hauteur);

// ---- Controls whose behaviour belongs to a subsystem that has not landed ------

// A control (every element of an array when Index is -1) that the window
// creates in place, with its picture, but keeps disabled until the subsystem
// that gives it its behaviour is in place: enabled, it would look active and
// do nothing.
struct EnAttente {
    std::string_view Nom;
    int Index;
    std::string_view Attend;  // what it waits for
};
std::span<const EnAttente> ControlesEnAttente();

}  // namespace WDocumentLayout
