// The authored AI data: it reads without a problem, matches the copy built in, and a broken file
// is refused field by field in favour of the built-in copy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/EmbeddedContent.h"
#include "engine/objects/Resources.h"
#include "race/ai/cAIDataSet.h"
#include "tests/support/LogCapture.h"

namespace {

// Parses the authored text afresh on each call, so a broken case can change its document freely
// and no other case sees the change.
nlohmann::json Shipped() { return nlohmann::json::parse(*engine::Resources::LoadText(cAIDataSet::RESOURCE_PATH)); }

TEST(AIData, TheAuthoredFileReadsWithoutAProblemAndIsBuiltIn) {
    // The capture is opened before the file is loaded, so an error logged by the loading counts as
    // well as one logged by the reading.
    testing_support::LogCapture log;
    const auto text = engine::Resources::LoadText(cAIDataSet::RESOURCE_PATH);
    ASSERT_TRUE(text.has_value());
    cAIDataSet data;
    EXPECT_TRUE(ReadContentText(cAIDataSet::RESOURCE_PATH, *text, data));
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    // The two copies are compared as text, not as parsed values, so even a change of spacing in
    // the authored file fails here until the built-in copy is made again.
    EXPECT_EQ(EmbeddedContent(cAIDataSet::RESOURCE_PATH), *text) << "the copy built in differs; rebuild";
    // Every racer has all six curves, and the autopilot never ignores an indestructible hazard.
    for (const sAIData* d : {&data.m_AI_1, &data.m_AI_2, &data.m_AutoplayAIData, &data.m_TutorialAIData})
        for (int k = 0; k < AI_IGNORE_KIND_COUNT; ++k) EXPECT_TRUE(d->HasVariation(static_cast<eAIIgnoreKind>(k)));
    EXPECT_EQ(data.m_AutoplayAIData.m_fIndestructibleHazardIgnoreProbability, 0);
}

struct BrokenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything: each one
    // works on the document it is handed.
    void (*breakIt)(nlohmann::json&);
    const char* error;
};

class AIDataBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(AIDataBroken, IsRefusedNamingTheField) {
    nlohmann::json doc = Shipped();
    GetParam().breakIt(doc);
    testing_support::LogCapture log;
    cAIDataSet data;
    // The name passed here is not used to load anything, since the text comes from the changed
    // document. It is the prefix the expected messages start with.
    EXPECT_FALSE(ReadContentText("Race/AIData", doc.dump(), data));
    EXPECT_TRUE(log.Contains(GetParam().error)) << log.Lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Table, AIDataBroken,
    testing::Values(
        BrokenCase{"ProbabilityAboveOne", [](nlohmann::json& d) { d["AI_1"]["m_fRewardIgnoreProbability"] = 1.5; },
                   "Race/AIData: AI_1.m_fRewardIgnoreProbability: a probability in [0, 1], not 1.5"},
        BrokenCase{"CurveWithoutKeys",
                   [](nlohmann::json& d) { d["m_AutoplayAIData"]["m_WobbleHazardIgnoreVariation"]["keys"] = nlohmann::json::array(); },
                   "Race/AIData: m_AutoplayAIData.m_WobbleHazardIgnoreVariation: needs at least one key"},
        BrokenCase{"NegativeCurveValue",
                   [](nlohmann::json& d) { d["AI_2"]["m_PowerupIgnoreVariation"]["keys"][0]["value"] = -1; },
                   "Race/AIData: AI_2.m_PowerupIgnoreVariation[0]: a finite value not below 0 with finite tangents"},
        BrokenCase{"KeyPastTheTrack", [](nlohmann::json& d) { d["AI_2"]["m_RewardIgnoreVariation"]["keys"][1]["time"] = 2; },
                   "Race/AIData: AI_2.m_RewardIgnoreVariation[1]: a key time in [0, 1] (track progress)"},
        BrokenCase{"NoDangerDistance", [](nlohmann::json& d) { d["m_Brain"]["m_fDangerDistance"] = 0; },
                   "Race/AIData: m_Brain.m_fDangerDistance: a distance above 0"},
        BrokenCase{"MissingRacer", [](nlohmann::json& d) { d.erase("m_TutorialAIData"); }, "Race/AIData: m_TutorialAIData: missing"},
        BrokenCase{"MisspeltField",
                   [](nlohmann::json& d) {
                       // The value is copied to the wrong name before the right name is erased,
                       // because it is read from the right one. The document then still holds a
                       // valid number, and the error has to name the absent field.
                       d["AI_1"]["m_fRewardIgnoreProbabilty"] = d["AI_1"]["m_fRewardIgnoreProbability"];
                       d["AI_1"].erase("m_fRewardIgnoreProbability");
                   },
                   "AI_1.m_fRewardIgnoreProbability: missing"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(AIData, AMissingFileFallsBackOnTheBuiltInCopy) {
    testing_support::LogCapture log;
    // Load still returns usable data for a path that does not exist. One field of the second racer
    // is compared with the built-in set to show where the values came from.
    const cAIDataSet data = cAIDataSet::Load("Race/NoSuchAIData");
    EXPECT_TRUE(log.Contains("Race/NoSuchAIData: the file is missing, the built-in AI data is used"));
    EXPECT_EQ(data.m_AI_2.m_fRewardIgnoreProbability, cAIDataSet::BuiltIn().m_AI_2.m_fRewardIgnoreProbability);
}

}  // namespace
