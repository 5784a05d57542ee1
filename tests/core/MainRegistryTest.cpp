// The service registry: registration and its duplicate line, removal, the wipe before a
// reload of the game scene, and what the SDK manager and the state machine create.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "platform/sdk/cSDKManager.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/title/cTitleTransitionScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using engine::LogType;
using testing_support::LogCapture;

namespace {

// Adds nothing to WorldFixture: each case starts without the game scene and makes just the
// managers it needs, or loads "Main" itself.
class Registry : public testing_support::WorldFixture {};

// Puts one component on a new object of the given name. The name matters to the cases, because the
// duplicate line prints each instance as its object name followed by its type in brackets.
template <class T>
T* Make(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// Looks the type up in the registry map and not in the Main field, since the two can disagree:
// RemoveClassFromList drops the entry and leaves the field set. Null is what a type without an
// entry gives, so cases that ask whether an entry survived its object count the key instead.
template <class T>
engine::Component* Registered() {
    auto it = Main::m_InitialisedClasses.find(std::type_index(typeid(T)));
    return it == Main::m_InitialisedClasses.end() ? nullptr : it->second.get();
}

// Keeps just the error lines that report a second registration, so other errors from managers made
// without the scene do not disturb the comparisons. A rfind from position 0 that returns 0 is a
// starts-with test.
std::vector<std::string> DuplicateLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines(LogType::Error))
        if (line.rfind("Class ", 0) == 0 && line.find(" already initialised -> ") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

TEST_F(Registry, SecondInstanceReplacesTheFirstAndLogsBoth) {
    LogCapture log;
    auto* first = Make<cAudioManager>("AudioA");
    EXPECT_TRUE(log.Lines(LogType::Error).empty());
    // Registration happens while the component is added, so no frame has to run before the checks.
    // The first instance is still alive here, which is why the line can name both: the new one
    // first, the replaced one after the arrow.
    auto* second = Make<cAudioManager>("AudioB");

    EXPECT_EQ(Registered<cAudioManager>(), second);
    EXPECT_EQ(Main::AudioManager.get(), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(log.Lines(LogType::Error),
              std::vector<std::string>{"Class AudioB (cAudioManager) already initialised -> AudioA (cAudioManager)"});
}

TEST_F(Registry, DestroyedPreviousInstanceReadsAsNullInTheLine) {
    auto* first = Make<cAudioManager>("AudioA");
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(Main::AudioManager);  // the field reads null; the entry stays until replaced
    // Counts the key, because the question is whether the entry exists and not what it points at.
    EXPECT_EQ(Main::m_InitialisedClasses.count(std::type_index(typeid(cAudioManager))), 1u);

    LogCapture log;
    Make<cAudioManager>("AudioB");
    EXPECT_EQ(log.Lines(LogType::Error),
              std::vector<std::string>{"Class AudioB (cAudioManager) already initialised -> null"});
}

TEST_F(Registry, RemoveClassFromListIgnoresNullAndUnregisteredTypes) {
    auto* audio = Make<cAudioManager>("Audio");
    const size_t before = Main::m_InitialisedClasses.size();
    Main::RemoveClassFromList(nullptr);
    // A live component of a type without an entry, as opposed to the null above: the lookup finds
    // nothing and the map must keep its size.
    auto* loose = GameObject::Create("Loose")->AddComponent<cTitleTransitionScreen>();  // never registers
    Main::RemoveClassFromList(loose);
    EXPECT_EQ(Main::m_InitialisedClasses.size(), before);

    Main::RemoveClassFromList(audio);
    EXPECT_EQ(Registered<cAudioManager>(), nullptr);
    EXPECT_EQ(Main::AudioManager.get(), audio);  // the field itself is left alone
}

TEST_F(Registry, AfterWipeTheSceneManagersRegisterSilentlyButTheSaveManagerStillLogs) {
    Make<cUIManager>("UI");
    Make<Brakken::SaveData::cSaveDataManager>("SaveData");
    // Both managers are registered when the wipe runs. It drops the UI manager's entry and keeps
    // the save data manager's, so of the two replacements made below just the second finds a
    // predecessor to report.
    Main::WipeSaveData();

    LogCapture log;
    auto* ui = Make<cUIManager>("UI2");
    EXPECT_TRUE(DuplicateLines(log).empty());
    EXPECT_EQ(Registered<cUIManager>(), ui);

    Make<Brakken::SaveData::cSaveDataManager>("SaveData2");
    EXPECT_EQ(DuplicateLines(log), std::vector<std::string>{"Class SaveData2 (cSaveDataManager) already initialised -> "
                                                            "SaveData (cSaveDataManager)"});
}

TEST_F(Registry, TheWipeAlsoRemovesTheEntriesOfDestroyedManagers) {
    // A destroyed manager's field reads null, yet its entry is still there.
    auto* audio = Make<cAudioManager>("Audio");
    Make<cUIManager>("UI");
    engine::DestroyImmediate(&audio->gameObject());
    // Guards the check after the wipe: had destroying the object already removed the entry, a
    // count of 0 there would prove nothing about the wipe.
    ASSERT_EQ(Main::m_InitialisedClasses.count(std::type_index(typeid(cAudioManager))), 1u);
    Main::WipeSaveData();
    EXPECT_EQ(Main::m_InitialisedClasses.count(std::type_index(typeid(cAudioManager))), 0u);

    // The reloaded scene's manager registers without the duplicate line.
    LogCapture log;
    auto* next = Make<cAudioManager>("Audio2");
    Make<cUIManager>("UI2");
    EXPECT_TRUE(DuplicateLines(log).empty()) << ::testing::PrintToString(DuplicateLines(log));
    EXPECT_EQ(Registered<cAudioManager>(), next);
}

TEST_F(Registry, ReloadingTheGameSceneAfterAWipeLogsOnlyTheTypesThatStayRegistered) {
    // The 57 types the wipe removes, by their registered names.
    const std::set<std::string> wiped = {
        "cAudioManager", "cEffectsManager", "cCharacterManager", "cTimeManager", "cUIManager", "cInputManager",
        "cGameManager", "cRaceManager", "cTrackManager", "cAIDifficultyManager", "cAIManager", "cIslandManager",
        "cMetagameManager", "cAnimationManager", "cMultiplayerManager", "cPopupManager", "cObjectPooling",
        "cSharedMaterialTimeProperty", "cSharedMaterialDipping", "cCamera", "cTitleScreen", "cTitleFTUEScreen",
        "cLockedIslandScreen", "cGameplayScreen", "cResultsScreen", "cChestsScreen", "cShopScreen", "cPickupManager",
        "cJetskiCustomisationScreen", "cChestPreviewPopup", "cCelebrationScreen", "cChestRewardScreen",
        "cNotEnoughCoinsPopup", "cNotEnoughGemsPopup", "cAgeGateScreen", "cUpdateBannerScreen", "cSettingsScreen",
        "cCharacterSelectScreen", "cBossBarScreen", "cJetskiSelectScreen", "cIntroScene", "cUnlockedIslandScreen",
        "cRaceFinishScreen", "cNameEntryScreen", "cCouponEntryScreen", "cDailyPlayManager", "cLeaderboardScreen",
        "cNotEnoughVitalitysPopup", "cFreshmanScreen", "cInfiniteLeaderboardScreen", "cSchoolOpenNoticeScreen",
        "cNationaldayChestScreen", "cChristmasChestScreen", "cNewYearBorunChestScreen", "cNewYearJetskiChestScreen",
        "cNewRolesChestScreen", "cClearUserDataSecondScreen"};
    // A set drops repeated names, so a size of 57 also shows that no name is listed twice. The
    // subtraction of sizes further down relies on that.
    ASSERT_EQ(wiped.size(), 57u);

    ASSERT_TRUE(engine::World::Get().LoadScene("Main"));
    RunFrames(2);
    std::set<std::string> before;
    // The map is keyed by type_index, so the readable name is asked of the registered instance,
    // which therefore has to be alive at this point.
    for (const auto& [type, ref] : Main::m_InitialisedClasses) before.insert(ref->TypeName());
    for (const auto& name : wiped) EXPECT_TRUE(before.count(name)) << name << " is not in the game scene";

    Main::WipeSaveData();
    std::set<std::string> kept;
    for (const auto& [type, ref] : Main::m_InitialisedClasses) kept.insert(ref->TypeName());
    for (const auto& name : kept) EXPECT_FALSE(wiped.count(name)) << name << " was not removed";
    // Each wiped name was in the scene and none was kept, so matching sizes mean that nothing else
    // was removed. With 70 types before, for example, exactly 13 would have to remain.
    EXPECT_EQ(kept.size(), before.size() - wiped.size());
    EXPECT_TRUE(kept.count("cSaveDataManager"));
    EXPECT_TRUE(kept.count("cSDKManager"));
    EXPECT_TRUE(kept.count("cQualityManager"));

    LogCapture log;
    ASSERT_TRUE(engine::World::Get().LoadScene("Main"));
    RunFrames(2);  // the pages, with the screens on them, are made in the first frames
    std::set<std::string> duplicates;
    // Cuts out the text between the first pair of brackets, the type of the new instance. In
    // "Class AudioB (cAudioManager) already" the brackets are at 13 and 27, so 13 characters are
    // taken from position 14. An object name that itself held a bracket would break this.
    for (const auto& line : DuplicateLines(log)) duplicates.insert(line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1));
    // Equality checks both directions: a wiped type that still logs fails, and so does a kept type
    // that registers silently.
    EXPECT_EQ(duplicates, kept);
}

TEST_F(Registry, SdkManagerCreatesTheHelpersAndDropsTwoWhenDestroyed) {
    auto* sdk = Make<cSDKManager>("SDKManager");
    EXPECT_EQ(Main::SDKManager.get(), sdk);
    EXPECT_TRUE(Main::IAPHelper);
    EXPECT_TRUE(Main::CouponHelper);
    EXPECT_TRUE(Main::ScreenEventHelper);
    EXPECT_TRUE(Main::SaveHelper);
    EXPECT_TRUE(Main::PlayerSettings);

    // Two of the five helper fields are cleared with the manager. The other three must stay
    // filled, so a change to its clean-up must not empty them all.
    engine::DestroyImmediate(&sdk->gameObject());
    EXPECT_FALSE(Main::IAPHelper);
    EXPECT_FALSE(Main::PlayerSettings);
    EXPECT_TRUE(Main::CouponHelper);
    EXPECT_TRUE(Main::ScreenEventHelper);
    EXPECT_TRUE(Main::SaveHelper);
}

TEST_F(Registry, GameManagerCreatesTheFlagManagerAndWipeKeepsIt) {
    // Shows that the field starts empty, so the flag manager found below was made by the game
    // manager.
    EXPECT_FALSE(Main::CountryFlags);
    Make<cGameManager>("GameManager");
    ASSERT_TRUE(Main::CountryFlags);
    // No frame has run yet, so the manager is still in its initial state.
    EXPECT_EQ(Main::GameManager->m_State, cGameManager::LOADING);
    Main::WipeSaveData();  // tells the flag manager; the field stays
    EXPECT_TRUE(Main::CountryFlags);
}

TEST_F(Registry, TitleTransitionScreensStoreThemselvesByPageAndStayOutOfTheRegistry) {
    auto* forward = Make<cTitleTransitionScreen>("Forward");
    GameObject* g = GameObject::Create("Reverse");
    // A component on an inactive object does not wake until the object is activated. That leaves
    // time to set m_bReverse before the screen chooses which Main field to fill; woken at once, it
    // would take the forward field from the first screen.
    g->SetActive(false);
    auto* reverse = g->AddComponent<cTitleTransitionScreen>();
    reverse->m_bReverse = true;
    g->SetActive(true);  // wakes now, with the field set

    EXPECT_EQ(Main::TitleTransitionScreen.get(), forward);
    EXPECT_EQ(Main::TitleTransitionReverseScreen.get(), reverse);
    EXPECT_EQ(Registered<cTitleTransitionScreen>(), nullptr);
}

TEST_F(Registry, TheGameSceneFillsEveryField) {
    LogCapture log;
    ASSERT_TRUE(engine::World::Get().LoadScene("Main"));
    RunFrames(2);
    std::vector<std::string> empty;
    const auto fields = Main::FieldStates();
    // An exact count, so that a shortened list cannot slip through the loop below, which looks
    // just at the fields it is given. Adding a field to the list means changing this number.
    EXPECT_EQ(fields.size(), 86u);
    for (const auto& [name, filled] : fields)
        if (!filled) empty.push_back(name);
    EXPECT_TRUE(empty.empty()) << "not set: " << ::testing::PrintToString(empty);
    // On a first load each type may register once; two instances of one manager in the scene would
    // show up here.
    EXPECT_TRUE(DuplicateLines(log).empty());
    EXPECT_TRUE(log.Lines(LogType::Error).empty()) << ::testing::PrintToString(log.Lines(LogType::Error));
}

TEST_F(Registry, ScriptExecutionDebugMessageIsOneInformationLine) {
    // The key type is arbitrary, as the message printed is the stored text alone.
    Main::m_ScriptExecutionDebugMessage[std::type_index(typeid(int))] = "abc";
    LogCapture log;
    Main::ShowScriptExecutionDebugMessage();
    EXPECT_EQ(log.Lines(LogType::Log), std::vector<std::string>{"abc"});
}
