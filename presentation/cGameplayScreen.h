#pragma once
// The race HUD. Registers itself in Main when created.
//
// What the race asks of the HUD is kept in its fields (the place label, the tutorial pointer, the
// start text, the speed-boost effect, the power-up icons), where the HUD's widgets and the tests
// read it.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "presentation/cSpeedometer.h"

class cGameplayScreen : public engine::Component {
public:
    cSpeedometer m_Speedometer;

    // The place label shown: 1, 2 or 3; 0 none.
    int m_nPositionShown = 0;
    // The race tutorial pointer.
    struct sPointer {
        float fNormalisedPosition = 0.5f;
        bool bShowPointer = false, bTapAndHold = false, bTransitionToSwipe = false, bTryShowFTUEPanel = false;
    } m_Pointer;
    // The start text of the last speed start: 1 great, 2 good, 3 early, 4 late; 0 none.
    int m_nStartBoostText = 0;
    bool m_bSpeedBoostEffect = false;
    int m_nActivePowerupIcons = 0;  // ePowerups bits
    int m_nFlashedPowerupIcons = 0;  // ePowerups bits flashed since the last race start
    int m_nDeadRacerIcons = 0;       // bit (eAIPlayers value) of each AI racer marked dead
    int m_nRaceStarts = 0;

    void Awake() override;

    // Prepares the HUD for a new race.
    void RaceStart();
    // Shows the label of the place (1 to 3) and hides the other two; other values hide all three.
    void UpdatePlayerPositionText(int nNewPosition) { m_nPositionShown = nNewPosition >= 1 && nNewPosition <= 3 ? nNewPosition : 0; }
    void UpdatePointer(float fNormalisedPosition, bool bShowPointer, bool bTapAndHold, bool bTransitionToSwipe,
                       bool bTryShowFTUEPanel) {
        m_Pointer = {fNormalisedPosition, bShowPointer, bTapAndHold, bTransitionToSwipe, bTryShowFTUEPanel};
    }
    void PlayStartBoostText(int nBoostRank) { m_nStartBoostText = nBoostRank; }
    void ToggleSpeedBoostEffect(bool enable) { m_bSpeedBoostEffect = enable; }
    void ActivatePowerupIcon(Enums::ePowerups powerup) { m_nActivePowerupIcons |= Enums::Bits(powerup); }
    void DeactivatePowerupIcon(Enums::ePowerups powerup, bool instant) { m_nActivePowerupIcons &= ~Enums::Bits(powerup); }
    void FlashPowerupIcon(Enums::ePowerups powerup) { m_nFlashedPowerupIcons |= Enums::Bits(powerup); }
    // Marks the icon of a dead AI racer; nothing for other values.
    void AIDied(Enums::eAIPlayers aiPlayer) {
        if (aiPlayer == Enums::eAIPlayers::AI_1 || aiPlayer == Enums::eAIPlayers::AI_2)
            m_nDeadRacerIcons |= 1 << static_cast<int>(aiPlayer);
    }
};
