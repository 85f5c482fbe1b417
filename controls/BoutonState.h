// The two-state picture button's state and geometry, without a display.
// Pressed, the control has the face's size and shows the whole face; released,
// it is 2 pixels smaller on each axis and shows the face without its outer
// ring of pixels (the face drawn at (-1, -1)), so pressing it reads as the
// button sinking in. The control keeps its left and top.
#pragma once

#include <cstdint>

// How the button is drawn in one state.
struct BoutonAspect {
    int32_t Width = 0;   // the control's size
    int32_t Height = 0;
    int32_t FaceX = 0;   // where the face (and the state's mask) is drawn in the backdrop
    int32_t FaceY = 0;
    int32_t PictureWidth = 0;   // the backdrop picture: always the face's full size
    int32_t PictureHeight = 0;
};

class BoutonState {
public:
    // True while the button shows its pressed state.
    bool EtatBouton = false;

    static BoutonAspect AspectOn(int32_t faceWidth, int32_t faceHeight);
    static BoutonAspect AspectOff(int32_t faceWidth, int32_t faceHeight);

    // Switch the state and give the look to draw.
    BoutonAspect DessinBoutonOn(int32_t faceWidth, int32_t faceHeight);
    BoutonAspect DessinBoutonOff(int32_t faceWidth, int32_t faceHeight);
    // A press toggles the state (the window hears of it afterwards).
    BoutonAspect Press(int32_t faceWidth, int32_t faceHeight);
};
