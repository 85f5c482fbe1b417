// A window holding one of each custom control, to look at them on a real
// display (under xvfb-run for a screenshot). Not shipped.
//
//   vm_controls_window [seconds]   quits after that many seconds (default: never)
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "controls/ClassBouton.h"
#include "controls/ClassCanvasSliderTroisCurseursH.h"
#include "controls/ClassCanvasUpDownArrowsV.h"
#include "controls/ClasseCanvasImage.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Window.h"

namespace {

// Builds one window with a canvas, four buttons, four sliders and two arrow controls, each set up
// to show a different look. The window's constructor places the controls and stores a callback in
// each; those callbacks load pictures, build curves and set colours when the controls run them.
// Event_Open then switches one button and one arrow control to another state, so that both looks
// stand side by side. Scene, Curve and EditedCurve make the canvas's content in code, while the
// button faces come from the resources folder. main starts the application and may set a timer
// that ends it.
fw::PicturePtr Resource(const char* name) { return fw::Picture::Open(fw::ResourcesFolder().Child(name)); }

// A picture to pan over: bands of colour, rings and a frame.
fw::PicturePtr Scene(int w, int h) {
    fw::PicturePtr p = fw::Picture::New(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->SetPixel(x, y, fw::Color(static_cast<uint8_t>(40 + x * 150 / w), static_cast<uint8_t>(60 + y * 120 / h), 110));
    fw::Graphics& g = p->Graphics();
    g.PenWidth = g.PenHeight = 6;
    for (int i = 0; i < 6; ++i) {
        g.ForeColor = fw::Color::HSV(i / 6.0, 0.7, 0.95);
        // The rings overlap, being 160 wide but 110 apart, and alternate between two rows. The
        // last one ends at x = 790, inside the 900-pixel scene.
        g.DrawOval(80 + i * 110, 120 + (i % 2) * 120, 160, 160);
    }
    g.ForeColor = fw::Color(250, 250, 250);
    g.DrawRect(0, 0, w, h);
    return p;
}

// A curve as the strand conversion hands it to the canvas: a band of the
// given width and colour along the anchor points.
std::shared_ptr<BezierCurve> Curve(std::vector<std::pair<double, double>> anchors, double width, fw::Color colour) {
    auto c = std::make_shared<BezierCurve>();
    c->clear();
    for (const auto& [x, y] : anchors) c->addPoint(x, y, 5);
    // Runs once all anchors are in, since the interpolated tangents depend on the neighbouring
    // points.
    c->CalculCourbeBezierInterpolee();
    // Points count from 1, and two tangent points lie between anchors, so the anchors are 1, 4, 7
    // and so on.
    for (int i = 1; i <= c->UBound(); i += 3) c->points[i].TypeTangentes = 1;
    c->EpaisseurTrait = width;
    c->CouleurTrait = colour;
    c->CouleurFond = colour;
    return c;
}

// The curve being edited: the tangents of its middle point shown, the end
// tangents opened a little so that their marks stand off the end points.
std::shared_ptr<BezierCurve> EditedCurve() {
    auto c = Curve({{120, 320}, {300, 120}, {480, 300}}, 18, fw::Color(230, 190, 60));
    // With three anchors the points run from 1 to 7, and 4 is the middle anchor at (300, 120).
    c->points[4].TypeTangentes = 2;
    c->AfficherTangentes(4);
    // Points 2 and 6 are the tangent points beside the first and last anchors. They are moved
    // after Curve has done its interpolation, so that it does not replace them.
    c->points[2].set(170, 250);
    c->points[6].set(450, 230);
    return c;
}

class ControlsWindow : public fw::Window {
public:
    // The controls receive the window while it is still being built, so the body only sets bounds
    // and stores callbacks. The lambdas do nothing until a control calls them.
    ControlsWindow()
        : canvas(*this), face30(*this), face30On(*this), face50(*this), face90(*this), sides(*this), three(*this),
          progress(*this), gradient(*this), arrows(*this), arrowsLit(*this) {
        SetTitle("Custom controls");
        SetBackColor(fw::Color(214, 214, 214));
        SetBounds(60, 60, 860, 470);

        canvas.SetBounds(10, 10, 600, 400);
        canvas.OpenIndividuel = [](ClasseCanvasImage& c) {
            CanvasImageState& s = c.State();
            // The scene is 300 pixels wider and 160 taller than the canvas, which leaves room to
            // pan in both directions.
            c.SetImageFond(Scene(900, 560));
            s.DeltaX = -60;
            s.DeltaY = -40;
            s.ModeActif = "Main";
            s.CouleurFond = fw::Color(30, 30, 30);
            s.DessinGrille = true;
            s.DessinCourbeDeBezier = true;
            // Leaves one slot at index 0, so the curves pushed next take 1 to 3.
            s.ArrayBezierCurves.resize(1);
            s.ArrayBezierCurves.push_back(Curve({{60, 80}, {250, 200}, {420, 60}, {560, 160}}, 24, fw::Color(70, 150, 220)));
            s.ArrayBezierCurves.push_back(Curve({{80, 370}, {200, 250}, {330, 350}, {540, 250}}, 10, fw::Color(120, 200, 120)));
            s.ArrayBezierCurves.push_back(EditedCurve());
            s.DessinMasque = true;
            c.ImageMasque1 = fw::Picture::New(600, 400, 32);
            c.ImageMasque1->Graphics().ForeColor = fw::Color(255, 255, 255);
            c.ImageMasque1->Graphics().FillRect(0, 0, 600, 400);
            c.ImageMasque2 = fw::Picture::New(600, 400, 32);
            fw::Graphics& m = c.ImageMasque2->Graphics();
            // ForeColor applies to the fills that follow it, so the white ground has to come
            // before the grey rectangle, or it would cover it.
            m.ForeColor = fw::Color(255, 255, 255);
            m.FillRect(0, 0, 600, 400);
            m.ForeColor = fw::Color(150, 150, 150);  // a translucent selection frame
            m.FillRect(360, 230, 180, 120);
        };

        auto faces = [](ClassBouton& b, const char* face, const char* size) {
            // face and size are captured by value as pointers to string literals, which stay valid
            // after this constructor returns. The helper's own locals would be gone by the time
            // the callback runs.
            b.Open_Individuel = [face, size](ClassBouton& self) {
                self.ImageFond = Resource(face);
                // Gives names such as Fond_ClassBouton_MasqueOn_30px.png, so size has to match the
                // button's bounds. The temporary string lives until Resource returns.
                self.ImageFondMasqueOn = Resource((std::string("Fond_ClassBouton_MasqueOn_") + size + ".png").c_str());
                self.ImageFondMasqueOff = Resource((std::string("Fond_ClassBouton_MasqueOff_") + size + ".png").c_str());
            };
        };
        face30.SetBounds(630, 10, 30, 30);
        faces(face30, "BoutonMain.png", "30px");
        face30On.SetBounds(670, 10, 30, 30);
        faces(face30On, "BoutonLiaisonPlus.png", "30px");
        face50.SetBounds(710, 10, 50, 50);
        faces(face50, "BoutonLiaisonPlus.png", "50px");
        face90.SetBounds(630, 70, 90, 90);
        faces(face90, "BoutonParametresCoin1.png", "90px");

        sides.SetBounds(630, 180, 146, 14);
        sides.OpenIndividuel = [](ClassCanvasSliderTroisCurseursH& s) {
            SliderTroisCurseursState& st = s.State();
            st.Contrainte = 4;
            st.NbDivisions = 1;
            st.NbSubDivisions = 17;
            // 17 subdivisions over the 17 steps from 3 to 20 put a tick on each whole value, 136 /
            // 17 = 8 pixels apart.
            st.Minimum = 3;
            st.Maximum = 20;
            // The window's own back colour, so that the frame vanishes and the scale seems to lie
            // on the window.
            st.CouleurFond = st.CouleurCadre = fw::Color(214, 214, 214);
            st.ValeurCurseurM = 8;
            // Needs Minimum and Maximum set first. Setting the value does not place the cursor, so
            // both are stored: value 8 lies at 5 + 5 * 136 / 17 = 45.
            st.xCurseurMilieu = fw::ToInt32(s.ConversionValuePosition(8));
        };
        three.SetBounds(630, 210, 200, 20);
        three.OpenIndividuel = [](ClassCanvasSliderTroisCurseursH& s) {
            SliderTroisCurseursState& st = s.State();
            st.Contrainte = 0;
            st.CouleurCadre = fw::Color(90, 90, 90);
            st.CouleurCurseurGauche = fw::Color(200, 30, 30);
            st.CouleurCurseurDroit = fw::Color(30, 30, 200);
            // Contrainte 0 keeps the cursors in order during a drag, so they start in order too.
            st.xCurseurGauche = 40;
            st.xCurseurMilieu = 100;
            st.xCurseurDroit = 160;
        };
        progress.SetBounds(630, 245, 200, 14);
        progress.OpenIndividuel = [](ClassCanvasSliderTroisCurseursH& s) {
            SliderTroisCurseursState& st = s.State();
            st.Contrainte = 4;
            st.BarreDeProgression = true;
            // The bar changes colour at the middle cursor, here at column 120 of 200.
            st.xCurseurMilieu = 120;
        };
        gradient.SetBounds(630, 275, 200, 14);
        gradient.OpenIndividuel = [](ClassCanvasSliderTroisCurseursH& s) {
            SliderTroisCurseursState& st = s.State();
            st.Contrainte = 4;
            st.CanvasDegrade = true;
            st.xCurseurMilieu = 60;
        };

        arrows.SetBounds(630, 310, 15, 24);
        arrowsLit.SetBounds(660, 310, 15, 24);
        // Both arrow controls get the same colours; they differ only by the state set in
        // Event_Open.
        for (ClassCanvasUpDownArrowsV* a : {&arrows, &arrowsLit}) {
            a->OpenIndividuel = [](ClassCanvasUpDownArrowsV& self) {
                self.State().CouleurFond = fw::Color(60, 60, 60);
                self.State().CouleurCadre = fw::Color(120, 120, 120);
            };
        }
    }

    void Event_Open() override {
        // Done here and not in the constructor, where the callback that loads the button's
        // pictures is only stored.
        face30On.DessinBoutonOn();
        arrowsLit.State().Etat = 2;
        // Etat is a plain field, so the new state needs an explicit redraw to show.
        arrowsLit.Redraw();
    }

    // Members are built in this order, whatever the constructor's list says, and destroyed in
    // reverse before the fw::Window base, so the controls go while their window's base still
    // exists.
    ClasseCanvasImage canvas;
    ClassBouton face30, face30On, face50, face90;
    ClassCanvasSliderTroisCurseursH sides, three, progress, gradient;
    ClassCanvasUpDownArrowsV arrows, arrowsLit;
};

class ControlsApp : public fw::Application {
public:
    using fw::Application::Application;
    void Event_NewDocument() override {
        auto w = std::make_shared<ControlsWindow>();
        w->Show();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ControlsApp app(argc, argv);
    if (argc > 1) {
        // atoi gives 0 for text that is not a number, so such an argument, like zero or a negative
        // one, sets no timer.
        const int seconds = std::atoi(argv[1]);
        // Set before Run, which holds main until the application ends. The reference to app stays
        // valid because app lives until main returns.
        if (seconds > 0) QTimer::singleShot(seconds * 1000, [&app] { app.Quit(0); });
    }
    return app.Run();
}
