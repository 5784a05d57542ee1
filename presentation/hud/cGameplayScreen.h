#pragma once
// The race HUD on the page GAMEPLAY_SCREEN: the progress line with the racers' markers, up to
// three timed power-up icons, the flash of a power-up just picked up, the finishing-place labels,
// the start-boost texts, the speed-boost screen effect, the boss-transition screen fade, the
// speedometer, the racing tutorial's hand and panel, and in infinite mode the score and
// time-remaining counters. It also counts the infinite mode's time down while it is shown.
//
// The component sits on the page's content object, so it is enabled exactly while the page is
// shown: OnEnable is the page being shown, OnDisable the page being hidden, Update the page's
// per-frame work. It registers in Main (GameplayScreen) when its page is created; every widget
// is an optional link below its object (a bare HUD, as the race tests build it, keeps the state
// without widgets). The layout is authored in assets/Pages/GameplayPage.json.
//
// What the race calls: RaceStart, UpdatePlayerPositionText, PlayStartBoostText,
// ActivatePowerupIcon, DeactivatePowerupIcon, FlashPowerupIcon, AIDied, ToggleSpeedBoostEffect,
// SetBossTransitionScreenFadeAlpha, UpdatePointer; the game flow reaches m_Speedometer.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/RectTransform.h"
#include "engine/utilities/Math.h"
#include "presentation/hud/cSpeedometer.h"

class cPlayerController;

class cGameplayScreen : public engine::Component, public IAwake {
public:
    using ePowerups = Enums::ePowerups;
    using eAIPlayers = Enums::eAIPlayers;

    static constexpr float MARKER_Y_BASE = 80;      // marker y at the start
    static constexpr float MARKER_Y_RANGE = 300;    // ... plus this at the finish
    static constexpr float INTRODUCTION_DELAY = 2;  // seconds after the page is shown
    static constexpr float POINTER_MIN_RACING_TIME = 3;
    static constexpr float FTUE_FADE_IN_RATE = 2, FTUE_FADE_OUT_RATE = 0.33f;  // fade progress per second
    static constexpr const char* SCORE_COUNTER_TEMPLATE = "Tessar/Prefabs/Score Counter";
    static constexpr const char* TIME_COUNTER_TEMPLATE = "Tessar/Prefabs/Time Remain";
    static constexpr const char* COUNTER_PARENT = "Frame/Top/Left";
    static constexpr const char* COIN_COUNTER = "Frame/Top/Left/Coin Counter";
    static constexpr float SCORE_COUNTER_OFFSET = 140, TIME_COUNTER_OFFSET = 280;  // units below the coin counter

    // One power-up icon slot.
    struct cPowerupUIIcon {
        enum class eIconStates : int { OFF = 0, TRANS_IN = 1, ON = 2, TRANS_OUT = 3 };

        bool m_bActive = false;
        ePowerups m_PowerupType = ePowerups::NONE;
        engine::ui::ObjectLink<engine::GameObject> m_IconBase;
        engine::ui::ObjectLink<engine::ui::Image> m_BaseSprite, m_PowerupIcon, m_PowerupFill;
        engine::Color m_BaseSpriteColor, m_PowerupIconColor, m_PowerupFillColor;
        float m_fBaseSpriteFullAlpha = 1, m_fPowerupIconFullAlpha = 1, m_fPowerupFillFullAlpha = 1;
        eIconStates m_IconState = eIconStates::OFF;
        float m_fTransitionTime = 0.5f;
        float m_fTransitionTimer = 0;

        // Resolves the widgets below `owner` and reads their colours and full alphas.
        void Initialise(engine::GameObject& owner);
        void Display(ePowerups type, const std::string& sprite);
        void SwitchOff();
        void SetAlphas(float v);  // fraction of each full alpha
        // One frame: the fill follows `fraction`, the fades run.
        void Step(float dt, float fraction);
        // The slot's fill amount (1 without a fill image: the last fraction set).
        float Fill() const { return m_fFill; }

    private:
        float m_fFill = 0;
    };
    using eIconStates = cPowerupUIIcon::eIconStates;

    // --- widgets ---
    engine::ui::ObjectLink<engine::GameObject> m_PauseButton, m_MiniMap;
    cSpeedometer m_Speedometer;
    engine::ui::ObjectLink<engine::GameObject> m_TextPosition1st, m_TextPosition2nd, m_TextPosition3rd;
    engine::ui::ObjectLink<engine::ui::RectTransform> m_IconPlayer, m_IconAI_1, m_IconAI_2;
    engine::ui::ObjectLink<engine::ui::Image> m_IconAI_1_Image, m_IconAI_2_Image;
    std::shared_ptr<engine::Material> m_AI_Alive, m_AI_Dead;  // authored by name (shared materials)
    std::string m_PowerupIconSprite_Submarine, m_PowerupIconSprite_Glider, m_PowerupIconSprite_Magnet,
        m_PowerupIconSprite_DoubleCoins;
    engine::ui::ObjectLink<engine::GameObject> m_SpeedBoostEffect;
    engine::ui::ObjectLink<engine::ui::Image> m_PowerupFlashImage;
    engine::ui::ObjectLink<engine::Animation> m_PowerupFlashAnimation;
    std::vector<cPowerupUIIcon> m_PowerupUIIcons;
    engine::ui::ObjectLink<engine::Animation> m_BoostTextAnimation;
    engine::ui::ObjectLink<engine::ui::RectTransform> m_PointerTransform;
    engine::ui::ObjectLink<engine::Animator> m_PointerAnimator;
    engine::ui::ObjectLink<engine::ui::Image> m_BossTransitionScreenFade;
    engine::Color m_BossTransitionScreenFadeColor{0, 0, 0, 0};
    float m_fBossTransitionMaxScreenFadeAlpha = 0.6f;
    engine::ui::ObjectLink<engine::GameObject> m_FTUEText, m_FTUEImageHolder;
    std::vector<engine::ui::ObjectLink<engine::ui::Image>> m_FTUEImages;
    float m_FTUEImagesMaxAlpha = 1;
    engine::Vector2 m_ThumbXPositionLimits{0, 0};
    float m_fPointerSwipeDelay = 7, m_fPointerSwipeLength = 1.15f;

    // --- state ---
    // The icon per power-up, indexed by its bit's position (SUBMARINE, GLIDER, MAGNET, DOUBLE_COINS).
    std::array<std::string, 4> m_PowerupIconSprites;
    int m_nPowerupUIIconCount = 0;
    engine::ObjectRef<cPlayerController> m_AIPlayer1, m_AIPlayer2;  // the AI racers tracked
    int ANIM_TAPANDHOLD, ANIM_SWIPE;
    float m_fPointerSwipeTimer = -1;
    bool m_bLockPointerToCentre = false;
    bool m_bPointerShown = false;
    engine::Vector2 m_PointerPosition{0, 0};
    engine::Color m_FTUEImageColor = engine::Color::white();
    float m_fTargetFTUEImageAlpha = 0, m_fFTUEFadeTimer = 0;
    engine::ObjectRef<engine::GameObject> score, timeRemain;  // infinite-mode counters, made on first use
    // Shown state of the widgets, kept also without them.
    int m_nPositionShown = 0;                   // place label shown: 1 to 3, 0 none
    bool m_bSpeedBoostEffect = false;
    float m_fBossTransitionFadeAlpha = 0;       // the fade image's alpha
    bool m_bBossTransitionFadeShown = false;
    int m_nStartBoostText = 0;                  // the last start-boost rank shown: 1 great, 2 good, 3 early, 4 late
    std::string m_LastStartBoostText;           // ... and its clip
    int m_nSwipes = 0;                          // "Swipe" triggers fired
    // The race's last request for the tutorial hand.
    struct sPointerRequest {
        float fNormalisedPosition = 0.5f;
        bool bShowPointer = false, bTapAndHold = false, bTransitionToSwipe = false, bTryShowFTUEPanel = false;
    } m_Pointer;
    std::string m_FlashSprite;                  // the sprite of the last power-up flash
    ePowerups m_LastFlashedPowerup = ePowerups::NONE;
    int m_nFlashes = 0;

    cGameplayScreen();
    static void DeclareFields(engine::FieldTable<cGameplayScreen>& f);

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // --- what the race calls ---
    void RaceStart();
    void UpdatePlayerPositionText(int nNewPosition);
    void PlayStartBoostText(int nBoostRank);
    void ActivatePowerupIcon(ePowerups powerupType);
    void DeactivatePowerupIcon(ePowerups powerupType, bool instant = false);
    void FlashPowerupIcon(ePowerups powerupType);
    void AIDied(eAIPlayers aiPlayer);
    void ToggleSpeedBoostEffect(bool enable);
    void SetBossTransitionScreenFadeAlpha(float inverse);
    void UpdatePointer(float fNormalisedPosition, bool bShowPointer, bool bTapAndHold, bool bTransitionToSwipe,
                       bool bTryShowFTUEPanel);
    // The speedometer's wiggle animation reports its end (an animation event on this object).
    void WiggleAnimationComplete() { m_Speedometer.WiggleAnimationComplete(); }

    // --- queries ---
    // The slot showing that power-up (active, or fading out), or null.
    const cPowerupUIIcon* SlotShowing(ePowerups powerupType) const;
    // The power-ups whose slot is active (fading out included), as ePowerups bits.
    int ActivePowerupBits() const;
    // The power-ups shown to stay: slots active and not fading out.
    int ShownPowerupBits() const;
    // The marker's anchored y for a race progress.
    static float MarkerY(float progress) { return (progress < 1.0f ? progress : 1.0f) * MARKER_Y_RANGE + MARKER_Y_BASE; }
    // The icon of a power-up; empty for NONE and combinations.
    const std::string& PowerupSprite(ePowerups powerupType) const;
    // The AI racer tracked in a slot (AI_1 or AI_2), or null.
    cPlayerController* TrackedAI(eAIPlayers aiPlayer) const;
    // The material of the marker of AI_1 or AI_2 (null for other racers or without a marker).
    const engine::Material* AIMarkerMaterial(eAIPlayers aiPlayer) const;

private:
    void Initialise();
    void SetShown(engine::ui::ObjectLink<engine::GameObject>& link, bool shown);
    void ShowInfiniteCounters(bool shown);
    void CreateInfiniteCounters();
    void TrackAI(eAIPlayers aiPlayer);
    void StepMarkers();
    void StepFTUEPanel(float dt);
    void StepSwipeTimer(float dt);
    void ApplyFTUEAlpha();
    bool m_bInitialised = false;
};
