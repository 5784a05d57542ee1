// Offline vitality regeneration: the stored vitality and the stored start of the current
// regeneration period give one point per 600 s, capped at the maximum.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/Main.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/NumberText.h"
#include "engine/device/PlayerPrefs.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using engine::PlayerPrefs;
using testing_support::LogCapture;

namespace {

// 2024-03-10 12:00:00 UTC.
const std::int64_t kNowTicks = engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->Ticks();
// The same instant as kNowTicks, in Unix seconds. The start times in the table are derived from
// it, so the two constants must change together.
const double kNowUnix = engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->ToUnixSeconds();
// A value the regeneration would not produce in these cases, so finding it afterwards shows that
// the timer was not written.
constexpr float kTimerBefore = 123.0f;

// Runs the regeneration against a fixed clock, empty preferences and a fresh player record.
class Vitality : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        PlayerPrefs::DeleteAll();
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        // The clock is fixed at the instant SecondsAgo counts back from, which makes the elapsed
        // time in a case exact.
        engine::Clock::UseFixed(kNowTicks, 8 * 60);
        cGlobalData::setVitalitysTimer(kTimerBefore);
        engine::GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_Player>();
        // Main finds the record through the component just added. A null record ends SetUp here,
        // and gtest then skips the test body.
        ASSERT_NE(Main::SaveDataPlayer(), nullptr);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        // The timer and the clock are global state, so both are put back for the tests that
        // follow.
        cGlobalData::setVitalitysTimer(0.0f);
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }
    static int Vitalitys() { return Main::SaveDataPlayer()->Vitalitys(); }
};

// One row of the table: what is stored before the call and what must hold after it.
struct RegenerationCase {
    const char* name;
    std::optional<int> storedVitality;     // "saveVitalitysKey"; none: no entry
    std::optional<std::string> startText;  // "reduceVitalityTimeKey"; none: no entry
    int expectedVitality;
    // Seconds already spent in the current period, in other words the rest after whole periods of
    // 600 s are taken out.
    float expectedTimer;
    bool expectLogLine;
};
// gtest finds this overload by argument lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const RegenerationCase& c, std::ostream* os) { *os << c.name; }

// Stored form of a start time that lies the given seconds before the fixed now. A negative
// argument gives a start in the future.
std::string SecondsAgo(double seconds) { return engine::NumberText::FormatDouble(kNowUnix - seconds); }

class VitalityCases : public Vitality, public ::testing::WithParamInterface<RegenerationCase> {};

}  // namespace

TEST_P(VitalityCases, Regenerates) {
    const RegenerationCase& c = GetParam();
    // An entry is written only when the case has a value, so an empty optional tests a missing key
    // and not an empty one.
    if (c.storedVitality) PlayerPrefs::SetInt("saveVitalitysKey", *c.storedVitality);
    if (c.startText) PlayerPrefs::SetString("reduceVitalityTimeKey", *c.startText);

    LogCapture log;
    Main::InitVitalityData();

    EXPECT_EQ(Vitalitys(), c.expectedVitality);
    EXPECT_FLOAT_EQ(cGlobalData::vitalitysTimer(), c.expectedTimer);
    // A rejected start text must be reported with the name of its key, and the other cases must
    // not mention that key.
    EXPECT_EQ(log.Contains("reduceVitalityTimeKey"), c.expectLogLine) << ::testing::PrintToString(log.Lines());
}

// Worked rows: 1750 s is 2 periods and 550 s, so 17 becomes 19. 4000 s is 6 periods and 400 s, but
// 19 can rise only to 20; the rest is kept there, while a vitality that was full beforehand sets
// the timer to 0. The comma row replaces character 10, the decimal point after the ten digits of
// whole seconds.
INSTANTIATE_TEST_SUITE_P(
    Table, VitalityCases,
    ::testing::Values(
        RegenerationCase{"TwoPointsAndRest", 17, SecondsAgo(1750), 19, 550.0f, false},
        RegenerationCase{"CappedAtMaximum", 19, SecondsAgo(4000), 20, 400.0f, false},
        RegenerationCase{"AlreadyFullResetsTimer", 20, SecondsAgo(4000), 20, 0.0f, false},
        RegenerationCase{"NoStoredVitalityMeansFull", std::nullopt, SecondsAgo(4000), 20, 0.0f, false},
        RegenerationCase{"NoStartTimeChangesNothing", 17, std::nullopt, 17, kTimerBefore, false},
        RegenerationCase{"ZeroStartTimeChangesNothing", 17, "0", 17, kTimerBefore, false},
        RegenerationCase{"GarbageMeansNoRegenerationAndALine", 17, "yesterday", 17, kTimerBefore, true},
        RegenerationCase{"TrailingGarbageIsRejected", 17, SecondsAgo(1750) + "s", 17, kTimerBefore, true},
        RegenerationCase{"CommaDecimalIsRead", 17, engine::NumberText::FormatFixed(kNowUnix - 1750.5, 1).replace(10, 1, ","),
                         19, 550.5f, false},
        RegenerationCase{"FutureStartGivesNoPoints", 17, SecondsAgo(-300), 17, 0.0f, false},
        RegenerationCase{"LessThanOnePeriod", 10, SecondsAgo(599), 10, 599.0f, false}),
    [](const ::testing::TestParamInfo<RegenerationCase>& info) { return std::string(info.param.name); });

// Storing writes now minus the timer as the start of the period, here 250.5 s before now.
TEST_F(Vitality, StoredPreferencesAreCultureFreeAndReadBack) {
    Main::SaveDataPlayer()->SetVitalitys(12);
    cGlobalData::setVitalitysTimer(250.5f);
    Main::StoreVitalityPreferences();

    const std::string text = PlayerPrefs::GetString("reduceVitalityTimeKey");
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_EQ(text, engine::NumberText::FormatDouble(kNowUnix - 250.5));
    EXPECT_EQ(PlayerPrefs::GetInt("saveVitalitysKey", -1), 12);

    engine::Clock::Advance(1000.0);  // 1250.5 s into the period: two more points
    // Zeroing the record shows that the 12 comes back from the preferences: 12 plus two points is
    // 14, and 1250.5 - 1200 leaves 50.5 s.
    Main::SaveDataPlayer()->SetVitalitys(0);
    Main::InitVitalityData();
    EXPECT_EQ(Vitalitys(), 14);
    EXPECT_NEAR(cGlobalData::vitalitysTimer(), 50.5f, 1e-3f);
}

// Uses no fixture, so after the reset there is no player record. The call must return with exactly
// one warning.
TEST(VitalityWithoutRecord, DoesNothingButWarn) {
    Main::ResetForTests();
    LogCapture log;
    Main::InitVitalityData();
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 1u);
}
