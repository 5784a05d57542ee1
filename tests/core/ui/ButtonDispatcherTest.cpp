// The button dispatcher on the game scene's own pages: the common steps of every press, the
// shared guards of the race buttons, and the actions of the title, race, results, settings
// and popup buttons, pressed by id through their engine buttons.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/core/GameSceneFixture.h"
#include "core/input/cInputManager.h"
#include "core/ui/cPopupManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/framework/cRateMeManager.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "presentation/audio/cAudioManager.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraAnimations.h"
#include "progression/islands/cIslandManager.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/plugin/TessarPluginBase.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eIsland;
using Enums::eRaceTypes;

// Presses buttons by id on a booted game scene and checks what each press changed: the game state,
// the active pages, saved settings, sounds and the events sent out. A test boots, in some cases
// with a prepared player record, then clicks a button found on its page or presses a loose one.
// State is usually checked right after the press, while page changes are given 60 frames to
// finish. This plug-in takes the publisher's place and keeps its tracking events in the order they
// came.
class RecordingPlugin : public TessarPluginBase {
public:
    struct Event {
        std::string group, id;
        std::int64_t value;
    };
    std::vector<Event> events;
    void AddTrackingEvent(const std::string& group, const std::string& eventId, std::int64_t value) override {
        events.push_back({group, eventId, value});
    }
};

class Buttons : public GameSceneFixture {
protected:
    // A button of the scene's pages with that id, as a player presses it (an engine click).
    void Click(cPage::ePage page, cButton::eButton id) {
        // Goes through the engine button, so the press fails if the button is missing from the
        // page, has no engine component or is not interactable. The ASSERT macros leave this
        // helper but not the calling test, which runs on.
        cButton* b = FindButton(page, id);
        ASSERT_NE(b, nullptr) << cButton::ButtonName(id) << " on " << cPage::PageName(page);
        ASSERT_TRUE(b->m_ButtonComponent);
        ASSERT_TRUE(b->m_ButtonComponent->Press()) << cButton::ButtonName(id) << " is not interactable";
    }
    // A press of a button with that id that no page carries.
    cButton* Loose(cButton::eButton id) {
        engine::GameObject* g = engine::GameObject::Create(std::string("Loose_") + cButton::ButtonName(id));
        g->AddComponent<engine::ui::Button>();
        auto* b = g->AddComponent<cButton>();
        b->m_Button = id;
        return b;
    }
    // Calls ButtonPressed directly, past the engine button's interactable check and without a page
    // being shown, so an action can also be tested from a state where the player could not reach
    // its button.
    void Press(cButton::eButton id) { Loose(id)->ButtonPressed(); }
    // The vitality the title brings up to date from (no time has passed since it was stored).
    static void SetStoredVitality(int vitality) {
        // The callers write this before the boot, so the title starts from this value; without the
        // fresh time stamp a stored 0 could have been topped up before the press.
        engine::PlayerPrefs::SetInt(cGlobalData::saveVitalitysKey, vitality);
        engine::PlayerPrefs::SetString(cGlobalData::reduceVitalityTimeKey,
                                       std::to_string(engine::Clock::UtcNow().ToUnixSeconds()));
    }
    int ButtonSounds() const { return feed.Count(cAudioManager::BUTTON); }
    static const std::string& LastButton() { return Main::ScreenEventHelper->LastButton(); }
    // 60 frames are enough for the page transitions in these tests to finish, so IsPageActive then
    // reports the end result.
    void Settle() { RunFrames(60); }

    // Counts the sounds played. Tests compare differences, since the boot may already have played
    // some.
    testing_support::AudioFeed feed;
};

// ---------------------------------------------------------------- the ids

TEST(ButtonIds, All221AreNamedOnceAndKeepTheirValues) {
    std::set<std::string> names;
    for (int id = 0; id < cButton::COUNT; ++id) {
        const std::string name = cButton::ButtonName(static_cast<cButton::eButton>(id));
        ASSERT_FALSE(name.empty());
        // An id without a name prints as its number, as 300 does in a later test, so a leading
        // digit means the name list has a gap.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name[0]))) << id;
        names.insert(name);
    }
    // The set drops duplicates, so 221 entries prove that no two ids share a name.
    EXPECT_EQ(names.size(), 221u);
    EXPECT_EQ(cButton::COUNT, 221);
    EXPECT_EQ(cButton::ButtonName(cButton::TITLE_SCREEN_PLAY), "TITLE_SCREEN_PLAY");
    // Spot checks on the numbers: inserting or removing an id before one of these shifts its value
    // and fails here.
    EXPECT_EQ(static_cast<int>(cButton::TITLE_SCREEN_PLAY), 28);
    EXPECT_EQ(static_cast<int>(cButton::RESULTS_RETRY), 109);
    EXPECT_EQ(static_cast<int>(cButton::REBIRTH_CONFIRM), 180);
    EXPECT_EQ(cButton::ButtonName(static_cast<cButton::eButton>(220)), "TESSAR_THIRD_SHARE_LIST");
}

// ---------------------------------------------------------------- the common steps

TEST_F(Buttons, APressPlaysTheSoundResetsInputStopsTheVoiceAndRecordsTheName) {
    BootSettled([](Record& r) {  // the race-type button shows an announced special race
        Veteran(r);
        r.SetNumberOfRaceSuccess(12);
        r.SetRacesSinceNonNormalRaceType(3);
        r.SetNextRaceType(eRaceTypes::GIANT);
        r.SetRaceTypeBeenViewed(eRaceTypes::GIANT);
    });
    // Input and voice are first put in the state that the press has to clear; otherwise the checks
    // below would pass without it.
    Main::InputManager->m_bPressed = true;
    StartVoiceOver(Player());
    const int before = ButtonSounds();
    Click(cPage::TITLE_SCREEN, cButton::RACE_TYPE_BUTTON);
    EXPECT_EQ(ButtonSounds(), before + 1);
    EXPECT_FALSE(Main::InputManager->m_bPressed);
    EXPECT_FALSE(VoiceOverSpeaking(Player()));
    EXPECT_EQ(LastButton(), "RACE_TYPE_BUTTON");
    Settle();
    EXPECT_TRUE(UI().IsPageActive(cPage::RACE_TYPE_POP_UP_SCREEN));
}

TEST_F(Buttons, APressDuringTheTimedTransitionDoesNothingAtAll) {
    BootSettled();
    // Leaves the game in the timed transition, where the press has to return before its first
    // common step.
    Game().TransitionToState(cGameManager::JETSKI_SELECT, false);
    Main::InputManager->m_bPressed = true;
    StartVoiceOver(Player());
    // A marker value: it shows that the press did not even record its name.
    Main::ScreenEventHelper->SetLastButton("BEFORE");
    const int before = ButtonSounds();
    Press(cButton::SETTINGS_SCREEN_ENTER);
    EXPECT_EQ(ButtonSounds(), before);
    EXPECT_TRUE(Main::InputManager->m_bPressed);
    EXPECT_TRUE(VoiceOverSpeaking(Player()));
    EXPECT_EQ(LastButton(), "BEFORE");
    EXPECT_FALSE(UI().IsPageActive(cPage::SETTINGS_SCREEN));
}

TEST_F(Buttons, TheBuildScreensEnterAndLeaveLetTheVoiceGoOn) {
    BootSettled();
    for (cButton::eButton id : {cButton::TITLE_BUILD_ENTER, cButton::BUILD_LEAVE, cButton::FB_INVITE}) {
        // The voice is started again in each round, so a round does not depend on the one before.
        // FB_INVITE is the control case, which must stop it, while the two build ids leave it
        // speaking.
        StartVoiceOver(Player());
        Press(id);
        EXPECT_EQ(VoiceOverSpeaking(Player()), id != cButton::FB_INVITE) << cButton::ButtonName(id);
        EXPECT_EQ(LastButton(), cButton::ButtonName(id));
    }
}

TEST_F(Buttons, AButtonWithoutIdStillRunsTheCommonStepsAndLogsItsObject) {
    BootSettled();
    testing_support::LogCapture log;
    StartVoiceOver(Player());
    const int before = ButtonSounds();
    Press(cButton::NOT_SET);
    EXPECT_EQ(ButtonSounds(), before + 1);
    EXPECT_FALSE(VoiceOverSpeaking(Player()));
    EXPECT_EQ(LastButton(), "NOT_SET");
    // The line names the game object, which Loose builds as Loose_ plus the id's name.
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{"Button not set! Loose_NOT_SET"});
}

TEST_F(Buttons, AnIdBeyondTheListEndsAfterTheCommonSteps) {
    BootSettled();
    testing_support::LogCapture log;
    Press(static_cast<cButton::eButton>(300));
    // 300 is above COUNT, so it has no name and its number is recorded; no action and no error
    // line follow.
    EXPECT_EQ(LastButton(), "300");
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(Buttons, NameAndCouponEntryClearTheRecordedButton) {
    BootSettled();
    Press(cButton::SETTINGS_CHANGE_NAME);
    // Empty and not SETTINGS_CHANGE_NAME: the action blanks the name that the common steps record
    // for other buttons.
    EXPECT_EQ(LastButton(), "");
    Press(cButton::SETTINGS_ENTER_COUPON_CODE);
    EXPECT_EQ(LastButton(), "");
    Settle();
    EXPECT_TRUE(UI().IsPageActive(cPage::NAME_ENTRY_POPUP_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::COUPON_ENTRY_POPUP_SCREEN));
}

TEST_F(Buttons, TheSoundAndFrameRateTogglesPlayTheButtonSoundTwice) {
    BootSettled();
    // The press plays the button sound, the toggle plays it again in the state just set: turning
    // sounds off mutes the second one, turning them on again mutes the first.
    const std::pair<cButton::eButton, int> presses[] = {
        {cButton::TOGGLE_FPS, 2}, {cButton::TOGGLE_MUSIC, 1}, {cButton::TOGGLE_SFX, 1}, {cButton::TOGGLE_SFX, 1}};
    for (const auto& [id, sounds] : presses) {
        const int before = ButtonSounds();
        Press(id);
        EXPECT_EQ(ButtonSounds() - before, sounds) << cButton::ButtonName(id);
    }
    // TOGGLE_SFX was pressed twice, so its setting is back where it began; the other two were
    // pressed once and stay disabled.
    EXPECT_FALSE(Player().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX));
    EXPECT_TRUE(Player().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_FPS));
    EXPECT_TRUE(Player().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO));
    EXPECT_FALSE(Main::AudioManager->m_bMusicEnabled);
}

// ---------------------------------------------------------------- title and race start

struct EnergyCase {
    const char* name;
    bool infinite;
    int vitality;
    // Expected outcome: true if the press starts the race, false if the vitality popup comes
    // instead.
    bool races;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show a case by its name
// instead of as raw bytes.
void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }

class RaceEnergy : public Buttons, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(RaceEnergy, ThePlayButtonNeedsOneVitalityOrThreeInInfiniteMode) {
    const EnergyCase& c = GetParam();
    SetStoredVitality(c.vitality);
    BootSettled();
    FakeMakerSdk::SetOnline(true);
    // The mode decides how much is needed: 2 vitality would be enough for a normal race but not
    // for infinite mode, which needs 3.
    Main::TitleScreen->isInfiniteMode = c.infinite;
    Click(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY);
    // The two results exclude each other: a press either enters TRANSITION or shows the popup.
    EXPECT_EQ(State() == cGameManager::TRANSITION, c.races);
    EXPECT_EQ(Main::PopupManager->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS), !c.races);
    if (c.races) {
        EXPECT_EQ(Game().m_TransitionToState, cGameManager::PREPARING_RACE);
        EXPECT_TRUE(Game().m_AsyncUnloadResources);  // always with clean-up
    }
}

// Each mode is tested just below and at its limit: 0 and 1 in normal mode, 2 and 3 in infinite
// mode.
INSTANTIATE_TEST_SUITE_P(Table, RaceEnergy,
                         ::testing::Values(EnergyCase{"NormalEmpty", false, 0, false},
                                           EnergyCase{"NormalOne", false, 1, true},
                                           EnergyCase{"InfiniteTwo", true, 2, false},
                                           EnergyCase{"InfiniteThree", true, 3, true}),
                         [](const ::testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.name); });

TEST_F(Buttons, AnUnviewedRaceTypeIsAnnouncedBeforeTheRace) {
    BootSettled([](Record& r) {
        Veteran(r);
        r.SetRacesSinceNonNormalRaceType(100);
        r.SetNextRaceType(eRaceTypes::GIANT);
    });
    ASSERT_EQ(Player().CurrentRaceType(), eRaceTypes::GIANT);
    // The special race is due but has not been viewed, so play keeps the title state and opens the
    // announcement; closing that page is what starts the race.
    Click(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    Settle();
    ASSERT_TRUE(UI().IsPageActive(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN));

    Click(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN, cButton::RACE_TYPE_ANNOUNCEMENT_CLOSE);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    EXPECT_EQ(Game().m_TransitionToState, cGameManager::PREPARING_RACE);
    // Gives the timed transition up to 3 seconds to reach the level.
    ASSERT_TRUE(RunUntilState(cGameManager::LEVEL_STARTING, 3.0));
    EXPECT_TRUE(Player().HasRaceTypeBeenUsed(eRaceTypes::GIANT));
}

TEST_F(Buttons, SwitchingTitleIslandsMovesTheCameraAndShowsTheTitleTransition) {
    BootSettled();
    // The scene may come without an animation on the title camera; the test then adds one, so that
    // m_LastPlayed can be read below.
    if (!Main::Camera->m_TitleCameraAnimation)
        Main::Camera->m_TitleCameraAnimation = Main::Camera->gameObject().AddComponent<cCameraAnimations>();
    Click(cPage::TITLE_SCREEN, cButton::TITLE_NEXT_ISLAND);
    EXPECT_EQ(Main::IslandManager->m_TransitioningToTitleScreenIsland, static_cast<int>(eIsland::SELVA));
    ASSERT_TRUE(Main::Camera->m_TitleCameraAnimation);
    EXPECT_EQ(Main::Camera->m_TitleCameraAnimation->m_LastPlayed, "TitleTransitionRightOut");
    EXPECT_FALSE(Main::TitleScreen->m_bWorldCTAsShown);
    // Two frames are enough to show the page yet leave it moving, which the second press relies
    // on.
    RunFrames(2);
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_TRANSITION_REVERSE_SCREEN));

    Press(cButton::TITLE_PREV_ISLAND);  // a page is moving: nothing
    EXPECT_EQ(Main::Camera->m_TitleCameraAnimation->m_LastPlayed, "TitleTransitionRightOut");
}

TEST_F(Buttons, InfiniteModeOpensOnlyAfterTheSecondCompetitiveRace) {
    BootSettled([](Record& r) {
        r.SetShownIntroScene();
        // Leaves COMPETITIVE_RACING_02 open, so the first press must not switch the mode on.
        CompleteTutorialThrough(r, eFTUETypes::UPGRADE_JETSKI);
    });
    Press(cButton::OPEN_INFINITE_MODE);
    EXPECT_FALSE(Main::TitleScreen->isInfiniteMode);

    Player().SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02, true);
    Press(cButton::OPEN_INFINITE_MODE);
    EXPECT_TRUE(Main::TitleScreen->isInfiniteMode);
    EXPECT_TRUE(Main::TitleScreen->m_bPlayButtonShowsInfinite);
    EXPECT_TRUE(Main::TitleScreen->m_bPlayButtonHighlighted);  // the introduction step is not done
    // The two objects may be missing in the scene, so they are checked only if present: in
    // infinite mode its button takes the race button's place.
    if (Main::TitleScreen->m_InfiniteButtonGO) {
        EXPECT_TRUE(Main::TitleScreen->m_InfiniteButtonGO->activeSelf());
        EXPECT_FALSE(Main::TitleScreen->m_RaceButtonGO->activeSelf());
    }
    Press(cButton::OPEN_RACE_MODE);
    EXPECT_FALSE(Main::TitleScreen->isInfiniteMode);
    EXPECT_FALSE(Main::TitleScreen->m_bPlayButtonShowsInfinite);
}

TEST_F(Buttons, TheBossBarPopupOnlyEverClosesOnTheLastIsland) {
    BootSettled([](Record& r) {
        Veteran(r);
        r.SetIslandOwned(true, eIsland::TAVI);
    });
    Press(cButton::BOSS_BAR);
    Settle();
    EXPECT_TRUE(UI().IsPageActive(cPage::BOSS_BAR_POP_UP_SCREEN));
    // The same id opens and closes the popup. Later, with TAVI selected and the popup closed, a
    // press must not open it again.
    Press(cButton::BOSS_BAR);
    Settle();
    EXPECT_FALSE(UI().IsPageActive(cPage::BOSS_BAR_POP_UP_SCREEN));

    Player().SetTitleIslandSelected(eIsland::TAVI);
    Press(cButton::BOSS_BAR);
    Settle();
    EXPECT_FALSE(UI().IsPageActive(cPage::BOSS_BAR_POP_UP_SCREEN));
}

TEST_F(Buttons, ChangingTheRaceTypeAsksForARewardedVideo) {
    BootSettled();
    Press(cButton::CHANGE_RACE_TYPE);
    // The reward item is set by the press itself; the loading page follows within two frames.
    EXPECT_EQ(Main::AdvertsManager->m_VideoRewardItem, cAdvertsManager::VideoRewardItem::CHANGE_RACE_TYPE);
    RunFrames(2);
    EXPECT_TRUE(UI().IsPageActive(cPage::VIDEO_LOADING_SCREEN));
}

// ---------------------------------------------------------------- race and results

// The results page after a race, in normal or infinite mode.
void ToResults(bool infinite) {
    // The mode is set before the state starts, so that the results come up for it. No race is run;
    // LEVEL_COMPLETE is entered directly.
    Main::TitleScreen->isInfiniteMode = infinite;
    Main::GameManager->StartState(cGameManager::LEVEL_COMPLETE);
}

TEST_F(Buttons, ReplayingFromTheResultsStartsAtOnceUnlessIslandsAreRandom) {
    BootSettled();
    ToResults(false);
    Settle();
    Click(cPage::RESULTS_SCREEN, cButton::GAME_RESULTS_PLAY);
    EXPECT_EQ(State(), cGameManager::LEVEL_STARTING);  // no transition page

    ToResults(false);
    Settle();
    // The second variant differs in this flag alone: with it set, the same button has to go
    // through TRANSITION and unload resources.
    Main::TweakablesManager->m_bRandomRaceIsland = true;
    Click(cPage::RESULTS_SCREEN, cButton::GAME_RESULTS_PLAY);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    EXPECT_TRUE(Game().m_AsyncUnloadResources);
}

TEST_F(Buttons, ReplayingInInfiniteModeOnlyClosesTheInfiniteLeaderboard) {
    BootSettled();
    ToResults(true);
    UI().ShowPage(cPage::INFINITE_LEADER_BOARD_SCREEN);
    Settle();
    Click(cPage::RESULTS_SCREEN, cButton::GAME_RESULTS_PLAY);
    // The state must not move: the results page lies under the leaderboard, so hiding the latter
    // is enough to return to it.
    EXPECT_EQ(State(), cGameManager::LEVEL_COMPLETE);
    Settle();
    EXPECT_TRUE(UI().IsPageActive(cPage::RESULTS_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::INFINITE_LEADER_BOARD_SCREEN));
}

TEST_F(Buttons, RetryAlwaysUsesTheTransitionWithoutCleanUp) {
    BootSettled();
    ToResults(false);
    Settle();
    Press(cButton::RESULTS_RETRY);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    // Clean-up stays off here, unlike in the play button's transition, which sets this flag.
    EXPECT_FALSE(Game().m_AsyncUnloadResources);
}

TEST_F(Buttons, LeavingTheResultsGoesToTheStateOfTheButton) {
    struct Case {
        cButton::eButton id;
        cGameManager::eState state;
        cPage::ePage page;
    };
    for (const Case& c : {Case{cButton::RESULTS_CLOSE, cGameManager::TITLE_SCREEN, cPage::TITLE_SCREEN},
                          Case{cButton::RESULTS_CONTINUE, cGameManager::TITLE_SCREEN, cPage::TITLE_SCREEN},
                          Case{cButton::RESULTS_CHESTS_ENTER, cGameManager::CHESTS_SCREEN, cPage::CHESTS_SCREEN},
                          Case{cButton::RESULTS_BUILD_ENTER, cGameManager::BUILD_SCREEN, cPage::BUILD_SCREEN},
                          Case{cButton::RESULTS_TO_JETSKI_UPGRADES_ENTER, cGameManager::JETSKI_SELECT,
                               cPage::JETSKI_SELECT_SCREEN}}) {
        SCOPED_TRACE(cButton::ButtonName(c.id));
        BootSettled();
        ToResults(false);
        Settle();
        Press(c.id);
        EXPECT_EQ(State(), c.state);
        Settle();
        EXPECT_FALSE(UI().IsPageActive(cPage::RESULTS_SCREEN));
        EXPECT_TRUE(UI().IsPageActive(c.page));
        // Each case gets a fresh fixture, so pages and state left by one button cannot help the
        // next to pass. The last round also ends with SetUp, which leaves the fixture ready for
        // GoogleTest's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(Buttons, GivingUpAndRevivingAreCountedForThePublisher) {
    BootSettled();
    auto plugin = std::make_shared<RecordingPlugin>();
    // The recorder is installed before the first press so that it sees all four events. Audio is
    // then paused by hand, to show that the presses resume it.
    TessarSingleton<TessarPluginManage>::Instance().SetPluginBase(plugin);
    engine::AudioListener::setPause(true);
    Main::AudioManager->PauseIngameSounds(true);
    testing_support::LogCapture log;

    Press(cButton::PAUSE_GIVE_UP);
    Press(cButton::PAUSE_GIVE_UP);
    Main::TitleScreen->isInfiniteMode = true;
    // The mode picks the counter: the two presses before count as normalgiveup, this one as
    // speedgiveup, so they end at 2 and 1.
    Press(cButton::PAUSE_GIVE_UP);
    Press(cButton::REBIRTH_CONFIRM);

    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(Main::AudioManager->AreSoundsPaused());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("normalgiveup"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("speedgiveup"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("speedrevive"), 1);
    ASSERT_EQ(plugin->events.size(), 4u);
    EXPECT_EQ(plugin->events[1].group, "NormalMode");
    EXPECT_EQ(plugin->events[1].id, "normalgiveup");
    // The event carries the running count, so the second normal give-up sends 2.
    EXPECT_EQ(plugin->events[1].value, 2);
    EXPECT_EQ(plugin->events[2].group, "SpeedMode");
    EXPECT_EQ(plugin->events[3].id, "speedrevive");
    // The counter lines are expected on the error channel, in press order, each ending with the
    // count after its press.
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              (std::vector<std::string>{"N，点击联赛模式放弃确认按钮次数===1", "N，点击联赛模式放弃确认按钮次数===2",
                                        "N，点击极速模式放弃确认按钮次数===1", "N，点击极速模式复活按钮次数===1"}));
}

TEST_F(Buttons, ClosingTheRevivalOfferNeedsItsPopup) {
    BootSettled();
    Main::PopupManager->TryShowPopup(cPopupManager::CHEST_INFO);
    // A different popup is open, so the revival close has to leave it alone. That popup is then
    // closed by its own button, to let REBIRTH be shown.
    Press(cButton::REBIRTH_SCREENT_CLOSE);
    EXPECT_TRUE(Main::PopupManager->IsPopupShown(cPopupManager::CHEST_INFO));
    Press(cButton::CHEST_PREVIEW_POPUP_CLOSE);
    Main::PopupManager->TryShowPopup(cPopupManager::REBIRTH);
    Press(cButton::REBIRTH_SCREENT_CLOSE);
    EXPECT_FALSE(Main::PopupManager->IsAnyPopupShown());
}

TEST_F(Buttons, TheChestRewardPageLeadsToTheResults) {
    BootSettled();
    UI().ShowPage(cPage::CHEST_REWARD_SCREEN);
    Settle();
    Press(cButton::CHEST_REWARD_CLOSE);
    Settle();
    EXPECT_FALSE(UI().IsPageActive(cPage::CHEST_REWARD_SCREEN));
    // The test does not enter LEVEL_COMPLETE, so the results page must come from the close action
    // itself.
    EXPECT_TRUE(UI().IsPageActive(cPage::RESULTS_SCREEN));
}

// ---------------------------------------------------------------- settings and popups

TEST_F(Buttons, TheSettingsPageReplacesTheTitleAndLeadsBack) {
    BootSettled();
    Click(cPage::TITLE_SCREEN, cButton::SETTINGS_SCREEN_ENTER);
    Settle();
    EXPECT_TRUE(UI().IsPageActive(cPage::SETTINGS_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
    // The boss bar is part of the title area and has to go with it.
    EXPECT_FALSE(UI().IsPageActive(cPage::BOSS_BAR_SCREEN));
    Click(cPage::SETTINGS_SCREEN, cButton::SETTINGS_SCREEN_LEAVE);
    Settle();
    EXPECT_FALSE(UI().IsPageActive(cPage::SETTINGS_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(Buttons, OfflineTheNewsAndTheVideoGalleryShowTheConnectionPage) {
    BootSettled();
    Press(cButton::NEWS_SHOW);
    Press(cButton::VIDEO_GALLERY_SHOW);
    // A lambda and not a value, since the flag is read twice, before and after going online.
    const auto manualNewsShowing = [] { return cAdvertsManager::testFlag(Main::AdvertsManager->m_ShowingFlags, 9); };
    EXPECT_FALSE(manualNewsShowing());
    Settle();
    EXPECT_EQ(FakeMakerSdk::Count("openVideoGallery"), 0);
    EXPECT_TRUE(UI().IsPageActive(cPage::INTERNET_CONNECTION_SCREEN));
    Press(cButton::INTERNET_CONNECTION_CLOSE);

    FakeMakerSdk::SetOnline(true);
    // The title is made the current screen, so the empty argument list below shows that the
    // gallery call leaves the name out, not that there was none to send.
    Main::ScreenEventHelper->BeginPage(cPage::TITLE_SCREEN);
    Press(cButton::NEWS_SHOW);
    Press(cButton::VIDEO_GALLERY_SHOW);
    EXPECT_TRUE(manualNewsShowing());
    // The gallery opens on the UI thread, without the screen's name.
    RunFrames(1);
    const std::vector<FakeMakerSdk::Call> gallery = FakeMakerSdk::Calls("openVideoGallery");
    ASSERT_EQ(gallery.size(), 1u);
    EXPECT_TRUE(gallery[0].args.empty());
    EXPECT_EQ(gallery[0].thread, "ui");
}

TEST_F(Buttons, TheConsentQuestionIsSentAtOnce) {
    BootSettled();
    Press(cButton::SETTINGS_GDPR_CONSENT);
    const std::vector<FakeMakerSdk::AnalyticsEvent> analytics = FakeMakerSdk::Events();
    ASSERT_FALSE(analytics.empty());
    // Just the last event is read, because events from the boot may still be in the journal.
    const FakeMakerSdk::AnalyticsEvent& e = analytics.back();
    EXPECT_EQ(e.eid, "preferences-question");
    EXPECT_EQ(e.gid, "data-protection");
    EXPECT_EQ(e.p1, std::optional<std::string>("manual"));
    EXPECT_EQ(e.p2, std::optional<std::string>("settings"));
    EXPECT_FALSE(e.p5);
    EXPECT_EQ(e.mask, 0);
    EXPECT_TRUE(e.sentAtOnce);
}

TEST_F(Buttons, TheRateMeAnswersAreReportedAndCloseThePopup) {
    BootSettled();
    struct Case {
        cButton::eButton id;
        const char* answer;
        Brakken::cRateMeManager::eRateMeStatus status;
    };
    for (const Case& c : {Case{cButton::RATE_ME_SCREEN_OK, "rate-it", Brakken::cRateMeManager::eRateMeStatus::RATED},
                          Case{cButton::RATE_ME_SCREEN_LATER, "not-now", Brakken::cRateMeManager::eRateMeStatus::DENIED},
                          Case{cButton::RATE_ME_SCREEN_X_BUTTON, "x-button",
                               Brakken::cRateMeManager::eRateMeStatus::DENIED},
                          Case{cButton::RATE_ME_SCREEN_NEVER, "dont-like",
                               Brakken::cRateMeManager::eRateMeStatus::DENIED}}) {
        SCOPED_TRACE(c.answer);
        // Each round starts from NOT_ASKED, an open popup and an empty journal, so the status, the
        // closing and the single event come from this press.
        Main::RateMeManager->m_Status = Brakken::cRateMeManager::eRateMeStatus::NOT_ASKED;
        Main::PopupManager->TryShowPopup(cPopupManager::RATE_ME_SCREEN_TITLE);
        FakeMakerSdk::ClearJournal();
        Press(c.id);
        const std::vector<FakeMakerSdk::AnalyticsEvent> analytics = FakeMakerSdk::Events();
        ASSERT_EQ(analytics.size(), 1u);
        EXPECT_EQ(analytics[0].eid, "screen-exit");
        EXPECT_EQ(analytics[0].gid, "screen-rate-this-app");
        EXPECT_FALSE(analytics[0].p1);
        EXPECT_EQ(analytics[0].p2, std::optional<std::string>(c.answer));
        EXPECT_EQ(Main::RateMeManager->m_Status, c.status);
        EXPECT_FALSE(Main::PopupManager->IsPopupShown(cPopupManager::RATE_ME_SCREEN_TITLE));
    }
    // RATE_ME_SCREEN_NEVER has to stay last in the table, as this is the value its press leaves
    // behind.
    EXPECT_EQ(Main::SaveDataStats()->GetRateMeShowCount(), 3);  // "never" ends the prompts
}

TEST_F(Buttons, TheVitalityPopupRefillsForGems) {
    SetStoredVitality(15);
    BootSettled([](Record& r) {
        Veteran(r);
        r.SetGems(1000);
    });
    FakeMakerSdk::SetOnline(true);
    Click(cPage::TITLE_SCREEN, cButton::VITALITY_SCREEN_ENTER);
    ASSERT_TRUE(Main::PopupManager->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS));
    // The price of 5 points at the tuned rate, rounded up to whole gems: a rate of 0.5 would give
    // ceil(2.5) = 3.
    const int price = static_cast<int>(std::ceil(5 * Main::TweakablesManager->m_fGemsToVitalitys));
    Settle();
    Click(cPage::NOT_ENOUGH_VITALITYS_SCREEN, cButton::NOT_ENOUGH_VITALITYS_PURCHASE);
    EXPECT_FALSE(Main::PopupManager->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS));
    EXPECT_EQ(Player().Vitalitys(), Player().MaxVitalitys());
    EXPECT_EQ(Player().Gems(), 1000 - price);
    // The refill must also reach the stored value that the next boot starts from, not just the
    // player record.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cGlobalData::saveVitalitysKey), Player().MaxVitalitys());
}

TEST_F(Buttons, AllowingNotificationsIsQueuedForTheGameManager) {
    BootSettled();
    Main::PopupManager->TryShowPopup(cPopupManager::ALLOW_NOTIFICATIONS);
    Press(cButton::ALLOW_NOTIFICATIONS_OK);
    // The request is left as a flag, so it can be checked without running a frame.
    EXPECT_TRUE(Game().m_RequesrNotifications);
    EXPECT_FALSE(Main::PopupManager->IsAnyPopupShown());
}

}  // namespace
