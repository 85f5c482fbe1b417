// What the whole-application tests share: a document window made by the
// application object (tests/document_ui/DocumentUiFixture.h), driven through
// Qt mouse events on its controls' widgets as a user drives it, and the
// canvas read back as it shows on screen.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/Globals.h"
#include "document/ParameterExchange.h"
#include "tests/document_ui/DocumentUiFixture.h"

namespace integration {

// A press and a release of the left button at (x, y) in the widget's pixels,
// as the window system delivers them.
inline void Clic(QWidget* w, int x, int y) {
    const QPointF local(x + 0.5, y + 0.5);
    const QPointF global = QPointF(w->mapToGlobal(local.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// What the canvas shows, as the screen gets it.
inline QImage Vue(ClasseCanvasImage& canvas) {
    QApplication::processEvents();
    return canvas.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels in which two pictures differ (every pixel when the sizes differ).
inline long PixelsDifferents(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height() + 1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((la[x] & 0xffffff) != (lb[x] & 0xffffff)) ++n;
    }
    return n;
}

// The colours of a new document's drawing (its outlines are black, its median
// lines dark blue). Anti-aliased edges blend two of them: a pixel is taken
// for a colour within a tolerance of it.
enum class Teinte { ArrierePlan, Fond, Graphe };
inline QRgb Rgb(Teinte t) {
    switch (t) {
        case Teinte::ArrierePlan: return qRgb(64, 76, 127);  // the canvas colour, between the bands
        case Teinte::Fond: return qRgb(189, 227, 140);       // inside the bands
        case Teinte::Graphe: return qRgb(255, 0, 0);         // links and points
    }
    return 0;
}
inline bool Pres(QRgb c, Teinte t, int tolerance = 30) {
    const QRgb r = Rgb(t);
    const int dr = qRed(c) - qRed(r), dg = qGreen(c) - qGreen(r), db = qBlue(c) - qBlue(r);
    return dr * dr + dg * dg + db * db <= tolerance * tolerance;
}

// With VM_CAPTURES naming a folder (tests/integration/screenshots.sh sets it
// under a virtual display), the pictures a test looks at are saved there to
// be looked at too.
inline void Capture(const QImage& image, const std::string& nom) {
    const char* dossier = std::getenv("VM_CAPTURES");
    if (!dossier || !*dossier) return;
    QDir().mkpath(dossier);
    image.save(QString::fromStdString(std::string(dossier) + "/" + nom + ".png"));
}
inline void CaptureFenetre(WDocument& w, const std::string& nom) {
    if (!std::getenv("VM_CAPTURES")) return;
    QApplication::processEvents();
    QWidget* canvas = w.CanvasImage1()->Widget();
    Capture(canvas->window()->grab().toImage(), nom);
}

class FenetreTest : public doctest::DocumentUiTest {
protected:
    // A click on the drawing canvas at canvas pixel (x, y).
    void ClicCanvas(WDocument& w, int x, int y) { Clic(w.CanvasImage1()->Widget(), x, y); }
    // A press on the tool palette's button `index` (0 create point, 5 the
    // crossing "1", ...).
    void Outil(WDocument& w, int index) { Clic(w.CanvasLiaison(index)->Widget(), 3, 3); }

    // The points of an n x n grid `pas` pixels apart from (x0, y0), clicked
    // row by row with the create-point tool; `apres` runs after each click.
    void Points(WDocument& w, int n, int x0, int y0, int pas, const std::function<void()>& apres = {}) {
        Outil(w, 0);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                ClicCanvas(w, x0 + i * pas, y0 + j * pas);
                if (apres) apres();
            }
    }
    // Every pair of neighbours of that grid (right, then below) linked with
    // the crossing tool; `apres` runs after each link.
    void Liens(WDocument& w, int n, int x0, int y0, int pas, const std::function<void()>& apres = {}) {
        Outil(w, 5);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int x = x0 + i * pas, y = y0 + j * pas;
                for (const auto& [dx, dy] : {std::pair{pas, 0}, std::pair{0, pas}}) {
                    if ((dx && i + 1 >= n) || (dy && j + 1 >= n)) continue;
                    ClicCanvas(w, x, y);
                    ClicCanvas(w, x + dx, y + dy);
                    if (apres) apres();
                }
            }
    }
    // The knot of n x n points drawn with the tools.
    void Noeud(WDocument& w, int n = 5, int x0 = 60, int y0 = 60, int pas = 30) {
        Points(w, n, x0, y0, pas);
        Liens(w, n, x0, y0, pas);
    }

    // Display switch n on or off as the display settings dialog sets it: its
    // values taken from the document, switch n changed, OK.
    void Affichage(WDocument& w, int n, bool on) {
        DocumentModel& d = w.Document();
        ParameterExchange::CycleDialogue(d, ParameterExchange::ChargementParametresAffichage, [&] {
            Globals::ListeParametresAffichagePalette[static_cast<size_t>(n)] = on;
            Globals::AppliquerParametresPalette = true;
        });
        QApplication::processEvents();
    }
};

}  // namespace integration
