// Track generation on the shipped content: the same seed and record give the same track; a table
// over success count, race type and tutorial steps checks the pattern, the feature locks, the
// introduction position, the coin target and the power-up spacing; small libraries show the
// coin-group rule, the pattern order, the finish entry and the bounded redraws; and 2,000 tracks
// over every island, difficulty and race type all keep the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/flow/cQualityManager.h"
#include "progression/title/cTitleScreen.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/sTrackFeature.h"
#include "tests/support/LogCapture.h"
#include "tests/race/track/TrackFixture.h"

using namespace track_test;
using testing_support::LogCapture;
using T = eObjectTypes;
using Group = cSetData::eSetObjectGroups;

namespace {

// Generates tracks and judges the entry list they leave in the track manager. Tests follow one
// order: Build the scene, adjust the race, tuning or library, call Generate, then inspect.
// BrokenRules works the general rules out again from the finished entries and the race manager's
// current limits, so it must run before either changes. Tests on shipped content check rules and
// ranges, or one recorded track, while SmallLibraries swaps in a few hand-made sets, leaving so
// little choice that exact names and lengths can be expected.
constexpr int kFeatureGroupsMask = (1 << Group::POWERUP_GROUP_01) | (1 << Group::WATERSLIDE_GROUP_01) |
                                   (1 << Group::PINBALL_GROUP_01) | (1 << Group::TRAMPOLINE_GROUP_01) |
                                   (1 << Group::SLALOM_GROUP_01) | (1 << Group::SHRINK_GROW_GROUP_01) |
                                   (1 << Group::DIVE_RAMP_GROUP_01);

// Indexes the library without a check, so the entry must hold a valid set index; BrokenRules tests
// that first. The reference points into the current library and must not be kept across
// SetSetData.
const cSetData::cSet& SetOf(const cTrackManager::sTrackSet& entry) {
    return Main::TrackManager->m_SetData.m_Sets[static_cast<size_t>(entry.m_nSetIndex)];
}

// A coin outside the groups always counts, a grouped coin only when its entry has that group
// switched on. A set with 30 loose coins and 40 in COIN_GROUP_01 adds 30 with the group off and 70
// with it on.
int CoinsOnTrack() {
    int coins = 0;
    for (const auto& entry : Main::TrackManager->m_TrackSets)
        for (const auto& obj : SetOf(entry).m_SetObjects)
            if (obj.m_Type == T::PICKUP_GOLD_COIN_01 && (obj.m_nGroup <= 0 || (entry.m_nSetGroups & cSetData::Bit(obj.m_nGroup))))
                ++coins;
    return coins;
}

// The rules every generated track keeps, whatever the race; an empty result means it keeps them.
// With a coin target: the coin groups switched on never overshoot it by half a group or more,
// and a track short of it offered no group that could still have been taken.
std::vector<std::string> BrokenRules(int coinTarget = 0) {
    // Problems are collected instead of asserted on the spot, so a failing test prints all of them
    // and the caller can add which track it was.
    std::vector<std::string> broken;
    const cTrackManager& track = *Main::TrackManager;
    const cRaceManager& race = *Main::RaceManager;
    const auto& entries = track.m_TrackSets;
    if (entries.empty()) broken.push_back("the track has no sets");
    // The lowest integer lets the first entry pass the order check, whatever its end is.
    int previousEnd = INT32_MIN;
    // Empty until the first power-up, so that one is held to the start and finish limits but to no
    // spacing.
    std::optional<int> lastPowerup;
    for (size_t e = 0; e < entries.size(); ++e) {
        const auto& entry = entries[e];
        // The check has to come before SetOf, which would index out of range. Skipping the entry
        // lets the rest of the track still be examined.
        if (!track.m_SetData.GetSet(entry.m_nSetIndex)) {
            broken.push_back("entry " + std::to_string(e) + " names no set");
            continue;
        }
        const cSetData::cSet& set = SetOf(entry);
        // Equal ends are allowed: the finish entry takes over the end of the entry before it, and
        // the first tutorial race puts all its entries at the same z.
        if (entry.m_nSetEndingZ < previousEnd) broken.push_back("entry " + std::to_string(e) + " ends before the one before it");
        previousEnd = entry.m_nSetEndingZ;
        int coinGroups = 0;
        for (int g = Group::COIN_GROUP_01; g <= Group::COIN_GROUP_04; ++g)
            if (entry.m_nSetGroups & cSetData::Bit(g)) {
                ++coinGroups;
                // COIN_GROUP_04 may not be switched on even where the set has it; generation
                // chooses among the first three.
                if (!set.HasGroup(g) || g == Group::COIN_GROUP_04) broken.push_back(set.m_Name + " got a coin group it lacks");
            }
        if (coinGroups > 1) broken.push_back(set.m_Name + " got two coin groups");
        if (entry.m_nSetGroups & cSetData::Bit(Group::POWERUP_GROUP_01)) {
            if (!set.HasGroup(Group::POWERUP_GROUP_01)) broken.push_back(set.m_Name + " got a power-up group it lacks");
            if (entry.m_nSetEndingZ < race.m_nMinimumPowerupStartingUnits) broken.push_back("a power-up before 250");
            // Spacing is measured from set end to set end, not between the power-ups themselves.
            // With a minimum of 130, a power-up set ending at 400 rules out another ending before
            // 530, while 530 itself is accepted.
            if (lastPowerup && entry.m_nSetEndingZ - *lastPowerup < race.m_nMinimumUnitsBetweenPowerups)
                broken.push_back("power-ups too close");
            // Uses the finished track length, which is known only once the last set is placed. For
            // a length of 1100 and a limit of 100, a power-up set may end at 1000 but not at 1001.
            if (entry.m_nSetEndingZ > race.m_nTrackLength - race.m_nMaximumPowerupUnitsFromFinish)
                broken.push_back("a power-up too close to the finish");
            lastPowerup = entry.m_nSetEndingZ;
        }
    }
    // The length is held in two places, and the limit above relies on the race manager's value, so
    // the two must agree.
    if (race.m_nTrackLength != track.TrackLength()) broken.push_back("the race manager has another track length");
    // A target of 0, the default, skips the coin checks; callers pass it when the race has no
    // target to hold.
    if (coinTarget > 0) {
        const int coins = CoinsOnTrack();
        int largestTaken = 0;
        for (const auto& entry : entries) {
            const cSetData::cSet& set = SetOf(entry);
            bool offered = false, allFit = true;
            for (int g = Group::COIN_GROUP_01; g <= Group::COIN_GROUP_03; ++g) {
                if (!set.HasGroup(g)) continue;
                // SELECT counts every object of the group, whatever its type, so the size compared
                // here is that of the whole group.
                const int n = set.GroupCount(g, T::SELECT);
                if (entry.m_nSetGroups & cSetData::Bit(g)) largestTaken = std::max(largestTaken, n);
                offered = true;
                // Measured against the final coin count. Coins are only ever added along the
                // track, so a group that still fits at the end also fitted when its entry was
                // placed.
                allFit &= coins + n <= coinTarget;
            }
            // Whichever group the entry offered would still have fitted.
            const bool taken = (entry.m_nSetGroups & 0b1110) != 0;
            // Which group the entry was offered is not recorded, so a shortfall is reported only
            // if each of its groups would have fitted. With 200 coins and a target of 250, groups
            // of 30 and 40 are reported when neither was taken; groups of 30 and 60 are not, as
            // 260 passes the target.
            if (coins < coinTarget && offered && !taken && allFit)
                broken.push_back("the coins stop short at " + std::to_string(coins) + " though " + set.m_Name + " offered a group");
        }
        // Doubling the overshoot compares it with half a group without losing a fraction. For a
        // target of 250 and a largest group of 20, 259 coins pass (18 is below 20) and 260 do not
        // (20 is not). If no group was taken, any overshoot is reported.
        if (coins > coinTarget && 2 * (coins - coinTarget) >= largestTaken)
            broken.push_back("the coins overshoot the target " + std::to_string(coinTarget) + " with " + std::to_string(coins));
    }
    return broken;
}

class Generation : public TrackFixture {
protected:
    // Can be called repeatedly in one test: each call replaces the entries of the track before it.
    void Generate() { Track().GenerateInitialTrack(); }
};

}  // namespace

// The fixture seeds the shared random generator before Build, so the draws are repeatable. One
// more or one fewer draw before or during generation shifts all that follow.
TEST_F(Generation, TheSameSeedAndRecordGiveTheSameTrack) {
    Build([](Record& r) {
        r.SetNumberOfRaceSuccess(20);
        r.SetTrackDifficulty(2);
    });
    Generate();
    // A recorded result, not a rule. Adding a shipped set, changing a rating or reordering draws
    // changes it legitimately; BrokenRules below tells whether the new track is still a proper
    // one.
    const std::vector<std::string> golden = {
        "POSTS_AND_SIGNS", "PINBALL_INTRO", "BARRIER_WEAVE", "SAND_BANKS", "POWERUP_GLIDER", "JELLYFISH_BAY",
        "CRATE_CHICANE", "MOVING_HAZARDS", "WATERSLIDE_INTRO", "SLALOM_INTRO", "POWERUP_MAGNET", "RINGS_AND_RAMPS",
        "TRAMPOLINE_INTRO", "HARBOUR_WALKWAYS", "CRATE_CHICANE", "WATERSLIDE_PARK", "RINGS_AND_RAMPS", "PINBALL_INTRO",
        "DIVE_RAMP_INTRO", "SAND_BANKS", "FINISH_HARBOUR"};
    EXPECT_EQ(SetNames(), golden);
    EXPECT_EQ(BrokenRules(), std::vector<std::string>{});
    EXPECT_EQ(Race().m_nTrackLength, 1135);
}

// One race set-up with what generation must make of it. A target length of 0 marks a race that
// runs a fixed list of sets, for which the finish and length checks are skipped.
struct RaceCase {
    const char* name;
    int successes;
    eRaceTypes type;
    eFTUETypes lastTutorialStep;  // steps up to this one are complete (COUNT: all)
    // The saved difficulty, which the race type may override: Hardcore is saved with 1 but expects
    // the pattern starting 4, 4, 5, and Survival is saved with 4 but expects the same pattern as
    // the new racer with 0.
    int difficulty;
    // Expected:
    std::vector<int> pattern;
    // Empty when no introduction is due; then no set holding a locked feature may appear at all.
    std::optional<std::string> introId;  // the introduction set, placed at entry 1, 2 or 3
    bool powerupsForbidden;              // no power-up group may be switched on
    int targetLength;
};

class RaceCases : public Generation, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(RaceCases, FollowTheirRules) {
    const RaceCase& c = GetParam();
    Build([&](Record& r) {
        // Build has already marked all steps complete when it calls this function, so they must be
        // cleared before the wanted ones are set.
        SetTutorialDone(r, false);
        // The last step is included. For COUNT the second condition ends the loop, so all real
        // steps are set and COUNT itself is never passed as a step.
        for (int i = 0; i <= static_cast<int>(c.lastTutorialStep) && i < static_cast<int>(eFTUETypes::COUNT); ++i)
            r.SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
        r.SetNumberOfRaceSuccess(c.successes);
        r.SetTrackDifficulty(c.difficulty);
        SetRaceType(r, c.type);
    });
    Generate();
    EXPECT_EQ(Track().m_CurrentDifficultyPattern.m_Pattern, c.pattern);
    // The coin target scales with the race as its length does: 250 becomes 375 for a marathon
    // (1650 instead of 1100 units) and 125 for a survival race (550 units).
    const float multiplier = c.type == eRaceTypes::MARATHON_MODE ? 1.5f : c.type == eRaceTypes::SURVIVAL_RACE ? 0.5f : 1.0f;
    // The first tutorial race switches on a fixed set of groups, so it is given no coin target and
    // BrokenRules skips that part.
    const int coinTarget = c.lastTutorialStep == eFTUETypes::AGEGATE ? 0 : static_cast<int>(250 * multiplier);
    EXPECT_EQ(BrokenRules(coinTarget), std::vector<std::string>{});
    const auto& entries = Track().m_TrackSets;
    const cTweakablesManager& tuning = *Main::TweakablesManager;

    // Feature locks: nothing of a locked feature but its introduction.
    for (size_t f = 0; f < kTrackFeatures.size(); ++f) {
        // At exactly the threshold the feature still counts as locked, and that is the race where
        // its introduction is due. That is why a locked feature's group may turn up in the
        // introduction set.
        const bool locked = c.successes <= tuning.*kTrackFeatures[f].threshold ||
                            (f == sTrackFeature::SHRINK_GROW && (c.type == eRaceTypes::GIANT || c.type == eRaceTypes::SMALL));
        if (!locked) continue;
        for (const auto& entry : entries) {
            // Asks whether the set holds the group at all, not whether the entry has it switched
            // on: a locked feature keeps the whole set off the track.
            if (SetOf(entry).HasGroup(kTrackFeatures[f].group)) {
                // With no introduction due, the set's id is compared with "-", so the check fails
                // and the message names the set.
                EXPECT_EQ(SetOf(entry).m_ID, c.introId.value_or("-")) << SetOf(entry).m_Name << " breaks a lock";
            }
        }
    }
    // The introduction.
    int intros = 0;
    // The introduction must appear exactly once and never as the first entry, so the loop runs
    // through the whole track and does not stop at the first match.
    for (size_t e = 0; e < entries.size(); ++e)
        if (c.introId && SetOf(entries[e]).m_ID == *c.introId) {
            ++intros;
            EXPECT_GE(e, 1u);
            EXPECT_LE(e, 3u);
        }
    EXPECT_EQ(intros, c.introId ? 1 : 0);
    if (c.powerupsForbidden) {
        // Covers the introduction's own entry too: that set may be placed while its power-up group
        // stays off.
        for (const auto& entry : entries) EXPECT_EQ(entry.m_nSetGroups & cSetData::Bit(Group::POWERUP_GROUP_01), 0);
    }
    if (c.targetLength > 0) {
        // An ordinary track ends with a finish set once the length (less the last finish) is reached:
        // it overshoots by at most its longest set and the finish.
        EXPECT_TRUE(Track().IsFinishLineSet(entries.back().m_nSetIndex));
        // Taken over the whole library, not just this track, because whichever set was drawn last
        // may have carried the track past its target.
        int longest = 0;
        for (const auto& set : Track().m_SetData.m_Sets) longest = std::max(longest, set.m_nSetLength);
        // The lower bound allows 30 units for the finish length that is subtracted from the
        // target. The upper one adds the set that crosses the target and the finish placed after
        // it.
        EXPECT_GE(Race().m_nTrackLength, c.targetLength - 30);
        EXPECT_LE(Race().m_nTrackLength, c.targetLength + longest + SetOf(entries.back()).m_nSetLength);
    }
}

// The expected lengths are the 1100 units of a normal race times the race type's factor: 1650 for
// the marathon, 550 for survival. Patterns are spelled out in full, so retuning the shipped
// pattern table means updating these rows.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceCases,
    ::testing::Values(
        // A new racer: the easiest pattern, every feature locked, no power-ups.
        RaceCase{"NewRacer", 0, eRaceTypes::NORMAL, eFTUETypes::COUNT, 0, {1, 1, 1, 2, 1, 1, 2, 1}, std::nullopt, true, 1100},
        // The race where the success count reaches the power-up threshold: its introduction, and
        // no other power-up set, though the introduction's own group lies too early to switch on.
        RaceCase{"PowerupIntroduction", 1, eRaceTypes::NORMAL, eFTUETypes::COUNT, 0, {1, 1, 1, 2, 1, 1, 2, 1},
                 std::string("INTRO_POWERUP"), true, 1100},
        RaceCase{"TrampolineIntroduction", 2, eRaceTypes::NORMAL, eFTUETypes::COUNT, 1, {1, 2, 1, 2, 2, 1, 2, 2},
                 std::string("INTRO_TRAMPOLINE"), false, 1100},
        RaceCase{"WaterslideIntroduction", 5, eRaceTypes::NORMAL, eFTUETypes::COUNT, 2, {2, 2, 3, 2, 2, 3, 2, 3},
                 std::string("INTRO_WATERSLIDE"), false, 1100},
        // Shrink/grow stays locked in a giant race, but its introduction is still placed.
        RaceCase{"GiantRaceAtTheShrinkGrowThreshold", 8, eRaceTypes::GIANT, eFTUETypes::COUNT, 3, {2, 3, 3, 3, 2, 3, 3, 4},
                 std::string("INTRO_SHRINK_GROW"), false, 1100},
        RaceCase{"SmallRaceLater", 30, eRaceTypes::SMALL, eFTUETypes::COUNT, 3, {2, 3, 3, 3, 2, 3, 3, 4}, std::nullopt, false, 1100},
        // Hardcore: the hardest pattern whatever the saved difficulty, and no power-ups.
        RaceCase{"Hardcore", 30, eRaceTypes::HARDCORE_MODE, eFTUETypes::COUNT, 1, {4, 4, 5, 4, 5, 4, 5, 5}, std::nullopt, true,
                 1100},
        RaceCase{"Marathon", 30, eRaceTypes::MARATHON_MODE, eFTUETypes::COUNT, 4, {3, 3, 4, 3, 4, 3, 4, 4}, std::nullopt, false,
                 1650},
        RaceCase{"Survival", 30, eRaceTypes::SURVIVAL_RACE, eFTUETypes::COUNT, 4, {1, 1, 1, 2, 1, 1, 2, 1}, std::nullopt, false,
                 550},
        // The tutorial races run their own sets.
        RaceCase{"FirstTutorialRace", 0, eRaceTypes::NORMAL, eFTUETypes::AGEGATE, 0, {1}, std::nullopt, true, 0},
        RaceCase{"FirstCompetitiveRace", 0, eRaceTypes::NORMAL, eFTUETypes::RACING_INTRODUCTION, 0, {1}, std::nullopt, true, 0},
        RaceCase{"SecondCompetitiveRace", 0, eRaceTypes::NORMAL, eFTUETypes::UPGRADE_JETSKI, 0, {1}, std::nullopt, true, 0}),
    [](const ::testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

// The first tutorial race is built in two steps: a looping opening of three sets that waits for
// the player, then the rest of the run on the first input.
TEST_F(Generation, TheTutorialRacesRunTheirRuns) {
    Build([](Record& r) { SetTutorialDone(r, false); });
    Generate();
    const cSetData& sets = Track().m_SetData;
    // The first tutorial race: the run up to the end of its loop, all at the start z, without
    // a start line; the rest follows the first touch.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"TUTORIAL_OPEN_WATER", "TUTORIAL_STEER_LEFT", "TUTORIAL_STEER_RIGHT"}));
    for (const auto& entry : Track().m_TrackSets) {
        // All three entries share one end because the opening does not advance along the track;
        // the track length therefore stays at 20 as well.
        EXPECT_EQ(entry.m_nSetEndingZ, 20);
        EXPECT_EQ(entry.m_nSetGroups, cTrackManager::FTUE_SET_GROUPS);
    }
    EXPECT_EQ(Race().m_nTrackLength, 20);
    EXPECT_EQ(Track().m_RacingIntroFTUEStage, cTrackManager::eRacingIntroFTUEStages::WAIT_FOR_INPUT);
    EXPECT_EQ(Track().m_LastSetEndNode.z, 20);

    Track().FTUEInputReceived();
    EXPECT_EQ(Track().m_TrackSets.size(), sets.m_FTUERunIndexes.size());
    // Index 3 is the first entry behind the three opening ones, so the sets just appended are the
    // next to be placed.
    EXPECT_EQ(Track().m_NextTrackSetIndex, 3);
    EXPECT_EQ(Track().m_RacingIntroFTUEStage, cTrackManager::eRacingIntroFTUEStages::PLAYING);
    // Masking before comparing demands all default groups but lets the entry carry more.
    EXPECT_EQ(Track().m_TrackSets.back().m_nSetGroups & cTrackManager::DEFAULT_SET_GROUPS, cTrackManager::DEFAULT_SET_GROUPS);
    Track().FTUEInputReceived();  // only once
    EXPECT_EQ(Track().m_TrackSets.size(), sets.m_FTUERunIndexes.size());
}

TEST_F(Generation, ABossRaceRunsTheBossRunAndMarksItsSplit) {
    // The selected island differs from the boss island on purpose: the run must follow the active
    // boss race, not the selection.
    Build([](Record& r) { r.SetIslandSelected(eIsland::BORUN); });
    // Set after Build, which creates the race manager, and before Generate, which reads the field.
    Race().m_ActiveBossRace = eIsland::PIMLO;
    Generate();
    const cSetData& sets = Track().m_SetData;
    // Stops the test on a mismatch, since the loop indexes the entries by the length of the run.
    ASSERT_EQ(Track().m_TrackSets.size(), sets.m_PimloBossRunIndexes.size());
    for (size_t k = 0; k < sets.m_PimloBossRunIndexes.size(); ++k)
        EXPECT_EQ(Track().m_TrackSets[k].m_nSetIndex, sets.m_PimloBossRunIndexes[k]);
    EXPECT_EQ(Track().m_BossIsland, eIsland::PIMLO);
    EXPECT_EQ(Track().m_CurrentBossStage, cTrackManager::eBossTransitionStages::WAITING_TO_SPAWN);
    const int split = sets.m_nPimloBossRunSplitIndex;
    // The split index names a position in the run, and the distance is where that entry ends.
    EXPECT_EQ(Track().m_nBossTransitionSplitDistance, Track().m_TrackSets[static_cast<size_t>(split)].m_nSetEndingZ);
    // The second component lies 160 units before the split distance; a split at 600 would give
    // 440.
    EXPECT_EQ(Track().m_BossTransitionCurveLerpBetween,
              (engine::Vector2{1, static_cast<float>(Track().m_nBossTransitionSplitDistance) - 160}));
    EXPECT_TRUE(Track().IsFinishLineSet(Track().m_TrackSets.back().m_nSetIndex));

    // An active boss race on an island without a boss run builds an ordinary track.
    LogCapture log;
    // The same scene is used again, so this also shows that the earlier boss race leaves nothing
    // behind: the boss island has to go back to NONE.
    Race().m_ActiveBossRace = eIsland::RUKO;
    Generate();
    EXPECT_EQ(log.Count("No boss run for island RUKO: an ordinary track is built"), 1);
    EXPECT_EQ(Track().m_BossIsland, eIsland::NONE);
    EXPECT_EQ(BrokenRules(), std::vector<std::string>{});
}

TEST_F(Generation, InfiniteModeTakesThePatternOfTheIsland) {
    Build([](Record& r) { r.SetIslandSelected(eIsland::PIMLO); });
    auto* title = engine::GameObject::Create("Title")->AddComponent<cTitleScreen>();
    // The flag on the title screen is what turns infinite mode on. The pattern then comes from the
    // island's entry in the infinite-mode data, and the saved difficulty does not choose it.
    title->isInfiniteMode = true;
    Generate();
    EXPECT_EQ(Track().m_CurrentDifficultyPattern, TestInfiniteData::Instance->PIMLO);
}

TEST_F(Generation, ADifficultyPastThePatternsIsLoggedAndClamped) {
    Build([](Record& r) { r.SetTrackDifficulty(9); });
    LogCapture log;
    Generate();
    // The upper number in the message is the count of patterns, so valid values are 0 to 5 and 9
    // is brought down to 5.
    EXPECT_EQ(log.Count("m_TrackDifficulty out of bounds [0,6] -> 9"), 1);
    EXPECT_EQ(Track().m_TrackDifficulty, 5);
    EXPECT_EQ(Track().m_CurrentDifficultyPattern, Main::TweakablesManager->m_TrackDifficultyPatterns[5]);
}

// ---------------------------------------------------------------- small libraries

namespace {

// Sets only what generation looks at; the other fields keep their defaults. Group 0 means the
// object belongs to no group.
cSetData::cSetObject Obj(T type, float z = 0, int group = 0) {
    cSetData::cSetObject o;
    o.m_Type = type;
    o.m_Position = {0, 0, z};
    o.m_nGroup = group;
    return o;
}

// Works the group mask out from the objects, so the two cannot disagree. Objects in groups 0 and 1
// give a mask with only the bit of group 1. No id is set, so none of these sets can serve as an
// introduction.
cSetData::cSet MakeSet(std::string name, int rating, int length, std::vector<cSetData::cSetObject> objects) {
    cSetData::cSet s;
    s.m_Name = std::move(name);
    s.m_nDifficultyRating = rating;
    s.m_nSetLength = length;
    s.m_SetObjects = std::move(objects);
    for (const auto& o : s.m_SetObjects)
        if (o.m_nGroup > 0) s.m_nGroupsContained |= cSetData::Bit(o.m_nGroup);
    return s;
}

// All coins lie at the same spot, which does no harm here because generation counts them and does
// not look at their positions.
std::vector<cSetData::cSetObject> Coins(int n, int group) { return std::vector<cSetData::cSetObject>(static_cast<size_t>(n), Obj(T::PICKUP_GOLD_COIN_01, 0, group)); }

// A start line, a finish line and the given sets.
cSetData Library(std::vector<cSetData::cSet> sets) {
    cSetData library;
    // Start and finish always come first, at index 0 and 1, and one test removes them by position.
    // They are rated 1, yet they are not drawn as ordinary sets: the expected lists have FINISH
    // only at the end and START not at all.
    library.m_Sets = {MakeSet("START", 1, 10, {Obj(T::START_LINE_01)}), MakeSet("FINISH", 1, 10, {Obj(T::FINISH_LINE_01)})};
    for (auto& s : sets) library.m_Sets.push_back(std::move(s));
    return library;
}

class SmallLibraries : public Generation {
protected:
    // Build has to come first, because it creates the tuning and the track manager that the other
    // lines change. Any further tuning a test needs must follow this call, or Build would replace
    // it.
    void Use(cSetData library, int trackLength, std::vector<std::vector<int>> patterns) {
        // With no successes every feature is locked, so sets with a waterslide or a power-up
        // cannot be drawn.
        Build([](Record& r) { r.SetNumberOfRaceSuccess(0); });
        Track().SetSetData(std::move(library));
        Main::TweakablesManager->m_nTargetTrackLength = trackLength;
        // The shipped patterns are removed, so only those given by the test can be chosen.
        Main::TweakablesManager->m_TrackDifficultyPatterns.clear();
        for (auto& p : patterns) Main::TweakablesManager->m_TrackDifficultyPatterns.push_back({p});
    }
};

}  // namespace

// One decision about a group of 40 coins: the coin target, the loose coins the set brings anyway,
// and whether the group must be switched on.
struct CoinCase {
    const char* name;
    int target;
    int ungrouped;
    bool groupTaken;
};

class CoinCases : public SmallLibraries, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinCases, AGroupIsTakenWhenItFitsOrOvershootsByLessThanHalfItself) {
    const CoinCase& c = GetParam();
    auto objects = Coins(40, Group::COIN_GROUP_01);
    // Loose coins count towards the target before the group is considered, so they shrink what is
    // still missing.
    for (auto& o : Coins(c.ungrouped, 0)) objects.push_back(o);
    // One set is enough: the 10-unit start line and the 100-unit set reach 110, past the target
    // length of 100. A second set would bring more coins and blur the result.
    Use(Library({MakeSet("COINS", 1, 100, objects)}), 100, {{1}});
    Main::TweakablesManager->m_nTargetCoinCount = c.target;
    Generate();
    // Must hold before the first entry is indexed, and confirms that only one coin set was placed.
    ASSERT_EQ(SetNames(), (std::vector<std::string>{"COINS", "FINISH"}));
    EXPECT_EQ((Track().m_TrackSets[0].m_nSetGroups & cSetData::Bit(Group::COIN_GROUP_01)) != 0, c.groupTaken);
}

// Half of the group is 20 coins. With 25 missing the group overshoots by 15 and is taken; with 15
// missing it overshoots by 25 and is refused; with 40 missing it fits exactly. In the last case
// the 30 loose coins already meet the target, so the group would overshoot by all 40.
INSTANTIATE_TEST_SUITE_P(Table, CoinCases,
                         ::testing::Values(CoinCase{"TwentyFiveMissing", 25, 0, true}, CoinCase{"FifteenMissing", 15, 0, false},
                                           CoinCase{"ExactFit", 40, 0, true},
                                           CoinCase{"CoveredByTheUngroupedCoins", 30, 30, false}),
                         [](const ::testing::TestParamInfo<CoinCase>& info) { return std::string(info.param.name); });

TEST_F(SmallLibraries, APatternOrdersTheAcceptedSetsAndTheFinishTakesThePreviousEnd) {
    Use(Library({MakeSet("ONE", 1, 30, {Obj(T::BUOY_01)}), MakeSet("THREE", 3, 20, {Obj(T::ROCK_01)}),
                 MakeSet("THREE_SLIDE", 3, 20, {Obj(T::WATERSLIDE_01, 0, Group::WATERSLIDE_GROUP_01)})}),
        115, {{3, 1}});
    Generate();
    // From the end of the 10-unit start line; the waterslide set is locked, and its draws are
    // rejected without moving the pattern on.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"THREE", "ONE", "THREE", "ONE", "THREE", "FINISH"}));
    const auto& entries = Track().m_TrackSets;
    // The start line ends at 10, and the sets end at 30, 60, 80, 110 and 130. At 110 the target of
    // 115 is not yet reached, so one more set is placed.
    EXPECT_EQ(entries[4].m_nSetEndingZ, 130);
    EXPECT_EQ(entries[5].m_nSetEndingZ, entries[4].m_nSetEndingZ);
    EXPECT_EQ(entries[5].m_nSetGroups, entries[4].m_nSetGroups);
    // The finish entry repeats the end of 130, but its 10 units do count towards the length of the
    // track.
    EXPECT_EQ(Race().m_nTrackLength, 140);
    EXPECT_EQ(Track().m_nFinishLineLength, 10);
    // The next track's loop stops one finish length earlier.
    Generate();
    // The finish length of 10, remembered from the first track, lowers the limit from 115 to 105.
    // The set ending at 110 is now the last, and the finish makes it 120.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"THREE", "ONE", "THREE", "ONE", "FINISH"}));
    EXPECT_EQ(Race().m_nTrackLength, 120);
}

TEST_F(SmallLibraries, ARatingWithoutADrawableSetIsPassedOverAndATrackStillEnds) {
    // Rating 2 has only a locked set and rating 4 has none, so both must be passed over, or
    // drawing would never end.
    Use(Library({MakeSet("ONE", 1, 30, {Obj(T::BUOY_01)}),
                 MakeSet("TWO_SLIDE", 2, 20, {Obj(T::WATERSLIDE_01, 0, Group::WATERSLIDE_GROUP_01)})}),
        200, {{1, 2, 4}});
    LogCapture log;
    Generate();
    EXPECT_EQ(log.Count("No set of rating 2 can be drawn on island RUKO: the rating is passed over"), 1);
    EXPECT_EQ(log.Count("No set of rating 4 can be drawn on island RUKO: the rating is passed over"), 1);
    std::vector<std::string> names = SetNames();
    EXPECT_EQ(names.back(), "FINISH");
    // After the start line at 10, six sets reach 190, still short of 200, and the seventh reaches
    // 220.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ONE"), 7);

    // Nothing drawable at all: the track ends at once with its finish.
    Main::TweakablesManager->m_TrackDifficultyPatterns = {{{2, 4}}};
    // Cleared so that the count below covers only the second track.
    log.Clear();
    Generate();
    EXPECT_EQ(log.Count("No rating of the difficulty pattern can be drawn: the track ends early"), 1);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"FINISH"}));
}

TEST_F(SmallLibraries, ALibraryWithoutStartOrFinishIsLoggedAndTheTrackBuiltWithout) {
    Build();
    cSetData library = Library({MakeSet("ONE", 1, 30, {Obj(T::BUOY_01)})});
    // Removes the start and finish sets, which Library puts in the first two places.
    library.m_Sets.erase(library.m_Sets.begin(), library.m_Sets.begin() + 2);
    // Capturing must begin before SetSetData, because the missing start and finish sets are
    // reported there, when the library is handed over, and not during generation.
    LogCapture log;
    Track().SetSetData(std::move(library));
    EXPECT_EQ(log.Count("No start-line set for island RUKO: tracks start without a start line"), 1);
    EXPECT_EQ(log.Count("No finish set for island RUKO: tracks end without a finish line"), 1);
    Main::TweakablesManager->m_TrackDifficultyPatterns = {{{}}};
    Generate();
    EXPECT_EQ(log.Count("The difficulty pattern is empty: the pattern [1] is used"), 1);
    EXPECT_EQ(log.Count("No finish set: the track has no finish line"), 1);
    // The count is rounded up: 36 sets of 30 units reach 1080, still short of 1100, and the 37th
    // reaches 1110. No finish entry is added to them.
    EXPECT_EQ(SetNames().size(), 37u);  // 1100 / 30, from z 0
}

// ---------------------------------------------------------------- many tracks

TEST_F(Generation, TwoThousandTracksOverEveryIslandDifficultyAndRaceTypeKeepTheRules) {
    // Built once for all tracks, so each one is generated over the state the previous one left,
    // and the random draws run on without a new seed.
    Build();
    LogCapture log;
    int tracks = 0;
    const eRaceTypes types[] = {eRaceTypes::NORMAL, eRaceTypes::GIANT, eRaceTypes::SMALL, eRaceTypes::SUPER_SPEED,
                                eRaceTypes::MARATHON_MODE, eRaceTypes::SURVIVAL_RACE, eRaceTypes::HARDCORE_MODE};
    for (int island = 0; island < 5; ++island) {
        Player().SetIslandSelected(static_cast<eIsland>(island));
        // The pools hold the objects of one island, so they are reloaded after the selection
        // changes and before the first track there.
        Pools().ReloadIslandObjects();
        for (int n = 0; n < 400; ++n) {
            Record& r = Player();
            // Now and then one of the tutorial races.
            SetTutorialDone(r, n % 50 > 2);
            // Of every 50 tracks, number 0 has no step complete, number 1 only the racing
            // introduction and number 2 all steps up to the jetski upgrade, which leads to
            // different tutorial runs.
            if (n % 50 == 1) r.SetFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION, true);
            if (n % 50 == 2)
                for (int i = 0; i <= static_cast<int>(eFTUETypes::UPGRADE_JETSKI); ++i) r.SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
            // Runs through 0 to 12 successes, so feature thresholds in that range are met from
            // below, exactly and from above.
            r.SetNumberOfRaceSuccess(n % 13);
            // Gives values from -3 to 6, which leaves the valid range of 0 to 5 at both ends: n =
            // 0 gives -3 and n = 6 gives 6. This is why the log check at the end accepts one kind
            // of error.
            r.SetTrackDifficulty(n % 7 - (n % 11 == 0 ? 3 : 0));
            SetRaceType(r, types[n % 7]);
            // One track in nine is a boss race for the island after the current one. The last
            // island is left out, as adding 1 would leave the range the loop covers.
            Race().m_ActiveBossRace = n % 9 == 4 && island < 4 ? static_cast<eIsland>(island + 1) : eIsland::NONE;
            Generate();
            ++tracks;
            const auto broken = BrokenRules();
            // Stops at the first bad track and names its island and number, since a broken rule
            // would probably repeat over many of the rest.
            ASSERT_EQ(broken, std::vector<std::string>{}) << "island " << island << " track " << n;
        }
    }
    EXPECT_EQ(tracks, 2000);
    // The last track may still hold pooled objects, so it is cleared before the pools are checked.
    Track().ClearTrack();
    // The map lists each type with objects still out, so a failure shows which kind was not given
    // back and how many.
    EXPECT_EQ(LentObjects(), (std::map<std::string, int>{}));
    // Only the out-of-range difficulties set on purpose above may be logged as errors; any other
    // error in the 2,000 tracks fails here.
    for (const auto& line : log.Lines(engine::LogType::Error))
        EXPECT_TRUE(line.starts_with("m_TrackDifficulty out of bounds")) << line;
}
