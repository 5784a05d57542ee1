#pragma once
// The chest reward page shown after a race that won a chest: the won chest's model in its holder.
// The results page takes the model over and flies it to its chests button. Registers itself in
// Main when created; the page hook of CHEST_REWARD_SCREEN calls Shown as the page appears.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

class cChestInstance;

class cChestRewardScreen : public engine::Component {
public:
    // The chest shown (NOT_SET: none) and its model, taken from the results pool.
    Enums::eChestType m_ChestQuality = Enums::eChestType::NOT_SET;
    engine::ObjectRef<cChestInstance> m_ChestInstance;
    // Where the model sits (this object when none is set).
    engine::ObjectRef<engine::GameObject> m_ChestHolder;

    void Awake() override;
    // The page appears: the race's awarded chest is shown in the holder (a model left from an
    // earlier showing goes back to the results pool first).
    void Shown();

    // For the results page: the chest shown, the world rotation of the model's holder, the model
    // itself (which this page then forgets), and forgetting the chest.
    Enums::eChestType GetChest() const { return m_ChestQuality; }
    engine::Vector3 GetChestHolderRotation() const;
    cChestInstance* PassThroughChestInstance();
    void ClearChest() { m_ChestQuality = Enums::eChestType::NOT_SET; }
};
