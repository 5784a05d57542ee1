#pragma once
// The glider attachment: wings and a flight pose while the glider power-up lasts.
#include "presentation/jetski/cPowerupAttachment.h"

class cGlider : public cPowerupAttachment {
public:
    static const int ANIM_GLIDERCLOSE;  // "GliderClose"

    cGlider() : cPowerupAttachment(ANIM_GLIDERCLOSE) {}
    void GliderCloseAnimationComplete() { CloseAnimationComplete(); }
};
