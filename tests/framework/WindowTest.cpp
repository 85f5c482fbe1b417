/*
 * Runs windows, controls, the application object and the canvas against real Qt widgets. Helper
 * classes override the event handlers to append to a log, and comparing the whole log checks the
 * order and number of calls as well as their effect. Fixture tests get a fresh Application before
 * their body starts. Mouse events are sent straight to a widget, while timers and pending repaints
 * need the event loop to turn.
 */
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/ui/Application.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Screens.h"

namespace {

const fw::Color kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255);

// Members are built in declaration order, so argc, name and argv must stay above app, whose
// constructor receives them. They are also destroyed after it.
struct AppFixture : ::testing::Test {
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    fw::Application app{argc, argv};
    // Tests close their windows and go on using the application, so closing the last one must not
    // quit it.
    AppFixture() { app.QuitOnLastWindowClosed = false; }
};

class LogControl : public fw::Control {
public:
    LogControl(fw::Window& w, std::vector<std::string>& log, std::string n) : fw::Control(w), log_(log) {
        Name = std::move(n);
    }
    void Event_Open() override { log_.push_back(Name + " opens"); }

private:
    // Held by reference: the vector must outlive the control, which is why tests declare the log
    // before the window.
    std::vector<std::string>& log_;
};

class LogWindow : public fw::Window {
public:
    // The controls receive *this while LogWindow is still being built. Its fw::Window base is
    // already complete by then, because bases are constructed before members.
    explicit LogWindow(std::vector<std::string>& log, fw::WindowFrame frame = fw::WindowFrame::Document)
        : fw::Window(frame), log_(log), first(*this, log, "first"), second(*this, log, "second") {
        // Gives FindControl an index to match: asking for "second" with 2 finds this control, with
        // 1 finds nothing.
        second.Index = 2;
    }
    void Event_Open() override { log_.push_back("window opens"); }
    // Returning true vetoes the close. The two log texts tell a single window's close from one
    // that is part of quitting the application.
    bool Event_CancelClose(bool quitting) override {
        log_.push_back(quitting ? "asked (quitting)" : "asked");
        return refuse;
    }
    void Event_Close() override { log_.push_back("window closes"); }
    bool refuse = false;

private:
    std::vector<std::string>& log_;

public:
    // Declaration order is construction order, and the tests expect the controls to open in that
    // same order, first before second.
    LogControl first, second;
};

using WindowLife = AppFixture;

TEST_F(WindowLife, ControlsOpenBeforeTheWindowThenCloseIsAsked) {
    std::vector<std::string> log;
    auto w = std::make_shared<LogWindow>(log);
    w->SetTitle("Untitled Document1");
    EXPECT_EQ(w->Title(), "Untitled Document1");
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(fw::Application::WindowCount(), 0);
    w->Show();
    w->Show();  // opens once
    EXPECT_EQ(log, (std::vector<std::string>{"first opens", "second opens", "window opens"}));
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(fw::Application::WindowCount(), 1);
    EXPECT_EQ(w->FindControl("second"), &w->second);
    EXPECT_EQ(w->FindControl("second", 2), &w->second);
    EXPECT_EQ(w->FindControl("second", 1), nullptr);
    EXPECT_EQ(w->FindControl("third"), nullptr);

    log.clear();
    w->refuse = true;
    EXPECT_FALSE(w->Close());
    EXPECT_TRUE(w->IsOpen());
    w->refuse = false;
    EXPECT_TRUE(w->Close());
    EXPECT_TRUE(w->Close()) << "closing twice is harmless";
    // Three Close calls leave three lines: the refused one logs "asked", the accepted one logs
    // "asked" and "window closes", and the one on the closed window logs nothing yet returns true.
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "asked", "window closes"}));
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(w->Widget(), nullptr);
    EXPECT_EQ(fw::Application::WindowCount(), 0);
    w->Show();  // a closed window stays closed
    EXPECT_EQ(fw::Application::WindowCount(), 0);
}

TEST_F(WindowLife, TheCloseBoxAsksToo) {
    std::vector<std::string> log;
    auto w = std::make_shared<LogWindow>(log);
    w->Show();
    log.clear();
    w->refuse = true;
    // QWidget::close() sends the widget a close event and returns whether it was accepted, so this
    // takes the route of a click on the close box rather than that of Window::Close. The refusal
    // has to travel back through Qt as false.
    EXPECT_FALSE(w->Widget()->close());
    EXPECT_TRUE(w->IsOpen());
    w->refuse = false;
    EXPECT_TRUE(w->Widget()->close());
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "asked", "window closes"}));
}

TEST_F(WindowLife, WindowListRunsFrontToBack) {
    std::vector<std::string> log;
    auto a = std::make_shared<LogWindow>(log), b = std::make_shared<LogWindow>(log),
         c = std::make_shared<LogWindow>(log);
    a->Show();
    b->Show();
    c->Show();
    ASSERT_EQ(fw::Application::WindowCount(), 3);
    EXPECT_EQ(fw::Application::WindowAt(0), c.get());
    EXPECT_EQ(fw::Application::WindowAt(2), a.get());
    EXPECT_EQ(fw::Application::WindowAt(3), nullptr);
    EXPECT_EQ(fw::Application::WindowAt(-1), nullptr);
    // The order was c, b, a and becomes a, c, b. Hiding b then leaves a at 0 and c at 1.
    a->Show();  // brings it to the front
    EXPECT_EQ(fw::Application::FrontWindow(), a.get());
    EXPECT_EQ(fw::Application::WindowAt(1), c.get());
    b->Hide();
    EXPECT_EQ(fw::Application::WindowCount(), 2) << "hidden windows are not listed";
    b->Close();
    // b was already off the list when hidden, so closing it must not lower the count again.
    EXPECT_EQ(fw::Application::WindowCount(), 2);
    // Quitting asks each window, front to back; one refusal stops the quit.
    log.clear();
    c->refuse = true;
    EXPECT_FALSE(app.Quit());
    // a is in front, agrees and closes; c is asked next and refuses. The quit stops there, but a
    // stays closed. b was closed earlier and is not asked.
    EXPECT_EQ(log, (std::vector<std::string>{"asked (quitting)", "window closes", "asked (quitting)"}));
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(c->IsOpen());
    c->refuse = false;
    EXPECT_TRUE(app.Quit());
    EXPECT_FALSE(c->IsOpen());
}

TEST_F(WindowLife, BoundsAreThoseOfTheContent) {
    std::vector<std::string> log;
    auto w = std::make_shared<LogWindow>(log);
    w->SetBounds(30, 60, 500, 300);
    EXPECT_EQ(w->Left(), 30);
    EXPECT_EQ(w->Top(), 60);
    EXPECT_EQ(w->Width(), 500);
    EXPECT_EQ(w->Height(), 300);
    // A menu bar goes above the content, which keeps its place and size.
    auto bar = std::make_shared<fw::MenuBar>();
    bar->Append(fw::MenuItem::New("FileMenu", "File"));
    w->SetMenuBar(bar);
    w->Show();
    EXPECT_EQ(w->Left(), 30);
    EXPECT_EQ(w->Top(), 60);
    EXPECT_EQ(w->Width(), 500);
    EXPECT_EQ(w->Height(), 300);
    // Measured on the Qt widget itself, so the bar cannot have taken its height out of the 300 of
    // the content.
    EXPECT_EQ(w->ContentWidget()->height(), 300);
    w->SetWidth(640);
    EXPECT_EQ(w->Width(), 640);
    w->MaxWidth = 700;
    // MaxWidth limits sizes set by the program as well: 900 is cut to 700.
    w->SetWidth(900);
    EXPECT_EQ(w->Width(), 700);
    w->SetBackColor(fw::Color(1, 2, 3));
    EXPECT_TRUE(w->HasBackColor());
    EXPECT_EQ(w->BackColor(), fw::Color(1, 2, 3));
    w->Close();

    // A dialog keeps the size the program gives it, before and after it opens.
    auto dialog = std::make_shared<LogWindow>(log, fw::WindowFrame::Modal);
    dialog->SetBounds(10, 20, 300, 40);
    dialog->Show();
    EXPECT_EQ(dialog->Width(), 300);
    EXPECT_EQ(dialog->Height(), 40);
    dialog->SetBounds(10, 20, 450, 300);
    EXPECT_EQ(dialog->Width(), 450);
    EXPECT_EQ(dialog->Height(), 300);
    // Equal minimum and maximum sizes are how Qt fixes a widget's size. The limits have to move
    // with each SetBounds, or the earlier 300 by 40 would block the change to 450 by 300.
    EXPECT_EQ(dialog->Widget()->minimumSize(), dialog->Widget()->maximumSize());
    dialog->Close();
}

TEST_F(WindowLife, ShowModalReturnsWhenTheWindowCloses) {
    std::vector<std::string> log;
    auto dialog = std::make_shared<LogWindow>(log, fw::WindowFrame::Modal);
    // The timer is set before ShowModal because that call blocks: the callback can run only inside
    // its event loop. Capturing by reference works since this scope is still alive while the loop
    // runs.
    QTimer::singleShot(20, [&] { dialog->Close(); });
    dialog->ShowModal();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(log.back(), "window closes");
    // Hiding ends the modal loop too.
    auto again = std::make_shared<LogWindow>(log, fw::WindowFrame::Modal);
    QTimer::singleShot(20, [&] { again->Hide(); });
    again->ShowModal();
    // Hiding ends the loop without closing the window, so it still needs the Close below.
    EXPECT_TRUE(again->IsOpen());
    EXPECT_FALSE(again->Visible());
    again->Close();
}

class StartUpApp : public fw::Application {
public:
    using fw::Application::Application;
    std::vector<std::string> log;
    // Kept as a member so that the window outlives the handler and can still be examined after Run
    // returns.
    std::shared_ptr<fw::Window> window;
    void Event_Open() override { log.push_back("open"); }
    void Event_NewDocument() override {
        log.push_back("new document");
        window = std::make_shared<fw::Window>();
        window->Show();
        // Closes the window once the loop is running. As it is the last one, this is what lets Run
        // return.
        QTimer::singleShot(10, [this] { window->Close(); });
    }
    // Logged so that an unexpected call breaks the comparison: the argument list holds only the
    // program name, with no document to open.
    void Event_OpenDocument(const fw::FolderItem&) override { log.push_back("open document"); }
    void Event_Close() override { log.push_back("close"); }
};

TEST(ApplicationRun, OpenThenNewDocumentAndTheLastWindowQuits) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    StartUpApp app(argc, argv);
    // Without this, closing the only window would not end the loop and the test would hang in Run.
    app.QuitOnLastWindowClosed = true;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "new document", "close"}));
    EXPECT_FALSE(app.window->IsOpen());
}

TEST(Screens, MainScreenHasAnArea) {
    ASSERT_GE(fw::ScreenCount(), 1);
    fw::ScreenInfo s = fw::Screen(0);
    EXPECT_GT(s.Width, 0);
    EXPECT_GT(s.AvailableHeight, 0);
    EXPECT_LE(s.AvailableWidth, s.Width);
    // Valid indexes end at the count minus one; one past them gives a record of zero width.
    EXPECT_EQ(fw::Screen(fw::ScreenCount()).Width, 0);
}

// ---- Canvas -----------------------------------------------------------------------------

class TestCanvas : public fw::Canvas {
public:
    explicit TestCanvas(fw::Window& w) : fw::Canvas(w) {}
    std::vector<std::string> log;
    // The answer Event_MouseDown gives: true claims the press, and the canvas then reports the
    // drag and release that follow.
    bool claim = true;
    int paints = 0;
    // Paints only the top-left 2 by 2 pixels, so whatever lies underneath stays visible to the
    // pixel checks elsewhere.
    void Event_Paint(fw::Graphics& g) override {
        ++paints;
        g.ForeColor = kRed;
        g.FillRect(0, 0, 2, 2);
    }
    bool Event_MouseDown(int x, int y) override {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return claim;
    }
    void Event_MouseDrag(int x, int y) override { log.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); }
    void Event_MouseUp(int x, int y) override { log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); }
    void Event_MouseMove(int x, int y) override { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
};

// sendEvent delivers at once, without the event loop. In Qt a move carries no button of its own,
// only the set of those held, and a release no longer counts the released button as held; callers
// pass held accordingly.
void Mouse(QWidget* w, QEvent::Type type, double x, double y, Qt::MouseButtons held) {
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

using CanvasTest = AppFixture;

TEST_F(CanvasTest, PaintErasesDrawsTheBackdropThenThePaintEvent) {
    auto w = std::make_shared<fw::Window>();
    w->SetBackColor(fw::Color(10, 20, 30));
    TestCanvas canvas(*w);
    canvas.SetBounds(5, 5, 20, 10);
    auto backdrop = fw::Picture::New(4, 4);
    backdrop->Graphics().ForeColor = kBlue;
    backdrop->Graphics().FillRect(0, 0, 4, 4);
    canvas.SetBackdrop(backdrop);
    w->Show();
    QApplication::processEvents();
    // Each pixel checked below shows one layer: (1,1) is inside the red 2 by 2, (3,3) is outside
    // it but inside the blue 4 by 4, and (10,5) is outside both.
    fw::Picture& shown = canvas.PaintNow();
    EXPECT_EQ(shown.Width(), 20);
    EXPECT_EQ(shown.Height(), 10);
    EXPECT_EQ(shown.Pixel(1, 1), kRed) << "the paint event, over the backdrop";
    EXPECT_EQ(shown.Pixel(3, 3), kBlue) << "the backdrop";
    EXPECT_EQ(shown.Pixel(10, 5), fw::Color(10, 20, 30)) << "the window's background colour";

    // Drawing outside a paint lands on the same surface and stays until the
    // next full repaint; Refresh(false) paints over without erasing.
    fw::Graphics& g = canvas.Graphics();
    EXPECT_EQ(&g, &shown.Graphics());
    g.ForeColor = kWhite;
    // Covers x from 10 to 14 and y from 0 to 4, clear of the backdrop and the paint event, so
    // (12,2) changes only if the surface is erased.
    g.FillRect(10, 0, 5, 5);
    EXPECT_EQ(canvas.Surface().Pixel(12, 2), kWhite);
    QApplication::processEvents();
    EXPECT_EQ(canvas.Surface().Pixel(12, 2), kWhite) << "shown, not painted over";
    canvas.Refresh(false);
    QApplication::processEvents();
    EXPECT_EQ(canvas.Surface().Pixel(12, 2), kWhite);
    EXPECT_EQ(canvas.Surface().Pixel(1, 1), kRed);
    // Erasing first brings the window's background colour back at (12,2).
    canvas.Refresh(true);
    QApplication::processEvents();
    EXPECT_EQ(canvas.Surface().Pixel(12, 2), fw::Color(10, 20, 30));
    // A lower bound, because showing the window may cause paints beyond PaintNow and the two
    // refreshes.
    EXPECT_GE(canvas.paints, 3);

    // The surface follows the canvas's size.
    canvas.SetWidth(33);
    EXPECT_EQ(canvas.Graphics().Width(), 33);
    w->Close();
}

TEST_F(CanvasTest, OnlyAClaimedPressIsFollowedByDragAndUp) {
    auto w = std::make_shared<fw::Window>();
    TestCanvas canvas(*w);
    canvas.SetBounds(0, 0, 50, 50);
    w->Show();
    QWidget* v = canvas.Widget();
    Mouse(v, QEvent::MouseMove, 3, 4, Qt::NoButton);
    // Fractions are cut off, not rounded: 10.7 must be logged as 10.
    Mouse(v, QEvent::MouseButtonPress, 10.7, 12.2, Qt::LeftButton);
    Mouse(v, QEvent::MouseMove, 11, 13, Qt::LeftButton);
    Mouse(v, QEvent::MouseButtonRelease, 12, 14, Qt::NoButton);
    // After an unclaimed press, movement is reported as a plain move although the button is held,
    // and the release is not reported at all.
    canvas.claim = false;
    Mouse(v, QEvent::MouseButtonPress, 20, 20, Qt::LeftButton);
    Mouse(v, QEvent::MouseMove, 21, 21, Qt::LeftButton);
    Mouse(v, QEvent::MouseButtonRelease, 22, 22, Qt::NoButton);
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"move 3,4", "down 10,12", "drag 11,13", "up 12,14", "down 20,20",
                                                    "move 21,21"}));
    canvas.SetMouseCursor(fw::MouseCursor::ClosedHand);
    EXPECT_EQ(v->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(canvas.Cursor(), fw::MouseCursor::ClosedHand);
    w->Close();
}

TEST_F(CanvasTest, ControlsOutliveTheirWindowsWidgets) {
    auto w = std::make_shared<fw::Window>();
    auto canvas = std::make_unique<TestCanvas>(*w);
    // Set before the window is shown; the widget must carry both states once it is.
    canvas->SetVisible(false);
    canvas->SetEnabled(false);
    w->Show();
    EXPECT_FALSE(canvas->Widget()->isVisible());
    EXPECT_FALSE(canvas->Widget()->isEnabled());
    w->Close();
    // Objects released with deleteLater are destroyed only when their DeferredDelete event is
    // delivered. This forces delivery, so the checks below run with such widgets really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(canvas->Widget(), nullptr);
    canvas->Refresh();
    canvas->SetBounds(0, 0, 10, 10);
    canvas->Graphics().FillRect(0, 0, 2, 2);  // still a surface to draw on
    // Destroys the control after its widget but while the window object still exists, an order its
    // destructor has to cope with.
    canvas.reset();
}

}  // namespace
