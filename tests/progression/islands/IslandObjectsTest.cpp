// The home island objects on the game scene: the shipped templates and the validator's refusals,
// stage visibility from the record, the character's entry and footsteps, the jetski and trophy,
// the fidgets, and stage builds driven through the real stage clips and character animator from
// StartHouseUpgrade to their end, including a stage without clips and an animator that never
// ends its build.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/input/cInputManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Transform.h"
#include "presentation/hud/cPickupManager.h"
#include "presentation/jetski/cJetski.h"
#include "progression/cMetagameManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandContentValidator.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradeStage.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eIsland;
using Enums::eIslandUpgrade;

// Indexed by the integer value of eIsland, so the order must follow the enum: entry 0 is RUKO's
// template, entry 1 SELVA's. A new island needs its entry here, as the loops below run up to
// eIsland::COUNT.
constexpr const char* kTemplates[] = {"Houses/Ruko_Home", "Houses/Selva_Home", "Houses/Borun_Home", "Houses/Pimlo_Home",
                                      "Houses/Tavi_Home"};

class IslandObjects : public GameSceneFixture {
protected:
    // The scene is booted and settled before each test body, so a body can use Player(), Game()
    // and the Main managers from its first line.
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
    }
    // The island from its template, shown with its jetski and the equipped character entering
    // from the left.
    static cIsland* MakeIsland(eIsland island, bool withCharacter = true) {
        // Null when the template doesn't load or its root carries no cIsland. With withCharacter
        // false the jetski still stays shown, as the just-unlocked SELVA below expects.
        engine::GameObject* root = engine::Prefab::Instantiate(std::string(kTemplates[static_cast<int>(island)]));
        cIsland* made = root ? root->GetComponent<cIsland>() : nullptr;
        if (!made) return nullptr;
        made->SetIslandEnabled(true);
        made->ToggleJetski(true);
        made->ToggleCharacter(withCharacter, true, true);
        return made;
    }
    static bool InputOn() { return Main::InputManager->IsEventSystemEnabled(); }
    static cIslandUpgradesScreen& BuildPage() { return *cIsland::UpgradesScreen(); }
    // Needs an island whose character is shown, since both pointers are followed without a check.
    static engine::Animator& AnimatorOf(cIsland& island) { return *island.m_Character->m_Animator; }

    struct Build {
        int pickups = 0;     // build-bar icons launched
        int stars = 0;       // UPGRADE_STAR sounds
        bool hammered = false;  // the hammer effect showed during the build
        bool inputOff = false;  // UI input was off during the build
        double seconds = 0;  // until the build had ended
        // Stays false when the limit ran out first. seconds is then still 0, which would read as
        // an immediate end, so tests assert ended before they look at the other results.
        bool ended = false;
    };
    // Books house level `level` of RUKO as a purchase does, starts its build and runs frames until
    // the build has ended (input on, the build page no longer upgrading, the island done watching).
    Build RunHouseBuild(cIsland& island, int level, double limit = 20) {
        // The level is stored before the build starts, the order in which a purchase does it.
        // Levels count from 0, so level 1 is UPGRADE_2 and the stage named House_2.
        Player().SetIslandHouseUpgrade(eIsland::RUKO, static_cast<eIslandUpgrade>(level));
        // Set by hand because no purchase on the page has set it. The loop below waits for the
        // build to clear it again.
        BuildPage().m_bCurrentlyUpgrading = true;
        UI().ShowPage(cPage::BOSS_BAR_SCREEN);
        // Made before the build starts, so the feed holds the sounds of this build from its first
        // frame.
        testing_support::AudioFeed audio;
        cPickupManager& pickups = *Main::PickupManager;
        using Type = cPickupManager::ePickupType;
        // The baseline for the count below: icons already flying before this build are not taken
        // for its own.
        int inFlight = pickups.IconsInFlight(Type::BUILD_BAR);
        Build build;
        island.StartHouseUpgrade(static_cast<eIslandUpgrade>(level));
        // Time is counted in frames of 1/60 s, so the default limit of 20 allows about 1200
        // frames. t is the time before the frame just run: an end seen after the first frame gives
        // 0 seconds, after the third 2/60.
        for (double t = 0; t < limit; t += 1.0 / 60.0) {
            RunFrames(1);
            const int now = pickups.IconsInFlight(Type::BUILD_BAR);
            // Adds up the rises and ignores the falls. With counts of 0, 1, 1, 0 the sum is 1, so
            // an icon that lands is not subtracted again.
            build.pickups += std::max(0, now - inFlight);
            inFlight = now;
            // Read anew each frame, because the island may have no character at that moment.
            const engine::GameObject* hammer = island.m_Character ? island.m_Character->m_HammerFX.get() : nullptr;
            // Both flags latch: once seen in some frame they stay true, although the effect and
            // the input lock are gone by the end of the build.
            build.hammered = build.hammered || (hammer && hammer->activeInHierarchy());
            build.inputOff = build.inputOff || !InputOn();
            // The three signs must hold in the same frame. Input alone being on doesn't count as
            // the end while the page or the island still regards the build as running.
            if (InputOn() && !BuildPage().m_bCurrentlyUpgrading && !island.m_bBuildRunning) {
                build.seconds = t;
                build.ended = true;
                break;
            }
        }
        build.stars = audio.Count(cAudioManager::UPGRADE_STAR);
        return build;
    }
};

// --- templates ---

class IslandTemplates : public testing_support::WorldFixture {};

// The validator returns its problems as text and an empty list means a valid template. Comparing
// with an empty vector makes a failure print the problems themselves. The second half feeds it a
// copy of RUKO's template with two edits, one per expected message.
TEST_F(IslandTemplates, TheShippedTemplatesAreValidAndAMissingStageIsNamedWithItsFile) {
    for (int i = 0; i < static_cast<int>(eIsland::COUNT); ++i) {
        SCOPED_TRACE(kTemplates[i]);
        EXPECT_EQ(cIslandContentValidator::ValidateTemplate(kTemplates[i], static_cast<eIsland>(i)), std::vector<std::string>());
    }
    EXPECT_EQ(cIslandContentValidator::ValidateCustomisationScene(cIslandManager::kCustomisationScene), std::vector<std::string>());
    EXPECT_EQ(cIslandContentValidator::ValidateTemplate(kTemplates[1], eIsland::RUKO),
              std::vector<std::string>{"Houses/Selva_Home: m_IslandType is SELVA, the template is RUKO's"});

    // RUKO without its third house stage, and a props stage whose build never finishes.
    testing_support::AssetsOverlay assets;
    std::string text = assets.Original("Houses/Ruko_Home.json");
    // The searched text is 17 characters long, the count replaced below. The stage is renamed
    // rather than removed, so the island's reference to House/House_3 finds nothing.
    const size_t house3 = text.find("\"name\": \"House_3\"");
    ASSERT_NE(house3, std::string::npos);
    text.replace(house3, 17, "\"name\": \"House_Three\"");
    // Searched after the first replacement, since the longer name has moved everything behind it.
    // The inner find starts the search at Props_2, so the first matching event after that name is
    // the one changed. If the name is absent, the outer find fails too and the assertion stops the
    // test.
    const size_t finished = text.find("\"int\": 3", text.find("\"name\": \"Props_2\""));
    ASSERT_NE(finished, std::string::npos);
    // The expected message shows the effect: with 2 in place of 3 the clip has no BUILD_FINISHED
    // event left.
    text.replace(finished, 8, "\"int\": 2");
    assets.Replace("Houses/Ruko_Home.json", text);
    // The cache is cleared together with the path, otherwise the template already loaded by the
    // loop above could be served in place of the edited one.
    engine::Application::SetAssetsPath(assets.Path());
    engine::Resources::ClearCache();
    const std::vector<std::string> problems = cIslandContentValidator::ValidateTemplate(kTemplates[0], eIsland::RUKO);
    // Path and cache are put back before the result is checked and before the overlay goes out of
    // scope, so later tests read the shipped assets again.
    engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
    engine::Resources::ClearCache();
    // The whole list is compared, so an extra problem or another order fails as well. The index in
    // the message counts from 0: m_HouseStage[2] is House_3.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Houses/Ruko_Home: m_HouseStage[2] names no stage of the template ('House/House_3')",
                            "Houses/Ruko_Home: Ruko_Home/Props/Props_2: the build clip 'Props_2_Build' has 0 BUILD_FINISHED events, not 1",
                        }));
}

// --- the island ---

TEST_F(IslandObjects, StagesShowFromTheStoredLevelsAndTheTemplatesLoadClean) {
    // Stored before the islands are made, so that enabling SELVA picks the level up from the
    // record. The log capture also starts before them, to catch errors of loading.
    Player().SetIslandHouseUpgrade(eIsland::SELVA, eIslandUpgrade::UPGRADE_3);
    testing_support::LogCapture log;
    std::vector<cIsland*> islands;
    for (int i = 0; i < static_cast<int>(eIsland::COUNT); ++i) islands.push_back(MakeIsland(static_cast<eIsland>(i)));
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>());
    cIsland& selva = *islands[1];
    // UPGRADE_3 is level 2, so the house shows stages 0, 1 and 2 together: a later stage adds to
    // the earlier ones. The props have no stored level here and show stage 0 alone.
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(selva.HouseStage(level)->gameObject().activeSelf(), level <= 2);
        EXPECT_EQ(selva.PropsStage(level)->gameObject().activeSelf(), level == 0);
    }
    // A stage with a loop clip loops it once shown.
    cIslandUpgradeStage& props2 = *selva.PropsStage(1);
    // Index 1 is Props_2, hidden at the stored level, so it is shown by hand to start its loop.
    props2.ToggleVisiblity(true);
    EXPECT_TRUE(props2.GetComponent<engine::Animation>()->IsPlaying("Props_2_Loop"));
}

TEST_F(IslandObjects, TheCharacterEntersWithItsFootstepsAndAJustUnlockedIslandShowsOnlyItsJetski) {
    testing_support::AudioFeed audio;
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    ASSERT_TRUE(ruko.m_Character);
    EXPECT_EQ(ruko.m_Character->m_Character, Player().CharacterEquipped());
    // The character hangs under the island's holder. The build tests check the same parent to see
    // that it is back after a build.
    EXPECT_EQ(ruko.m_Character->transform().parent(), &ruko.m_CharacterHolder.get()->transform());
    EXPECT_EQ(ruko.m_nFidgetCount, 8);
    // The first fidget comes after the shortest wait; later waits are drawn between the minimum
    // and the maximum.
    EXPECT_EQ(ruko.m_fFidgetTime, ruko.m_fFidgetTimeMin);
    ASSERT_TRUE(ruko.m_Jetski);
    EXPECT_EQ(ruko.m_Jetski->m_Type, Player().JetskiEquipped());
    // Returns the delays of the footsteps heard since the last call and empties the feed, so each
    // check sees the newest entry alone. An empty list means that no footstep was played.
    auto footsteps = [&] {
        std::vector<float> delays;
        for (const engine::AudioEvent& e : audio.Of(engine::AudioEvent::Kind::Play))
            if (testing_support::AudioFeed::SoundName(e.clip) == "ISLAND_CHANGE_FOOTSTEP") delays.push_back(e.delay);
        audio.Clear();
        return delays;
    };
    EXPECT_EQ(footsteps(), std::vector<float>{cIsland::FOOTSTEP_DELAY_LEFT});
    // Takes the character and the jetski away, and clears the island for the next entry.
    ruko.ToggleCharacter(false, true, false);
    EXPECT_FALSE(ruko.m_Character);
    EXPECT_FALSE(ruko.m_Jetski);
    // The second argument is the side: false enters from the right, which has its own footstep
    // delay.
    ruko.ToggleCharacter(true, false, false);
    EXPECT_EQ(footsteps(), std::vector<float>{cIsland::FOOTSTEP_DELAY_RIGHT});
    ruko.ToggleCharacter(false, true, false);
    // In the intro the same entry from the left makes no footstep. The state is set back right
    // after the call, before the check.
    Game().m_State = cGameManager::INTRO_SCENE;
    ruko.ToggleCharacter(true, true, false);
    Game().m_State = cGameManager::TITLE_SCREEN;
    EXPECT_EQ(footsteps(), std::vector<float>());

    // Just unlocked: the jetski without the character.
    cIsland& selva = *MakeIsland(eIsland::SELVA, false);
    EXPECT_FALSE(selva.m_Character);
    ASSERT_TRUE(selva.m_Jetski);
    EXPECT_TRUE(selva.m_Jetski->gameObject().activeInHierarchy());
}

TEST_F(IslandObjects, AnotherEquippedJetskiReplacesTheShownOneAndTheTrophyShowsAtFirstPlace) {
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    cJetski* first = ruko.m_Jetski.get();
    ASSERT_NE(first, nullptr);
    // With the equipped type unchanged the shown object is kept, which the pointer comparison
    // proves; a rebuilt jetski of the same type would fail here.
    ruko.UpdateJetskiModel();
    EXPECT_EQ(ruko.m_Jetski.get(), first);
    // Picks a type that differs from the equipped one whatever the player starts with, so the
    // second update has something to replace.
    const auto other = Player().JetskiEquipped() == Enums::eJetski::JETSKI_2 ? Enums::eJetski::JETSKI_3 : Enums::eJetski::JETSKI_2;
    Player().SetJetskiEquipped(other);
    ruko.UpdateJetskiModel();
    ASSERT_TRUE(ruko.m_Jetski);
    EXPECT_EQ(ruko.m_Jetski->m_Type, other);
    EXPECT_FALSE(first->gameObject().activeSelf());  // back in its pool
    const auto& setup = Main::MetagameManager->GetJetskiSetup(other);
    // The holder is moved too, to the position set for the new type.
    EXPECT_EQ(ruko.m_JetskiHolder.get()->transform().localPosition(), setup.m_JetskiIslandPosition);

    engine::GameObject* trophy = ruko.m_LeaderboardTrophy.get();
    ASSERT_NE(trophy, nullptr);
    // A standing of 1 is first place. Changing the record doesn't touch the trophy by itself here;
    // the island is enabled again after each change to read it.
    Player().SetLeagueStanding(eIsland::RUKO, 1);
    ruko.SetIslandEnabled(true);
    EXPECT_TRUE(trophy->activeSelf());
    Player().SetLeagueStanding(eIsland::RUKO, 2);
    ruko.SetIslandEnabled(true);
    EXPECT_FALSE(trophy->activeSelf());
}

TEST_F(IslandObjects, FidgetsDrawEveryIndexOnceBeforeARepeatAndAlternateWithThePendingCallToAction) {
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    RunFrames(2);  // the character's props are made
    ruko.m_FidgetShuffleBag.InitialiseRandom("fidgets");
    engine::Animator& animator = AnimatorOf(ruko);
    // One fidget now: "F<index>" for an ordinary one, "CTA" for the call to action's.
    auto fidget = [&]() -> std::string {
        // Moves the timer just past its wait and calls Update directly. No frame runs in between,
        // so the animator has not yet used up the triggers when they are read below.
        ruko.m_fFidgetTimer = ruko.m_fFidgetTime + 0.01f;
        ruko.Update();
        EXPECT_GE(ruko.m_fFidgetTime, ruko.m_fFidgetTimeMin);
        EXPECT_LE(ruko.m_fFidgetTime, ruko.m_fFidgetTimeMax);
        std::string what;
        // Should both triggers be set, the result is joined, such as "CTAF3", and matches none of
        // the ordinary names; with neither set it is empty.
        if (animator.GetTrigger(ruko.CTA_FIDGET)) what = "CTA";
        if (animator.GetTrigger(ruko.FIDGET)) what += "F" + std::to_string(static_cast<int>(animator.GetFloat(ruko.FIDGET_BLEND)));
        // Cleared by hand, since a trigger left set would show up again in the next call's result.
        animator.ResetTrigger(ruko.CTA_FIDGET);
        animator.ResetTrigger(ruko.FIDGET);
        return what;
    };
    // With no call to action pending, each draw is an ordinary fidget and the bag alone decides
    // the index.
    Player().SetCharacterSelectCTA(false);
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<std::string> drawn;
        for (int i = 0; i < ruko.m_nFidgetCount; ++i) drawn.push_back(fidget());
        // The order within a cycle is random, so the draws are sorted first. Eight draws must give
        // F0 to F7 once each, and three cycles show that the bag refills properly.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<std::string>{"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7"})) << "cycle " << cycle;
    }
    // The call to action pending: every other fidget is its own.
    Player().SetCharacterSelectCTA(true);
    // Puts the alternation at a known start, so the call to action comes first and the expected
    // row begins with C.
    ruko.m_ForceCTAFidgetToggle = true;
    std::vector<std::string> kinds;
    for (int i = 0; i < 6; ++i) kinds.push_back(fidget().substr(0, 1));
    EXPECT_EQ(kinds, (std::vector<std::string>{"C", "F", "C", "F", "C", "F"}));
    // Not on the build page.
    Game().m_State = cGameManager::BUILD_SCREEN;
    // The call to action is still pending here, yet on the build screen the four fidgets in a row
    // are ordinary.
    kinds.clear();
    for (int i = 0; i < 4; ++i) kinds.push_back(fidget().substr(0, 1));
    Game().m_State = cGameManager::TITLE_SCREEN;
    EXPECT_EQ(kinds, std::vector<std::string>(4, "F"));

    // The build page ends the call to action's fidget of a character wearing its sticker.
    ruko.EnteredIslandUpgradeScreen();
    EXPECT_FALSE(animator.GetTrigger(ruko.CTA_FIDGET_END));
    // The same call does nothing to the trigger without the sticker and sets it with the sticker,
    // so the sticker is the condition tested.
    ruko.m_Character->SummonSticker();
    ruko.EnteredIslandUpgradeScreen();
    EXPECT_TRUE(animator.GetTrigger(ruko.CTA_FIDGET_END));
}

// --- builds ---

TEST_F(IslandObjects, AHouseLevelIsBuiltThroughTheStageClipAndTheCharacterAnimatorToItsEnd) {
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    RunFrames(90);  // the entry has played
    cIslandUpgradeStage& stage = *ruko.HouseStage(1);
    EXPECT_FALSE(stage.gameObject().activeSelf());
    // Read before the build to give the bounds below. With a clip of 3 s, the build would have to
    // end after 3 s and before 3 s plus the safety margin.
    const float clip = stage.BuildClipLength();
    testing_support::LogCapture log;
    const Build build = RunHouseBuild(ruko, 1);
    ASSERT_TRUE(build.ended);
    EXPECT_TRUE(build.inputOff);
    EXPECT_EQ(build.pickups, 1);
    EXPECT_EQ(build.stars, 1);
    EXPECT_TRUE(build.hammered);
    EXPECT_TRUE(stage.gameObject().activeSelf());
    // Ended by the animator, after the clip and the character's finishing pose, well before the
    // safety time-out.
    EXPECT_GT(build.seconds, clip);
    EXPECT_LT(build.seconds, clip + cIsland::BUILD_SAFETY_MARGIN);
    EXPECT_FALSE(log.Contains("did not end"));
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>());
    // RunHouseBuild returns in the frame the build ends, when the animator can still be in its
    // finishing state. Ten more frames bring it to Idle and the hammer effect is off.
    RunFrames(10);  // past the short finishing state
    EXPECT_TRUE(AnimatorOf(ruko).GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(ruko.m_Character->m_HammerFX->activeSelf());
}

TEST_F(IslandObjects, AStageWithoutClipsEndsItsBuildAtOnce) {
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    RunFrames(90);
    cIslandUpgradeStage& stage = *ruko.HouseStage(2);
    // Destroyed at once, so the component is gone before the build starts. The stage keeps its own
    // reference to it, which is cleared separately on the next line.
    engine::DestroyImmediate(stage.GetComponent<engine::Animation>());
    stage.m_Animation.Set(nullptr);
    testing_support::LogCapture log;
    const Build build = RunHouseBuild(ruko, 2);
    ASSERT_TRUE(build.ended);
    // Two sixtieths means the end was seen by the third frame at the latest.
    EXPECT_LE(build.seconds, 2.0 / 60.0);
    EXPECT_EQ(build.pickups, 0);
    EXPECT_TRUE(stage.gameObject().activeSelf());
    // The character is under the island's holder after a skipped animation too, not left at the
    // stage.
    EXPECT_EQ(ruko.m_Character->transform().parent(), &ruko.m_CharacterHolder.get()->transform());
    EXPECT_EQ(log.Count("Skip upgrade animation for character " + engine::EnumToString(Player().CharacterEquipped()) +
                        " -> animation clip not assigned!"),
              1);
}

TEST_F(IslandObjects, ABuildWhoseAnimatorNeverEndsItGivesInputBackAfterTheSafetyTimeOut) {
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    RunFrames(90);
    cIslandUpgradeStage& stage = *ruko.HouseStage(3);
    // This must stay below the 20 s limit of RunHouseBuild, or the helper would give up before the
    // time-out could end the build.
    const float timeout = stage.BuildClipLength() + cIsland::BUILD_SAFETY_MARGIN;
    // The character's controller has no build states: nothing ends the build.
    ruko.m_Character->m_Animator->setRuntimeAnimatorController(engine::AnimatorController::Load("Animators/CharacterSelect"));
    testing_support::LogCapture log;
    const Build build = RunHouseBuild(ruko, 3);
    ASSERT_TRUE(build.ended);
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(build.seconds, timeout, 0.05);
    EXPECT_EQ(build.pickups, 1);  // the clip itself finished
    EXPECT_EQ(log.Count("Island upgrade -> Ruko_Home/House/House_4: the build animation did not end within"), 1);
    // The time-out also puts the character back: its home animator is current again and it stands
    // under the island's holder.
    EXPECT_EQ(ruko.m_Character->m_CurrentAnimator, ruko.m_Character->m_HomeAnimator);
    EXPECT_EQ(ruko.m_Character->transform().parent(), &ruko.m_CharacterHolder.get()->transform());
}

TEST_F(IslandObjects, AMissingStageIsLoggedWithTheIslandAndTheBuildStillEnds) {
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    // Index 4 is the fifth stage, reported as UPGRADE_5. The island's reference is cleared; the
    // stage object itself stays in the template.
    ruko.m_HouseStage[4].Set(nullptr);
    testing_support::LogCapture log;
    const Build build = RunHouseBuild(ruko, 4);
    ASSERT_TRUE(build.ended);
    EXPECT_EQ(log.Count("Island upgrade -> Ruko_Home: no house stage UPGRADE_5; the build ends at once"), 1);
}

// A stage with a fault of its content: the log names it and the build still ends.
struct BrokenStage {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Runs on RUKO's House_2 after the entry and before the build starts.
    std::function<void(cIslandUpgradeStage&)> breakIt;
    std::string logged;  // the line, or its start
    bool timesOut;       // ended by the safety time-out
};

class BrokenStages : public IslandObjects, public testing::WithParamInterface<BrokenStage> {};

TEST_P(BrokenStages, AreLoggedByPathAndTheBuildStillEnds) {
    const BrokenStage& c = GetParam();
    cIsland& ruko = *MakeIsland(eIsland::RUKO);
    RunFrames(90);
    cIslandUpgradeStage& stage = *ruko.HouseStage(1);
    c.breakIt(stage);
    // Measured after the fault is put in, since a fault that changes the clip could change its
    // length and with it the expected time-out.
    const float clip = stage.BuildClipLength();
    testing_support::LogCapture log;
    const Build build = RunHouseBuild(ruko, 1);
    ASSERT_TRUE(build.ended);
    EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.Lines());
    // Checked in both directions: a case that should end by itself fails if the time-out had to
    // step in, and the other way round.
    EXPECT_EQ(log.Contains("did not end within"), c.timesOut);
    if (c.timesOut) {
        EXPECT_NEAR(build.seconds, clip + cIsland::BUILD_SAFETY_MARGIN, 0.05);
    }
    // Whatever the fault, the level that was bought is visible afterwards.
    EXPECT_TRUE(stage.gameObject().activeSelf());
}

// Three faults are logged and the build ends without the time-out. In the last one the disabled
// stage no longer receives the clip's events, so nothing reports the build as finished and the
// time-out ends it.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenStages,
    testing::Values(
        BrokenStage{"NoCharacterHolder", [](cIslandUpgradeStage& s) { s.m_CharacterHolder.Set(nullptr); },
                    "House upgrade -> character holder is null -> animation: House_2_Build", false},
        BrokenStage{"MissingBuildClip", [](cIslandUpgradeStage& s) { s.GetComponent<engine::Animation>()->setClip("House_2_Gone"); },
                    "House upgrade -> Ruko_Home/House/House_2: the build clip 'House_2_Gone' is missing; the build ends at once", false},
        BrokenStage{"MissingLoopClip", [](cIslandUpgradeStage& s) { s.m_LoopedAnimation = "House_2_Smoke"; },
                    "Trying to play House_2_Smoke, but the animation clip is missing. -> House", false},
        BrokenStage{"EventsWithoutTheirTarget", [](cIslandUpgradeStage& s) { s.SetEnabled(false); },
                    "AnimationEvent 'SetCharacterBuildAnim' on animation of 'Ruko_Home/House/House_2' has no receiver!", true}),
    [](const testing::TestParamInfo<BrokenStage>& info) { return std::string(info.param.name); });

}  // namespace
