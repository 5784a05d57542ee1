#pragma once
// The submarine attachment: a hull that closes over the rider while the power-up lasts.
#include "presentation/jetski/cPowerupAttachment.h"

class cSubmarine : public cPowerupAttachment {
public:
    static const int ANIM_SUBMARINECLOSE;  // "SubmarineClose"

    cSubmarine() : cPowerupAttachment(ANIM_SUBMARINECLOSE) {}
    void SubmarineCloseAnimationComplete() { CloseAnimationComplete(); }
};
