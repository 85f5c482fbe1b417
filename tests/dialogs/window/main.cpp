// One parameter dialog on a display, filled with sample values, in a given
// language; with a file name, the screen is saved to it and the program ends.
// Not a test: vm_dialog_window courbes|grille|affichage [language] [file.png]
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstring>
#include <string>

#include "app/Globals.h"
#include "app/Translation.h"
#include "dialogs/WindowAffichage.h"
#include "dialogs/WindowCourbes.h"
#include "dialogs/WindowGrille.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string quoi = argc > 1 ? argv[1] : "courbes";
    // Chosen before TraductionFenetre and before any dialog is created, so that the captions come
    // out in this language.
    Globals::LangueCompilation = argc > 2 ? argv[2] : "english";
    ModuleTraduction::TraductionFenetre();
    const double pi = 3.141592653589793;
    // Element 0 is only a filler: the loop below copies elements 1 to 20, keeping the numbering of
    // the palette.
    const double courbe[21] = {0,   20,  1,   1,   pi / 4, 1.2, 2 * pi / 3, 0.7, 1,   1,  pi / 2,
                               0.1, 0.1, 1.2, 0.5, 1.2,    0.5, pi / 6,     pi / 4, pi / 3, 3};
    for (int i = 1; i <= 20; ++i) Globals::ListeParametresCourbeDoublePalette[i] = courbe[i];
    Globals::ListeParametresCourbeStringPalette[1] = "arrondi";
    Globals::ListeParametresCourbeBooleanPalette[5] = true;
    for (int i : {1, 3, 4, 5, 6, 15, 17}) Globals::ListeParametresAffichagePalette[i] = true;
    Globals::ListeParametresGrilleBooleanPalette[1] = Globals::ListeParametresGrilleBooleanPalette[5] = true;
    Globals::ListeParametresGrilleDoublePalette[1] = 60;
    Globals::ListeParametresGrilleStringPalette[1] = "carree";

    std::shared_ptr<fw::Window> dialogue;
    // Any other word, including a misspelt one, falls through to the curve dialog.
    if (quoi == "grille") dialogue = WindowGrille::Instance();
    else if (quoi == "affichage") dialogue = WindowAffichage::Instance();
    else dialogue = WindowCourbes::Instance();
    if (argc > 3) {
        const QString fichier = QString::fromLocal8Bit(argv[3]);
        // Queued before ShowModal, which holds up main until the dialog closes. The 800
        // milliseconds leave time for it to be drawn, and window 0 stands for the whole screen.
        // The captured pointer keeps the dialog alive until the timer has closed it.
        QTimer::singleShot(800, [fichier, dialogue] {
            if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(fichier);
            dialogue->Close();
            QApplication::quit();
        });
    }
    dialogue->ShowModal();
    return 0;
}
