// Lookups of the jetski catalogue and offsets at and past their edges, and what loading does
// with missing, unreadable or wrong content.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>

#include "data/catalogue/cJetskiData.h"
#include "data/catalogue/cJetskiOffset.h"
#include "engine/objects/Application.h"
#include "engine/objects/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Enums::eCustomisationType;
using Enums::eJetski;
using Enums::eJetskiRarity;
using testing_support::LogCapture;

// Returns a copy, so a test can shorten lists or change entries without affecting the shared
// built-in catalogue that other tests read.
cJetskiData Catalogue() { return cJetskiData::BuiltIn(); }

TEST(JetskiLookup, SetupsByIdAndUnknownIdsFallBackToTheFirstJetski) {
    const cJetskiData data = Catalogue();
    // Addresses are compared rather than values, which proves that the getter returns a reference
    // to that very entry and not to one that looks the same.
    EXPECT_EQ(&data.GetJetskiSetup(eJetski::JETSKI_1_SUPER_SLOW), &data.m_SuperSlowJetski);
    EXPECT_EQ(&data.GetJetskiSetup(eJetski::JETSKI_28), &data.m_JetskiSetup[27]);
    struct Case {
        int id;
        const char* logged;
    };
    // The ids -1, 28 and 64 have names in the enum and are logged by name; 100 and -3 have none
    // and are logged as numbers. The id 28 is the first one past the last slot, 27.
    for (const Case c : {Case{-1, "NOT_SET"}, Case{28, "COUNT"}, Case{64, "SAVE_DATA_COUNT"}, Case{100, "100"},
                         Case{-3, "-3"}}) {
        LogCapture log;
        EXPECT_EQ(&data.GetJetskiSetup(static_cast<eJetski>(c.id)), &data.m_JetskiSetup[0]) << c.id;
        EXPECT_EQ(log.Count("Trying to get the setup of jetski " + std::string(c.logged) +
                            ", which is not in the catalogue; JETSKI_1 is used"),
                  1)
            << c.id;
    }
}

// Remote configuration can leave a list shorter than the number of levels. The getters then use
// the nearest existing entry and log it, so no index outside the list is read.
TEST(JetskiLookup, LevelGettersStayInsideShortenedRemoteLists) {
    cJetskiData data = Catalogue();
    // This is a reference into data, so the movement model built at the end of the test sees the
    // shortened lists.
    cJetskiSetup& s = data.m_JetskiSetup[3];
    s.m_fNormalisedMaximumSpeedLevels = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};  // a remote list of five levels
    s.m_fNormalisedAccelerationLevels.clear();
    s.m_PointValue = {5, 10};
    struct Case {
        int level;
        float speed;
        bool logged;
    };
    // Five entries cover levels 0 to 4. Levels 5 and 7 read the last entry, 0.5, and level -1
    // reads the first, 0.1; these three are logged, while 0 and 4 are not.
    for (const Case c : {Case{0, 0.1f, false}, Case{4, 0.5f, false}, Case{5, 0.5f, true}, Case{7, 0.5f, true},
                         Case{-1, 0.1f, true}}) {
        // Each case has its own capture, so a line logged by an earlier case is not counted again.
        LogCapture log;
        EXPECT_EQ(s.GetNormalisedMaximumSpeed(c.level), c.speed) << c.level;
        EXPECT_EQ(log.Count("is outside m_fNormalisedMaximumSpeedLevels (5 entries)"), c.logged ? 1 : 0) << c.level;
    }
    LogCapture log;
    EXPECT_EQ(s.GetNormalisedAcceleration(2), 0.0f);
    EXPECT_TRUE(log.Contains("m_fNormalisedAccelerationLevels is empty, level 2 reads 0"));
    // The list holds two entries, so level 7 takes the last one.
    EXPECT_EQ(s.GetPointValue(7), 10);
    // The movement model built from the short lists stays within the model's ranges.
    const sJetskiMovement m = data.GetJetskiMovement(eJetski::JETSKI_4, 7, false);
    // Level 7 falls back to the last speed entry, 0.5, which puts the maximum halfway between 24
    // and 36, at 30.
    EXPECT_FLOAT_EQ(m.m_fMaximumSpeed, 24 + 12 * 0.5f);
    // An empty list reads as 0, and 0 maps to the low end of the acceleration range.
    EXPECT_FLOAT_EQ(m.m_fAcceleration, data.m_JetskiMovement_Standard.m_AccelerationRange.x);
}

TEST(JetskiLookup, MovementAndDisplayValuesLerpOverTheRanges) {
    cJetskiData data = Catalogue();
    cJetskiSetup& s = data.m_JetskiSetup[0];
    const engine::Vector2 speed = data.m_JetskiMovement_Standard.m_MaximumSpeedRange;
    // On the range of 24 to 36 the fraction 0.25 gives 24 + 12 * 0.25 = 27.
    s.m_fNormalisedMaximumSpeedLevels[2] = 0.25f;
    // A display entry of 0 means that the real speed level is shown, so level 2 displays 27. The
    // entry of 0.5 on the next line is not 0 and replaces the real value, so level 3 displays 30.
    s.m_fNormalisedMaximumSpeedDisplayLevels[2] = 0;
    s.m_fNormalisedMaximumSpeedDisplayLevels[3] = 0.5f;
    // On the range of 4 to 10 an unclamped 1.5 would give 13; the clamped result is 10, the top of
    // the range.
    s.m_fNormalisedAccelerationLevels[1] = 1.5f;  // lerp clamps
    EXPECT_FLOAT_EQ(data.GetMaximumSpeedDisplay(eJetski::JETSKI_1, 2), speed.x + (speed.y - speed.x) * 0.25f);
    EXPECT_FLOAT_EQ(data.GetMaximumSpeedDisplay(eJetski::JETSKI_1, 3), (speed.x + speed.y) / 2);
    EXPECT_FLOAT_EQ(data.GetMaximumSpeedDisplay(eJetski::JETSKI_1, 2),
                    data.GetJetskiMovement(eJetski::JETSKI_1, 2, false).m_fMaximumSpeed);
    EXPECT_FLOAT_EQ(data.GetJetskiMovement(eJetski::JETSKI_1, 1, false).m_fAcceleration,
                    data.m_JetskiMovement_Standard.m_AccelerationRange.y);
    // The tutorial model keeps its own ranges; the rest of the model is copied unchanged.
    const sJetskiMovement ftue = data.GetJetskiMovement(eJetski::JETSKI_1, 2, true);
    const engine::Vector2 ftueSpeed = data.m_JetskiMovement_AI_FTUE.m_MaximumSpeedRange;
    // The fraction is still the jetski's own level 2 entry, 0.25; only the range it is applied to
    // comes from the tutorial model.
    EXPECT_FLOAT_EQ(ftue.m_fMaximumSpeed, ftueSpeed.x + (ftueSpeed.y - ftueSpeed.x) * 0.25f);
    EXPECT_EQ(ftue.m_fMinimumSpeed, data.m_JetskiMovement_AI_FTUE.m_fMinimumSpeed);
    EXPECT_EQ(ftue.m_WobbleCurve.keys(), data.m_JetskiMovement_AI_FTUE.m_WobbleCurve.keys());
}

// Both getters return INT_MAX when there is no next level to pay for, so a caller comparing it
// with what the player owns finds the upgrade out of reach. A level below 0 uses the entry of
// level 0.
TEST(JetskiLookup, CardsAndCostsToTheNextLevel) {
    cJetskiData data = Catalogue();
    struct Case {
        int level;
        int expected;  // -1: the entry of level 0
        const char* logged;
    };
    const char* cards = "Trying to get jetski cards to next level, for level: ";
    const char* coins = "Trying to get upgrade cost to next level, for level: ";
    // The table has seven entries, for levels 0 to 6, so level 7 is the top level and the first
    // without a price. Level -1 is corrected to 0 without a log line, while levels past the end
    // are logged.
    for (const Case c : {Case{0, data.m_JetskiToNextLevel[0], nullptr}, Case{6, data.m_JetskiToNextLevel[6], nullptr},
                         Case{-1, data.m_JetskiToNextLevel[0], nullptr}, Case{7, INT_MAX, "7"},
                         Case{100, INT_MAX, "100"}}) {
        LogCapture log;
        EXPECT_EQ(data.GetJetskiCardsToNextLevel(c.level), c.expected) << c.level;
        if (c.logged) {
            EXPECT_EQ(log.Count(std::string(cards) + c.logged), 1);
        } else {
            // Cases with no expected message must log no error of any kind.
            EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
        }
    }
    // A remote table that left three entries: levels past them cannot be paid.
    data.m_UpgradeCost = {10, 20, 30};
    LogCapture log;
    // Three entries cover levels 0 to 2, so 30 is the last price and level 3 is already past the
    // end.
    EXPECT_EQ(data.GetUpgradeCostToNextLevel(2), 30);
    EXPECT_EQ(data.GetUpgradeCostToNextLevel(3), INT_MAX);
    EXPECT_EQ(log.Count(std::string(coins) + "3"), 1);
    data.m_UpgradeCost.clear();
    // Level -1 normally reads the entry of level 0, but the empty table has none, so the result is
    // INT_MAX and the level is logged as it was passed in.
    EXPECT_EQ(data.GetUpgradeCostToNextLevel(-1), INT_MAX);
    EXPECT_EQ(log.Count(std::string(coins) + "-1"), 1);
}

TEST(JetskiLookup, CustomisationOptions) {
    // The setup is a copy, so clearing its sprite list at the end of the test leaves the catalogue
    // alone.
    cJetskiSetup s = Catalogue().m_JetskiSetup[0];
    ASSERT_EQ(s.m_MainColor.size(), 5u);
    // The maximum level is the index of the last option, so five colours give 4.
    EXPECT_EQ(s.GetMaxLevel(eCustomisationType::MAIN_COLOR), 4);
    EXPECT_EQ(s.GetMaxLevel(eCustomisationType::MAIN_COLOR), cJetskiData::MAX_CUSTOMISATION_LEVEL);
    EXPECT_EQ(s.GetUnlockCost(eCustomisationType::WAKE_TRAIL, 4), s.m_WakeTrailUnlockCost[4]);
    EXPECT_EQ(s.GetMainColor(2), s.m_MainColor[2]);
    EXPECT_EQ(s.GetWakeTrailSprite(1), s.m_WakeTrailSprite[1]);
    {
        LogCapture log;
        EXPECT_EQ(s.GetUnlockCost(eCustomisationType::SADDLE_COLOR, 5), INT_MAX) << "no option 5: cannot be bought";
        // A price and a colour past the end are handled differently: the price becomes INT_MAX so
        // the option cannot be bought, while the colour falls back to the last one so there is
        // still something to draw. Each of the two calls logs one error.
        EXPECT_EQ(s.GetSaddleColor(9), s.m_SaddleColor[4]);
        EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
    }
    // Neither value names a customisation type. Both getters answer 0 and each logs the same line
    // once, which makes two per type.
    for (auto type : {eCustomisationType::COUNT, static_cast<eCustomisationType>(7)}) {
        LogCapture log;
        EXPECT_EQ(s.GetUnlockCost(type, 0), 0);
        EXPECT_EQ(s.GetMaxLevel(type), 0);
        const std::string name = type == eCustomisationType::COUNT ? "COUNT" : "7";
        EXPECT_EQ(log.Count("That didn't happen... O_o -> " + name), 2);
    }
    s.m_WakeTrailSprite.clear();
    LogCapture log;
    // With no options left the maximum level stays at 0 rather than becoming -1.
    EXPECT_EQ(s.GetMaxLevel(eCustomisationType::WAKE_TRAIL), 0);
    EXPECT_EQ(s.GetWakeTrailSprite(0), "");
}

TEST(JetskiLookup, DecksOffsetsAndTheDebugListing) {
    const cJetskiData data = Catalogue();
    // The list starts with an unrelated entry to show that the call replaces the contents instead
    // of adding to them.
    std::vector<eJetski> result = {eJetski::JETSKI_28};
    // A jetski for which the predicate returns true is left out, which is why JETSKI_1 is absent
    // from the expected list.
    data.GetJetskiFromDeck(0, eJetskiRarity::COMMON, result, [](eJetski j) { return j == eJetski::JETSKI_1; });
    EXPECT_EQ(result, (std::vector<eJetski>{eJetski::JETSKI_2, eJetski::JETSKI_3, eJetski::JETSKI_4, eJetski::JETSKI_5}));
    // A null predicate is accepted and filters nothing. The result is empty because deck 0 has no
    // epic jetski, and the four entries from the call before are gone.
    data.GetJetskiFromDeck(0, eJetskiRarity::EPIC, result, nullptr);
    EXPECT_TRUE(result.empty());

    const cJetskiOffset& offsets = cJetskiOffset::BuiltIn();
    EXPECT_EQ(offsets.GetOffset(eJetski::JETSKI_17), offsets.m_Offsets.back());
    // A jetski without an entry gets a default offset. Its scale is 0, not 1, so a caller can tell
    // it from an entry with a real scale.
    EXPECT_EQ(offsets.GetOffset(eJetski::JETSKI_1), cJetskiOffset::sOffset{});
    EXPECT_EQ(offsets.GetOffset(eJetski::JETSKI_1).scale, 0.0f);

    const std::vector<std::string> lines = data.JetskiDataToString();
    // Five lines come before the jetskis: three with the movement ranges, an empty one and the
    // column heading. Jetski i is therefore at index 5 + i.
    ASSERT_EQ(lines.size(), 5u + cJetskiData::JETSKI_COUNT);
    EXPECT_EQ(lines[0], "Minimum Speed: 8");
    EXPECT_EQ(lines[1], "Maximum Speed: 24 - 36");
    EXPECT_EQ(lines[2], "Acceleration: 4 - 10");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Jetski Name,Speed [0],[1],[2],[3],[4],[5],[6],[7],Accel [0],[1],[2],[3],[4],[5],[6],[7]");
    // After the name and the ability in brackets come eight speed fractions and then eight
    // acceleration fractions, for levels 0 to 7. They are the normalised list entries, not speeds
    // in units.
    EXPECT_EQ(lines[5], "01 Ruko Runner (NONE),0.1,0.15,0.2,0.25,0.3,0.35,0.4,0.45,0.1,0.15,0.2,0.25,0.3,0.35,0.4,0.45");
}

// ---------------------------------------------------------------- loading

class JetskiDataLoading : public ::testing::Test {
protected:
    // Assets are looked up in a temporary directory that starts without a catalogue file, so
    // Load() sees only what a test writes. The authored document comes from the built-in text and
    // does not depend on the changed path.
    void SetUp() override {
        engine::Application::SetAssetsPath(m_Dir.Path());
        std::filesystem::create_directories(m_Dir.Path() / "Data");
        m_Authored = nlohmann::json::parse(std::string(EmbeddedContent(cJetskiData::RESOURCE_PATH)));
    }
    // The path and the cache are shared by the whole process. Without this reset later tests would
    // look in the temporary directory or be given text that was loaded from it.
    void TearDown() override {
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        engine::Resources::ClearCache();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is fully on
    // disk before the caller goes on to Load().
    void Write(const std::string& text) { std::ofstream(m_Dir.Path() / "Data" / "JetskiData.json") << text; }

    testing_support::TempDir m_Dir;
    nlohmann::json m_Authored;
};

// Compares a selection of fields, among them several that the tests below damage. This shows that
// a rejected file is replaced as a whole, with no values from it left in the result.
bool SameAsBuiltIn(const cJetskiData& d) {
    const cJetskiData& b = cJetskiData::BuiltIn();
    if (d.m_UpgradeCost != b.m_UpgradeCost || d.m_JetskiToNextLevel != b.m_JetskiToNextLevel) return false;
    if (d.m_AbilityModifiers != b.m_AbilityModifiers) return false;
    for (size_t i = 0; i < d.m_JetskiSetup.size(); ++i)
        if (d.m_JetskiSetup[i].m_Rarity != b.m_JetskiSetup[i].m_Rarity ||
            d.m_JetskiSetup[i].m_fNormalisedMaximumSpeedLevels != b.m_JetskiSetup[i].m_fNormalisedMaximumSpeedLevels)
            return false;
    return d.m_JetskiMovement_Standard.m_MaximumSpeedRange == b.m_JetskiMovement_Standard.m_MaximumSpeedRange;
}

TEST_F(JetskiDataLoading, AValidFileIsUsed) {
    // Seven prices are what the loader requires, one for each of the levels 0 to 6, so the edited
    // file stays valid.
    m_Authored["m_UpgradeCost"] = {1, 2, 3, 4, 5, 6, 7};
    Write(m_Authored.dump());
    LogCapture log;
    const cJetskiData d = cJetskiData::Load();
    EXPECT_EQ(d.m_UpgradeCost, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

TEST_F(JetskiDataLoading, AMissingOrUnreadableFileIsReportedAndTheBuiltInCopyUsed) {
    {
        LogCapture log;
        // Nothing has been written yet, so the file is missing in this first part.
        EXPECT_TRUE(SameAsBuiltIn(cJetskiData::Load()));
        EXPECT_EQ(log.Count("Data/JetskiData: the file is missing, the built-in jetski catalogue is used"), 1);
    }
    Write("{ \"m_UpgradeCost\": [1, 2,");
    LogCapture log;
    EXPECT_TRUE(SameAsBuiltIn(cJetskiData::Load()));
    // The text stops at the bracket because the parser's own message follows it, and the test does
    // not depend on that wording.
    EXPECT_EQ(log.Count("Data/JetskiData: not readable as JSON ("), 1);
    EXPECT_EQ(log.Count("Data/JetskiData: the file is invalid, the built-in jetski catalogue is used"), 1);
}

TEST_F(JetskiDataLoading, EachWrongValueIsReportedWithItsFieldAndTheBuiltInCopyUsed) {
    struct Case {
        std::function<void(nlohmann::json&)> edit;
        std::string logged;  // after "Data/JetskiData: "
    };
    // Each case breaks one rule in an otherwise valid document, so its message can be tied to one
    // edit. Some values are chosen to pass one rule and fail another: a speed level of 0.0 lies
    // inside [0, 1], but it is below the level before it.
    const std::vector<Case> cases = {
        {[](auto& j) { j["m_JetskiSetup"][3]["m_Rarity"] = "LEGENDARY"; },
         "m_JetskiSetup[3].m_Rarity: unknown name 'LEGENDARY'"},
        {[](auto& j) { j.erase("m_UpgradeCost"); }, "m_UpgradeCost: missing"},
        {[](auto& j) { j["m_UpgradeCost"] = {100, 200}; }, "m_UpgradeCost: needs 7 entries (levels 0 to 6), has 2"},
        {[](auto& j) { j["m_JetskiToNextLevel"][2] = 0; }, "m_JetskiToNextLevel[2]: must be above 0"},
        {[](auto& j) { j["m_Rarty"] = 1; }, "m_Rarty: unknown field"},
        {[](auto& j) { j["m_JetskiSetup"][5]["m_fNormalisedMaximumSpeedLevels"] = {0.1, 0.2}; },
         "m_JetskiSetup[5].m_fNormalisedMaximumSpeedLevels: needs 8 entries (levels 0 to 7), has 2"},
        {[](auto& j) { j["m_JetskiSetup"][5]["m_fNormalisedAccelerationLevels"][7] = 1.5; },
         "m_JetskiSetup[5].m_fNormalisedAccelerationLevels[7]: must lie in [0, 1]"},
        {[](auto& j) { j["m_JetskiSetup"][6]["m_fNormalisedMaximumSpeedLevels"][4] = 0.0; },
         "m_JetskiSetup[6].m_fNormalisedMaximumSpeedLevels[4]: is below the level before it"},
        {[](auto& j) { j["m_JetskiSetup"][7]["m_Type"] = "JETSKI_9"; },
         "m_JetskiSetup[7].m_Type: is JETSKI_9, the slot needs JETSKI_8"},
        {[](auto& j) { j["m_JetskiSetup"].erase(27); }, "m_JetskiSetup: expected an array of 28"},
        {[](auto& j) { j["m_JetskiSetup"][2]["m_MainColorUnlockCost"].erase(4); },
         "m_JetskiSetup[2].m_MainColorUnlockCost: needs one price per option of m_MainColor (5), has 4"},
        {[](auto& j) { j["m_JetskiSetup"][2]["m_SaddleColor"][1] = {2, 0, 0, 1}; },
         "m_JetskiSetup[2].m_SaddleColor[1]: colour components must lie in [0, 1]"},
        {[](auto& j) { j["m_JetskiMovement_Standard"]["m_AccelerationCurve"] = {{"keys", 5}}; },
         "m_JetskiMovement_Standard.m_AccelerationCurve: curve keys must be an array"},
        {[](auto& j) { j["m_JetskiMovement_AI_FTUE"]["m_StartLineMovementDampening"]["keys"][1]["value"] = 0.8; },
         "m_JetskiMovement_AI_FTUE.m_StartLineMovementDampening: must end at 1 or above"},
        {[](auto& j) { j["m_JetskiMovement_Standard"]["m_MaximumSpeedRange"] = {36, 24}; },
         "m_JetskiMovement_Standard.m_MaximumSpeedRange: needs 0 < lowest <= highest"},
        {[](auto& j) { j["m_AbilityModifiers"]["m_Thief_Range"]["m_Name"] = "Thief_CoinsPerSecond"; },
         "m_AbilityModifiers.m_Thief_Range.m_Name: 'Thief_CoinsPerSecond' is used by another modifier"},
        {[](auto& j) { j["m_AbilityModifiers"].erase("m_Jouster_IgnoreTime"); },
         "m_AbilityModifiers.m_Jouster_IgnoreTime: missing"},
        {[](auto& j) { j["m_SuperSlowJetski"]["m_Type"] = "JETSKI_1"; },
         "m_SuperSlowJetski.m_Type: is JETSKI_1, the slot needs JETSKI_1_SUPER_SLOW"},
        {[](auto& j) { j["m_UnlockGroupNewJetskiCards"] = nlohmann::json::array(); },
         "m_UnlockGroupNewJetskiCards: needs at least one unlock group"},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh copy, so the damage does not add up from one case to the next.
        nlohmann::json doc = m_Authored;
        c.edit(doc);
        Write(doc.dump(2));
        LogCapture log;
        const cJetskiData d = cJetskiData::Load();
        // The expected text begins with the path of the field, so a correct reason reported for
        // the wrong slot fails as well.
        EXPECT_EQ(log.Count("Data/JetskiData: " + c.logged), 1) << c.logged;
        EXPECT_EQ(log.Count("Data/JetskiData: the file is invalid, the built-in jetski catalogue is used"), 1);
        EXPECT_TRUE(SameAsBuiltIn(d)) << c.logged;
    }
}

TEST_F(JetskiDataLoading, OffsetsFallBackTheSameWay) {
    // Both entries are for JETSKI_3. The message says that the earlier one is used, yet a
    // duplicate still makes the file invalid, so neither entry reaches the result and the whole
    // built-in table is returned.
    std::ofstream(m_Dir.Path() / "Data" / "JetskiOffset.json")
        << R"({"m_Offsets": [{"type": "JETSKI_3", "position": [0, 1, 0], "rotation": [0, 0, 0], "scale": 0.5},
                             {"type": "JETSKI_3", "position": [0, 2, 0], "rotation": [0, 0, 0], "scale": 0}]})";
    LogCapture log;
    const cJetskiOffset offsets = cJetskiOffset::Load();
    EXPECT_EQ(log.Count("Data/JetskiOffset: m_Offsets[1].type: JETSKI_3 has an earlier entry, which is the one used"), 1);
    EXPECT_EQ(log.Count("Data/JetskiOffset: the file is invalid, the built-in jetski offset table is used"), 1);
    EXPECT_EQ(offsets.m_Offsets, cJetskiOffset::BuiltIn().m_Offsets);
}

}  // namespace
