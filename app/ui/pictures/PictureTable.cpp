/*
 * Lists the interface pictures as rows of file name, size, frame kind and drawing function, and
 * turns a row into a finished image. RenderPicture fills a fresh image with the ground colour,
 * paints the frame, calls the row's drawing function on the same painter and converts the result
 * to the promised format. The frame helpers and the two button masks share CornerRadius, so a mask
 * and the button face of the same size keep the same outline. Geometry changed in one of them has
 * to be changed in the others too.
 */
#include "Drawings.h"
#include "Pictures.h"
#include "Style.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace Pictures {

// The table is built on the first call and the same vector is returned afterwards, so references
// to its entries stay valid while the program runs. The width and height of a row set the image
// size and are also what the drawing function receives. One function may stand in several rows:
// MaskOff serves 30, 50 and 90 pixels, the sizes that the button faces use.
const std::vector<PictureEntry>& PictureTable() {
  using F = Frame;
  // File names are the application's own, letter case and the four names
  // that differ from their picture's name included.
  static const std::vector<PictureEntry> table = {
      // Masks of the two-state buttons, by size family.
      {"Fond_ClassBouton_MasqueOff_30px.png", 30, 30, F::Mask, MaskOff},
      {"Fond_ClassBouton_MasqueOn_30px.png", 30, 30, F::Mask, MaskOn},
      {"Fond_ClassBouton_MasqueOff_50px.png", 50, 50, F::Mask, MaskOff},
      {"Fond_ClassBouton_MasqueOn_50px.png", 50, 50, F::Mask, MaskOn},
      {"Fond_ClassBouton_MasqueOff_90px.png", 90, 90, F::Mask, MaskOff},
      {"Fond_ClassBouton_MasqueOn_90px.png", 90, 90, F::Mask, MaskOn},

      // Tool palette: point tools, link kinds, hand.
      {"BoutonLiaisonCreerPoint.png", 30, 30, F::ButtonFace, CreatePoint},
      {"BoutonLiaisonEffacerPoint.png", 30, 30, F::ButtonFace, ErasePoint},
      {"BoutonLiaisonDeplacerPoint.png", 30, 30, F::ButtonFace, MovePoint},
      {"BoutonLiaisonSelection.png", 30, 30, F::ButtonFace, SelectionFrame},
      {"BoutonLiaisonEffacerLiaison.png", 30, 30, F::ButtonFace, EraseLink},
      {"BoutonLiaisonPlus.png", 30, 30, F::ButtonFace, LinkPositive},
      {"BoutonLiaisonT.png", 30, 30, F::ButtonFace, LinkTransverseWall},
      {"BoutonLiaisonPlusSONE.png", 30, 30, F::ButtonFace, LinkCrossingSwNe},
      {"BoutonLiaisonTE.png", 30, 30, F::ButtonFace, LinkTransverseWallNeSe},
      {"BoutonLiaisonLN.png", 30, 30, F::ButtonFace, LinkLongitudinalWallNwNe},
      {"BoutonLiaisonMoins.png", 30, 30, F::ButtonFace, LinkNegative},
      {"BoutonLiaisonL.png", 30, 30, F::ButtonFace, LinkLongitudinalWall},
      {"BoutonLiaisonPlusNOSE.png", 30, 30, F::ButtonFace, LinkCrossingNwSe},
      {"BoutonLiaisonTO.png", 30, 30, F::ButtonFace, LinkTransverseWallNwSw},
      {"BoutonLiaisonLS.png", 30, 30, F::ButtonFace, LinkLongitudinalWallSwSe},
      {"BoutonMain.png", 30, 30, F::ButtonFace, Hand},

      // Polygon tools, selection transforms, Bezier editing tools.
      {"BoutonPolygone1.png", 30, 30, F::ButtonFace, PolygonOnEdge},
      {"BoutonPolygone2.png", 30, 30, F::ButtonFace, PolygonFromCentre},
      {"BoutonFlipH.png", 30, 30, F::ButtonFace, MirrorHorizontal},
      {"BoutonFlipV.png", 30, 30, F::ButtonFace, MirrorVertical},
      {"BoutonFlecheG.png", 30, 30, F::ButtonFace, ArrowLeft},
      {"BoutonFlecheD.png", 30, 30, F::ButtonFace, ArrowRight},
      {"BoutonFlecheH.png", 30, 30, F::ButtonFace, ArrowUp},
      {"BoutonFlecheB.png", 30, 30, F::ButtonFace, ArrowDown},
      {"BoutonRotationD.png", 30, 30, F::ButtonFace, RotateClockwise},
      {"BoutonRotationG.png", 30, 30, F::ButtonFace, RotateAnticlockwise},
      {"BoutondeplacementPoint.png", 30, 30, F::ButtonFace, BezierMovePoint},
      {"BoutonPlumeMoins.png", 30, 30, F::ButtonFace, PenMinus},
      {"BoutonConversionPoint1.png", 30, 30, F::ButtonFace, ConvertNoTangents},
      {"BoutonConversionPoint2.png", 30, 30, F::ButtonFace, ConvertLinkedTangents},
      {"BoutonConversionPoint3.png", 30, 30, F::ButtonFace, ConvertFreeTangents},

      // Link-kind parameters of the curve panel.
      {"BoutonDeltaCroisement.png", 30, 30, F::ButtonFace, CrossingShiftAlong},
      {"BoutonDelataCroisementP.png", 30, 30, F::ButtonFace, CrossingShiftAcross},
      {"BoutonCoeffLargeurBandeT.png", 30, 30, F::ButtonFace, TransverseWallWidth},
      {"BoutonCoeffLargeurBandeL.png", 30, 30, F::ButtonFace, LongitudinalWallWidth},
      {"BoutonCoeffTangenteT.png", 30, 30, F::ButtonFace, TransverseWallTangent},
      {"BoutonCoeffTangenteL.png", 30, 30, F::ButtonFace, LongitudinalWallTangent},

      // Curve panel rows, eye, corner button.
      {"BoutonLargeurBande.png", 30, 30, F::ButtonFace, BandWidth},
      {"BoutonLargeurContours.png", 30, 30, F::ButtonFace, OutlineWidth},
      {"BoutonLargeurTraitMedian.png", 30, 30, F::ButtonFace, MedianWidth},
      {"BoutonCoeffPetitCote.png", 30, 30, F::ButtonFace, SmallAngleSides},
      {"BoutonAngleCroisement1.png", 30, 30, F::ButtonFace, CrossingAngle},
      {"BoutonOeil.png", 30, 30, F::ButtonFace, Eye},
      {"BoutonParametresCoin1.png", 90, 90, F::ButtonFace, CornerButton},

      // Dialog openers and single buttons of the document window.
      {"Bouton_Courbes.png", 30, 30, F::ButtonFace, CurveDialog},
      {"BoutonAffichage.png", 30, 30, F::ButtonFace, DisplayDialog},
      {"BoutonParametresGrille.png", 30, 30, F::ButtonFace, GridDialog},
      {"BoutonRoueChromatique.png", 30, 30, F::ButtonFace, ColourWheel},
      {"BoutonWeavingLoom.png", 30, 30, F::ButtonFace, WeavingLoom},
      {"BoutonPavage.png", 30, 30, F::ButtonFace, Tiling},
      {"BoutonWeb.png", 30, 30, F::ButtonFace, Web},
      {"Tetraedre.png", 30, 30, F::ButtonFace, Tetrahedron},
      {"Hexaedre.png", 30, 30, F::ButtonFace, Hexahedron},
      {"Octaedre.png", 30, 30, F::ButtonFace, Octahedron},
      {"Dodecaedre.png", 30, 30, F::ButtonFace, Dodecahedron},
      {"Icosaedre.png", 30, 30, F::ButtonFace, Icosahedron},
      {"BoutonSommet30.png", 30, 30, F::ButtonFace, VertexFigure},
      {"BoutonPlume.png", 30, 30, F::ButtonFace, Pen},
      {"BoutonLoupePlus.png", 30, 30, F::ButtonFace, ZoomIn},
      {"Bouton1CouleurParBoucleOn.png", 30, 30, F::ButtonFace, ColourPerLoopOn},
      {"Bouton1CouleurParBoucleOff.png", 30, 30, F::ButtonFace, ColourPerLoopOff},
      {"BouTonCercleChromatique50x50.png", 50, 50, F::ButtonFace, ColourCircle},
      {"Polygone.png", 71, 71, F::Panel, PolygonPreviewBackdrop},

      // Curve-parameter dialog: canvas backdrops and the quantity row, which
      // pictures the same quantities as the curve panel.
      {"BoutonEpaisseurs.png", 60, 70, F::Panel, Widths},
      {"BoutonAngleCroisement.png", 60, 40, F::Panel, CrossingAngleWide},
      {"BoutonLTanAngleInf.png", 60, 40, F::Panel, SmallAngleSidesWide},
      {"BoutonParametresCoin.png", 90, 90, F::Panel, CornerDialog},
      {"BoutonDeltaPlus.png", 30, 30, F::ButtonFace, CrossingShiftAlong},
      {"BoutonDeltaMoins.png", 30, 30, F::ButtonFace, CrossingShiftAcross},
      {"BoutonDeltaT.png", 30, 30, F::ButtonFace, TransverseWallWidth},
      {"BoutonDeltaL.png", 30, 30, F::ButtonFace, LongitudinalWallWidth},
      {"BoutonTanT.png", 30, 30, F::ButtonFace, TransverseWallTangent},
      {"BoutonTanL.png", 30, 30, F::ButtonFace, LongitudinalWallTangent},

      // OK and Cancel of the four parameter dialogs.
      {"BoutonOK.png", 30, 30, F::ButtonFace, Ok},
      {"BoutonCancel.png", 30, 30, F::ButtonFace, Cancel},

      // Colours dialog: labels of the three base-colour swatches.
      {"BoutonCouleurContour.png", 60, 20, F::Panel, OutlineColourLabel},
      {"BoutonCouleurTraitMedian.png", 60, 20, F::Panel, MedianColourLabel},
      {"BoutonCouleurFond.png", 60, 20, F::Panel, FillColourLabel},

      // Weave editor and tiling window.
      {"DessinChaineTrame.png", 241, 40, F::Panel, WarpAndWeft},
      {"BoutonPipette.png", 24, 24, F::None, Pipette},
      {"BoutonPotDePeinture.png", 24, 24, F::None, PaintPot},

      // About box and save-changes dialog.
      {"IconeApplication.png", 64, 64, F::None, ApplicationIcon},
      {"IconeApplicationMasque.png", 64, 64, F::Mask, ApplicationIconMask},
      {"LogoAPropos.png", 136, 87, F::None, AboutBadge},
  };
  return table;
}

namespace {

// A sixth of the side, but at least 4: 30 gives 5, 90 gives 15, and sides under 24 stay at 4. The
// floor keeps the radii positive after DrawButtonFace has taken off 2.
qreal CornerRadius(qreal side) { return std::max<qreal>(4.0, side / 6.0); }

// Paints three nested rounded rectangles, each covering all but a one-pixel ring of the one
// before. For 30 pixels they span 0 to 30, 1 to 29 and 2 to 28, with radii 5, 4 and 3. The order
// matters, since a larger one painted later would hide the smaller ones.
void DrawButtonFace(QPainter& p, QSizeF s) {
  const qreal r = CornerRadius(std::min(s.width(), s.height()));
  const QRectF outer(0, 0, s.width(), s.height());
  // The drawing function uses the same painter next, so the pen and brush set here must not leak
  // into it.
  p.save();
  p.setPen(Qt::NoPen);
  // Ring 0 shows only in the pressed look: the released look leaves out the
  // outermost ring of pixels.
  p.setBrush(Colour::Pressed);
  p.drawRoundedRect(outer, r, r);
  // Runs from corner to corner, which lights the top left edge and darkens the bottom right one.
  QLinearGradient bevel(0, 0, s.width(), s.height());
  bevel.setColorAt(0, Colour::BevelLight);
  bevel.setColorAt(1, Colour::BevelDark);
  p.setBrush(bevel);
  // Taking one off the radius along with the inset keeps the corners concentric, so the ring has
  // the same thickness around the bends as along the sides.
  p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), r - 1, r - 1);
  // The gradient starts and ends at the tile's own top and bottom edges, y = 2 and y = 28 for a
  // height of 30, so both end colours are reached inside the tile.
  QLinearGradient tile(0, 2, 0, s.height() - 2);
  tile.setColorAt(0, Colour::TileTop);
  tile.setColorAt(1, Colour::TileBottom);
  p.setBrush(tile);
  p.drawRoundedRect(outer.adjusted(2, 2, -2, -2), r - 2, r - 2);
  p.restore();
}

// Fills right to the corners without rounding, and fillRect leaves the painter's pen and brush as
// they were.
void DrawPanel(QPainter& p, QSizeF s) { p.fillRect(QRectF(0, 0, s.width(), s.height()), Colour::Panel); }

}  // namespace

// Has the rectangle and radius of the outermost shape in DrawButtonFace, so the pressed look
// includes the dark outer ring. The painter state is not restored, which does no harm because
// RenderPicture uses a new painter for each picture.
void MaskOn(QPainter& p, QSizeF s) {
  const qreal r = CornerRadius(std::min(s.width(), s.height()));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(0, 0, s.width(), s.height()), r, r);
}

// Matches the bevel rectangle of DrawButtonFace, leaving out the ring around it. If the inset or
// radius there changes, this has to follow.
void MaskOff(QPainter& p, QSizeF s) {
  // Drawn one pixel up and to the left by the button, so the opaque part
  // starts at (1, 1): it covers the released button's face exactly.
  const qreal r = CornerRadius(std::min(s.width(), s.height())) - 1;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(1, 1, s.width() - 2, s.height() - 2), r, r);
}

// Size, frame and function all come from the entry; the function pointer is called without a
// check, so an entry must name one.
QImage RenderPicture(const PictureEntry& entry) {
  const bool mask = entry.frame == Frame::Mask;
  // Painting is done in premultiplied form, the format that QPainter blends into efficiently; the
  // conversion at the end gives callers the format they expect.
  QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be filled before painting. White is the
  // transparent value of a mask, which is why masks don't start from a transparent image.
  image.fill(mask ? Qt::white : Qt::transparent);
  {
    // The inner block ends the painter before the image is converted and returned.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size(entry.width, entry.height);
    switch (entry.frame) {
      case Frame::ButtonFace: DrawButtonFace(p, size); break;
      case Frame::Panel: DrawPanel(p, size); break;
      // Nothing to paint for these two: the fill above is already their ground.
      case Frame::None:
      case Frame::Mask: break;
    }
    // Comes after the frame, because button face and panel are filled areas that would cover the
    // drawing.
    entry.draw(p, size);
  }
  // Greyscale has no alpha channel. As the ground was opaque white, antialiased edges have already
  // become greys, and these serve as partial coverage.
  if (mask) return image.convertToFormat(QImage::Format_Grayscale8);
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace Pictures
