// The selection row: the eight transformation buttons follow the selection
// from the window's opening on, and at every menu update after it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "DocumentUiFixture.h"

namespace doctest {
namespace {

TEST_F(DocumentUiTest, TheTransformationButtonsFollowTheSelectionFromTheOpening) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    auto actifs = [&](bool attendu, const char* quand) {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(w->CanvasModification(i)->Enabled(), attendu) << quand << ", button " << i;
    };
    actifs(false, "at opening, nothing selected");
    // A disabled button takes no click.
    ClassBouton& b = *w->CanvasModification(2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), b.Widget()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b.Widget(), &press);
    EXPECT_FALSE(b.EtatBouton());

    d.SelectionNonVide = true;
    w->EnableMenuItems();
    actifs(true, "points selected");
    d.SelectionNonVide = false;
    w->EnableMenuItems();
    actifs(false, "selection cleared");
}

}  // namespace
}  // namespace doctest
