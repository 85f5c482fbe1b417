/*
 * Puts the look computed by BoutonState on screen: each change of state builds a new backdrop from
 * the face and that state's mask, and resizes the control to match.
 */
#include "controls/ClassBouton.h"

void ClassBouton::Show(const BoutonAspect& a, const fw::PicturePtr& mask) {
    SetBounds(Left(), Top(), a.Width, a.Height);
    fw::PicturePtr p = fw::Picture::New(a.PictureWidth, a.PictureHeight, 32);
    p->Graphics().DrawPicture(*ImageFond, a.FaceX, a.FaceY);
    // The mask takes the same offset as the face, so the two stay aligned when the released look
    // shifts both by one pixel.
    if (mask) p->Mask().Graphics().DrawPicture(*mask, a.FaceX, a.FaceY);
    SetBackdrop(std::move(p));
}

void ClassBouton::DessinBoutonOn() {
    if (!ImageFond) {
        // The state is still recorded, so ShowState can draw it once a face has been supplied.
        mState->EtatBouton = true;
        return;
    }
    Show(mState->DessinBoutonOn(ImageFond->Width(), ImageFond->Height()), ImageFondMasqueOn);
}

void ClassBouton::DessinBoutonOff() {
    if (!ImageFond) {
        mState->EtatBouton = false;
        return;
    }
    Show(mState->DessinBoutonOff(ImageFond->Width(), ImageFond->Height()), ImageFondMasqueOff);
}

void ClassBouton::ShowState() {
    if (mState->EtatBouton) DessinBoutonOn();
    else DessinBoutonOff();
}

void ClassBouton::Event_Open() {
    if (Open_Individuel) Open_Individuel(*this);
    DessinBoutonOff();
}

bool ClassBouton::Event_MouseDown(int /*x*/, int /*y*/) {
    if (mState->EtatBouton) DessinBoutonOff();
    else DessinBoutonOn();
    if (MouseDown_Individuel) MouseDown_Individuel(*this);
    return false;
}
