#pragma once
// The magnet attachment: a magnet rig above the boat while the power-up lasts, blinking once
// ("RunningOut") per opening as it runs out.
#include "presentation/jetski/cPowerupAttachment.h"

class cMagnetEffect : public cPowerupAttachment {
public:
    static const int ANIM_MAGNETCLOSE;  // "MagnetClose"
    static const int ANIM_RUNNINGOUT;   // "RunningOut"
    bool m_bMagnetRunningOut = false;

    cMagnetEffect() : cPowerupAttachment(ANIM_MAGNETCLOSE) {}
    void Open() override;
    void RunningOut();
    void MagnetCloseAnimationComplete() { CloseAnimationComplete(); }
};
