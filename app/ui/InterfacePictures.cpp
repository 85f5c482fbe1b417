/*
 * Gives access to the interface pictures, each read from the Resources folder when first asked for
 * and then kept. One global table pairs a picture's name with a Slot, which holds the file name
 * and the picture once read. The named functions, FindSlot and SlotAt all reach the same slots, so
 * a picture read by one way is ready for the others. The named functions use fixed positions, so
 * the order of the table and their indexes must change together. DrawApplicationIcon combines two
 * of the pictures, the icon and its mask.
 */
#include "app/ui/InterfacePictures.h"

#include <array>

#include "framework/core/FolderItem.h"
#include "framework/ui/Graphics.h"

namespace InterfacePictures {

// Returns the kept picture, or reads it now. A null result is not remembered as a failure:
// mPicture stays null, so the next call tries again. Callers must be ready for null, as
// DrawApplicationIcon is.
fw::PicturePtr Slot::Get() {
    if (mPicture) return mPicture;
    const fw::FolderItem folder = fw::ResourcesFolder();
    // Without a Resources folder there is nothing to read. mReads is left alone, so it does not
    // count this call.
    if (!folder.IsFolder()) return nullptr;
    // Counts attempts to read the file, before the outcome is known. Calls answered from mPicture
    // do not reach this line, so after a successful first read the count stays at 1 however often
    // the picture is used.
    ++mReads;
    mPicture = fw::Picture::Open(folder.Child(mFileName));
    return mPicture;
}

namespace {

// One row of the table: the name callers look up and the slot that holds the picture. The name is
// a view, not a copy, so it must point to text that lives as long as the table, as the string
// literals below do. The table itself cannot be const, because Get() changes the slot.
struct Entry {
    std::string_view name;
    Slot slot;
};

// File names are spelled as the Resources folder holds them; four differ
// from their picture's name.
std::array<Entry, 90> gPictures = {{
    {"Fond_ClassBouton_MasqueOff_30px", Slot("Fond_ClassBouton_MasqueOff_30px.png")},
    {"Fond_ClassBouton_MasqueOn_30px", Slot("Fond_ClassBouton_MasqueOn_30px.png")},
    {"Fond_ClassBouton_MasqueOff_50px", Slot("Fond_ClassBouton_MasqueOff_50px.png")},
    {"Fond_ClassBouton_MasqueOn_50px", Slot("Fond_ClassBouton_MasqueOn_50px.png")},
    {"Fond_ClassBouton_MasqueOff_90px", Slot("Fond_ClassBouton_MasqueOff_90px.png")},
    {"Fond_ClassBouton_MasqueOn_90px", Slot("Fond_ClassBouton_MasqueOn_90px.png")},
    {"BoutonLiaisonCreerPoint", Slot("BoutonLiaisonCreerPoint.png")},
    {"BoutonLiaisonEffacerPoint", Slot("BoutonLiaisonEffacerPoint.png")},
    {"BoutonLiaisonDeplacerPoint", Slot("BoutonLiaisonDeplacerPoint.png")},
    {"BoutonLiaisonSelection", Slot("BoutonLiaisonSelection.png")},
    {"BoutonLiaisonEffacerLiaison", Slot("BoutonLiaisonEffacerLiaison.png")},
    {"BoutonLiaisonPlus1", Slot("BoutonLiaisonPlus.png")},
    {"BoutonLiaisonT", Slot("BoutonLiaisonT.png")},
    {"BoutonLiaisonPlusSONE", Slot("BoutonLiaisonPlusSONE.png")},
    {"BoutonLiaisonTE", Slot("BoutonLiaisonTE.png")},
    {"BoutonLiaisonLN", Slot("BoutonLiaisonLN.png")},
    {"BoutonLiaisonMoins1", Slot("BoutonLiaisonMoins.png")},
    {"BoutonLiaisonL", Slot("BoutonLiaisonL.png")},
    {"BoutonLiaisonPlusNOSE", Slot("BoutonLiaisonPlusNOSE.png")},
    {"BoutonLiaisonTO", Slot("BoutonLiaisonTO.png")},
    {"BoutonLiaisonLS", Slot("BoutonLiaisonLS.png")},
    {"BoutonMain", Slot("BoutonMain.png")},
    {"BoutonPolygone1", Slot("BoutonPolygone1.png")},
    {"BoutonPolygone2", Slot("BoutonPolygone2.png")},
    {"BoutonFlipH", Slot("BoutonFlipH.png")},
    {"BoutonFlipV", Slot("BoutonFlipV.png")},
    {"BoutonFlecheG", Slot("BoutonFlecheG.png")},
    {"BoutonFlecheD", Slot("BoutonFlecheD.png")},
    {"BoutonFlecheH", Slot("BoutonFlecheH.png")},
    {"BoutonFlecheB", Slot("BoutonFlecheB.png")},
    {"BoutonRotationD", Slot("BoutonRotationD.png")},
    {"BoutonRotationG", Slot("BoutonRotationG.png")},
    {"BoutondeplacementPoint", Slot("BoutondeplacementPoint.png")},
    {"BoutonPlumeMoins", Slot("BoutonPlumeMoins.png")},
    {"BoutonConversionPoint1", Slot("BoutonConversionPoint1.png")},
    {"BoutonConversionPoint2", Slot("BoutonConversionPoint2.png")},
    {"BoutonConversionPoint3", Slot("BoutonConversionPoint3.png")},
    {"BoutonDeltaCroisement", Slot("BoutonDeltaCroisement.png")},
    {"BoutonDelataCroisementP", Slot("BoutonDelataCroisementP.png")},
    {"BoutonCoeffLargeurBandeT", Slot("BoutonCoeffLargeurBandeT.png")},
    {"BoutonCoeffLargeurBandeL", Slot("BoutonCoeffLargeurBandeL.png")},
    {"BoutonCoeffTangenteT", Slot("BoutonCoeffTangenteT.png")},
    {"BoutonCoeffTangenteL", Slot("BoutonCoeffTangenteL.png")},
    {"BoutonLargeurBande", Slot("BoutonLargeurBande.png")},
    {"BoutonLargeurContours", Slot("BoutonLargeurContours.png")},
    {"BoutonLargeurTraitMedian", Slot("BoutonLargeurTraitMedian.png")},
    {"BoutonCoeffPetitCote", Slot("BoutonCoeffPetitCote.png")},
    {"BoutonAngleCroisement1", Slot("BoutonAngleCroisement1.png")},
    {"BoutonOeil", Slot("BoutonOeil.png")},
    {"BoutonParametresCoin", Slot("BoutonParametresCoin1.png")},
    {"Bouton_Courbes", Slot("Bouton_Courbes.png")},
    {"BoutonAffichage", Slot("BoutonAffichage.png")},
    {"BoutonParametresGrille", Slot("BoutonParametresGrille.png")},
    {"BoutonRoueChromatique", Slot("BoutonRoueChromatique.png")},
    {"BoutonWeavingLoom", Slot("BoutonWeavingLoom.png")},
    {"BoutonPavage", Slot("BoutonPavage.png")},
    {"BoutonWeb", Slot("BoutonWeb.png")},
    {"Tetraedre", Slot("Tetraedre.png")},
    {"Hexaedre", Slot("Hexaedre.png")},
    {"Octaedre", Slot("Octaedre.png")},
    {"Dodecaedre", Slot("Dodecaedre.png")},
    {"Icosaedre", Slot("Icosaedre.png")},
    {"BoutonSommet30", Slot("BoutonSommet30.png")},
    {"BoutonPlume", Slot("BoutonPlume.png")},
    {"BoutonLoupePlus", Slot("BoutonLoupePlus.png")},
    {"Bouton1CouleurParBoucleOn", Slot("Bouton1CouleurParBoucleOn.png")},
    {"Bouton1CouleurParBoucleOff", Slot("Bouton1CouleurParBoucleOff.png")},
    {"BouTonCercleChromatique50x50", Slot("BouTonCercleChromatique50x50.png")},
    {"Polygone", Slot("Polygone.png")},
    {"BoutonEpaisseurs", Slot("BoutonEpaisseurs.png")},
    {"BoutonAngleCroisement", Slot("BoutonAngleCroisement.png")},
    {"BoutonLTanAngleInf", Slot("BoutonLTanAngleInf.png")},
    {"BoutonParametresCoin1", Slot("BoutonParametresCoin.png")},
    {"BoutonDeltaPlus", Slot("BoutonDeltaPlus.png")},
    {"BoutonDeltaMoins", Slot("BoutonDeltaMoins.png")},
    {"BoutonDeltaT", Slot("BoutonDeltaT.png")},
    {"BoutonDeltaL", Slot("BoutonDeltaL.png")},
    {"BoutonTanT", Slot("BoutonTanT.png")},
    {"BoutonTanL", Slot("BoutonTanL.png")},
    {"BoutonOK", Slot("BoutonOK.png")},
    {"BoutonCancel", Slot("BoutonCancel.png")},
    {"BoutonCouleurContour", Slot("BoutonCouleurContour.png")},
    {"BoutonCouleurTraitMedian", Slot("BoutonCouleurTraitMedian.png")},
    {"BoutonCouleurFond", Slot("BoutonCouleurFond.png")},
    {"DessinChaineTrame", Slot("DessinChaineTrame.png")},
    {"BoutonPipette", Slot("BoutonPipette.png")},
    {"BoutonPotDePeinture", Slot("BoutonPotDePeinture.png")},
    {"IconeApplication", Slot("IconeApplication.png")},
    {"IconeApplicationMasque", Slot("IconeApplicationMasque.png")},
    {"LogoAPropos", Slot("LogoAPropos.png")},
}};

}  // namespace

// Searches the names from first to last for an exact match, letter case included, and reads no
// file. The name is the picture's, not the file's: "BoutonLiaisonPlus1" is found, while
// "BoutonLiaisonPlus", the stem of its file name, gives null. The pointer leads into the global
// table, so the caller must not delete it.
Slot* FindSlot(std::string_view pictureName) {
    for (Entry& e : gPictures)
        if (e.name == pictureName) return &e.slot;
    return nullptr;
}

// The size of the table, 90, so the indexes for NameAt and SlotAt run from 0 to 89.
int Count() { return static_cast<int>(gPictures.size()); }
// at() checks the index and throws std::out_of_range beyond the table. A negative index is caught
// as well, since the cast to size_t turns it into a very large number.
std::string_view NameAt(int index) { return gPictures.at(static_cast<size_t>(index)).name; }
// Returns the slot itself, not a copy, so a Get() through it fills the same slot that the named
// function uses. The index is checked as in NameAt.
Slot& SlotAt(int index) { return gPictures.at(static_cast<size_t>(index)).slot; }

// From here on each function is bound to its row by number alone. A row inserted at the front of
// the table would make this function return the new picture and shift the other 89 by one, with no
// error from the compiler. New rows are therefore easiest to add at the end, with the array size
// raised to match.
fw::PicturePtr Fond_ClassBouton_MasqueOff_30px() { return gPictures[0].slot.Get(); }
fw::PicturePtr Fond_ClassBouton_MasqueOn_30px() { return gPictures[1].slot.Get(); }
fw::PicturePtr Fond_ClassBouton_MasqueOff_50px() { return gPictures[2].slot.Get(); }
fw::PicturePtr Fond_ClassBouton_MasqueOn_50px() { return gPictures[3].slot.Get(); }
fw::PicturePtr Fond_ClassBouton_MasqueOff_90px() { return gPictures[4].slot.Get(); }
fw::PicturePtr Fond_ClassBouton_MasqueOn_90px() { return gPictures[5].slot.Get(); }
fw::PicturePtr BoutonLiaisonCreerPoint() { return gPictures[6].slot.Get(); }
fw::PicturePtr BoutonLiaisonEffacerPoint() { return gPictures[7].slot.Get(); }
fw::PicturePtr BoutonLiaisonDeplacerPoint() { return gPictures[8].slot.Get(); }
fw::PicturePtr BoutonLiaisonSelection() { return gPictures[9].slot.Get(); }
fw::PicturePtr BoutonLiaisonEffacerLiaison() { return gPictures[10].slot.Get(); }
// The function and the row say Plus1, but the file is BoutonLiaisonPlus.png, without the digit.
fw::PicturePtr BoutonLiaisonPlus1() { return gPictures[11].slot.Get(); }
fw::PicturePtr BoutonLiaisonT() { return gPictures[12].slot.Get(); }
fw::PicturePtr BoutonLiaisonPlusSONE() { return gPictures[13].slot.Get(); }
fw::PicturePtr BoutonLiaisonTE() { return gPictures[14].slot.Get(); }
fw::PicturePtr BoutonLiaisonLN() { return gPictures[15].slot.Get(); }
// As with Plus1, the file name has no digit: BoutonLiaisonMoins.png.
fw::PicturePtr BoutonLiaisonMoins1() { return gPictures[16].slot.Get(); }
fw::PicturePtr BoutonLiaisonL() { return gPictures[17].slot.Get(); }
fw::PicturePtr BoutonLiaisonPlusNOSE() { return gPictures[18].slot.Get(); }
fw::PicturePtr BoutonLiaisonTO() { return gPictures[19].slot.Get(); }
fw::PicturePtr BoutonLiaisonLS() { return gPictures[20].slot.Get(); }
fw::PicturePtr BoutonMain() { return gPictures[21].slot.Get(); }
fw::PicturePtr BoutonPolygone1() { return gPictures[22].slot.Get(); }
fw::PicturePtr BoutonPolygone2() { return gPictures[23].slot.Get(); }
fw::PicturePtr BoutonFlipH() { return gPictures[24].slot.Get(); }
fw::PicturePtr BoutonFlipV() { return gPictures[25].slot.Get(); }
// The four arrows stand in the order G, D, H, B, at 26 to 29.
fw::PicturePtr BoutonFlecheG() { return gPictures[26].slot.Get(); }
fw::PicturePtr BoutonFlecheD() { return gPictures[27].slot.Get(); }
fw::PicturePtr BoutonFlecheH() { return gPictures[28].slot.Get(); }
fw::PicturePtr BoutonFlecheB() { return gPictures[29].slot.Get(); }
// The rotation pair has D before G, the reverse of the arrows above, so the indexes cannot be
// copied from one group to the other.
fw::PicturePtr BoutonRotationD() { return gPictures[30].slot.Get(); }
fw::PicturePtr BoutonRotationG() { return gPictures[31].slot.Get(); }
fw::PicturePtr BoutondeplacementPoint() { return gPictures[32].slot.Get(); }
fw::PicturePtr BoutonPlumeMoins() { return gPictures[33].slot.Get(); }
fw::PicturePtr BoutonConversionPoint1() { return gPictures[34].slot.Get(); }
fw::PicturePtr BoutonConversionPoint2() { return gPictures[35].slot.Get(); }
fw::PicturePtr BoutonConversionPoint3() { return gPictures[36].slot.Get(); }
fw::PicturePtr BoutonDeltaCroisement() { return gPictures[37].slot.Get(); }
// The spelling "Delata" is shared by the function, the row's name and the file name. Changing it
// in the row alone would make FindSlot miss the old name, and changing the file name alone would
// make the read look for another file.
fw::PicturePtr BoutonDelataCroisementP() { return gPictures[38].slot.Get(); }
fw::PicturePtr BoutonCoeffLargeurBandeT() { return gPictures[39].slot.Get(); }
fw::PicturePtr BoutonCoeffLargeurBandeL() { return gPictures[40].slot.Get(); }
fw::PicturePtr BoutonCoeffTangenteT() { return gPictures[41].slot.Get(); }
fw::PicturePtr BoutonCoeffTangenteL() { return gPictures[42].slot.Get(); }
fw::PicturePtr BoutonLargeurBande() { return gPictures[43].slot.Get(); }
fw::PicturePtr BoutonLargeurContours() { return gPictures[44].slot.Get(); }
fw::PicturePtr BoutonLargeurTraitMedian() { return gPictures[45].slot.Get(); }
fw::PicturePtr BoutonCoeffPetitCote() { return gPictures[46].slot.Get(); }
// A different picture from BoutonAngleCroisement, which is row 70 and has its own file.
fw::PicturePtr BoutonAngleCroisement1() { return gPictures[47].slot.Get(); }
fw::PicturePtr BoutonOeil() { return gPictures[48].slot.Get(); }
// The file names of this picture and of BoutonParametresCoin1 are crossed: row 49 reads
// BoutonParametresCoin1.png, and row 72 reads BoutonParametresCoin.png. Look at the table, not at
// the function name, when replacing either image.
fw::PicturePtr BoutonParametresCoin() { return gPictures[49].slot.Get(); }
fw::PicturePtr Bouton_Courbes() { return gPictures[50].slot.Get(); }
fw::PicturePtr BoutonAffichage() { return gPictures[51].slot.Get(); }
fw::PicturePtr BoutonParametresGrille() { return gPictures[52].slot.Get(); }
fw::PicturePtr BoutonRoueChromatique() { return gPictures[53].slot.Get(); }
fw::PicturePtr BoutonWeavingLoom() { return gPictures[54].slot.Get(); }
fw::PicturePtr BoutonPavage() { return gPictures[55].slot.Get(); }
fw::PicturePtr BoutonWeb() { return gPictures[56].slot.Get(); }
fw::PicturePtr Tetraedre() { return gPictures[57].slot.Get(); }
fw::PicturePtr Hexaedre() { return gPictures[58].slot.Get(); }
fw::PicturePtr Octaedre() { return gPictures[59].slot.Get(); }
fw::PicturePtr Dodecaedre() { return gPictures[60].slot.Get(); }
fw::PicturePtr Icosaedre() { return gPictures[61].slot.Get(); }
fw::PicturePtr BoutonSommet30() { return gPictures[62].slot.Get(); }
fw::PicturePtr BoutonPlume() { return gPictures[63].slot.Get(); }
fw::PicturePtr BoutonLoupePlus() { return gPictures[64].slot.Get(); }
// On comes before Off here, at 65 and 66, whereas the button backgrounds at the head of the table
// have Off before On.
fw::PicturePtr Bouton1CouleurParBoucleOn() { return gPictures[65].slot.Get(); }
fw::PicturePtr Bouton1CouleurParBoucleOff() { return gPictures[66].slot.Get(); }
// The capital T inside "BouTon" is part of the name, and FindSlot needs it exactly so.
fw::PicturePtr BouTonCercleChromatique50x50() { return gPictures[67].slot.Get(); }
fw::PicturePtr Polygone() { return gPictures[68].slot.Get(); }
fw::PicturePtr BoutonEpaisseurs() { return gPictures[69].slot.Get(); }
fw::PicturePtr BoutonAngleCroisement() { return gPictures[70].slot.Get(); }
fw::PicturePtr BoutonLTanAngleInf() { return gPictures[71].slot.Get(); }
// The other half of the crossed pair: this one reads the file without the digit.
fw::PicturePtr BoutonParametresCoin1() { return gPictures[72].slot.Get(); }
fw::PicturePtr BoutonDeltaPlus() { return gPictures[73].slot.Get(); }
fw::PicturePtr BoutonDeltaMoins() { return gPictures[74].slot.Get(); }
fw::PicturePtr BoutonDeltaT() { return gPictures[75].slot.Get(); }
fw::PicturePtr BoutonDeltaL() { return gPictures[76].slot.Get(); }
fw::PicturePtr BoutonTanT() { return gPictures[77].slot.Get(); }
fw::PicturePtr BoutonTanL() { return gPictures[78].slot.Get(); }
fw::PicturePtr BoutonOK() { return gPictures[79].slot.Get(); }
fw::PicturePtr BoutonCancel() { return gPictures[80].slot.Get(); }
fw::PicturePtr BoutonCouleurContour() { return gPictures[81].slot.Get(); }
fw::PicturePtr BoutonCouleurTraitMedian() { return gPictures[82].slot.Get(); }
fw::PicturePtr BoutonCouleurFond() { return gPictures[83].slot.Get(); }
fw::PicturePtr DessinChaineTrame() { return gPictures[84].slot.Get(); }
fw::PicturePtr BoutonPipette() { return gPictures[85].slot.Get(); }
fw::PicturePtr BoutonPotDePeinture() { return gPictures[86].slot.Get(); }
fw::PicturePtr IconeApplication() { return gPictures[87].slot.Get(); }
fw::PicturePtr IconeApplicationMasque() { return gPictures[88].slot.Get(); }
// The last row, at Count() - 1. A picture added after it takes index 90 and needs the array size
// raised to 91.
fw::PicturePtr LogoAPropos() { return gPictures[89].slot.Get(); }

// Draws the icon at the top left of `g`, 64 by 64 units, with its mask applied when there is one.
// Without the icon nothing is drawn; without the mask the icon is still drawn, with whatever mask
// it already has.
void DrawApplicationIcon(fw::Graphics& g) {
    fw::PicturePtr icon = IconeApplication();
    fw::PicturePtr mask = IconeApplicationMasque();
    if (!icon) return;
    // The mask has to be in place before the icon is drawn below. It is copied at its own size
    // from the top left corner, so it fits the icon only if the two pictures have the same
    // dimensions.
    if (mask) icon->Mask().Graphics().DrawPicture(*mask, 0, 0);
    // The whole icon is scaled to 64 by 64 whatever its own size: one of 128 by 128 pixels, for
    // example, is halved in each direction.
    g.DrawPicture(*icon, 0, 0, 64, 64, 0, 0, icon->Width(), icon->Height());
}

}  // namespace InterfacePictures
