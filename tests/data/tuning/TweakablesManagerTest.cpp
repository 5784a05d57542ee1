// The tuning table's template, its checks of the scene values and its observers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Main.h"
#include "data/EmbeddedContent.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::LogCapture;

class TweakablesManager : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        m_Template = nlohmann::json::parse(std::string(EmbeddedContent(cTweakablesManager::PREFAB_PATH)));
    }
    void TearDown() override {
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        WorldFixture::TearDown();
        Main::ResetForTests();
    }
    // Serves `tree` as the template from a temporary assets folder (or no template at all).
    void UseTemplate(const nlohmann::json* tree) {
        engine::Application::SetAssetsPath(m_Dir.Path());
        engine::Resources::ClearCache();
        if (!tree) return;
        std::filesystem::create_directories(m_Dir.Path() / "Managers");
        std::ofstream(m_Dir.Path() / "Managers" / "TweakablesManager.json") << tree->dump(2);
    }
    nlohmann::json& Fields() { return m_Template["components"][0]["fields"]; }

    testing_support::TempDir m_Dir;
    nlohmann::json m_Template;
};

TEST_F(TweakablesManager, WrongOrMissingSceneValuesAreReportedAndReplacedByTheBuiltInOnes) {
    struct Case {
        std::function<void(nlohmann::json& fields)> edit;
        std::string logged;  // after "Managers/TweakablesManager: "
        std::function<bool(const cTweakablesManager&)> restored;
    };
    const cTweakablesManager& builtIn = cTweakablesManager::BuiltIn();
    const std::vector<Case> cases = {
        {[](auto& f) { f["m_TrackDifficultyPatterns"] = nlohmann::json::array(); },
         "cTweakablesManager.m_TrackDifficultyPatterns: there are no difficulty patterns; the built-in value is used",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f.erase("m_TrackDifficultyPatterns"); },
         "cTweakablesManager.m_TrackDifficultyPatterns: there are no difficulty patterns",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f["m_TrackDifficultyPatterns"][2]["m_Pattern"][3] = 9; },
         "cTweakablesManager.m_TrackDifficultyPatterns: [2].m_Pattern[3] is 9, ratings run from 1 to 5",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f["m_TrackDifficultyPatterns"][1]["m_Pattern"] = nlohmann::json::array(); },
         "cTweakablesManager.m_TrackDifficultyPatterns: [1] has no ratings",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f.erase("m_GliderAscentCurve"); },
         "cTweakablesManager.m_GliderAscentCurve: the curve has no keys; the built-in value is used",
         [&](const auto& t) { return t.m_GliderAscentCurve.keys() == builtIn.m_GliderAscentCurve.keys(); }},
        {[](auto& f) { f["m_ObjectBounceCurve"] = "arc"; },  // the engine rejects the value and names it too
         "cTweakablesManager.m_ObjectBounceCurve: the curve has no keys",
         [&](const auto& t) { return t.m_ObjectBounceCurve.keys() == builtIn.m_ObjectBounceCurve.keys(); }},
        {[](auto& f) { f["m_JellyfishWobbleTimeRange"] = {2, 1}; },
         "cTweakablesManager.m_JellyfishWobbleTimeRange: needs 0 < shortest <= longest",
         [&](const auto& t) { return t.m_JellyfishWobbleTimeRange == builtIn.m_JellyfishWobbleTimeRange; }},
        {[](auto& f) { f["m_RaceChestFlagsForChest"] = 0; },
         "cTweakablesManager.m_RaceChestFlagsForChest: must be above 0",
         [](const auto& t) { return t.m_RaceChestFlagsForChest == 12; }},
        {[](auto& f) { f["m_nRandomPowerup_MagnetAI"] = {40, -1, 10}; },
         "cTweakablesManager.m_nRandomPowerup_MagnetAI: weights must not be negative",
         [](const auto& t) { return t.m_nRandomPowerup_MagnetAI == std::array<int, 3>{40, 25, 10}; }},
    };
    for (const Case& c : cases) {
        nlohmann::json tree = m_Template;
        c.edit(tree["components"][0]["fields"]);
        UseTemplate(&tree);
        LogCapture log;
        cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
        ASSERT_NE(t, nullptr) << c.logged;
        EXPECT_EQ(log.Count("Managers/TweakablesManager: " + c.logged), 1) << c.logged;
        EXPECT_TRUE(c.restored(*t)) << c.logged;
        EXPECT_TRUE(t->SceneValueProblems().empty()) << c.logged;
        EXPECT_EQ(Main::TweakablesManager.get(), t);
        engine::DestroyImmediate(&t->gameObject());
        Main::ResetForTests();
    }
}

TEST_F(TweakablesManager, AMissingTemplateIsReportedAndTheBuiltInCopyBuilt) {
    UseTemplate(nullptr);
    LogCapture log;
    cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(log.Count("Managers/TweakablesManager: the template is missing or has no cTweakablesManager; "
                        "the built-in copy is used"),
              1);
    EXPECT_EQ(t->gameObject().name(), "TweakablesManager");
    EXPECT_TRUE(t->SceneValueProblems().empty());
    EXPECT_EQ(t->m_TrackIDForPowerupIntro, cTweakablesManager::BuiltIn().m_TrackIDForPowerupIntro);
    EXPECT_FALSE(t->m_TrackIDForPowerupIntro.empty());
}

TEST_F(TweakablesManager, OtherValuesOfTheTemplateOverrideTheConstructorDefaults) {
    Fields()["m_fGliderTime"] = 3.25;
    Fields()["m_TaviIslandPropsPrice"] = {5, 6};
    UseTemplate(&m_Template);
    LogCapture log;
    cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    EXPECT_EQ(t->m_fGliderTime, 3.25f);
    EXPECT_EQ(t->m_TaviIslandPropsPrice, (std::vector<int>{5, 6}));
    EXPECT_EQ(t->m_fMagnetTime, 8.0f) << "not in the template: the constructor default";
}

// ---------------------------------------------------------------- observers

struct CountingObserver : ITweakable {
    int updates = 0;
    void RegisterForTweakablesUpdate() override {}
    void UpdateTweakables() override { ++updates; }
};

class ObserverComponent : public engine::Component, public CountingObserver {};

TEST_F(TweakablesManager, ObserversAreToldAtOnceAndAfterEveryUpdateUntilTheirObjectIsGone) {
    cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
    ASSERT_NE(t, nullptr);
    CountingObserver plain;
    engine::GameObject* holder = engine::GameObject::Create("Observer");
    auto* component = holder->AddComponent<ObserverComponent>();

    t->RegisterForTweakablesUpdate(&plain);
    t->RegisterForTweakablesUpdate(component);
    EXPECT_EQ(plain.updates, 1);
    EXPECT_EQ(component->updates, 1);
    t->UpdateTweakables();
    EXPECT_EQ(plain.updates, 2);
    EXPECT_EQ(component->updates, 2);

    engine::DestroyImmediate(holder);
    t->UpdateTweakables();
    EXPECT_EQ(plain.updates, 3);
    EXPECT_EQ(t->TweakablesToUpdateCount(), 1u) << "the destroyed observer is dropped";

    LogCapture log;
    t->RegisterForTweakablesUpdate(nullptr);
    EXPECT_EQ(log.Count("RegisterForTweakablesUpdate: no observer given"), 1);
    EXPECT_EQ(t->TweakablesToUpdateCount(), 1u);
}

}  // namespace
