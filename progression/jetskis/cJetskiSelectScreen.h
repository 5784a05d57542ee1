#pragma once
// The garage (JETSKI_SELECT_SCREEN): the player's jetskis on a horizontal list that snaps to its
// slots, with the highlighted jetski's name, level, cards, speed and acceleration bars and
// ability. The player equips an owned jetski, levels it up for coins once it holds enough cards,
// buys one of the two premium jetskis for gems through the shop, or follows the trailing prompt
// slot to the chests page. Newly won jetskis show a NEW marker until they were seen.
//
// On the page's content (assets/Pages/JetskiSelectPage.json, written by
// tools/make_jetski_pages.py), so it is enabled exactly while the page is shown; it registers in
// Main when its page is created. The page's level-up clip plays on the same object and calls the
// animation events below; whatever the clip does, the page is unlocked again on show, on hide and
// once the clip's length and a margin have passed.
//
// The list: the owned jetskis of m_ScrollOrder, then (once SELECT_NEW_JETSKI is complete) the
// unowned premium ones and the prompt; unowned ordinary jetskis are never listed.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "engine/utilities/Subscription.h"

namespace engine {
class Animation;
class Animator;
class Material;
class Transform;
namespace ui {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine
class cJetski;
class cJetskiSetup;
class cProgressBar;

class cJetskiSelectScreen : public engine::Component, public IAwake {
public:
    using eJetski = Enums::eJetski;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;
    using ImageLink = engine::ui::ObjectLink<engine::ui::Image>;
    using BarLink = engine::ui::ObjectLink<cProgressBar>;

    static constexpr int kMaxLevel = 7;
    static constexpr float kDefaultSpacing = 600;
    static constexpr float kArrowHoldSeconds = 0.5f;
    static constexpr float kArrowScrollSpeed = 1800;
    static constexpr float kCoastThreshold = 100;
    static constexpr float kSnapThreshold = 200;
    static constexpr float kVerticalCurveScale = 240;
    // The page unlocks itself this long after the level-up clip should have ended.
    static constexpr float kUnlockMargin = 1;
    static constexpr const char* kGemsLabelPrefab = "Tessar/Prefabs/Button_Text_Jetski_Gems";
    static constexpr const char* kGemsLabelName = "Button_Text_Jetski_Gems";
    static constexpr const char* kUpgradeClip = "JetskiUpgrade";
    // The shop's jetski pack of a store id stem; -1 for none.
    static int JetskiPack(const std::string& idStem);

    enum class eElements { SPOTLIGHT = 0, GOLD_BACKGROUND = 1 };
    // One slot of the list; an update replaces the whole record.
    struct sScrollJetski {
        engine::ObjectRef<engine::GameObject> m_ScrollJetskiHolder;
        engine::ObjectRef<engine::GameObject> m_JetskiMeshHolder;
        engine::ObjectRef<engine::Animation> m_UpgradeAnimation;
        engine::ObjectRef<cJetski> m_Jetski;
        const cJetskiSetup* m_JetskiSetup = nullptr;  // none for the prompt
        eJetski m_Type = eJetski::NOT_SET;
        int m_nLevel = 0, m_nLevelProgress = -1, m_nLevelMaxProgress = -1;
        float m_fSpeed = 0, m_fUpgradedSpeed = -1, m_fOldSpeed = 0, m_fFullyLevelledSpeed = 0;
        float m_fAcceleration = 0, m_fUpgradedAcceleration = -1, m_fOldAcceleration = 0, m_fFullyLevelledAcceleration = 0;
        bool m_bPrompt = false, m_bOwns = false;

        bool CanPurchase() const;
        // True: the element is faded out on this slot.
        bool ShouldShowElementOnCondition(eElements element) const;
        // Below level 7 with the cards for the next level.
        bool CanLevelUp() const;
    };
    struct sJetskiAbilityDisplay {
        Enums::eJetskiAbilities m_Ability = Enums::eJetskiAbilities::NONE;
        std::string m_AbilityName, m_AbilityDescription;  // localisation terms
        std::string m_AbilitySprite;
    };

    // --- authored on the page ---
    std::vector<eJetski> m_ScrollOrder;
    float m_fContentSpacing = kDefaultSpacing;
    engine::ui::ObjectLink<engine::ui::ScrollRect> m_ScrollRect;
    engine::ui::ObjectLink<engine::ui::RectTransform> m_ScrollContent;
    std::string m_ScrollJetskiHolderPrefab;  // resource path of the holder template
    GameObjectLink m_JetskiUnlockPrompt;
    engine::Vector3 m_JetskiScale{750, 750, 750}, m_JetskiRotation{15, 130, -35}, m_JetskiOffset{0, 0, 0};
    engine::AnimationCurve m_VerticalPositionCurve, m_ScaleCurve, m_PremiumVerticalPositionCurve, m_PremiumScaleCurve,
        m_PromptVerticalPositionCurve, m_PromptScaleCurve;
    std::vector<sJetskiAbilityDisplay> m_JetskiAbilitiesDisplay;
    TextLink m_JetskiNameText, m_JetskiLevelText, m_JetskiLevelProgressText, m_UpgradeAmountText, m_BuyPrice;
    TextLink m_AbilityNameText, m_AbilityDescriptionText, m_SpeedText, m_AccelerationText;
    ImageLink m_AbilityIcon, m_ProgressBar, m_GoldBackground;
    BarLink m_JetskiLevelProgress;
    BarLink m_SpeedBarBackground, m_SpeedBar, m_SpeedUpgradeBar, m_SpeedBarMask;
    BarLink m_AccelerationBarBackground, m_AccelerationBar, m_AccelerationUpgradeBar, m_AccelerationBarMask;
    GameObjectLink m_ProgressGroup, m_ProgressBarBackground, m_CardSprite, m_UpgradeButton, m_StatsHolder, m_PremiumSpecialHolder,
        m_AbilityGroup;
    GameObjectLink m_SelectButton, m_SelectedButton, m_ChestButton, m_BuyButton, m_BuyDisabled, m_NewCTAIcon, m_RightButton,
        m_LeftButton;
    GameObjectLink m_SpeedBarWhiteEffect, m_AccelerationBarWhiteEffect;
    // The particles along each stat bar, emitting while a level-up grows that bar.
    std::vector<engine::ui::ObjectLink<engine::ParticleSystem>> m_SpeedBarPFX, m_AccelerationBarPFX;
    // The card bar's material: the upgrade one while the jetski holds the cards for a level-up.
    std::string m_NormalProgressBarMaterial, m_UpgradeProgressBarMaterial;  // shared material names
    GameObjectLink m_Foreground, m_FTUE_UpgradePointer, m_FTUE_SelectedPointer, m_FTUE_RightArrowPointer, m_FTUE_SelectPointer;
    int m_nSpeedTextMultiplier = 5, m_nAccelerationTextMultiplier = 5;
    float m_fStatsBarUpgradeDuration = 1, m_fJetskiLevelProgressBarUpdateTime = 1;

    // --- the visit ---
    int m_nScrollOrderCount = 0;
    std::vector<sScrollJetski> m_ScrollJetskis;
    int m_nHighlightedJetskiScrollIndex = 0, m_nLastJetskiScrollIndex = 0;
    bool m_bDragging = false, m_bGoToTarget = false;
    float m_fTargetScroll = 0, m_fDirectionButtonPressedTimer = 0;
    bool m_bRightButtonPressed = false, m_bLeftButtonPressed = false;
    eJetski m_EquippedJetski = eJetski::JETSKI_1;
    std::vector<int> m_JetskisViewed;
    bool m_bViewedNewJetski = false, m_bRefreshRequired = false;
    Enums::eFTUETypes m_FTUEType = Enums::eFTUETypes::COUNT;
    engine::Vector2 m_SpeedRange{0, 1}, m_AccelerationRange{0, 1};
    // The bars: x main, y upgrade, z mask, each 0..1.
    engine::Vector3 m_fOldSpeedStatsProgress, m_fCurrentSpeedStatsProgress, m_fTargetSpeedStatsProgress;
    engine::Vector3 m_fOldAccelerationStatsProgress, m_fCurrentAccelerationStatsProgress, m_fTargetAccelerationStatsProgress;
    float m_fStatsBarUpgradeTimer = 0;
    bool m_bUpgradingStatsMainBar = false, m_bUpgradingStatsUpgradeBar = false;
    float m_fJetskiLevelProgressBarUpdateTimer = 1;
    bool m_bJetskiLevelProgressBarDraining = true;
    std::vector<engine::ParticleSystem::EmissionModule> m_SpeedBarPFXEmission, m_AccelerationBarPFXEmission;
    std::shared_ptr<engine::Material> m_NormalBarMaterial, m_UpgradeBarMaterial;
    // The button a tutorial step leads to runs the tutorial controller until it is given back.
    engine::ObjectRef<engine::Animator> m_CurrentFTUEAnimator;
    // The page is locked by a level-up until ReEnableButtons or this time-out (seconds left).
    bool m_bLocked = false;
    float m_fUnlockTimer = 0;
    // What the panel shows as the spotlight's and the gold background's alpha.
    float m_fSpotlightAlpha = 1, m_fGoldBackgroundAlpha = 0;
    // Per listed slot: the spotlight or the gold background is faded out on it.
    std::vector<bool> m_SpotlightFaded, m_GoldBackgroundFaded;

    static void DeclareFields(engine::FieldTable<cJetskiSelectScreen>& f);
    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The buttons.
    void SelectButtonPressed();
    void CloseButtonPressed();
    void BuyButtonPressed();
    void LeftButtonPressed();
    void RightButtonPressed();
    void LeftButtonReleased();
    void RightButtonReleased();
    void UpgradeButtonPressed();
    // The scroll view's events.
    void OnDragStart();
    void OnDragEnd();
    void OnScrollChanged(engine::Vector2 scroll);

    void ShowUpgradeFTUE();
    void ShowSelectNewJetskiFTUE();
    void SelectNewJetskiFTUESetup(bool bScrollPhase);
    // Gives back the previous tutorial animator and gives this one the tutorial controller.
    void SetButtonFTUEController(engine::Animator* animator);
    // Gives the remembered tutorial animator the shared button controller back.
    void ClearCurrentFTUEAnimator();
    void SetRefreshRequired() { m_bRefreshRequired = true; }
    void Refresh();
    void RefreshStatsBars();
    void RefreshBuyButton(const std::string& idStem);
    void CalculateTargetScroll();
    void UpdateBackground();

    // The level-up clip's events.
    void UpgradeStatsBar_Event();
    void UpgradeStatsNextUpgradeBar_Event();
    void PlayUpdateJetskiAnimation_Event();
    void UpdateLevelText_Event();
    void UpdateLevelProgressText_Event();
    void DrainLevelProgressBar_Event();
    void FillLevelProgressBar_Event();
    void CalculateUpgradeButtonActive_Event();
    void ActivateBarPFX_Event();
    void DeactivateBarPFX_Event();
    void ReEnableButtons();

    // The slot list the record calls for: the jetskis of `order` in their order, the prompt as
    // NOT_SET at the end.
    static std::vector<eJetski> ListedJetskis(const std::vector<eJetski>& order);
    // The nearest slot's scroll position for content x, clamped to the list.
    static float TargetScroll(float x, float spacing, int lastIndex);
    // The alpha of an element at scroll phase s, H the highlighted slot (see UpdateBackground).
    static float ElementAlpha(float s, int highlighted, const std::vector<bool>& faded);

    const sScrollJetski* Highlighted() const;
    int SlotCount() const { return m_nLastJetskiScrollIndex + 1; }
    bool IsLocked() const { return m_bLocked; }

private:
    void Initialise();
    void FillSlots();
    void ReturnModels();
    void RewriteSlot(sScrollJetski& slot, int savedLevel) const;
    void SetLocked(bool locked);
    void ClearTutorial();
    void PlaceSlots(float contentX);
    void UpdateStatAnimation(float dt);
    void WriteStatBars();
    void UpdateScrollMotion(float dt);
    void PurchaseCheck();
    void ShowProgressText(const sScrollJetski& s);
    void ShowUpgradeButton(const sScrollJetski& s);
    void SetProgressBarMaterial(bool upgrade);
    // A tutorial step leads to the button (interactable, tutorial controller, drawn above the
    // dimming layer) or lets it go (not interactable, own drawing order off).
    void LeadTo(engine::GameObject* button, bool lead);
    // The scroll view's ray-cast image: without it the list cannot be dragged.
    void SetScrollDraggable(bool on);
    float ContentX();
    float NormSpeed(float v) const;
    float NormAcc(float v) const;

    bool m_bInitialised = false;
    // While shown: a purchase refreshes the panel on the next frame.
    std::vector<engine::Subscription> m_PurchaseSubscriptions;
};
