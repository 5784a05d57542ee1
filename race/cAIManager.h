#pragma once
// The AI racers' manager. Registers itself in Main when created. It drives no racers, so every AI
// slot answers null.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cPlayerController;

class cAIManager : public engine::Component {
public:
    void Awake() override;

    // Stops the AI racers when the race world is torn down (none runs: no effect).
    void StopRacing() {}
    // The racer of an AI slot; null when the slot has none.
    cPlayerController* GetAIPlayerController(Enums::eAIPlayers player) { return nullptr; }
};
