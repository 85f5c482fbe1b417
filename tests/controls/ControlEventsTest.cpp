// The controls under simulated mouse events on the off-screen platform: what
// each forwards to its window, in which order, and what it shows meanwhile.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "controls/ClassBouton.h"
#include "controls/ClassCanvasSliderTroisCurseursH.h"
#include "controls/ClassCanvasUpDownArrowsV.h"
#include "controls/ClasseCanvasImage.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"

namespace {

using namespace controls_test;
using Log = std::vector<std::string>;

// Builds a log entry such as "down 10,10". The coordinates are the control's own and do not
// include its position in the window.
std::string At(const char* what, int x, int y) { return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y); }

// ---- Drawing canvas -------------------------------------------------------------------------

struct CanvasEvents : ::testing::Test {
    // Declared before the canvas, because members are built in declaration order and the canvas
    // takes the window in its constructor.
    HostWindow window;
    ClasseCanvasImage canvas{window};
    CanvasImageState state;  // the window's state, bound to the canvas
    // Tests replace this pointer after Bind and expect the canvas to use the new picture, so the
    // binding must refer to this member and not to the picture it held at the time.
    fw::PicturePtr fond;
    Log log;

    CanvasEvents() {
        canvas.SetBounds(10, 10, 120, 80);
        // Bind and the handlers come before Show, because Show runs the opening, which already
        // writes to the bound state and calls OpenIndividuel.
        canvas.Bind(state, fond);
        canvas.OpenIndividuel = [this](ClasseCanvasImage& c) {
            log.push_back("open");
            // CanvasImageState::Open leaves this true, so finding false afterwards proves that the
            // handler ran after it.
            c.State().DessinGrille = false;
        };
        canvas.MouseDownIndividuel = [this](ClasseCanvasImage&, int x, int y) { log.push_back(At("down", x, y)); };
        canvas.MouseDragIndividuel = [this](ClasseCanvasImage&, int x, int y) { log.push_back(At("drag", x, y)); };
        canvas.MouseUpIndividuel = [this](ClasseCanvasImage&, int x, int y) { log.push_back(At("up", x, y)); };
        canvas.MouseMoveIndividuel = [this](ClasseCanvasImage&, int x, int y) { log.push_back(At("move", x, y)); };
        canvas.MouseExit = [this](fw::Canvas&) { log.push_back("exit"); };
        window.Show();
    }
};

TEST_F(CanvasEvents, OpeningSetsItsValuesThenTellsTheWindow) {
    EXPECT_EQ(log, Log{"open"});
    EXPECT_FALSE(canvas.EraseBackground);
    EXPECT_FALSE(state.DessinGrille);  // the window's handler has the last word
    EXPECT_EQ(state.AncienneLargeurFenetre, 120);
    EXPECT_EQ(state.NouvelleHauteurFenetre, 80);
}

TEST_F(CanvasEvents, EventsForwardedByMode) {
    struct Case {
        const char* mode;
        bool picture;
        Log want;
        fw::MouseCursor afterPress, afterRelease;
    };
    // Press, release and move reach the window in each mode listed; only the drag depends on the
    // mode. The hand mode also withholds it without a picture, when HandPan returns false, while
    // the curve and selection modes forward it even then.
    const Log all = {"down 10,10", "drag 15,12", "drag 15,12", "up 15,12", "move 30,30"};
    const Log noDrag = {"down 10,10", "up 15,12", "move 30,30"};
    const Case cases[] = {
        {"Main", true, all, fw::MouseCursor::ClosedHand, fw::MouseCursor::OpenHand},
        {"main", true, all, fw::MouseCursor::ClosedHand, fw::MouseCursor::OpenHand},
        {"Main", false, noDrag, fw::MouseCursor::ClosedHand, fw::MouseCursor::OpenHand},
        {"BezierCurve", false, all, fw::MouseCursor::Cross, fw::MouseCursor::Arrow},
        {"cadreselection", false, all, fw::MouseCursor::Cross, fw::MouseCursor::Arrow},
        {"CadreSelectionPersH", false, all, fw::MouseCursor::Cross, fw::MouseCursor::Arrow},
        {"Aucun", true, noDrag, fw::MouseCursor::Arrow, fw::MouseCursor::Arrow},
        {"", true, noDrag, fw::MouseCursor::Cross, fw::MouseCursor::Arrow},
    };
    for (const Case& k : cases) {
        state.ModeActif = k.mode;
        fond = k.picture ? CodedPicture(300, 200) : nullptr;
        canvas.SetMouseCursor(fw::MouseCursor::Cross);  // "unchanged" shows as this
        log.clear();
        Press(canvas, 10, 10);
        EXPECT_EQ(canvas.Cursor(), k.afterPress) << k.mode;
        EXPECT_EQ(state.XDown, 10);
        Drag(canvas, 15, 12);
        Drag(canvas, 15, 12);  // no movement: still a drag event
        Release(canvas, 15, 12);
        EXPECT_EQ(canvas.Cursor(), k.afterRelease) << k.mode;
        Hover(canvas, 30, 30);
        EXPECT_EQ(log, k.want) << k.mode << (k.picture ? " with a picture" : "");
    }
}

TEST_F(CanvasEvents, HandPanningShowsThePannedPictureBeforeTheWindowHears) {
    fond = CodedPicture(300, 200);
    state.ModeActif = "Main";
    // Starting from -20 shows that a drag adds to the offset: 40 - 50 = -10 makes it -30, and 45 -
    // 50 = -5 is the vertical step.
    state.DeltaX = -20;
    fw::Color seenByHandler;
    // The surface is read inside the handler, because a check after the drag could not tell
    // whether the drawing came before or after this call.
    canvas.MouseDragIndividuel = [&](ClasseCanvasImage& c, int, int) { seenByHandler = c.Surface().Pixel(0, 0); };
    Press(canvas, 50, 50);
    Drag(canvas, 40, 45);
    EXPECT_EQ(state.DeltaX, -30);
    EXPECT_EQ(state.DeltaY, -5);
    // Drawn on the canvas's own surface at once: no paint has run since.
    EXPECT_EQ(seenByHandler, Code(30, 5));
    // Code(x, y) is the colour of the picture's pixel at x, y, so with offsets -30 and -5 the
    // canvas pixel x, y must show picture pixel x + 30, y + 5, up to the far corner 119,79.
    for (int x : {0, 17, 119})
        for (int y : {0, 33, 79}) EXPECT_EQ(canvas.Surface().Pixel(x, y), Code(x + 30, y + 5)) << x << "," << y;

    // Past the last column the picture stops at it: 300 - 120 = 180.
    Drag(canvas, -400, 45);
    EXPECT_EQ(state.DeltaX, -180);
    EXPECT_EQ(canvas.Surface().Pixel(119, 0), Code(299, 5));
    Release(canvas, -400, 45);
}

TEST_F(CanvasEvents, TheMouseLeavingPassesThrough) {
    log.clear();
    // Sent straight to the canvas's Qt widget, so no real pointer has to leave it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas.Widget(), &leave);
    EXPECT_EQ(log, Log{"exit"});
}

TEST_F(CanvasEvents, PaintingRendersTheBoundState) {
    fond = CodedPicture(300, 200);
    state.DeltaX = -7;
    state.DeltaY = 3;
    fw::Picture& shown = canvas.PaintNow();
    // Offset -7 cuts seven columns and offset 3 leaves rows 0 to 2 as margin, so picture pixel 7,0
    // shows at 0,3.
    EXPECT_EQ(shown.Pixel(0, 3), Code(7, 0));
    EXPECT_EQ(shown.Pixel(0, 2), fw::Color(0, 0, 0));  // CouleurFond from the opening
}

// ---- Picture button -------------------------------------------------------------------------

fw::PicturePtr Resource(const std::string& name) { return fw::Picture::Open(fw::ResourcesFolder().Child(name)); }

struct ButtonEvents : ::testing::Test {
    HostWindow window;
    ClassBouton button{window};
    BoutonState state;
    Log log;
    ButtonEvents() {
        button.Bind(state);
        button.SetBounds(20, 30, 30, 30);
        // The face and its masks are set here because the opening draws the released look from
        // them once this handler returns. The fixture does not call Show, so a test can still
        // replace the handler.
        button.Open_Individuel = [this](ClassBouton& b) {
            log.push_back("open");
            b.ImageFond = Resource("BoutonMain.png");
            b.ImageFondMasqueOn = Resource("Fond_ClassBouton_MasqueOn_30px.png");
            b.ImageFondMasqueOff = Resource("Fond_ClassBouton_MasqueOff_30px.png");
        };
        // Reads the state inside the handler: the first press on a released button logs "down on",
        // so the toggle comes before the call.
        button.MouseDown_Individuel = [this](ClassBouton& b) { log.push_back(b.EtatBouton() ? "down on" : "down off"); };
        button.MouseMove = [this](fw::Canvas&, int x, int y) { log.push_back(At("move", x, y)); };
    }
};

// Every pixel of the shown button against the face through the state's mask:
// face pixel (i, j) at control pixel (i + shift, j + shift); black mask
// pixels show the face, white ones the window's background.
int WrongPixels(const fw::Picture& shown, const fw::Picture& face, const fw::Picture& mask, int shift) {
    // With shift -1, shown pixel 0,0 is compared with face pixel 1,1, so a released button of 28
    // pixels covers face columns 1 to 28 out of 0 to 29.
    int wrong = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const fw::Color m = mask.Pixel(x - shift, y - shift);
            // Mask pixels that are neither pure black nor pure white are passed over, so a result
            // of 0 speaks only for the pure ones.
            if (m == fw::Color(0, 0, 0)) wrong += shown.Pixel(x, y) != face.Pixel(x - shift, y - shift);
            else if (m == fw::Color(255, 255, 255)) wrong += shown.Pixel(x, y) != kWindowBack;
        }
    return wrong;
}

TEST_F(ButtonEvents, OpensReleasedTwoPixelsSmallerAndTogglesOnEveryPress) {
    window.Show();
    ASSERT_TRUE(button.ImageFond) << "the interface pictures are drawn by the build into Resources";
    EXPECT_EQ(log, Log{"open"});
    EXPECT_FALSE(state.EtatBouton);
    EXPECT_EQ(button.Width(), 28);
    EXPECT_EQ(button.Height(), 28);
    EXPECT_EQ(WrongPixels(button.PaintNow(), *button.ImageFond, *button.ImageFondMasqueOff, -1), 0);

    Press(button, 5, 5);
    Drag(button, 6, 6);  // the press is not claimed: the move is no drag
    Release(button, 6, 6);
    EXPECT_EQ(log, (Log{"open", "down on", "move 6,6"}));
    EXPECT_TRUE(state.EtatBouton);
    EXPECT_EQ(button.Width(), 30);
    // The pressed button is back at the place SetBounds gave it; toggling must not make it creep
    // across the window.
    EXPECT_EQ(button.Left(), 20);
    EXPECT_EQ(button.Top(), 30);
    EXPECT_EQ(WrongPixels(button.PaintNow(), *button.ImageFond, *button.ImageFondMasqueOn, 0), 0);

    // The last pixel of the pressed button, which the released one of 28 no longer covers. The
    // button shrinks at the press itself, before any release is sent.
    Press(button, 29, 29);
    EXPECT_EQ(log, (Log{"open", "down on", "move 6,6", "down off"}));
    EXPECT_EQ(button.Width(), 28);

    // A state changed from outside shows on request.
    state.EtatBouton = true;
    button.ShowState();
    EXPECT_EQ(button.Width(), 30);
}

TEST_F(ButtonEvents, OpeningEndsReleasedWhateverTheHandlerDid) {
    // Copied before the member is replaced: a new handler that called button.Open_Individuel would
    // call itself without end.
    auto open = button.Open_Individuel;
    button.Open_Individuel = [open](ClassBouton& b) {
        open(b);
        // Leaves the button pressed when the handler returns, which the opening has to undo.
        b.DessinBoutonOn();
    };
    window.Show();
    EXPECT_FALSE(state.EtatBouton);
    EXPECT_EQ(button.Width(), 28);
    // A repeated call must not shrink the button again to 26, so the released width cannot simply
    // be the current width less 2.
    button.DessinBoutonOff();
    button.DessinBoutonOff();
    EXPECT_EQ(button.Width(), 28);
    EXPECT_EQ(button.Backdrop()->Width(), 30);  // the whole face, shifted
}

TEST_F(ButtonEvents, WithoutAFaceOnlyTheStateChanges) {
    // Without the handler no face is set, so there is no look to draw: the size stays 30 and no
    // backdrop appears, yet a press still toggles the state.
    button.Open_Individuel = nullptr;
    window.Show();
    EXPECT_EQ(button.Width(), 30);
    Press(button, 3, 3);
    EXPECT_TRUE(state.EtatBouton);
    EXPECT_EQ(button.Width(), 30);
    EXPECT_FALSE(button.Backdrop());
}

// ---- Three-cursor slider --------------------------------------------------------------------

struct SliderEvents : ::testing::Test {
    HostWindow window;
    ClassCanvasSliderTroisCurseursH slider{window};
    SliderTroisCurseursState state;
    Log log;
    SliderEvents() {
        // The window is not shown here, so that each test can install its own OpenIndividuel
        // before Show runs the opening.
        slider.Bind(state);
        slider.SetBounds(10, 10, 200, 20);
        slider.MousedownIndividuel = [this](ClassCanvasSliderTroisCurseursH& s) {
            log.push_back("down " + s.State().CurseurActif);
        };
        slider.MouseDragInduviduel = [this](ClassCanvasSliderTroisCurseursH& s) {
            // Logs the middle cursor's value and not its position, so the entry also shows that
            // the slider converted the position before calling the window.
            log.push_back("drag " + std::to_string(s.State().ValeurCurseurM));
        };
        slider.MouseUpIndividuel = [this](ClassCanvasSliderTroisCurseursH&) { log.push_back("up"); };
    }
};

TEST_F(SliderEvents, PressDragAndReleaseReachTheWindowAfterTheSliderActed) {
    slider.OpenIndividuel = [](ClassCanvasSliderTroisCurseursH& s) {
        SliderTroisCurseursState& st = s.State();
        st.Contrainte = 0;
        st.xCurseurGauche = 40;
        st.xCurseurMilieu = 100;
        st.xCurseurDroit = 160;
        st.CouleurCurseurMilieu = fw::Color(0, 128, 0);
    };
    window.Show();
    // The opening makes the cursors 11 pixels wide, so 95 is the left edge of the one centred on
    // 100 and still takes it. The drag then puts the cursor at the pointer itself, 130, without
    // keeping the 5 pixels between them.
    Press(slider, 95, 3);
    Drag(slider, 130, 3);
    const fw::Picture& shown = slider.Surface();
    EXPECT_EQ(state.xCurseurMilieu, 130);
    EXPECT_EQ(shown.Pixel(130, 10), fw::Color(0, 128, 0));  // drawn at once
    EXPECT_NE(shown.Pixel(100, 10), fw::Color(0, 128, 0));
    Drag(slider, 500, 3);  // stops one left of the right cursor
    Release(slider, 500, 3);
    EXPECT_EQ(state.xCurseurMilieu, 159);
    // The expected values come from the state's own conversion for a slider 200 wide, so the log
    // is checked for agreement with it and not for the scale itself.
    const int v130 = fw::ToInt32(state.ConversionPositionValue(130, 200));
    const int v159 = fw::ToInt32(state.ConversionPositionValue(159, 200));
    EXPECT_EQ(log, (Log{"down Milieu", "drag " + std::to_string(v130), "drag " + std::to_string(v159), "up"}));
}

TEST_F(SliderEvents, OpeningTakesTheHandlersColoursAndResetsTheCursorWidth) {
    slider.OpenIndividuel = [](ClassCanvasSliderTroisCurseursH& s) {
        SliderTroisCurseursState& st = s.State();
        // Overwritten by the opening once the handler has returned. The colour set below is kept
        // and goes into the cursor's picture.
        st.LargeurCurseur = 3;
        st.Contrainte = 4;
        st.xCurseurMilieu = 50;
        st.CouleurCurseurMilieu = fw::Color(200, 0, 0);
    };
    window.Show();
    EXPECT_EQ(state.LargeurCurseur, 11);
    EXPECT_FALSE(slider.EraseBackground);
    ASSERT_TRUE(slider.CurseurMilieu);
    // Column 5 is the middle of the 11, and row 19 the last of the slider's 20.
    EXPECT_EQ(slider.CurseurMilieu->Pixel(5, 19), fw::Color(200, 0, 0));
    // A colour changed after opening only recolours the cursor line.
    state.CouleurCurseurMilieu = fw::Color(0, 0, 200);
    fw::Picture& shown = slider.PaintNow();
    // The triangle belongs to a picture made at the opening, while the line takes its colour from
    // the state when painting. At x = 48 the pixel is two columns off the line at 50.
    EXPECT_EQ(shown.Pixel(48, 17), fw::Color(200, 0, 0));  // the triangle, from the opening
    EXPECT_EQ(shown.Pixel(50, 5), fw::Color(0, 0, 200));   // the line
}

// ---- Up/down arrows -------------------------------------------------------------------------

TEST(ArrowsEvents, APressLightsItsHalfUntilTheRelease) {
    HostWindow window;
    ClassCanvasUpDownArrowsV arrows(window);
    UpDownArrowsState state;
    arrows.Bind(state);
    arrows.SetBounds(5, 5, 15, 24);
    const fw::Color on(250, 250, 0), off(90, 90, 90), back(30, 30, 30), frame(160, 0, 160);
    arrows.OpenIndividuel = [&](ClassCanvasUpDownArrowsV& a) {
        a.State().CouleurOn = on;
        a.State().CouleurOff = off;
        a.State().CouleurFond = back;
        a.State().CouleurCadre = frame;
        a.State().EspaceSansFleches = 9;  // the opening recomputes it
    };
    Log log;
    // Etat is read inside the handlers: 2 means the lower half is pressed, 0 released. The "up 0"
    // expected below shows that the state is reset before the window hears of the release.
    arrows.MousedownIndividuel = [&](ClassCanvasUpDownArrowsV& a) { log.push_back("down " + std::to_string(a.State().Etat)); };
    arrows.MouseDragInduviduel = [&](ClassCanvasUpDownArrowsV& a) { log.push_back("drag " + std::to_string(a.State().Etat)); };
    arrows.MouseUpIndividuel = [&](ClassCanvasUpDownArrowsV& a) { log.push_back("up " + std::to_string(a.State().Etat)); };
    window.Show();
    EXPECT_EQ(state.EspaceSansFleches, 3);

    // The released look: tips at (7, 3) and (7, 22), bases on rows 8 and 17.
    const fw::Picture& offLook = *arrows.CurseurUPDown_Off;
    struct Px {
        int x, y;
        fw::Color c;
    };
    // Points on an arrow are set against neighbours just outside it. From its tip at column 7, row
    // 3, the upper arrow reaches row 8 five rows down, where it spans 7 - 5 = 2 to 7 + 5 = 12.
    const Px released[] = {{7, 3, off}, {6, 3, back}, {2, 8, off}, {1, 8, back}, {12, 8, off}, {13, 8, back},
                           {7, 22, off}, {2, 17, off}, {7, 12, back}, {0, 0, frame}, {14, 23, frame}, {7, 23, frame}};
    for (const Px& p : released) EXPECT_EQ(offLook.Pixel(p.x, p.y), p.c) << p.x << "," << p.y;

    // A reference to the live surface, so the checks see what each event drew with no paint in
    // between.
    const fw::Picture& shown = arrows.Surface();
    Press(arrows, 3, 13);  // below the middle: the lower half
    EXPECT_EQ(shown.Pixel(7, 20), on);
    EXPECT_EQ(shown.Pixel(7, 5), off);
    // The half is chosen at the press and held until the release, even when the pointer leaves the
    // control, as at -40.
    Drag(arrows, 3, 2);  // into the upper half: still the lower arrow
    Drag(arrows, 3, -40);
    EXPECT_EQ(shown.Pixel(7, 20), on);
    Release(arrows, 3, -40);
    EXPECT_EQ(shown.Pixel(7, 20), off);
    EXPECT_EQ(log, (Log{"down 2", "drag 2", "drag 2", "up 0"}));

    Press(arrows, 3, 12);  // the middle row of an even height: the upper half
    EXPECT_EQ(shown.Pixel(7, 5), on);
    Release(arrows, 3, 12);

    // An unknown state paints nothing over the backdrop.
    state.Etat = 5;
    const fw::Picture& painted = arrows.PaintNow();
    EXPECT_EQ(painted.Pixel(7, 5), off);
}

// ---- The buffered canvas base ---------------------------------------------------------------

class Probe : public DoubleBufferCanvas {
public:
    // The code passed in replaces the system's own, so both ways of painting run on one machine.
    // The base constructor runs before code_ is set and cannot reach the override below, so the
    // base has to ask for it later.
    Probe(fw::Window& w, std::optional<int32_t> code) : DoubleBufferCanvas(w), code_(code) {}
    void Open() override { opened = true; }
    void Paint(fw::Graphics& g) override {
        // Kept to compare addresses: it tells which surface the base handed to Paint, the buffer's
        // or the control's own.
        surface = &g;
        // Off by default, so a test can see what the base paints by itself.
        if (draw) {
            g.FillRect(2, 2, 3, 3);  // in the colour the paint starts with
            g.ForeColor = fw::Color(0, 200, 0);
            g.FillRect(10, 6, 1, 1);
        }
    }
    bool opened = false, draw = false;
    fw::Graphics* surface = nullptr;

protected:
    std::optional<int32_t> SystemVersionCode() const override { return code_; }

private:
    std::optional<int32_t> code_;
};

TEST(DoubleBufferCanvas, BuffersOnlyBelowTheFirstVersionCode) {
    struct Case {
        std::optional<int32_t> code;
        bool buffered;
    };
    // The bound is 0x1000 itself: 0x0FFF, one below, is buffered and 0x1000 is not. Without a code
    // the control paints directly.
    const Case cases[] = {{std::nullopt, false}, {0x0FFF, true}, {0x1000, false}, {0x1040, false}};
    for (const Case& k : cases) {
        HostWindow window;
        Probe probe(window, k.code);
        probe.SetBounds(0, 0, 40, 30);
        window.Show();
        EXPECT_TRUE(probe.opened);
        EXPECT_EQ(probe.DoubleBuffered(), k.buffered);
        EXPECT_EQ(probe.EraseBackground, !k.buffered);  // left as it was when direct
        fw::Picture& shown = probe.PaintNow();
        if (k.buffered) {
            EXPECT_EQ(probe.surface, &probe.BackBuffer()->Graphics());
            // Buffering turns EraseBackground off, so the window's colour has to come from the
            // buffer.
            EXPECT_EQ(shown.Pixel(20, 20), kWindowBack);  // filled even without drawing
        } else {
            EXPECT_EQ(probe.surface, &probe.Graphics());  // the surface of the paint itself
            EXPECT_FALSE(probe.BackBuffer());
        }
    }
}

TEST(DoubleBufferCanvas, TheBufferStartsRedAndShowsUnscaledAfterTheControlShrank) {
    HostWindow window;
    // Below 0x1000, so this probe paints through the buffer.
    Probe probe(window, 0x0A00);
    probe.SetBounds(0, 0, 40, 30);
    probe.draw = true;
    window.Show();
    fw::Picture& shown = probe.PaintNow();
    // Pixel 3,3 lies in the square from 2 to 4 that Probe fills before it sets a colour.
    EXPECT_EQ(shown.Pixel(3, 3), fw::Color(255, 0, 0));
    EXPECT_EQ(shown.Pixel(10, 6), fw::Color(0, 200, 0));

    probe.SetBounds(0, 0, 20, 15);
    fw::Picture& smaller = probe.PaintNow();
    EXPECT_EQ(probe.BackBuffer()->Width(), 40);  // kept, never shrunk
    EXPECT_EQ(probe.BackBuffer()->Height(), 30);
    EXPECT_EQ(smaller.Width(), 20);
    EXPECT_EQ(smaller.Pixel(10, 6), fw::Color(0, 200, 0));  // pixel for pixel, not squeezed
    // Squeezing the 40 x 30 buffer into 20 x 15 would halve the positions and bring the green
    // pixel from 10,6 to 5,3. Column 5 is also just outside the red square, so only the background
    // may show here.
    EXPECT_EQ(smaller.Pixel(5, 3), kWindowBack);

    // 50 is wider than the kept buffer of 40, while the height of 30 still fits.
    probe.SetBounds(0, 0, 50, 30);
    probe.PaintNow();
    EXPECT_EQ(probe.BackBuffer()->Width(), 50);  // grown with the control
}

}  // namespace
