/*
 * Clears both flags whatever their state, so a repeated call changes nothing.
 */
#include "presentation/cSpeedometer.h"

void cSpeedometer::ScreenTransitionOutStarted() {
    m_bNegativeWiggle = false;
    m_bFireEffectsOn = false;
}
