// The countdown and the speed start: the press's moment in the countdown clip decides the start
// (a table over the windows, with and without the ON_YOUR_MARKS ability), the start button's
// looks, the speed-start tutorial's freeze, and the clip's events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/race/RaceSceneFixture.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animation.h"
#include "presentation/hud/cGameplayScreen.h"
#include "progression/cMetagameManager.h"

namespace {

using namespace race_scene;
using Enums::eSpeedStartStates;

// One row of the table: when the finger goes down and whether the ability is there, then the
// state, boosts and HUD rank that must come of it.
struct SpeedStartCase {
    const char* name;
    std::optional<float> pressAt;  // clip seconds at which the finger goes down (held); none: no press
    bool onYourMarks;
    eSpeedStartStates state;
    std::vector<float> boosts;  // the speed boosts given at the start (tuning 10 great, 3 good)
    int hudRank;                // 1 great, 2 good, 3 early, 4 late
};

// Serves both the table and the single tests below. Only the TEST_P has a parameter, so a TEST_F
// on this fixture must not call GetParam.
class SpeedStart : public RaceSceneFixture, public ::testing::WithParamInterface<SpeedStartCase> {};

TEST_P(SpeedStart, ThePressInTheCountdownDecidesTheStart) {
    const SpeedStartCase& c = GetParam();
    BootSettled();
    // The ability is written into the equipped jetski's setup before the race is prepared, so that
    // it is in place when the race begins.
    if (c.onYourMarks)
        Main::MetagameManager->m_JetskiData.GetJetskiSetup(Player().JetskiEquipped()).m_Ability =
            Enums::eJetskiAbilities::ON_YOUR_MARKS;
    Game().StartState(cGameManager::PREPARING_RACE);
    ASSERT_EQ(State(), cGameManager::LEVEL_STARTING);

    if (c.pressAt) {
        // The press lands on the first frame at or past the wanted moment, so the rows keep clear
        // of the window edges. The limit of 600 frames ends the wait if the countdown never gets
        // there.
        for (int i = 0; i < 600 && CountdownTime() < *c.pressAt; ++i) RunFrames(1);
        engine::InputInjector::TouchDown(0, At(0.5f));
    }
    ASSERT_TRUE(RunUntilRacing());
    // The start is not yet settled on the frame in which racing begins; these frames let the racer
    // judge the press and give the boost.
    RunFrames(2);

    cPlayerController& human = Human();
    EXPECT_TRUE(human.m_bSpeedStartBoostApplied);
    EXPECT_EQ(human.m_CurrentSpeedStartState, c.state);
    EXPECT_EQ(human.m_fSpeedBoosts, c.boosts);
    EXPECT_EQ(Main::GameplayScreen->m_nStartBoostText, c.hudRank);
    EXPECT_EQ(State(), cGameManager::PLAYING);

    // The start button shows how the press was judged (an untouched ON_YOUR_MARKS start is not
    // reported to it).
    if (!c.pressAt && c.onYourMarks) return;
    cCountdownAnimationTrigger& countdown = *human.m_CountdownAnimationTrigger;
    const bool great = c.state == eSpeedStartStates::GREAT;
    // Exactly one of the three buttons is showing for any of the four states: the standard one for
    // great, the failed one for early or late, the pressed one for good.
    EXPECT_EQ(countdown.m_StandardButton.get()->activeSelf(), great);
    EXPECT_EQ(countdown.m_FailedButton.get()->activeSelf(),
              c.state == eSpeedStartStates::TOO_LATE || c.state == eSpeedStartStates::EARLY_BURNOUT);
    EXPECT_EQ(countdown.m_PressedButton.get()->activeSelf(), c.state == eSpeedStartStates::GOOD);
}

// The windows open at 1, 2 and 3 s and the late one before 4.2 s, so 1.2, 2.5, 3.5 and 4.2 each
// fall inside a different one. The ability lifts an early, a late and a missing press to good, and
// leaves a great start as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, SpeedStart,
    ::testing::Values(
        SpeedStartCase{"NoPressIsALateStart", std::nullopt, false, eSpeedStartStates::TOO_LATE, {}, 4},
        SpeedStartCase{"EarlyBurnout", 1.2f, false, eSpeedStartStates::EARLY_BURNOUT, {}, 3},
        SpeedStartCase{"Good", 2.5f, false, eSpeedStartStates::GOOD, {3}, 2},
        SpeedStartCase{"Great", 3.5f, false, eSpeedStartStates::GREAT, {10}, 1},
        SpeedStartCase{"TooLate", 4.2f, false, eSpeedStartStates::TOO_LATE, {}, 4},
        SpeedStartCase{"OnYourMarksEarlyIsGood", 1.2f, true, eSpeedStartStates::GOOD, {3}, 2},
        SpeedStartCase{"OnYourMarksLateIsGood", 4.2f, true, eSpeedStartStates::GOOD, {3}, 2},
        SpeedStartCase{"OnYourMarksNoPressIsGood", std::nullopt, true, eSpeedStartStates::GOOD, {3}, 2},
        SpeedStartCase{"OnYourMarksGreatStaysGreat", 3.5f, true, eSpeedStartStates::GREAT, {10}, 1}),
    [](const ::testing::TestParamInfo<SpeedStartCase>& info) { return std::string(info.param.name); });

TEST_F(SpeedStart, APlayerWhoNeverTouchesIsSettledLateWhateverWindowIsOpen) {
    // The late window tuned before the clip's start opens first (at 0), so the great window is
    // still open when the race starts; the untouched start is late all the same.
    BootSettled([](Record& r) {
        Veteran(r);
        if (cTweakablesManager* t = Main::TweakablesManager.get()) t->m_SpeedStart_LateEventTime = -5.0f;
    });
    Game().StartState(cGameManager::PREPARING_RACE);
    ASSERT_TRUE(RunUntilRacing());
    // Shows that the changed tuning took hold: without a touch the state still reads GREAT here.
    // The checks after the next two frames then prove that the open window alone earns no boost.
    EXPECT_EQ(Human().m_CurrentSpeedStartState, eSpeedStartStates::GREAT);
    RunFrames(2);
    EXPECT_TRUE(Human().m_bSpeedStartBoostApplied);
    EXPECT_EQ(Human().m_fSpeedBoosts, std::vector<float>{});
    EXPECT_EQ(Main::GameplayScreen->m_nStartBoostText, 4);
}

TEST_F(SpeedStart, TheAutopilotTakingOverAsTheRaceStartsStillSettlesTheStartAndDrives) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    cPlayerController& human = Human();
    // The case needs the autopilot to arrive in the short gap between the start of racing and the
    // settling of the start. If the start were settled by now, the test would prove nothing.
    ASSERT_FALSE(human.m_bSpeedStartBoostApplied);
    human.AddAiComponent();
    const float z0 = human.transform().position().z;
    RunFrames(60);
    EXPECT_TRUE(human.m_bSpeedStartBoostApplied);
    EXPECT_EQ(human.m_CurrentSpeedStartState, eSpeedStartStates::TOO_LATE);
    EXPECT_GT(human.transform().position().z, z0 + 5);
}

TEST_F(SpeedStart, TheCountdownClipCarriesItsFourWindowsOnceAndInsideTheClip) {
    BootSettled([](Record& r) {
        Veteran(r);
        // 99 s lies far beyond the end of the clip, where an event would never fire; the list
        // expected below has it at 4.5 s instead.
        if (cTweakablesManager* t = Main::TweakablesManager.get()) t->m_SpeedStart_LateEventTime = 99.0f;
    });
    Game().StartState(cGameManager::PREPARING_RACE);
    ASSERT_TRUE(RunUntilRacing());
    cCountdownAnimationTrigger& countdown = *Human().m_CountdownAnimationTrigger;
    // Reads the events from the clip anew on each call, so the second call would see any that the
    // second countdown had added. Other events on the clip are passed over.
    auto windows = [&] {
        std::vector<std::pair<float, int>> out;
        const engine::AnimationClip* clip = countdown.m_Animation->GetClip(countdown.m_Animation->clip());
        for (const auto& e : clip->events)
            if (e.functionName == "SetPlayerState") out.emplace_back(e.time, e.intParameter);
        return out;
    };
    const std::vector<std::pair<float, int>> expected{{1.0f, 1}, {2.0f, 2}, {3.0f, 3}, {4.5f, 4}};
    EXPECT_EQ(windows(), expected);
    EXPECT_TRUE(countdown.EventsAdded());

    // A second countdown on the same page adds nothing.
    Race().RaceQuit();
    // Gives the quit time to play out before the next race is prepared.
    RunFrames(90);
    Game().StartState(cGameManager::PREPARING_RACE);
    ASSERT_TRUE(RunUntilRacing());
    EXPECT_EQ(windows(), expected);
}

TEST_F(SpeedStart, TheTutorialWaitsAtTheCountdownsEndForATapAndHold) {
    BootSettled([](Record& r) {
        Veteran(r);
        // Set after Veteran, so that nothing Veteran writes can mark the tutorial as done again.
        r.SetFTUETypeComplete(Enums::eFTUETypes::SPEED_START, false);
    });
    Game().StartState(cGameManager::PREPARING_RACE);
    // The trigger is not there at once after the state change, and the reference below needs it,
    // so the test waits for it, for 600 frames at most.
    for (int i = 0; i < 600 && !Human().m_CountdownAnimationTrigger; ++i) RunFrames(1);
    cCountdownAnimationTrigger& countdown = *Human().m_CountdownAnimationTrigger;
    // Runs well past the last window at 4.5 s. The race would have started long ago if the
    // tutorial were not holding the countdown.
    RunSeconds(8.0);
    EXPECT_TRUE(countdown.IsFTUEActive());
    EXPECT_TRUE(countdown.m_Finger.get()->activeSelf());
    EXPECT_TRUE(countdown.m_Foreground.get()->activeSelf());
    EXPECT_EQ(Race().m_RaceState, RaceState::ON_YOUR_MARKS);
    EXPECT_FALSE(Human().m_bSpeedStartBoostApplied);

    // A press during the hold counts as great however late it comes: the race starts within three
    // frames, with the boost of 10, and the tutorial is saved as complete.
    engine::InputInjector::TouchDown(0, At(0.5f));
    RunFrames(3);
    EXPECT_TRUE(Race().IsRacing());
    EXPECT_FALSE(countdown.IsFTUEActive());
    EXPECT_FALSE(countdown.m_Finger.get()->activeSelf());
    EXPECT_EQ(Human().m_CurrentSpeedStartState, eSpeedStartStates::GREAT);
    EXPECT_EQ(Human().m_fSpeedBoosts, std::vector<float>{10});
    EXPECT_TRUE(Player().IsFTUETypeComplete(Enums::eFTUETypes::SPEED_START));
}

TEST_F(SpeedStart, TheOpponentsNeverBothGetAGreatStart) {
    BootSettled();
    int opponentGreats = 0;
    for (int race = 0; race < 30; ++race) {
        Game().StartState(cGameManager::PREPARING_RACE);
        ASSERT_TRUE(RunUntilRacing());
        // A great start is known by its boost, a list holding just the 10. A good start would hold
        // 3 and a failed one nothing.
        const bool first = Opponent(eAIPlayers::AI_1).m_fSpeedBoosts == std::vector<float>{10};
        const bool second = Opponent(eAIPlayers::AI_2).m_fSpeedBoosts == std::vector<float>{10};
        EXPECT_FALSE(first && second) << "race " << race;
        opponentGreats += (first ? 1 : 0) + (second ? 1 : 0);
        EXPECT_TRUE(Opponent(eAIPlayers::AI_1).m_bSpeedStartBoostApplied);
        EXPECT_TRUE(Opponent(eAIPlayers::AI_2).m_bSpeedStartBoostApplied);
        Race().RaceQuit();
        RunFrames(90);
    }
    // Without at least one great start in the 30 races, the check that both never have one would
    // pass without having tested anything.
    EXPECT_GT(opponentGreats, 0);
}

}  // namespace
