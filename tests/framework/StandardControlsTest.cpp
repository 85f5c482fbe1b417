/*
 * Drives the standard controls through their own methods and, for buttons, through key events,
 * then checks their state and how often their handlers ran. Each test makes a window first and
 * builds the controls on it. Handlers that count are attached before the step under test, so the
 * counters show which changes are reported and which are silent. Windows are shown only where real
 * visibility or key handling matters.
 */
#include "framework/ui/StandardControls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

#include "framework/ui/Window.h"

namespace {

TEST(StandardControls, TabPanelShowsOnlyTheCurrentTabsControls) {
    auto w = std::make_shared<fw::Window>();
    fw::TabPanel tabs(*w);
    for (const char* t : {"One", "Two & more"}) tabs.AddTab(t);
    fw::Label onFirst(*w), onSecond(*w), hidden(*w);
    tabs.Place(onFirst, 0);
    tabs.Place(onSecond, 1);
    hidden.SetVisible(false);
    tabs.Place(hidden, 1);
    // Qt calls a widget visible only when its parents are shown as well, so the checks below need
    // the window open.
    w->Show();
    EXPECT_EQ(tabs.Caption(1), "Two & more");
    EXPECT_TRUE(onFirst.Widget()->isVisible());
    EXPECT_FALSE(onSecond.Widget()->isVisible());
    int changes = 0;
    tabs.OnChange = [&] { ++changes; };
    // Visibility now needs both conditions: the control's tab is current and its own setting is
    // on. `hidden` meets only the first until SetVisible(true) below.
    tabs.SetValue(1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(onFirst.Widget()->isVisible());
    EXPECT_TRUE(onSecond.Widget()->isVisible());
    EXPECT_FALSE(hidden.Widget()->isVisible()) << "a control hidden itself stays hidden";
    EXPECT_TRUE(onFirst.Visible()) << "its own setting is untouched";
    hidden.SetVisible(true);
    EXPECT_TRUE(hidden.Widget()->isVisible());
    EXPECT_EQ(tabs.TabOf(onSecond), 1);
    w->Close();
}

TEST(StandardControls, PopupMenuFillsWithoutChoosingAndReportsChoices) {
    auto w = std::make_shared<fw::Window>();
    fw::PopupMenu menu(*w);
    int changes = 0;
    menu.OnChange = [&] { ++changes; };
    // The handler is already attached, so a row that selected itself on being added would be
    // counted.
    for (const char* row : {"english", "français"}) menu.AddRow(row);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(menu.ListIndex(), -1);
    EXPECT_EQ(menu.Text(), "");
    menu.SetListIndex(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menu.Text(), "français");
    EXPECT_EQ(menu.List(5), "");
    menu.SetListIndex(9);  // out of range: none
    EXPECT_EQ(menu.ListIndex(), -1);
    menu.DeleteAllRows();
    EXPECT_EQ(menu.ListCount(), 0);
}

TEST(StandardControls, TextFieldMaskAdmitsTwoDigits) {
    auto w = std::make_shared<fw::Window>();
    fw::TextField field(*w);
    std::vector<std::string> seen;
    field.OnTextChange = [&] { seen.push_back(field.Text()); };
    field.SetMask("##");
    // The characters go in one at a time: 4 is taken, a is refused, 2 is taken and 7 finds the
    // mask full. Each accepted character is reported once, with the text already updated.
    field.Type("4a27");
    EXPECT_EQ(field.Text(), "42");
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "42"}));
    // The refused text leaves the field empty; the earlier "42" does not come back.
    field.SetText("123");
    EXPECT_EQ(field.Text(), "") << "a text the mask refuses is not entered";
    field.SetText("7");
    field.Backspace();
    EXPECT_EQ(field.Text(), "");
    field.SetMask("");
    field.Type("any text");
    EXPECT_EQ(field.Text(), "any text");
}

TEST(StandardControls, TextAreaStylesAndSelectionCountCharacters) {
    auto w = std::make_shared<fw::Window>();
    fw::TextArea area(*w);
    area.SetTextSize(11);
    area.SetText("one\rtwo\r\nthree");
    EXPECT_EQ(area.Text(), "one\ntwo\nthree");
    area.SetText("");
    // Size 0 keeps the area's own size, 11. This piece fills positions 0 to 5 and the next one 6
    // to 10; counted in UTF-8 bytes, the accented letters would shift the later positions.
    area.AppendText("héllo ", 0, true);
    area.AppendText("wörld", 20);
    EXPECT_EQ(area.Text(), "héllo wörld");
    EXPECT_TRUE(area.BoldAt(1));
    EXPECT_FALSE(area.BoldAt(7));
    EXPECT_EQ(area.TextSizeAt(0), 11);
    EXPECT_EQ(area.TextSizeAt(8), 20);
    area.SetSelStart(6);
    area.SetSelLength(3);
    EXPECT_EQ(area.SelText(), "wör");
    EXPECT_EQ(area.SelStart(), 6);
    // Changes only the selected positions 6 to 8, so position 10 keeps its 20.
    area.SetSelTextSize(30);
    EXPECT_EQ(area.TextSizeAt(7), 30);
    EXPECT_EQ(area.TextSizeAt(10), 20);
    area.SetSelStart(-1);
    area.SetSelLength(0);
    EXPECT_EQ(area.SelStart(), 11) << "-1 stands for the end";
    EXPECT_EQ(area.SelLength(), 0);
}

TEST(StandardControls, ButtonsAnswerTheirKeysAndNotWhenDisabled) {
    auto w = std::make_shared<fw::Window>(fw::WindowFrame::Modal);
    fw::PushButton ok(*w), cancel(*w), other(*w);
    int oks = 0, cancels = 0, others = 0;
    ok.OnAction = [&] { ++oks; };
    cancel.OnAction = [&] { ++cancels; };
    other.OnAction = [&] { ++others; };
    ok.SetDefault(true);
    cancel.SetCancel(true);
    w->Show();
    auto press = [&](Qt::Key key) {
        // sendEvent delivers the key before it returns, so the counters can be read right after.
        // Return and Enter are separate Qt keys, and both must reach the default button.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w->ContentWidget(), &e);
    };
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    press(Qt::Key_Escape);
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(others, 0);
    ok.SetEnabled(false);
    press(Qt::Key_Return);
    // A disabled button ignores a direct push as well as its key.
    ok.Push();
    EXPECT_EQ(oks, 2);
    other.Push();
    EXPECT_EQ(others, 1);
    w->Close();
}

TEST(StandardControls, CheckBoxAndProgressBar) {
    auto w = std::make_shared<fw::Window>();
    fw::CheckBox box(*w);
    int actions = 0;
    box.OnAction = [&] { ++actions; };
    box.SetValue(true);
    box.SetValue(true);
    EXPECT_TRUE(box.Value());
    EXPECT_EQ(actions, 1) << "only a change is an action";
    fw::ProgressBar bar(*w);
    EXPECT_EQ(bar.Maximum(), 100);
    // Values are held between 0 and the maximum: -5 becomes 0, and 75 becomes 40 once the maximum
    // is 40.
    bar.SetValue(-5);
    EXPECT_EQ(bar.Value(), 0);
    bar.SetMaximum(40);
    bar.SetValue(75);
    EXPECT_EQ(bar.Value(), 40);
}

}  // namespace
