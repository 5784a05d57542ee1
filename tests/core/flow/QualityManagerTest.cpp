// The quality manager: the first choice from the device score, the stored choice, what a
// level applies, the screen sizes it keeps and the seeding of the shared random generator.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/device/DeviceRating.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/QualitySettings.h"
#include "engine/utilities/Random.h"
#include "engine/device/Screen.h"
#include "race/track/cObjectPooling.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;

namespace {

// Holds 1 for high and 0 for low. The key is spelled out here, so a renamed key in the manager
// makes these tests fail instead of silently dropping players' stored choices.
constexpr const char* kPref = "prefs_key_quality_level";

// The preferences are wiped on both sides of a test because a stored level overrides the device
// score. The clock is fixed because its millisecond part, 345, seeds the shared generator.
class Quality : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        PlayerPrefs::DeleteAll();
        // 12:00:00.345 local time.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0, 345)->Ticks(), 0);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }
    // The manager's object as the scene has it: the device rating first, then the manager.
    static cQualityManager* Create() {
        GameObject* g = GameObject::Create("QualityManager");
        // Adding the components to an inactive object delays their waking until SetActive(true),
        // when the rating is already in place. On an active object the manager would wake as soon
        // as it was added.
        g->SetActive(false);
        g->AddComponent<engine::DeviceRating>();
        auto* q = g->AddComponent<cQualityManager>();
        g->SetActive(true);
        return q;
    }
};

struct QualityCase {
    const char* name;
    float score;
    // Empty means a first run, where the score decides; any stored number takes precedence over
    // the score.
    std::optional<int> storedPref;
    cQualityManager::eQuality expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }

class QualityCases : public Quality, public ::testing::WithParamInterface<QualityCase> {};

}  // namespace

TEST_P(QualityCases, ChoosesAppliesAndStores) {
    const QualityCase& c = GetParam();
    engine::DeviceRating::SetScore(c.score);
    // Score and preference must both be set before Create, since the manager makes its choice
    // while waking.
    if (c.storedPref) PlayerPrefs::SetInt(kPref, *c.storedPref);

    cQualityManager* q = Create();
    const bool high = c.expected == cQualityManager::HIGH;
    EXPECT_EQ(q->GetQualityLevel(), c.expected);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), high ? 4 : 3);
    EXPECT_TRUE(engine::QualitySettings::LastChangeAppliedExpensive());
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), high ? 60 : 30);
    EXPECT_EQ(q->GetFogDistance(), high ? Vector2(130, 170) : Vector2(35, 75));
    EXPECT_FLOAT_EQ(q->GetTrackDistance(), high ? 160.0f : 65.0f);
    // High puts no limit on the bucket; low handles one at a time.
    EXPECT_EQ(q->GetPhasedRenderBucketSize(), high ? std::numeric_limits<int>::max() : 1);
    ASSERT_TRUE(PlayerPrefs::HasKey(kPref));
    // The level is written back after clamping, so a stored 5 becomes 1, a stored -3 becomes 0,
    // and a first run leaves a key behind.
    EXPECT_EQ(PlayerPrefs::GetInt(kPref, -1), high ? 1 : 0);
    // The score is detected whether or not it decides.
    EXPECT_FLOAT_EQ(q->GetDeviceGrade(), c.score);
}

// The threshold is inclusive: 12.9 gives low and 13.0 gives high. The stored cases pair each
// preference with a score that would choose the opposite level, so a pass shows that the
// preference decided. The names become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, QualityCases,
    ::testing::Values(QualityCase{"FirstRunLowScore", 12.9f, std::nullopt, cQualityManager::LOW},
                      QualityCase{"FirstRunScoreThirteenIsHigh", 13.0f, std::nullopt, cQualityManager::HIGH},
                      QualityCase{"FirstRunDefaultScore", engine::DeviceRating::DefaultScore, std::nullopt,
                                  cQualityManager::HIGH},
                      QualityCase{"StoredHighWinsOverLowScore", 5.0f, 1, cQualityManager::HIGH},
                      QualityCase{"StoredLowWinsOverHighScore", 20.0f, 0, cQualityManager::LOW},
                      QualityCase{"StoredFiveIsClampedToHigh", 5.0f, 5, cQualityManager::HIGH},
                      QualityCase{"StoredNegativeIsClampedToLow", 20.0f, -3, cQualityManager::LOW}),
    [](const ::testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

TEST_F(Quality, RegistersAndSeedsTheSharedGeneratorWithTheMillisecond) {
    cQualityManager* q = Create();
    EXPECT_EQ(Main::QualityManager.get(), q);
    // Captured before InitState, which overwrites the shared state. Equal states mean the manager
    // seeded with 345 and nothing has drawn a number since.
    const auto seeded = engine::Random::state();
    engine::Random::InitState(345);
    EXPECT_EQ(seeded, engine::Random::state());
}

TEST_F(Quality, KeepsTheDecorViewSizeUntilTheFirstFrameThenFollowsTheScreen) {
    engine::Screen::SetResolution(2400, 1080, 90);
    cQualityManager* q = Create();
    EXPECT_EQ(q->m_OriginalResolution, (engine::Resolution{2400, 1080, 90}));
    EXPECT_EQ(q->m_NativeResolution, (engine::Resolution{2400, 1080, 0}));

    engine::Screen::SetResolution(1280, 720, 30);
    RunFrames(1);
    // Only width and height follow the screen. The 90 recorded on waking stays although the screen
    // now reports 30, and the native size, whose rate was 0 until now, takes the same three
    // values.
    EXPECT_EQ(q->m_OriginalResolution, (engine::Resolution{1280, 720, 90}));
    EXPECT_EQ(q->m_NativeResolution, q->m_OriginalResolution);
}

TEST_F(Quality, ChangingTheLevelRefreshesThePoolsAndSavesThePreference) {
    testing_support::TempDir dir;
    // A real file behind the preferences gives the later check for pending changes something to
    // prove: SetQualityLevel must write through by itself.
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.sqlite"));
    auto* pools = GameObject::Create("Pools")->AddComponent<cObjectPooling>();
    cQualityManager* q = Create();
    // The pools exist before the manager wakes. With nothing stored the default score chooses
    // high, so they start at full quality.
    EXPECT_FALSE(pools->m_bLowQuality);
    q->SetQualityLevel(cQualityManager::LOW);
    EXPECT_TRUE(pools->m_bLowQuality);
    EXPECT_EQ(PlayerPrefs::GetInt(kPref, -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    q->SetQualityLevel(cQualityManager::HIGH);
    EXPECT_FALSE(pools->m_bLowQuality);
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 60);
    // Closes the database before the temporary directory goes out of scope.
    PlayerPrefs::Close();
}

TEST_F(Quality, OutOfRangeLevelsAreClamped) {
    cQualityManager* q = Create();
    // 7 lies outside the enum's levels and is clamped to high, which maps to engine level 4.
    q->SetQualityLevel(static_cast<cQualityManager::eQuality>(7));
    EXPECT_EQ(q->GetQualityLevel(), cQualityManager::HIGH);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
}

TEST_F(Quality, AMissingDeviceRatingIsAddedWithAWarning) {
    // 12 is below the threshold of 13, while the default score would give high. The low level at
    // the end therefore shows that the added rating was really consulted.
    engine::DeviceRating::SetScore(12.0f);
    testing_support::LogCapture log;
    // Added to an active object with no rating beside it, so the manager wakes at once; the log
    // capture must already be in place.
    auto* q = GameObject::Create("Bare")->AddComponent<cQualityManager>();
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 1u);
    ASSERT_NE(q->GetComponent<engine::DeviceRating>(), nullptr);
    EXPECT_EQ(q->GetQualityLevel(), cQualityManager::LOW);
}

TEST_F(Quality, RatingSourceThatThrowsFallsBackToTheDefaultScore) {
    // The exception must stay inside the rating: waking goes on with the default score, and the
    // message reaches the log.
    engine::DeviceRating::SetScoreSource([]() -> float { throw std::runtime_error("no GPU info"); });
    testing_support::LogCapture log;
    cQualityManager* q = Create();
    EXPECT_FLOAT_EQ(q->GetDeviceGrade(), engine::DeviceRating::DefaultScore);
    EXPECT_TRUE(log.Contains("no GPU info"));
}
