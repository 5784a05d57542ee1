#pragma once
// The race results page (RESULTS_SCREEN). It shows the equipped character reacting, counts the
// race's coins up, fills the race-chest flag bar and flies a completed race chest into the chests
// button, flies the chest just won there too, lays the buttons out for the tutorial step and the
// boss outcome, and hands over to the leaderboard page once its animations are done. In infinite
// mode it shows the run's score and counts the coins in two phases with the multiplier badge.
//
// On the page's content object, so it is enabled exactly while the page is shown (OnEnable the
// showing, OnDisable the hiding, Update the page's per-frame work). It registers in Main
// (ResultsScreen) when its page is created. The page hook of RESULTS_SCREEN calls Shown() as the
// page starts to appear: the race's analytics and cloud-save check, booked once per race. Every
// widget is an optional link below its object; the layout and timings are authored in
// assets/Pages/ResultsPage.json.
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Math.h"
#include "race/types/cRaceTypeButton.h"

class cButton;
class cCharacter;
class cChestInstance;
class cProgressBar;

class cResultsScreen : public engine::Component, public IAwake {
public:
    enum class eAnimState : int { IDLE = 0, WAITING = 1, IN_PROGRESS = 2, DONE = 3, NONE = 4 };
    using Link = engine::ui::ObjectLink<engine::GameObject>;
    using AnimationLink = engine::ui::ObjectLink<engine::Animation>;
    using Curve = engine::AnimationCurve;

    static constexpr float CHEST_BUTTON_CTA_INTERVAL = 2;  // seconds between chests-button checks
    static constexpr float RACE_CHEST_PAUSE = 0.25f;       // between the race chest's two legs
    static constexpr float INFINITE_PHASE_MARGIN = 0.1f;   // past a phase's end before it ends
    static constexpr float FIDGET_PERIOD_TUTORIAL = 6, FIDGET_PERIOD = 10;
    static constexpr float SCORE_PANEL_RAISE = 120;                    // above the flag panel
    static constexpr float BADGE_OFFSET_X = -300, BADGE_OFFSET_Y = 290;  // from the flag panel
    static constexpr float COINS_TEXT_SHIFT = 30;                      // left of its authored place
    static constexpr const char* SCORE_PANEL_TEMPLATE = "Tessar/Prefabs/InfiniteScore";
    static constexpr const char* BADGE_TEMPLATE = "Tessar/Prefabs/CoinMultiple";
    static constexpr const char* SCORE_TEXT = "GoldCount_Text";
    static constexpr const char* SPINNER = "Frame/Bottom/Background_Spinner";
    static constexpr const char* RESULTS_ANIMATOR = "Animators/CharacterResults";

    // --- widgets (links below the page content) ---
    engine::ui::ObjectLink<engine::ui::Text> m_CoinsText, m_RaceChestProgressText;
    Link m_RaceChestFlagImage;
    engine::ui::ObjectLink<cProgressBar> m_ProgressBar;
    Curve m_ScoreAnimatingCurve = Curve::Linear(0, 0, 1, 1);
    Link m_CharacterHolder;
    float m_fCoinsStart = 0.5f, m_fCoinsEnd = 1.5f;
    float m_fFlagsStart = 0.5f, m_fFlagsDuration = 1;
    Link m_ChestButton, m_ChestButton_CTA, m_ChestButton_MaxCTA;
    engine::ui::ObjectLink<cButton> m_ChestButtonComponent;
    float m_fChestButtonCTATimer = CHEST_BUTTON_CTA_INTERVAL;
    Link m_ChestFTUEPointer, m_BuildFTUEPointer, m_JetskiFTUEPointer;
    Link m_BuildButton, m_BuildButton_CTA;
    engine::ui::ObjectLink<cButton> m_BuildButtonComponent;
    Link m_JetskiButton, m_JetskiButton_CTA, m_JetskiButton_NewCTA;
    engine::ui::ObjectLink<cButton> m_JetskiButtonComponent;
    Link m_PlayButton, m_ContinueButton, m_RetryButton, m_CloseButton;
    engine::ui::ObjectLink<engine::ui::Image> m_BossFace;
    Link m_Coin;
    float m_fCoinEffectScale = 1.2f;
    float m_fCoinEffectFrequency = 0.1f;
    Curve m_CoinEffectCurve = Curve::Constant(0, 1, 0);
    Link m_FirstPlaceEffect;
    engine::ui::ObjectLink<cRaceTypeButton> m_RaceTypeButton;

    // --- the won chest and the race chest ---
    engine::ObjectRef<cChestInstance> m_ChestInstance;
    Link m_RotatingChestHolder, m_InitialChestHolder, m_FinalChestHolder;
    engine::Vector3 m_RotatingChestHolder_StartPosition{0, 0, 0};
    float m_fChestStart = 0.15f, m_fChestEnd = 0.8f;
    float m_fChestAnimationTimer = 0;
    eAnimState m_ChestAnimState = eAnimState::DONE;
    engine::Vector3 m_RotatingChestInitialPosition{0, 0, 0}, m_RotatingChestInitialScale{1, 1, 1};
    Curve m_ChestPositionXCurve = Curve::Linear(0, 0, 1, 1), m_ChestPositionYCurve = Curve::Linear(0, 0, 1, 1),
          m_ChestPositionYCurve_Addition = Curve::Constant(0, 1, 0);
    Curve m_ChestScaleXCurve = Curve::Linear(0, 0, 1, 1), m_ChestScaleXCurve_Addition = Curve::Constant(0, 1, 0);
    Curve m_ChestScaleYCurve = Curve::Linear(0, 0, 1, 1), m_ChestScaleYCurve_Addition = Curve::Constant(0, 1, 0);
    Curve m_ChestScaleZCurve = Curve::Linear(0, 0, 1, 1), m_ChestScaleZCurve_Addition = Curve::Constant(0, 1, 0);
    engine::ObjectRef<cChestInstance> m_RaceChestInstance;
    Link m_RotatingRaceChestHolder, m_InitialRaceChestHolder;
    float m_RaceChestDuration = 1;
    float m_fRaceChestAnimationTimer = 0;
    eAnimState m_RaceChestAnimState = eAnimState::NONE;
    engine::Vector3 m_RotatingRaceChestInitialPosition{0, 0, 0}, m_RotatingRaceChestInitialScale{300, 300, 300};
    bool m_bRaceChestMovingToCentre = true;

    // --- panels, coins and flags ---
    AnimationLink m_CoinHolderAnimation, m_FlagHolderAnimation, m_RaceChestFlagAnimation, m_ChestButtonAnimation,
        m_BuildButtonFTUEAnimation;
    float m_fCoinAnimationTimer = 0;
    eAnimState m_CoinAnimState = eAnimState::DONE;
    float m_fFlagAnimationTimer = 0;
    eAnimState m_FlagAnimState = eAnimState::DONE;
    int m_nCoins = 0;
    int m_nFlagsForChest = 0, m_nCurrentFlags = 0;
    // The race-chest flags stored before this race; written by the race completion.
    int m_nPreviousFlags = 0;

    // --- the character ---
    Enums::eCharacter m_Character = Enums::eCharacter::NONE;
    engine::ObjectRef<cCharacter> m_CharacterObject;
    int m_UILayer = -1, m_DefaultLayer = 0;
    std::array<std::string, 8> m_Animations{"Result_Screen_Ruko", "Result_Screen_Selva", "Result_Screen_Borun",
                                            "Result_Screen_Pimlo", "Result_Screen_Tavi",  "Result_Screen_Borun",
                                            "Result_Screen_Selva", "Result_Screen_Tavi"};
    int m_nFTUEAnimation, m_nHappyAnim, m_nSadAnim;
    int m_nCharacterFidgetAnimName = 0;
    float m_fFidgetTime = 5, m_fFidgetTimer = 0;
    bool m_bFidgetEnabled = false;

    // --- layout and the tutorial dimmer ---
    engine::ui::ObjectLink<engine::ui::HorizontalLayoutGroup> m_HorizontalLayoutGroup;
    int m_nDisableLayoutGroupTicker = 1;
    Link m_Foreground;
    engine::ObjectRef<engine::ui::Canvas> m_BuildButtonCanvas, m_ChestButtonCanvas;
    // The racing tutorial step the race just completed (COUNT: none); written by the race
    // completion, consumed by the refresh.
    Enums::eFTUETypes m_LastCompletedRaceFTUE = Enums::eFTUETypes::COUNT;

    // --- infinite mode ---
    engine::ObjectRef<engine::GameObject> InfiniteScoreGO, CoinMultipleGO;
    bool coinTimerAdd = false;
    float waitTime = 1;
    float coinTimerStart = 0, coinTimerEnd = 0;
    bool canPlayCoinAnim = false;

    // --- what was shown, kept also without widgets ---
    int m_nCoinsShown = 0;          // the coin count on the page
    int m_nRefreshes = 0;           // refreshes run (one per showing)
    int m_nCharacterTriggers = 0;   // triggers fired on the character
    int m_nLastCharacterTrigger = 0;
    int m_nLeaderboardOpenings = 0;  // hand-offs that showed a leaderboard page
    int m_nFlagsArrived = 0;         // OnFlagExit calls
    int m_nChestButtonAnimations = 0;
    bool m_bChestButtonTutorialAnimator = false, m_bBuildButtonTutorialAnimator = false;
    std::string m_BadgeSprite;  // the multiplier badge's sprite
    Enums::eChestType m_ChestFlown = Enums::eChestType::NOT_SET;  // the won chest taken over this showing

    cResultsScreen();
    static void DeclareFields(engine::FieldTable<cResultsScreen>& f);

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The page starts to appear: after a race, its analytics (success = the human finished) and
    // the automatic cloud save check, once per race.
    void Shown();
    // Builds the page for the race just run.
    void Refresh();

    // A race-chest flag of the finish page leaves its banner (flag 1 … n) to fly here.
    void OnFlagExit(int flag = 0);
    // The leaderboard pages' reactions once the player's panel has moved (up, down, or stayed).
    // The character's reaction to the leaderboard's move (the last one asked for is kept).
    enum class eReaction : int { NONE = 0, HAPPY = 1, SAD = 2, NEUTRAL = 3 };
    eReaction m_LastReaction = eReaction::NONE;
    void PlayCharacterHappy();
    void PlayCharacterSad();
    void PlayCharacterNeutral();
    // The infinite leaderboard page lets the coin count start.
    void DelayPlayCoinAnim();
    // The chest and build tutorial prompts, once the page has arrived.
    void ShowChestFTUE();
    void ShowBuildFTUE();
    // Shows the leaderboard page when the page's animations allow it (later calls try again).
    void TryOpenLeaderboardScreen();

    // The page's counts and flights are over: coins and flags counted, the chests flown.
    bool CountsDone() const {
        return m_CoinAnimState == eAnimState::DONE && m_FlagAnimState == eAnimState::DONE && m_ChestAnimState == eAnimState::DONE &&
               (m_RaceChestAnimState == eAnimState::DONE || m_RaceChestAnimState == eAnimState::NONE);
    }

    // Problems of the authored timings and curves, one line each ("m_fCoinsEnd: ..."); logged
    // as errors naming the page when it is created. The count-ups stay safe with any values.
    std::vector<std::string> CheckConfiguration() const;

    // The multiplier badge's sprite for a coin multiplier (empty above 3: the sprite is kept).
    static const char* MultiplierSprite(float multiple);
    // The count-up's shape at `timer` over the window start..end (0 before, 1 after; a window of
    // no length is complete at its start).
    float CountProgress(float timer, float start, float end) const;

private:
    void Initialise();
    // The coin panel (the coins text's parent) and the flag panel (the flag animation's object).
    engine::GameObject* CoinPanel() const;
    engine::GameObject* FlagPanel() const;
    void RefreshButtons(bool& continueShown);
    void RefreshMarkers();
    void RefreshJetskiMarkers();
    void TakeCharacter();
    void ReturnCharacter();
    void ReturnChest(engine::ObjectRef<cChestInstance>& chest);
    void FireCharacterTrigger(int hash);
    void ShowInfiniteScore();
    void UpdateChestButtonCTA(float dt);
    void TryWobbleChestButton();
    void PlayChestButtonAnimation();
    void SetButtonAnimator(cButton* button, engine::ui::Canvas* canvas, bool tutorial, bool& state);
    void UpdateWonChest(float dt);
    void UpdateRaceChest(float dt);
    void StartRaceChestFlight();
    void FlyAlongCurves(engine::Transform& holder, const engine::Vector3& position, const engine::Vector3& scale, float t);
    void UpdateCoins(float dt);
    void UpdateInfiniteCoins(float dt);
    void UpdateFlags(float dt);
    void ShowCoins(int coins);
    void PulseCoin(float a);
    void SetFlagBar(float shown);
    void SetPanelShown(AnimationLink& panel, float alpha, bool play);
    void StopTickUp();
    void TickUp();
    bool m_bInitialised = false;
    bool m_bTickingUp = false;
};
