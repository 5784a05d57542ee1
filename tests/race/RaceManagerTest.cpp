// The race manager's bookkeeping: the running order and its overtake gestures, the finish slots
// and times, the objective tables, and the way a race is quit, cleared and restarted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/race/BareRace.h"
#include "tests/race/RaceSceneFixture.h"
#include "presentation/hud/cGameplayScreen.h"
#include "race/track/cTrackManager.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace race_scene;
using Enums::eAIPlayers;
using Enums::eRaceObjective;
using Order = std::array<eAIPlayers, 3>;
// NOT_SET is the human's own key in the order arrays, so an order with NOT_SET in a slot is
// complete, not half filled.
constexpr eAIPlayers H = eAIPlayers::NOT_SET, A1 = eAIPlayers::AI_1, A2 = eAIPlayers::AI_2;

// ---------------------------------------------------------------- running order

struct PlaceCase {
    const char* name;
    // Distances along the track; the larger one is further ahead.
    float human, ai1, ai2;
    // Leader first: index 0 holds first place.
    Order order;
};

class RunningOrder : public BareRace, public ::testing::WithParamInterface<PlaceCase> {};

// The order array counts from 0 and GetCurrentPosition from 1, hence the place - 1. Looking each
// place up again proves that the array and the lookup agree.
TEST_P(RunningOrder, PlacesFollowTheDistanceWithTiesToTheHumanThenAI1) {
    const PlaceCase& c = GetParam();
    PlaceAndCheck(c.human, c.ai1, c.ai2);
    EXPECT_EQ(race->m_PlayerPositions, c.order);
    for (int place = 1; place <= 3; ++place) EXPECT_EQ(race->GetCurrentPosition(c.order[static_cast<size_t>(place - 1)]), place);
    // AI_3 has no slot in the order, so asking for its place gives the human's.
    EXPECT_EQ(race->GetCurrentPosition(eAIPlayers::AI_3), race->GetCurrentPosition(H));
}

// HumanTiesAI2Ahead, for example: the human and AI_2 share 10, the tie goes to the human, and AI_1
// at 5 comes last, so the order is H, A2, A1 and AI_2's place is 2. The names become part of the
// test names, so each must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RunningOrder,
    ::testing::Values(PlaceCase{"AllLevel", 10, 10, 10, {H, A1, A2}},
                      PlaceCase{"HumanLeads", 30, 20, 10, {H, A1, A2}},
                      PlaceCase{"HumanLast", 5, 20, 10, {A1, A2, H}},
                      PlaceCase{"AI2LeadsAI1Second", 10, 15, 40, {A2, A1, H}},
                      PlaceCase{"HumanTiesAI2Ahead", 10, 5, 10, {H, A2, A1}},
                      PlaceCase{"OpponentsTieBehind", 30, 10, 10, {H, A1, A2}},
                      PlaceCase{"OpponentsTieAhead", 5, 10, 10, {A1, A2, H}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(BareRace, TheRaceTracksEachRacersShareOfTheTrackAndChecksTheOrderEveryHalfSecond) {
    // Set before the racers are placed, because the shares are distance over length: 50, 100 and
    // 150 of 200 give 0.25, 0.5 and 0.75.
    race->m_nTrackLength = 200;
    PlaceAndCheck(50, 100, 150);
    EXPECT_FLOAT_EQ(race->m_fPlayer_RacePercentage, 0.25f);
    EXPECT_FLOAT_EQ(race->m_fAI1_RacePercentage, 0.5f);
    EXPECT_FLOAT_EQ(race->m_fAI2_RacePercentage, 0.75f);
    EXPECT_EQ(race->m_PlayerPositions, (Order{A2, A1, H}));

    // Moved ahead of both: the percentages follow every frame, the order at the next check.
    racers[0]->transform().setLocalPosition({0, 0, 190});
    // A single frame is far shorter than the half second between checks, so the share already
    // reads 190 / 200 = 0.95 while the order is still the old one.
    RunFrames(1);
    EXPECT_FLOAT_EQ(race->m_fPlayer_RacePercentage, 0.95f);
    EXPECT_EQ(race->m_PlayerPositions, (Order{A2, A1, H}));
    // Half a second is long enough for the next check to fall due. The human at 190 then leads
    // AI_2 at 150 and AI_1 at 100.
    RunSeconds(0.5);
    EXPECT_EQ(race->m_PlayerPositions, (Order{H, A2, A1}));

    // Without a track (length 0) nothing divides by it: every share is 0.
    race->m_nTrackLength = 0;
    RunFrames(1);
    EXPECT_EQ(race->m_fPlayer_RacePercentage, 0.0f);
}

struct OvertakeCase {
    const char* name;
    // Indexed by racer slot: 0 the human, 1 AI_1, 2 AI_2.
    std::array<float, 3> before, after;
    int overtaker;  // slot whose rider plays the gesture; -1 none
};

class Overtakes : public BareRace, public ::testing::WithParamInterface<OvertakeCase> {};

// A gesture comes from the difference between two successive orders, so each case needs two
// placements: one to set the old order and one to change it.
TEST_P(Overtakes, AtMostOneGesturePerCheckInTheListsOrder) {
    const OvertakeCase& c = GetParam();
    PlaceAndCheck(c.before[0], c.before[1], c.before[2]);
    // The answers are dropped here: gestures caused by the first placement must not count towards
    // the case.
    for (int i = 0; i < 3; ++i) Overtook(i);
    PlaceAndCheck(c.after[0], c.after[1], c.after[2]);
    // All three slots are compared, so a second gesture in the same check fails the case as surely
    // as a missing one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Overtook(i), i == c.overtaker) << "slot " << i;
}

// In AI1PassesHumanBeforeAI2PassesIt the order goes from H, A2, A1 to A1, A2, H. Both opponents
// have passed the human, yet just slot 1 plays the gesture. NoChange moves each racer by 1 without
// altering the order, so movement alone triggers nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Overtakes,
    ::testing::Values(OvertakeCase{"HumanPassesAI1", {10, 20, 0}, {30, 20, 0}, 0},
                      OvertakeCase{"AI1PassesHuman", {20, 10, 0}, {20, 30, 0}, 1},
                      OvertakeCase{"HumanPassesBothFirstCaseWins", {10, 20, 25}, {30, 20, 25}, 0},
                      OvertakeCase{"AI2PassesHumanAndAI1", {20, 15, 10}, {20, 15, 30}, 2},
                      OvertakeCase{"AI1PassesHumanBeforeAI2PassesIt", {20, 10, 15}, {5, 30, 25}, 1},
                      OvertakeCase{"AI2PassesAI1", {50, 20, 10}, {50, 20, 30}, 2},
                      OvertakeCase{"NoChange", {10, 20, 30}, {11, 21, 31}, -1}),
    [](const ::testing::TestParamInfo<OvertakeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- finish

TEST_F(BareRace, FinishSlotsKeepTheFirstPlaceAndTheLatestTime) {
    testing_support::LogCapture log;
    // The clock is set by hand, since CrossedFinishLine books whatever it reads at the time of the
    // call.
    race->m_fPlayerRaceTime = 30;
    EXPECT_EQ(race->CrossedFinishLine(A2), 1);
    race->m_fPlayerRaceTime = 31;
    EXPECT_EQ(race->CrossedFinishLine(eAIPlayers::AI_3), 2);  // the human on autopilot
    race->m_fPlayerRaceTime = 35;
    // A second crossing finds AI_2's existing slot instead of taking a new one: the place stays 1,
    // but its time goes from 30 to 35.
    EXPECT_EQ(race->CrossedFinishLine(A2), 1);
    EXPECT_FLOAT_EQ(race->GetFinalRaceTime(A2), 35);
    EXPECT_FLOAT_EQ(race->GetFinalRaceTime(H), 31);
    // AI_1 has not crossed yet, and its time reads 0 until it does.
    EXPECT_FLOAT_EQ(race->GetFinalRaceTime(A1), 0);
    EXPECT_EQ(race->CrossedFinishLine(A1), 3);
    EXPECT_EQ(race->m_FinalRacePositions, (Order{A2, H, A1}));

    // A racer the slots cannot hold: logged, place 0.
    race->m_FinalRacePositions = {A1, A2, A1};
    // The slots are full and none belongs to the human, so there is neither an entry to reuse nor
    // a free one to take.
    EXPECT_EQ(race->CrossedFinishLine(H), 0);
    EXPECT_TRUE(log.Contains("This shouldn't be able to happen..."));
}

TEST_F(BareRace, LookupsWithoutAnEntryAreLoggedAndNeutral) {
    testing_support::LogCapture log;
    // AI_1 fills two slots and the human none, so the lookup for the human runs through the whole
    // order and falls back to place 1.
    race->m_PlayerPositions = {A1, A1, A2};
    EXPECT_EQ(race->GetCurrentPosition(H), 1);
    EXPECT_TRUE(log.Contains("NOT_SET was not found in the current player positions!"));

    // COUNT lies outside the objective tables; the lookups answer with an empty text and a reward
    // of 0.
    EXPECT_EQ(race->GetObjectiveName(eRaceObjective::COUNT), "");
    EXPECT_EQ(race->GetObjectiveReward(eRaceObjective::COUNT), 0);
    EXPECT_TRUE(log.Contains("Unknown race objective COUNT"));
    EXPECT_EQ(race->GetObjectiveName(eRaceObjective::NOT_SET), "");
    EXPECT_EQ(race->GetObjectiveName(eRaceObjective::TIME_TRIAL), "CUT FROM GAME");
    EXPECT_EQ(race->GetObjectiveDescription(eRaceObjective::RUBBER_RAMPAGE), "CUT FROM GAME");
    EXPECT_EQ(race->GetRaceObjective(), eRaceObjective::NOT_SET);
}

TEST_F(BareRace, TheRearmostRacerStillRacingIsTheTracksTail) {
    PlaceAndCheck(50, 20, 80);
    EXPECT_EQ(race->GetLastAlivePlayerPosition().z, 50);  // AI_1 behind but not racing
    // No check runs between the two calls, so the tail is worked out from the racing flags at the
    // moment of asking: AI_1 at 20 now counts and replaces the human at 50.
    racers[1]->m_bRacing = true;
    EXPECT_EQ(race->GetLastAlivePlayerPosition().z, 20);
}

// ---------------------------------------------------------------- the course of a race

class RaceCourse : public RaceSceneFixture {};

// The human starts in the middle at x 0 with an opponent 2 to either side, and nobody races until
// the countdown has run out.
TEST_F(RaceCourse, SetUpPlacesTheRacersAndTheCountdownStartsThem) {
    PrepareRace();
    EXPECT_EQ(Race().m_RaceState, RaceState::ON_YOUR_MARKS);
    EXPECT_EQ(Main::AIManager->m_nActivePlayers, 2);
    EXPECT_EQ(Human().transform().localPosition(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(Opponent(eAIPlayers::AI_1).transform().localPosition(), engine::Vector3(-2, 1, 0));
    EXPECT_EQ(Opponent(eAIPlayers::AI_2).transform().localPosition(), engine::Vector3(2, 1, 0));
    EXPECT_FALSE(Human().IsRacing());
    ASSERT_TRUE(RunUntilRacing());
    EXPECT_EQ(State(), cGameManager::PLAYING);
    EXPECT_TRUE(Human().IsRacing());
    EXPECT_TRUE(Opponent(eAIPlayers::AI_1).IsRacing());
    EXPECT_TRUE(Opponent(eAIPlayers::AI_2).IsRacing());
    EXPECT_TRUE(Main::TrackManager->m_bMovingObjects);

    // The race clock runs on the scaled frame time.
    const float before = Race().m_fRacingTime;
    RunSeconds(1.0);
    // The tolerance covers the rounding of many frame times added up; the two clocks compared next
    // must match exactly.
    EXPECT_NEAR(Race().m_fRacingTime - before, 1.0f, 1e-3f);
    EXPECT_EQ(Race().m_fRacingTime, Race().m_fPlayerRaceTime);
}

TEST_F(RaceCourse, TheAuthoredCountdownAndRampFitTheirRules) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    // The countdown ends after its last window, inside the clip.
    const engine::Animation& clipPlayer = *Human().m_CountdownAnimationTrigger->m_Animation;
    const engine::AnimationClip& clip = *clipPlayer.GetClip(clipPlayer.clip());
    // -1 means not found. A clip without CountdownComplete fails below, because -1 is never
    // greater than the last window's time.
    float complete = -1, lastWindow = -1;
    for (const auto& e : clip.events) {
        if (e.functionName == "CountdownComplete") complete = e.time;
        // Several events may open a window, so the latest is kept, whatever order the clip lists
        // them in.
        if (e.functionName == "SetPlayerState") lastWindow = std::max(lastWindow, e.time);
    }
    EXPECT_GT(complete, lastWindow);
    EXPECT_LE(complete, clip.length);
    EXPECT_NEAR(clip.length, 4.5f, 0.5f);
    // The ramp starts from a standstill and rises to full speed.
    const engine::AnimationCurve& ramp = Race().m_ResumeTransitionCurve;
    EXPECT_EQ(ramp.Evaluate(0), 0.0f);
    EXPECT_EQ(ramp.Evaluate(1), 1.0f);
    // Equal neighbours are allowed: the ramp may stay level for a while but must not dip, or the
    // racers would slow down while starting.
    for (float t = 0; t < 1; t += 0.05f) EXPECT_LE(ramp.Evaluate(t), ramp.Evaluate(t + 0.05f)) << t;
}

TEST_F(RaceCourse, TheFirstCompetitiveRaceHasOneOpponentOnTheRightLane) {
    PrepareRace([](Record& r) {
        r.SetShownIntroScene();
        CompleteTutorialThrough(r, eFTUETypes::BUILD);
    });
    EXPECT_EQ(Main::AIManager->m_nActivePlayers, 1);
    // With a single opponent the human leaves the middle and starts at x 2, where AI_2 stands in a
    // full race.
    EXPECT_EQ(Human().transform().localPosition().x, 2);
    EXPECT_TRUE(Opponent(eAIPlayers::AI_1).gameObject().activeSelf());
    EXPECT_FALSE(Opponent(eAIPlayers::AI_2).gameObject().activeSelf());
}

TEST_F(RaceCourse, QuittingClearsTheRaceAndReturnsToTheTitle) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    RunSeconds(1.0);
    // Quitting from a pause makes RaceQuit undo the pause as well, so the time scale and the fixed
    // step are checked along with the race state.
    Race().PauseGame();
    Race().RaceQuit();
    EXPECT_EQ(Race().m_RaceState, RaceState::NONE);
    EXPECT_FALSE(Race().m_bIsPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(Human().IsRacing());
    EXPECT_FALSE(Opponent(eAIPlayers::AI_1).IsRacing());
    EXPECT_EQ(Human().transform().localPosition(), engine::Vector3(0, 1, 0));
    EXPECT_FALSE(Main::TrackManager->m_bGeneratingTrack);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(RaceCourse, InstantRetryRestartsARunningRace) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    // Lets the clock move away from 0, so the reset below shows.
    RunSeconds(2.0);
    Race().InstantRetry();
    // No frame runs after the retry: the race is on again at once, without a new countdown, and
    // the clock reads exactly 0.
    EXPECT_TRUE(Race().IsRacing());
    EXPECT_EQ(Race().m_fRacingTime, 0.0f);
    EXPECT_TRUE(Human().IsRacing());
    EXPECT_EQ(State(), cGameManager::PLAYING);
}

}  // namespace
