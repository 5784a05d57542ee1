#pragma once
// One racer: the player's racer and each AI racer carry one; m_AIPlayer says whose racer it is.
// It holds what the game flow asks of a racer when a race is prepared and left: whether it is
// shown, and the hand-back of its character model (it carries no model, so that changes nothing).
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cPlayerController : public engine::Component {
public:
    Enums::eAIPlayers m_AIPlayer = Enums::eAIPlayers::NOT_SET;
    // Whether the racer is shown.
    bool m_bPlayerVisible = true;

    // Shows or hides the racer.
    void SetPlayerVisible(bool bVisible) { m_bPlayerVisible = bVisible; }
    // Hands the racer's character model back to its pool.
    void ReturnCharacterToPool() {}
    // Re-reads the screen width for the steering after the settings page has left (no steering
    // runs here: no effect).
    void InvokeGetScreenWidth() {}
};
