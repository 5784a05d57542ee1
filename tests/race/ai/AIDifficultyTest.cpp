// The AI difficulty: the offsets from the recent results, the loadout score from the finish-time
// gap, and the opponents' jetskis.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/race/RaceSceneFixture.h"
#include "data/catalogue/cJetskiData.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/PlayerPrefs.h"
#include "progression/cMetagameManager.h"
#include "race/ai/cAIDifficultyManager.h"
#include "social/leagues/cMultiplayerManager.h"

namespace {

using namespace race_scene;
using Enums::eCharacter;
using Enums::eJetski;
using ePlayer = cAIDifficultyManager::ePlayer;

// Boots the game scene before each test and gives short access to the difficulty manager and the
// tuning. The tests write results, places and times straight into the record and the race manager,
// call one step of the difficulty manager, and then read its score, its offsets or the jetski it
// chose.
class AIDifficulty : public RaceSceneFixture {
protected:
    void SetUp() override {
        // The base class builds the scene first, because the accessors below dereference the
        // managers held in Main.
        RaceSceneFixture::SetUp();
        BootSettled();
    }
    static cAIDifficultyManager& Difficulty() { return *Main::AIDifficultyManager; }
    static cTweakablesManager& Tuning() { return *Main::TweakablesManager; }
    // Collects the offset of each hazard, reward and powerup kind at the index of its enum value,
    // the same index the expected steps use.
    static std::array<float, AI_IGNORE_KIND_COUNT> Offsets() {
        std::array<float, AI_IGNORE_KIND_COUNT> out{};
        for (int k = 0; k < AI_IGNORE_KIND_COUNT; ++k) out[static_cast<size_t>(k)] = Difficulty().Difference(static_cast<eAIIgnoreKind>(k));
        return out;
    }
    // The expected step of each kind after a win or after any other result. The values are listed
    // by position, so their order has to stay that of eAIIgnoreKind; a new or moved kind would
    // otherwise be compared with the step of another.
    static std::array<float, AI_IGNORE_KIND_COUNT> Steps(bool win) {
        const cTweakablesManager& t = Tuning();
        if (win)
            return {t.m_fDestructibleHazardDifferenceAfterWin, t.m_fIndestructibleHazardDifferenceAfterWin,
                    t.m_fSlowdownHazardDifferenceAfterWin, t.m_fWobbleHazardIDifferencefterWin, t.m_fRewardDifferenceAfterWin,
                    t.m_fPowerupDifferenceAfterWin};
        return {t.m_fDestructibleHazardDifferenceAfterLoss, t.m_fIndestructibleHazardDifferenceAfterLoss,
                t.m_fSlowdownHazardDifferenceAfterLoss, t.m_fWobbleHazardDifferenceAfterLoss, t.m_fRewardDifferenceAfterLoss,
                t.m_fPowerupDifferenceAfterLoss};
    }
    // The finish of one racer: its place (0 not finished) and race time (0 none).
    static void Finish(eAIPlayers who, int place, float time) {
        Race().Racer(who)->m_nFinishPosition = place;
        // The time array is indexed by the racer's slot, which SlotOf derives, and not by the enum
        // value itself.
        Race().m_FinalRaceTime[static_cast<size_t>(cRaceManager::SlotOf(who))] = time;
    }
};

struct OffsetsCase {
    const char* name;
    std::vector<int> results;  // newest first
    // How many of the tracked results should count as a win and as a loss. Entries of -1 count as
    // neither.
    int wins, losses;
};

class AIDifficultyOffsets : public AIDifficulty, public testing::WithParamInterface<OffsetsCase> {};

TEST_P(AIDifficultyOffsets, FollowTheTrackedResults) {
    const OffsetsCase& c = GetParam();
    Player().GetRaceResults() = c.results;
    Difficulty().CalculateOffsets();
    const auto win = Steps(true), loss = Steps(false), got = Offsets();
    // Each offset is a plain sum of steps. For the results 1, 2, 0 it is one win step plus two
    // loss steps, since second place and not finishing both count as losses.
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_FLOAT_EQ(got[k], static_cast<float>(c.wins) * win[k] + static_cast<float>(c.losses) * loss[k]) << "kind " << k;
}

// Only three results are tracked: 1, 1, 1, 0, 0 gives three wins and no loss, as the two older
// entries are not reached. A shorter or empty list must not be read past its end, and adds nothing
// for the places it lacks.
INSTANTIATE_TEST_SUITE_P(Table, AIDifficultyOffsets,
                         testing::Values(OffsetsCase{"NoRaces", {-1, -1, -1}, 0, 0},
                                         OffsetsCase{"WonSecondNotFinished", {1, 2, 0}, 1, 2},
                                         OffsetsCase{"OnlyTheThreeNewestCount", {1, 1, 1, 0, 0}, 3, 0},
                                         OffsetsCase{"FewerResultsThanTracked", {3}, 0, 1},
                                         OffsetsCase{"NoStoredResults", {}, 0, 0}),
                         [](const testing::TestParamInfo<OffsetsCase>& info) { return std::string(info.param.name); });

TEST_F(AIDifficulty, TheVeryFirstStartGivesTheScoreAfterALossAndTheSlowestJetskis) {
    // Without this key the next call of CalculateOffsets is taken for the very first start. The
    // call sets the key to 1, so the same call further down takes the other path.
    engine::PlayerPrefs::DeleteKey(cAIDifficultyManager::INITIAL_LOADOUT_KEY);
    // A stored score far from -10 makes it plain which of the two values was used.
    Player().SetAIJetskiLoadoutOffset(30);
    Difficulty().CalculateOffsets();
    EXPECT_EQ(Difficulty().m_nScoreOffset, -10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cAIDifficultyManager::INITIAL_LOADOUT_KEY), 1);
    EXPECT_EQ(Player().AIJetskiLoadoutOffset(), 30);  // the record keeps its value until the next race
    // At a score of -10 no jetski fits, as the lowest value in the catalogue is 10, so both
    // opponents get the super slow one instead of a draw from the fitting pairs.
    EXPECT_EQ(Difficulty().ChooseJetski(ePlayer::AI_1, eCharacter::RUKO), eJetski::JETSKI_1_SUPER_SLOW);
    EXPECT_EQ(Difficulty().ChooseJetski(ePlayer::AI_2, eCharacter::RUKO), eJetski::JETSKI_1_SUPER_SLOW);
    // From then on the stored score counts.
    Difficulty().CalculateOffsets();
    EXPECT_EQ(Difficulty().m_nScoreOffset, 30);
}

struct GapCase {
    const char* name;
    int humanPlace;
    float human, ai1, ai2;  // race times; 0: did not finish
    // The loadout score before and after the race. In these cases it moves by 10 at most, and it
    // stops at -20 on the way down.
    int startScore, endScore;
};

class AIDifficultyGap : public AIDifficulty, public testing::WithParamInterface<GapCase> {};

TEST_P(AIDifficultyGap, MovesTheLoadoutScore) {
    const GapCase& c = GetParam();
    Player().SetAIJetskiLoadoutOffset(c.startScore);
    Finish(eAIPlayers::NOT_SET, c.humanPlace, c.human);
    // A time of 0 also gives the place 0, so one number in the table is enough to say that an
    // opponent did not finish.
    Finish(eAIPlayers::AI_1, c.ai1 > 0 ? 2 : 0, c.ai1);
    Finish(eAIPlayers::AI_2, c.ai2 > 0 ? 3 : 0, c.ai2);
    Difficulty().OnRaceFinished();
    EXPECT_EQ(Difficulty().m_nScoreOffset, c.endScore);
    // The new score has to reach both the manager, which uses it for the next choice, and the
    // player's record, from which later starts read it.
    EXPECT_EQ(Player().AIJetskiLoadoutOffset(), c.endScore);
}

// The gap is the mean time of the opponents that finished, less the player's. Times of 60.5 and
// 62.5 against 60 give 1.5 s and raise the score by 10. With 0 and 61.5 the gap is again 1.5 s:
// the 0 is left out, as averaging it in would give 30.75 and look like a heavy loss. Without a
// time for the player, or for any opponent, the score stays.
INSTANTIATE_TEST_SUITE_P(
    Table, AIDifficultyGap,
    testing::Values(GapCase{"WinBy0_8", 1, 60, 60.8f, 60.8f, 0, 0}, GapCase{"WinBy1_2", 1, 60, 61.2f, 61.2f, 0, 10},
                    GapCase{"LoseBy0_6", 2, 60, 59.4f, 59.4f, 0, -10}, GapCase{"NeverBelowTheMinimum", 3, 60, 50, 50, -15, -20},
                    GapCase{"MeanOfBothOpponents", 1, 60, 60.5f, 62.5f, 0, 10},
                    GapCase{"OnlyOneOpponentFinished", 1, 60, 0, 61.5f, 0, 10},
                    GapCase{"HumanDidNotFinish", 0, 0, 50, 50, 0, 0}, GapCase{"NoOpponentFinished", 1, 60, 0, 0, 20, 20}),
    [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

// The gap is judged when the completing time ends, 3 s after the player's win: an opponent 5 s
// behind is still on the course, and counts by the time its pace so far gives it.
TEST_F(AIDifficulty, AnOpponentStillRacingCountsByItsEstimatedTime) {
    // The player covers 600 units in 60 s, and the race is judged at 63 s. An opponent that needs
    // 65 s has therefore not crossed the line yet.
    constexpr float kFinish = 600, kWin = 60, kJudged = 63;
    enum eEnd { CROSSED, RACING, HAZARD, ABSENT };
    const struct {
        const char* name;
        float ai1, ai2;  // times for the course
        eEnd end1, end2;
        int endScore;
    } cases[] = {
        {"both finish 5 s behind", 65, 65, CROSSED, CROSSED, 10},
        {"both 5 s behind, still racing", 65, 65, RACING, RACING, 10},
        {"one finished 0.5 s behind, one still racing 5 s behind", 60.5f, 65, CROSSED, RACING, 10},
        {"one still racing 5 s behind, the other's race ended by a hazard", 65, 0, RACING, HAZARD, 10},
        {"one opponent, finished 0.5 s behind", 60.5f, 0, CROSSED, ABSENT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An absent opponent gets the same place and time as one still racing, so the number of
        // active players is all that tells the two apart. If it were counted, its 300 units in 63
        // s would be estimated as 126 s and would turn the last case into a clear win.
        Main::AIManager->m_nActivePlayers = c.end2 == ABSENT ? 1 : 2;
        // The cases share one scene, so the finish slots, the finish distance and the stored score
        // of the case before are cleared first. Otherwise the player's crossing would meet the
        // places already taken.
        Race().m_FinalRacePositions.fill(cRaceManager::FREE_FINISH_SLOT);
        Race().m_fFinishDistance = 0;
        Player().SetAIJetskiLoadoutOffset(0);
        Race().m_fPlayerRaceTime = kWin;
        Race().Racer(eAIPlayers::NOT_SET)->transform().setLocalPosition({0, 1, kFinish});
        // The player's position and the race clock are set before the crossing is reported, so
        // that the crossing happens at the line and at the winning time. The place the call
        // returns is the one written for the player.
        Finish(eAIPlayers::NOT_SET, Race().CrossedFinishLine(eAIPlayers::NOT_SET), kWin);
        Race().m_fPlayerRaceTime = kJudged;
        auto opponent = [&](eAIPlayers who, float time, eEnd end) {
            // Where its pace has brought it when the race ends.
            Race().Racer(who)->transform().setLocalPosition({0, 1, end == RACING ? kFinish * kJudged / time : kFinish * 0.5f});
            // The place tells the state of an opponent without a time: 0 means its race is over
            // without a finish, -1 that it is still under way. Only the second is estimated.
            Finish(who, end == CROSSED ? 2 : end == HAZARD ? 0 : -1, end == CROSSED ? time : 0);
        };
        opponent(eAIPlayers::AI_1, c.ai1, c.end1);
        opponent(eAIPlayers::AI_2, c.ai2, c.end2);
        Difficulty().OnRaceFinished();
        // With one opponent 0.5 s behind and one estimated at 5 s, the mean gap is 2.75 s and the
        // score rises by 10. Counting the finished one alone would give 0.5 s and leave the score
        // at 0.
        EXPECT_EQ(Difficulty().m_nScoreOffset, c.endScore);
    }
}

struct LoadoutCase {
    const char* name;
    int score;
    eCharacter character;
    int level;     // of the choice
    // The number of draws the test makes from the bag, each of which has to be worth as much as
    // the chosen pair.
    int choices;   // tied pairs at the best value
};

class AIDifficultyLoadout : public AIDifficulty, public testing::WithParamInterface<LoadoutCase> {};

// The catalogue: ten jetskis worth 10 at level 0 (5 more per level), eight worth 25, nine worth 40.
TEST_P(AIDifficultyLoadout, IsTheHighestValueNotAboveTheScore) {
    const LoadoutCase& c = GetParam();
    Difficulty().m_nScoreOffset = c.score;
    // The choice comes before anything is read, because it sets the level asked for on the next
    // line and fills the bag that is drawn from below.
    const eJetski jetski = Difficulty().ChooseJetski(ePlayer::AI_1, c.character);
    EXPECT_EQ(Difficulty().GetJetskiLevel(ePlayer::AI_1), c.level);
    const cJetskiSetup& setup = cMetagameManager::RegisteredJetskiData()->GetJetskiSetup(jetski);
    // These two characters add 10 to the value of any jetski, so under the same score they get a
    // lower level or a cheaper jetski.
    const int bonus = c.character == eCharacter::BORUN_KUNG_FU || c.character == eCharacter::TAVI_IRON ? 10 : 0;
    EXPECT_LE(setup.m_PointValue[static_cast<size_t>(c.level)] + bonus, c.score);
    // Every tied pair is in the bag the choice was drawn from.
    int tied = 0;
    // One draw is made for each expected tie. A pair of another value among them leaves the count
    // short. The bonus stands on both sides of the comparison and so does not change its outcome.
    for (int draw = 0; draw < c.choices; ++draw) {
        const auto choice = Difficulty().m_PossibleJetskiChoices.GetNext();
        const cJetskiSetup& s = cMetagameManager::RegisteredJetskiData()->GetJetskiSetup(choice.jetski);
        tied += s.m_PointValue[static_cast<size_t>(choice.level)] + bonus == setup.m_PointValue[static_cast<size_t>(c.level)] + bonus ? 1 : 0;
    }
    EXPECT_EQ(tied, c.choices);
}

// At 22 a jetski worth 10 fits up to level 2 (10 + 2 * 5 = 20), while 25 is too much. With the 10
// added, level 0 already counts 20 and level 1 would count 25, so level 0 is chosen. At 30 the sum
// 10 + 10 + 10 fits exactly at level 2, as a value equal to the score is allowed.
INSTANTIATE_TEST_SUITE_P(Table, AIDifficultyLoadout,
                         testing::Values(LoadoutCase{"ExactlyAValue", 10, eCharacter::RUKO, 0, 10},
                                         LoadoutCase{"BetweenValues", 22, eCharacter::RUKO, 2, 10},
                                         LoadoutCase{"KungFuCountsTenHigher", 22, eCharacter::BORUN_KUNG_FU, 0, 10},
                                         LoadoutCase{"IronCountsTenHigher", 30, eCharacter::TAVI_IRON, 2, 10}),
                         [](const testing::TestParamInfo<LoadoutCase>& info) { return std::string(info.param.name); });

TEST_F(AIDifficulty, TheOpponentsOfARaceRideTheChosenJetskis) {
    Difficulty().m_nScoreOffset = 22;
    Main::MultiplayerManager->SetupPlayerData();
    for (const auto player : {eAIPlayers::AI_1, eAIPlayers::AI_2}) {
        // The opponents' characters are drawn; the two variants count ten higher.
        const auto& data = Main::MultiplayerManager->GetPlayerData(player);
        // The characters are drawn at random, so the test derives its expectation from the one it
        // finds: level 0 worth 10 with the bonus, level 2 worth 20 without it. Both count as 20
        // against the score of 22.
        const bool higher = data.character == eCharacter::BORUN_KUNG_FU || data.character == eCharacter::TAVI_IRON;
        EXPECT_EQ(data.level, higher ? 0 : 2);
        EXPECT_EQ(cMetagameManager::RegisteredJetskiData()->GetJetskiSetup(data.jetski).m_PointValue[higher ? 0 : 2], higher ? 10 : 20);
    }
    // A score below every value in the catalogue has to lead to the super slow jetski through the
    // race setup too, and not just in a direct call of ChooseJetski.
    Difficulty().m_nScoreOffset = -10;
    Main::MultiplayerManager->SetupPlayerData();
    EXPECT_EQ(Main::MultiplayerManager->GetPlayerData(eAIPlayers::AI_2).jetski, eJetski::JETSKI_1_SUPER_SLOW);
}

TEST_F(AIDifficulty, TheJetskiBagHoldsEveryJetskiButThePlayers) {
    Player().SetJetskiEquipped(eJetski::JETSKI_5);
    // The bag is filled again after the player's jetski has changed, because the exclusion is made
    // for the jetski equipped at that moment.
    Difficulty().ShuffleJetskis();
    std::vector<eJetski> drawn;
    for (int i = 0; i < 27; ++i) drawn.push_back(Difficulty().m_JetskiBag.GetNext());
    // Sorting comes first because std::unique finds only neighbouring duplicates. When it returns
    // the end, all 27 draws differ and the list is unchanged, so the search after it still sees
    // each of them.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), eJetski::JETSKI_5), drawn.end());
}

TEST_F(AIDifficulty, TheNewJetskiTutorialsScoreIsTakenOnRefresh) {
    Player().SetAIJetskiLoadoutOffset(Tuning().m_AILoadoutAfterWin);
    // Writing the record alone does not change the manager's own score. The refresh copies it over
    // without a race and without working out the offsets again.
    Difficulty().RefreshScoreOffset();
    EXPECT_EQ(Difficulty().m_nScoreOffset, 10);
}

TEST_F(AIDifficulty, TheEndOfARaceUpdatesTheLoadout) {
    Player().SetAIJetskiLoadoutOffset(0);
    Game().StartState(cGameManager::PREPARING_RACE);
    // The race has to be really under way before it is completed, so that its end runs through the
    // normal states.
    ASSERT_TRUE(RunUntilRacing());
    Finish(eAIPlayers::NOT_SET, 1, 30);
    Finish(eAIPlayers::AI_1, 2, 35);
    Finish(eAIPlayers::AI_2, 3, 35);
    Race().RaceComplete(true);
    // The times are written again after RaceComplete, so that the gap judged at the end is 5 s
    // whatever that call stored. Both opponents have the same time, so their order in the array
    // does not matter.
    Race().m_FinalRaceTime = {30, 35, 35};
    // The score is updated on the way to FINISHED, so frames are run until that state is reached.
    // The limit of 600 keeps a race that never ends from hanging the test, and the assertion after
    // the loop reports it.
    for (int f = 0; f < 600 && Race().m_RaceState != cRaceManager::eRaceStates::FINISHED; ++f) RunFrames(1);
    ASSERT_EQ(Race().m_RaceState, cRaceManager::eRaceStates::FINISHED);
    EXPECT_EQ(Player().AIJetskiLoadoutOffset(), 10);
}

}  // namespace
