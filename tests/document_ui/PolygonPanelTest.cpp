// The shape generators' controls in the document window: the polygon tools and
// their sliders and boxes, the vertex-figure tool and its popup, the preview
// in the floating canvas, and the five buttons that open the sample solids.
#include <filesystem>
#include <string>

#include "DocumentUiFixture.h"
#include "app/AppFolders.h"
#include "graph/PatronsSolides.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

using controls_test::Drag;
using controls_test::Press;
using controls_test::Release;

// Drags the slider's cursor until it gives `valeur`, and releases it there.
void GlisserA(ClassCanvasSliderTroisCurseursH& k, int32_t valeur) {
    for (int x = 0; x < k.Width(); ++x) {
        if (static_cast<int32_t>(std::lround(k.ConversionPositionValue(x))) != valeur) continue;
        const int depart = k.State().xCurseurMilieu;
        Press(k, depart, 7);
        Drag(k, x, 7);
        Release(k, x, 7);
        if (k.State().ValeurCurseurM == valeur) return;
    }
    ADD_FAILURE() << k.Name << " gives no " << valeur;
}

// Only palette button `seul` pressed, in the window and in the model.
void SeulOutil(WDocument& w, int seul) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(w.CanvasLiaison(i)->EtatBouton(), i == seul) << "tool " << i;
        EXPECT_EQ(w.Document().CanvasLiaison[static_cast<size_t>(i)].EtatBouton, i == seul) << "tool state " << i;
    }
}

bool AuMoinsUnPixel(const fw::Picture& p, fw::Color c) {
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y) == c) return true;
    return false;
}

TEST_F(DocumentUiTest, APolygonButtonIsTheOnlyPolygonToolAndGivesTheLinksCodeOne) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    SeulOutil(*w, 0);  // the create-point tool
    ASSERT_TRUE(d.AucunLienChoisi);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(w->CanvasPolygone(i)->Enabled()) << i;

    Press(*w->CanvasPolygone(1), 10, 10);
    EXPECT_TRUE(w->CanvasPolygone(1)->EtatBouton());
    EXPECT_FALSE(w->CanvasPolygone(0)->EtatBouton());
    EXPECT_FALSE(w->CanvasSommet()->EtatBouton());
    EXPECT_EQ(d.TypePolygone, 1);
    EXPECT_TRUE(d.DessinerUnPolygone);
    SeulOutil(*w, 5);
    EXPECT_TRUE(d.AucunLienChoisi);

    // The other button takes over.
    Press(*w->CanvasPolygone(0), 10, 10);
    EXPECT_TRUE(w->CanvasPolygone(0)->EtatBouton());
    EXPECT_FALSE(w->CanvasPolygone(1)->EtatBouton());
    EXPECT_EQ(d.TypePolygone, 0);
    EXPECT_TRUE(d.DessinerUnPolygone);

    // Pressed again, it leaves no polygon tool on.
    Press(*w->CanvasPolygone(0), 10, 10);
    EXPECT_FALSE(w->CanvasPolygone(0)->EtatBouton());
    EXPECT_FALSE(w->CanvasPolygone(1)->EtatBouton());
    EXPECT_EQ(d.TypePolygone, 0);
    EXPECT_FALSE(d.DessinerUnPolygone);
    SeulOutil(*w, 5);

    // A link type chosen stays chosen.
    w->CanvasLiaison(10)->Event_MouseDown(3, 3);
    ASSERT_FALSE(d.AucunLienChoisi);
    SeulOutil(*w, 10);
    Press(*w->CanvasPolygone(1), 10, 10);
    EXPECT_TRUE(d.DessinerUnPolygone);
    SeulOutil(*w, 10);
}

TEST_F(DocumentUiTest, TheStepSliderOffersTheStepsOfTheSideCount) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClassCanvasSliderTroisCurseursH& cotes = *w->CanvasSliderNbCotesPolygone();
    ClassCanvasSliderTroisCurseursH& saut = *w->CanvasSliderSaut();
    const struct {
        int32_t n, maximum;
    } cases[] = {{5, 1}, {3, 0}, {4, 0}, {8, 2}, {9, 3}, {50, 23}, {49, 23}, {7, 2}};
    for (const auto& c : cases) {
        GlisserA(cotes, c.n);
        EXPECT_EQ(d.NbCotesPolygone, c.n);
        EXPECT_EQ(w->StaticTextNbCotesPolygone()->Text(), std::to_string(c.n));
        EXPECT_EQ(saut.State().Minimum, 0) << c.n;
        EXPECT_EQ(saut.State().Maximum, c.maximum) << c.n;
        EXPECT_EQ(saut.State().NbSubDivisions, c.maximum) << c.n;
    }

    // A step chosen stays until the step slider is dragged again.
    GlisserA(cotes, 9);
    GlisserA(saut, 3);
    EXPECT_EQ(d.Saut, 3);
    EXPECT_EQ(w->StaticTextsaut()->Text(), "3");
    GlisserA(cotes, 5);
    EXPECT_EQ(saut.State().Maximum, 1);
    EXPECT_EQ(d.Saut, 3);
    EXPECT_EQ(w->StaticTextsaut()->Text(), "3");
    GlisserA(saut, 1);
    EXPECT_EQ(d.Saut, 1);
    EXPECT_EQ(w->StaticTextsaut()->Text(), "1");
}

TEST_F(DocumentUiTest, TheSierpinskiControlsFollowTheSideCountAndTheBox) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClassCanvasSliderTroisCurseursH& cotes = *w->CanvasSliderNbCotesPolygone();
    fw::CheckBox& boite = *w->CheckBoxSierpinski();
    auto montres = [&] {
        return std::string(boite.Visible() ? "box " : "") + (w->StaticTextSierpinskiText()->Visible() ? "caption " : "") +
               (w->CanvasSliderSierpinski()->Visible() ? "slider " : "") +
               (w->StaticTextSierpinski()->Visible() ? "value" : "");
    };
    EXPECT_EQ(montres(), "");

    GlisserA(cotes, 4);
    EXPECT_EQ(montres(), "box caption ");
    EXPECT_TRUE(boite.Enabled());
    boite.SetValue(true);
    EXPECT_TRUE(d.CheckBoxSierpinski.Value);
    EXPECT_EQ(montres(), "box caption slider value");
    EXPECT_TRUE(w->CanvasSliderSierpinski()->Enabled());
    GlisserA(*w->CanvasSliderSierpinski(), 3);
    EXPECT_EQ(d.NbIterationsSierpinski, 3);
    EXPECT_EQ(w->StaticTextSierpinski()->Text(), "3");

    // Three sides take the box away, its depth slider and value with it.
    GlisserA(cotes, 3);
    EXPECT_FALSE(boite.Value());
    EXPECT_FALSE(d.CheckBoxSierpinski.Value);
    EXPECT_EQ(montres(), "");
    EXPECT_FALSE(w->CanvasSliderSierpinski()->Enabled());
    EXPECT_EQ(d.NbIterationsSierpinski, 3);

    // A step drag at three sides disables the box; once the side count
    // shows it again, it can be ticked at once.
    GlisserA(*w->CanvasSliderSaut(), 0);
    EXPECT_FALSE(boite.Enabled());
    GlisserA(cotes, 6);
    EXPECT_EQ(montres(), "box caption ");
    EXPECT_TRUE(boite.Enabled());
    EXPECT_TRUE(w->CanvasSliderSierpinski()->Enabled());
    boite.SetValue(true);
    EXPECT_TRUE(d.CheckBoxSierpinski.Value);
    EXPECT_EQ(montres(), "box caption slider value");
    boite.SetValue(false);
    EXPECT_EQ(montres(), "box caption ");
    EXPECT_EQ(d.NbIterationsSierpinski, 3);
}

// Where the point bound caps the depth, the value beside the depth slider
// shows the depth drawn, not the slider's: the slider's last steps then
// visibly change nothing. The request itself is kept, so fewer sides give it
// back.
TEST_F(DocumentUiTest, TheSierpinskiValueShowsTheDepthDrawn) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClassCanvasSliderTroisCurseursH& cotes = *w->CanvasSliderNbCotesPolygone();
    ClassCanvasSliderTroisCurseursH& niveaux = *w->CanvasSliderSierpinski();
    GlisserA(cotes, 4);
    w->CheckBoxSierpinski()->SetValue(true);
    const struct {
        int cotes, demandes;
        const char* montre;
    } cas[] = {
        {4, 5, "5"},  // 4^6 = 4096 vertices
        {5, 5, "4"},  {5, 3, "3"}, {6, 5, "3"}, {8, 4, "3"},
        {10, 5, "2"}, {17, 2, "2"}, {18, 2, "1"}, {50, 5, "1"},
    };
    for (const auto& c : cas) {
        GlisserA(cotes, c.cotes);
        GlisserA(niveaux, c.demandes);
        EXPECT_EQ(d.NbIterationsSierpinski, c.demandes) << c.cotes;
        EXPECT_EQ(w->StaticTextSierpinski()->Text(), c.montre) << c.cotes << " sides, " << c.demandes << " asked";
    }
    // The side count alone moves the value too.
    GlisserA(niveaux, 5);
    GlisserA(cotes, 6);
    EXPECT_EQ(w->StaticTextSierpinski()->Text(), "3");
    GlisserA(cotes, 4);
    EXPECT_EQ(w->StaticTextSierpinski()->Text(), "5");
    EXPECT_EQ(d.NbIterationsSierpinski, 5);
}

TEST_F(DocumentUiTest, ThePreviewShowsThePolygonOfThePressedTool) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& mobile = *w->CanvasMobile();
    const fw::Color rouge(255, 0, 0), vert(0, 255, 0), noir(0, 0, 0);

    // The panel draws it without end markers; the mouse-move hook with them.
    Press(*w->CanvasPolygone(0), 10, 10);
    ASSERT_TRUE(mobile.ImageFond());
    EXPECT_EQ(mobile.ImageFond()->Width(), 71);
    EXPECT_EQ(mobile.ImageFond()->Height(), 71);
    EXPECT_EQ(mobile.ImageFond()->Pixel(0, 0), d.CouleurFondCanvas);
    EXPECT_TRUE(AuMoinsUnPixel(*mobile.ImageFond(), rouge));
    EXPECT_EQ(mobile.ImageFond()->Pixel(35, 50), vert) << "the green base of the triangle";
    EXPECT_FALSE(AuMoinsUnPixel(*mobile.ImageFond(), noir));
    ASSERT_TRUE(d.Hooks.DessinPolygoneDansCanvasMobile);
    d.Hooks.DessinPolygoneDansCanvasMobile(d, 0);
    EXPECT_TRUE(AuMoinsUnPixel(*mobile.ImageFond(), noir));

    // A new side count redraws it; with no polygon tool on, the background
    // alone.
    GlisserA(*w->CanvasSliderNbCotesPolygone(), 4);
    EXPECT_EQ(mobile.ImageFond()->Pixel(35, 56), vert) << "the green base of the square";
    Press(*w->CanvasPolygone(0), 10, 10);
    GlisserA(*w->CanvasSliderNbCotesPolygone(), 5);
    EXPECT_FALSE(AuMoinsUnPixel(*mobile.ImageFond(), rouge));
    EXPECT_FALSE(AuMoinsUnPixel(*mobile.ImageFond(), vert));
}

TEST_F(DocumentUiTest, TheVertexFigureToolTakesOverFromThePolygonTools) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    EXPECT_EQ(d.TypeSommet, "4;4;4;4");
    w->PopupMenuTypeSommet()->SetListIndex(13);
    EXPECT_EQ(w->PopupMenuTypeSommet()->Text(), "3.3.4.3.4");
    EXPECT_EQ(d.TypeSommet, "3;3;4;3;4");

    Press(*w->CanvasPolygone(1), 10, 10);
    ASSERT_TRUE(d.DessinerUnPolygone);
    w->CanvasLiaison(0)->Event_MouseDown(3, 3);  // back to the create-point tool
    SeulOutil(*w, 0);
    Press(*w->CanvasSommet(), 10, 10);
    EXPECT_TRUE(w->CanvasSommet()->EtatBouton());
    EXPECT_FALSE(w->CanvasPolygone(0)->EtatBouton());
    EXPECT_FALSE(w->CanvasPolygone(1)->EtatBouton());
    EXPECT_FALSE(d.DessinerUnPolygone);
    SeulOutil(*w, 5);
    EXPECT_TRUE(w->PopupMenuTypeSommet()->Enabled());

    // Released again, the popup keeps its choice; a polygon tool releases it.
    Press(*w->CanvasSommet(), 10, 10);
    EXPECT_FALSE(w->CanvasSommet()->EtatBouton());
    EXPECT_TRUE(w->PopupMenuTypeSommet()->Enabled());
    EXPECT_EQ(d.TypeSommet, "3;3;4;3;4");
    Press(*w->CanvasSommet(), 10, 10);
    Press(*w->CanvasPolygone(0), 10, 10);
    EXPECT_FALSE(w->CanvasSommet()->EtatBouton());
    EXPECT_TRUE(d.DessinerUnPolygone);

    // A link type chosen stays chosen for the figure's links.
    w->CanvasLiaison(10)->Event_MouseDown(3, 3);
    Press(*w->CanvasSommet(), 10, 10);
    SeulOutil(*w, 10);
}

// The samples as the build writes them, beside the test's application.
class SampleSolidsTest : public DocumentUiTest {
protected:
    void InstallerEchantillons() {
        const std::filesystem::path source =
            std::filesystem::canonical(fw::ResourcesFolder().NativePath()).parent_path() / "Velmoran Preferences" / "3D";
        const std::filesystem::path cible = app::SolidsFolder(fw::ApplicationFolder()).NativePath();
        std::filesystem::create_directories(cible);
        for (const PatronsSolides::Solide& s : PatronsSolides::kSolides) {
            ASSERT_TRUE(std::filesystem::exists(source / s.Fichier)) << source / s.Fichier;
            std::filesystem::copy_file(source / s.Fichier, cible / s.Fichier,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
};

TEST_F(SampleSolidsTest, EachButtonOpensItsSolidInANewWindow) {
    InstallerEchantillons();
    auto w = NewDocument();
    const struct {
        ClassBouton* bouton;
        const char* fichier;
        int points, links;
    } cases[] = {{w->BoutonPlaton4(), "Tetraedron.vmn", 6, 9},
                 {w->BoutonPlaton6(), "Hexaedron.vmn", 14, 19},
                 {w->BoutonPlaton8(), "Octaedron.vmn", 10, 17},
                 {w->BoutonPlaton12(), "Dodecaedron.vmn", 38, 49},
                 {w->BoutonPlaton20(), "Icosaedron.vmn", 22, 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fichier);
        ASSERT_TRUE(c.bouton->Enabled());
        const size_t avant = made.size();
        Press(*c.bouton, 10, 10);
        EXPECT_FALSE(c.bouton->EtatBouton()) << "springs back";
        ASSERT_EQ(made.size(), avant + 1);
        WDocument& ouvert = *made.back();
        EXPECT_NE(ouvert.Title().find(std::string(c.fichier).substr(0, std::string(c.fichier).find('.'))),
                  std::string::npos)
            << ouvert.Title();
        const GraphTable& t = ouvert.Document().ListBoxPointsGraphe;
        EXPECT_EQ(t.ListCount(), c.points);
        int liens = 0;
        for (int p = 1; p <= t.ListCount(); ++p)
            for (int q : t.Links(p)) liens += q > p;
        EXPECT_EQ(liens, c.links);
        // Read as a knot: two traits of its strands cross at every link.
        EXPECT_GE(ouvert.Document().ArrayStringBandelettes.Ubound1(), 2 * c.links);
        // Opened as a template: no file of its own, so a save asks where and
        // the sample stays as it was.
        EXPECT_TRUE(ouvert.Document().FichierOuvert.empty());
        const fw::FolderItem echantillon = app::SolidsFolder(fw::ApplicationFolder()).Child(c.fichier);
        const auto taille = std::filesystem::file_size(echantillon.NativePath());
        int demandes = 0;
        ouvert.DialogueEnregistrement = [&](std::string_view) {
            ++demandes;
            return fw::FolderItem();
        };
        ouvert._FileSave_Action();
        EXPECT_EQ(demandes, 1);
        EXPECT_EQ(std::filesystem::file_size(echantillon.NativePath()), taille);
        ASSERT_GT(RecentItems::Items.Count(), 0);
        EXPECT_EQ(RecentItems::Items.Items().front().Name(), c.fichier);
    }
    // The source window is left as it was.
    EXPECT_EQ(w->Document().ListBoxPointsGraphe.ListCount(), 0);

    // Each click opens one more window, on the same sample too.
    const size_t avant = made.size();
    Press(*w->BoutonPlaton6(), 10, 10);
    Press(*w->BoutonPlaton6(), 10, 10);
    EXPECT_EQ(made.size(), avant + 2);
}

TEST_F(SampleSolidsTest, WithoutTheSamplesAClickOpensNothing) {
    auto w = NewDocument();
    std::filesystem::remove_all(app::SolidsFolder(fw::ApplicationFolder()).NativePath());
    const size_t avant = made.size();
    for (ClassBouton* b : {w->BoutonPlaton4(), w->BoutonPlaton20()}) {
        Press(*b, 10, 10);
        EXPECT_FALSE(b->EtatBouton());
    }
    std::filesystem::remove_all(app::PreferencesFolder(fw::ApplicationFolder()).NativePath());
    Press(*w->BoutonPlaton8(), 10, 10);
    EXPECT_FALSE(w->BoutonPlaton8()->EtatBouton());
    EXPECT_EQ(made.size(), avant);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace doctest
