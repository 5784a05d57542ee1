// The shipped track content and the checks that guard it: the validator over the shipped files,
// every template building the object it names, and the set library's own checks, each problem
// logged with its field (a refused file leaves the game on the built-in library).
#include <gtest/gtest.h>

#include <set>

#include "data/cContentReader.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "data/catalogue/cJetskiData.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/cSpeedMode.h"
#include "race/track/cTrackContentValidator.h"
#include "tests/support/LogCapture.h"
#include "tests/race/track/TrackFixture.h"

using namespace track_test;
using testing_support::LogCapture;
using T = eObjectTypes;

namespace {

// Checks the shipped set library from three sides: as content that must satisfy the validator, as
// a file whose damaged copies must be refused, and as data copied into live managers. Refusal
// tests go through ReadEdited, which damages one field of a fresh copy and reads it as a new
// library, so they need no scene. Tests that touch the track, the tuning or the race call Build
// first, because those managers exist only after it. Expected problem texts are compared closely,
// so rewording a message or reordering the shipped sets can fail a test here.
class Content : public TrackFixture {};

// The shipped library's file with one edit applied, read as a new library.
bool ReadEdited(const std::function<void(nlohmann::json&)>& edit, cSetData& out) {
    // The document is copied out of the loaded resource, so an edit stays in this copy and the
    // next case starts again from the shipped content.
    nlohmann::json doc = *engine::Resources::LoadJson(cSetData::RESOURCE_PATH);
    edit(doc);
    return ReadContentText("Track/SetData", doc.dump(), out);
}

// Returns a reference into the document, so a caller's assignment changes the document itself. An
// unknown name throws instead of returning something empty: a set renamed in the shipped file then
// fails the case at once, rather than leaving the library unedited.
nlohmann::json& SetNamed(nlohmann::json& doc, const std::string& name) {
    for (auto& set : doc["m_Sets"])
        if (set["m_Name"] == name) return set;
    throw std::runtime_error("no set " + name);
}

}  // namespace

TEST_F(Content, TheShippedContentFitsTogether) {
    Build();
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print each problem the validator found.
    EXPECT_EQ(cTrackContentValidator::Validate(Track().m_SetData, Main::TweakablesManager.get(), TestInfiniteData::Instance.get()),
              std::vector<std::string>{});
    // The library is the shipped file and the same as the copy built into the game.
    const cSetData& sets = Track().m_SetData;
    EXPECT_GE(sets.m_Sets.size(), 30u);
    EXPECT_EQ(sets.m_Sets.size(), cSetData::BuiltIn().m_Sets.size());
    // Gathers the object types that occur in at least one set. The loop below then asks for each
    // type from FINISH_LINE_01 upwards; types with a lower value are not required to appear.
    std::set<T> used;
    for (const auto& set : sets.m_Sets)
        for (const auto& obj : set.m_SetObjects) used.insert(obj.m_Type);
    for (int t = ObjectTypes::Value(T::FINISH_LINE_01); t < ObjectTypes::COUNT; ++t)
        EXPECT_TRUE(used.contains(static_cast<T>(t))) << ObjectTypes::Name(static_cast<T>(t)) << " is in no set";
    for (const auto* run : {&sets.m_SelvaBossRunIndexes, &sets.m_BorunBossRunIndexes, &sets.m_PimloBossRunIndexes,
                            &sets.m_TaviBossRunIndexes})
        EXPECT_FALSE(run->empty());
    // RUKO and NONE have no boss run, which is reported as a null pointer with split index 0.
    // Callers must test the pointer before using the split, since 0 is also a valid position.
    EXPECT_EQ(sets.GetBossRaceRunIndexes(eIsland::RUKO), nullptr);
    EXPECT_EQ(sets.GetBossRaceRunIndexes(eIsland::NONE), nullptr);
    EXPECT_EQ(sets.GetBossRaceSplitIndex(eIsland::RUKO), 0);
    // The pointer itself is compared: the lookup hands out the library's own list, not a copy, so
    // it lives only as long as the library.
    EXPECT_EQ(sets.GetBossRaceRunIndexes(eIsland::PIMLO), &sets.m_PimloBossRunIndexes);
}

// Walks each pair of island and object type, starting at type 1 because value 0 is no object to
// build. The type stored in the template must match the type its path was made from, otherwise a
// pool would hand out the wrong object.
TEST_F(Content, EveryTemplateBuildsTheTrackObjectItIsNamedFor) {
    LogCapture log;
    for (int island = 0; island < static_cast<int>(eIsland::COUNT); ++island)
        for (int t = 1; t < ObjectTypes::COUNT; ++t) {
            const std::string path = cObjectPooling::ResourcePath(static_cast<eIsland>(island), static_cast<T>(t));
            if (!engine::Resources::Exists(path)) {
                // ENVIRONMENT_06 is the one type whose template may be absent, on whichever
                // island. A missing file for another type fails here with its path.
                EXPECT_EQ(static_cast<T>(t), T::ENVIRONMENT_06) << path;
                continue;
            }
            engine::GameObject* g = engine::Prefab::Instantiate(path);
            // These two checks stop the test, because the lines after them dereference the
            // pointer.
            ASSERT_NE(g, nullptr) << path;
            auto* obj = g->GetComponent<cSpawnableObject>();
            ASSERT_NE(obj, nullptr) << path;
            EXPECT_EQ(obj->m_Type, static_cast<T>(t)) << path;
            EXPECT_GT(obj->m_ObjectLength, 0.0f) << path;
            EXPECT_FALSE(obj->m_Renderers.empty()) << path;
            // Destroyed straight away, so the scene does not fill up with one object for each
            // island and type.
            engine::DestroyImmediate(g);
        }
    // Catches templates that build an object but log an error on the way, which the checks on the
    // object would not show.
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{});
}

TEST_F(Content, GroupCountsFollowTheGroupAndTheKind) {
    cSetData::cSet set;
    // The sixth value of each entry is the group: two coins in group 0, one coin in group 2 and
    // one barrel in group 2.
    set.m_SetObjects = {{T::PICKUP_GOLD_COIN_01, {}, {}, {1, 1, 1}, {}, 0, 0}, {T::PICKUP_GOLD_COIN_01, {}, {}, {1, 1, 1}, {}, 2, 0},
                        {T::BARREL_01, {}, {}, {1, 1, 1}, {}, 2, 0}, {T::PICKUP_GOLD_COIN_01, {}, {}, {1, 1, 1}, {}, 0, 0}};
    EXPECT_EQ(set.GroupCount(0, T::PICKUP_GOLD_COIN_01), 2);
    // SELECT as the kind matches objects of whatever type, so group 2 counts the coin and the
    // barrel. Asking for coins only, as the next line does, leaves 1.
    EXPECT_EQ(set.GroupCount(2, T::SELECT), 2);
    EXPECT_EQ(set.GroupCount(2, T::PICKUP_GOLD_COIN_01), 1);
    EXPECT_TRUE(set.ContainsObject(T::BARREL_01));
    EXPECT_FALSE(set.ContainsObject(T::ROCK_01));
}

// One way to damage the shipped library. The edit should break a single rule, so that the refusal
// can be traced to the problem text expected with it.
struct BrokenLibrary {
    // Becomes the name of the test case, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* problem;
};

class BrokenLibraries : public Content, public ::testing::WithParamInterface<BrokenLibrary> {};

TEST_P(BrokenLibraries, AreRefusedWithTheFieldNamed) {
    const BrokenLibrary& c = GetParam();
    LogCapture log;
    cSetData read;
    // Both halves matter: the read must report failure, and the log must name the field. Other
    // lines may be logged as well, since the text only has to be found among them.
    EXPECT_FALSE(ReadEdited(c.edit, read));
    EXPECT_TRUE(log.Contains(c.problem)) << testing::PrintToString(log.Lines());
}

// Two of the expected texts hold m_Sets[5], which ties them to EASY_RAMP being the sixth set of
// the shipped file; inserting a set before it changes the index. Range cases sit just past the
// limit where that is practical, such as a rating of 6 against 1..5 or a length of 0 against
// 1..1000.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLibraries,
    ::testing::Values(
        BrokenLibrary{"NoStartSet",
                      [](nlohmann::json& d) { SetNamed(d, "START_LINE")["m_SetObjects"][0]["m_Type"] = "BUOY_01"; },
                      "no start-line set"},
        BrokenLibrary{"NoFinishSet",
                      [](nlohmann::json& d) {
                          // Goes by object type through all sets instead of by set name, because
                          // one finish line left anywhere would still give the library a finish
                          // set. A buoy takes its place, so the sets keep their objects.
                          for (auto& set : d["m_Sets"])
                              for (auto& obj : set["m_SetObjects"])
                                  if (obj["m_Type"] == "FINISH_LINE_01") obj["m_Type"] = "BUOY_01";
                      },
                      "no finish set"},
        BrokenLibrary{"ARunNamesAMissingSet", [](nlohmann::json& d) { d["m_TaviBossRunIndexes"][3] = "NO_SUCH_SET"; },
                      "m_TaviBossRunIndexes[3]: no set is named 'NO_SUCH_SET'"},
        BrokenLibrary{"ASplitPastItsRun", [](nlohmann::json& d) { d["m_nSelvaBossRunSplitIndex"] = 99; },
                      "m_nSelvaBossRunSplitIndex: must name a position of the run before its last"},
        BrokenLibrary{"AnEmptyRun", [](nlohmann::json& d) { d["m_FTUECompetitiveRun01Indexes"] = nlohmann::json::array(); },
                      "m_FTUECompetitiveRun01Indexes: the run has no sets"},
        BrokenLibrary{"ALoopOutsideTheTutorialRun", [](nlohmann::json& d) { d["m_nFTUERunLoopingLastIndex"] = 40; },
                      "m_nFTUERunLoopingLastIndex: the loop must lie inside the tutorial run"},
        BrokenLibrary{"ARatingOutOfRange", [](nlohmann::json& d) { SetNamed(d, "GAUNTLET")["m_nDifficultyRating"] = 6; },
                      "m_nDifficultyRating: must lie in 1..5"},
        BrokenLibrary{"ASetWithoutLength", [](nlohmann::json& d) { SetNamed(d, "EASY_RAMP")["m_nSetLength"] = 0; },
                      "m_Sets[5].m_nSetLength: 0 lies outside 1..1000"},
        BrokenLibrary{"AnObjectFarBeyondItsSet",
                      [](nlohmann::json& d) { SetNamed(d, "EASY_RAMP")["m_SetObjects"][0]["m_Position"] = {0, 0, 1.8e19}; },
                      "m_Sets[5].m_SetObjects[0].m_Position: z 1.8e+19 lies outside -1000..1000"},
        BrokenLibrary{"AMaskMissingAGroupItsObjectsUse",
                      [](nlohmann::json& d) { SetNamed(d, "EASY_BUOYS")["m_nGroupsContained"] = {"COIN_GROUP_01"}; },
                      "m_nGroupsContained: lacks COIN_GROUP_02"},
        BrokenLibrary{"AMaskClaimingAGroupNoObjectUses",
                      [](nlohmann::json& d) { SetNamed(d, "GAUNTLET")["m_nGroupsContained"].push_back("POWERUP_GROUP_01"); },
                      "m_nGroupsContained: has POWERUP_GROUP_01"},
        BrokenLibrary{"AnUnknownGroup",
                      [](nlohmann::json& d) { SetNamed(d, "EASY_RAMP")["m_SetObjects"][0]["m_nGroup"] = "BOAT_GROUP"; },
                      "m_nGroup: unknown group 'BOAT_GROUP'"},
        BrokenLibrary{"ScenerySetObject",
                      [](nlohmann::json& d) { SetNamed(d, "EASY_RAMP")["m_SetObjects"][0]["m_Type"] = "ENVIRONMENT_02"; },
                      "m_Type: a set cannot hold ENVIRONMENT_02"},
        BrokenLibrary{"TwoSetsOfOneName", [](nlohmann::json& d) { SetNamed(d, "JELLYFISH_BAY")["m_Name"] = "PINBALL_TABLE"; },
                      "m_Name: 'PINBALL_TABLE' names two sets"},
        BrokenLibrary{"AMisspeltField", [](nlohmann::json& d) { SetNamed(d, "GAUNTLET")["m_nSetLenght"] = 10; },
                      "m_nSetLenght: unknown field"}),
    [](const ::testing::TestParamInfo<BrokenLibrary>& info) { return std::string(info.param.name); });

TEST_F(Content, AMissingOrBrokenLibraryFileFallsBackOnTheBuiltInCopy) {
    LogCapture log;
    const cSetData missing = cSetData::Load("Track/NoSuchLibrary");
    EXPECT_EQ(missing.m_Sets.size(), cSetData::BuiltIn().m_Sets.size());
    // The count must be exactly 1: the fallback is reported, and reported once.
    EXPECT_EQ(log.Count("Track/NoSuchLibrary: the file is missing, the built-in set library is used"), 1);
}

TEST_F(Content, TheValidatorNamesWhatGenerationCannotDoWithout) {
    Build();
    // A copy, so the damage below does not reach the library the track manager is using.
    cSetData sets = Track().m_SetData;
    // Only one free set of rating 5 left on SELVA, the power-up introduction without a
    // power-up, and a set of a kind no island has a template for.
    for (auto& set : sets.m_Sets) {
        // The exclusion mask has one bit for each island value. Setting SELVA's bit with |= keeps
        // the exclusions already there and takes the set away from that island alone, which leaves
        // one set of rating 5 where two are needed.
        if (set.m_Name == "GAUNTLET") set.m_nExcludedIslands |= 1 << static_cast<int>(eIsland::SELVA);
        // Clears only the bit in the mask; the set's objects stay as they are. The expected
        // problem shows that the validator goes by the mask here.
        if (set.m_Name == "POWERUP_INTRO") set.m_nGroupsContained &= ~cSetData::Bit(cSetData::POWERUP_GROUP_01);
    }
    cTweakablesManager& tuning = *Main::TweakablesManager;
    // The shipped table has six patterns, 0 to 5, so the empty one added here is reported as
    // pattern 6.
    tuning.m_TrackDifficultyPatterns.push_back({});
    tuning.m_TrackIDForSlalomIntro = "NO_SUCH_INTRO";
    TestInfiniteData::Instance->TAVI.m_Pattern = {7};
    const auto problems = cTrackContentValidator::Validate(sets, &tuning, TestInfiniteData::Instance.get());
    // The whole list is compared, so the order counts too: islands first, then patterns,
    // introductions and the infinite-mode data. An extra problem fails the test just as a missing
    // one does.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "island SELVA has 1 sets of rating 5 without features or a speedboat (at least 2 are needed)",
                            "difficulty pattern 6 is empty",
                            "the introduction set \"POWERUP_INTRO\" does not hold its feature POWERUP_GROUP_01",
                            "the introduction set id \"NO_SUCH_INTRO\" names no set",
                            "infinite-mode data: TAVI: ratings must lie in 1..5",
                        }));
}

TEST_F(Content, ASpeedModeIsCopiedIntoTheCatalogueTheTuningAndTheRace) {
    Build();
    const std::vector<cSpeedMode> modes = cSpeedMode::LoadList();
    // Must stop the test on a mismatch, because modes[0] and modes[1] are indexed below.
    ASSERT_EQ(modes.size(), 2u);
    cJetskiData catalogue = cJetskiData::BuiltIn();
    // Mode 0 is the catalogue's own movement.
    const cSpeedMode& normal = modes[0];
    EXPECT_EQ(normal.m_JetskiMovement.m_MaximumSpeedRange, catalogue.m_JetskiMovement_Standard.m_MaximumSpeedRange);
    EXPECT_EQ(normal.m_JetskiMovement.m_fMinimumSpeed, catalogue.m_JetskiMovement_Standard.m_fMinimumSpeed);

    // Apply writes through all three pointers, so one call changes the catalogue, the tuning and
    // the race. The catalogue is a local copy of the built-in one.
    modes[1].Apply(&catalogue, Main::TweakablesManager.get(), &Race());
    // The standard and the AI_FTUE models both receive the mode's movement; updating only one
    // would leave those racers on different speeds.
    for (const sJetskiMovement* model : {&catalogue.m_JetskiMovement_Standard, &catalogue.m_JetskiMovement_AI_FTUE}) {
        EXPECT_EQ(model->m_MaximumSpeedRange, modes[1].m_JetskiMovement.m_MaximumSpeedRange);
        EXPECT_EQ(model->m_AccelerationRange, modes[1].m_JetskiMovement.m_AccelerationRange);
        EXPECT_EQ(model->m_fMaxHorizontalSpeed, modes[1].m_JetskiMovement.m_fMaxHorizontalSpeed);
    }
    // The values from here on are fixed numbers of the shipped mode 1, not read back from it, so
    // editing that mode's data means editing them too.
    EXPECT_EQ(catalogue.m_AbilityModifiers.m_Dragster_MaxSteeringSpeedLoss.m_fModifier, 11);
    EXPECT_EQ(Main::TweakablesManager->m_fSubmarineSpeed, 65);
    // These two fields are the limits that track generation keeps between power-ups and before the
    // first one, so a speed mode also changes where power-ups may appear.
    EXPECT_EQ(Race().m_nMinimumUnitsBetweenPowerups, 130);
    EXPECT_EQ(Race().m_nMinimumPowerupStartingUnits, 300);
}
