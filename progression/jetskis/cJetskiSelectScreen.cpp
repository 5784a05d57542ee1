/*
 * Runs the jetski list: a row of slots with pooled models that scrolls under the page's centre,
 * and a panel for the slot nearest to it. OnEnable fills the slots from the save record and the
 * catalogue; scrolling moves m_nHighlightedJetskiScrollIndex, and Refresh rewrites the panel for
 * that slot. Select and upgrade change the record and save. An upgrade locks the page while a clip
 * plays, and the _Event methods start the bar animations that Update advances. Tutorials raise the
 * same buttons above a dimming layer. OnDisable gives the models back to the pool.
 */
#include "progression/jetskis/cJetskiSelectScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cOfferPageRotation.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "core/ui/cProgressBar.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/LiveCheck.h"
#include "core/utilities/cGlobalData.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/RecordFields.h"
#include "engine/input/Input.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/jetski/cJetski.h"
#include "progression/cMetagameManager.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/store/StorePageSteps.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cShopScreen.h"
#include "progression/title/cTitleScreen.h"

JETRACE_COMPONENT(cJetskiSelectScreen)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, UpgradeStatsBar_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, UpgradeStatsNextUpgradeBar_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, PlayUpdateJetskiAnimation_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, UpdateLevelText_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, UpdateLevelProgressText_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, DrainLevelProgressBar_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, FillLevelProgressBar_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, CalculateUpgradeButtonActive_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, ActivateBarPFX_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, DeactivateBarPFX_Event)
JETRACE_ANIMATION_EVENT(cJetskiSelectScreen, ReEnableButtons)

using Enums::eFTUETypes;
using Enums::eJetski;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

namespace engine {
// Has to be declared before DeclareFields, where reading the list of ability displays first needs
// it.
template <>
struct JsonField<cJetskiSelectScreen::sJetskiAbilityDisplay> {
    static bool Read(const nlohmann::json& j, cJetskiSelectScreen::sJetskiAbilityDisplay& d, std::string& err) {
        return ReadRecord(j, err, {{"m_Ability", Into(d.m_Ability)}, {"m_AbilityName", Into(d.m_AbilityName)},
                                   {"m_AbilityDescription", Into(d.m_AbilityDescription)}, {"m_AbilitySprite", Into(d.m_AbilitySprite)}});
    }
};
}  // namespace engine

namespace {

constexpr const char* kWho = "cJetskiSelectScreen";
constexpr const char* kLevelTerm = "UI/JETSKI_SELECT/Level";
constexpr const char* kMaxLevelTerm = "UI/JETSKI_SELECT/MaxLevel";
constexpr const char* kCompleteTerm = "UI/BOSS_BAR/complete";
constexpr const char* kIdleTrigger = "Jetski_Idle_TitleScreen";

// This helper and Bar accept null, so an element that the page lacks is simply not written and the
// callers need no test of their own.
void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}
void Bar(cProgressBar* bar, float progress) {
    if (bar) bar->UpdateBar(progress);
}
void SaveGame() {
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}
const cJetskiData* Catalogue() { return cMetagameManager::RegisteredJetskiData(); }
// Without a save record a step counts as not complete, which also holds back the pack check in
// PurchaseCheck.
bool Complete(eFTUETypes step) {
    const Record* record = Main::SaveDataPlayer();
    return record && record->IsFTUETypeComplete(step);
}
// Replaces the first occurrence only, and returns the text unchanged when the field is not in it,
// so a translation without the placeholder still shows.
std::string Replace(std::string text, const std::string& field, const std::string& value) {
    if (const size_t at = text.find(field); at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}
float InverseLerp(engine::Vector2 range, float v) { return engine::Mathf::InverseLerp(range.x, range.y, v); }
// The cast cuts the fraction off instead of rounding: 2.37 with a multiplier of 10 is shown as 23.
std::string Truncated(float value, int multiplier) { return std::to_string(static_cast<int>(value * static_cast<float>(multiplier))); }
void SetInteractable(engine::GameObject* g, bool on) {
    if (!g) return;
    if (auto* button = g->GetComponent<engine::ui::Selectable>()) button->setInteractable(on);
}
constexpr int kRaisedSorting = 1000;  // a button a tutorial leads to draws above the dimming layer
void SetSortingOverride(engine::GameObject* g, bool on) {
    if (!g) return;
    // The canvas is added the first time a button is raised and stays on it. Lowering clears the
    // override, and does nothing to a button that has no canvas.
    engine::ui::Canvas* canvas = g->GetComponent<engine::ui::Canvas>();
    if (!canvas && on) canvas = g->AddComponent<engine::ui::Canvas>();
    if (!canvas) return;
    canvas->setOverrideSorting(on);
    if (on) canvas->setSortingOrder(kRaisedSorting);
}
void SetEmissions(std::vector<engine::ParticleSystem::EmissionModule>& emissions, bool on) {
    for (auto& e : emissions) e.setEnabled(on);
}

}  // namespace

// The result indexes cShopScreen::kJetskiPackOffers and is also the argument of
// TryToBuyJetskiByGems, so 0 and 1 must follow the shop's order. For -1 the callers skip the price
// and the purchase.
int cJetskiSelectScreen::JetskiPack(const std::string& idStem) {
    if (idStem.find("tropical.storm") != std::string::npos) return 0;
    if (idStem.find("beach.bandit") != std::string::npos) return 1;
    return -1;
}

// ---------------------------------------------------------------- the slot record

bool cJetskiSelectScreen::sScrollJetski::CanPurchase() const { return m_JetskiSetup && !m_bOwns && m_JetskiSetup->IsPremium(); }

// FillSlots uses the answer the other way round from the name: true means that the element is
// faded out at this slot. The gold background therefore goes at jetskis that are not premium, and
// the spotlight at the prompt and at premium jetskis still to be bought.
bool cJetskiSelectScreen::sScrollJetski::ShouldShowElementOnCondition(eElements element) const {
    switch (element) {
        case eElements::GOLD_BACKGROUND: return !m_JetskiSetup || !m_JetskiSetup->IsPremium();
        case eElements::SPOTLIGHT: return CanPurchase() || m_bPrompt;
    }
    return false;
}

// Coins are left out on purpose of this test's callers: with 12 cards of 10 the button shows even
// if the price cannot be paid, and UpgradeButtonPressed then opens the coins pop-up. The test for
// a maximum above 0 rules out the -1 that RewriteSlot stores at the top level.
bool cJetskiSelectScreen::sScrollJetski::CanLevelUp() const {
    return !m_bPrompt && m_bOwns && m_nLevel < kMaxLevel && m_nLevelMaxProgress > 0 && m_nLevelProgress >= m_nLevelMaxProgress;
}

// ---------------------------------------------------------------- set-up

void cJetskiSelectScreen::DeclareFields(engine::FieldTable<cJetskiSelectScreen>& f) {
    using S = cJetskiSelectScreen;
    f.Add("m_ScrollOrder", &S::m_ScrollOrder);
    f.Add("m_fContentSpacing", &S::m_fContentSpacing);
    f.Add("m_ScrollRect", &S::m_ScrollRect);
    f.Add("m_ScrollContent", &S::m_ScrollContent);
    f.Add("m_ScrollJetskiHolderPrefab", &S::m_ScrollJetskiHolderPrefab);
    f.Add("m_JetskiUnlockPrompt", &S::m_JetskiUnlockPrompt);
    f.Add("m_JetskiScale", &S::m_JetskiScale);
    f.Add("m_JetskiRotation", &S::m_JetskiRotation);
    f.Add("m_JetskiOffset", &S::m_JetskiOffset);
    f.Add("m_VerticalPositionCurve", &S::m_VerticalPositionCurve);
    f.Add("m_ScaleCurve", &S::m_ScaleCurve);
    f.Add("m_PremiumVerticalPositionCurve", &S::m_PremiumVerticalPositionCurve);
    f.Add("m_PremiumScaleCurve", &S::m_PremiumScaleCurve);
    f.Add("m_PromptVerticalPositionCurve", &S::m_PromptVerticalPositionCurve);
    f.Add("m_PromptScaleCurve", &S::m_PromptScaleCurve);
    f.Add("m_JetskiAbilitiesDisplay", &S::m_JetskiAbilitiesDisplay);
    // The first entry spells out std::pair, which fixes the type of the whole list; the plain
    // braces after it convert to that type. All members in one such loop must therefore have the
    // same link type, which is why there are four loops.
    for (auto [name, link] : {std::pair{"m_JetskiNameText", &S::m_JetskiNameText}, {"m_JetskiLevelText", &S::m_JetskiLevelText},
                              {"m_JetskiLevelProgressText", &S::m_JetskiLevelProgressText},
                              {"m_UpgradeAmountText", &S::m_UpgradeAmountText}, {"m_BuyPrice", &S::m_BuyPrice},
                              {"m_AbilityNameText", &S::m_AbilityNameText}, {"m_AbilityDescriptionText", &S::m_AbilityDescriptionText},
                              {"m_SpeedText", &S::m_SpeedText}, {"m_AccelerationText", &S::m_AccelerationText}})
        f.Add(name, link);
    for (auto [name, link] : {std::pair{"m_AbilityIcon", &S::m_AbilityIcon}, {"m_ProgressBar", &S::m_ProgressBar},
                              {"m_GoldBackground", &S::m_GoldBackground}})
        f.Add(name, link);
    for (auto [name, link] : {std::pair{"m_JetskiLevelProgress", &S::m_JetskiLevelProgress},
                              {"m_SpeedBarBackground", &S::m_SpeedBarBackground}, {"m_SpeedBar", &S::m_SpeedBar},
                              {"m_SpeedUpgradeBar", &S::m_SpeedUpgradeBar}, {"m_SpeedBarMask", &S::m_SpeedBarMask},
                              {"m_AccelerationBarBackground", &S::m_AccelerationBarBackground},
                              {"m_AccelerationBar", &S::m_AccelerationBar}, {"m_AccelerationUpgradeBar", &S::m_AccelerationUpgradeBar},
                              {"m_AccelerationBarMask", &S::m_AccelerationBarMask}})
        f.Add(name, link);
    for (auto [name, link] :
         {std::pair{"m_ProgressGroup", &S::m_ProgressGroup}, {"m_ProgressBarBackground", &S::m_ProgressBarBackground},
          {"m_CardSprite", &S::m_CardSprite}, {"m_UpgradeButton", &S::m_UpgradeButton}, {"m_StatsHolder", &S::m_StatsHolder},
          {"m_PremiumSpecialHolder", &S::m_PremiumSpecialHolder}, {"m_AbilityGroup", &S::m_AbilityGroup},
          {"m_SelectButton", &S::m_SelectButton}, {"m_SelectedButton", &S::m_SelectedButton}, {"m_ChestButton", &S::m_ChestButton},
          {"m_BuyButton", &S::m_BuyButton}, {"m_BuyDisabled", &S::m_BuyDisabled}, {"m_NewCTAIcon", &S::m_NewCTAIcon},
          {"m_RightButton", &S::m_RightButton}, {"m_LeftButton", &S::m_LeftButton},
          {"m_SpeedBarWhiteEffect", &S::m_SpeedBarWhiteEffect}, {"m_AccelerationBarWhiteEffect", &S::m_AccelerationBarWhiteEffect},
          {"m_Foreground", &S::m_Foreground}, {"m_FTUE_UpgradePointer", &S::m_FTUE_UpgradePointer},
          {"m_FTUE_SelectedPointer", &S::m_FTUE_SelectedPointer}, {"m_FTUE_RightArrowPointer", &S::m_FTUE_RightArrowPointer},
          {"m_FTUE_SelectPointer", &S::m_FTUE_SelectPointer}})
        f.Add(name, link);
    f.Add("m_SpeedBarPFX", &S::m_SpeedBarPFX);
    f.Add("m_AccelerationBarPFX", &S::m_AccelerationBarPFX);
    f.Add("m_NormalProgressBarMaterial", &S::m_NormalProgressBarMaterial);
    f.Add("m_UpgradeProgressBarMaterial", &S::m_UpgradeProgressBarMaterial);
    f.Add("m_nSpeedTextMultiplier", &S::m_nSpeedTextMultiplier);
    f.Add("m_nAccelerationTextMultiplier", &S::m_nAccelerationTextMultiplier);
    f.Add("m_fStatsBarUpgradeDuration", &S::m_fStatsBarUpgradeDuration);
    f.Add("m_fJetskiLevelProgressBarUpdateTime", &S::m_fJetskiLevelProgressBarUpdateTime);
}

void cJetskiSelectScreen::Initialise() {
    // OnEnable calls this at every showing. The guard keeps the holders from being created again
    // and the scroll listeners from being added twice.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::JetskiSelectScreen = this;
    Main::ClassInitialised(this);
    if (const cJetskiData* catalogue = Catalogue()) {
        m_SpeedRange = catalogue->m_JetskiMovement_Standard.m_MaximumSpeedRange;
        m_AccelerationRange = catalogue->m_JetskiMovement_Standard.m_AccelerationRange;
    }
    // The slots stand and snap at multiples of the spacing, and the scroll maths divides by it.
    if (!(m_fContentSpacing > 0)) {
        // Written as "not above 0", the test catches NaN as well as zero and negative values.
        engine::Log::Error("cJetskiSelectScreen: m_fContentSpacing " + std::to_string(m_fContentSpacing) + " is not above 0; " +
                           std::to_string(kDefaultSpacing) + " is used");
        m_fContentSpacing = kDefaultSpacing;
    }
    m_nScrollOrderCount = static_cast<int>(m_ScrollOrder.size());
    engine::GameObject& self = gameObject();
    engine::ui::RectTransform* content = m_ScrollContent.Get(self);
    for (TextLink* link : {&m_JetskiNameText, &m_JetskiLevelText, &m_JetskiLevelProgressText, &m_UpgradeAmountText, &m_BuyPrice,
                           &m_AbilityNameText, &m_AbilityDescriptionText, &m_SpeedText, &m_AccelerationText})
        link->Get(self);
    for (ImageLink* link : {&m_AbilityIcon, &m_ProgressBar, &m_GoldBackground}) link->Get(self);
    for (BarLink* link : {&m_JetskiLevelProgress, &m_SpeedBarBackground, &m_SpeedBar, &m_SpeedUpgradeBar, &m_SpeedBarMask,
                          &m_AccelerationBarBackground, &m_AccelerationBar, &m_AccelerationUpgradeBar, &m_AccelerationBarMask})
        link->Get(self);
    for (GameObjectLink* link :
         {&m_JetskiUnlockPrompt, &m_ProgressGroup, &m_ProgressBarBackground, &m_CardSprite, &m_UpgradeButton, &m_StatsHolder,
          &m_PremiumSpecialHolder, &m_AbilityGroup, &m_SelectButton, &m_SelectedButton, &m_ChestButton, &m_BuyButton, &m_BuyDisabled,
          &m_NewCTAIcon, &m_RightButton, &m_LeftButton, &m_SpeedBarWhiteEffect, &m_AccelerationBarWhiteEffect, &m_Foreground,
          &m_FTUE_UpgradePointer, &m_FTUE_SelectedPointer, &m_FTUE_RightArrowPointer, &m_FTUE_SelectPointer})
        link->Get(self);
    // An empty name leaves the material unset, and SetProgressBarMaterial then passes that unset
    // value on to the image.
    for (auto [name, material] : {std::pair{&m_NormalProgressBarMaterial, &m_NormalBarMaterial}, {&m_UpgradeProgressBarMaterial, &m_UpgradeBarMaterial}})
        if (!name->empty()) *material = engine::Material::Shared(*name);
    // The emission modules are collected once here, so that the particle events can switch them
    // without going through the links again.
    for (auto [links, emissions] : {std::pair{&m_SpeedBarPFX, &m_SpeedBarPFXEmission}, {&m_AccelerationBarPFX, &m_AccelerationBarPFXEmission}})
        for (auto& link : *links)
            if (engine::ParticleSystem* pfx = link.Get(self)) emissions->push_back(pfx->emission());
    if (engine::ui::ScrollRect* scroll = m_ScrollRect.Get(self)) {
        // The listeners test this reference before they call, so a scroll event that arrives after
        // the screen is gone is ignored.
        engine::ObjectRef<cJetskiSelectScreen> me = this;
        scroll->onBeginDrag.AddListener([me] {
            if (me) me->OnDragStart();
        });
        scroll->onEndDrag.AddListener([me] {
            if (me) me->OnDragEnd();
        });
        scroll->onValueChanged.AddListener([me](engine::Vector2 v) {
            if (me) me->OnScrollChanged(v);
        });
    }
    // One slot more than the scroll order has entries, for the unlock prompt that can follow the
    // last jetski: an order of 28 gives slots 0 to 28.
    m_ScrollJetskis.assign(static_cast<size_t>(m_nScrollOrderCount + 1), sScrollJetski());
    for (int i = 0; i <= m_nScrollOrderCount; ++i) {
        engine::GameObject* holder =
            m_ScrollJetskiHolderPrefab.empty() ? nullptr : engine::Prefab::Instantiate(m_ScrollJetskiHolderPrefab, content ? &content->transform() : nullptr);
        // The slot record stays in place without a holder, so the indices still match the
        // positions; OnScrollChanged and UpdateBackground then work out the position from the
        // index.
        if (!holder) continue;
        engine::Transform& t = holder->transform();
        // A slot keeps this x for good, since PlaceSlots changes only y and the scale. With a
        // spacing of 400, slot 3 stands at 1200 and is centred when the content is at -1200.
        t.setLocalPosition({static_cast<float>(i) * m_fContentSpacing, 0, 0});
        t.setLocalScale(m_JetskiScale);
        sScrollJetski& slot = m_ScrollJetskis[static_cast<size_t>(i)];
        slot.m_ScrollJetskiHolder = holder;
        engine::Transform* first = t.childCount() > 0 ? t.GetChild(0) : nullptr;
        // The models hang below the holder's first grandchild if there is one, else below its
        // first child. A prefab without children leaves no mesh holder, and FillSlots then skips
        // the parenting.
        engine::Transform* mesh = first && first->childCount() > 0 ? first->GetChild(0) : first;
        if (mesh) {
            mesh->setLocalPosition({0, 0, 0});
            mesh->setLocalScale({1, 1, 1});
            slot.m_JetskiMeshHolder = &mesh->gameObject();
        }
        slot.m_UpgradeAnimation = holder->GetComponent<engine::Animation>();
        // Holders start hidden; FillSlots turns on as many as the list needs, and ReturnModels
        // hides them all again.
        holder->SetActive(false);
    }
}

// ---------------------------------------------------------------- the list

std::vector<eJetski> cJetskiSelectScreen::ListedJetskis(const std::vector<eJetski>& order) {
    std::vector<eJetski> out;
    const Record* record = Main::SaveDataPlayer();
    const cJetskiData* catalogue = Catalogue();
    if (!record || !catalogue) return out;
    // Until this tutorial step is complete the list holds owned jetskis alone. Afterwards premium
    // ones that are not owned join in, and NOT_SET is added at the end as the mark for the prompt.
    // Other jetskis that are not owned are left out at all times.
    const bool newJetskisShown = record->IsFTUETypeComplete(eFTUETypes::SELECT_NEW_JETSKI);
    for (eJetski j : order) {
        const bool owned = record->GetJetskiLevel(j) >= 0;
        const bool premium = catalogue->GetJetskiSetup(j).IsPremium();
        if (owned || (premium && newJetskisShown)) out.push_back(j);
    }
    if (newJetskisShown) out.push_back(eJetski::NOT_SET);
    return out;
}

void cJetskiSelectScreen::RewriteSlot(sScrollJetski& slot, int savedLevel) const {
    const cJetskiData* catalogue = Catalogue();
    const Record* record = Main::SaveDataPlayer();
    if (!catalogue || !record) return;
    // A jetski that is not owned arrives with level -1 and is described with the values of level
    // 0. Ownership is kept apart in m_bOwns, so the clamp does not make it look owned.
    const int level = std::clamp(savedLevel, 0, kMaxLevel);
    slot.m_nLevel = level;
    slot.m_fSpeed = catalogue->GetMaximumSpeedDisplay(slot.m_Type, level);
    slot.m_fAcceleration = catalogue->GetMaximumAccelerationDisplay(slot.m_Type, level);
    if (level < kMaxLevel) {
        slot.m_fUpgradedSpeed = catalogue->GetMaximumSpeedDisplay(slot.m_Type, level + 1);
        slot.m_fUpgradedAcceleration = catalogue->GetMaximumAccelerationDisplay(slot.m_Type, level + 1);
        slot.m_nLevelProgress = record->GetJetskiCards(slot.m_Type);
        slot.m_nLevelMaxProgress = catalogue->GetJetskiCardsToNextLevel(level);
    } else {
        // There is no next level at the top, and -1 marks that. CanLevelUp is false there, so
        // RefreshStatsBars does not use these upgraded values.
        slot.m_fUpgradedSpeed = slot.m_fUpgradedAcceleration = -1;
        slot.m_nLevelProgress = slot.m_nLevelMaxProgress = -1;
    }
}

void cJetskiSelectScreen::FillSlots() {
    const Record* record = Main::SaveDataPlayer();
    const cJetskiData* catalogue = Catalogue();
    cCharacterManager* characters = Main::CharacterManager.get();
    // Before this runs, OnEnable has to set m_EquippedJetski, put the highlighted index at 0 and
    // empty m_JetskisViewed: the loop looks for the first, may leave the second alone and appends
    // to the third.
    const std::vector<eJetski> listed = ListedJetskis(m_ScrollOrder);
    int k = 0;
    for (eJetski j : listed) {
        if (k >= static_cast<int>(m_ScrollJetskis.size())) break;
        sScrollJetski& slot = m_ScrollJetskis[static_cast<size_t>(k)];
        engine::SetActive(slot.m_ScrollJetskiHolder.get(), true);
        if (j == eJetski::NOT_SET) {
            slot.m_bPrompt = true;
            if (engine::GameObject* prompt = m_JetskiUnlockPrompt.get()) {
                engine::Transform& t = prompt->transform();
                if (engine::GameObject* mesh = slot.m_JetskiMeshHolder.get()) t.SetParent(&mesh->transform(), false);
                t.setLocalPosition(m_JetskiOffset);
                t.setLocalScale({1, 1, 1});
                t.setLocalEulerAngles(m_JetskiRotation);
                prompt->SetActive(true);
            }
            // The prompt takes up a slot like a jetski does, so k has to advance before the rest
            // of the loop body is skipped.
            ++k;
            continue;
        }
        const int level = record ? record->GetJetskiLevel(j) : -1;
        // Despite its name the list holds slot indices, not jetskis, and those of jetskis the
        // player has not yet looked at. Refresh compares it with the highlighted index.
        if (record && !record->GetJetskiViewed(j)) m_JetskisViewed.push_back(k);
        // A slot that still has a model keeps it, so filling twice without ReturnModels in between
        // does not draw a second one from the pool.
        if (characters && !slot.m_Jetski) {
            if (cJetski* model = characters->GetJetskiFromPool(j)) {
                slot.m_Jetski = model;
                engine::Transform& t = model->transform();
                if (engine::GameObject* mesh = slot.m_JetskiMeshHolder.get()) t.SetParent(&mesh->transform(), false);
                t.setLocalPosition(m_JetskiOffset);
                t.setLocalScale({1, 1, 1});
                t.setLocalEulerAngles(m_JetskiRotation);
                // Done after the parenting and for the whole hierarchy. ReturnModels sets the
                // Default layer again, so the layer used here does not follow the model into the
                // pool.
                cGlobalData::SetLayerRecursively(t, cGlobalData::Layer_UI);
                model->gameObject().SetActive(true);
                model->SetHomeAnimator();
                if (engine::Animator* animator = model->m_Animator.get()) animator->SetTrigger(kIdleTrigger);
                // The wings of this jetski are started here and stopped in ReturnModels; a change
                // to one side needs the same change to the other.
                if (j == eJetski::JETSKI_23)
                    if (cBiplaneWings* wings = model->m_BiplaneWings.get()) {
                        wings->TriggerTimerActivate();
                        wings->TriggerActivate();
                    }
            }
        }
        slot.m_Type = j;
        slot.m_JetskiSetup = catalogue ? &catalogue->GetJetskiSetup(j) : nullptr;
        // Read before RewriteSlot overwrites them; UpdateStatAnimation counts from the old values
        // to the new ones.
        const float oldSpeed = slot.m_fSpeed, oldAcceleration = slot.m_fAcceleration;
        RewriteSlot(slot, level);
        slot.m_fOldSpeed = oldSpeed;
        slot.m_fOldAcceleration = oldAcceleration;
        if (catalogue) {
            slot.m_fFullyLevelledSpeed = catalogue->GetMaximumSpeedDisplay(j, kMaxLevel);
            slot.m_fFullyLevelledAcceleration = catalogue->GetMaximumAccelerationDisplay(j, kMaxLevel);
        }
        slot.m_bPrompt = false;
        slot.m_bOwns = level >= 0;
        // If the equipped jetski is not in the list, the index keeps the 0 that OnEnable gave it
        // and the page opens on the first slot.
        if (j == m_EquippedJetski) m_nHighlightedJetskiScrollIndex = k;
        ++k;
    }
    // The prompt is a single object that is moved into its slot, so it has to be hidden by hand
    // when the list ends without NOT_SET.
    if (listed.empty() || listed.back() != eJetski::NOT_SET) engine::SetActive(m_JetskiUnlockPrompt.get(), false);
    // Five filled slots give 4. An empty list gives 0 instead of -1, which keeps the scroll limits
    // from turning around.
    m_nLastJetskiScrollIndex = std::max(k - 1, 0);
    // Which slots fade the spotlight and the gold background out: fixed until the next showing.
    m_SpotlightFaded.clear();
    m_GoldBackgroundFaded.clear();
    for (int i = 0; i < k; ++i) {
        const sScrollJetski& slot = m_ScrollJetskis[static_cast<size_t>(i)];
        // Both lists run parallel to the filled slots, and their length is what ElementAlpha takes
        // as the number of slots.
        m_SpotlightFaded.push_back(slot.ShouldShowElementOnCondition(eElements::SPOTLIGHT));
        m_GoldBackgroundFaded.push_back(slot.ShouldShowElementOnCondition(eElements::GOLD_BACKGROUND));
    }
}

void cJetskiSelectScreen::ReturnModels() {
    cCharacterManager* characters = Main::CharacterManager.get();
    // The layer number is looked up by name once, before the loop over the slots.
    const int defaultLayer = engine::World::Get().NameToLayer("Default");
    for (sScrollJetski& slot : m_ScrollJetskis) {
        if (cJetski* model = slot.m_Jetski.get()) {
            cGlobalData::SetLayerRecursively(model->transform(), defaultLayer);
            // Depends on m_Type from the last FillSlots, so a slot's type must not be changed
            // while it still holds a model.
            if (slot.m_Type == eJetski::JETSKI_23)
                if (cBiplaneWings* wings = model->m_BiplaneWings.get()) {
                    wings->TriggerTimerDeactivate();
                    wings->TriggerDeactivate();
                }
            if (characters) characters->ReturnJetskiToPool(model);
        }
        slot.m_Jetski = nullptr;
        slot.m_bPrompt = false;
        engine::SetActive(slot.m_ScrollJetskiHolder.get(), false);
    }
}

// ---------------------------------------------------------------- showing and hiding

void cJetskiSelectScreen::OnEnable() {
    Initialise();
    SetLocked(false);
    // COUNT stands for no tutorial; the Show...FTUE methods replace it, and OnScrollChanged and
    // ReEnableButtons compare against it.
    m_FTUEType = eFTUETypes::COUNT;
    m_bUpgradingStatsMainBar = m_bUpgradingStatsUpgradeBar = false;
    const Record* record = Main::SaveDataPlayer();
    m_EquippedJetski = record ? record->JetskiEquipped() : eJetski::JETSKI_1;
    m_nHighlightedJetskiScrollIndex = 0;
    m_JetskisViewed.clear();
    FillSlots();
    // The content moves left to bring a later slot to the centre, so scroll positions are zero or
    // negative: index 3 with a spacing of 400 gives -1200.
    const float x = -m_fContentSpacing * static_cast<float>(m_nHighlightedJetskiScrollIndex);
    if (engine::ui::RectTransform* content = m_ScrollContent.get()) {
        // The width spans from the first slot to the last, not one spacing per slot: with 5 slots
        // and a spacing of 400 it is 1600.
        content->setSizeDelta({static_cast<float>(m_nLastJetskiScrollIndex) * m_fContentSpacing, 900});
        content->setAnchoredPosition({x, 300});
    }
    if (engine::ui::ScrollRect* scroll = m_ScrollRect.get()) {
        scroll->SetEnabled(true);
        scroll->velocity = {0, 0};
    }
    // The target equals the present position, so nothing pulls the content away from the equipped
    // jetski after the page opens.
    m_fTargetScroll = x;
    m_bGoToTarget = m_bDragging = m_bLeftButtonPressed = m_bRightButtonPressed = false;
    for (BarLink* bar : {&m_SpeedBarBackground, &m_SpeedBar, &m_SpeedUpgradeBar, &m_SpeedBarMask, &m_AccelerationBarBackground,
                         &m_AccelerationBar, &m_AccelerationUpgradeBar, &m_AccelerationBarMask})
        if (cProgressBar* b = bar->get()) {
            // The parent's width counts as the full bar, with the bar's own m_FullWidth as the
            // fallback when there is no parent rectangle. A parent 300 wide gives the bar 30 and
            // 300.
            const engine::GameObject* parent = b->transform().parent() ? &b->transform().parent()->gameObject() : nullptr;
            const auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
            const float full = rect ? rect->sizeDelta().x : b->m_FullWidth;
            b->Initialise(0.1f * full, full);
        }
    if (cProgressBar* level = m_JetskiLevelProgress.get()) level->Initialise();
    // Sets heights and scales at once, without waiting for the first scroll event to do it.
    PlaceSlots(x);
    Refresh();
    if (cTitleScreen* title = Main::TitleScreen.get()) title->m_bDisplayJetskiSelectCTA = false;
    ClearTutorial();
    ClearCurrentFTUEAnimator();
    // Store changes (products, pack definitions, a purchase) refresh the panel on the next frame.
    engine::ObjectRef<cJetskiSelectScreen> me = this;
    m_PurchaseSubscriptions = StorePageSteps::ListenToPurchases([me] {
        if (me) me->SetRefreshRequired();
    });
}

void cJetskiSelectScreen::OnDisable() {
    // The subscriptions go first, so a store change no longer marks a page that is closing for a
    // refresh.
    m_PurchaseSubscriptions.clear();
    SetLocked(false);
    ReturnModels();
    // The models are returned in either case; the offer page is tried only when this screen is
    // merely hidden, not when it is being destroyed.
    if (IsDestroyRequested()) return;
    cGameManager* game = Main::GameManager.get();
    if (game && !game->IsDestroyRequested()) cOfferPageRotation::TryShowAfterJetskiSelect(*game);
}

// ---------------------------------------------------------------- the panel

const cJetskiSelectScreen::sScrollJetski* cJetskiSelectScreen::Highlighted() const {
    // The result points into m_ScrollJetskis and holds only until that vector is assigned again.
    // It is null for an index outside it, which the callers test.
    const int h = m_nHighlightedJetskiScrollIndex;
    return h >= 0 && h < static_cast<int>(m_ScrollJetskis.size()) ? &m_ScrollJetskis[static_cast<size_t>(h)] : nullptr;
}

void cJetskiSelectScreen::ShowProgressText(const sScrollJetski& s) {
    if (s.m_nLevel < kMaxLevel) {
        SetText(m_JetskiLevelProgressText.get(), std::to_string(s.m_nLevelProgress) + " / " + std::to_string(s.m_nLevelMaxProgress));
    } else {
        SetText(m_JetskiLevelProgressText.get(), std::string(engine::Localisation::GetTerm(kCompleteTerm)));
        // The level-up clip can bring a jetski to the top level while the panel is open, so the
        // parts of the bar are hidden here as well as in Refresh.
        engine::SetActive(m_ProgressBarBackground.get(), false);
        engine::SetActive(m_CardSprite.get(), false);
        if (engine::ui::Image* bar = m_ProgressBar.get()) engine::SetActive(&bar->gameObject(), false);
    }
}

void cJetskiSelectScreen::ShowUpgradeButton(const sScrollJetski& s) {
    // The price is written only when the button shows. A jetski with enough cards for two levels
    // gets the button back after the first, now with the cost of the second.
    const bool can = s.CanLevelUp();
    engine::SetActive(m_UpgradeButton.get(), can);
    const cJetskiData* catalogue = Catalogue();
    if (can && catalogue) SetText(m_UpgradeAmountText.get(), std::to_string(catalogue->GetUpgradeCostToNextLevel(s.m_nLevel)));
}

void cJetskiSelectScreen::Refresh() {
    // Cleared before the work, so a change that is reported later sets it again and is not lost.
    m_bRefreshRequired = false;
    const sScrollJetski* h = Highlighted();
    if (!h) return;
    const int hi = m_nHighlightedJetskiScrollIndex;
    const bool left = hi != 0, right = hi != m_nLastJetskiScrollIndex;
    if (engine::GameObject* l = m_LeftButton.get(); l && l->activeSelf() != left) {
        // An arrow that appears or disappears also loses its pressed state; otherwise
        // UpdateScrollMotion would go on scrolling for an arrow that is no longer there.
        l->SetActive(left);
        m_bLeftButtonPressed = false;
    }
    if (engine::GameObject* r = m_RightButton.get(); r && r->activeSelf() != right) {
        r->SetActive(right);
        m_bRightButtonPressed = false;
    }
    if (h->m_JetskiSetup) {
        SetText(m_JetskiNameText.get(), std::string(engine::Localisation::GetTerm(h->m_JetskiSetup->m_Name)));
        const auto ability = h->m_JetskiSetup->m_Ability;
        // The display entries are searched by ability, and the first match wins if an ability is
        // listed twice.
        const auto found = std::find_if(m_JetskiAbilitiesDisplay.begin(), m_JetskiAbilitiesDisplay.end(),
                                        [ability](const sJetskiAbilityDisplay& d) { return d.m_Ability == ability; });
        // A jetski whose ability has no display entry shows no ability.
        engine::SetActive(m_AbilityGroup.get(), found != m_JetskiAbilitiesDisplay.end());
        if (found == m_JetskiAbilitiesDisplay.end()) {
            engine::Log::Error(std::string("cJetskiSelectScreen: no display entry for the ability ") +
                               std::string(engine::EnumToString(ability)) + " of " + std::string(engine::EnumToString(h->m_Type)));
        } else {
            SetText(m_AbilityNameText.get(), std::string(engine::Localisation::GetTerm(found->m_AbilityName)));
            SetText(m_AbilityDescriptionText.get(), std::string(engine::Localisation::GetTerm(found->m_AbilityDescription)));
            if (engine::ui::Image* icon = m_AbilityIcon.get()) icon->setSprite(found->m_AbilitySprite);
        }
    }
    // Three kinds of slot follow: an ordinary jetski, handled in the first block up to its return;
    // the prompt; and a premium jetski that can be bought.
    const bool purchasable = h->CanPurchase();
    if (!h->m_bPrompt && !purchasable) {
        engine::SetActive(m_JetskiNameText.get() ? &m_JetskiNameText.get()->gameObject() : nullptr, true);
        engine::SetActive(m_ProgressGroup.get(), true);
        engine::SetActive(m_StatsHolder.get(), true);
        engine::SetActive(m_ChestButton.get(), false);
        engine::SetActive(m_BuyButton.get(), false);
        engine::SetActive(m_PremiumSpecialHolder.get(), false);
        UpdateLevelText_Event();
        const bool equipped = h->m_Type == m_EquippedJetski;
        engine::SetActive(m_SelectedButton.get(), equipped);
        engine::SetActive(m_SelectButton.get(), !equipped);
        // The slot stays in m_JetskisViewed after the record is marked, so the new icon shows
        // again when the player scrolls back during the same showing. The save is put off to
        // CloseButtonPressed, which is what m_bViewedNewJetski is for.
        if (std::find(m_JetskisViewed.begin(), m_JetskisViewed.end(), hi) != m_JetskisViewed.end()) {
            if (Record* record = Main::SaveDataPlayer()) record->SetJetskiViewed(h->m_Type, true);
            m_bViewedNewJetski = true;
            engine::SetActive(m_NewCTAIcon.get(), true);
            if (engine::GameObject* icon = m_NewCTAIcon.get())
                if (auto* animation = icon->GetComponent<engine::Animation>()) animation->Play();
        } else {
            engine::SetActive(m_NewCTAIcon.get(), false);
        }
        if (h->m_nLevel < kMaxLevel) {
            ShowProgressText(*h);
            // A maximum of 0 or less gives an empty bar in place of a division by zero.
            Bar(m_JetskiLevelProgress.get(), h->m_nLevelMaxProgress > 0 ? static_cast<float>(h->m_nLevelProgress) /
                                                                               static_cast<float>(h->m_nLevelMaxProgress)
                                                                         : 0.0f);
            ShowUpgradeButton(*h);
            SetProgressBarMaterial(h->CanLevelUp());
            engine::SetActive(m_ProgressBarBackground.get(), true);
            engine::SetActive(m_CardSprite.get(), true);
            if (engine::ui::Image* bar = m_ProgressBar.get()) engine::SetActive(&bar->gameObject(), true);
            engine::SetActive(m_JetskiLevelProgressText.get() ? &m_JetskiLevelProgressText.get()->gameObject() : nullptr, true);
        } else {
            engine::SetActive(m_JetskiLevelProgressText.get() ? &m_JetskiLevelProgressText.get()->gameObject() : nullptr, false);
            engine::SetActive(m_ProgressBarBackground.get(), false);
            engine::SetActive(m_CardSprite.get(), false);
            if (engine::ui::Image* bar = m_ProgressBar.get()) engine::SetActive(&bar->gameObject(), false);
            engine::SetActive(m_UpgradeButton.get(), false);
        }
        // A timer that has reached its duration means no running animation. Without this,
        // UpdateStatAnimation could overwrite the value just given to the bar.
        m_fJetskiLevelProgressBarUpdateTimer = m_fJetskiLevelProgressBarUpdateTime;
        RefreshStatsBars();
        return;
    }
    for (GameObjectLink* hidden : {&m_ProgressGroup, &m_NewCTAIcon, &m_SelectButton, &m_SelectedButton, &m_StatsHolder, &m_UpgradeButton})
        engine::SetActive(hidden->get(), false);
    engine::GameObject* name = m_JetskiNameText.get() ? &m_JetskiNameText.get()->gameObject() : nullptr;
    if (h->m_bPrompt) {
        engine::SetActive(name, false);
        engine::SetActive(m_ChestButton.get(), true);
        engine::SetActive(m_BuyButton.get(), false);
        engine::SetActive(m_PremiumSpecialHolder.get(), false);
        return;
    }
    engine::SetActive(name, true);
    engine::SetActive(m_BuyButton.get(), true);
    engine::SetActive(m_ChestButton.get(), false);
    engine::SetActive(m_PremiumSpecialHolder.get(), true);
    // The setup is not null here: the prompt has returned above, and CanPurchase requires a setup.
    RefreshBuyButton(h->m_JetskiSetup->m_PurchaseIDStem);
}

void cJetskiSelectScreen::RefreshBuyButton(const std::string& idStem) {
    // The label shows the gems the shop charges for the pack the buy button asks for.
    const int pack = JetskiPack(idStem);
    // For a stem that JetskiPack does not know, the label keeps its former text.
    if (pack >= 0) SetText(m_BuyPrice.get(), std::to_string(cShopScreen::kJetskiPackOffers[static_cast<size_t>(pack)].gems));
    engine::SetActive(m_BuyDisabled.get(), false);
}

// Turns a stat into a share of the catalogue's range: 15 in a range from 10 to 30 gives 0.25. The
// range is read once, in Initialise.
float cJetskiSelectScreen::NormSpeed(float v) const { return InverseLerp(m_SpeedRange, v); }
float cJetskiSelectScreen::NormAcc(float v) const { return InverseLerp(m_AccelerationRange, v); }

void cJetskiSelectScreen::RefreshStatsBars() {
    const sScrollJetski* s = Highlighted();
    if (!s) return;
    if (s->CanLevelUp()) {
        // In these vectors x is the main bar, y the upgrade bar and z the mask. With 0.4 now and
        // 0.5 at the next level they hold 0.5, 0.5 and 0.4, so the gap between mask and bars is
        // the gain on offer. Without an upgrade all three are equal.
        m_fCurrentSpeedStatsProgress = {NormSpeed(s->m_fUpgradedSpeed), NormSpeed(s->m_fUpgradedSpeed), NormSpeed(s->m_fSpeed)};
        m_fCurrentAccelerationStatsProgress = {NormAcc(s->m_fUpgradedAcceleration), NormAcc(s->m_fUpgradedAcceleration),
                                               NormAcc(s->m_fAcceleration)};
    } else {
        const float sp = NormSpeed(s->m_fSpeed), ac = NormAcc(s->m_fAcceleration);
        m_fCurrentSpeedStatsProgress = {sp, sp, sp};
        m_fCurrentAccelerationStatsProgress = {ac, ac, ac};
    }
    WriteStatBars();
    Bar(m_SpeedBarBackground.get(), NormSpeed(s->m_fFullyLevelledSpeed));
    Bar(m_AccelerationBarBackground.get(), NormAcc(s->m_fFullyLevelledAcceleration));
    SetText(m_SpeedText.get(), Truncated(s->m_fSpeed, m_nSpeedTextMultiplier));
    SetText(m_AccelerationText.get(), Truncated(s->m_fAcceleration, m_nAccelerationTextMultiplier));
}

// Writes the two progress vectors to the six bars and works out nothing itself, so both the
// immediate refresh and the animation can use it.
void cJetskiSelectScreen::WriteStatBars() {
    Bar(m_SpeedBar.get(), m_fCurrentSpeedStatsProgress.x);
    Bar(m_SpeedUpgradeBar.get(), m_fCurrentSpeedStatsProgress.y);
    Bar(m_SpeedBarMask.get(), m_fCurrentSpeedStatsProgress.z);
    Bar(m_AccelerationBar.get(), m_fCurrentAccelerationStatsProgress.x);
    Bar(m_AccelerationUpgradeBar.get(), m_fCurrentAccelerationStatsProgress.y);
    Bar(m_AccelerationBarMask.get(), m_fCurrentAccelerationStatsProgress.z);
}

void cJetskiSelectScreen::UpdateLevelText_Event() {
    const sScrollJetski* s = Highlighted();
    if (!s) return;
    // Levels are stored from 0 and shown from 1: a stored 3 puts 4 in place of the placeholder.
    // The top level has a text of its own without a number.
    if (s->m_nLevel < kMaxLevel)
        SetText(m_JetskiLevelText.get(), Replace(std::string(engine::Localisation::GetTerm(kLevelTerm)), "{0}", std::to_string(s->m_nLevel + 1)));
    else
        SetText(m_JetskiLevelText.get(), std::string(engine::Localisation::GetTerm(kMaxLevelTerm)));
}

// ---------------------------------------------------------------- the buttons

void cJetskiSelectScreen::SelectButtonPressed() {
    const sScrollJetski* h = Highlighted();
    Record* record = Main::SaveDataPlayer();
    // Only an owned jetski is equipped: a premium one is bought first, the prompt holds none.
    if (!h || !record || h->m_bPrompt || !h->m_bOwns) return;
    m_EquippedJetski = h->m_Type;
    record->SetJetskiEquipped(h->m_Type);
    // The record already holds the new jetski when the island's character is switched off and on
    // again.
    if (cIsland* island = cIslandManager::ShownIsland()) {
        island->ToggleCharacter(false, true, false);
        island->ToggleCharacter(true, true, false);
    }
    ClearTutorial();
    // Saved here in any case, because CloseButtonPressed saves only when a new jetski was looked
    // at.
    SaveGame();
    CloseButtonPressed();
    if (cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager")) game->StartState(cGameManager::TITLE_SCREEN);
}

void cJetskiSelectScreen::CloseButtonPressed() {
    // The indices refer to this showing's slots and mean nothing after the next FillSlots.
    m_JetskisViewed.clear();
    if (m_bViewedNewJetski) {
        // Refresh marked the jetskis as viewed in the record without saving; this writes them out
        // before the title works out its own icon again.
        SaveGame();
        if (cTitleScreen* title = Main::TitleScreen.get()) title->RecalculateNewJetskiViewedIcon();
        m_bViewedNewJetski = false;
    }
    PageCalls::Hide(kWho, cPage::JETSKI_SELECT_SCREEN);
}

void cJetskiSelectScreen::BuyButtonPressed() {
    const sScrollJetski* h = Highlighted();
    if (!h || !h->m_JetskiSetup) return;
    const std::string& stem = h->m_JetskiSetup->m_PurchaseIDStem;
    // The gems are handled by the shop; this method only turns the highlighted jetski into a pack
    // number. A jetski without a purchase stem stops here.
    if (stem.empty()) return;
    cShopScreen* shop = LiveCheck::Need(Main::ShopScreen, kWho, "ShopScreen");
    if (!shop) return;
    if (const int pack = JetskiPack(stem); pack >= 0) shop->TryToBuyJetskiByGems(pack);
}

// ---------------------------------------------------------------- the level-up

void cJetskiSelectScreen::UpgradeButtonPressed() {
    const int hi = m_nHighlightedJetskiScrollIndex;
    if (hi < 0 || hi >= static_cast<int>(m_ScrollJetskis.size())) return;
    sScrollJetski& s = m_ScrollJetskis[static_cast<size_t>(hi)];
    Record* record = Main::SaveDataPlayer();
    const cJetskiData* catalogue = Catalogue();
    if (!record || !catalogue || s.m_bPrompt) return;
    // Owned, below the top level and holding the cards the next level needs.
    const int saved = record->GetJetskiLevel(s.m_Type);
    if (saved < 0 || saved >= kMaxLevel) return;
    const int cards = catalogue->GetJetskiCardsToNextLevel(saved);
    if (cards <= 0 || record->GetJetskiCards(s.m_Type) < cards) return;
    const int cost = catalogue->GetUpgradeCostToNextLevel(saved);
    // With 100 coins and a cost of 150 this is -50: nothing is charged, and the pop-up is told
    // that 50 are missing. Its callback starts this method from the top, so all the checks are
    // made again before any coins go.
    const int left = record->Coins() - cost;
    if (left < 0) {
        engine::ObjectRef<cJetskiSelectScreen> self = this;
        if (cNotEnoughCoinsPopup* popup = LiveCheck::Need(Main::NotEnoughCoinsPopup, kWho, "NotEnoughCoinsPopup"))
            popup->Show(-left, [self] {
                if (self) self->UpgradeButtonPressed();
            });
        return;
    }
    record->SetCoins(left);
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_COINS, left, false);
    // The event carries the new level counted from 0 as the record does, and the balance after the
    // payment.
    VmSDK::addEvent(std::string("card-levelup"), std::string("gc"), std::string("coins"), std::string(engine::EnumToString(s.m_Type)),
                    cost, left, std::to_string(saved + 1), std::nullopt, std::string(), false);
    record->IncreaseJetskiLevel(s.m_Type);
    record->RemoveJetskiCards(s.m_Type, cards);
    // RewriteSlot replaces both values with those of the new level, so they are kept for the
    // counting animation of the numbers.
    const float oldSpeed = s.m_fSpeed, oldAcceleration = s.m_fAcceleration;
    RewriteSlot(s, record->GetJetskiLevel(s.m_Type));
    s.m_fOldSpeed = oldSpeed;
    s.m_fOldAcceleration = oldAcceleration;
    m_fOldSpeedStatsProgress = m_fCurrentSpeedStatsProgress;
    // Only the mask moves in the first phase. From 0.5, 0.5 and 0.4 the target is 0.5, 0.5 and
    // 0.5: the mask catches up with the bar that already showed the next level.
    m_fTargetSpeedStatsProgress = {m_fCurrentSpeedStatsProgress.x, m_fCurrentSpeedStatsProgress.y, m_fCurrentSpeedStatsProgress.x};
    m_fOldAccelerationStatsProgress = m_fCurrentAccelerationStatsProgress;
    m_fTargetAccelerationStatsProgress = {m_fCurrentAccelerationStatsProgress.x, m_fCurrentAccelerationStatsProgress.y,
                                          m_fCurrentAccelerationStatsProgress.x};
    if (m_FTUEType == eFTUETypes::UPGRADE_JETSKI) {
        engine::SetActive(m_Foreground.get(), false);
        LeadTo(m_UpgradeButton.get(), false);
        engine::SetActive(m_FTUE_UpgradePointer.get(), false);
        ClearCurrentFTUEAnimator();
        // The step is completed in the record, but m_FTUEType keeps its value. ReEnableButtons
        // relies on that to lead the player to the selected button when the clip has ended.
        record->SetFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI, true);
    }
    float clipLength = 0;
    if (engine::Animation* clip = gameObject().GetComponent<engine::Animation>()) {
        // Stopped first, so that a clip still playing starts again from the beginning.
        clip->Stop();
        clip->Play(kUpgradeClip);
        clipLength = clip->ClipLength(kUpgradeClip);
    }
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::eSound::JETSKI_UPGRADE);
    SetLocked(true);
    // Set after SetLocked, as a fallback in case the clip does not call ReEnableButtons. Without
    // an animation component the length is 0, and the margin alone ends the lock.
    m_fUnlockTimer = clipLength + kUnlockMargin;
    // Otherwise the Refresh at the end of the clip would find the slot in the list and bring back
    // the new icon, which FillLevelProgressBar_Event hides.
    if (const auto at = std::find(m_JetskisViewed.begin(), m_JetskisViewed.end(), hi); at != m_JetskisViewed.end()) m_JetskisViewed.erase(at);
    // Saved last, so that coins, cards, level and the tutorial step are written together.
    SaveGame();
}

void cJetskiSelectScreen::SetLocked(bool locked) {
    m_bLocked = locked;
    // Unlocking also stops the fallback timer, so Update does not unlock a second time. Locking
    // leaves the timer to the caller.
    if (!locked) m_fUnlockTimer = 0;
    cUIManager* ui = Main::UIManager.get();
    if (cPage* page = ui ? ui->TryGetPage(cPage::JETSKI_SELECT_SCREEN) : nullptr) page->SetButtonsInteractable(!locked);
    if (engine::ui::ScrollRect* scroll = m_ScrollRect.get()) scroll->SetEnabled(!locked);
}

void cJetskiSelectScreen::UpgradeStatsBar_Event() {
    // Starts the first phase, between the vectors that UpgradeButtonPressed prepared; those must
    // be set before the clip reaches this event.
    m_bUpgradingStatsMainBar = true;
    m_fStatsBarUpgradeTimer = 0;
}

void cJetskiSelectScreen::UpgradeStatsNextUpgradeBar_Event() {
    const sScrollJetski* s = Highlighted();
    // The second phase runs only if the cards are enough for yet another level.
    if (!s || !s->CanLevelUp()) return;
    m_bUpgradingStatsUpgradeBar = true;
    m_fStatsBarUpgradeTimer = 0;
    // Starts from what the bars show now. The target's z is left alone, so the mask stays at the
    // level just reached while the other two bars grow to the next one, for example from 0.5 to
    // 0.6.
    m_fOldSpeedStatsProgress = m_fCurrentSpeedStatsProgress;
    m_fOldAccelerationStatsProgress = m_fCurrentAccelerationStatsProgress;
    m_fTargetSpeedStatsProgress.x = m_fTargetSpeedStatsProgress.y = NormSpeed(s->m_fUpgradedSpeed);
    m_fTargetAccelerationStatsProgress.x = m_fTargetAccelerationStatsProgress.y = NormAcc(s->m_fUpgradedAcceleration);
}

void cJetskiSelectScreen::PlayUpdateJetskiAnimation_Event() {
    const sScrollJetski* s = Highlighted();
    if (engine::Animation* animation = s ? s->m_UpgradeAnimation.get() : nullptr) animation->Play();
}

void cJetskiSelectScreen::UpdateLevelProgressText_Event() {
    if (const sScrollJetski* s = Highlighted()) ShowProgressText(*s);
}

void cJetskiSelectScreen::DrainLevelProgressBar_Event() {
    // The level bar empties first and fills afterwards. Both events restart the same timer, and
    // this flag tells UpdateStatAnimation which way to go.
    m_bJetskiLevelProgressBarDraining = true;
    m_fJetskiLevelProgressBarUpdateTimer = 0;
}

void cJetskiSelectScreen::FillLevelProgressBar_Event() {
    m_bJetskiLevelProgressBarDraining = false;
    m_fJetskiLevelProgressBarUpdateTimer = 0;
    const sScrollJetski* s = Highlighted();
    // At the top level the material is left as it is, since the bar is hidden there.
    if (s && s->m_nLevel < kMaxLevel) SetProgressBarMaterial(s->CanLevelUp());
    engine::SetActive(m_NewCTAIcon.get(), false);
}

void cJetskiSelectScreen::CalculateUpgradeButtonActive_Event() {
    // The slot already holds the new level and the remaining cards, because UpgradeButtonPressed
    // rewrote it before the clip began.
    if (const sScrollJetski* s = Highlighted()) ShowUpgradeButton(*s);
}

void cJetskiSelectScreen::ActivateBarPFX_Event() {
    // A stat that the new level does not change keeps its mask, and so gets no effect. The
    // comparison needs the vectors from UpgradeButtonPressed, so this has to run before
    // UpgradeStatsNextUpgradeBar_Event replaces the old ones.
    const bool speed = m_fOldSpeedStatsProgress.z != m_fTargetSpeedStatsProgress.z;
    const bool acceleration = m_fOldAccelerationStatsProgress.z != m_fTargetAccelerationStatsProgress.z;
    if (speed) SetEmissions(m_SpeedBarPFXEmission, true);
    if (acceleration) SetEmissions(m_AccelerationBarPFXEmission, true);
    engine::SetActive(m_SpeedBarWhiteEffect.get(), speed);
    engine::SetActive(m_AccelerationBarWhiteEffect.get(), acceleration);
}

void cJetskiSelectScreen::DeactivateBarPFX_Event() {
    SetEmissions(m_SpeedBarPFXEmission, false);
    SetEmissions(m_AccelerationBarPFXEmission, false);
}

void cJetskiSelectScreen::SetProgressBarMaterial(bool upgrade) {
    if (engine::ui::Image* bar = m_ProgressBar.get()) bar->setMaterial(upgrade ? m_UpgradeBarMaterial : m_NormalBarMaterial);
}

void cJetskiSelectScreen::ReEnableButtons() {
    // Called by the clip, or by Update when the timer runs out. In the tutorial SetLocked is
    // avoided because it would make all the page's buttons and the scrolling available; LeadTo
    // enables the selected button alone.
    if (m_FTUEType == eFTUETypes::UPGRADE_JETSKI) {
        // The player is led to close the page.
        m_bLocked = false;
        m_fUnlockTimer = 0;
        engine::SetActive(m_Foreground.get(), true);
        LeadTo(m_SelectedButton.get(), true);
        engine::SetActive(m_FTUE_SelectedPointer.get(), true);
    } else {
        SetLocked(false);
    }
    // The clip changed the panel piece by piece; this brings all of it into line with the
    // rewritten slot.
    Refresh();
}

// ---------------------------------------------------------------- tutorials

void cJetskiSelectScreen::ClearTutorial() {
    // Undoes the dimming, the pointers, the raised sorting and the drag stop. The tutorial's
    // button controller and m_FTUEType are not touched; OnEnable resets those itself.
    for (GameObjectLink* g : {&m_Foreground, &m_FTUE_UpgradePointer, &m_FTUE_SelectedPointer, &m_FTUE_RightArrowPointer,
                              &m_FTUE_SelectPointer})
        engine::SetActive(g->get(), false);
    for (GameObjectLink* g : {&m_SelectButton, &m_SelectedButton, &m_UpgradeButton, &m_RightButton}) SetSortingOverride(g->get(), false);
    SetScrollDraggable(true);
}

void cJetskiSelectScreen::SetScrollDraggable(bool on) {
    // Dragging is stopped through the image on the scroll object, while the scroll rectangle stays
    // enabled, so the content can still be moved by its velocity.
    if (engine::ui::ScrollRect* scroll = m_ScrollRect.get())
        if (auto* image = scroll->gameObject().GetComponent<engine::ui::Image>()) image->SetEnabled(on);
}

void cJetskiSelectScreen::ShowUpgradeFTUE() {
    m_FTUEType = eFTUETypes::UPGRADE_JETSKI;
    engine::SetActive(m_Foreground.get(), true);
    cUIManager* ui = Main::UIManager.get();
    // All the page's buttons go off first and LeadTo then turns the upgrade button on; in the
    // opposite order it would be switched off as well.
    if (cPage* page = ui ? ui->TryGetPage(cPage::JETSKI_SELECT_SCREEN) : nullptr) page->SetButtonsInteractable(false);
    LeadTo(m_UpgradeButton.get(), true);
    engine::SetActive(m_FTUE_UpgradePointer.get(), true);
}

void cJetskiSelectScreen::ShowSelectNewJetskiFTUE() {
    m_FTUEType = eFTUETypes::SELECT_NEW_JETSKI;
    // At slot 0 the player is first led to scroll right, at another slot straight to the select
    // button. OnScrollChanged repeats the set-up when the highlight moves, so scrolling back to
    // slot 0 brings the first phase back.
    SelectNewJetskiFTUESetup(m_nHighlightedJetskiScrollIndex == 0);
}

void cJetskiSelectScreen::SelectNewJetskiFTUESetup(bool bScrollPhase) {
    engine::SetActive(m_Foreground.get(), true);
    cUIManager* ui = Main::UIManager.get();
    if (cPage* page = ui ? ui->TryGetPage(cPage::JETSKI_SELECT_SCREEN) : nullptr) page->SetButtonsInteractable(false);
    SetInteractable(m_LeftButton.get(), false);
    // The phase's button last, so that it keeps the tutorial controller.
    LeadTo(bScrollPhase ? m_SelectButton.get() : m_RightButton.get(), false);
    LeadTo(bScrollPhase ? m_RightButton.get() : m_SelectButton.get(), true);
    engine::SetActive(m_FTUE_RightArrowPointer.get(), bScrollPhase);
    engine::SetActive(m_FTUE_SelectPointer.get(), !bScrollPhase);
    SetScrollDraggable(bScrollPhase);
}

void cJetskiSelectScreen::LeadTo(engine::GameObject* button, bool lead) {
    // Leading away takes interaction and raised sorting from the button but leaves its controller,
    // which changes when another button is led to or ClearCurrentFTUEAnimator runs.
    SetInteractable(button, lead);
    SetSortingOverride(button, lead);
    if (lead && button) SetButtonFTUEController(button->GetComponent<engine::Animator>());
}

void cJetskiSelectScreen::SetButtonFTUEController(engine::Animator* animator) {
    // The previous button gets the shared controller back first, so one button at a time carries
    // the tutorial's.
    ClearCurrentFTUEAnimator();
    const std::string& path = cTweakablesManager::RegisteredOrDefaults().m_FTUEButtonController;
    if (!animator || path.empty()) return;
    if (auto controller = engine::AnimatorController::Load(path)) animator->setRuntimeAnimatorController(controller);
    m_CurrentFTUEAnimator = animator;
}

void cJetskiSelectScreen::ClearCurrentFTUEAnimator() {
    engine::Animator* animator = m_CurrentFTUEAnimator.get();
    // Forgotten before the path test, so the reference is gone even when there is no shared
    // controller to put back.
    m_CurrentFTUEAnimator = nullptr;
    const std::string& path = cTweakablesManager::RegisteredOrDefaults().m_SharedButtonController;
    if (!animator || path.empty()) return;
    if (auto controller = engine::AnimatorController::Load(path)) animator->setRuntimeAnimatorController(controller);
}

// ---------------------------------------------------------------- scrolling

float cJetskiSelectScreen::TargetScroll(float x, float spacing, int lastIndex) {
    if (spacing <= 0) return 0;
    // The remainder has the sign of x, so it is normally negative here. With a spacing of 400, x =
    // -950 leaves -150 and goes to -800; x = -1050 leaves -250, which is past half, becomes 150
    // and leads to -1200. The clamp keeps the result between the last slot and the first.
    float r = std::fmod(x, spacing);
    if (r < -0.5f * spacing) r += spacing;
    return std::clamp(x - r, -spacing * static_cast<float>(lastIndex), 0.0f);
}

float cJetskiSelectScreen::ContentX() {
    const engine::ui::RectTransform* content = m_ScrollContent.get();
    return content ? content->anchoredPosition().x : 0.0f;
}

void cJetskiSelectScreen::CalculateTargetScroll() {
    // Snaps to the slot nearest to where the content is now, not to the one aimed at before, and
    // hands the motion to UpdateScrollMotion.
    m_fTargetScroll = TargetScroll(ContentX(), m_fContentSpacing, m_nLastJetskiScrollIndex);
    m_bGoToTarget = true;
}

void cJetskiSelectScreen::RightButtonPressed() {
    if (m_bLocked) return;
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::eSound::BUTTON);
    CalculateTargetScroll();
    // One slot beyond the nearest: from -800 with a spacing of 400 the target is -1200. At the
    // last slot the clamp leaves the target where it is.
    m_fTargetScroll = std::clamp(m_fTargetScroll - m_fContentSpacing, -m_fContentSpacing * static_cast<float>(m_nLastJetskiScrollIndex), 0.0f);
    // While this timer runs the press counts as a tap and moves one slot. Once it has run out,
    // UpdateScrollMotion scrolls for as long as the arrow is held.
    m_fDirectionButtonPressedTimer = kArrowHoldSeconds;
    m_bRightButtonPressed = true;
}

void cJetskiSelectScreen::LeftButtonPressed() {
    if (m_bLocked) return;
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::eSound::BUTTON);
    CalculateTargetScroll();
    m_fTargetScroll = std::clamp(m_fTargetScroll + m_fContentSpacing, -m_fContentSpacing * static_cast<float>(m_nLastJetskiScrollIndex), 0.0f);
    m_fDirectionButtonPressedTimer = kArrowHoldSeconds;
    m_bLeftButtonPressed = true;
}

void cJetskiSelectScreen::RightButtonReleased() {
    m_bRightButtonPressed = false;
    // After a short tap the target of the press stands. After a long hold the content may be
    // between two slots, so the nearest is chosen.
    if (m_fDirectionButtonPressedTimer <= 0) CalculateTargetScroll();
}

void cJetskiSelectScreen::LeftButtonReleased() {
    m_bLeftButtonPressed = false;
    if (m_fDirectionButtonPressedTimer <= 0) CalculateTargetScroll();
}

void cJetskiSelectScreen::OnDragStart() {
    m_bDragging = true;
    // Drops the target, so that letting go decides anew where the content is to rest.
    m_bGoToTarget = false;
}

void cJetskiSelectScreen::OnDragEnd() {
    m_bDragging = false;
    const engine::ui::ScrollRect* scroll = m_ScrollRect.get();
    // A slow release snaps at once. A quick one coasts until UpdateScrollMotion finds it slow
    // enough, or until another slot becomes highlighted and sets a target.
    if (!scroll || std::fabs(scroll->velocity.x) < kCoastThreshold) CalculateTargetScroll();
    else m_bGoToTarget = false;
}

void cJetskiSelectScreen::PlaceSlots(float contentX) {
    const float half = 0.5f * m_fContentSpacing;
    if (half <= 0) return;
    for (int i = 0; i < SlotCount() && i < static_cast<int>(m_ScrollJetskis.size()); ++i) {
        sScrollJetski& slot = m_ScrollJetskis[static_cast<size_t>(i)];
        engine::GameObject* holder = slot.m_ScrollJetskiHolder.get();
        if (!holder) continue;
        engine::Transform& t = holder->transform();
        // The distance from the centre in half spacings: content at -800 and a slot at 1200 with a
        // spacing of 400 give 2. The curves are read at 0 for a centred slot and at 1 on the
        // border to the next.
        const float d = std::fabs(contentX + t.localPosition().x) / half;
        const engine::AnimationCurve& vertical =
            slot.m_bPrompt ? m_PromptVerticalPositionCurve : slot.CanPurchase() ? m_PremiumVerticalPositionCurve : m_VerticalPositionCurve;
        const engine::AnimationCurve& scale = slot.m_bPrompt ? m_PromptScaleCurve : slot.CanPurchase() ? m_PremiumScaleCurve : m_ScaleCurve;
        const engine::Vector3 p = t.localPosition();
        t.setLocalPosition({p.x, vertical.Evaluate(d) * kVerticalCurveScale, p.z});
        t.setLocalScale(m_JetskiScale * scale.Evaluate(d));
    }
}

void cJetskiSelectScreen::OnScrollChanged(engine::Vector2) {
    const float x = ContentX();
    const float half = 0.5f * m_fContentSpacing;
    if (half <= 0) return;
    // Starting at 1 means that a slot must be nearer than half a spacing to take over. With a
    // spacing of 400 and the content at -610, slot 1 is at 1.05 and fails, while slot 2 is at 0.95
    // and wins. Exactly on the border the old highlight stays.
    float best = 1;
    for (int i = 0; i < SlotCount() && i < static_cast<int>(m_ScrollJetskis.size()); ++i) {
        const engine::GameObject* holder = m_ScrollJetskis[static_cast<size_t>(i)].m_ScrollJetskiHolder.get();
        const float hx = holder ? holder->transform().localPosition().x : static_cast<float>(i) * m_fContentSpacing;
        const float d = std::fabs(x + hx) / half;
        if (d < best) {
            if (i != m_nHighlightedJetskiScrollIndex) {
                // The index has to change before Refresh and the tutorial set-up, which both work
                // on the highlighted slot.
                m_nHighlightedJetskiScrollIndex = i;
                CalculateTargetScroll();
                Refresh();
                if (m_FTUEType == eFTUETypes::SELECT_NEW_JETSKI && !Complete(eFTUETypes::SELECT_NEW_JETSKI)) SelectNewJetskiFTUESetup(i == 0);
            }
            best = d;
        }
    }
    PlaceSlots(x);
}

// Here s is the highlighted slot's offset in half spacings, and h its index. A positive s means
// that the slot is right of the centre, so the slot before it is the neighbour to blend with; a
// negative s means the one after it. Between an unfaded slot 0 and a faded slot 1 the alpha falls
// from 1 at slot 0 to 0.5 on the border, reached from both sides, and to 0 at slot 1.
float cJetskiSelectScreen::ElementAlpha(float s, int h, const std::vector<bool>& faded) {
    const int n = static_cast<int>(faded.size());
    // An empty list or an index outside it hides the element.
    if (h < 0 || h >= n) return 0;
    const auto c = [&](int i) { return faded[static_cast<size_t>(i)]; };
    if (s >= 0) {
        if (c(h)) return h == 0 || c(h - 1) ? 0.0f : s * 0.5f;
        if (h == 0) return 1;
        return c(h - 1) ? 1 - s * 0.5f : 1.0f;
    }
    if (c(h)) return h >= n - 1 || c(h + 1) ? 0.0f : std::fabs(s) * 0.5f;
    if (h >= n - 1) return 1;
    return c(h + 1) ? 1 + s * 0.5f : 1.0f;
}

void cJetskiSelectScreen::UpdateBackground() {
    const sScrollJetski* h = Highlighted();
    const float half = 0.5f * m_fContentSpacing;
    if (!h || half <= 0) return;
    const engine::GameObject* holder = h->m_ScrollJetskiHolder.get();
    const float hx = holder ? holder->transform().localPosition().x
                            : static_cast<float>(m_nHighlightedJetskiScrollIndex) * m_fContentSpacing;
    const float s = (ContentX() + hx) / half;
    // The spotlight's alpha is only stored here, while the gold background's is also written to
    // its image. The fade lists are those that FillSlots made for this showing.
    m_fSpotlightAlpha = ElementAlpha(s, m_nHighlightedJetskiScrollIndex, m_SpotlightFaded);
    m_fGoldBackgroundAlpha = ElementAlpha(s, m_nHighlightedJetskiScrollIndex, m_GoldBackgroundFaded);
    if (engine::ui::Image* background = m_GoldBackground.get()) background->setColor({1, 1, 1, m_fGoldBackgroundAlpha});
}

// ---------------------------------------------------------------- each frame

void cJetskiSelectScreen::PurchaseCheck() {
    cIAPHelper* iap = Main::IAPHelper.get();
    // While this reports true the whole check waits, the refresh included; m_bRefreshRequired
    // stays set and is served in a later frame.
    if (iap && iap->UpdatePurchaseStartingScreen()) return;
    if (m_bRefreshRequired) Refresh();
    if (!iap || !Complete(eFTUETypes::SELECT_NEW_JETSKI) || iap->GetUnresolvedPackPurchases().empty()) return;
    const cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(cPage::JETSKI_SELECT_SCREEN) : nullptr;
    // Leaving in the middle of a transition is put off; the purchase is still unresolved in the
    // next frame, and the check comes round again.
    if (page && page->IsInTransition()) return;
    // The pack is presented on the title: the player leaves without equipping anything.
    PageCalls::Hide(kWho, cPage::SHOP_SCREEN);
    CloseButtonPressed();
    if (cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager")) game->StartState(cGameManager::TITLE_SCREEN);
}

void cJetskiSelectScreen::UpdateStatAnimation(float dt) {
    if (m_bUpgradingStatsMainBar || m_bUpgradingStatsUpgradeBar) {
        m_fStatsBarUpgradeTimer += dt;
        // A duration of 0 or less counts as finished at once. The clamp keeps a long frame from
        // carrying the bars past their targets.
        const float t = std::clamp(m_fStatsBarUpgradeDuration > 0 ? m_fStatsBarUpgradeTimer / m_fStatsBarUpgradeDuration : 1.0f, 0.0f, 1.0f);
        m_fCurrentSpeedStatsProgress = engine::Vector3::Lerp(m_fOldSpeedStatsProgress, m_fTargetSpeedStatsProgress, t);
        m_fCurrentAccelerationStatsProgress = engine::Vector3::Lerp(m_fOldAccelerationStatsProgress, m_fTargetAccelerationStatsProgress, t);
        WriteStatBars();
        if (m_bUpgradingStatsMainBar)
            if (const sScrollJetski* s = Highlighted()) {
                // The numbers count during the first phase alone: from 20 to 24 they pass 22
                // halfway. The second phase previews the next level, which does not change the
                // jetski's present stats.
                SetText(m_SpeedText.get(), Truncated(engine::Mathf::Lerp(s->m_fOldSpeed, s->m_fSpeed, t), m_nSpeedTextMultiplier));
                SetText(m_AccelerationText.get(),
                        Truncated(engine::Mathf::Lerp(s->m_fOldAcceleration, s->m_fAcceleration, t), m_nAccelerationTextMultiplier));
            }
        if (m_fStatsBarUpgradeTimer >= m_fStatsBarUpgradeDuration) {
            // Both phases share one timer, so one flag is cleared at a time, the main one first.
            if (m_bUpgradingStatsMainBar) m_bUpgradingStatsMainBar = false;
            else m_bUpgradingStatsUpgradeBar = false;
        }
    }
    if (m_fJetskiLevelProgressBarUpdateTimer < m_fJetskiLevelProgressBarUpdateTime) {
        // Capped at the duration, so the last pass runs with u at exactly 1 and leaves the bar at
        // its final value before the condition turns false.
        m_fJetskiLevelProgressBarUpdateTimer = std::min(m_fJetskiLevelProgressBarUpdateTimer + dt, m_fJetskiLevelProgressBarUpdateTime);
        const float u = m_fJetskiLevelProgressBarUpdateTime > 0 ? m_fJetskiLevelProgressBarUpdateTimer / m_fJetskiLevelProgressBarUpdateTime : 1;
        const sScrollJetski* s = Highlighted();
        // Stays 1 at the top level, where the bar fills completely. Otherwise 6 cards of 20 give
        // 0.3, and 25 of 20 are capped at 1.
        float target = 1;
        if (s && s->m_nLevel < kMaxLevel && s->m_nLevelMaxProgress > 0)
            target = static_cast<float>(std::min(s->m_nLevelProgress, s->m_nLevelMaxProgress)) / static_cast<float>(s->m_nLevelMaxProgress);
        Bar(m_JetskiLevelProgress.get(), m_bJetskiLevelProgressBarDraining ? 1 - u : u * target);
    }
}

void cJetskiSelectScreen::UpdateScrollMotion(float dt) {
    engine::ui::ScrollRect* scroll = m_ScrollRect.get();
    if (!scroll) return;
    if (!m_bDragging) {
        if (m_bGoToTarget) {
            // Each frame the velocity moves a quarter of the way to five times the remaining
            // distance. From rest with 200 to go, the wanted speed is 1000 and the first step
            // gives 250; as the distance shrinks so does the wanted speed, and the content slows
            // into place.
            scroll->velocity = {engine::Mathf::Lerp(scroll->velocity.x, (m_fTargetScroll - ContentX()) * 5, 0.25f), 0};
        } else if (std::fabs(scroll->velocity.x) < kSnapThreshold) {
            // A coasting list that has become slow is caught here and pulled to the nearest slot.
            CalculateTargetScroll();
        }
    }
    // An arrow is held only while a finger (or the mouse button) stays down on the screen.
    if ((m_bLeftButtonPressed || m_bRightButtonPressed) && engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0)) {
        // The release methods are called in place of clearing the flags, so a long hold still ends
        // on a slot.
        if (m_bLeftButtonPressed) LeftButtonReleased();
        if (m_bRightButtonPressed) RightButtonReleased();
    }
    // Comes last so that a held arrow overrides the velocity set above. Left moves the content
    // towards positive x and right towards negative; both held together cancel out to 0.
    if (m_bLeftButtonPressed || m_bRightButtonPressed) {
        m_fDirectionButtonPressedTimer -= dt;
        if (m_fDirectionButtonPressedTimer <= 0)
            scroll->velocity = {static_cast<float>((m_bLeftButtonPressed ? 1 : 0) - (m_bRightButtonPressed ? 1 : 0)) * kArrowScrollSpeed, 0};
    }
}

void cJetskiSelectScreen::Update() {
    const float dt = engine::Time::deltaTime();
    // The timer counts only while the page is locked. ReEnableButtons sets it to 0 when the clip
    // calls it in time, so the warning appears only if that call did not come.
    if (m_bLocked && m_fUnlockTimer > 0) {
        m_fUnlockTimer -= dt;
        if (m_fUnlockTimer <= 0) {
            engine::Log::Warning("cJetskiSelectScreen: the level-up clip did not unlock the page; unlocked");
            ReEnableButtons();
        }
    }
    // Runs before the animations, so a refresh due in this frame has rewritten the bars before
    // UpdateStatAnimation advances them.
    PurchaseCheck();
    UpdateStatAnimation(dt);
    UpdateScrollMotion(dt);
    UpdateBackground();
}
