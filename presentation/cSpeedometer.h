#pragma once
// The race HUD's speedometer. The dial is built with the race HUD; this keeps the state the
// page transitions reset.
class cSpeedometer {
public:
    // A negative wiggle is running on the needle.
    bool m_bNegativeWiggle = false;
    // The fire effects of the dial are on.
    bool m_bFireEffectsOn = false;

    // The race HUD starts to leave: the negative wiggle stops and the fire effects go off.
    void ScreenTransitionOutStarted();
};
