/*
 * Clears the per-race HUD fields when a race starts. The tutorial pointer and the speedometer are
 * not touched and keep their state from before.
 */
#include "presentation/cGameplayScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cGameplayScreen::Awake() {
    Main::GameplayScreen = this;
    Main::ClassInitialised(this);
}

void cGameplayScreen::RaceStart() {
    ++m_nRaceStarts;
    m_nPositionShown = 0;
    m_nStartBoostText = 0;
    m_bSpeedBoostEffect = false;
    m_nActivePowerupIcons = m_nFlashedPowerupIcons = m_nDeadRacerIcons = 0;
}

JETRACE_COMPONENT(cGameplayScreen)
