// The window frame: every control of the layout at its place and size, of its
// class, found by its accessor and by name and index; the anchors when the
// window is resized; the controls that wait for their subsystem disabled.
#include <set>
#include <string>

#include "DocumentUiFixture.h"

namespace doctest {
namespace {

using WDocumentLayout::Bornes;
using WDocumentLayout::ControleSpec;
using WDocumentLayout::Genre;

// The class a control of each kind is made of.
bool DeSonGenre(const fw::Control* c, Genre g) {
    switch (g) {
        case Genre::Rectangle: return dynamic_cast<const ControlesDocument::Rectangle*>(c);
        case Genre::Label: return dynamic_cast<const ControlesDocument::StaticText*>(c);
        case Genre::ClassBouton: return dynamic_cast<const ClassBouton*>(c);
        case Genre::Canvas: return dynamic_cast<const ControlesDocument::Toile*>(c);
        case Genre::ClasseCanvasImage: return dynamic_cast<const ClasseCanvasImage*>(c);
        case Genre::Slider: return dynamic_cast<const ClassCanvasSliderTroisCurseursH*>(c);
        case Genre::ArrowsV: return dynamic_cast<const ClassCanvasUpDownArrowsV*>(c);
        case Genre::UpDownArrows: return dynamic_cast<const ControlesDocument::UpDownArrows*>(c);
        case Genre::BevelButton: return dynamic_cast<const ControlesDocument::BevelButton*>(c);
        case Genre::CheckBox: return dynamic_cast<const fw::CheckBox*>(c);
        case Genre::PopupMenu: return dynamic_cast<const ControlesDocument::PopupMenu*>(c);
        case Genre::ComboBox: return dynamic_cast<const ControlesDocument::ComboBox*>(c);
        case Genre::TextField: return dynamic_cast<const fw::TextField*>(c);
        case Genre::PushButton: return dynamic_cast<const fw::PushButton*>(c);
        case Genre::Oval: return dynamic_cast<const ControlesDocument::Oval*>(c);
        case Genre::ListBox: return dynamic_cast<const ControlesDocument::ListBox*>(c);
    }
    return false;
}

std::string Id(const ControleSpec& s) { return std::string(s.Nom) + (s.Index >= 0 ? "(" + std::to_string(s.Index) + ")" : ""); }

TEST_F(DocumentUiTest, EveryControlIsMadeInTheOrderOfTheTableAtItsPlace) {
    WDocument w;  // built, not shown
    const auto table = WDocumentLayout::Controles();
    ASSERT_EQ(w.Controls().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const ControleSpec& s = table[i];
        const fw::Control* c = w.Controls()[i];
        EXPECT_EQ(c->Name, s.Nom) << "control " << i;
        EXPECT_EQ(c->Index, s.Index) << Id(s);
        EXPECT_TRUE(DeSonGenre(c, s.Type)) << Id(s) << " is of its class";
        EXPECT_EQ(Bornes({c->Left(), c->Top(), c->Width(), c->Height()}), Bornes({s.Left, s.Top, s.Width, s.Height}))
            << Id(s);
        EXPECT_EQ(c->Visible(), s.Visible) << Id(s);
        EXPECT_EQ(w.FindControl(s.Nom, s.Index), c) << Id(s) << " is found by name and index";
    }
}

TEST_F(DocumentUiTest, EveryAccessorGivesItsOwnWindowsControl) {
    WDocument a, b;
    EXPECT_EQ(WDocument::NomsDesAccesseurs().size(), 146u);
    std::set<std::string_view> names(WDocument::NomsDesAccesseurs().begin(), WDocument::NomsDesAccesseurs().end());
    EXPECT_EQ(names.size(), 146u);
    for (const ControleSpec& s : WDocumentLayout::Controles()) {
        if (s.Index >= 0) continue;
        EXPECT_TRUE(names.count(s.Nom)) << s.Nom << " has an accessor";
        fw::Control* c = a.ParAccesseur(s.Nom);
        EXPECT_EQ(c, a.FindControl(s.Nom)) << s.Nom;
        EXPECT_NE(c, b.ParAccesseur(s.Nom)) << s.Nom << ": two windows, two controls";
    }
    for (const WDocumentLayout::Tableau& t : WDocumentLayout::Tableaux()) {
        for (int i = 0; i < t.Elements; ++i) EXPECT_EQ(a.FindControl(t.Nom, i)->Index, i) << t.Nom << i;
    }
    // An index that no element has, or a name of another class, gives no control.
    EXPECT_EQ(a.CanvasLiaison(16), nullptr);
    EXPECT_EQ(a.CanvasLiaison(-1), nullptr);
    EXPECT_EQ(a.CanvasPolygone(2), nullptr);
    EXPECT_EQ(a.CanvasDessinTypeLien(6), nullptr);
    EXPECT_EQ(a.CanvasEditionBezier(5), nullptr);
    EXPECT_EQ(a.CanvasModification(8), nullptr);
    EXPECT_NE(a.CanvasLiaison(7), nullptr);
    EXPECT_NE(a.CanvasLiaison(14), nullptr);
    // The graph table of a new window has no rows; its list box shows it.
    EXPECT_EQ(a.ListBoxPointsGraphe()->Table(), &a.Document().ListBoxPointsGraphe);
    EXPECT_EQ(a.ListBoxPointsGraphe()->ColumnCount(), 4);
    EXPECT_EQ(a.ListBoxPointsGraphe()->Heading(2), "liens");
    EXPECT_EQ(a.ListBoxPointsGraphe()->ColumnWidths(), "50,50,100,100");
    // The menu items: 46 accessors, the same items for every window.
    EXPECT_EQ(WDocument::NomsDesItems().size(), 46u);
    EXPECT_EQ(a.EditSelectAll(), b.EditSelectAll());
    EXPECT_EQ(a.FileQuit()->Name, "FileQuit");
    EXPECT_EQ(a.UntitledMenu0()->Name, "UntitledMenu0");
}

TEST_F(DocumentUiTest, AnOpenWindowAtItsDesignSizeHasEveryControlInPlace) {
    auto w = NewDocument();
    w->SetBounds(w->Left(), w->Top(), WDocumentLayout::kLargeur, WDocumentLayout::kHauteur);
    const std::set<std::string> parked = {"CanvasSelection", "CanvasMobile", "OvalDeuxiemePointSelectionne"};
    for (const ControleSpec& s : WDocumentLayout::Controles()) {
        if (parked.count(std::string(s.Nom))) continue;
        const fw::Control* c = w->FindControl(s.Nom, s.Index);
        EXPECT_EQ(c->Left(), s.Left) << Id(s);
        EXPECT_EQ(c->Top(), s.Top) << Id(s);
        if (auto* b = dynamic_cast<const ClassBouton*>(c)) {
            // A picture button takes the size of its picture, 2 pixels less released.
            const int d = b->EtatBouton() ? 0 : 2;
            EXPECT_EQ(c->Width(), s.Width - d) << Id(s);
            EXPECT_EQ(c->Height(), s.Height - d) << Id(s);
        } else {
            EXPECT_EQ(c->Width(), s.Width) << Id(s);
            EXPECT_EQ(c->Height(), s.Height) << Id(s);
        }
    }
}

TEST(WindowLayout, AnchorsGiveTheBoundsOfAResizedWindow) {
    const int W = WDocumentLayout::kLargeur, H = WDocumentLayout::kHauteur;
    const struct {
        const char* name;
        int index;
        int width, height;
        Bornes expected;
    } cases[] = {
        // The canvas grows on all four sides; the floating controls stay.
        {"CanvasImage1", -1, W + 200, H + 100, {0, 84, 1408, 685}},
        {"CanvasSelection", -1, W + 200, H + 100, {388, 893, 69, 40}},
        {"OvalDeuxiemePointSelectionne", -1, W + 200, H + 100, {466, 897, 7, 7}},
        // The regions at the right and the bottom follow their edges.
        {"Rectangle36", -1, W + 200, H + 100, {734, 3, 774, 38}},
        {"CanvasModification", 7, W + 200, H + 100, {1242, 7, 30, 30}},
        {"Rectangle26", -1, W + 200, H + 100, {1148, 43, 361, 38}},
        {"CanvasCadreSelectionWeb", -1, W + 200, H + 100, {1243, 47, 30, 30}},
        {"RectangleParametresCourbe", -1, W + 200, H + 100, {1409, 84, 100, 137}},
        {"StaticTextParametreCourbe1", -1, W + 200, H + 100, {1470, 133, 30, 22}},
        {"CanvasDessinCoin", -1, W + 200, H + 100, {1414, 503, 90, 90}},
        {"Rectangle18", -1, W + 200, H + 100, {0, 772, 464, 78}},
        {"CanvasPaletteFond", -1, W + 200, H + 100, {194, 776, 112, 12}},
        {"Rectangle20", -1, W + 200, H + 100, {1024, 812, 485, 38}},
        {"PushButtonAppliquer", -1, W + 200, H + 100, {1414, 821, 91, 20}},
        {"Rectangle19", -1, W + 200, H + 100, {745, 772, 277, 38}},
        {"StaticTextPasDuReseau", -1, W + 200, H + 100, {955, 780, 50, 20}},
        // The top rows stay; the hidden controls keep their distance below the window.
        {"CanvasLiaison", 0, W + 200, H + 100, {103, 7, 30, 30}},
        {"BoutonBezier", -1, W + 200, H + 100, {1279, 1102, 30, 30}},
        {"CanvasEditionBezier", 4, W + 200, H + 100, {1595, 1050, 30, 30}},
        {"BoutonBezier", -1, W - 300, H - 200, {1279, 802, 30, 30}},
        // Shrinking never gives a negative size.
        {"CanvasImage1", -1, 64, 64, {0, 84, 0, 0}},
        {"Rectangle36", -1, 64, 64, {734, 3, 0, 38}},
    };
    for (const auto& c : cases) {
        const ControleSpec* s = WDocumentLayout::Trouver(c.name, c.index);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(WDocumentLayout::BornesPour(*s, c.width, c.height), c.expected)
            << c.name << " " << c.index << " in " << c.width << " x " << c.height;
    }
}

TEST_F(DocumentUiTest, ResizingTheWindowMovesTheControlsByTheirAnchors) {
    auto w = NewDocument();
    w->SetBounds(w->Left(), w->Top(), WDocumentLayout::kLargeur, WDocumentLayout::kHauteur);
    w->SetBounds(w->Left(), w->Top(), WDocumentLayout::kLargeur + 200, WDocumentLayout::kHauteur + 100);
    ASSERT_EQ(w->Width(), WDocumentLayout::kLargeur + 200);
    EXPECT_EQ(Bornes({w->CanvasImage1()->Left(), w->CanvasImage1()->Top(), w->CanvasImage1()->Width(),
                      w->CanvasImage1()->Height()}),
              Bornes({0, 84, 1408, 685}));
    EXPECT_EQ(w->PushButtonAppliquer()->Left(), 1414);
    EXPECT_EQ(w->Rectangle20()->Width(), 485);
    EXPECT_EQ(w->CanvasDessinCoin()->Left(), 1414);
    // The floating controls keep where opening parked them.
    EXPECT_EQ(w->CanvasMobile()->Left(), -100);
    EXPECT_EQ(w->CanvasSelection()->Top(), -100);
    // Back to the design size: back to the design places.
    w->SetBounds(w->Left(), w->Top(), WDocumentLayout::kLargeur, WDocumentLayout::kHauteur);
    EXPECT_EQ(w->CanvasImage1()->Width(), 1208);
    EXPECT_EQ(w->PushButtonAppliquer()->Left(), 1214);
}

TEST_F(DocumentUiTest, EnlargingBeyondThePictureRedrawsItShrinkingNever) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    int recomputations = 0;
    d.Hooks.DessinDesEntrelacs = [&](DocumentModel&, std::string_view) { ++recomputations; };
    w->SetBounds(w->Left(), w->Top(), 700, 500);
    const fw::PicturePtr first = d.CanvasImage1.ImageFond;
    ASSERT_NE(first, nullptr);
    // Smaller: the picture stays.
    w->SetBounds(w->Left(), w->Top(), 600, 400);
    EXPECT_EQ(d.CanvasImage1.ImageFond, first);
    // Larger than the picture: a new picture at least as large as the canvas.
    w->SetBounds(w->Left(), w->Top(), 1500, 900);
    ASSERT_NE(d.CanvasImage1.ImageFond, first);
    EXPECT_GE(d.CanvasImage1.ImageFond->Width(), w->CanvasImage1()->Width());
    EXPECT_GE(d.CanvasImage1.ImageFond->Height(), w->CanvasImage1()->Height());
    EXPECT_EQ(recomputations, 0);
}

TEST_F(DocumentUiTest, ControlsWaitingForTheirSubsystemAreDisabled) {
    auto w = NewDocument();
    std::set<std::pair<std::string, int>> waiting;
    for (const WDocumentLayout::EnAttente& e : WDocumentLayout::ControlesEnAttente())
        for (fw::Control* c : w->Controls())
            if (c->Name == e.Nom && (e.Index < 0 || c->Index == e.Index)) waiting.insert({c->Name, c->Index});
    for (fw::Control* c : w->Controls()) {
        const bool waits = waiting.count({c->Name, c->Index}) > 0;
        // The selection transformations follow the selection: none yet.
        const bool enabled = !waits && c->Name != "CanvasModification";
        EXPECT_EQ(c->Enabled(), enabled) << c->Name << " " << c->Index;
    }
    // What has all of its behaviour already: the eye button, the link-type
    // pictures and the magnifier toggle their looks.
    EXPECT_TRUE(w->CanvasDessinInfo()->Enabled());
    EXPECT_TRUE(w->CanvasDessinTypeLien(0)->Enabled());
    EXPECT_TRUE(w->BoutonZoom()->Enabled());
}

}  // namespace
}  // namespace doctest
