/*
 * Turns each drag event into an updated frame text and a freshly built pair of pictures for the
 * canvas to lay over its view. The frame text in the document is the only state carried from one
 * event to the next.
 */
#include "render/SelectionFrame.h"

#include <algorithm>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "geometry/ModuleDessin.h"
#include "render/Redraw.h"

void DessinCadreSelectionTransparent_Graphics(DocumentModel& doc, int32_t x, int32_t y, const VueCanvas& vue) {
    using ModuleDessin::MatriceEcritureElementIJ;
    using ModuleDessin::MatriceLectureElementIJ;
    std::string& cadre = doc.CadreSelection;
    // Fewer than four cells means no drag has begun, so both corners start at the pointer.
    if (fw::CountFields(fw::NthFieldView(cadre, "/", 1), ";") < 4)
        cadre = fw::Str(x) + ";" + fw::Str(y) + ";" + fw::Str(x) + ";" + fw::Str(y);
    cadre = MatriceEcritureElementIJ(cadre, 1, 3, "/", ";", fw::Str(x));
    cadre = MatriceEcritureElementIJ(cadre, 1, 4, "/", ";", fw::Str(y));
    double x1 = fw::Val(MatriceLectureElementIJ(cadre, 1, 1, "/", ";"));
    double y1 = fw::Val(MatriceLectureElementIJ(cadre, 1, 2, "/", ";"));
    double x2 = fw::Val(MatriceLectureElementIJ(cadre, 1, 3, "/", ";"));
    double y2 = fw::Val(MatriceLectureElementIJ(cadre, 1, 4, "/", ";"));
    // Only the local copies are put in order; the stored text keeps its starting corner for the
    // next event. From 50;40 dragged to 20;70, the text stays 50;40;20;70 while the rectangle runs
    // from 20,40 with size 30 by 30.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);

    // An unplugged canvas measures 0 by 0, so each side is raised to at least 1 pixel.
    const int32_t w = std::max(1, vue.L()), h = std::max(1, vue.H());
    fw::PicturePtr voile = fw::Picture::New(w, h, 32);
    fw::PicturePtr masque = fw::Picture::New(w, h, 32);
    fw::Graphics& gv = voile->Graphics();
    gv.ForeColor = fw::Color(0, 0, 0);
    gv.FillRect(0, 0, voile->Width(), voile->Height());
    fw::Graphics& gm = masque->Graphics();
    gm.ForeColor = fw::Color(100, 100, 100);
    gm.FillRect(0, 0, masque->Width(), masque->Height());
    // The white goes on after the grey, which would otherwise cover it.
    gm.ForeColor = fw::Color(255, 255, 255);
    gm.FillRect(fw::ToInt32(x1), fw::ToInt32(y1), fw::ToInt32(x2 - x1), fw::ToInt32(y2 - y1));

    doc.CanvasImage1.DessinMasque = true;
    if (vue.AfficherVoile) vue.AfficherVoile(voile, masque);
}
