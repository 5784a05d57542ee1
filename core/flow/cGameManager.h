#pragma once
// The game state machine: decides what the game is doing (title, intro, race preparation,
// countdown, racing, results and the menu screens reached from the title). It holds the
// current state, runs the timed transition between states (the transition page for
// m_TransitionTime seconds of unscaled time, and for as long as a requested asset unload
// runs) and, entering a state, runs that state's entry actions: pages to show and hide,
// music, camera moves and the set-up of a race. Everything it calls is reached through
// Main; a neighbour that is not live is reported with a warning and its call skipped.
//
// Other parts write m_State directly to mark what is on screen (popups, offer pages); only
// StartState runs entry actions.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/Enums.h"
#include "core/ui/cPage.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Subscription.h"

namespace engine {
class AsyncOperation;
}

class cGameManager : public engine::Component {
public:
    enum eState : std::int32_t {
        LOADING = 0,
        SHOWING_POPUP = 1,
        CHARACTER_SELECT_DISPLAY = 2,
        NEWS_SCREEN = 3,
        SHOWING_ADS = 4,
        ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON = 5,
        ADS_FOLLOW_ON_STATE = 6,
        TRANSITION = 7,
        FREE_GIFT_ENTER = 8,
        INTRO_SCENE = 9,
        TITLE_SCREEN = 10,
        PREPARING_RACE = 11,
        LEVEL_STARTING = 12,
        PLAYING = 13,
        LEVEL_COMPLETE = 14,
        JETSKI_SELECT = 15,
        CHESTS_SCREEN = 16,
        BUILD_SCREEN = 17,
        RESULTS_SCREEN = 18,
        JETSKI_CUSTOMISATION = 19,
        CHRISTMAS_SCREEN = 20,
        NEWYEARBORUN = 21,
        NEWYEARJETSKI = 22,
        NONE = 23,
    };

    // The current state.
    eState m_State = LOADING;
    // Cleared the first time the title is built in a run.
    bool m_bTitleScreenfirstTimeThisSession = true;
    // Length of a timed transition (seconds of unscaled time).
    float m_TransitionTime = 1.0f;
    // Time left of the running transition.
    float m_TransitionTimer = 0.0f;
    eState m_TransitionToState = NONE;
    eState m_TransitionFromState = NONE;
    // The race islands drawn when the tuning flag m_bRandomRaceIsland is set.
    cShuffleBag<Enums::eIsland> m_RandomRaceIsland{16};
    // The last request to release unreferenced assets (a finished one counts as done).
    std::shared_ptr<engine::AsyncOperation> m_AsyncUnloadResources;
    // Rate-me through the SDK's own dialog instead of the popup.
    bool m_UsesNativeRateMeDialog = false;
    // Set by the notification-allow button.
    bool m_RequesrNotifications = false;
    bool isShowedLoginSummerGift = false;
    bool isShowedFreshmanPage = false;
    bool isShowedBorunPage = false;
    bool isShowedJetskiPage = false;
    bool refreshAllPage = false;
    static inline int randomShow = -1;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the transition page for m_TransitionTime seconds (and until a requested unload of
    // unreferenced assets is done), then enters nextState. The race island is chosen on every
    // transition.
    void TransitionToState(eState nextState, bool bResourceCleanup);
    // Enters the state at once and runs its entry actions.
    void StartState(eState newState);
    // True while the transition timer runs.
    bool IsTransitioning() const { return m_TransitionTimer > 0.0f; }

    // The age gate closed: the title (or, during the intro, the cloud-save conflict page or the
    // intro itself).
    void AgeGateClosed();
    bool MustShowAgeGate() const { return false; }
    // The race music of the record's selected island.
    void PlayCurrentIslandMusic();
    // The ambience of the record's selected island.
    void PlayCurrentIslandAmbient();
    void ShowRateMePopup();
    void QueueRequestNotifications() { m_RequesrNotifications = true; }
    void TryToggleReplayKitRecording(bool bEnabled);

    // ---- the title entry chain (cTitleEntryChain) ----
    // What the player sees on arriving at the title: one-off presentations first, else the
    // title proper. The argument has no effect.
    void ConfigureTitleScreen(bool fromAgeGate);
    // A shop or offer page closed itself because a bought pack waits to be handed out.
    void ShopClosedForPackPresentation();
    // The settings page closed after a coupon redemption.
    void SettingsClosedForCouponPresentation();
    bool TryShowPackPresentation();
    bool TryShowCouponRewardPresentation();
    bool TryShowLoginSummerGift();
    bool TryShowGemPurchaseConfirmationScreen(bool bTitleTransition);
    bool WaitingForNameEntryFTUE();
    bool TryShowNameEntryFTUE();
    bool CanShowLocalNotificationRequestPopup();
    bool TryShowDailyPlay();

    // ---- the offer page rotation (cOfferPageRotation) ----
    bool TryShowFreshman();
    bool RandomShowRewardPage();
    void ShuffleOpenPage();
    bool ShowFreshmanPage();
    bool ShowNewYearBorunPage();
    bool ShowNewYearJetskiPage();

    // ---- the page hooks (cPageTransitionHooks) ----
    void PageTransitionInStarted(cPage::ePage page);
    void PageTransitionInEnded(cPage::ePage page);
    void PageTransitionOutStarted(cPage::ePage page);
    void PageTransitionOutEnded(cPage::ePage page);
    Enums::eJetski FindJetskiReadyToUpgrade();

    static void DeclareFields(engine::FieldTable<cGameManager>& f);

    // ---- observation (tools) ----
    // Called by StartState with the state left and the state entered, before the entry actions
    // run (so a nested entry, PREPARING_RACE into LEVEL_STARTING, reports both). Direct writes
    // of m_State are not reported. Told while its subscription is held.
    using StateObserver = std::function<void(eState from, eState to)>;
    static engine::Subscription SetStateObserver(StateObserver observer);
    // Told after the page hooks ran for a page that starts or ends moving in or out, while its
    // subscription is held.
    enum class ePageMove { IN_STARTED, IN_ENDED, OUT_STARTED, OUT_ENDED };
    using PageObserver = std::function<void(cPage::ePage page, ePageMove move)>;
    static engine::Subscription SetPageObserver(PageObserver observer);

private:
    // The race island for the next state: drawn from the bag when the tuning asks for random
    // islands (and no boss race is due), else the title island.
    void ChooseRaceIsland();
    // The intro could not be created: the title instead, as on a later run.
    void EnterTitleWithoutIntro();
    void EnterPreparingRace();
    void EnterLevelStarting();
    void EnterLevelComplete();
    // The island view for the chest and build screens, when not coming from the title page.
    void ShowIslandUnlessOnTitle();
};

template <>
struct engine::EnumNames<cGameManager::eState> {
    static constexpr engine::EnumEntry<cGameManager::eState> entries[] = {
        {cGameManager::LOADING, "LOADING"},
        {cGameManager::SHOWING_POPUP, "SHOWING_POPUP"},
        {cGameManager::CHARACTER_SELECT_DISPLAY, "CHARACTER_SELECT_DISPLAY"},
        {cGameManager::NEWS_SCREEN, "NEWS_SCREEN"},
        {cGameManager::SHOWING_ADS, "SHOWING_ADS"},
        {cGameManager::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON, "ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON"},
        {cGameManager::ADS_FOLLOW_ON_STATE, "ADS_FOLLOW_ON_STATE"},
        {cGameManager::TRANSITION, "TRANSITION"},
        {cGameManager::FREE_GIFT_ENTER, "FREE_GIFT_ENTER"},
        {cGameManager::INTRO_SCENE, "INTRO_SCENE"},
        {cGameManager::TITLE_SCREEN, "TITLE_SCREEN"},
        {cGameManager::PREPARING_RACE, "PREPARING_RACE"},
        {cGameManager::LEVEL_STARTING, "LEVEL_STARTING"},
        {cGameManager::PLAYING, "PLAYING"},
        {cGameManager::LEVEL_COMPLETE, "LEVEL_COMPLETE"},
        {cGameManager::JETSKI_SELECT, "JETSKI_SELECT"},
        {cGameManager::CHESTS_SCREEN, "CHESTS_SCREEN"},
        {cGameManager::BUILD_SCREEN, "BUILD_SCREEN"},
        {cGameManager::RESULTS_SCREEN, "RESULTS_SCREEN"},
        {cGameManager::JETSKI_CUSTOMISATION, "JETSKI_CUSTOMISATION"},
        {cGameManager::CHRISTMAS_SCREEN, "CHRISTMAS_SCREEN"},
        {cGameManager::NEWYEARBORUN, "NEWYEARBORUN"},
        {cGameManager::NEWYEARJETSKI, "NEWYEARJETSKI"},
        {cGameManager::NONE, "NONE"},
    };
};
