/*
 * Checks the shipped presentation data and the code that reads it: effect files per island, camera
 * modes, material lists and animation picks. Shipped files must pass their validators without a
 * message, while deliberately damaged JSON must give exact messages in an exact order. The last
 * test puts damaged files in a temporary asset folder and follows them through loading, logging
 * and the fall back to built-in lists.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Enums.h"
#include "engine/objects/Resources.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/camera/cCameraMode.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/scenery/cSharedMaterialDipping.h"
#include "presentation/scenery/cSharedMaterialTimeProperty.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

class PresentationContent : public testing_support::WorldFixture {};

// Takes the kind from the first component of each object. Nothing is checked on the way: the path
// must load and each m_Type must be a known name, or the dereferences are invalid. A set drops
// repeats, so duplicates within one file are left to ValidateEffectsFile.
std::set<eEffectsType> KindsIn(const std::string& path) {
    std::set<eEffectsType> kinds;
    auto doc = engine::Resources::LoadJson(path);
    for (const auto& tree : (*doc)["objects"])
        kinds.insert(*engine::EnumParse<eEffectsType>(tree["components"][0]["fields"]["m_Type"].get<std::string>()));
    return kinds;
}

TEST_F(PresentationContent, EveryIslandHasEveryEffectTheJetskisUseOnce) {
    const std::set<eEffectsType> shared = KindsIn("Effects/Island_All");
    // The needed kinds come from the code, not from a list kept here: the slots of a default-built
    // model, plus the effect of each ability that has one.
    std::set<eEffectsType> needed;
    cJetski model;
    for (const auto& slot : model.m_Slots) needed.insert(slot.m_Type);
    for (int a = 0; a <= static_cast<int>(Enums::eJetskiAbilities::SCHOOLBUS); ++a)
        if (eEffectsType t = cJetski::AbilityEffectType(static_cast<Enums::eJetskiAbilities>(a)); t != eEffectsType::NONE) needed.insert(t);
    // Pins the number of distinct kinds. A new slot or ability with its own effect changes it, and
    // then the island files need that effect too.
    EXPECT_EQ(needed.size(), 27u);
    for (const char* island : {"RUKO", "SELVA", "BORUN", "PIMLO", "TAVI"}) {
        const std::string path = std::string("Effects/Island_") + island;
        auto doc = engine::Resources::LoadJson(path);
        ASSERT_TRUE(doc) << path;
        EXPECT_TRUE(cEffectsManager::ValidateEffectsFile(*doc, path).empty()) << path;
        const std::set<eEffectsType> own = KindsIn(path);
        // A kind may be in the shared file or in the island's own, but not in both; the next check
        // asks that it be in at least one.
        for (eEffectsType t : own) EXPECT_FALSE(shared.count(t)) << path << " repeats " << engine::EnumToString(t);
        for (eEffectsType t : needed) EXPECT_TRUE(shared.count(t) || own.count(t)) << path << " lacks " << engine::EnumToString(t);
        // The banner's enum name ends in the island's name, so RUKO must have
        // RACE_TYPE_BANNER_RUKO in its own file.
        EXPECT_TRUE(own.count(*engine::EnumParse<eEffectsType>(std::string("RACE_TYPE_BANNER_") + island))) << path;
    }
    auto all = engine::Resources::LoadJson("Effects/Island_All");
    EXPECT_TRUE(cEffectsManager::ValidateEffectsFile(*all, "Effects/Island_All").empty());
}

TEST_F(PresentationContent, TheValidatorNamesWhatIsWrongWithAnEffectsFile) {
    // Four objects, three problems. A gives its kind by name and B by the number 10, and the
    // expected "JETSKI_WAKE twice" shows that both spellings count as the same kind.
    const nlohmann::json bad = {{"objects",
                                 {{{"name", "Plain"}},
                                  {{"name", "Odd"}, {"components", {{{"type", "cEffect"}, {"fields", {{"m_Type", "SPARKLES"}}}}}}},
                                  {{"name", "A"}, {"components", {{{"type", "cEffect"}, {"fields", {{"m_Type", "JETSKI_WAKE"}}}}}}},
                                  {{"name", "B"}, {"components", {{{"type", "cEffect"}, {"fields", {{"m_Type", 10}}}}}}}}}};
    EXPECT_EQ(cEffectsManager::ValidateEffectsFile(bad, "f"),
              (std::vector<std::string>{"f: Plain has no cEffect", "f: Odd has no known effect kind", "f: JETSKI_WAKE twice"}));
    EXPECT_EQ(cEffectsManager::ValidateEffectsFile(nlohmann::json::array(), "f").size(), 1u);
}

TEST_F(PresentationContent, CameraModesMaterialListsAndAnimationPicksReadCleanly) {
    auto modes = engine::Resources::LoadJson("Data/CameraModes");
    ASSERT_TRUE(modes);
    EXPECT_TRUE(cCameraMode::Validate(*modes).empty());
    nlohmann::json broken = *modes;
    // This bad value stays in modes[1] through all three checks below. It is reported only in the
    // last one, when no field is missing or unknown any more: structure is checked before ranges.
    broken["modes"][1]["m_FOV"] = 200;
    broken["modes"][0].erase("m_StartLineAnimation");
    EXPECT_EQ(cCameraMode::Validate(broken), (std::vector<std::string>{"modes[0].m_StartLineAnimation: missing"}));
    broken["modes"][0]["m_StartLineAnimation"] = (*modes)["modes"][0]["m_StartLineAnimation"];
    broken["modes"][0]["m_FOW"] = 70;
    EXPECT_EQ(cCameraMode::Validate(broken), (std::vector<std::string>{"modes[0].m_FOW: unknown field"}));
    broken["modes"][0].erase("m_FOW");
    EXPECT_EQ(cCameraMode::Validate(broken),
              (std::vector<std::string>{"modes[1].m_FOV: 200 is not a field of view between 0 and 180 degrees"}));
    EXPECT_EQ(cCameraMode::List().size(), (*modes)["modes"].size());

    auto materials = engine::Resources::LoadJson("Data/MaterialEffects");
    ASSERT_TRUE(materials);
    std::vector<std::string> problems;
    cSharedMaterialTimeProperty time;
    time.LoadLists(*materials, problems);
    cSharedMaterialDipping dipping;
    dipping.LoadGroups(*materials, problems);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(dipping.m_nMaterialGroupCount, 6);

    auto picks = engine::Resources::LoadJson("Data/AnimationPicks");
    ASSERT_TRUE(picks);
    cAnimationManager manager;
    // The same problems list is passed on from the material loaders; it is known to be empty here,
    // so anything in it afterwards comes from the picks.
    manager.Load(*picks, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(manager.m_DeathAnimations.empty());
    EXPECT_FALSE(manager.m_StuntAnimations.empty());
}

// A presentation list the loader cannot use (a root that is no object, a field of view beyond
// 180 degrees) is refused with the file and the field, and the built-in lists are used whole.
TEST_F(PresentationContent, ListsTheLoadersCannotUseAreRefusedAndTheBuiltInOnesTaken) {
    // An array, a null and a number: three valid JSON values that are not objects.
    for (const nlohmann::json& root : {nlohmann::json::array(), nlohmann::json(), nlohmann::json(5)}) {
        std::vector<std::string> problems;
        cAnimationManager manager;
        manager.Load(root, problems);
        cSharedMaterialTimeProperty time;
        time.LoadLists(root, problems);
        cSharedMaterialDipping dipping;
        dipping.LoadGroups(root, problems);
        // The three loaders append to one list without clearing it, so a bad root leaves three
        // equal messages, one from each.
        EXPECT_EQ(problems, std::vector<std::string>(3, "expected an object")) << root.dump();
        EXPECT_TRUE(cCameraMode::Validate(root) == std::vector<std::string>{"expected an object"}) << root.dump();
    }

    testing_support::AssetsOverlay assets;
    assets.Replace("Data/AnimationPicks.json", "[]");
    // The key lacks its final "s". That one slip gives two messages below: the expected field is
    // missing and the written one is unknown.
    assets.Replace("Data/MaterialEffects.json", "{\"m_MaterialGroups\": [{\"m_Island\": \"RUKO\", \"m_SharedMaterial\": []}]}");
    std::string modes = assets.Original("Data/CameraModes.json");
    // The 9 skips the quoted name, the colon and the space, so fov points at the first digit. Only
    // the first mode's number, up to the next comma or line end, becomes 190.
    const size_t fov = modes.find("\"m_FOV\": ") + 9;
    modes.replace(fov, modes.find_first_of(",\n", fov) - fov, "190");
    assets.Replace("Data/CameraModes.json", modes);
    engine::Application::SetAssetsPath(assets.Path());
    // Files read earlier are cached; without clearing, the loads below could get the undamaged
    // copies. The same pair of calls after the loads puts the real assets back for whatever reads
    // next.
    engine::Resources::ClearCache();
    testing_support::LogCapture log;
    // The capture is already running, and the components are added in the order in which their
    // messages are expected: picks, materials, then the camera modes.
    engine::GameObject* holder = engine::GameObject::Create("Lists");
    auto* picks = holder->AddComponent<cAnimationManager>();
    auto* dipping = holder->AddComponent<cSharedMaterialDipping>();
    const auto camera = LoadContentAsset(cCameraMode::RESOURCE_PATH, BuiltInContentAsset<cCameraMode::sList>(cCameraMode::RESOURCE_PATH),
                                         "copy of the camera modes");
    engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
    engine::Resources::ClearCache();
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              (std::vector<std::string>{
                  "Data/AnimationPicks: expected an object",
                  "Data/AnimationPicks: the file is invalid, the built-in copy of the animation picks is used",
                  "Data/MaterialEffects: m_MaterialGroups[0].m_SharedMaterials: missing",
                  "Data/MaterialEffects: m_MaterialGroups[0].m_SharedMaterial: unknown field",
                  "Data/MaterialEffects: the file is invalid, the built-in copy of the material lists is used",
                  "Data/CameraModes: modes[0].m_FOV: 190 is not a field of view between 0 and 180 degrees",
                  "Data/CameraModes: the file is invalid, the built-in copy of the camera modes is used",
              }));
    // The replaced file was an empty array, so these entries can only come from the built-in copy.
    EXPECT_EQ(picks->m_DeathAnimations.size(), 6u);
    EXPECT_EQ(dipping->m_nMaterialGroupCount, 6);
    ASSERT_EQ(camera.m_Modes.size(), cCameraMode::List().size());
    // The first mode must have the usual field of view, not the 190 written into the file.
    EXPECT_EQ(camera.m_Modes[0].m_FOV, cCameraMode::List()[0].m_FOV);
}

}  // namespace
