/*
 * Works out the button's size and face offset for each state; the Dessin methods also record the
 * state, and Press picks the one opposite to the current state.
 */
#include "controls/BoutonState.h"

#include <algorithm>

BoutonAspect BoutonState::AspectOn(int32_t faceWidth, int32_t faceHeight) {
    return {faceWidth, faceHeight, 0, 0, faceWidth, faceHeight};
}

BoutonAspect BoutonState::AspectOff(int32_t faceWidth, int32_t faceHeight) {
    // A face 20 wide gives a control 18 wide showing face columns 1 to 18; a face 1 wide gives 0,
    // not -1.
    return {std::max<int32_t>(0, faceWidth - 2), std::max<int32_t>(0, faceHeight - 2), -1, -1, faceWidth,
            faceHeight};
}

BoutonAspect BoutonState::DessinBoutonOn(int32_t faceWidth, int32_t faceHeight) {
    EtatBouton = true;
    return AspectOn(faceWidth, faceHeight);
}

BoutonAspect BoutonState::DessinBoutonOff(int32_t faceWidth, int32_t faceHeight) {
    EtatBouton = false;
    return AspectOff(faceWidth, faceHeight);
}

BoutonAspect BoutonState::Press(int32_t faceWidth, int32_t faceHeight) {
    return EtatBouton ? DessinBoutonOff(faceWidth, faceHeight) : DessinBoutonOn(faceWidth, faceHeight);
}
