// The interface pictures that the build writes into the Resources folder:
// every file the application loads is there under its exact name, decodes as
// PNG, has the size the controls rely on and shows a real drawing.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Kind {
  Face,       // face of a two-state button: its size is that of its masks
  Backdrop,   // backdrop of a canvas: the canvas's size
  Mask,       // mask of a two-state button or of the application icon
  BevelIcon,  // icon of a 32 x 32 bevel button: at most that size
  AnySize,    // the application icon
};

struct Expected {
  const char* file;
  int width;
  int height;
  Kind kind;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.file; }

// The files as the application names them (letter case and the four file
// names that differ from their picture's name included).
const std::vector<Expected> kPictures = {
    {"Fond_ClassBouton_MasqueOff_30px.png", 30, 30, Kind::Mask},
    {"Fond_ClassBouton_MasqueOn_30px.png", 30, 30, Kind::Mask},
    {"Fond_ClassBouton_MasqueOff_50px.png", 50, 50, Kind::Mask},
    {"Fond_ClassBouton_MasqueOn_50px.png", 50, 50, Kind::Mask},
    {"Fond_ClassBouton_MasqueOff_90px.png", 90, 90, Kind::Mask},
    {"Fond_ClassBouton_MasqueOn_90px.png", 90, 90, Kind::Mask},
    {"BoutonLiaisonCreerPoint.png", 30, 30, Kind::Face},
    {"BoutonLiaisonEffacerPoint.png", 30, 30, Kind::Face},
    {"BoutonLiaisonDeplacerPoint.png", 30, 30, Kind::Face},
    {"BoutonLiaisonSelection.png", 30, 30, Kind::Face},
    {"BoutonLiaisonEffacerLiaison.png", 30, 30, Kind::Face},
    {"BoutonLiaisonPlus.png", 30, 30, Kind::Face},
    {"BoutonLiaisonT.png", 30, 30, Kind::Face},
    {"BoutonLiaisonPlusSONE.png", 30, 30, Kind::Face},
    {"BoutonLiaisonTE.png", 30, 30, Kind::Face},
    {"BoutonLiaisonLN.png", 30, 30, Kind::Face},
    {"BoutonLiaisonMoins.png", 30, 30, Kind::Face},
    {"BoutonLiaisonL.png", 30, 30, Kind::Face},
    {"BoutonLiaisonPlusNOSE.png", 30, 30, Kind::Face},
    {"BoutonLiaisonTO.png", 30, 30, Kind::Face},
    {"BoutonLiaisonLS.png", 30, 30, Kind::Face},
    {"BoutonMain.png", 30, 30, Kind::Face},
    {"BoutonPolygone1.png", 30, 30, Kind::Face},
    {"BoutonPolygone2.png", 30, 30, Kind::Face},
    {"BoutonFlipH.png", 30, 30, Kind::Face},
    {"BoutonFlipV.png", 30, 30, Kind::Face},
    {"BoutonFlecheG.png", 30, 30, Kind::Face},
    {"BoutonFlecheD.png", 30, 30, Kind::Face},
    {"BoutonFlecheH.png", 30, 30, Kind::Face},
    {"BoutonFlecheB.png", 30, 30, Kind::Face},
    {"BoutonRotationD.png", 30, 30, Kind::Face},
    {"BoutonRotationG.png", 30, 30, Kind::Face},
    {"BoutondeplacementPoint.png", 30, 30, Kind::Face},
    {"BoutonPlumeMoins.png", 30, 30, Kind::Face},
    {"BoutonConversionPoint1.png", 30, 30, Kind::Face},
    {"BoutonConversionPoint2.png", 30, 30, Kind::Face},
    {"BoutonConversionPoint3.png", 30, 30, Kind::Face},
    {"BoutonDeltaCroisement.png", 30, 30, Kind::Face},
    {"BoutonDelataCroisementP.png", 30, 30, Kind::Face},
    {"BoutonCoeffLargeurBandeT.png", 30, 30, Kind::Face},
    {"BoutonCoeffLargeurBandeL.png", 30, 30, Kind::Face},
    {"BoutonCoeffTangenteT.png", 30, 30, Kind::Face},
    {"BoutonCoeffTangenteL.png", 30, 30, Kind::Face},
    {"BoutonLargeurBande.png", 30, 30, Kind::Face},
    {"BoutonLargeurContours.png", 30, 30, Kind::Face},
    {"BoutonLargeurTraitMedian.png", 30, 30, Kind::Face},
    {"BoutonCoeffPetitCote.png", 30, 30, Kind::Face},
    {"BoutonAngleCroisement1.png", 30, 30, Kind::Face},
    {"BoutonOeil.png", 30, 30, Kind::Face},
    {"BoutonParametresCoin1.png", 90, 90, Kind::Face},
    {"Bouton_Courbes.png", 30, 30, Kind::Face},
    {"BoutonAffichage.png", 30, 30, Kind::Face},
    {"BoutonParametresGrille.png", 30, 30, Kind::Face},
    {"BoutonRoueChromatique.png", 30, 30, Kind::Face},
    {"BoutonWeavingLoom.png", 30, 30, Kind::Face},
    {"BoutonPavage.png", 30, 30, Kind::Face},
    {"BoutonWeb.png", 30, 30, Kind::Face},
    {"Tetraedre.png", 30, 30, Kind::Face},
    {"Hexaedre.png", 30, 30, Kind::Face},
    {"Octaedre.png", 30, 30, Kind::Face},
    {"Dodecaedre.png", 30, 30, Kind::Face},
    {"Icosaedre.png", 30, 30, Kind::Face},
    {"BoutonSommet30.png", 30, 30, Kind::Face},
    {"BoutonPlume.png", 30, 30, Kind::Face},
    {"BoutonLoupePlus.png", 30, 30, Kind::Face},
    {"Bouton1CouleurParBoucleOn.png", 30, 30, Kind::Face},
    {"Bouton1CouleurParBoucleOff.png", 30, 30, Kind::Face},
    {"BouTonCercleChromatique50x50.png", 50, 50, Kind::Face},
    {"Polygone.png", 71, 71, Kind::Backdrop},
    {"BoutonEpaisseurs.png", 60, 70, Kind::Backdrop},
    {"BoutonAngleCroisement.png", 60, 40, Kind::Backdrop},
    {"BoutonLTanAngleInf.png", 60, 40, Kind::Backdrop},
    {"BoutonParametresCoin.png", 90, 90, Kind::Backdrop},
    {"BoutonDeltaPlus.png", 30, 30, Kind::Face},
    {"BoutonDeltaMoins.png", 30, 30, Kind::Face},
    {"BoutonDeltaT.png", 30, 30, Kind::Face},
    {"BoutonDeltaL.png", 30, 30, Kind::Face},
    {"BoutonTanT.png", 30, 30, Kind::Face},
    {"BoutonTanL.png", 30, 30, Kind::Face},
    {"BoutonOK.png", 30, 30, Kind::Face},
    {"BoutonCancel.png", 30, 30, Kind::Face},
    {"BoutonCouleurContour.png", 60, 20, Kind::Backdrop},
    {"BoutonCouleurTraitMedian.png", 60, 20, Kind::Backdrop},
    {"BoutonCouleurFond.png", 60, 20, Kind::Backdrop},
    {"DessinChaineTrame.png", 241, 40, Kind::Backdrop},
    {"BoutonPipette.png", 32, 32, Kind::BevelIcon},
    {"BoutonPotDePeinture.png", 32, 32, Kind::BevelIcon},
    {"IconeApplication.png", 0, 0, Kind::AnySize},
    {"IconeApplicationMasque.png", 0, 0, Kind::Mask},
    {"LogoAPropos.png", 136, 87, Kind::Backdrop},
};

// Pictures that stand for the same quantity in the curve panel and in the
// curve dialog, and may therefore be the same drawing.
const std::set<std::pair<std::string, std::string>> kSameQuantity = {
    {"BoutonDeltaCroisement.png", "BoutonDeltaPlus.png"},
    {"BoutonDelataCroisementP.png", "BoutonDeltaMoins.png"},
    {"BoutonCoeffLargeurBandeT.png", "BoutonDeltaT.png"},
    {"BoutonCoeffLargeurBandeL.png", "BoutonDeltaL.png"},
    {"BoutonCoeffTangenteT.png", "BoutonTanT.png"},
    {"BoutonCoeffTangenteL.png", "BoutonTanL.png"},
};

QString PathOf(const QString& file) { return QDir(QStringLiteral(VM_RESOURCES_DIR)).filePath(file); }

QImage Load(const char* file) { return QImage(PathOf(QString::fromLatin1(file))); }

QImage Mask(int size, bool on) {
  return Load(QStringLiteral("Fond_ClassBouton_Masque%1_%2px.png")
                  .arg(on ? QStringLiteral("On") : QStringLiteral("Off"))
                  .arg(size)
                  .toLatin1()
                  .constData());
}

int Luminance(QRgb c) { return qGray(c); }

class PictureFile : public ::testing::TestWithParam<Expected> {};

TEST_P(PictureFile, ExistsDecodesAndHasItsSize) {
  const Expected& e = GetParam();
  const QString path = PathOf(QString::fromLatin1(e.file));
  ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), QByteArray("png"));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  switch (e.kind) {
    case Kind::BevelIcon:
      EXPECT_LE(image.width(), e.width);
      EXPECT_LE(image.height(), e.height);
      EXPECT_GE(image.width(), 16);
      break;
    case Kind::AnySize:
      EXPECT_GE(image.width(), 32);
      EXPECT_GE(image.height(), 32);
      break;
    default:
      if (e.width > 0) {
        EXPECT_EQ(image.width(), e.width);
        EXPECT_EQ(image.height(), e.height);
      }
  }
}

TEST_P(PictureFile, ShowsADrawing) {
  const Expected& e = GetParam();
  const QImage image = Load(e.file).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(image.isNull());
  const int total = image.width() * image.height();
  std::set<QRgb> colours;
  int clear = 0, dark = 0, light = 0, black = 0, white = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      colours.insert(c);
      if (qAlpha(c) < 16) {
        ++clear;
        continue;
      }
      const int l = Luminance(c);
      if (l < 90) ++dark;
      if (l > 150) ++light;
      if (l <= 8) ++black;
      if (l >= 247) ++white;
    }
  }
  if (e.kind == Kind::Mask) {
    // Black for the opaque part, white around it, greys on its rounded edge.
    EXPECT_EQ(clear, 0) << "a mask is an opaque greyscale picture";
    EXPECT_GT(black, total / 2);
    EXPECT_GT(white, 0);
    EXPECT_GE(colours.size(), 3u);
    return;
  }
  // Light strokes over a dark or transparent ground, antialiased.
  EXPECT_GT(light, total / 50) << "too little drawn";
  EXPECT_GT(clear + dark, total / 10) << "no ground left";
  EXPECT_GE(colours.size(), 12u);
}

std::string NameOf(const ::testing::TestParamInfo<Expected>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.size() - 4);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureFile, ::testing::ValuesIn(kPictures), NameOf);

TEST(InterfacePictures, FilesAreNamedAfterTheirFilesNotTheirPictures) {
  // These pictures load files of other names; a file under the picture's own
  // name would never be read.
  for (const char* wrong : {"BoutonLiaisonPlus1.png", "BoutonLiaisonMoins1.png"})
    EXPECT_FALSE(QFileInfo::exists(PathOf(QString::fromLatin1(wrong)))) << wrong;
  // The corner pair is crossed: the 90-pixel button face lives in "...Coin1.png"
  // and the dialog's backdrop in "...Coin.png". A face is cut to shape by its
  // masks, so its corner is clear; a backdrop fills its canvas.
  EXPECT_LT(qAlpha(Load("BoutonParametresCoin1.png").pixel(0, 0)), 16);
  EXPECT_EQ(qAlpha(Load("BoutonParametresCoin.png").pixel(0, 0)), 255);
}

TEST(InterfacePictures, MasksFitTheTwoLooksOfTheButton) {
  // The pressed look shows the whole face under the on mask; the released
  // look draws face and off mask one pixel up and to the left and shows
  // pixels 1 to size - 2, so the off mask is opaque from the first row and
  // column of that window and clear outside it.
  for (int size : {30, 50, 90}) {
    SCOPED_TRACE(size);
    const QImage on = Mask(size, true), off = Mask(size, false);
    ASSERT_FALSE(on.isNull());
    ASSERT_FALSE(off.isNull());
    const int mid = size / 2;
    EXPECT_LT(qGray(on.pixel(mid, mid)), 10);
    EXPECT_LT(qGray(on.pixel(mid, 0)), 10) << "pressed: the face's own edge shows";
    EXPECT_LT(qGray(on.pixel(0, mid)), 10);
    EXPECT_GT(qGray(on.pixel(0, 0)), 200) << "pressed: rounded corner";
    EXPECT_LT(qGray(off.pixel(mid, mid)), 10);
    EXPECT_LT(qGray(off.pixel(mid, 1)), 10) << "released: the window's first row shows";
    EXPECT_LT(qGray(off.pixel(1, mid)), 10);
    EXPECT_LT(qGray(off.pixel(mid, size - 2)), 10);
    EXPECT_GT(qGray(off.pixel(mid, 0)), 245) << "released: row 0 lies outside";
    EXPECT_GT(qGray(off.pixel(size - 1, mid)), 245);
    EXPECT_GT(qGray(off.pixel(1, 1)), 128) << "released: rounded corner";
  }
}

TEST(InterfacePictures, FacesAreOpaqueWhereTheirMasksShowThem) {
  for (const Expected& e : kPictures) {
    if (e.kind != Kind::Face) continue;
    SCOPED_TRACE(e.file);
    const QImage face = Load(e.file).convertToFormat(QImage::Format_ARGB32);
    const QImage on = Mask(e.width, true);
    ASSERT_EQ(face.size(), on.size());
    int holes = 0;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x)
        if (qGray(on.pixel(x, y)) < 10 && qAlpha(face.pixel(x, y)) < 250) ++holes;
    EXPECT_EQ(holes, 0);
  }
}

TEST(InterfacePictures, ApplicationIconMaskHasTheIconsSizeAndShape) {
  const QImage icon = Load("IconeApplication.png").convertToFormat(QImage::Format_ARGB32);
  const QImage mask = Load("IconeApplicationMasque.png");
  ASSERT_FALSE(icon.isNull());
  ASSERT_FALSE(mask.isNull());
  EXPECT_EQ(mask.size(), icon.size());
  // Wherever the mask keeps the icon, the icon has something to show.
  int uncovered = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qGray(mask.pixel(x, y)) < 10 && qAlpha(icon.pixel(x, y)) < 200) ++uncovered;
  EXPECT_EQ(uncovered, 0);
}

TEST(InterfacePictures, EveryPictureIsItsOwnDrawing) {
  // Two controls with the same picture would be a table slip, except where
  // the panel and the dialog picture one quantity.
  std::map<QByteArray, std::string> seen;
  for (const Expected& e : kPictures) {
    const QImage image = Load(e.file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull()) << e.file;
    QByteArray key = QByteArray::number(image.width()) + "x" + QByteArray::number(image.height()) + ":";
    key.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    const auto [it, inserted] = seen.emplace(key, e.file);
    if (inserted) continue;
    const bool allowed = kSameQuantity.count({it->second, e.file}) > 0 || kSameQuantity.count({e.file, it->second}) > 0;
    EXPECT_TRUE(allowed) << e.file << " repeats " << it->second;
  }
}

}  // namespace
