// Pausing a race and coming back: the resume ramp raises the time scale along its curve over 3 s
// of real time whatever the time scale, ends at exactly 1 with the physics step back at 0.02 s
// (also when the race completes during it), the paid revive and its refusals, and the return of
// the application from the background.
#include <gtest/gtest.h>

#include <string>

#include "tests/race/RaceSceneFixture.h"
#include "core/ui/cPopupManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioListener.h"
#include "engine/objects/World.h"
#include "presentation/audio/cAudioManager.h"

namespace {

using namespace race_scene;

// Drives a running race through its pauses: PauseGame, the revive offer or the infinite mode
// introduction stops it, and the matching resume or close call starts the ramp. The tests read
// m_bIsPaused, m_bResuming and the engine's time scale to tell the stages apart. A resumed race is
// no longer paused but still stands at scale 0 until frames have run.
class PauseAndResume : public RaceSceneFixture {
protected:
    // Must return void, because ASSERT_TRUE leaves the function with a plain return.
    void StartRunningRace(std::function<void(Record&)> prepare = Veteran) {
        PrepareRace(std::move(prepare));
        ASSERT_TRUE(RunUntilRacing());
        RunSeconds(1.0);
    }
    static cPopupManager& Popups() { return *Main::PopupManager; }
};

TEST_F(PauseAndResume, ThePausePageStopsTheRaceUntilResumed) {
    StartRunningRace();
    Race().PauseGame();
    EXPECT_TRUE(Race().m_bIsPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(UI().IsPageActive(cPage::PAUSE_SCREEN));
    EXPECT_TRUE(Main::AudioManager->AreSoundsPaused());
    EXPECT_TRUE(engine::AudioListener::pause());
    // The five seconds still pass in frames, so an unchanged racing time shows that the race clock
    // follows the time scale and not real time.
    const float clock = Race().m_fRacingTime;
    RunSeconds(5.0);
    EXPECT_EQ(Race().m_fRacingTime, clock);

    // Pauses are not counted: after two of them a single ResumeGame is enough.
    Race().PauseGame();  // a second pause changes nothing
    Race().ResumeGame();
    EXPECT_FALSE(Race().m_bIsPaused);
    EXPECT_TRUE(Race().m_bResuming);
    EXPECT_FALSE(Main::AudioManager->AreSoundsPaused());
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // until the ramp raises it
}

TEST_F(PauseAndResume, TheRampFollowsItsCurveInRealTimeAndEndsAtExactlyOne) {
    StartRunningRace();
    Race().PauseGame();
    Race().ResumeGame();
    const engine::AnimationCurve& curve = Race().m_ResumeTransitionCurve;
    // Frames of 1/60 s: the ramp's progress is the real time since the resume over 3 s.
    for (int frames : {30, 60, 45, 30}) {
        // The steps add up to 30, 90, 135 and 165 frames, or 0.5, 1.5, 2.25 and 2.75 s, all inside
        // the 3 s ramp. The 20 frames after the loop bring it to 185, about 3.08 s, just past the
        // end.
        RunFrames(frames);
        const float t = Race().m_fResumeTransitionTimer;
        if (!Race().m_bResuming) break;
        EXPECT_NEAR(engine::Time::timeScale(), curve.Evaluate(t / 3.0f), 1e-5f) << "at " << t << " s";
        // The physics step shrinks with the time scale, so at scale 0.5 it would be 0.01 s.
        EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * engine::Time::timeScale(), 1e-7f);
        EXPECT_EQ(Race().m_fTimeScale, engine::Time::timeScale());
    }
    RunFrames(20);
    EXPECT_FALSE(Race().m_bResuming);
    // The timer is held at the ramp's length and does not keep the overshoot of the last frame.
    EXPECT_EQ(Race().m_fResumeTransitionTimer, 3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(PauseAndResume, ACurveThatStopsShortStillEndsAtOne) {
    StartRunningRace();
    // This curve ends at 0.5, so the final 1 cannot come from evaluating it. After 120 frames the
    // ramp is at 2 of 3 s, and 0.5 times 2/3 gives the 1/3 expected below; 190 frames are about
    // 3.17 s, past the end.
    Race().m_ResumeTransitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    Race().PauseGame();
    Race().ResumeGame();
    RunFrames(120);
    EXPECT_NEAR(engine::Time::timeScale(), 1.0f / 3.0f, 1e-3f);
    RunFrames(70);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(PauseAndResume, CompletionDuringTheRampLeavesScaleOneAndTheNormalStep) {
    StartRunningRace();
    Race().PauseGame();
    Race().ResumeGame();
    RunFrames(60);
    // After 60 frames the ramp is 1 s into its 3. Both assertions make sure the race completes in
    // the middle of it, since otherwise the checks below would hold without completion doing
    // anything.
    ASSERT_TRUE(Race().m_bResuming);
    ASSERT_LT(engine::Time::timeScale(), 1.0f);
    Race().RaceComplete(true);
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_FALSE(Race().m_bResuming);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

// ---------------------------------------------------------------- the revive offer

struct ReviveCase {
    const char* name;
    bool offerOpen;  // the race offered the revive (popup current, game paused)
    int gems;
    bool revived;
    int gemsAfter;
    bool pausedAfter;
};

class Revive : public PauseAndResume, public ::testing::WithParamInterface<ReviveCase> {};

// The first revive costs 2 gems and a paid one raises the next price to 4. With 5 gems the offer
// leaves 3; with 1 gem nothing is taken, the price stays at 2 and the race resumes without a
// revive.
TEST_P(Revive, AReviveIsPaidOrNotGiven) {
    const ReviveCase& c = GetParam();
    StartRunningRace();
    Player().SetGems(c.gems);
    ASSERT_EQ(Player().NeedGems(), 2);
    // Both branches pause the game, so the last case shows that being paused is not enough:
    // without an open offer the confirmation takes no gems and leaves the pause in place.
    if (c.offerOpen) Race().Rebirth();
    else Race().PauseGame();

    Race().Rebirth_Confirm();
    EXPECT_EQ(Player().Gems(), c.gemsAfter);
    // The invincibility timer is the sign that the racer was really revived, apart from the
    // payment.
    EXPECT_EQ(Human().m_fInvincibilityTimer > 0, c.revived);
    EXPECT_EQ(Player().NeedGems(), c.revived ? 4 : 2);
    EXPECT_EQ(Race().m_bIsPaused, c.pausedAfter);
    EXPECT_FALSE(Popups().IsPopupShown(cPopupManager::REBIRTH));
}

INSTANTIATE_TEST_SUITE_P(Table, Revive,
                         ::testing::Values(ReviveCase{"PaidFromMoreGems", true, 5, true, 3, false},
                                           ReviveCase{"PaidWithTheLastGems", true, 2, true, 0, false},
                                           ReviveCase{"TooFewGemsIsADecline", true, 1, false, 1, false},
                                           ReviveCase{"NoOfferNoRevive", false, 5, false, 5, true}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.name); });

TEST_F(PauseAndResume, TheReviveOfferPausesOnceAndItsCloseResumes) {
    StartRunningRace();
    Race().Rebirth();
    EXPECT_TRUE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    EXPECT_TRUE(Race().m_bIsPaused);
    Race().Rebirth();  // already paused: nothing more
    // The popup is hidden by the test itself, so what follows shows what Rebirth_Close does for
    // the race. One close ends the pause although Rebirth was called twice.
    Popups().HidePopup(cPopupManager::REBIRTH);
    Race().Rebirth_Close();
    EXPECT_FALSE(Race().m_bIsPaused);
    EXPECT_TRUE(Race().m_bResuming);
    Race().Rebirth_Close();  // not paused: nothing
    EXPECT_TRUE(Race().IsRacing());
}

// Here the close call hides the popup itself, with no HidePopup in between as in the revive
// offer's test.
TEST_F(PauseAndResume, TheInfiniteModeIntroductionPausesAndItsCloseRamps) {
    StartRunningRace();
    Race().InfiniteMode_Introduction_Start();
    EXPECT_TRUE(Popups().IsPopupShown(cPopupManager::INFINITEMODE_INTRODUCTION));
    EXPECT_TRUE(Race().m_bIsPaused);
    Race().InfiniteMode_Introduction_Close();
    EXPECT_FALSE(Popups().IsPopupShown(cPopupManager::INFINITEMODE_INTRODUCTION));
    EXPECT_FALSE(Race().m_bIsPaused);
    EXPECT_TRUE(Race().m_bResuming);
}

// ---------------------------------------------------------------- the application's return

TEST_F(PauseAndResume, ComingBackFromTheBackgroundPausesTheRace) {
    // The pause is made on the return, not on leaving, so both calls are needed in this order.
    StartRunningRace();
    engine::World::Get().SetApplicationPaused(true);
    EXPECT_FALSE(Race().m_bIsPaused);  // going away changes nothing
    engine::World::Get().SetApplicationPaused(false);
    EXPECT_TRUE(Race().m_bIsPaused);
    EXPECT_TRUE(UI().IsPageActive(cPage::PAUSE_SCREEN));
}

TEST_F(PauseAndResume, TheRacingIntroductionComesBackAlongTheRampWithoutAPausePage) {
    // This preparation takes the place of the default Veteran one, and that difference in the
    // record sends the return down the ramp and not to the pause page.
    StartRunningRace([](Record& r) { r.SetShownIntroScene(); });
    engine::World::Get().SetApplicationPaused(true);
    engine::World::Get().SetApplicationPaused(false);
    EXPECT_FALSE(Race().m_bIsPaused);
    EXPECT_TRUE(Race().m_bResuming);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(UI().IsPageActive(cPage::PAUSE_SCREEN));
    // Just over the ramp's 3 s, so the scale has reached its end value.
    RunSeconds(3.1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
