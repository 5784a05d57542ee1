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
#include "tests/support/WorldFixture.h"

namespace {

class PresentationContent : public testing_support::WorldFixture {};

std::set<eEffectsType> KindsIn(const std::string& path) {
    std::set<eEffectsType> kinds;
    auto doc = engine::Resources::LoadJson(path);
    for (const auto& tree : (*doc)["objects"])
        kinds.insert(*engine::EnumParse<eEffectsType>(tree["components"][0]["fields"]["m_Type"].get<std::string>()));
    return kinds;
}

TEST_F(PresentationContent, EveryIslandHasEveryEffectTheJetskisUseOnce) {
    const std::set<eEffectsType> shared = KindsIn("Effects/Island_All");
    std::set<eEffectsType> needed;
    cJetski model;
    for (const auto& slot : model.m_Slots) needed.insert(slot.m_Type);
    for (int a = 0; a <= static_cast<int>(Enums::eJetskiAbilities::SCHOOLBUS); ++a)
        if (eEffectsType t = cJetski::AbilityEffectType(static_cast<Enums::eJetskiAbilities>(a)); t != eEffectsType::NONE) needed.insert(t);
    EXPECT_EQ(needed.size(), 27u);
    for (const char* island : {"RUKO", "SELVA", "BORUN", "PIMLO", "TAVI"}) {
        const std::string path = std::string("Effects/Island_") + island;
        auto doc = engine::Resources::LoadJson(path);
        ASSERT_TRUE(doc) << path;
        EXPECT_TRUE(cEffectsManager::ValidateEffectsFile(*doc, path).empty()) << path;
        const std::set<eEffectsType> own = KindsIn(path);
        for (eEffectsType t : own) EXPECT_FALSE(shared.count(t)) << path << " repeats " << engine::EnumToString(t);
        for (eEffectsType t : needed) EXPECT_TRUE(shared.count(t) || own.count(t)) << path << " lacks " << engine::EnumToString(t);
        EXPECT_TRUE(own.count(*engine::EnumParse<eEffectsType>(std::string("RACE_TYPE_BANNER_") + island))) << path;
    }
    auto all = engine::Resources::LoadJson("Effects/Island_All");
    EXPECT_TRUE(cEffectsManager::ValidateEffectsFile(*all, "Effects/Island_All").empty());
}

TEST_F(PresentationContent, TheValidatorNamesWhatIsWrongWithAnEffectsFile) {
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
    broken["modes"][1]["m_FOV"] = 200;
    broken["modes"][0].erase("m_StartLineAnimation");
    EXPECT_EQ(cCameraMode::Validate(broken),
              (std::vector<std::string>{"mode 0: missing m_StartLineAnimation", "mode 1: a field of view outside 0 to 180 degrees"}));

    auto materials = engine::Resources::LoadJson("Data/MaterialEffects");
    ASSERT_TRUE(materials);
    std::vector<std::string> problems;
    cSharedMaterialTimeProperty time;
    time.LoadLists(*materials, problems);
    cSharedMaterialDipping dipping;
    dipping.LoadGroups(*materials, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(dipping.m_nMaterialGroupCount, 6);

    auto picks = engine::Resources::LoadJson("Data/AnimationPicks");
    ASSERT_TRUE(picks);
    cAnimationManager manager;
    manager.Load(*picks, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(manager.m_DeathAnimations.empty());
    EXPECT_FALSE(manager.m_StuntAnimations.empty());
}

}  // namespace
