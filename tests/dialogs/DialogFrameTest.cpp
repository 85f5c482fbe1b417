// The window frame that the four parameter dialogs share: a title bar, a
// close box and a minimise box, no zoom box, a size the user cannot change.
#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <memory>

#include "dialogs/WindowAffichage.h"
#include "dialogs/WindowCouleurs.h"
#include "dialogs/WindowCourbes.h"
#include "dialogs/WindowGrille.h"
#include "tests/dialogs/DialogsTestSupport.h"

namespace {

using dialogstest::DialogueTest;

class DialogFrame : public DialogueTest {};

TEST_F(DialogFrame, TitleBarCloseAndMinimiseBoxesNoZoomAndAFixedSize) {
    const struct {
        const char* nom;
        std::function<std::shared_ptr<DialogueParametres>()> ouvrir;
        int largeur, hauteur;
    } cas[] = {
        {"curves", [] { return WindowCourbes::Instance(); }, 448, 504},
        {"display", [] { return WindowAffichage::Instance(); }, 468, 401},
        {"grid", [] { return WindowGrille::Instance(); }, 219, 267},
        {"colours", [] { return WindowCouleurs::Instance(); }, 448, 504},
    };
    for (const auto& c : cas) {
        std::shared_ptr<DialogueParametres> d = c.ouvrir();
        d->Show();
        QWidget* fenetre = d->Widget();
        ASSERT_TRUE(fenetre) << c.nom;
        const Qt::WindowFlags f = fenetre->windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint)) << c.nom;
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint)) << c.nom;
        EXPECT_TRUE(f.testFlag(Qt::WindowMinimizeButtonHint)) << c.nom;
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint)) << c.nom;
        EXPECT_FALSE(d->ZoomIcon) << c.nom;
        EXPECT_EQ(d->Width(), c.largeur) << c.nom;
        EXPECT_EQ(d->Height(), c.hauteur) << c.nom;
        EXPECT_EQ(fenetre->minimumSize(), fenetre->maximumSize()) << c.nom;
        // The minimise box does what it says.
        d->Minimize();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->IsMinimized()) << c.nom;
        d->Close();
    }
}

}  // namespace
