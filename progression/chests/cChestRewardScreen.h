#pragma once
// The chest reward page (CHEST_REWARD_SCREEN), shown after a won race that earned a chest, before
// the results page: the won chest's model and its quality (common, rare, epic or legendary), and
// once per showing the offer to raise the chest one quality for a rewarded video. When the page
// closes, the results page takes the shown model over and flies it to its chests button.
//
// On the page's content object, so it is enabled exactly while the page is shown; it registers in
// Main (ChestRewardScreen) when its page is created. Its widgets are paths below that object
// (assets/Pages/ChestRewardPage.json, written by tools/make_chest_pages.py).
#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine {
class Animator;
}
class cChestInstance;

class cChestRewardScreen : public engine::Component, public IAwake {
public:
    using eChestType = Enums::eChestType;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;

    static constexpr const char* UPGRADE_TRIGGER = "ChestUpgraded";

    GameObjectLink m_UpgradeButton, m_ChestHolder, m_UpgradedChestHolder;
    engine::ui::ObjectLink<engine::Animator> m_UpgradeAnimator;
    // The chest shown (NOT_SET: none) and its quality level, 1 common to 4 legendary.
    eChestType m_ChestQuality = eChestType::NOT_SET;
    int m_nChestQualityLevel = 1;
    // The models shown, from the results pool: the won chest's and, after an upgrade, the new one's.
    engine::ObjectRef<cChestInstance> m_ChestInstance, m_UpgradedChestInstance;
    int m_nUpgradeTrigger;
    bool m_bConditionsMetForUpgrade = false;
    GameObjectLink m_Common_Text, m_Rare_Text, m_Epic_Text, m_Legendary_Text;
    GameObjectLink m_UpgradedRare_Text, m_UpgradedEpic_Text, m_UpgradedLegendary_Text;
    GameObjectLink m_Common_Rare_Background, m_Epic_Background, m_Legendary_Background;

    cChestRewardScreen();
    static void DeclareFields(engine::FieldTable<cChestRewardScreen>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    // Shown: the race's awarded chest in its holder, with its quality.
    void OnEnable() override;
    // While an upgrade is allowed, the upgrade button shows exactly when a video is ready.
    void Update() override;

    // 2 for SILVER, 3 GOLD, 4 PLATINUM, and 1 (common) for WOODEN, BRONZE, FTUE and every other type.
    static int QualityLevel(eChestType type);
    // Only WOODEN to GOLD have a next quality.
    static bool CanBeUpgraded(eChestType type);
    // The reward of the chest-upgrade video: the chest becomes the next quality (and so does the
    // waiting chest the race put in a slot, searched from SLOT_3 back to SLOT_1, saved), its model
    // comes in with the upgrade animation and no further upgrade is offered.
    void UpgradeChest();
    // The end of the upgrade animation: the old model goes back to the pool.
    void UpgradeAnimationComplete();

    // For the results page: the chest shown, the world rotation of the shown model's holder, the
    // shown model itself (which this page then forgets), and forgetting the chest.
    eChestType GetChest() const { return m_ChestQuality; }
    engine::Vector3 GetChestHolderRotation() const;
    cChestInstance* PassThroughChestInstance();
    void ClearChest() { m_ChestQuality = eChestType::NOT_SET; }

private:
    void Initialise();
    engine::GameObject* Holder(const GameObjectLink& link) const;
    void ShowQualityTexts(int level);

    bool m_bInitialised = false;
};
