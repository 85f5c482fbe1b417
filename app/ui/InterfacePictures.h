// The interface pictures: one accessor per picture, named after it. Each
// loads its PNG file from the "Resources" folder beside the executable on the
// first call that finds the file, then returns that same picture object for
// the rest of the run (callers share it: what one draws into it, all see).
// A call that finds no folder or no readable file keeps nothing and returns
// null; the next call tries again.
#pragma once

#include <string>
#include <string_view>

#include "framework/ui/Picture.h"

namespace fw {
class Graphics;
}

namespace InterfacePictures {

// One cached picture: its file name and, once loaded, the picture.
class Slot {
public:
    explicit constexpr Slot(std::string_view fileName) : mFileName(fileName) {}
    // The picture, loaded from the Resources folder when the slot is empty.
    fw::PicturePtr Get();
    std::string_view FileName() const { return mFileName; }
    bool Loaded() const { return mPicture != nullptr; }
    // How many times the file has been read (successfully or not).
    int Reads() const { return mReads; }

private:
    std::string_view mFileName;
    fw::PicturePtr mPicture;
    int mReads = 0;
};

// The slot of the picture of that name ("BoutonOK"); null for an unknown name.
Slot* FindSlot(std::string_view pictureName);
// The number of pictures.
int Count();
// Picture i (0 .. Count() - 1): its name and its slot.
std::string_view NameAt(int index);
Slot& SlotAt(int index);

fw::PicturePtr Fond_ClassBouton_MasqueOff_30px();
fw::PicturePtr Fond_ClassBouton_MasqueOn_30px();
fw::PicturePtr Fond_ClassBouton_MasqueOff_50px();
fw::PicturePtr Fond_ClassBouton_MasqueOn_50px();
fw::PicturePtr Fond_ClassBouton_MasqueOff_90px();
fw::PicturePtr Fond_ClassBouton_MasqueOn_90px();
fw::PicturePtr BoutonLiaisonCreerPoint();
fw::PicturePtr BoutonLiaisonEffacerPoint();
fw::PicturePtr BoutonLiaisonDeplacerPoint();
fw::PicturePtr BoutonLiaisonSelection();
fw::PicturePtr BoutonLiaisonEffacerLiaison();
fw::PicturePtr BoutonLiaisonPlus1();
fw::PicturePtr BoutonLiaisonT();
fw::PicturePtr BoutonLiaisonPlusSONE();
fw::PicturePtr BoutonLiaisonTE();
fw::PicturePtr BoutonLiaisonLN();
fw::PicturePtr BoutonLiaisonMoins1();
fw::PicturePtr BoutonLiaisonL();
fw::PicturePtr BoutonLiaisonPlusNOSE();
fw::PicturePtr BoutonLiaisonTO();
fw::PicturePtr BoutonLiaisonLS();
fw::PicturePtr BoutonMain();
fw::PicturePtr BoutonPolygone1();
fw::PicturePtr BoutonPolygone2();
fw::PicturePtr BoutonFlipH();
fw::PicturePtr BoutonFlipV();
fw::PicturePtr BoutonFlecheG();
fw::PicturePtr BoutonFlecheD();
fw::PicturePtr BoutonFlecheH();
fw::PicturePtr BoutonFlecheB();
fw::PicturePtr BoutonRotationD();
fw::PicturePtr BoutonRotationG();
fw::PicturePtr BoutondeplacementPoint();
fw::PicturePtr BoutonPlumeMoins();
fw::PicturePtr BoutonConversionPoint1();
fw::PicturePtr BoutonConversionPoint2();
fw::PicturePtr BoutonConversionPoint3();
fw::PicturePtr BoutonDeltaCroisement();
fw::PicturePtr BoutonDelataCroisementP();
fw::PicturePtr BoutonCoeffLargeurBandeT();
fw::PicturePtr BoutonCoeffLargeurBandeL();
fw::PicturePtr BoutonCoeffTangenteT();
fw::PicturePtr BoutonCoeffTangenteL();
fw::PicturePtr BoutonLargeurBande();
fw::PicturePtr BoutonLargeurContours();
fw::PicturePtr BoutonLargeurTraitMedian();
fw::PicturePtr BoutonCoeffPetitCote();
fw::PicturePtr BoutonAngleCroisement1();
fw::PicturePtr BoutonOeil();
fw::PicturePtr BoutonParametresCoin();
fw::PicturePtr Bouton_Courbes();
fw::PicturePtr BoutonAffichage();
fw::PicturePtr BoutonParametresGrille();
fw::PicturePtr BoutonRoueChromatique();
fw::PicturePtr BoutonWeavingLoom();
fw::PicturePtr BoutonPavage();
fw::PicturePtr BoutonWeb();
fw::PicturePtr Tetraedre();
fw::PicturePtr Hexaedre();
fw::PicturePtr Octaedre();
fw::PicturePtr Dodecaedre();
fw::PicturePtr Icosaedre();
fw::PicturePtr BoutonSommet30();
fw::PicturePtr BoutonPlume();
fw::PicturePtr BoutonLoupePlus();
fw::PicturePtr Bouton1CouleurParBoucleOn();
fw::PicturePtr Bouton1CouleurParBoucleOff();
fw::PicturePtr BouTonCercleChromatique50x50();
fw::PicturePtr Polygone();
fw::PicturePtr BoutonEpaisseurs();
fw::PicturePtr BoutonAngleCroisement();
fw::PicturePtr BoutonLTanAngleInf();
fw::PicturePtr BoutonParametresCoin1();
fw::PicturePtr BoutonDeltaPlus();
fw::PicturePtr BoutonDeltaMoins();
fw::PicturePtr BoutonDeltaT();
fw::PicturePtr BoutonDeltaL();
fw::PicturePtr BoutonTanT();
fw::PicturePtr BoutonTanL();
fw::PicturePtr BoutonOK();
fw::PicturePtr BoutonCancel();
fw::PicturePtr BoutonCouleurContour();
fw::PicturePtr BoutonCouleurTraitMedian();
fw::PicturePtr BoutonCouleurFond();
fw::PicturePtr DessinChaineTrame();
fw::PicturePtr BoutonPipette();
fw::PicturePtr BoutonPotDePeinture();
fw::PicturePtr IconeApplication();
fw::PicturePtr IconeApplicationMasque();
fw::PicturePtr LogoAPropos();

// Draws the application icon into a 64 x 64 icon canvas: first its mask
// picture into the icon's own mask (made when the icon has none), then the
// icon scaled to 64 x 64 at the top left. Nothing when a picture is missing.
void DrawApplicationIcon(fw::Graphics& g);

}  // namespace InterfacePictures
