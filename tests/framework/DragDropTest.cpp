// Text drag and drop between canvases: a press that starts a drag is still a
// plain click when the mouse does not move; the drag carries the text and its
// outline; a canvas receives dropped text only once it accepts it, and only
// text.
#include "framework/ui/DragDrop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/ui/Application.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Window.h"

namespace {

struct DragFixture : ::testing::Test {
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    fw::Application app{argc, argv};
    DragFixture() { app.QuitOnLastWindowClosed = false; }
    ~DragFixture() override { fw::DragItem::Handler() = nullptr; }
};

// A canvas that starts a drag of `text` from every press and claims it, and
// notes what reaches it.
class Source : public fw::Canvas {
public:
    Source(fw::Window& w, std::vector<std::string>& log) : fw::Canvas(w), log_(log) {}
    std::string text = "64;76;127;Source";
    bool Event_MouseDown(int x, int y) override {
        fw::DragItem d(ParentWindow(), Left() + 2, Top() + 3, 20, 10);
        d.Text = text;
        d.Drag();
        log_.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    void Event_MouseDrag(int x, int y) override { log_.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); }
    void Event_MouseUp(int x, int y) override { log_.push_back("up " + std::to_string(x) + "," + std::to_string(y)); }
    void Event_DropObject(fw::DragItem& item, int) override { log_.push_back("dropped " + item.Text); }

private:
    std::vector<std::string>& log_;
};

void Send(fw::Control& c, QEvent::Type type, int x, int y, Qt::MouseButtons held) {
    QWidget* w = c.Widget();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A drag of `data` entering the canvas's widget and dropped there, as the
// platform delivers it; whether the widget took the drop.
bool Drop(fw::Control& c, QMimeData& data) {
    QDragEnterEvent entree(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c.Widget(), &entree);
    if (!entree.isAccepted()) return false;
    QDropEvent e(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c.Widget(), &e);
    return e.isAccepted();
}

TEST_F(DragFixture, APressThatStartsADragIsAPlainClickWhenTheMouseStaysStill) {
    fw::Window w;
    w.SetBounds(40, 40, 300, 200);
    std::vector<std::string> log;
    Source s(w, log);
    s.SetBounds(10, 10, 50, 30);
    Send(s, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton);
    // A move shorter than the drag distance is still part of the click.
    Send(s, QEvent::MouseMove, 6, 6, Qt::LeftButton);
    Send(s, QEvent::MouseButtonRelease, 6, 6, Qt::NoButton);
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,6", "drag 6,6", "up 6,6"}));
    // The drag died with the click: nothing waits for the next canvas's press.
    fw::DragItem left;
    EXPECT_FALSE(fw::detail::TakePendingDrag(left));
}

TEST_F(DragFixture, OnceTheMouseMovesThePlatformsDragTakesTheRestOfTheClick) {
    fw::Window w;
    w.SetBounds(40, 40, 300, 200);
    std::vector<std::string> log;
    Source s(w, log);
    s.SetBounds(10, 10, 50, 30);
    Send(s, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton);
    Send(s, QEvent::MouseMove, 5 + QApplication::startDragDistance(), 6, Qt::LeftButton);
    Send(s, QEvent::MouseMove, 40, 20, Qt::LeftButton);
    Send(s, QEvent::MouseButtonRelease, 40, 20, Qt::NoButton);
    // No drag step and no release reach the source once the drag began.
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,6"}));
}

TEST_F(DragFixture, AHandlerCarriesTheDragOutWithItsTextAndOutline) {
    fw::Window w;
    w.SetBounds(40, 40, 300, 200);
    std::vector<std::string> log;
    Source s(w, log);
    s.SetBounds(10, 10, 50, 30);
    std::vector<fw::DragItem> drags;
    fw::DragItem::Handler() = [&](const fw::DragItem& d) { drags.push_back(d); };
    Send(s, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].Text, "64;76;127;Source");
    EXPECT_EQ(drags[0].ParentWindow, &w);
    EXPECT_EQ(drags[0].Left, 12);
    EXPECT_EQ(drags[0].Top, 13);
    EXPECT_EQ(drags[0].Width, 20);
    EXPECT_EQ(drags[0].Height, 10);
    // The handler ran inside the press, before the press handler went on.
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,6"}));
}

TEST_F(DragFixture, ACanvasTakesDroppedTextOnlyOnceItAcceptsIt) {
    fw::Window w;
    w.SetBounds(40, 40, 300, 200);
    std::vector<std::string> log;
    Source cible(w, log);
    cible.SetBounds(100, 10, 40, 40);
    EXPECT_FALSE(cible.AcceptsTextDrop());
    QMimeData texte;
    texte.setText("12;200;3;Elsewhere");
    EXPECT_FALSE(Drop(cible, texte));
    EXPECT_TRUE(log.empty());

    cible.AcceptTextDrop();
    EXPECT_TRUE(cible.AcceptsTextDrop());
    EXPECT_TRUE(cible.Widget()->acceptDrops());
    EXPECT_TRUE(Drop(cible, texte));
    EXPECT_EQ(log, (std::vector<std::string>{"dropped 12;200;3;Elsewhere"}));

    // Data without text is not a drop for it.
    QMimeData image;
    image.setData("application/octet-stream", QByteArray("xyz"));
    EXPECT_FALSE(Drop(cible, image));
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
