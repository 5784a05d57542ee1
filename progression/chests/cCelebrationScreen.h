#pragma once
// The chest-opening page. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cCelebrationScreen : public engine::Component {
public:
    // The chest opened last (NOT_SET: none yet).
    Enums::eChestType m_LastOpenedChest = Enums::eChestType::NOT_SET;
    int m_nChestsOpened = 0;

    void Awake() override;
    // Opens the chest of the slot the metagame manager points at and consumes the slot.
    void OpenChest();
};
