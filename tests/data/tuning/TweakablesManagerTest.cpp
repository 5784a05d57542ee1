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

// Gives each test a parsed copy of the embedded template to edit and a temporary assets folder to
// serve it from. A test changes the tree, calls UseTemplate and then creates the manager; changes
// made after UseTemplate do not reach the file.
class TweakablesManager : public testing_support::WorldFixture {
protected:
    // Main is reset before the test as well as after it, so a manager left registered by earlier
    // code cannot be mistaken for the one under test.
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        // Starts from the embedded text instead of a file, so the tree does not depend on which
        // assets folder is set at the moment.
        m_Template = nlohmann::json::parse(std::string(EmbeddedContent(cTweakablesManager::PREFAB_PATH)));
    }
    void TearDown() override {
        // The assets path is static state that outlives the test, while the temporary folder goes
        // away with the fixture; left unchanged, it would point later tests to a missing folder.
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        WorldFixture::TearDown();
        Main::ResetForTests();
    }
    // Serves `tree` as the template from a temporary assets folder (or no template at all).
    void UseTemplate(const nlohmann::json* tree) {
        engine::Application::SetAssetsPath(m_Dir.Path());
        // The cases reuse one resource path with different contents, so a cached earlier template
        // could be loaded in place of the new file.
        engine::Resources::ClearCache();
        // With null nothing is written. The folder holds no template as long as the test has not
        // served one before.
        if (!tree) return;
        std::filesystem::create_directories(m_Dir.Path() / "Managers");
        // Overwrites the template of the previous case. The temporary stream closes at the end of
        // the statement, so the file is complete before it is loaded.
        std::ofstream(m_Dir.Path() / "Managers" / "TweakablesManager.json") << tree->dump(2);
    }
    // A reference into m_Template, so assignments change the tree itself. It relies on the manager
    // being the first component of the template.
    nlohmann::json& Fields() { return m_Template["components"][0]["fields"]; }

    testing_support::TempDir m_Dir;
    nlohmann::json m_Template;
};

// Each case spoils one value, creates the manager from the result and expects one log line, the
// built-in value in place and no problem left over.
TEST_F(TweakablesManager, WrongOrMissingSceneValuesAreReportedAndReplacedByTheBuiltInOnes) {
    struct Case {
        // Gets the fields of a copy of the template and spoils one of them.
        std::function<void(nlohmann::json& fields)> edit;
        std::string logged;  // after "Managers/TweakablesManager: "
        // Says whether the spoilt field holds the expected value again; the other fields are not
        // looked at.
        std::function<bool(const cTweakablesManager&)> restored;
    };
    // The lambdas below capture this reference, so the cases must not be used beyond this test's
    // scope.
    const cTweakablesManager& builtIn = cTweakablesManager::BuiltIn();
    // Covers values that are missing, empty, of the wrong type or out of range. A faulty field is
    // replaced as a whole: a single rating of 9 in pattern 2 brings back the complete built-in
    // pattern list, not just that rating. Numbers are not clamped either: a track length of
    // 2000000000 becomes the built-in 1100 and not the upper limit 20000.
    const std::vector<Case> cases = {
        {[](auto& f) { f["m_TrackDifficultyPatterns"] = nlohmann::json::array(); },
         "cTweakablesManager.m_TrackDifficultyPatterns: there are no difficulty patterns; the built-in value is used",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f.erase("m_TrackDifficultyPatterns"); },
         "cTweakablesManager.m_TrackDifficultyPatterns: missing; the built-in value is used",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f["m_TrackDifficultyPatterns"][2]["m_Pattern"][3] = 9; },
         "cTweakablesManager.m_TrackDifficultyPatterns: [2].m_Pattern[3] is 9, ratings run from 1 to 5",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f["m_TrackDifficultyPatterns"][1]["m_Pattern"] = nlohmann::json::array(); },
         "cTweakablesManager.m_TrackDifficultyPatterns: [1] has no ratings",
         [&](const auto& t) { return t.m_TrackDifficultyPatterns == builtIn.m_TrackDifficultyPatterns; }},
        {[](auto& f) { f.erase("m_GliderAscentCurve"); },
         "cTweakablesManager.m_GliderAscentCurve: missing; the built-in value is used",
         [&](const auto& t) { return t.m_GliderAscentCurve.keys() == builtIn.m_GliderAscentCurve.keys(); }},
        {[](auto& f) { f["m_GliderAscentCurve"] = {{"keys", nlohmann::json::array()}}; },
         "cTweakablesManager.m_GliderAscentCurve: the curve has no keys; the built-in value is used",
         [&](const auto& t) { return t.m_GliderAscentCurve.keys() == builtIn.m_GliderAscentCurve.keys(); }},
        // A scene value left out would keep its constructor default (15, where the file's is a
        // fraction of the top speed).
        {[](auto& f) { f.erase("m_SlowSpeed"); }, "cTweakablesManager.m_SlowSpeed: missing; the built-in value is used",
         [&](const auto& t) { return t.m_SlowSpeed == builtIn.m_SlowSpeed && t.m_SlowSpeed < 1; }},
        // Lengths and indexes beyond what a track and the mode lists hold.
        {[](auto& f) { f["m_nTargetTrackLength"] = 2000000000; },
         "cTweakablesManager.m_nTargetTrackLength: 2000000000 lies outside 1..20000; the built-in value is used",
         [](const auto& t) { return t.m_nTargetTrackLength == 1100; }},
        {[](auto& f) { f["m_fMarathonModeLengthMultiplier"] = 1e30; },
         "cTweakablesManager.m_fMarathonModeLengthMultiplier: 1e+30 lies outside 0.01..10; the built-in value is used",
         [](const auto& t) { return t.m_fMarathonModeLengthMultiplier == 1.5f; }},
        {[](auto& f) { f["m_SpeedMode"] = -2; },
         "cTweakablesManager.m_SpeedMode: -2 is no mode index (the modes are numbered from 0); the built-in value is used",
         [](const auto& t) { return t.m_SpeedMode == 0; }},
        {[](auto& f) { f["m_CameraMode"] = -1; },
         "cTweakablesManager.m_CameraMode: -1 is no mode index (the modes are numbered from 0); the built-in value is used",
         [](const auto& t) { return t.m_CameraMode == 0; }},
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
        // A fresh copy for each case, so edits do not add up and one log line can be tied to one
        // fault.
        nlohmann::json tree = m_Template;
        c.edit(tree["components"][0]["fields"]);
        UseTemplate(&tree);
        // Starts after the template is written and before the manager is created, so the capture
        // belongs to this case's creation.
        LogCapture log;
        cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
        ASSERT_NE(t, nullptr) << c.logged;
        // Exactly one line: a fault reported twice fails as well as one not reported.
        EXPECT_EQ(log.Count("Managers/TweakablesManager: " + c.logged), 1) << c.logged;
        EXPECT_TRUE(c.restored(*t)) << c.logged;
        // Running the check again on the finished manager must find nothing, which shows that the
        // replacements themselves pass the rules.
        EXPECT_TRUE(t->SceneValueProblems().empty()) << c.logged;
        // Creation also registers the manager in Main, where the rest of the game finds it.
        EXPECT_EQ(Main::TweakablesManager.get(), t);
        // Destroyed at once and cleared from Main, so the next case does not start with this
        // manager still registered.
        engine::DestroyImmediate(&t->gameObject());
        Main::ResetForTests();
    }
}

TEST_F(TweakablesManager, AMissingTemplateIsReportedAndTheBuiltInCopyBuilt) {
    // Points the assets path at a folder without a template, so loading has nothing to find.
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
    // The constructor leaves this id empty, so a non-empty one proves that the built-in copy was
    // used and not a bare constructed manager. It also keeps the comparison above from passing on
    // two empty strings.
    EXPECT_FALSE(t->m_TrackIDForPowerupIntro.empty());
}

TEST_F(TweakablesManager, OtherValuesOfTheTemplateOverrideTheConstructorDefaults) {
    // Edits the fixture's tree, so it has to come before UseTemplate writes the file. 3.25 is
    // exact in binary, which allows the plain float comparison below.
    Fields()["m_fGliderTime"] = 3.25;
    // Two prices where the constructor default has four: the list must be replaced as a whole, not
    // merged by index.
    Fields()["m_TaviIslandPropsPrice"] = {5, 6};
    UseTemplate(&m_Template);
    LogCapture log;
    cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
    ASSERT_NE(t, nullptr);
    // Valid values that merely differ from the defaults must not be reported as faults.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    EXPECT_EQ(t->m_fGliderTime, 3.25f);
    EXPECT_EQ(t->m_TaviIslandPropsPrice, (std::vector<int>{5, 6}));
    EXPECT_EQ(t->m_fMagnetTime, 8.0f) << "not in the template: the constructor default";
}

// ---------------------------------------------------------------- observers

struct CountingObserver : ITweakable {
    // Counts the calls, so a test can tell a missing notification from a doubled one.
    int updates = 0;
    // Does nothing because the test registers the observers with the manager itself.
    void RegisterForTweakablesUpdate() override {}
    void UpdateTweakables() override { ++updates; }
};

// An observer whose life is tied to a game object, in contrast to a plain CountingObserver, which
// belongs to no engine object.
class ObserverComponent : public engine::Component, public CountingObserver {};

TEST_F(TweakablesManager, ObserversAreToldAtOnceAndAfterEveryUpdateUntilTheirObjectIsGone) {
    cTweakablesManager* t = cTweakablesManager::CreateFromPrefab();
    ASSERT_NE(t, nullptr);
    CountingObserver plain;
    engine::GameObject* holder = engine::GameObject::Create("Observer");
    auto* component = holder->AddComponent<ObserverComponent>();

    // Registering notifies the new observer at once, so it need not wait for the next update to
    // get its values. Registering the second one must not notify the first again, hence a count of
    // 1 for both.
    t->RegisterForTweakablesUpdate(&plain);
    t->RegisterForTweakablesUpdate(component);
    EXPECT_EQ(plain.updates, 1);
    EXPECT_EQ(component->updates, 1);
    t->UpdateTweakables();
    EXPECT_EQ(plain.updates, 2);
    EXPECT_EQ(component->updates, 2);

    // Deletes the component along with its object, so the pointer must not be used from here on.
    // The test does not unregister it: the manager has to notice on its own that it is gone.
    engine::DestroyImmediate(holder);
    t->UpdateTweakables();
    EXPECT_EQ(plain.updates, 3);
    // Both were registered and one was destroyed, so one entry remains. The plain observer still
    // got its third call in the same update.
    EXPECT_EQ(t->TweakablesToUpdateCount(), 1u) << "the destroyed observer is dropped";

    LogCapture log;
    // A null observer is logged and not stored; the count stays at 1, so later updates have no
    // null entry to call.
    t->RegisterForTweakablesUpdate(nullptr);
    EXPECT_EQ(log.Count("RegisterForTweakablesUpdate: no observer given"), 1);
    EXPECT_EQ(t->TweakablesToUpdateCount(), 1u);
}

}  // namespace
