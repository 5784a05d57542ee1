// How a race ends for a racer: the finish line, death on a hazard (and not while invincible), the
// infinite mode's paid rebirth with its doubling price, the survival race won by outliving both
// opponents, and a race that completes exactly once when two of these land in one step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/race/racer/RacerEventsFixture.h"
#include "core/ui/cPopupManager.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/hud/cGameplayScreen.h"
#include "progression/characters/cCharacter.h"
#include "race/ai/cAI.h"

namespace {

using namespace race_scene;
using Enums::eRaceTypes;

// Fixture for races that end. Helpers reach the racer's handlers directly where several events
// must fall in one step, and place real volumes where the physics should find the hit.
class DeathAndFinish : public RacerEvents {
protected:
    void SetUp() override {
        RacerEvents::SetUp();
        StartOnEmptySea();
    }
    // Puts a large count of races since the last special one in place before asking for the type,
    // then confirms that the type is really current. The assertion leaves this helper alone, so a
    // calling test runs on with the failure recorded.
    static void SetRaceType(eRaceTypes type) {
        Player().SetRacesSinceNonNormalRaceType(1000);
        Player().SetNextRaceType(type);
        ASSERT_EQ(Player().CurrentRaceType(), type);
    }
    static cCamera& Camera() { return *Main::Camera; }
    // The camera runs its death animation (the finish-line framing is no curve animation).
    static bool DeathAnimationPlaying() {
        // The animating flag says that some curve animation runs; the length says which one. The
        // check therefore relies on the death animation having a length of its own.
        return Camera().m_bAnimating && Camera().m_CurrentAnimation.m_AnimationTime == Camera().m_DeathAnimation.m_AnimationTime;
    }
    // An indestructible hazard straight ahead of the racer.
    static engine::GameObject* HazardAhead(const cPlayerController& r, float distance = 3) {
        // Centred on the racer's x and 3 wide, the volume reaches 1.5 to each side, which makes
        // the hit head-on rather than a side bump. At the default distance its near face is 2.5
        // ahead.
        return Volume("Collision_Indestructable", {r.transform().position().x, 0.5f, Z(r) + distance}, {3, 3, 1});
    }
};

// ---------------------------------------------------------------- the race ends once

// Two ways the race ends, run in one step.
struct EndCase {
    const char* name;
    std::function<void()> first, second;
    bool success;  // the completion the first gives
};

class RaceEndsOnce : public DeathAndFinish, public ::testing::WithParamInterface<EndCase> {};

// Runs both ends without a step between them, so the second meets a race that is already
// completing. The camera and the completing timer show which end won: if the second were let
// through, it would replace the framing or the time set by the first.
TEST_P(RaceEndsOnce, TwoEndsInOneStepCompleteTheRaceOnceAsTheFirstSaid) {
    const EndCase& c = GetParam();
    c.first();
    c.second();
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_EQ(Camera().m_bTransitioningOffset, c.success);  // the finish-line framing
    EXPECT_EQ(DeathAnimationPlaying(), !c.success);
    // Exact comparison works because no step has run since the timer was set.
    EXPECT_FLOAT_EQ(Race().m_fCompletingTimer, c.success ? Race().m_fCompletingTime_Success : Race().m_fCompletingTime_Fail);
}

// Builds a tagged box and hands it to the racer's trigger handler itself, so the finish happens
// within the call instead of waiting for the physics.
void HumanFinishes() {
    engine::GameObject* line = engine::GameObject::Create("FinishLine");
    line->setTag("Collision_FinishLine");
    auto* box = line->AddComponent<engine::BoxCollider>();
    Main::RaceManager->m_PlayerController->OnTriggerEnter(*box);
}
void HumanDies() { Main::RaceManager->m_PlayerController->Death(1); }
// Time out is noticed in the racer's Update, so infinite mode and the empty clock have to be set
// before that call.
void TimeRunsOut() {
    Main::TitleScreen->isInfiniteMode = true;
    Main::SaveDataPlayer()->SetTimeRemain(0);
    Main::RaceManager->m_PlayerController->Update();
}

// Each pair of different ends appears in both orders, because the expected outcome follows the
// first. Running out of time in infinite mode counts as a success, like crossing the line.
INSTANTIATE_TEST_SUITE_P(Table, RaceEndsOnce,
                         ::testing::Values(EndCase{"FinishThenDeath", HumanFinishes, HumanDies, true},
                                           EndCase{"DeathThenFinish", HumanDies, HumanFinishes, false},
                                           EndCase{"FinishTwice", HumanFinishes, HumanFinishes, true},
                                           EndCase{"TimeOutThenDeath", TimeRunsOut, HumanDies, true},
                                           EndCase{"DeathThenTimeOut", HumanDies, TimeRunsOut, false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The second opponent's death already wins the race for the human, so the human's own death right
// after it must change nothing: still racing, still first, and the survival time still on the
// timer.
TEST_F(DeathAndFinish, TheSecondSurvivalDeathAndTheHumansDeathInOneStepCompleteOnceWithSuccess) {
    SetRaceType(eRaceTypes::SURVIVAL_RACE);
    Opponent(eAIPlayers::AI_1).Death(1);
    Opponent(eAIPlayers::AI_2).Death(1);
    Human().Death(1);  // on autopilot and invincible now
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_FLOAT_EQ(Race().m_fCompletingTimer, Race().m_fCompletingTime_Survival);
    EXPECT_EQ(Human().m_nFinishPosition, 1);
    EXPECT_TRUE(Human().IsRacing());
}

// ---------------------------------------------------------------- finish

TEST_F(DeathAndFinish, CrossingTheLineFirstIsTheHappyFinishAndEveryoneElseTakesTheirPlace) {
    // An opponent crosses first here, so the human comes second and still gets the finish effects
    // and a completing race. The last opponent crosses after that and takes place 3, so places are
    // still given out while the race completes.
    cPlayerController& ai = Opponent(eAIPlayers::AI_1);
    ai.CrossFinishLine();
    EXPECT_EQ(ai.m_nFinishPosition, 1);
    EXPECT_EQ(Race().m_RaceState, RaceState::RACING);  // an AI racer only takes its place
    HumanFinishes();
    EXPECT_EQ(Human().m_nFinishPosition, 2);
    EXPECT_FALSE(Human().IsRacing());
    EXPECT_TRUE(Jetski(Human()).IsPlaying(cJetski::eSlot::FinishLine));
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    Opponent(eAIPlayers::AI_2).CrossFinishLine();
    EXPECT_EQ(Opponent(eAIPlayers::AI_2).m_nFinishPosition, 3);
}

// ---------------------------------------------------------------- death

TEST_F(DeathAndFinish, TheHumanHittingAHazardDiesInPlaceAndTheRaceFails) {
    cPlayerController& r = Human();
    HazardAhead(r);
    // The racer drives into the volume under the physics; the end of its racing is the sign that
    // the hit was taken as a death.
    ASSERT_TRUE(RunUntil([&] { return !r.IsRacing(); }, 2));
    EXPECT_EQ(r.m_nFinishPosition, 0);
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_TRUE(DeathAnimationPlaying());
    // The death plays both finish-line slots of the jetski, so these slots alone do not tell a
    // finish from a death; the place of 0 and the camera do.
    EXPECT_TRUE(Jetski(r).IsPlaying(cJetski::eSlot::FinishLine) && Jetski(r).IsPlaying(cJetski::eSlot::FinishLine2));
    EXPECT_EQ(Played(r, cJetskiSounds::eSounds::DEATH), 1);
    const float z = Z(r);
    RunSeconds(1);
    EXPECT_NEAR(Z(r), z, 0.01f);  // stopped where it died
}

// Two seconds of invincibility outlast the one second run. The hazard's far face is 3.5 ahead, so
// travelling more than 5 proves the racer went through it and did not just stop short.
TEST_F(DeathAndFinish, AnInvincibleRacerPassesThroughAHazard) {
    cPlayerController& r = Human();
    r.m_fInvincibilityTimer = 2;
    const float z = Z(r);
    HazardAhead(r);
    RunSeconds(1);
    EXPECT_TRUE(r.IsRacing());
    EXPECT_GT(Z(r), z + 5);
}

// The hazard is centred at -1.5 and 3 wide, so it spans -3 to 0 and the racer at x = 0 sits
// exactly on the border. This pins the boundary case to the side bump.
TEST_F(DeathAndFinish, AHazardTouchedOnItsEdgeIsASideBumpNotADeath) {
    cPlayerController& r = Human();
    r.transform().setPosition({0, 0, Z(r)});
    // The racer's x is exactly the hazard's right edge.
    r.IndestructableCollision(engine::Bounds({-1.5f, 0.5f, Z(r)}, {3, 3, 1}), nullptr);
    EXPECT_TRUE(r.IsRacing());
    EXPECT_TRUE(r.m_bWobbling);
    EXPECT_EQ(Played(r, cJetskiSounds::eSounds::SIDE_BUMP), 1);
    EXPECT_GT(r.m_fWobbleVelocity, 0);  // pushed away from the hazard, to the right
}

// The first hit uses up the extra life and grants half a second of invincibility. The timer is
// then cleared by hand, since otherwise the second hit could be absorbed by it instead of testing
// the used life.
TEST_F(DeathAndFinish, PaddedSurvivesOneHitThenDies) {
    cPlayerController& r = Human();
    r.m_JetskiAbility = Enums::eJetskiAbilities::PADDED;
    r.m_fPadded_InvincibilityDuration = 0.5f;
    const engine::Bounds bounds({r.transform().position().x, 0.5f, Z(r)}, {3, 3, 1});
    r.IndestructableCollision(bounds, nullptr);
    EXPECT_TRUE(r.IsRacing());
    EXPECT_TRUE(r.m_bPadded_LifeUsed);
    EXPECT_FLOAT_EQ(r.m_fInvincibilityTimer, 0.5f);
    r.m_fInvincibilityTimer = 0;
    r.IndestructableCollision(bounds, nullptr);
    EXPECT_FALSE(r.IsRacing());
}

// An opponent's death is kept in the human racer's list and shown on that opponent's marker alone.
// The second call finds a racer that has already stopped, so the list must stay at one entry.
TEST_F(DeathAndFinish, AnAIDeathStopsItAndIsRecordedWhileTheRaceGoesOn) {
    cPlayerController& ai = Opponent(eAIPlayers::AI_2);
    ai.Death(1);
    EXPECT_FALSE(ai.IsRacing());
    EXPECT_EQ(ai.m_nFinishPosition, 0);
    EXPECT_EQ(Human().m_AIDied, std::vector<eAIPlayers>{eAIPlayers::AI_2});
    EXPECT_EQ(Main::GameplayScreen->AIMarkerMaterial(eAIPlayers::AI_2), Main::GameplayScreen->m_AI_Dead.get());
    EXPECT_NE(Main::GameplayScreen->AIMarkerMaterial(eAIPlayers::AI_1), Main::GameplayScreen->m_AI_Dead.get());
    ai.Death(1);  // stopped racers' deaths are not counted twice
    EXPECT_EQ(Human().m_AIDied.size(), 1u);
    EXPECT_EQ(Race().m_RaceState, RaceState::RACING);
}

TEST_F(DeathAndFinish, TheDeathBlendChoosesTheRidersFallAndTheSoundsVariantWhenItHasOne) {
    cPlayerController& r = Opponent(eAIPlayers::AI_1);
    // Death(2) expects the group's second source, so the sound must have at least two; without
    // this the check on DEATH_2 could not hold.
    ASSERT_GE(Sounds(r).m_AudioList[cJetskiSounds::DEATH]->GetCount(), 2);
    r.Death(2);
    EXPECT_EQ(Camera().m_AttachedPlayerTransform.get(), &r.m_Character->gameObject());
    EXPECT_EQ(Camera().m_AttachedPlayerTargetPosition, (engine::Vector3{0.4f, -0.8f, 3}));
    // The blend's own recording: the group's second source.
    std::vector<std::string> deaths;
    for (const std::string& clip : feed.Started(r))
        if (testing_support::AudioFeed::SoundName(clip) == "DEATH") deaths.push_back(clip);
    // Comparing the whole list also catches a second death sound started beside the chosen one.
    EXPECT_EQ(deaths, std::vector<std::string>{"DEATH_2"});
    cPlayerController& other = Opponent(eAIPlayers::AI_2);
    other.Death(9);  // no such variant: any one
    EXPECT_EQ(Played(other, cJetskiSounds::DEATH), 1);
    // With no fall for the number 9, exactly one death sound still plays and the rider's parent is
    // the mesh holder.
    EXPECT_EQ(other.m_Character->transform().parent(), &other.m_MeshHolder.get()->transform());
}

// ---------------------------------------------------------------- survival

TEST_F(DeathAndFinish, InSurvivalTheHumansDeathAfterOneOpponentIsSecondPlaceAndASuccess) {
    SetRaceType(eRaceTypes::SURVIVAL_RACE);
    Opponent(eAIPlayers::AI_1).Death(1);
    EXPECT_EQ(Race().m_RaceState, RaceState::RACING);
    Human().Death(1);
    EXPECT_EQ(Human().m_nFinishPosition, 2);
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_FLOAT_EQ(Race().m_fCompletingTimer, Race().m_fCompletingTime_Survival);
}

// Winning hands the human racer over to a cAI component with the AI_3 slot and lasting
// invincibility, so it drives on while the camera lets go of it and the race completes.
TEST_F(DeathAndFinish, OutlivingBothOpponentsWinsTheSurvivalRaceOnAutopilot) {
    SetRaceType(eRaceTypes::SURVIVAL_RACE);
    Opponent(eAIPlayers::AI_1).Death(1);
    Opponent(eAIPlayers::AI_2).Death(1);
    EXPECT_EQ(Human().m_AIPlayer, eAIPlayers::AI_3);
    EXPECT_NE(Human().GetComponent<cAI>(), nullptr);
    EXPECT_TRUE(Human().m_bPerpetualInvincibility);
    EXPECT_EQ(Human().m_nFinishPosition, 1);
    EXPECT_TRUE(Camera().m_bLeavingTarget);
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
}

// ---------------------------------------------------------------- the paid rebirth

class Rebirth : public DeathAndFinish {
protected:
    void SetUp() override {
        DeathAndFinish::SetUp();
        SetInfiniteMode(true);
        Player().SetNeedGems(2);
    }
    static cPopupManager& Popups() { return *Main::PopupManager; }
    // The human hits a hazard it straddles.
    static void Hit() {
        cPlayerController& r = Human();
        r.IndestructableCollision(engine::Bounds({r.transform().position().x, 0.5f, Z(r)}, {3, 3, 1}), nullptr);
    }
};

// Gems and price by turn: 7 with price 2 leaves 5 and price 4; 5 with price 4 leaves 1 and price
// 8; 1 cannot cover 8, so the third hit opens no popup and kills.
TEST_F(Rebirth, EachConfirmedRebirthCostsTwiceTheOneBefore) {
    Player().SetGems(7);
    cPlayerController& r = Human();
    Hit();
    ASSERT_TRUE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    EXPECT_TRUE(Race().m_bIsPaused);
    EXPECT_TRUE(r.IsRacing());
    Race().Rebirth_Confirm();
    EXPECT_EQ(Player().Gems(), 5);
    EXPECT_EQ(Player().NeedGems(), 4);
    EXPECT_FLOAT_EQ(r.m_fInvincibilityTimer, 2);
    EXPECT_FALSE(r.m_bRebirthHazardKept);
    // The confirmed rebirth leaves 2 seconds of invincibility. The wait and the two assertions
    // make sure the next hit is not swallowed by it.
    RunSeconds(5);  // the ramp back and the blinking are over
    ASSERT_TRUE(r.IsRacing());
    ASSERT_FALSE(r.IsInvinsible());
    Hit();
    Race().Rebirth_Confirm();
    EXPECT_EQ(Player().Gems(), 1);
    EXPECT_EQ(Player().NeedGems(), 8);
    // Too few gems for the next one: the hit kills.
    RunSeconds(5);
    Hit();
    EXPECT_FALSE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    EXPECT_FALSE(r.IsRacing());
}

// The popup is hidden before the close is reported. Declining costs no gems and carries out the
// kept death: place 0, the race completing and the kept hazard cleared.
TEST_F(Rebirth, ADeclinedRebirthIsTheDeathItPostponed) {
    Player().SetGems(5);
    Hit();
    Popups().HidePopup(cPopupManager::REBIRTH);
    Race().Rebirth_Close();
    EXPECT_FALSE(Human().IsRacing());
    EXPECT_EQ(Human().m_nFinishPosition, 0);
    EXPECT_EQ(Player().Gems(), 5);
    EXPECT_EQ(Race().m_RaceState, RaceState::COMPLETING);
    EXPECT_FALSE(Human().m_bRebirthHazardKept);
}

// Two gems cover the price of 2 when the hit comes, so the offer opens. Confirming must check the
// balance again, because it has dropped to 1 by then; the remaining gem is not taken.
TEST_F(Rebirth, ARebirthThatCannotBePaidIsADeclineAndKills) {
    Player().SetGems(2);
    Hit();
    Player().SetGems(1);  // spent meanwhile
    Race().Rebirth_Confirm();
    EXPECT_FALSE(Human().IsRacing());
    EXPECT_EQ(Player().Gems(), 1);
}

// Opens the dialog without any hit, so no death is waiting. Closing must tell this apart from a
// declined rebirth and leave the racer racing.
TEST_F(Rebirth, ClosingWithoutAKeptHazardKillsNobody) {
    Race().Rebirth();
    Popups().HidePopup(cPopupManager::REBIRTH);
    Race().Rebirth_Close();
    EXPECT_TRUE(Human().IsRacing());
}

// Checks both sides of the one second delay: still closed after 0.5 seconds, open after 1.1 in
// total.
TEST_F(Rebirth, TheDelayedOfferOpensAfterItsSecondsOfGameTime) {
    Human().DelayOpenRebirthDialog(1);
    RunSeconds(0.5);
    EXPECT_FALSE(Popups().IsPopupShown(cPopupManager::REBIRTH));
    RunSeconds(0.6);
    EXPECT_TRUE(Popups().IsPopupShown(cPopupManager::REBIRTH));
}

}  // namespace
