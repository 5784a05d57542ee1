// The game scene driven frame by frame: from LOADING to the title (or the intro on a first
// run), the timed transition into a race and the entry actions of race preparation and of
// the countdown, against the scene's own managers and screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/ui/cButton.h"
#include "core/ui/cPopupManager.h"
#include "core/flow/cGameManager.h"
#include "core/utilities/cGlobalData.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "core/input/cInputManager.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "engine/device/RenderSettings.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/camera/cCamera.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/cMetagameManager.h"
#include "core/flow/cQualityManager.h"
#include "presentation/jetski/cEffectsManager.h"
#include "social/leagues/cMultiplayerManager.h"
#include "progression/title/cTitleScreen.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using namespace game_scene;
using Enums::eIsland;
using engine::World;

// Adds nothing to the fixture; it gives these cases a suite name and serves as the base of the
// parameterised suites below.
class GameFlow : public GameSceneFixture {};

// The island object shown (NONE: none), and whether it is on.
eIsland ShownIsland() {
    const cIsland* island = cIslandManager::ShownIsland();
    return island ? island->m_IslandType : eIsland::NONE;
}
// Asked separately from ShownIsland because an island can be the current one while its object is
// switched off, as happens during the intro and in a race.
bool IslandShown() {
    const cIsland* island = cIslandManager::ShownIsland();
    return island && island->gameObject().activeSelf();
}

// ---------------------------------------------------------------- start-up

TEST_F(GameFlow, AReturningPlayerGoesFromLoadingToTheTitle) {
    // Capturing starts before Boot so that the scene load and the first frames are covered by the
    // check at the end, which looks for managers reported as unavailable.
    testing_support::LogCapture log;
    Boot(Veteran);

    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::BOSS_BAR_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::PICKUP_OVERLAY_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_FTUE_SCREEN));
    EXPECT_FALSE(Main::IntroScene->HasIntro());
    EXPECT_EQ(Main::AudioManager->m_CurrentMusic, cAudioManager::eMusic::MENU);
    // On the title just the camera component is off. During the intro the whole camera object is
    // off, and race preparation turns both on.
    EXPECT_FALSE(Main::Camera->enabled());
    EXPECT_EQ(ShownIsland(), Player().TitleIslandSelected());
    EXPECT_FALSE(Game().m_bTitleScreenfirstTimeThisSession);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("FirstBootTime"));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("prefs_key_runs_per_session", -1), 0);
    EXPECT_FALSE(log.Contains("is not available")) << ::testing::PrintToString(log.Lines());
}

TEST_F(GameFlow, AFirstRunPlaysTheIntroAndThenGoesIntoTheFirstRace) {
    // An untouched record is what makes this a first run. The hook runs when the objects exist but
    // before the first frame, so the time reduction is in place when the intro starts to play.
    Boot({}, [] { Main::IntroScene->m_TimeReduction = 2.0f; });

    EXPECT_EQ(State(), cGameManager::INTRO_SCENE);
    cIntroScene& intro = *Main::IntroScene;
    ASSERT_TRUE(intro.HasIntro());
    EXPECT_TRUE(intro.m_bPlaying);
    EXPECT_FALSE(Main::Camera->gameObject().activeSelf());
    const std::vector<FakeMakerSdk::Call> tracking = FakeMakerSdk::Calls("VmSDK_setAdTrackingEnabledStatus");
    ASSERT_FALSE(tracking.empty());
    // Looks at the last call, since that is the value left in force, however many calls came
    // before it.
    EXPECT_EQ(tracking.back().args[0].value, engine::JavaValue(true));
    // The title island is already chosen while the intro plays, but its object stays off.
    EXPECT_EQ(ShownIsland(), Player().TitleIslandSelected());
    EXPECT_FALSE(IslandShown());
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));

    // 30 s of timeline less 2 s: the transition to the first race starts 28 s after Play.
    const auto toTransition = RunUntilState(cGameManager::TRANSITION, 40.0);
    ASSERT_TRUE(toTransition);
    // Boot has already run two frames that RunUntilState does not count, so about 27.97 s are left
    // of the 28 s. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(*toTransition, 28.0 - 2.0 / 60.0, 0.05);
    EXPECT_TRUE(Player().HasShownIntroScene());
    EXPECT_TRUE(UI().IsPageActive(cPage::TRANSITION_SCREEN));

    // The racing introduction has no countdown: the race runs as soon as it is prepared.
    const auto toRace = RunUntilState(cGameManager::PLAYING, 5.0);
    ASSERT_TRUE(toRace);
    // Counted from the entry into TRANSITION, so this is the one second of the transition;
    // preparing the race adds no wait of its own.
    EXPECT_NEAR(*toRace, 1.0, 0.05);
    EXPECT_FALSE(intro.HasIntro());
    EXPECT_TRUE(Main::Camera->gameObject().activeSelf());
    EXPECT_TRUE(Main::Camera->enabled());
    // The racing tutorial is not done: no countdown and no vitality spent.
    EXPECT_FALSE(UI().IsPageActive(cPage::COUNTDOWN_SCREEN));
    EXPECT_EQ(Player().Vitalitys(), Player().MaxVitalitys());
}

TEST_F(GameFlow, TheIntroCountdownRunsOnScaledTime) {
    Boot();
    ASSERT_EQ(State(), cGameManager::INTRO_SCENE);
    // 40 s is longer than the whole 30 s timeline, so a countdown on unscaled time would have
    // ended while the scale was 0.
    engine::Time::setTimeScale(0.0f);
    RunSeconds(40.0);
    EXPECT_EQ(State(), cGameManager::INTRO_SCENE);
    engine::Time::setTimeScale(1.0f);
    // The limit of 31 s covers the full 30 s timeline: the frozen time has used up none of it.
    EXPECT_TRUE(RunUntilState(cGameManager::TRANSITION, 31.0));
}

// The game's assets with the intro template replaced (an empty text: none at all).
class AssetsWithIntro {
public:
    // Fills a temporary folder with links to each entry of the real assets except the intro, so
    // the real folder is never written to. Then it points the application there and clears the
    // resource cache, without which an intro loaded by an earlier case could be served again.
    // Create it before Boot and keep it alive while the scene runs.
    explicit AssetsWithIntro(const std::string& introTemplate) : m_Real(engine::Application::AssetsPath()) {
        for (const auto& entry : std::filesystem::directory_iterator(m_Real))
            if (entry.path().filename() != "IntroSceneMaster.json")
                std::filesystem::create_directory_symlink(entry.path(), m_Dir.Path() / entry.path().filename());
        if (!introTemplate.empty()) std::ofstream(m_Dir.Path() / "IntroSceneMaster.json") << introTemplate;
        engine::Application::SetAssetsPath(m_Dir.Path());
        engine::Resources::ClearCache();
    }
    // The body runs before the members are destroyed, so the path already points at the real
    // assets when the temporary folder's owner goes. The cache is cleared again to keep the
    // replaced intro out of later cases.
    ~AssetsWithIntro() {
        engine::Application::SetAssetsPath(m_Real);
        engine::Resources::ClearCache();
    }

private:
    testing_support::TempDir m_Dir;
    std::filesystem::path m_Real;
};

struct BrokenIntroCase {
    const char* name;
    // Text written as IntroSceneMaster.json; an empty text writes no file at all.
    const char* introTemplate;
    const char* logLine;
};
// GoogleTest finds this overload through the namespace of its argument and prints the case name in
// failures in place of the raw bytes of the struct.
void PrintTo(const BrokenIntroCase& c, std::ostream* os) { *os << c.name; }

class BrokenIntro : public GameFlow, public ::testing::WithParamInterface<BrokenIntroCase> {};

TEST_P(BrokenIntro, IsSkippedAndTheTitleFollows) {
    // Has to come before Boot, which loads the scene. Being a local, it restores the real assets
    // at the end of the test body, before TearDown runs.
    AssetsWithIntro assets(GetParam().introTemplate);
    testing_support::LogCapture log;
    // The tutorial is done but the intro is not marked as shown. So the game still tries the
    // intro, and once that is skipped it lands on the normal title and not on the tutorial one.
    Boot([](Record& r) { CompleteTutorialThrough(r, eFTUETypes::INFINITE_MODE_INTRODUCTION); });
    RunFrames(60);

    EXPECT_TRUE(log.Contains(GetParam().logLine)) << ::testing::PrintToString(log.Lines());
    // A skipped intro counts as shown, so a broken asset does not bring the player back to it at
    // the next start.
    EXPECT_TRUE(Player().HasShownIntroScene());
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_FALSE(Main::IntroScene->HasIntro());
    // Matters most for the template without a timeline, which can be loaded: no object made from
    // it may stay in the world.
    EXPECT_FALSE(World::Get().FindObject("IntroSceneMaster"));
    EXPECT_TRUE(Main::Camera->gameObject().activeSelf());
    EXPECT_FALSE(Main::Camera->enabled());
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    // Nothing may take the game off the title afterwards, as the end of a played intro would by
    // starting the first race.
    RunSeconds(5.0);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

// The last argument turns the case name into the end of the test name, as in
// Table/BrokenIntro.IsSkippedAndTheTitleFollows/Missing. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenIntro,
    ::testing::Values(
        BrokenIntroCase{"Missing", "", "cIntroScene: the intro \"IntroSceneMaster\" could not be loaded; the intro is skipped"},
        BrokenIntroCase{"WithoutTimeline", R"({"name": "IntroSceneMaster", "children": [{"name": "IntroCamera"}]})",
                        "cIntroScene: the intro \"IntroSceneMaster\" has no timeline player; the intro is skipped"}),
    [](const ::testing::TestParamInfo<BrokenIntroCase>& info) { return std::string(info.param.name); });

TEST_F(GameFlow, TheTutorialTitleShowsTheBossBarOnlyAfterTheBuildStep) {
    Boot([](Record& r) {
        r.SetShownIntroScene();
        // Steps are completed only through RACING_INTRODUCTION, so the tutorial title takes the
        // place of the normal one and the boss bar is still held back.
        CompleteTutorialThrough(r, eFTUETypes::RACING_INTRODUCTION);
    });
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_FTUE_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::BOSS_BAR_SCREEN));
}

TEST_F(GameFlow, AnUnownedTitleIslandFallsBackToTheBestOwnedIsland) {
    Boot([](Record& r) {
        Veteran(r);
        // Owns just the islands numbered 1 and 3, while the selected RUKO is neither of them. The
        // selection cannot stand, and PIMLO is the better of the two that are owned.
        for (int i = 0; i < 5; ++i) r.SetIslandOwned(i == 1 || i == 3, static_cast<eIsland>(i));
        r.SetTitleIslandSelected(eIsland::RUKO);
    });
    EXPECT_EQ(Player().TitleIslandSelected(), eIsland::PIMLO);
    EXPECT_EQ(Player().IslandSelected(), eIsland::PIMLO);
    EXPECT_EQ(ShownIsland(), eIsland::PIMLO);

    // Going on to a race must keep the replacement: the correction was written to the record and
    // not merely applied to the island on display.
    Game().TransitionToState(cGameManager::PREPARING_RACE, false);
    EXPECT_EQ(Player().IslandSelected(), eIsland::PIMLO);
}

TEST_F(GameFlow, FromBootThroughTheTitlesPlayButtonIntoTheCountdown) {
    std::vector<std::pair<cGameManager::eState, cGameManager::eState>> entered;
    // The observer is set before Boot, because the change from LOADING to the title happens inside
    // Boot's own two frames and would otherwise be missed.
    const engine::Subscription watch =
        cGameManager::SetStateObserver([&](cGameManager::eState from, cGameManager::eState to) { entered.push_back({from, to}); });
    Boot(Veteran);
    RunFrames(60);
    cButton* play = FindButton(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->m_ButtonComponent->Press());
    ASSERT_TRUE(RunUntilState(cGameManager::LEVEL_STARTING, 3.0));

    using S = cGameManager;
    // The whole list is compared in order, so a state entered twice or an extra one in between
    // fails as well as one left out.
    EXPECT_EQ(entered, (std::vector<std::pair<S::eState, S::eState>>{{S::LOADING, S::TITLE_SCREEN},
                                                                       {S::TITLE_SCREEN, S::TRANSITION},
                                                                       {S::TRANSITION, S::PREPARING_RACE},
                                                                       {S::PREPARING_RACE, S::LEVEL_STARTING}}));
    EXPECT_EQ(Player().Vitalitys(), Player().MaxVitalitys() - 1);
}

// The countdown spends a point of vitality; the record plays the spend sound through the
// audio manager.
TEST_F(GameFlow, TheCountdownSpendsVitalityWithTheSpendSound) {
    Boot(Veteran);
    RunFrames(60);
    ASSERT_NE(Main::AudioManager.get(), nullptr);
    // Starts listening after the boot, so the sounds of the start-up are not in the count.
    testing_support::AudioFeed feed;
    cButton* play = FindButton(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->m_ButtonComponent->Press());
    ASSERT_TRUE(RunUntilState(cGameManager::LEVEL_STARTING, 3.0));
    EXPECT_EQ(Player().Vitalitys(), Player().MaxVitalitys() - 1);
    EXPECT_EQ(feed.Count(cAudioManager::SPEND), 1);

    // Coins and gems spent at once play it too; earning them does not.
    Player().SetCoins(Player().Coins() + 50);
    // Raising the balances first shows that earning is silent, and it also makes sure there is
    // enough to spend below whatever the record began with.
    Player().SetGems(Player().Gems() + 5);
    EXPECT_EQ(feed.Count(cAudioManager::SPEND), 1);
    // Coins and gems are spent in two separate calls and each adds one sound: 1 from the countdown
    // plus 2 makes 3.
    Player().SetCoins(Player().Coins() - 50);
    Player().SetGems(Player().Gems() - 5);
    EXPECT_EQ(feed.Count(cAudioManager::SPEND), 3);
}

// ---------------------------------------------------------------- the timed transition

TEST_F(GameFlow, TheTransitionLastsOneSecondOfUnscaledTime) {
    testing_support::AudioFeed feed;
    Boot(Veteran);
    ASSERT_EQ(State(), cGameManager::TITLE_SCREEN);
    // The state becomes TRANSITION within this call and the sound is already counted. Just the
    // page needs a frame before it can be checked.
    Game().TransitionToState(cGameManager::PREPARING_RACE, false);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    EXPECT_EQ(Game().m_TransitionFromState, cGameManager::TITLE_SCREEN);
    EXPECT_TRUE(Game().IsTransitioning());
    EXPECT_EQ(feed.Count(cAudioManager::TRANSITION), 1);
    RunFrames(1);
    EXPECT_TRUE(UI().IsPageActive(cPage::TRANSITION_SCREEN));

    engine::Time::setTimeScale(0.0f);  // a paused game does not hold the transition
    // One frame has run already, so this reaches about 0.92 s, just short of the second. The next
    // 0.15 s takes it to about 1.07 s and past the end.
    RunSeconds(0.9);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    RunSeconds(0.15);
    // PREPARING_RACE is passed through without a wait, so the next state to be seen is the
    // countdown's.
    EXPECT_EQ(State(), cGameManager::LEVEL_STARTING);
    EXPECT_FALSE(Game().IsTransitioning());
    engine::Time::setTimeScale(1.0f);
}

TEST_F(GameFlow, TheTransitionWaitsForASlowAssetUnload) {
    Boot(Veteran);
    // Makes an unload last three times as long as the transition, so the two waits can be told
    // apart. TearDown sets the duration back to 0 for the next case.
    engine::Resources::SetUnloadDuration(3.0);
    // Passing true is what makes the transition start an unload and hold on to it until it is
    // done.
    Game().TransitionToState(cGameManager::PREPARING_RACE, true);
    ASSERT_TRUE(Game().m_AsyncUnloadResources);

    RunSeconds(1.5);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    EXPECT_FALSE(Game().IsTransitioning());  // the timer is at 0, the unload runs on
    EXPECT_FALSE(Game().m_AsyncUnloadResources->isDone());
    EXPECT_TRUE(UI().IsPageActive(cPage::TRANSITION_SCREEN));

    const auto rest = RunUntilState(cGameManager::LEVEL_STARTING, 5.0);
    ASSERT_TRUE(rest);
    // 1.5 s have gone by and about 1.5 s should remain, 3 s in total. The state changes when the
    // unload ends, not at the one-second mark.
    EXPECT_NEAR(1.5 + *rest, 3.0, 0.05);
    EXPECT_TRUE(Game().m_AsyncUnloadResources->isDone());
}

TEST_F(GameFlow, RandomRaceIslandsAreDrawnFromTheOwnedOnes) {
    Boot([](Record& r) {
        Veteran(r);
        for (int i = 0; i < 5; ++i) r.SetIslandOwned(i == 0 || i == 2, static_cast<eIsland>(i));
    });
    Main::TweakablesManager->m_bRandomRaceIsland = true;
    // All five islands are offered although two are owned, so the draw itself has to leave out the
    // rest.
    for (int i = 0; i < 5; ++i) Game().m_RandomRaceIsland.Add(static_cast<eIsland>(i));
    std::vector<eIsland> seen;
    for (int i = 0; i < 12; ++i) {
        // The island is picked inside this call, so no frame has to run between one draw and the
        // next.
        Game().TransitionToState(cGameManager::TITLE_SCREEN, false);
        seen.push_back(Player().IslandSelected());
        EXPECT_TRUE(Player().IslandSelected() == eIsland::RUKO || Player().IslandSelected() == eIsland::BORUN)
            << static_cast<int>(Player().IslandSelected());
    }
    // Guards against a draw that sticks to RUKO. If each draw were an even choice of two, twelve
    // in a row would miss BORUN once in 4096.
    EXPECT_NE(std::find(seen.begin(), seen.end(), eIsland::BORUN), seen.end());

    // With the switch off the race island follows the title selection again, even though the list
    // of candidates is still filled.
    Main::TweakablesManager->m_bRandomRaceIsland = false;
    Player().SetTitleIslandSelected(eIsland::BORUN);
    Game().TransitionToState(cGameManager::TITLE_SCREEN, false);
    EXPECT_EQ(Player().IslandSelected(), eIsland::BORUN);
}

// ---------------------------------------------------------------- race preparation

TEST_F(GameFlow, PreparingARaceSetsTheRaceUpAndStartsTheCountdown) {
    Boot([](Record& r) {
        Veteran(r);
        r.SetIslandOwned(true, eIsland::SELVA);
        r.SetTitleIslandSelected(eIsland::SELVA);
    });
    Main::IntroScene->m_CreateIslandAtEnd = true;  // no intro object: Destroy changes nothing
    // Started so that the later check for silence has something to prove: preparing the race must
    // cut the line off.
    StartVoiceOver(Player());
    Game().TransitionToState(cGameManager::PREPARING_RACE, false);
    ASSERT_TRUE(RunUntilState(cGameManager::LEVEL_STARTING, 2.0));

    EXPECT_EQ(Player().IslandSelected(), eIsland::SELVA);
    EXPECT_FALSE(VoiceOverSpeaking(Player()));
    EXPECT_EQ(Main::AudioManager->m_CurrentMusic, cAudioManager::eMusic::RACE_SELVA);
    EXPECT_EQ(Main::AudioManager->CurrentAmbient(), cAudioManager::eAmbient::NOT_SET);
    EXPECT_EQ(Main::MetagameManager->m_nSpeedModeInForce, 0);
    EXPECT_EQ(Main::MetagameManager->m_nCameraModeInForce, 0);
    // The expected fog is asked of the quality manager and not written as numbers, so the case
    // holds at whatever quality level the scene runs.
    const engine::Vector2 fog = Main::QualityManager->GetFogDistance();
    EXPECT_EQ(engine::RenderSettings::fogStartDistance(), fog.x);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), fog.y);
    // The title's island object is hidden for the race, yet it remains the current island, as the
    // last check of this case shows.
    EXPECT_FALSE(IslandShown());
    EXPECT_EQ(Main::IslandManager->m_CurrentIslandSettings.m_Island, Player().IslandSelected());
    EXPECT_TRUE(Main::Camera->enabled());
    EXPECT_TRUE(Main::Camera->m_ArcworldController->activeSelf());
    EXPECT_TRUE(Main::Camera->IsCameraAnimating());
    EXPECT_EQ(Main::EffectsManager->m_IslandLoaded, eIsland::SELVA);
    // Exactly 1: a preparation that ran twice would set up the race twice.
    EXPECT_EQ(Main::MultiplayerManager->m_nRacesSetUp, 1);
    EXPECT_EQ(Main::MultiplayerManager->m_PlayerData[0].character, Player().CharacterEquipped());
    // Pages move in and out over several frames, so they are checked after half a second and not
    // right after the state change.
    RunFrames(30);
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::BOSS_BAR_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::TRANSITION_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::COUNTDOWN_SCREEN));
    EXPECT_EQ(ShownIsland(), eIsland::SELVA);
}

// The countdown's vitality cost by tutorial step, race mode and distribution channel.
struct CountdownCase {
    const char* name;
    eFTUETypes tutorialDone;  // every step up to this one (COUNT: none)
    bool infinite;
    // Removes the cost but not the bookkeeping: such a race is still recorded as started.
    bool channelWithoutVitality;
    bool countdownShown;
    int vitalitySpent;
    bool startRecorded;  // the vitality preferences and race values were written
};
// Keeps failure messages readable by printing the case name alone.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class CountdownCost : public GameFlow, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownCost, SpendsVitalityOnlyOnceTheTutorialRacesAreOver) {
    const CountdownCase& c = GetParam();
    Boot([&c](Record& r) {
        r.SetShownIntroScene();
        if (c.tutorialDone != eFTUETypes::COUNT) CompleteTutorialThrough(r, c.tutorialDone);
        r.SetVitalitys(10);
        // Distance, velocity and gems are given values that differ from those a recorded start
        // resets them to, so the reset is visible: 500 to 0, 3 to 1 and 8 to 2. The 10 points of
        // vitality above cover the dearest race, which takes 3.
        r.SetRaceDistance(500);
        r.SetOriginVelocity(3.0f);
        r.SetNeedGems(8);
    });
    // This switch is process-wide and not part of the scene, so TearDown turns it off again;
    // otherwise later cases would race for free.
    ChannelInfo::INSTANCE().SetRemoveVitalitys(c.channelWithoutVitality);
    Main::TitleScreen->isInfiniteMode = c.infinite;
    // Set to true so that the checks can tell a start that clears it from one that leaves it
    // alone.
    Main::TitleScreen->hasRefreshed = true;
    cGlobalData::setVitalitysTimer(120.0f);
    // Read after the boot, so that a change made while loading is not counted as part of the
    // race's cost.
    const int before = Player().Vitalitys();

    // Enters the state directly, without the timed transition. Preparation and the move to the
    // next state are finished when the call returns, so the state can be checked with no frame in
    // between.
    Game().StartState(cGameManager::PREPARING_RACE);
    // Without a countdown (the racing introduction) the race is running at once.
    EXPECT_EQ(State(), c.countdownShown ? cGameManager::LEVEL_STARTING : cGameManager::PLAYING);
    RunFrames(30);

    EXPECT_EQ(UI().IsPageActive(cPage::COUNTDOWN_SCREEN), c.countdownShown);
    EXPECT_EQ(before - Player().Vitalitys(), c.vitalitySpent);
    // Follows the points spent and not the recording: the channel without vitality records the
    // start but has no loss to show.
    EXPECT_EQ(UI().IsPageActive(cPage::REDUCE_VITALITYS_SCREEN), c.vitalitySpent > 0);
    // SetUp deletes the preferences, so a key found here was written during this case.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(cGlobalData::saveVitalitysKey), c.startRecorded);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(cGlobalData::reduceVitalityTimeKey), c.startRecorded);
    if (c.startRecorded) {
        EXPECT_EQ(engine::PlayerPrefs::GetInt(cGlobalData::saveVitalitysKey), Player().Vitalitys());
        const double stored = std::stod(engine::PlayerPrefs::GetString(cGlobalData::reduceVitalityTimeKey));
        const double now = engine::Clock::UtcNow().ToUnixSeconds();
        // The stored time lies in the past by the 120 s on the timer: a start at second 1000 would
        // store 880. The 2 s allow for the time between the write and this reading.
        EXPECT_NEAR(stored, now - 120.0, 2.0);
        EXPECT_EQ(Player().RaceDistance(), 0);
        EXPECT_EQ(Player().OriginVelocity(), 1.0f);
        EXPECT_EQ(Player().NeedGems(), 2);
        EXPECT_FALSE(Main::TitleScreen->hasRefreshed);
    } else {
        EXPECT_EQ(Player().RaceDistance(), 500);
        EXPECT_TRUE(Main::TitleScreen->hasRefreshed);
    }
}

// From 10 points, a normal race leaves 9 and an infinite one 7. With the tutorial done only
// through BUILD the countdown shows, but nothing is spent or recorded.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownCost,
    ::testing::Values(
        CountdownCase{"FirstTutorialRace", eFTUETypes::COUNT, false, false, false, 0, false},
        CountdownCase{"BeforeTheFirstCompetitiveRace", eFTUETypes::BUILD, false, false, true, 0, false},
        CountdownCase{"NormalRace", eFTUETypes::COMPETITIVE_RACING_01, false, false, true, 1, true},
        CountdownCase{"InfiniteRace", eFTUETypes::COMPETITIVE_RACING_01, true, false, true, 3, true},
        CountdownCase{"ChannelWithoutVitality", eFTUETypes::COMPETITIVE_RACING_01, false, true, true, 0, true}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

TEST_F(GameFlow, TheRacersOfTheTutorialRaceStayHiddenAndTheRaceStartsAtOnce) {
    // Only the intro is marked as shown, so no tutorial step is done and this is the tutorial's
    // first race.
    Boot([](Record& r) { r.SetShownIntroScene(); });
    Game().StartState(cGameManager::PREPARING_RACE);
    RunFrames(30);
    EXPECT_EQ(State(), cGameManager::PLAYING);
    EXPECT_TRUE(Main::RaceManager->IsRacing());
    // The computer racers exist and can be asked for; just their meshes are off. Code that walks
    // over the racers therefore still finds them in this race.
    EXPECT_FALSE(Main::AIManager->GetAIPlayerController(Enums::eAIPlayers::AI_1)->m_MeshHolder.get()->activeSelf());
    EXPECT_FALSE(Main::AIManager->GetAIPlayerController(Enums::eAIPlayers::AI_2)->m_MeshHolder.get()->activeSelf());
    EXPECT_FALSE(UI().IsPageActive(cPage::COUNTDOWN_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_FTUE_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::AGE_GATE_SCREEN));
}

// ---------------------------------------------------------------- other states

TEST_F(GameFlow, TheBuildScreenMovesTheCameraOnlyWhenNotComingFromTheTitle) {
    Boot(Veteran);
    ASSERT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
    // Camera and music are first put into race settings, which the build screen would change if it
    // acted on them. That they survive the state change shows both were left alone.
    Main::Camera->MoveToRace();
    Main::AudioManager->PlayMusic(cAudioManager::eMusic::RACE_PIMLO);
    Game().StartState(cGameManager::BUILD_SCREEN);
    EXPECT_TRUE(Main::Camera->enabled());
    EXPECT_EQ(Main::AudioManager->m_CurrentMusic, cAudioManager::eMusic::RACE_PIMLO);

    UI().HidePage(cPage::TITLE_SCREEN);
    // A hidden page stays active until it has moved out, so the next part has to wait before the
    // title counts as gone.
    RunFrames(60);
    ASSERT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
    // Switched off on purpose, so that the island can be on below only because the build screen
    // turned it on.
    Main::IslandManager->SetIslandEnabled(false);
    Game().StartState(cGameManager::BUILD_SCREEN);
    EXPECT_FALSE(Main::Camera->enabled());
    EXPECT_TRUE(IslandShown());
    EXPECT_EQ(Main::AudioManager->m_CurrentMusic, cAudioManager::eMusic::MENU);
    RunFrames(30);
    EXPECT_TRUE(UI().IsPageActive(cPage::BUILD_SCREEN));
}

TEST_F(GameFlow, LevelCompleteShowsTheResultsWithoutAnAwardedChest) {
    Boot(Veteran);
    // The state is entered without a race having been run, so no chest has been awarded and the
    // reward page must stay away.
    Game().StartState(cGameManager::LEVEL_COMPLETE);
    RunFrames(30);
    EXPECT_TRUE(UI().IsPageActive(cPage::RESULTS_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::CHEST_REWARD_SCREEN));
    EXPECT_EQ(Main::MetagameManager->m_nSpeedModeInForce, 0);
}

// ---------------------------------------------------------------- input in the scene

TEST_F(GameFlow, ASwipeOnTheRaceHudsSwipeAreaIsReportedOnce) {
    Boot(Veteran);
    Game().StartState(cGameManager::PLAYING);
    RunFrames(60);
    ASSERT_TRUE(UI().IsPageActive(cPage::GAMEPLAY_SCREEN));
    cInputManager& input = *Main::InputManager;

    // The touch is delivered in two parts. The injected finger supplies the positions that are
    // tracked, and the pointer press sent to the event system below is what turns swiping on.
    engine::InputInjector::TouchDown(0, {960, 400});
    RunFrames(1);
    // The engine's input module hands the touch to the UI: the swipe area is pressed.
    ASSERT_TRUE(engine::ui::EventSystem::current());
    engine::ui::EventSystem::current()->PointerDown({960, 400});
    EXPECT_TRUE(input.m_bSwipeEnabled);
    RunFrames(1);
    // One move per frame, so the tracking sees a finger in motion and not a single jump. In all it
    // goes 240 units, from 960 to 1200.
    for (float x : {1000.0f, 1100.0f, 1200.0f}) {
        engine::InputInjector::TouchMove(0, {x, 400});
        RunFrames(1);
    }
    EXPECT_TRUE(input.HasActiveFingerSwipe());
    EXPECT_EQ(input.GetActiveFingerPosition(), 1200.0f);
    // A rising x is reported as the value called LEFT. Keep that pairing in mind when changing the
    // sign of the swipe.
    EXPECT_EQ(input.GetHorizontalSwipe(), cInputManager::LEFT);
    // Reading a swipe uses it up, so two reads cannot act on the same gesture.
    EXPECT_EQ(input.GetHorizontalSwipe(), cInputManager::NONE);
    engine::ui::EventSystem::current()->PointerUp({1200, 400});
}

TEST_F(GameFlow, TheTransitionPageBlocksClicksButNotTheFinger) {
    Boot(Veteran);
    RunFrames(60);
    cInputManager& input = *Main::InputManager;
    ASSERT_TRUE(input.m_EventSystem);
    EXPECT_TRUE(input.m_EventSystem->enabled());

    Game().TransitionToState(cGameManager::JETSKI_SELECT, false);
    RunFrames(1);
    // The blockers are a set of bits, and the mask tests just the one that belongs to the event
    // system. While it is set the event system is disabled, so no click reaches a button.
    EXPECT_TRUE(input.m_InputBlockers & cInputManager::GameEventSystem);
    EXPECT_FALSE(input.m_EventSystem->enabled());
    engine::InputInjector::TouchDown(0, {500, 500});
    RunFrames(2);
    // The finger is tracked apart from the event system, which is why it is seen even though
    // clicks are blocked.
    EXPECT_TRUE(input.HasActiveFinger());

    ASSERT_TRUE(RunUntilState(cGameManager::JETSKI_SELECT, 2.0));
    // The new state begins while the transition page may still be on its way out, so the block is
    // checked after time for the page to leave.
    RunFrames(60);
    EXPECT_FALSE(input.m_InputBlockers & cInputManager::GameEventSystem);
    EXPECT_TRUE(input.m_EventSystem->enabled());
}

TEST_F(GameFlow, TheBackKeyPressesTheNewestBackButtonOfTheShownPages) {
    Boot(Veteran);
    RunFrames(60);
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    RunFrames(60);
    UI().ShowPage(cPage::QUIT_SCREEN);
    RunFrames(60);
    std::vector<cButton::eButton> pressed;
    // Records which button each key press ends in. The buttons still do their own work, as the
    // pages closing below show.
    const engine::Subscription watch = cButton::SetPressHandler([&](cButton& b) { pressed.push_back(b.m_Button); });

    // Both open pages have a button that answers the back key. The quit page was opened last, so
    // its button wins and the settings page is left untouched.
    engine::InputInjector::PressKey(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(pressed, std::vector<cButton::eButton>{cButton::QUIT_NO});
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::QUIT_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::SETTINGS_SCREEN));

    // With the quit page gone, the settings page is the newest one that answers the key. One press
    // closes one page.
    engine::InputInjector::PressKey(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(pressed, (std::vector<cButton::eButton>{cButton::QUIT_NO, cButton::SETTINGS_SCREEN_LEAVE}));
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::SETTINGS_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::TITLE_SCREEN));
}

// ---------------------------------------------------------------- missing neighbours

class Alone : public testing_support::WorldFixture {};

// No scene is loaded, so the game manager runs with no other manager registered. Each neighbour it
// needs must be checked before use and reported by name, and the state machine must still move on.
TEST_F(Alone, AGameManagerWithoutItsNeighboursLogsEachMissingOneAndGoesOn) {
    testing_support::LogCapture log;
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<cGameManager>();
    RunFrames(2);
    EXPECT_TRUE(log.Contains("cGameManager: Main::SaveDataPlayer is not available"));
    EXPECT_TRUE(log.Contains("cGameManager: Main::UIManager is not available"));
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);

    // Cleared so that the names found below come from the transition and the race preparation, not
    // from the start-up.
    log.Clear();
    game->TransitionToState(cGameManager::PREPARING_RACE, true);
    // Slightly more than the one second of the transition, which therefore ends even without the
    // managers it would normally drive.
    RunSeconds(1.1);
    EXPECT_EQ(game->m_State, cGameManager::LEVEL_STARTING);
    for (const char* neighbour : {"EffectsManager", "IntroScene", "AudioManager", "MetagameManager", "QualityManager",
                                  "IslandManager", "Camera", "ObjectPooling", "RaceManager", "TrackManager"})
        EXPECT_TRUE(log.Contains(std::string("cGameManager: Main::") + neighbour + " is not available")) << neighbour;
    // An absent neighbour is reported at a level below an error, so a lone manager leaves the
    // error log empty.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
    EXPECT_TRUE(log.Lines(engine::LogType::Exception).empty());

    // Enters each state by number, NONE included, so a state added between the two ends is covered
    // without changing this loop.
    for (int s = cGameManager::LOADING; s <= cGameManager::NONE; ++s) game->StartState(static_cast<cGameManager::eState>(s));
    game->AgeGateClosed();
    game->ShowRateMePopup();
    game->PlayCurrentIslandAmbient();
    EXPECT_TRUE(log.Lines(engine::LogType::Exception).empty());
}

TEST_F(Alone, AButtonWithoutTheManagersLogsThemAndGoesOn) {
    testing_support::LogCapture log;
    engine::GameObject* g = engine::GameObject::Create("Play");
    auto* button = g->AddComponent<cButton>();
    // Runs the action of each button id below COUNT on one reused component. ButtonPressed is
    // called directly, because there is no page or event system here to press through.
    for (int id = 0; id < cButton::COUNT; ++id) {
        button->m_Button = static_cast<cButton::eButton>(id);
        button->ButtonPressed();
    }
    // It is enough that some press logged each name; not each button needs both managers.
    EXPECT_TRUE(log.Contains("cButton: Main::AudioManager is not available"));
    EXPECT_TRUE(log.Contains("cButton: Main::GameManager is not available"));
    EXPECT_TRUE(log.Lines(engine::LogType::Exception).empty());
}

}  // namespace
