/*
 * Lets the user edit a working copy of the colour settings, held in the window's own fields.
 * Initialisation loads that copy from the exchange arrays of Globals and paints the controls from
 * it; MiseAJourParametres writes it back on OK. The constructor binds mouse, drop and key events
 * to handlers that change a field or a loop-colour list and, where a strip or ramp depends on it
 * directly, repaint it. Text parsing, list rewriting and painting are left to CouleursDialogue.
 * Several changes of a base colour, a harmony or a factor empty the loop-colour lists.
 */
#include "dialogs/WindowCouleurs.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/Globals.h"
#include "app/ui/InterfacePictures.h"
#include "dialogs/CouleursDialogue.h"
#include "framework/core/Text.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"

namespace CD = CouleursDialogue;

// ---- Controls ------------------------------------------------------------------------------

namespace ControlesCouleurs {

// A plain write to FillColor, as in the constructor, asks for no redraw; once the swatch is
// showing, colours go through here.
void Nuancier::SetFillColor(fw::Color c) {
    FillColor = c;
    Refresh();
}


// A checkable push button made to behave like a radio button: a press leaves it down, and the
// dialog's handler releases its neighbours.
BevelButton::BevelButton(fw::Window& window) : fw::Control(window) {
    auto* b = new QPushButton();
    b->setCheckable(true);
    // Keeps Qt from choosing this button as the one that Return presses in a dialog.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    // The signal is `clicked` and not `toggled` because setChecked does not emit `clicked`:
    // releasing a neighbour from code therefore runs no Action.
    QObject::connect(b, &QPushButton::clicked, b, [this, b](bool) {
        // Qt has already toggled the button when the signal arrives, so a second press would have
        // released it. Checking it again before Action means the handler reads Value() as true.
        b->setChecked(true);  // sticky: only code releases it
        if (Action) Action(*this);
    });
    AttachWidget(b);
}

// The cast holds because the constructor attaches a QPushButton; the other methods test the result
// for null.
QPushButton* BevelButton::View() const { return static_cast<QPushButton*>(Widget()); }

// Qt takes a single "&" in a button's text as a shortcut mark, so each one is doubled for display:
// "A&B" is set as "A&&B". mCaption keeps the text as given.
void BevelButton::SetCaption(const std::string& caption) {
    mCaption = caption;
    if (QPushButton* b = View())
        b->setText(QString::fromStdString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// Takes the design size and converts it here, so callers must not pass a size already put through
// TailleEcran.
void BevelButton::SetTextSize(double size) {
    if (QPushButton* b = View()) {
        QFont f = b->font();
        f.setPointSizeF(ControlesDialogues::TailleEcran(size));
        b->setFont(f);
    }
}

bool BevelButton::Value() const { return View() && View()->isChecked(); }

void BevelButton::SetValue(bool pressed) {
    if (QPushButton* b = View()) b->setChecked(pressed);
}

// Goes through Qt's click and so runs Action like a mouse press, whereas SetValue changes the
// state silently.
void BevelButton::Push() {
    if (QPushButton* b = View()) b->click();
}

}  // namespace ControlesCouleurs

// ---- The dialog ----------------------------------------------------------------------------

namespace {

std::weak_ptr<WindowCouleurs> gOuverte;

const fw::Color kNoir{0, 0, 0};
const fw::Color kBlanc{255, 255, 255};
constexpr const char* kInvite = "Select a nice color";
constexpr const char* kInviteFond = "Choisissez une couleur pour le fond";

// Hands the combo's keys to the dialog; an end of line is "\n".
class FiltreTouches : public QObject {
public:
    FiltreTouches(WindowCouleurs& w, ControlesDialogues::ComboBox& c) : mW(w), mC(c) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool fin = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Qt gives Return the text "\r", so both Return and the keypad's Enter are turned into
            // the "\n" that the handler compares with. A true answer swallows the key; false lets
            // it go on to the edit field.
            if (mW.ComboBoxNbBandesDegrade_KeyDown(mC, fin ? std::string("\n") : k->text().toStdString())) return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    WindowCouleurs& mW;
    ControlesDialogues::ComboBox& mC;
};

}  // namespace

// The swatches' family.
struct WindowCouleurs::Membre {
    // Selects what follows a colour change: the first three concern the base colours of the
    // strands, Ecran the screen colour, Rampe one end of a gradient preview.
    enum class Regle { TraitMedian, Fond, Contour, Ecran, Rampe };
    std::unique_ptr<Nuancier> WindowCouleurs::*Controle;
    fw::Color WindowCouleurs::*Propriete;
    Regle Sorte;
    // This and the two colours after it are null except for the Rampe rows. RedessinerRampe
    // dereferences them without a test, so a Rampe row must fill in all three.
    std::unique_ptr<Toile> WindowCouleurs::*Apercu;  // the ramp's preview
    fw::Color WindowCouleurs::*Debut;
    fw::Color WindowCouleurs::*Fin;
};

// Finds a swatch's row by the address of the control, not by its name. The pointer returned leads
// into a static table and stays valid; null means an unknown swatch, and the handlers then do
// nothing.
const WindowCouleurs::Membre* WindowCouleurs::MembreDe(const Nuancier& n) const {
    using R = Membre::Regle;
    using W = WindowCouleurs;
    // The rows hold pointers to members, not to objects, so one static table serves every instance
    // of the dialog. The two ends of a ramp name the same preview, start and end, so a change at
    // either end repaints the same picture.
    static const std::array<Membre, 8> kMembres{{
        {&W::mRectangleCouleurTraitMedian, &W::CouleurTraitMedian, R::TraitMedian, nullptr, nullptr, nullptr},
        {&W::mRectangleCouleurFond, &W::CouleurFond, R::Fond, nullptr, nullptr, nullptr},
        {&W::mRectangleCouleurContour, &W::CouleurContour, R::Contour, nullptr, nullptr, nullptr},
        {&W::mRectangleCouleurCanvas1, &W::CouleurFondCanvas, R::Ecran, nullptr, nullptr, nullptr},
        {&W::mRectangleCouleurPolygonesGrapheStart, &W::CouleurPolygonesGrapheStart, R::Rampe,
         &W::mCanvasCouleurPolygonesGraphe, &W::CouleurPolygonesGrapheStart, &W::CouleurPolygonesGrapheEnd},
        {&W::mRectangleCouleurPolygonesGrapheEnd, &W::CouleurPolygonesGrapheEnd, R::Rampe,
         &W::mCanvasCouleurPolygonesGraphe, &W::CouleurPolygonesGrapheStart, &W::CouleurPolygonesGrapheEnd},
        {&W::mRectangleCouleurPolygonesEntrelacsStart, &W::CouleurPolygonesEntrelacsStart, R::Rampe,
         &W::mCanvasCouleurPolygonesEntrelacs, &W::CouleurPolygonesEntrelacsStart, &W::CouleurPolygonesEntrelacsEnd},
        {&W::mRectangleCouleurPolygonesEntrelacsEnd, &W::CouleurPolygonesEntrelacsEnd, R::Rampe,
         &W::mCanvasCouleurPolygonesEntrelacs, &W::CouleurPolygonesEntrelacsStart, &W::CouleurPolygonesEntrelacsEnd},
    }};
    for (const Membre& m : kMembres)
        if ((this->*m.Controle).get() == &n) return &m;
    return nullptr;
}

fw::Color& WindowCouleurs::Propriete(const Membre& m) { return this->*m.Propriete; }

// Returns a reference to one shared function, so a caller can replace the picker for all
// instances, for example with one that answers without a window. The colour argument goes in as
// the starting colour and comes out as the choice. An empty function is allowed: both callers test
// for it.
std::function<bool(fw::Color&, const std::string&)>& WindowCouleurs::SelecteurCouleur() {
    static std::function<bool(fw::Color&, const std::string&)> s = [](fw::Color& c, const std::string& invite) {
        return fw::SelectColor(c, invite);
    };
    return s;
}

std::shared_ptr<WindowCouleurs> WindowCouleurs::Instance() { return InstanceDe(gOuverte); }
std::shared_ptr<WindowCouleurs> WindowCouleurs::Ouverte() { return OuverteDe(gOuverte); }

WindowCouleurs::~WindowCouleurs() = default;

// The local lambdas are factories that fill the member passed to them. The handlers they store run
// long after the constructor has ended, so those capture `this` and pointers to members by value
// and nothing local by reference.
WindowCouleurs::WindowCouleurs() : DialogueParametres(448, 504, "Couleurs") {
    auto label = [this](std::unique_ptr<fw::Label>& l, const char* nom, int left, int top, int width, int height,
                        const char* texte) {
        l = std::make_unique<fw::Label>(*this);
        ReglerLabel(*l, nom, left, top, width, height, texte, 9);
    };
    auto toile = [this](std::unique_ptr<Toile>& t, const char* nom, int left, int top, int width, int height) {
        t = std::make_unique<Toile>(*this);
        t->Name = nom;
        t->SetBounds(left, top, width, height);
    };
    auto nuancier = [this](std::unique_ptr<Nuancier>& n, const char* nom, int left, int top, int width,
                           int height) {
        n = std::make_unique<Nuancier>(*this);
        n->Name = nom;
        n->SetBounds(left, top, width, height);
        n->FillColor = kBlanc;
        n->Open = [](Nuancier& s) { s.AcceptTextDrop(); };
        // Press and release are both bound: the press starts a drag of the colour, the release
        // opens the picker if it falls on the swatch.
        n->MouseDown = [this](Nuancier& s, int, int) { return NuancierMouseDown(s); };
        n->MouseUp = [this](Nuancier& s, int x, int y) { NuancierMouseUp(s, x, y); };
        n->DropObject = [this](Nuancier& s, fw::DragItem& item, int) { NuancierDrop(s, item); };
    };
    // `relache` is the strip's own release handler, since each strip edits a different list; the
    // press handler is common to the four strips.
    auto bande = [&](std::unique_ptr<Toile>& t, const char* nom, int left, int top, int width, int height,
                     void (WindowCouleurs::*relache)(Toile&, int, int)) {
        toile(t, nom, left, top, width, height);
        t->Open = [](Toile& s) {
            // The backdrop is more than decoration: PaletteMouseDown and CouleurSous read the
            // colour under the mouse from its pixels.
            s.SetBackdrop(fw::Picture::New(s.Width(), s.Height(), 32));
            s.AcceptTextDrop();
        };
        t->MouseDown = [this](Toile& s, int x, int y) { return PaletteMouseDown(s, x, y); };
        t->MouseUp = [this, relache](Toile& s, int x, int y) { (this->*relache)(s, x, y); };
        // A colour dropped on a strip changes nothing.
        t->DropObject = [](Toile&, fw::DragItem&, int) {};
    };
    auto icone = [&](std::unique_ptr<Toile>& t, const char* nom, int left, int top, fw::PicturePtr image) {
        toile(t, nom, left, top, 60, 20);
        t->SetBackdrop(std::move(image));
        t->Paint = [](Toile& s, fw::Graphics&) {
            fw::Graphics& g = s.Graphics();
            g.ForeColor = kNoir;
            g.DrawRect(0, 0, s.Width(), s.Height());
        };
    };
    auto fleches = [this](std::unique_ptr<UpDownArrows>& a, const char* nom, int left, int top) {
        a = std::make_unique<UpDownArrows>(*this);
        // The name is the key under which StepperDe finds the step and bound, so it must match an
        // entry there; with an unknown name the arrows do nothing.
        a->Name = nom;
        a->SetBounds(left, top, 13, 23);
        a->Up = [this](UpDownArrows& s) { UpDownArrows_Click(s, true); };
        a->Down = [this](UpDownArrows& s) { UpDownArrows_Click(s, false); };
    };
    auto biseau = [this](std::unique_ptr<BevelButton>& b, const char* nom, int left, const char* texte) {
        b = std::make_unique<BevelButton>(*this);
        // HarmonieDe looks the button up by this name, as StepperDe does for the arrows.
        b->Name = nom;
        b->SetBounds(left, 177, 60, 16);
        b->SetCaption(texte);
        b->SetTextSize(9);
        b->Action = [this](BevelButton& s) { BevelButton_Action(s); };
    };
    auto rampe = [&](std::unique_ptr<Toile>& t, const char* nom, int top, fw::Color WindowCouleurs::*debut,
                     fw::Color WindowCouleurs::*fin) {
        toile(t, nom, 52, top, 121, 20);
        // Captures which fields to read, not their colours, so a repaint shows the two colours as
        // they are at that moment.
        t->Paint = [this, debut, fin](Toile& s, fw::Graphics&) { DegradeCanvas(s, this->*debut, this->*fin); };
    };

    mRectangle2 = std::make_unique<ControlesDialogues::Rectangle>(*this);
    ReglerSeparateur(*mRectangle2, "Rectangle2", 224, 0, 3, 455);
    mRectangle3 = std::make_unique<ControlesDialogues::Rectangle>(*this);
    ReglerSeparateur(*mRectangle3, "Rectangle3", 0, 224, 448, 3);
    CreerBarre();

    bande(mCanvasPaletteContour, "CanvasPaletteContour", 23, 199, 179, 20, &WindowCouleurs::CanvasPaletteContour_MouseUp);
    icone(mCanvas1, "Canvas1", 113, 173, InterfacePictures::BoutonCouleurContour());
    nuancier(mRectangleCouleurTraitMedian, "RectangleCouleurTraitMedian", 89, 173, 20, 20);
    icone(mCanvas2, "Canvas2", 23, 173, InterfacePictures::BoutonCouleurTraitMedian());
    bande(mCanvasPaletteTraitMedian, "CanvasPaletteTraitMedian", 23, 147, 179, 20,
          &WindowCouleurs::CanvasPaletteTraitMedian_MouseUp);
    bande(mCanvasPaletteDegradesBandes, "CanvasPaletteDegradesBandes", 23, 84, 179, 63,
          &WindowCouleurs::CanvasPaletteDegradesBandes_MouseUp);
    bande(mCanvasPaletteFond, "CanvasPaletteFond", 23, 64, 179, 20, &WindowCouleurs::CanvasPaletteFond_MouseUp);
    nuancier(mRectangleCouleurFond, "RectangleCouleurFond", 89, 39, 20, 20);
    icone(mCanvas3, "Canvas3", 23, 39, InterfacePictures::BoutonCouleurFond());

    mCheckBox1CouleurParBoucle = std::make_unique<fw::CheckBox>(*this);
    ReglerCheckBox(*mCheckBox1CouleurParBoucle, "CheckBox1CouleurParBoucle", 23, 7, 90, 20, "1 Color/Loop", 9);
    mCheckBox1CouleurParBoucle->OnAction = [this] { CheckBox1CouleurParBoucle_Action(*mCheckBox1CouleurParBoucle); };

    biseau(mBevelButton3, "BevelButton3", 309, "Sans_titre");
    biseau(mBevelButton4, "BevelButton4", 368, "Sans_titre");
    biseau(mBevelButton2, "BevelButton2", 249, "Harmony 1");
    // Released neighbours need no call here, since a checkable button starts unpressed.
    mBevelButton2->SetValue(true);

    toile(mCanvasCercleChromatique, "CanvasCercleChromatique", 316, 55, 112, 112);
    mCanvasCercleChromatique->Paint = [](Toile& s, fw::Graphics&) {
        fw::Graphics& g = s.Graphics();
        g.ForeColor = kNoir;
        g.DrawRect(0, 0, s.Width(), s.Height());
    };
    label(mStaticText12, "StaticText12", 253, 125, 10, 20, "S");
    fleches(mUpDownArrows7, "UpDownArrows7", 282, 124);
    fleches(mUpDownArrows6, "UpDownArrows6", 282, 95);
    label(mStaticText11, "StaticText11", 253, 96, 10, 20, "L");
    fleches(mUpDownArrows5, "UpDownArrows5", 299, 67);
    fleches(mUpDownArrows4, "UpDownArrows4", 282, 67);
    fleches(mUpDownArrows3, "UpDownArrows3", 265, 67);
    label(mStaticText10, "StaticText10", 252, 69, 10, 20, "T");

    nuancier(mRectangleCouleurCanvas1, "RectangleCouleurCanvas1", 24, 407, 175, 20);
    label(mStaticText4, "StaticText4", 23, 385, 180, 20, "Couleur de l'écran");
    nuancier(mRectangleCouleurPolygonesGrapheEnd, "RectangleCouleurPolygonesGrapheEnd", 182, 342, 20, 20);
    label(mStaticText5, "StaticText5", 24, 322, 180, 20, "Intérieur des polygones");
    rampe(mCanvasCouleurPolygonesGraphe, "CanvasCouleurPolygonesGraphe", 342, &WindowCouleurs::CouleurPolygonesGrapheStart,
          &WindowCouleurs::CouleurPolygonesGrapheEnd);
    nuancier(mRectangleCouleurPolygonesGrapheStart, "RectangleCouleurPolygonesGrapheStart", 23, 342, 20, 20);
    nuancier(mRectangleCouleurPolygonesEntrelacsEnd, "RectangleCouleurPolygonesEntrelacsEnd", 182, 299, 20, 20);
    rampe(mCanvasCouleurPolygonesEntrelacs, "CanvasCouleurPolygonesEntrelacs", 299,
          &WindowCouleurs::CouleurPolygonesEntrelacsStart, &WindowCouleurs::CouleurPolygonesEntrelacsEnd);
    nuancier(mRectangleCouleurPolygonesEntrelacsStart, "RectangleCouleurPolygonesEntrelacsStart", 23, 299, 20, 20);
    label(mStaticText6, "StaticText6", 23, 280, 180, 20, "Intérieur des boucles");
    // ReglerLabel left-aligns, so the centring of these three headings has to come after it. The
    // underline is set on the Qt font directly.
    for (fw::Label* l : {mStaticText4.get(), mStaticText5.get(), mStaticText6.get()}) {
        l->SetTextAlign(fw::TextAlign::Center);
        if (QWidget* q = l->Widget()) {
            QFont f = q->font();
            f.setUnderline(true);
            q->setFont(f);
        }
    }

    mComboBoxNbBandesDegrade = std::make_unique<ControlesDialogues::ComboBox>(*this);
    mComboBoxNbBandesDegrade->Name = "ComboBoxNbBandesDegrade";
    mComboBoxNbBandesDegrade->SetBounds(142, 238, 60, 20);
    mComboBoxNbBandesDegrade->SetTextSize(11);
    // The first row and its selection come before TextChanged is bound, so they do not touch
    // NombreBandesDegrade. The other rows are added by the combo's Open handler.
    mComboBoxNbBandesDegrade->AddRow("1");
    mComboBoxNbBandesDegrade->SetListIndex(0);
    mComboBoxNbBandesDegrade->Open = [this](ControlesDialogues::ComboBox& c) { ComboBoxNbBandesDegrade_Open(c); };
    mComboBoxNbBandesDegrade->TextChanged = [this](ControlesDialogues::ComboBox& c) {
        ComboBoxNbBandesDegrade_TextChanged(c);
    };
    if (QComboBox* q = mComboBoxNbBandesDegrade->View()) {
        // Qt's completer for an editable combo would finish typed digits into the text of a row,
        // and TextChanged would take that text as the band count.
        q->setCompleter(nullptr);
        // The filter sits on the inner line edit because that is the widget that receives the
        // typing; lineEdit() is null when a combo is not editable.
        if (QLineEdit* e = q->lineEdit()) {
            mFiltreTouches = std::make_unique<FiltreTouches>(*this, *mComboBoxNbBandesDegrade);
            e->installEventFilter(mFiltreTouches.get());
        }
    }
    label(mStaticText7, "StaticText7", 23, 238, 116, 24, "Nombre de bande du dégradé");
    // Undoes the single line set by ReglerLabel, so that the long caption can wrap within its 116
    // pixels.
    mStaticText7->SetMultiline(true);

    nuancier(mRectangleCouleurContour, "RectangleCouleurContour", 182, 173, 20, 20);

    // The trace lines end with carriage returns, so the field shows them as lines.
    mEditField1 = std::make_unique<fw::TextArea>(*this);
    mEditField1->Name = "EditField1";
    mEditField1->SetBounds(234, 232, 206, 210);
    mEditField1->SetBorder(true);
    mEditField1->SetTextSize(ControlesDialogues::TailleEcran(12));
    mEditField1->SetTextColor(kNoir);
    mEditField1->SetBackColor(kBlanc);

    ControlesDialogues::OrdreTabulation(
        {mCheckBox1CouleurParBoucle.get(), mComboBoxNbBandesDegrade.get(), mEditField1.get()});
}

// The base class declares this pure and Event_Open calls it, so it must exist; the title and
// captions stay as the constructor set them.
void WindowCouleurs::Localisation() {}

// Copies the arrays into the fields before painting anything, because the strips depend on the
// loop count, the band count and the screen colour as well as on their lists.
void WindowCouleurs::Initialisation() {
    using namespace Globals;
    const auto& c = ListeParametresCouleursColorPalette;
    CouleurContour = c[CouleursColor::CouleurContour];
    CouleurFond = c[CouleursColor::CouleurFond];
    CouleurFondCanvas = c[CouleursColor::CouleurFondCanvas];
    CouleurPolygonesEntrelacsEnd = c[CouleursColor::CouleurPolygonesEntrelacsEnd];
    CouleurPolygonesEntrelacsStart = c[CouleursColor::CouleurPolygonesEntrelacsStart];
    CouleurPolygonesGrapheEnd = c[CouleursColor::CouleurPolygonesGrapheEnd];
    CouleurPolygonesGrapheStart = c[CouleursColor::CouleurPolygonesGrapheStart];
    CouleurTraitMedian = c[CouleursColor::CouleurTraitMedian];
    const auto& e = ListeParametresCouleursIntegerPalette;
    HarmonieChoisie = e[CouleursInteger::HarmonieChoisie];
    NombreBandesDegrade = e[CouleursInteger::NombreBandesDegrade];
    NombreBandesDifferentes = e[CouleursInteger::NombreBandesDifferentes];
    PourcentageLuminosite = e[CouleursInteger::PourcentageLuminosite];
    PourcentageSaturation = e[CouleursInteger::PourcentageSaturation];
    PourcentageTeinte = e[CouleursInteger::PourcentageTeinte];
    const auto& s = ListeParametresCouleursStringPalette;
    ListeCouleursBoucles = s[CouleursString::ListeCouleursBoucles];
    ListeCouleursBouclesC = s[CouleursString::ListeCouleursBouclesC];
    ListeCouleursBouclesDegradesBandes = s[CouleursString::ListeCouleursBouclesDegradesBandes];
    ListeCouleursBouclesTM = s[CouleursString::ListeCouleursBouclesTM];

    // Setting swatches from code does not pass through NuancierMouseUp or NuancierDrop, so the
    // lists just loaded are not emptied.
    mRectangleCouleurContour->SetFillColor(CouleurContour);
    mRectangleCouleurFond->SetFillColor(CouleurFond);
    mRectangleCouleurTraitMedian->SetFillColor(CouleurTraitMedian);
    mRectangleCouleurCanvas1->SetFillColor(CouleurFondCanvas);

    // The combo's own rule runs on this text: a count below 2 reads as 1.
    mComboBoxNbBandesDegrade->SetText(std::to_string(NombreBandesDegrade));

    mRectangleCouleurPolygonesGrapheStart->SetFillColor(CouleurPolygonesGrapheStart);
    mRectangleCouleurPolygonesGrapheEnd->SetFillColor(CouleurPolygonesGrapheEnd);
    mRectangleCouleurPolygonesEntrelacsStart->SetFillColor(CouleurPolygonesEntrelacsStart);
    mRectangleCouleurPolygonesEntrelacsEnd->SetFillColor(CouleurPolygonesEntrelacsEnd);

    // Comes after the combo's text is set: the gradient strip then uses the band count as
    // TextChanged has normalised it, for example 1 for a stored 0.
    ColorisationCanvasPalette(*mCanvasPaletteFond, ListeCouleursBoucles);
    ColorisationCanvasPalette(*mCanvasPaletteTraitMedian, ListeCouleursBouclesTM);
    ColorisationCanvasPalette(*mCanvasPaletteContour, ListeCouleursBouclesC);
    ColorisationCanvasPalette(*mCanvasPaletteDegradesBandes, ListeCouleursBouclesDegradesBandes);

    // Trace of the loaded state: the loop-colouring switch, the list's name, then the gradient
    // list with one loop entry to a line.
    std::string t = ListeParametresCouleursBooleanPalette[CouleursBoolean::UneCouleurParBoucle] ? "True" : "False";
    t += "\rListeCouleursBouclesDegradesBandes\r";
    for (std::string_view champ : fw::SplitFields(ListeCouleursBouclesDegradesBandes, "/")) {
        t += champ;
        t += '\r';
    }
    Tracer(t);
}

// Writes the same colour, integer and string entries that Initialisation reads. A setting added to
// one of the two methods is needed in the other, or its edits are lost when the dialog closes.
void WindowCouleurs::MiseAJourParametres() {
    using namespace Globals;
    auto& c = ListeParametresCouleursColorPalette;
    c[CouleursColor::CouleurContour] = CouleurContour;
    c[CouleursColor::CouleurFond] = CouleurFond;
    c[CouleursColor::CouleurFondCanvas] = CouleurFondCanvas;
    c[CouleursColor::CouleurPolygonesEntrelacsEnd] = CouleurPolygonesEntrelacsEnd;
    c[CouleursColor::CouleurPolygonesEntrelacsStart] = CouleurPolygonesEntrelacsStart;
    c[CouleursColor::CouleurPolygonesGrapheEnd] = CouleurPolygonesGrapheEnd;
    c[CouleursColor::CouleurPolygonesGrapheStart] = CouleurPolygonesGrapheStart;
    c[CouleursColor::CouleurTraitMedian] = CouleurTraitMedian;
    auto& e = ListeParametresCouleursIntegerPalette;
    e[CouleursInteger::HarmonieChoisie] = HarmonieChoisie;
    e[CouleursInteger::NombreBandesDegrade] = NombreBandesDegrade;
    e[CouleursInteger::NombreBandesDifferentes] = NombreBandesDifferentes;
    e[CouleursInteger::PourcentageLuminosite] = PourcentageLuminosite;
    e[CouleursInteger::PourcentageSaturation] = PourcentageSaturation;
    e[CouleursInteger::PourcentageTeinte] = PourcentageTeinte;
    auto& s = ListeParametresCouleursStringPalette;
    s[CouleursString::ListeCouleursBoucles] = ListeCouleursBoucles;
    s[CouleursString::ListeCouleursBouclesC] = ListeCouleursBouclesC;
    s[CouleursString::ListeCouleursBouclesDegradesBandes] = ListeCouleursBouclesDegradesBandes;
    s[CouleursString::ListeCouleursBouclesTM] = ListeCouleursBouclesTM;
}

// Empties the texts alone; the strips keep their pictures until ColorisationCanvasPalette next
// paints them.
void WindowCouleurs::ViderListes() {
    ListeCouleursBoucles.clear();
    ListeCouleursBouclesC.clear();
    ListeCouleursBouclesTM.clear();
    ListeCouleursBouclesDegradesBandes.clear();
}

// Appends, so earlier traces remain in the field above the new one.
void WindowCouleurs::Tracer(const std::string& texte) { mEditField1->AppendText(texte); }

// True means that a colour different from `depart` was picked. With no picker, a cancelled one or
// the same colour the answer is false and `choisie` is left untouched, so the callers can return
// without rewriting a list.
bool WindowCouleurs::Choisir(fw::Color depart, fw::Color& choisie) const {
    fw::Color c = depart;
    if (!SelecteurCouleur() || !SelecteurCouleur()(c, kInvite)) return false;
    if (c == depart) return false;
    choisie = c;
    return true;
}

// ---- Palette strips ------------------------------------------------------------------------

void WindowCouleurs::ColorisationCanvasPalette(Toile& canvas, const std::string& liste) {
    // Each repaint builds a fresh picture of the strip's size and hands it over complete, so no
    // cell of an earlier list or band count can remain.
    fw::PicturePtr p = fw::Picture::New(canvas.Width(), canvas.Height(), 32);
    // The strip is recognised by its address. Its layout has a row per band and needs the screen
    // colour as ground, while the other strips have a single row.
    const bool degrade = &canvas == mCanvasPaletteDegradesBandes.get();
    if (degrade)
        CD::PeindreDegrade(*p, liste, NombreBandesDifferentes, NombreBandesDegrade, CouleurFondCanvas);
    else
        CD::PeindreBande(*p, liste, NombreBandesDifferentes);
    const char* etiquette = degrade ? "ListeCouleurs else" : "ListeCouleurs";
    Tracer(std::string("\r") + etiquette + "\r" + liste + "\r" + etiquette);
    canvas.SetBackdrop(std::move(p));
    canvas.Refresh();
}

// Starts a drag that carries the colour under the mouse, with a rectangle about the size of one
// cell. Nothing in the settings changes here.
bool WindowCouleurs::PaletteMouseDown(Toile& strip, int x, int y) {
    const fw::PicturePtr fond = strip.Backdrop();
    const fw::Color c = fond ? fond->Pixel(x, y) : kBlanc;
    // The width stays a real number until the rectangle is made. With 4 loops on 179 pixels w is
    // 44.75; x = 100 gives k = 3, so the rectangle starts 89.5 pixels into the strip, at 112 for a
    // strip whose left is 23. Boucles keeps the divisor at 1 or more.
    const double w = static_cast<double>(strip.Width()) / CD::Boucles(NombreBandesDifferentes);
    const double k = std::ceil(x / w);
    fw::DragItem item(this, fw::ToInt32(strip.Left() + w * (k - 1)), strip.Top(), fw::ToInt32(w), strip.Height());
    if (&strip == mCanvasPaletteDegradesBandes.get()) {
        // Band 1 has no row here, hence the minus one, and the max avoids a division by zero for a
        // single band. With 4 bands on 63 pixels h is 21; y = 30 gives row 2, so the top is 84 +
        // 21 = 105.
        const double h = static_cast<double>(strip.Height()) / std::max(NombreBandesDegrade - 1, 1);
        const double r = std::ceil(y / h);
        item.Top = fw::ToInt32(strip.Top() + h * (r - 1));
        item.Height = fw::ToInt32(h);
    }
    // The strip's name goes along as the source, so a swatch that receives the drop reads it as a
    // colour from another control.
    item.Text = CD::TexteGlisser(c, strip.Name);
    item.Drag();
    return true;
}

// False when the point lies outside the strip, as when the mouse is released after a drag
// elsewhere; `c` is then not set. A strip without a backdrop counts as white.
bool WindowCouleurs::CouleurSous(Toile& strip, int x, int y, fw::Color& c) const {
    if (x < 0 || y < 0 || x >= strip.Width() || y >= strip.Height()) return false;
    const fw::PicturePtr fond = strip.Backdrop();
    c = fond ? fond->Pixel(x, y) : kBlanc;
    return true;
}

namespace {

// The loop whose cell is painted under x on a plain strip: the columns past
// the last cell show the last loop.
int32_t BoucleSous(int x, int largeur, int32_t boucles) {
    // Uses the whole-number cell width, as the painting does. With 4 loops on 179 pixels w is 44:
    // x = 100 falls in loop 3, and x = 178 would give 5 and is held at 4.
    const int32_t n = CD::Boucles(boucles);
    const int w = fw::ToInt32(static_cast<double>(largeur) / n);
    // With more loops than pixels the width is 0, which would divide by zero below; the last loop
    // is returned instead.
    if (w < 1) return n;
    return std::min<int32_t>(x / w + 1, n);
}

}  // namespace

void WindowCouleurs::CanvasPaletteTraitMedian_MouseUp(Toile& strip, int x, int y) {
    fw::Color p, c;
    // The order matters: the picker opens only after the point is known to lie on the strip, and
    // it starts from the colour found there.
    if (!CouleurSous(strip, x, y, p) || !Choisir(p, c)) return;
    // The list is the stored value and the picture follows from it: one entry is rewritten as "h s
    // v", then the whole strip is painted again.
    ListeCouleursBouclesTM =
        CD::RemplacerChamp(ListeCouleursBouclesTM, BoucleSous(x, strip.Width(), NombreBandesDifferentes), CD::EntreeDe(c));
    ColorisationCanvasPalette(*mCanvasPaletteTraitMedian, ListeCouleursBouclesTM);
}

void WindowCouleurs::CanvasPaletteContour_MouseUp(Toile& strip, int x, int y) {
    fw::Color p, c;
    if (!CouleurSous(strip, x, y, p) || !Choisir(p, c)) return;
    // Same steps as for the median line, on the contour list.
    ListeCouleursBouclesC =
        CD::RemplacerChamp(ListeCouleursBouclesC, BoucleSous(x, strip.Width(), NombreBandesDifferentes), CD::EntreeDe(c));
    ColorisationCanvasPalette(*mCanvasPaletteContour, ListeCouleursBouclesC);
}

void WindowCouleurs::CanvasPaletteFond_MouseUp(Toile& strip, int x, int y) {
    fw::Color p, c;
    if (!CouleurSous(strip, x, y, p) || !Choisir(p, c)) return;
    // The loop number and the colour text are worked out once and used for both lists below, which
    // must stay in step.
    const int32_t k = BoucleSous(x, strip.Width(), NombreBandesDifferentes);
    const std::string t = CD::EntreeDe(c);
    ListeCouleursBoucles = CD::RemplacerChamp(ListeCouleursBoucles, k, t);
    // A loop's fill colour is held twice, in the plain list and as cell 1 of its gradient entry.
    // Rewriting one alone would leave the two disagreeing.
    ListeCouleursBouclesDegradesBandes =
        CD::RemplacerFondDegrade(ListeCouleursBouclesDegradesBandes, NombreBandesDegrade, k, t);
    ColorisationCanvasPalette(*mCanvasPaletteFond, ListeCouleursBoucles);
    // Both strips are repainted because both lists have changed.
    ColorisationCanvasPalette(*mCanvasPaletteDegradesBandes, ListeCouleursBouclesDegradesBandes);
}

void WindowCouleurs::CanvasPaletteDegradesBandes_MouseUp(Toile& strip, int x, int y) {
    fw::Color p;
    if (!CouleurSous(strip, x, y, p)) return;
    // The cell painted under the point: a column per loop and a row per band
    // from 2 on, the last column and row twice as wide and high; the ground
    // beyond them is no cell.
    const int32_t n = CD::Boucles(NombreBandesDifferentes);
    const int32_t bandes = NombreBandesDegrade;
    // PeindreDegrade paints rows from band 2 on, so a single band leaves no cell to edit.
    if (bandes < 2) return;
    const int w = fw::ToInt32(static_cast<double>(strip.Width()) / n);
    const int h = fw::ToInt32(static_cast<double>(strip.Height()) / (bandes - 1));
    if (w < 1 || h < 1) return;
    // Cells reach one column and one row further than their number because the last ones are
    // doubled. With 100 loops on 179 pixels w is 1 and the cells end at x = 101; a click at x =
    // 150 hits the ground and is ignored.
    if (static_cast<int64_t>(x) >= static_cast<int64_t>(w) * (n + 1) ||
        static_cast<int64_t>(y) >= static_cast<int64_t>(h) * bandes)
        return;
    // With 4 loops and 4 bands, w is 44 and h is 21: the point (50, 10) gives loop 2, band 2. The
    // min folds the doubled part back: with 3 loops w is 59, and x = 178 would give 4 but is held
    // at 3.
    const int32_t k = std::min<int32_t>(x / w + 1, n);
    const int32_t b = std::min<int32_t>(y / h + 2, bandes);
    fw::Color c;
    // The picker comes after the cell tests, so a click on the ground does not open it.
    if (!Choisir(p, c)) return;
    ListeCouleursBouclesDegradesBandes = CD::RemplacerCelluleDegrade(ListeCouleursBouclesDegradesBandes,
                                                                     NombreBandesDifferentes, bandes, k, b, CD::EntreeDe(c));
    ColorisationCanvasPalette(*mCanvasPaletteDegradesBandes, ListeCouleursBouclesDegradesBandes);
}

// ---- Swatches ------------------------------------------------------------------------------

bool WindowCouleurs::NuancierMouseDown(Nuancier& n) {
    fw::DragItem item(this, n.Left(), n.Top(), n.Width(), n.Height());
    // The swatch's own name travels with the colour; NuancierDrop uses it to ignore a swatch
    // dropped on itself.
    item.Text = CD::TexteGlisser(n.FillColor, n.Name);
    item.Drag();
    return true;
}

void WindowCouleurs::NuancierMouseUp(Nuancier& n, int x, int y) {
    // A release outside, as at the end of a drag to another control, must not open the picker. The
    // right and bottom edges count as inside.
    if (x < 0 || y < 0 || x > n.Width() || y > n.Height()) return;
    const Membre* m = MembreDe(n);
    if (!m) return;
    // A reference to the window's field: the assignment below changes the setting itself, and the
    // swatch is then brought into line.
    fw::Color& propriete = Propriete(*m);
    fw::Color c = propriete;
    const char* invite = m->Sorte == Membre::Regle::Ecran ? kInviteFond : kInvite;
    // The picker's answer is not used: what counts is whether the colour has changed, as the next
    // line tests.
    if (SelecteurCouleur()) SelecteurCouleur()(c, invite);
    if (c == propriete) return;
    propriete = c;
    n.SetFillColor(c);
    // The field is already updated at this point, which RedessinerRampe relies on, since it reads
    // the ramp's colours from the fields.
    switch (m->Sorte) {
        case Membre::Regle::TraitMedian:
        case Membre::Regle::Fond:
        case Membre::Regle::Contour:
            ViderListes();
            break;
        case Membre::Regle::Rampe:
            RedessinerRampe(*m);
            break;
        case Membre::Regle::Ecran:
            break;
    }
}

void WindowCouleurs::NuancierDrop(Nuancier& n, fw::DragItem& item) {
    // Other text is accepted too, with missing or non-numeric parts read as 0: a drop of "abc" has
    // no source name and gives black.
    const CD::Glisse g = CD::LireGlisser(item.Text);
    if (CD::DeLuiMeme(g, n.Name)) return;
    const Membre* m = MembreDe(n);
    if (!m) return;
    // No picker and no comparison with the present colour: dropping an equal colour still goes
    // through the steps below.
    n.SetFillColor(g.Couleur);
    Propriete(*m) = n.FillColor;
    switch (m->Sorte) {
        case Membre::Regle::TraitMedian:
        case Membre::Regle::Fond:
            ViderListes();
            break;
        case Membre::Regle::Rampe:
            RedessinerRampe(*m);
            break;
        case Membre::Regle::Contour:
        case Membre::Regle::Ecran:
            break;
    }
}

// For Rampe rows alone, whose preview and colour pointers are set. Reads both colours afresh, so
// the changed field must be written before the call.
void WindowCouleurs::RedessinerRampe(const Membre& m) {
    DegradeCanvas(*(this->*m.Apercu), this->*m.Debut, this->*m.Fin);
}

// Paints straight onto the canvas's surface, a colour to each column. On the 121-pixel previews
// column 0 has the start colour and column 120 stands 120/121 of the way to the end colour.
void WindowCouleurs::DegradeCanvas(Toile& canvas, fw::Color debut, fw::Color fin) {
    CD::PeindreRampe(canvas.Surface(), debut, fin);
    canvas.Refresh(false);
}

// ---- Loop colouring ------------------------------------------------------------------------

void WindowCouleurs::CheckBox1CouleurParBoucle_Action(fw::CheckBox& box) {
    // Shows or hides the harmony controls and fills the strips to match. The lists are not
    // touched, so unticking blanks the strips and ticking again paints the same loop colours back.
    const bool coche = box.Value();
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             mStaticText10.get(), mStaticText11.get(), mStaticText12.get(), mUpDownArrows3.get(),
             mUpDownArrows4.get(), mUpDownArrows5.get(), mUpDownArrows6.get(), mUpDownArrows7.get(),
             mCanvasCercleChromatique.get(), mBevelButton2.get(), mBevelButton3.get(), mBevelButton4.get()})
        c->SetVisible(coche);
    if (coche) {
        ColorisationCanvasPalette(*mCanvasPaletteFond, ListeCouleursBoucles);
        ColorisationCanvasPalette(*mCanvasPaletteTraitMedian, ListeCouleursBouclesTM);
        ColorisationCanvasPalette(*mCanvasPaletteContour, ListeCouleursBouclesC);
        ColorisationCanvasPalette(*mCanvasPaletteDegradesBandes, ListeCouleursBouclesDegradesBandes);
        return;
    }
    // Makes a picture of the model strip's size filled with the screen colour, the same ground
    // that the gradient strip is painted on.
    auto vide = [this](const Toile& modele) {
        fw::PicturePtr p = fw::Picture::New(modele.Width(), modele.Height(), 32);
        p->Graphics().ForeColor = CouleurFondCanvas;
        p->Graphics().FillRect(0, 0, p->Width(), p->Height());
        return p;
    };
    // One picture serves three strips because they share the size of 179 x 20. A strip given
    // another size would need a picture of its own, as the gradient strip has below.
    const fw::PicturePtr plain = vide(*mCanvasPaletteFond);
    for (Toile* t : {mCanvasPaletteFond.get(), mCanvasPaletteContour.get(), mCanvasPaletteTraitMedian.get()}) {
        t->SetBackdrop(plain);
        t->Refresh();
    }
    mCanvasPaletteDegradesBandes->SetBackdrop(vide(*mCanvasPaletteDegradesBandes));
    mCanvasPaletteDegradesBandes->Refresh();
}

void WindowCouleurs::BevelButton_Action(BevelButton& b) {
    const CD::Harmonie* h = CD::HarmonieDe(b.Name);
    if (!h) return;
    // Keeps the three buttons exclusive. SetValue does not raise `clicked`, so releasing the
    // others does not come back into this method.
    if (b.Value())
        for (BevelButton* autre : {mBevelButton2.get(), mBevelButton3.get(), mBevelButton4.get()})
            if (autre != &b) autre->SetValue(false);
    // The values are listed in the order of the fields of Reglages; as all four are int32_t, a
    // swapped pair would still compile.
    CD::Reglages r{HarmonieChoisie, PourcentageTeinte, PourcentageSaturation, PourcentageLuminosite};
    CD::Choisir(*h, r);
    HarmonieChoisie = r.HarmonieChoisie;
    // The factors are copied back along with the harmony because an entry with RemetLesFacteurs
    // resets them too: hue to 1, saturation and lightness to 0.
    PourcentageTeinte = r.PourcentageTeinte;
    PourcentageSaturation = r.PourcentageSaturation;
    PourcentageLuminosite = r.PourcentageLuminosite;
    ViderListes();
}

// One handler for all the arrows: the control's name selects the value, step and bound, and `haut`
// gives the direction.
void WindowCouleurs::UpDownArrows_Click(UpDownArrows& a, bool haut) {
    const CD::Stepper* s = CD::StepperDe(a.Name);
    if (!s) return;
    // The harmony is passed in to complete the structure and is not read back, since the arrows
    // act on the three factors.
    CD::Reglages r{HarmonieChoisie, PourcentageTeinte, PourcentageSaturation, PourcentageLuminosite};
    CD::Appuyer(*s, r, haut);
    PourcentageTeinte = r.PourcentageTeinte;
    PourcentageSaturation = r.PourcentageSaturation;
    PourcentageLuminosite = r.PourcentageLuminosite;
    // Runs whatever Appuyer answers, so a press that the bound stops empties the lists as well.
    ViderListes();
}

void WindowCouleurs::ComboBoxNbBandesDegrade_Open(ControlesDialogues::ComboBox& combo) {
    // With the "1" added by the constructor the rows run from 1 to 15. They are suggestions, not a
    // limit: a typed 20 is read as 20.
    for (int i = 2; i <= 15; ++i) combo.AddRow(std::to_string(i));
}

// Return empties the loop-colour lists; the band count itself has already been taken by
// TextChanged. False lets the key go on to the edit field.
bool WindowCouleurs::ComboBoxNbBandesDegrade_KeyDown(ControlesDialogues::ComboBox&, const std::string& key) {
    if (key == "\n") ViderListes();
    return false;
}

void WindowCouleurs::ComboBoxNbBandesDegrade_TextChanged(ControlesDialogues::ComboBox& combo) {
    // Runs at each change of the text, including the one made by Initialisation, so half-typed
    // values count: typing "12" gives 1, then 12. An empty or non-numeric text gives 1, and "2.7"
    // gives 2. The strips are not repainted here.
    NombreBandesDegrade = CD::BandesDuTexte(combo.Text());
}
