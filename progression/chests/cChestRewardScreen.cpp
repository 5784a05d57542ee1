/*
 * Fills the reward page from the race manager's awarded chest and, at most once per showing, turns
 * that chest into the next quality. OnEnable returns leftover models, takes a new one and sets
 * texts and backgrounds; Update then keeps the upgrade button in step with the video. UpgradeChest
 * changes the quality, the saved slot and the look while both models are out of the pool, and
 * UpgradeAnimationComplete gives the old one back. The model still held at the end leaves through
 * PassThroughChestInstance, so the page and the pool depend on these references being cleared at
 * each hand-over.
 */
#include "progression/chests/cChestRewardScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "platform/adverts/cAdvertsManager.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/chests/cChestInstance.h"
#include "progression/cMetagameManager.h"
#include "race/cRaceManager.h"

JETRACE_COMPONENT(cChestRewardScreen)

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;

namespace {

using ChestPageSteps::SetShown;
// Without a registered adverts manager the answer is false, so the offer stays hidden.
bool VideoReady() {
    const cAdvertsManager* adverts = Main::AdvertsManager.get();
    return adverts && adverts->IsReadyToShowRewardedVideo(cAdvertsManager::VideoRewardItem::CHEST_UPGRADE);
}

}  // namespace

cChestRewardScreen::cChestRewardScreen() : m_nUpgradeTrigger(engine::Animator::StringToHash(UPGRADE_TRIGGER)) {}

void cChestRewardScreen::DeclareFields(engine::FieldTable<cChestRewardScreen>& f) {
    using S = cChestRewardScreen;
    f.Add("m_UpgradeButton", &S::m_UpgradeButton);
    f.Add("m_ChestHolder", &S::m_ChestHolder);
    f.Add("m_UpgradedChestHolder", &S::m_UpgradedChestHolder);
    f.Add("m_UpgradeAnimator", &S::m_UpgradeAnimator);
    f.Add("m_Common_Text", &S::m_Common_Text);
    f.Add("m_Rare_Text", &S::m_Rare_Text);
    f.Add("m_Epic_Text", &S::m_Epic_Text);
    f.Add("m_Legendary_Text", &S::m_Legendary_Text);
    f.Add("m_UpgradedRare_Text", &S::m_UpgradedRare_Text);
    f.Add("m_UpgradedEpic_Text", &S::m_UpgradedEpic_Text);
    f.Add("m_UpgradedLegendary_Text", &S::m_UpgradedLegendary_Text);
    f.Add("m_Common_Rare_Background", &S::m_Common_Rare_Background);
    f.Add("m_Epic_Background", &S::m_Epic_Background);
    f.Add("m_Legendary_Background", &S::m_Legendary_Background);
}

// Awake, OnAwake and OnEnable all lead here, so the flag lets whichever comes first register the
// page and resolve its links, and makes the others return at once.
void cChestRewardScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::ChestRewardScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    for (GameObjectLink* link : {&m_UpgradeButton, &m_ChestHolder, &m_UpgradedChestHolder, &m_Common_Text, &m_Rare_Text, &m_Epic_Text,
                                 &m_Legendary_Text, &m_UpgradedRare_Text, &m_UpgradedEpic_Text, &m_UpgradedLegendary_Text,
                                 &m_Common_Rare_Background, &m_Epic_Background, &m_Legendary_Background})
        link->Get(self);
    m_UpgradeAnimator.Get(self);
}

// Falls back to the page's own object when the link has no target, so callers can dereference the
// result without a null test.
engine::GameObject* cChestRewardScreen::Holder(const GameObjectLink& link) const { return link.get() ? link.get() : &gameObject(); }

int cChestRewardScreen::QualityLevel(eChestType type) {
    switch (type) {
        case eChestType::SILVER: return 2;
        case eChestType::GOLD: return 3;
        case eChestType::PLATINUM: return 4;
        default: return 1;
    }
}

// Depends on the order of the enum: UpgradeChest reaches the next quality by adding 1 to the
// type's number, so a type inserted between WOODEN and PLATINUM would become an upgrade step too.
bool cChestRewardScreen::CanBeUpgraded(eChestType type) {
    return static_cast<int>(type) >= static_cast<int>(eChestType::WOODEN) && static_cast<int>(type) <= static_cast<int>(eChestType::GOLD);
}

// ---------------------------------------------------------------- showing

void cChestRewardScreen::OnEnable() {
    Initialise();
    const cResultsScreen* results = Main::ResultsScreen.get();
    // COUNT stands in when there is no results page. It equals neither tutorial race, so it
    // doesn't block the upgrade.
    const eFTUETypes race = results ? results->m_LastCompletedRaceFTUE : eFTUETypes::COUNT;
    const cRaceManager* raceManager = Main::RaceManager.get();
    m_ChestQuality = raceManager ? raceManager->m_AwardedChestType : eChestType::NOT_SET;
    // No upgrade after the two tutorial races, and none past the top quality.
    m_bConditionsMetForUpgrade = race != eFTUETypes::COMPETITIVE_RACING_01 && race != eFTUETypes::COMPETITIVE_RACING_02 &&
                                 CanBeUpgraded(m_ChestQuality);
    SetShown(m_UpgradeButton.get(), m_bConditionsMetForUpgrade && VideoReady());

    cMetagameManager* metagame = Main::MetagameManager.get();
    if (metagame) {
        // A model that wasn't handed over at the last showing is still referenced here. It goes
        // back before the references are cleared, or nothing would be left to return it by.
        metagame->ReturnChestToPool(m_ChestInstance.get(), false);
        metagame->ReturnChestToPool(m_UpgradedChestInstance.get(), false);
    }
    m_ChestInstance = m_UpgradedChestInstance = nullptr;
    if (metagame && m_ChestQuality != eChestType::NOT_SET)
        if (cChestInstance* chest = metagame->GetChestFromPool(m_ChestQuality, false)) {
            chest->Reset(&Holder(m_ChestHolder)->transform(), true, false);
            m_ChestInstance = chest;
        }
    // The upgrade animation starts over.
    if (engine::Animator* animator = m_UpgradeAnimator.get(); animator && animator->runtimeAnimatorController()) animator->Rebind();

    // The level drives every text and background below: GOLD gives 3, so the epic text and the
    // epic background show.
    m_nChestQualityLevel = QualityLevel(m_ChestQuality);
    ShowQualityTexts(m_nChestQualityLevel);
    for (GameObjectLink* link : {&m_UpgradedRare_Text, &m_UpgradedEpic_Text, &m_UpgradedLegendary_Text}) SetShown(link->get(), false);
    // Levels 1 and 2 share this background, so BRONZE (1) and SILVER (2) look alike here and
    // differ only in their text.
    SetShown(m_Common_Rare_Background.get(), m_nChestQualityLevel <= 2);
    SetShown(m_Epic_Background.get(), m_nChestQualityLevel == 3);
    SetShown(m_Legendary_Background.get(), m_nChestQualityLevel == 4);

    if (cAudioManager* audio = Main::AudioManager.get()) {
        audio->PlayMusic(cAudioManager::eMusic::MENU);
        audio->StopVO();
    }
}

// At most one text shows. Level 0 matches none of them, which is how UpgradeChest clears all four.
void cChestRewardScreen::ShowQualityTexts(int level) {
    SetShown(m_Common_Text.get(), level == 1);
    SetShown(m_Rare_Text.get(), level == 2);
    SetShown(m_Epic_Text.get(), level == 3);
    SetShown(m_Legendary_Text.get(), level == 4);
}

void cChestRewardScreen::Update() {
    // UpgradeChest clears the flag, and from then on this leaves the button alone, so the button
    // it hid doesn't come back when another video is ready.
    if (m_bConditionsMetForUpgrade) SetShown(m_UpgradeButton.get(), VideoReady());
}

// ---------------------------------------------------------------- the upgrade

void cChestRewardScreen::UpgradeChest() {
    // The flag is cleared at the end of this method, so a second reward in the same showing
    // changes nothing.
    if (!m_bConditionsMetForUpgrade || !CanBeUpgraded(m_ChestQuality)) return;
    // The old type and level are kept because the slot search and the choice of texts and
    // backgrounds below go by what the chest was before.
    const eChestType old = m_ChestQuality;
    const int oldLevel = m_nChestQualityLevel;
    m_ChestQuality = static_cast<eChestType>(static_cast<int>(old) + 1);

    // The race put the won chest in a waiting slot: the last one holding that quality, which was
    // paid for with a video, so it is saved at once.
    if (auto* record = Main::SaveDataPlayer())
        for (eChestSlot slot : {eChestSlot::SLOT_3, eChestSlot::SLOT_2, eChestSlot::SLOT_1}) {
            // Only the first match changes: with SILVER in both SLOT_1 and SLOT_3, SLOT_3 becomes
            // GOLD and SLOT_1 stays SILVER. The slot's island is read back and passed on, so the
            // upgrade keeps it.
            if (record->GetChestTypeFromSlot(slot) != old) continue;
            record->PutChestInSlot(slot, m_ChestQuality, record->GetChestIslandFromSlot(slot));
            ChestPageSteps::SaveGame();
            break;
        }

    cMetagameManager* metagame = Main::MetagameManager.get();
    if (cChestInstance* chest = metagame ? metagame->GetChestFromPool(m_ChestQuality, false) : nullptr) {
        chest->Reset(&Holder(m_UpgradedChestHolder)->transform(), true, false);
        m_UpgradedChestInstance = chest;
    }
    if (engine::Animator* animator = m_UpgradeAnimator.get(); animator && animator->HasParameter(m_nUpgradeTrigger))
        animator->SetTrigger(m_nUpgradeTrigger);

    SetShown(m_UpgradeButton.get(), false);
    ShowQualityTexts(0);
    // Chosen by the old level: a SILVER chest (2) has become GOLD and gets the upgraded epic text
    // with the epic background.
    SetShown(m_UpgradedRare_Text.get(), oldLevel == 1);
    SetShown(m_UpgradedEpic_Text.get(), oldLevel == 2);
    SetShown(m_UpgradedLegendary_Text.get(), oldLevel == 3);
    SetShown(m_Common_Rare_Background.get(), oldLevel == 1);
    SetShown(m_Epic_Background.get(), oldLevel == 2);
    SetShown(m_Legendary_Background.get(), oldLevel == 3);
    m_nChestQualityLevel = QualityLevel(m_ChestQuality);
    m_bConditionsMetForUpgrade = false;
}

void cChestRewardScreen::UpgradeAnimationComplete() {
    // Only the old model goes back; the upgraded one stays for the results page. Clearing the
    // reference keeps the next OnEnable from returning the same model again.
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->ReturnChestToPool(m_ChestInstance.get(), false);
    m_ChestInstance = nullptr;
}

// ---------------------------------------------------------------- the hand-over

engine::Vector3 cChestRewardScreen::GetChestHolderRotation() const {
    // Makes the same choice as PassThroughChestInstance, so ask for the rotation first: once that
    // call has cleared the upgraded reference, this answers for the other holder.
    return Holder(m_UpgradedChestInstance ? m_UpgradedChestHolder : m_ChestHolder)->transform().eulerAngles();
}

cChestInstance* cChestRewardScreen::PassThroughChestInstance() {
    // Bound to the member itself rather than a copy, so clearing it drops the page's hold on
    // exactly the model returned. The result is null when no model is shown.
    engine::ObjectRef<cChestInstance>& shown = m_UpgradedChestInstance ? m_UpgradedChestInstance : m_ChestInstance;
    cChestInstance* chest = shown.get();
    shown = nullptr;
    return chest;
}
