// The authored jetski catalogue, jetski offsets and tuning template: they read without a single
// problem, match the copies built into the game, and make a sensible race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/Main.h"
#include "data/EmbeddedContent.h"
#include "data/catalogue/cJetskiData.h"
#include "data/catalogue/cJetskiOffset.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Enums::eJetski;
using Enums::eJetskiAbilities;
using Enums::eJetskiRarity;

// Reads one content file into a fresh T and returns it even when something went wrong. The checks
// are EXPECT rather than ASSERT because gtest allows ASSERT only in functions returning void. A
// missing file is read as empty text, so the caller still gets a value and the test goes on with
// its own checks.
template <class T>
T ReadAuthored(const std::string& path, testing_support::LogCapture& log) {
    T value;
    auto text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text.has_value()) << path << " is missing";
    EXPECT_TRUE(ReadContentText(path, text.value_or(""), value)) << path << " has problems";
    return value;
}

// Seconds a racer needs for `length` units running straight from the start line, integrating the
// movement model as the racer's physics step does (no steering, no boosts).
float StraightRaceTime(const sJetskiMovement& m, float length) {
    // The step is fixed, so the result is a whole number of 0.02 second steps and can exceed the
    // exact arrival time by up to one step.
    const float dt = 0.02f;
    float speed = m.m_fMinimumSpeed, z = 0, t = 0;
    // The time limit ends the loop for a model that never gets far enough, after about 30000
    // steps. The result is then near 600, which fails the race time checks instead of hanging the
    // test.
    while (z < length && t < 600) {
        // The curve is read at the fraction of maximum speed already reached and scales the peak
        // acceleration. The starter at level 0 begins at 8 of its 25.2 units per second (24 + 12 *
        // 0.1), so the first read is at about 0.32.
        const float acceleration = m.m_AccelerationCurve.Evaluate(speed / m.m_fMaximumSpeed) * m.m_fAcceleration;
        // Speed is updated before position, so each step moves with the new speed. The upper clamp
        // also keeps the fraction used for the next curve read at 1 or below.
        speed = std::clamp(speed + dt * acceleration, m.m_fMinimumSpeed, m.m_fMaximumSpeed);
        z += speed * dt;
        t += dt;
    }
    return t;
}

TEST(JetskiContent, TheAuthoredFilesReadWithoutAProblem) {
    testing_support::LogCapture log;
    ReadAuthored<cJetskiData>(cJetskiData::RESOURCE_PATH, log);
    ReadAuthored<cJetskiOffset>(cJetskiOffset::RESOURCE_PATH, log);
    // The call to front() is evaluated only when the check fails, which means the list has an
    // entry; with no errors the empty list is never touched.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << log.Lines(engine::LogType::Error).front();
}

TEST(JetskiContent, TheBuiltInCopiesAreTheAuthoredFiles) {
    // The comparison is on the whole text, so even a change of spacing in an authored file counts
    // as a difference from the built-in copy. This is what lets other tests use BuiltIn() in place
    // of the authored content.
    for (const char* path : {cJetskiData::RESOURCE_PATH, cJetskiOffset::RESOURCE_PATH, cTweakablesManager::PREFAB_PATH}) {
        auto text = engine::Resources::LoadText(path);
        ASSERT_TRUE(text.has_value()) << path;
        EXPECT_EQ(EmbeddedContent(path), *text) << path << " differs from the copy built in; rebuild";
    }
    // The capture is opened before the BuiltIn() calls below, so errors they log are counted.
    testing_support::LogCapture log;
    const cJetskiData& builtIn = cJetskiData::BuiltIn();
    EXPECT_EQ(builtIn.m_JetskiSetup[27].m_Type, eJetski::JETSKI_28);
    EXPECT_EQ(cJetskiOffset::BuiltIn().m_Offsets.size(), 10u);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

TEST(JetskiContent, CatalogueIdentityDecksAndAbilities) {
    testing_support::LogCapture log;
    const cJetskiData data = ReadAuthored<cJetskiData>(cJetskiData::RESOURCE_PATH, log);
    std::map<eJetskiAbilities, int> abilityUses;
    std::set<int> decks;
    for (int i = 0; i < cJetskiData::JETSKI_COUNT; ++i) {
        const cJetskiSetup& s = data.m_JetskiSetup[static_cast<size_t>(i)];
        // The enum value has to equal the slot number, so JETSKI_28 sits in slot 27. A catalogue
        // with two entries swapped would fail here for both.
        EXPECT_EQ(static_cast<int>(s.m_Type), i);
        ++abilityUses[s.m_Ability];
        // A negative deck number means the jetski belongs to no unlock group, so it is left out of
        // the set that is compared with the card counts further down.
        if (s.m_DropRateDeck >= 0) decks.insert(s.m_DropRateDeck);
        // Bought or event jetskis never come as a random new jetski.
        if (s.IsPremium()) {
            EXPECT_LT(s.m_DropRateDeck, 0) << s.m_EditorOnlyName;
        }
        EXPECT_EQ(s.GetMaxLevel(Enums::eCustomisationType::MAIN_COLOR), cJetskiData::MAX_CUSTOMISATION_LEVEL);
        EXPECT_EQ(s.GetUnlockCost(Enums::eCustomisationType::MAIN_COLOR, 0), 0) << "the first option is owned";
    }
    // Each ability that occurs must occur exactly once, and NONE is counted like the others.
    // Together with the next check this makes slot 0 the single jetski without an ability.
    for (const auto& [ability, uses] : abilityUses) EXPECT_EQ(uses, 1) << engine::EnumToString(ability);
    // The starter jetski, the tutorial's card and the two gem packs.
    EXPECT_EQ(data.m_JetskiSetup[0].m_Ability, eJetskiAbilities::NONE);
    EXPECT_EQ(data.m_JetskiSetup[0].m_DropRateDeck, 0);
    EXPECT_EQ(data.m_JetskiSetup[4].m_Rarity, eJetskiRarity::COMMON);
    EXPECT_EQ(data.m_JetskiSetup[4].m_DropRateDeck, 0);
    // A substring search leaves room for other text around the product name in the stem.
    EXPECT_NE(data.m_JetskiSetup[16].m_PurchaseIDStem.find("tropical.storm"), std::string::npos);
    EXPECT_NE(data.m_JetskiSetup[12].m_PurchaseIDStem.find("beach.bandit"), std::string::npos);
    // Unlock groups 0.. have jetskis and card counts; later groups need more cards.
    EXPECT_EQ(decks.size(), data.m_UnlockGroupNewJetskiCards.size());
    // The set holds distinct numbers from 0 up, so the highest plus one equals the size only when
    // there are no gaps. Decks 0, 1 and 3 would give 4 against a size of 3 and fail.
    EXPECT_EQ(*decks.rbegin() + 1, static_cast<int>(decks.size()));
    // The three sorted checks accept equal neighbours, so a cost may stay the same from one entry
    // to the next but may not fall.
    EXPECT_TRUE(std::is_sorted(data.m_UnlockGroupNewJetskiCards.begin(), data.m_UnlockGroupNewJetskiCards.end()));
    EXPECT_TRUE(std::is_sorted(data.m_JetskiToNextLevel.begin(), data.m_JetskiToNextLevel.end()));
    EXPECT_TRUE(std::is_sorted(data.m_UpgradeCost.begin(), data.m_UpgradeCost.end()));
    EXPECT_EQ(data.m_SuperSlowJetski.m_Type, eJetski::JETSKI_1_SUPER_SLOW);
    EXPECT_LT(data.m_SuperSlowJetski.m_DropRateDeck, 0);
}

// At each level the slowest and fastest jetski of each rarity are collected first, and the
// rarities are compared only once the whole catalogue has been visited. The same loop compares
// each jetski with itself one level lower.
TEST(JetskiContent, HigherLevelsAndRaritiesAreFaster) {
    testing_support::LogCapture log;
    const cJetskiData data = ReadAuthored<cJetskiData>(cJetskiData::RESOURCE_PATH, log);
    for (int level = 0; level <= cJetskiData::MAX_JETSKI_LEVEL; ++level) {
        // Slowest and fastest of each rarity at this level.
        std::map<eJetskiRarity, std::pair<float, float>> speed, acceleration;
        for (const cJetskiSetup& s : data.m_JetskiSetup) {
            const sJetskiMovement m = data.GetJetskiMovement(s.m_Type, level, false);
            // One loop body fills both tables, and the address of the current table decides
            // whether the speed or the acceleration is taken.
            for (auto* table : {&speed, &acceleration}) {
                const float v = table == &speed ? m.m_fMaximumSpeed : m.m_fAcceleration;
                // The first jetski of a rarity enters its value as both lowest and highest, and
                // for later ones try_emplace changes nothing. The next line then widens the pair:
                // 25.2 followed by 26.4 gives {25.2, 26.4}.
                auto [it, added] = table->try_emplace(s.m_Rarity, v, v);
                it->second = {std::min(it->second.first, v), std::max(it->second.second, v)};
            }
            // Level 0 has nothing below it to compare with. Speed and acceleration must strictly
            // rise with each level, while the point value may stay the same.
            if (level > 0) {
                const sJetskiMovement below = data.GetJetskiMovement(s.m_Type, level - 1, false);
                EXPECT_GT(m.m_fMaximumSpeed, below.m_fMaximumSpeed) << s.m_EditorOnlyName << " level " << level;
                EXPECT_GT(m.m_fAcceleration, below.m_fAcceleration) << s.m_EditorOnlyName << " level " << level;
                EXPECT_GE(s.GetPointValue(level), s.GetPointValue(level - 1)) << s.m_EditorOnlyName;
            }
            // The super slow jetski is stored outside the m_JetskiSetup array, so this loop does
            // not visit it and it has to be fetched by its id.
            const sJetskiMovement slow = data.GetJetskiMovement(eJetski::JETSKI_1_SUPER_SLOW, level, false);
            EXPECT_LT(slow.m_fMaximumSpeed, m.m_fMaximumSpeed);
        }
        for (auto* table : {&speed, &acceleration}) {
            // Lowest against highest means the bands may not even touch: the slowest rare jetski
            // must beat the fastest common one of the same level, and likewise for epic over rare.
            EXPECT_GT((*table)[eJetskiRarity::RARE].first, (*table)[eJetskiRarity::COMMON].second) << "level " << level;
            EXPECT_GT((*table)[eJetskiRarity::EPIC].first, (*table)[eJetskiRarity::RARE].second) << "level " << level;
        }
    }
}

TEST(JetskiContent, RacesLastLongEnoughAndBetterJetskisFinishFirst) {
    testing_support::LogCapture log;
    const cJetskiData data = ReadAuthored<cJetskiData>(cJetskiData::RESOURCE_PATH, log);
    const float length = 1100;  // the tuning table's target track length
    // At its maximum of 25.2 units per second the starter would need about 43.7 seconds for 1100
    // units. The window of 35 to 60 seconds leaves room for the time spent getting up to speed.
    const float starter = StraightRaceTime(data.GetJetskiMovement(eJetski::JETSKI_1, 0, false), length);
    // With the speed range ending at 36, no jetski can cover the length in under about 30.6
    // seconds. The lower bound of 25 seconds would be broken only by an average above 44 units per
    // second.
    const float best = StraightRaceTime(data.GetJetskiMovement(eJetski::JETSKI_25, 7, false), length);
    // The last argument selects the AI_FTUE movement model. The jetski and level are the same as
    // the starter's, so the difference in time comes from the model alone.
    const float tutorialAI = StraightRaceTime(data.GetJetskiMovement(eJetski::JETSKI_1, 0, true), length);
    EXPECT_GT(starter, 35.0f);
    EXPECT_LT(starter, 60.0f);
    EXPECT_GT(best, 25.0f);
    EXPECT_LT(best, starter - 5.0f);
    EXPECT_GT(tutorialAI, starter) << "the tutorial's AI must be beatable on the starter jetski";
    // Every racer starts below the slowest maximum speed and can steer.
    for (const sJetskiMovement* m : {&data.m_JetskiMovement_Standard, &data.m_JetskiMovement_AI_FTUE}) {
        // Speed is clamped between the minimum and the jetski's own maximum, and std::clamp is
        // undefined when the lower bound exceeds the upper. Checking against the low end of the
        // range covers each jetski whose maximum is interpolated from it.
        EXPECT_LT(m->m_fMinimumSpeed, m->m_MaximumSpeedRange.x);
        EXPECT_GT(m->m_fMaxHorizontalSpeed, 0);
    }
}

// Sampled curve: no jumps between neighbouring samples and no value outside [lo, hi].
void ExpectSmooth(const engine::AnimationCurve& c, float t0, float t1, float lo, float hi, const char* name) {
    const int steps = 400;
    float previous = c.Evaluate(t0);
    float largestStep = 0;
    for (int i = 1; i <= steps; ++i) {
        const float v = c.Evaluate(t0 + (t1 - t0) * static_cast<float>(i) / steps);
        // The small tolerance absorbs floating point error at samples that should lie exactly on a
        // bound.
        EXPECT_GE(v, lo - 1e-4f) << name;
        EXPECT_LE(v, hi + 1e-4f) << name;
        largestStep = std::max(largestStep, std::fabs(v - previous));
        previous = v;
    }
    // The allowed step grows with the range but never drops below 0.05. A straight line from 0 to
    // 1 moves 0.0025 per sample, so a curve may be twenty times steeper than that before it counts
    // as a jump. For a range of -2 to 2 the limit is 0.2.
    EXPECT_LT(largestStep, 0.05f * std::max(1.0f, hi - lo)) << name << " jumps";
}

TEST(JetskiContent, MovementCurvesAreSmoothAndEndWhereTheRacerNeedsThem) {
    testing_support::LogCapture log;
    const cJetskiData data = ReadAuthored<cJetskiData>(cJetskiData::RESOURCE_PATH, log);
    for (const sJetskiMovement* m : {&data.m_JetskiMovement_Standard, &data.m_JetskiMovement_AI_FTUE}) {
        ExpectSmooth(m->m_SimpleVelocityCurve, 0, 1, 0, 1, "m_SimpleVelocityCurve");
        EXPECT_EQ(m->m_SimpleVelocityCurve.Evaluate(1), 0) << "no sideways speed once on the target";
        EXPECT_EQ(m->m_SimpleVelocityCurve.Evaluate(0), 1);
        // The lower bound of 0.1 keeps some acceleration at every sampled fraction of maximum
        // speed. If the curve fell to 0 early, a racer would stall below its maximum.
        ExpectSmooth(m->m_AccelerationCurve, 0, 1, 0.1f, 1, "m_AccelerationCurve");
        ExpectSmooth(m->m_SteeringMaxSpeedLossCurve, 0, 1, 0, 1, "m_SteeringMaxSpeedLossCurve");
        EXPECT_EQ(m->m_SteeringMaxSpeedLossCurve.Evaluate(0), 0) << "no loss without steering";
        ExpectSmooth(m->m_SteeringSpeedLossZSpeedMultiplier, 0, 1, 0, 1, "m_SteeringSpeedLossZSpeedMultiplier");
        ExpectSmooth(m->m_SteeringMinNormalisedAccCurve, 0, 1, 0, 1, "m_SteeringMinNormalisedAccCurve");
        ExpectSmooth(m->m_WobbleCurve, 0, 1, -1, 1, "m_WobbleCurve");
        EXPECT_EQ(m->m_WobbleCurve.Evaluate(1), 0) << "a wobble ends at rest";
        ExpectSmooth(m->m_StartLineMovementDampening, 0, 3, 0, 1, "m_StartLineMovementDampening");
        // The read at 10 lies well past the sampled stretch of 0 to 3, so it checks the value the
        // curve keeps after its start phase.
        EXPECT_GE(m->m_StartLineMovementDampening.Evaluate(10), 1) << "the start-line dampening must end";
    }
}

// Main holds the registered tweakables manager in static state, which outlives a single test. It
// is reset both before and after each test, so a manager created by one test is not seen by the
// next.
class TweakablesContent : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Main::ResetForTests();
    }
};

TEST_F(TweakablesContent, TheTemplateBuildsWithoutAProblemAndHoldsTheSceneValues) {
    testing_support::LogCapture log;
    cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
    // The checks below dereference the pointer, so the test must stop here when creation fails.
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << log.Lines(engine::LogType::Error).front();
    EXPECT_TRUE(t->SceneValueProblems().empty());
    EXPECT_TRUE(cTweakablesManager::BuiltIn().SceneValueProblems().empty());
    EXPECT_FALSE(t->m_OnlyUseLocalConfigurations) << "cleared at creation";
    EXPECT_EQ(Main::TweakablesManager.get(), t) << "registered at creation";
    EXPECT_EQ(t->m_TrackDifficultyPatterns, cTweakablesManager::BuiltIn().m_TrackDifficultyPatterns);
    // Patterns get harder in turn; the remote table addresses eight ratings per pattern.
    ASSERT_GE(t->m_TrackDifficultyPatterns.size(), 2u);
    // Starting from 0 also requires the first pattern to have a mean above 0. Each later mean must
    // be strictly higher: ratings adding up to 12 over eight entries give 1.5, and the next
    // pattern has to exceed that.
    double previous = 0;
    for (const auto& p : t->m_TrackDifficultyPatterns) {
        EXPECT_EQ(p.m_Pattern.size(), 8u);
        double mean = 0;
        for (int r : p.m_Pattern) mean += r;
        mean /= static_cast<double>(p.m_Pattern.size());
        EXPECT_GT(mean, previous);
        previous = mean;
    }
    // Feature introductions come one per race, each with its set id.
    std::set<int> thresholds = {t->m_nSuccessfulRacesToPowerup, t->m_nSuccessfulRacesToWaterslide,
                                t->m_nSuccessfulRacesToPinball, t->m_nSuccessfulRacesToTrampoline,
                                t->m_nSuccessfulRacesToSlalom, t->m_nSuccessfulRacesToShrinkGrow,
                                t->m_nSuccessfulRacesToDiveRamp};
    // A set drops duplicates, so seven entries remain only if all thresholds differ. Two features
    // introduced after the same number of races would leave six.
    EXPECT_EQ(thresholds.size(), 7u);
    EXPECT_LT(*thresholds.rbegin(), t->m_nSuccessfulRacesForRaceTypes) << "introductions end before special races";
    for (const std::string* id : {&t->m_TrackIDForPowerupIntro, &t->m_TrackIDForWaterslideIntro,
                                  &t->m_TrackIDForPinballIntro, &t->m_TrackIDForTrampolineIntro,
                                  &t->m_TrackIDForSlalomIntro, &t->m_TrackIDForShrinkGrowIntro,
                                  &t->m_TrackIDForDiveRampIntro})
        EXPECT_FALSE(id->empty());
    // Speedometer bands are fractions of the racer's maximum speed.
    EXPECT_LT(t->m_SlowSpeed, t->m_FastSpeed);
    // Together with the line above this orders the bands as slow, fast, max, and the next line
    // keeps the last one reachable at full speed.
    EXPECT_LT(t->m_FastSpeed, t->m_MaxSpeed);
    EXPECT_LE(t->m_MaxSpeed, 1.0f);
}

TEST_F(TweakablesContent, SceneCurvesAreSmoothAndEndWhereTheirUsersNeedThem) {
    // The built-in copy needs no object in the world. It stands for the authored template because
    // another test requires the two texts to be identical.
    const cTweakablesManager& t = cTweakablesManager::BuiltIn();
    ExpectSmooth(t.m_SpeedBoostMultiplierCurve, 0, 1, 0, 1, "m_SpeedBoostMultiplierCurve");
    ExpectSmooth(t.m_PinballBumperSpeedBoostMultiplierCurve, 0, 1, 0, 1, "m_PinballBumperSpeedBoostMultiplierCurve");
    for (const auto* c : {&t.m_SpeedBoostMultiplierCurve, &t.m_PinballBumperSpeedBoostMultiplierCurve}) {
        EXPECT_EQ(c->Evaluate(0), 1) << "a boost starts at full strength";
        EXPECT_EQ(c->Evaluate(1), 0) << "and is spent when it is removed";
    }
    // The glider rises while below its height (normalised 0.93 is 0.5 under 8) and stops at it.
    ExpectSmooth(t.m_GliderAscentCurve, 0, 1, 0, 1, "m_GliderAscentCurve");
    // The expression is the glider at height 7.5, measured from 0.5 and divided by the full climb
    // to 8: 7 / 7.5 is about 0.93. The curve must still give more than 0.1 there, so the climb
    // does not fade out half a unit early.
    EXPECT_GT(t.m_GliderAscentCurve.Evaluate((8.0f - 1.0f) / (8.0f - 0.5f)), 0.1f);
    EXPECT_EQ(t.m_GliderAscentCurve.Evaluate(1), 0);
    ExpectSmooth(t.m_ObjectBounceCurve, 0, 1, 0, 1, "m_ObjectBounceCurve");
    EXPECT_EQ(t.m_ObjectBounceCurve.Evaluate(0), 0);
    EXPECT_EQ(t.m_ObjectBounceCurve.Evaluate(0.5f), 1);
    EXPECT_EQ(t.m_ObjectBounceCurve.Evaluate(1), 0) << "a dropped coin lands on the water";
    ExpectSmooth(t.m_JellyfishWobble, 0, 1, 0, 1, "m_JellyfishWobble");
    // Equal values at both ends let the wobble repeat without a visible jump.
    EXPECT_EQ(t.m_JellyfishWobble.Evaluate(0), t.m_JellyfishWobble.Evaluate(1));
    // The length of the loop is the time of the last key, so the content can be retimed without
    // changing this test.
    const float loop = t.m_JellyfishMovement.keys().back().time;
    ExpectSmooth(t.m_JellyfishMovement, 0, loop, -2, 2, "m_JellyfishMovement");
    EXPECT_EQ(t.m_JellyfishMovement.Evaluate(0), t.m_JellyfishMovement.Evaluate(loop)) << "the drift loops";
    ExpectSmooth(t.m_DiveRampHeight, 0, 1, 0, 3, "m_DiveRampHeight");
    EXPECT_GT(t.m_JellyfishWobbleTimeRange.x, 0);
    EXPECT_LE(t.m_JellyfishWobbleTimeRange.x, t.m_JellyfishWobbleTimeRange.y);
}

}  // namespace
