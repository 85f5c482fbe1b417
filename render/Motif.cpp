/*
 * Draws a fabric picture and repeats a rectangular part of it as a tile. DessinDuTissuEnEntier
 * paints the layers, takes the tile's box from the selection or the graph's points, records its
 * corners, then cuts that part out of the painted picture and lays it back over the same picture,
 * so painting must be finished before the cut. DessinMotif only repeats a ready picture over the
 * canvas page. The box and corner helpers also serve render/Redraw.cpp.
 */
#include "render/Motif.h"

#include <algorithm>
#include <utility>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "framework/ui/PictureTiling.h"
#include "graph/SurfaceDessin.h"
#include "render/Layers.h"

BoiteDuMotif BoiteDesPoints(DocumentModel& doc, int32_t largeurCanvas, int32_t hauteurCanvas) {
    BoiteDuMotif b;
    // With no points the box stays inverted, and callers reject it by its size: on an 800 x 600
    // canvas Gauche is 800 and Droite 0, a width of -800.
    b.Gauche = largeurCanvas;
    b.Haut = hauteurCanvas;
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 0; r < t.ListCount(); ++r) {
        const double x = t.X(r), y = t.Y(r);
        if (x < b.Gauche) b.Gauche = x;
        if (y < b.Haut) b.Haut = y;
        if (x > b.Droite) b.Droite = x;
        if (y > b.Bas) b.Bas = y;
        doc.BackgroundTask();
    }
    return b;
}

BoiteDuMotif BoiteDeLaSelection(const DocumentModel& doc) {
    BoiteDuMotif b;
    b.Gauche = doc.LeftSelection;
    b.Haut = doc.TopSelection;
    b.Droite = b.Gauche + doc.LargeurSelection;
    b.Bas = b.Haut + doc.HauteurSelection;
    return b;
}

void EcrireLesCoinsDuMotif(DocumentModel& doc, const BoiteDuMotif& b) {
    doc.MotifTissusCoinHautGauche = fw::Str(b.Gauche) + ";" + fw::Str(b.Haut);
    doc.MotifTissusCoinBasDroit = fw::Str(b.Droite) + ";" + fw::Str(b.Bas);
}

void DessinMotif(DocumentModel& doc, int32_t largeurCanvas, int32_t hauteurCanvas) {
    const std::shared_ptr<fw::Picture> tuile = doc.CanvasSelectionImage;
    const std::shared_ptr<fw::Picture> page = doc.CanvasImage1.ImageFond;
    if (!tuile || !page) return;
    fw::TilePicture(page->Graphics(), *tuile, largeurCanvas, hauteurCanvas, fw::TileOrder::ColumnsFirst);
}

std::shared_ptr<fw::Picture> DessinDuTissuEnEntier(DocumentModel& doc, int32_t largeur, int32_t hauteur,
                                                    int32_t largeurCanvas, int32_t hauteurCanvas) {
    std::shared_ptr<fw::Picture> image = fw::Picture::New(largeur, hauteur, 32);
    {
        SurfaceGraphics g(image->Graphics());
        g.SetForeColor(doc.CouleurFondCanvas);
        g.FillRect(0, 0, largeur, hauteur);
        const auto& aff = doc.ListeParametresAffichageWindow;
        // The array order is the painting order: later layers cover earlier ones, so the under
        // halves come before the over halves.
        const std::pair<int, const std::shared_ptr<fw::Group2D>*> calques[] = {
            {9, &doc.PolygonesGroup2D},
            {8, &doc.PolygonesEntrelacsGroup2D},
            {5, &doc.BandelettesFondDessousGroup2D},
            {4, &doc.BandelettesContourDessousGroup2D},
            {3, &doc.BandelettesDessousGroup2D},
            {5, &doc.BandelettesFondDessusGroup2D},
            {4, &doc.BandelettesContourDessusGroup2D},
            {3, &doc.BandelettesDessusGroup2D},
        };
        for (const auto& [interrupteur, calque] : calques)
            if (aff[static_cast<size_t>(interrupteur)] && *calque) g.DrawObject(*calque);
        if (fw::SameText(doc.PopupMenuTypeEntrelacsText, "Kolam 1")) DessinDesPointsDuGraphe(doc, g);
    }

    const bool selection = doc.SelectionNonVide || doc.SelectionCopieNonVide;
    const BoiteDuMotif b = selection ? BoiteDeLaSelection(doc) : BoiteDesPoints(doc, largeurCanvas, hauteurCanvas);
    // Written before the size test, so the corners are recorded even when no tile is laid.
    EcrireLesCoinsDuMotif(doc, b);

    const double pasX = b.Droite - b.Gauche, pasY = b.Bas - b.Haut;
    // The negated comparisons also catch a size that is not a number, which a plain <= 0 test
    // would let through.
    if (!(pasX > 0) || !(pasY > 0)) return image;
    // A rectangle narrower or lower than one whole pixel gives no tile to lay.
    // The tile holds a part of the picture, so it is never larger than the
    // picture: a copy wider or taller than it covers it whole from (0, 0) and
    // the next ones start outside, so the bound changes no pixel.
    const int32_t w = std::min(fw::ToInt32(pasX), largeur), h = std::min(fw::ToInt32(pasY), hauteur);
    if (w < 1 || h < 1) return image;
    const std::shared_ptr<fw::Picture> tuile = image->Part(fw::ToInt32(b.Gauche), fw::ToInt32(b.Haut), w, h);
    // Stepping by the unrounded size keeps rounding from adding up: with a width of 40.5 the third
    // copy is due at 81, not at 80.
    fw::TilePicture(image->Graphics(), *tuile, largeur, hauteur, pasX, pasY, fw::TileOrder::RowsFirst);
    return image;
}
