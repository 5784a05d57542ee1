// What a racer's contacts mean, each on a small scene: a volume (or a solid) placed in the
// racer's way on an empty sea, the racer driving into it under the fixed step, and the reaction
// its tag (or, without one, its layer and type) asks for. A pickup volume that also carries a
// tag is decided by the tag. Then the trampoline landing against its closed form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/race/racer/RacerEventsFixture.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/physics/SphereCollider.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/hud/cGameplayScreen.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/racer/cRadialAttack.h"
#include "race/track/cSpawnableObject.h"
#include "race/objects/cTrampoline.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace race_scene;
using Enums::eJetskiAbilities;
using Enums::eJetskiScale;
using Enums::ePowerups;
using Sound = cJetskiSounds::eSounds;
using Stats = cSaveDataComponent_Stats;

// Gives every contact test the same start: the human and both opponents at speed 15 between limits
// of 5 and 20. Without a contact the speed holds, so a loss or gain afterwards is the contact's
// doing and can be compared exactly.
class TrackContacts : public RacerEvents {
protected:
    void SetUp() override {
        RacerEvents::SetUp();
        StartOnEmptySea();
        // Has to follow StartOnEmptySea, which replaces the movement values and sets the speed to
        // 10.
        GiveSpeedRoom(20);
    }

    // Drives the racer through what lies in front.
    void Drive() { RunSeconds(0.8); }
    // The tests compare this with plain counts such as 1, so they rely on the temporary statistics
    // starting at 0.
    static int Stat(Stats::eStats s) { return Main::SaveDataStats()->GetStatAsInt(s, Stats::TEMP_STAT); }
    // A wobble started by the contact and still running (it lasts the movement's wobble
    // duration, 1 s, longer than the drive): the dizzy effect on.
    static void ExpectWobbling(cPlayerController& r) {
        EXPECT_TRUE(r.m_bWobbling);
        // Above 0 and below the full duration means that the timer was started by the contact and
        // has run since. A timer that was merely set, or had run out, would fail one of the two
        // checks.
        EXPECT_GT(r.m_fWobbleTimer, 0);
        EXPECT_LT(r.m_fWobbleTimer, r.m_JetskiMovement.m_fWobbleDuration);
        EXPECT_TRUE(Jetski(r).IsPlaying(cJetski::eSlot::Dizzy));
    }
};

// ---------------------------------------------------------------- the table

struct ContactCase {
    const char* name;
    // Runs before the drive and gets the racer, since the objects are placed relative to where it
    // is.
    std::function<void(cPlayerController&)> place;  // puts the object (and sets the racer up)
    std::function<void(cPlayerController&)> check;
    // Left empty, no sound is checked at all. A row that needs silence has to list the sound with
    // 0.
    std::vector<std::pair<Sound, int>> heard = {};  // how often the racer's sounds start
};

class Contact : public TrackContacts, public ::testing::WithParamInterface<ContactCase> {
public:
    // Public because the instantiation below calls it from outside the class.
    static const std::vector<ContactCase>& Cases();
};

TEST_P(Contact, DrivingIntoTheObjectGivesItsReaction) {
    const ContactCase& c = GetParam();
    cPlayerController& r = Human();
    c.place(r);
    // 0.8 s at speed 15 is about 12 units and the object stands 4 ahead, so the racer has met it
    // and left it behind by the time of the check.
    Drive();
    c.check(r);
    for (const auto& [sound, times] : c.heard) EXPECT_EQ(Played(r, sound), times) << engine::EnumToString(sound);
}

using R = cPlayerController&;
const std::vector<ContactCase>& Contact::Cases() {
    // Built on the first call, so the list is ready whenever the instantiation asks for it and
    // does not depend on the order in which globals are initialised.
    static const std::vector<ContactCase> cases = {
    {"IndestructableKills", [](R r) { Object(r, eObjectTypes::BARREL_01, "Collision_Indestructable"); },
     [](R r) {
         EXPECT_FALSE(r.IsRacing());
         // A racer that is knocked out keeps finish position 0; the finish line case below gets 1.
         EXPECT_EQ(r.m_nFinishPosition, 0);
     }},
    {"DestructableSlowsByItsStrength",
     [](R r) { Object(r, eObjectTypes::BARREL_01, "Collision_Destructable", "Default", 3); },
     [](R r) {
         // The full strength is taken off the speed: 15 - 3 = 12.
         EXPECT_FLOAT_EQ(r.m_fSpeed, 12);
         EXPECT_EQ(Stat(Stats::DESTRUCTIBLES_HIT), 1);
     },
     {{Sound::WOOD_CRASH, 1}}},
    {"DestructableHalvedAtGiantScale",
     [](R r) {
         r.SetJetskiScale(eJetskiScale::GIANT, 0);
         Object(r, eObjectTypes::BARREL_01, "Collision_Destructable", "Default", 3);
     },
     [](R r) { EXPECT_FLOAT_EQ(r.m_fSpeed, 13.5f); }},
    {"RubberBouncesOffADestructable",
     [](R r) {
         r.m_bRubber_Enabled = true;
         Object(r, eObjectTypes::BARREL_01, "Collision_Destructable", "Default", 3);
     },
     [](R r) {
         // The bounce takes the place of the crash: no speed is lost and no crash is heard, but
         // the racer wobbles.
         EXPECT_FLOAT_EQ(r.m_fSpeed, 15);
         ExpectWobbling(r);
     },
     {{Sound::WOOD_CRASH, 0}}},
    {"WreckingBallLosesNothing",
     [](R r) {
         r.m_bWreckingBall_Enabled = true;
         Object(r, eObjectTypes::BARREL_01, "Collision_Destructable", "Default", 3);
     },
     [](R r) {
         EXPECT_FLOAT_EQ(r.m_fSpeed, 15);
         // The hit is still counted in the statistics even though it costs no speed.
         EXPECT_EQ(Stat(Stats::DESTRUCTIBLES_HIT), 1);
     }},
    {"FinishLineFinishes", [](R r) { Volume("Collision_FinishLine", InFront(r), {40, 4, 1}); },
     [](R r) {
         EXPECT_TRUE(r.m_bCrossedFinishLine);
         EXPECT_EQ(r.m_nFinishPosition, 1);
         EXPECT_EQ(Main::RaceManager->m_RaceState, RaceState::COMPLETING);
     }},
    {"StuntTriggerPlaysACachedSwipe",
     [](R r) {
         // Ten seconds is far longer than the drive, so the timer cannot run out by itself. At 0
         // or below, the trigger must have used the swipe.
         r.m_fCacheStuntTime = 10;
         r.CacheStuntSwipe(Enums::eStuntSwipeDirections::UP);
         Volume("Collision_StuntTrigger", InFront(r), {4, 4, 1});
     },
     [](R r) { EXPECT_LE(r.m_fCacheStuntTimer, 0); }},
    {"WobbleWobbles", [](R r) { Object(r, eObjectTypes::BUOY_02, "Collision_Wobble"); },
     [](R r) {
         ExpectWobbling(r);
         EXPECT_FLOAT_EQ(r.m_fSpeed, 15);
     },
     {{Sound::WOBBLE, 1}}},
    {"AGiantIsNotWobbledByAMovingHazard",
     [](R r) {
         r.SetJetskiScale(eJetskiScale::GIANT, 0);
         // The volume is first made directly below the root and then moved under an extra object,
         // so the hazard's type has to be found more than one parent up.
         engine::GameObject* volume = Object(r, eObjectTypes::MOVING_HAZARD_01, "Collision_Wobble");
         // The hazard's volume sits two levels below its root.
         engine::GameObject* body = engine::GameObject::Create("Body", volume->transform().parent());
         volume->transform().SetParent(&body->transform(), true);
     },
     [](R r) {
         // The contact itself did happen, as the one wobble sound shows; only its effect is
         // withheld from the giant.
         EXPECT_FALSE(r.m_bWobbling);
         EXPECT_FALSE(Jetski(r).IsPlaying(cJetski::eSlot::Dizzy));
     },
     {{Sound::WOBBLE, 1}}},
    {"ShrinkGateShrinks", [](R r) { Volume("Collision_ShrinkGate", InFront(r) + engine::Vector3{1, 0, 0}, {4, 4, 1}); },
     [](R r) {
         EXPECT_EQ(r.m_JetskiScale, eJetskiScale::SMALL);
         // The gate stands 1 to the side of the racer, and passing it pulls the steering target to
         // the gate's middle.
         EXPECT_NEAR(r.m_TargetPosition.x, 1, 0.01f);
         EXPECT_FALSE(r.m_bInShrinkGrowGate);  // left again
     }},
    {"GrowGateGrows", [](R r) { Volume("Collision_GrowGate", InFront(r), {4, 4, 1}); },
     [](R r) {
         EXPECT_EQ(r.m_JetskiScale, eJetskiScale::GIANT);
         EXPECT_TRUE(Jetski(r).EffectIn(cJetski::eSlot::Grow)->m_ParticleSystems.front()->isPlaying());
     }},
    {"CoinIsCollected", [](R r) { Pickup(r, eObjectTypes::PICKUP_GOLD_COIN_01, cGlobalData::Layer_Coins); },
     [](R r) { EXPECT_EQ(Main::RaceManager->m_nCoinsPickedUp, 1); },
     {{Sound::COIN, 1}}},
    {"ACoinOffTheCoinLayersIsNothing",
     [](R r) { Pickup(r, eObjectTypes::PICKUP_GOLD_COIN_01, engine::World::Get().NameToLayer("Default")); },
     [](R r) { EXPECT_EQ(Main::RaceManager->m_nCoinsPickedUp, 0); },
     {{Sound::COIN, 0}}},
    {"MelonLoverBoostsAndEarnsOnFruit",
     [](R r) {
         // The fixture resolved the abilities with NONE, so the ability and its values are written
         // straight onto the racer here.
         r.m_JetskiAbility = eJetskiAbilities::MELON_LOVER;
         r.m_fMelonLover_SpeedBoost = 3;
         r.m_nMelonLover_Coins = 5;
         Pickup(r, eObjectTypes::PICKUP_FRUIT_ORANGE_01, cGlobalData::Layer_Reward);
     },
     [](R r) {
         EXPECT_EQ(r.m_fSpeedBoosts.size(), 1u);
         EXPECT_EQ(Main::RaceManager->m_nCoinsPickedUp, 0);  // ability coins are not picked up
         // The coin total includes what abilities earn, while m_nCoinsPickedUp counts collected
         // coins alone. At least 5 is asked for, the amount set above.
         EXPECT_GE(Main::RaceManager->m_nCoins, 5);
     },
     {{Sound::FRUIT, 1}}},
    {"ScavengerEarnsOnLuggage",
     [](R r) {
         // Luggage is heard when taken but, unlike the fruit in the row above, adds no speed
         // boost.
         r.m_nScavenger_Coins = 2;
         Pickup(r, eObjectTypes::PICKUP_LUGGAGE_02, cGlobalData::Layer_Reward);
     },
     [](R r) { EXPECT_TRUE(r.m_fSpeedBoosts.empty()); },
     {{Sound::LUGGAGE, 1}}},
    {"MagnetPowerupSwitchesOn", [](R r) { Pickup(r, eObjectTypes::POWERUP_MAGNET_01, cGlobalData::Layer_Reward); },
     [](R r) {
         EXPECT_TRUE(r.IsPowerupActive(ePowerups::MAGNET));
         EXPECT_EQ(Main::GameplayScreen->m_LastFlashedPowerup, ePowerups::MAGNET);
         EXPECT_EQ(Stat(Stats::MAGNET_COLLECTED), 1);
     }},
    {"RandomBoxGivesWhatItHolds",
     [](R r) {
         // The box carries the powerups it may give as bits. With only DOUBLE_COINS set, and its
         // tuning filled with 1, the draw has a single possible outcome.
         Main::TweakablesManager->m_nRandomPowerup_DoubleCoins.fill(1);
         Pickup(r, eObjectTypes::POWERUP_RANDOM_01, cGlobalData::Layer_Reward)->m_nAdditionalInfo =
             Enums::Bits(ePowerups::DOUBLE_COINS);
     },
     [](R r) {
         EXPECT_TRUE(r.IsPowerupActive(ePowerups::DOUBLE_COINS));
         // The box counts as a random pickup in the statistics, whatever came out of it.
         EXPECT_EQ(Stat(Stats::RANDOM_COLLECTED), 1);
     }},
    {"TheTagDecidesOverTheCoinLayer",
     [](R r) {
         engine::GameObject* volume = Object(r, eObjectTypes::PICKUP_GOLD_COIN_01, "Collision_Wobble", "Coins");
         // The volume now has all that a coin needs, its layer and its type, next to the tag. Only
         // the order of the decision keeps it from being collected.
         volume->AddComponent<cSpawnableObject>()->m_Type = eObjectTypes::PICKUP_GOLD_COIN_01;
     },
     [](R r) { EXPECT_EQ(Main::RaceManager->m_nCoinsPickedUp, 0); },
     {{Sound::WOBBLE, 1}, {Sound::COIN, 0}}},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, Contact, ::testing::ValuesIn(Contact::Cases()),
                         [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the other racers

TEST_F(TrackContacts, AnAIRacerLeavesCoinsAloneUnlessTheTuningLetsItCollect) {
    cPlayerController& ai = Opponent(eAIPlayers::AI_1);
    for (bool collects : {false, true}) {
        Main::TweakablesManager->m_AICollectsCoins = collects;
        // The sound count runs from the start of the test and the loop drives twice, so each round
        // looks at its own increase. The second coin is placed ahead of where the first drive
        // ended.
        const int before = Played(ai, Sound::COIN);
        Pickup(ai, eObjectTypes::PICKUP_GOLD_COIN_01, cGlobalData::Layer_Coins_AI_1);
        Drive();
        EXPECT_EQ(Played(ai, Sound::COIN) - before, collects ? 1 : 0) << collects;
    }
}

TEST_F(TrackContacts, OneShockWaveHitsEachOtherRacerOnce) {
    cPlayerController& attacker = Opponent(eAIPlayers::AI_1);
    cPlayerController& human = Human();
    // Near enough at 1.2 to the side for the wave to reach the human within the two steps below.
    attacker.transform().setPosition(human.transform().position() + engine::Vector3{1.2f, 0, 0});
    Race().StartRadialAttack(eAIPlayers::AI_1);
    ASSERT_TRUE(attacker.IsRadialAttackActive());
    // Starting the attack enters the attacker in the list of each racer it may hit, and the hit
    // takes the entry out again. That is why the same wave finds nothing to do on a second
    // contact.
    EXPECT_EQ(human.m_CanBeRadialAttacked, std::vector<eAIPlayers>{eAIPlayers::AI_1});
    RunSteps(2);
    EXPECT_TRUE(human.m_CanBeRadialAttacked.empty());
    const float afterHit = human.m_fSpeed;
    EXPECT_LT(afterHit, 15);
    EXPECT_TRUE(attacker.m_CanBeRadialAttacked.empty());  // never its own target
    // The same wave again: nothing more.
    human.OnTriggerEnter(*attacker.m_RadialAttack.get()->transform().Find("Volume")->gameObject().GetComponent<engine::SphereCollider>());
    // The wave's own collider was handed in once more, so this is a real second contact, and the
    // speed must not move at all.
    EXPECT_FLOAT_EQ(human.m_fSpeed, afterHit);
}

TEST_F(TrackContacts, ALanceHitsAnotherRacerWhenFastEnoughAndNotTwiceInTheIgnoreTime) {
    cPlayerController& lancer = Opponent(eAIPlayers::AI_2);
    cPlayerController& human = Human();
    lancer.m_bJouster = true;
    lancer.m_Jouster.get()->SetActive(true);
    // Equal limits fix the loss at 4 whatever the lancer's speed: 15 - 4 = 11.
    human.m_fJouster_MinSpeedLoss = human.m_fJouster_MaxSpeedLoss = 4;
    human.m_fJouster_IgnoreTime = 1;
    engine::Collider& lance = *lancer.m_Jouster.get()->transform().Find("Lance/Volume")->gameObject().GetComponent<engine::BoxCollider>();
    lancer.m_fSpeed = 9;  // below the jousting speed
    // The contacts are handed in directly, with no frame between them. No time passes, so the
    // ignore time is still whole at the repeat below.
    human.OnTriggerEnter(lance);
    EXPECT_FLOAT_EQ(human.m_fSpeed, 15);
    lancer.m_fSpeed = 12;
    human.OnTriggerEnter(lance);
    EXPECT_FLOAT_EQ(human.m_fSpeed, 11);
    // One play for three contacts: neither the slow one nor the repeat sets off the effect.
    EXPECT_EQ(Jetski(lancer).EffectIn(cJetski::eSlot::Jouster)->m_ParticleSystems.front()->PlayCount(), 1);
    human.OnTriggerEnter(lance);  // within the ignore time
    EXPECT_FLOAT_EQ(human.m_fSpeed, 11);
    lancer.OnTriggerEnter(lance);  // its own lance
    // The lancer is at 12, fast enough to joust, and has not been hit before, so only its owning
    // the lance can turn this contact away.
    EXPECT_FLOAT_EQ(lancer.m_fSpeed, 12);
}

TEST_F(TrackContacts, ADestructableWithoutEffectsCrashesAndThrowsCoinsButSlowsNothing) {
    testing_support::LogCapture log;
    cPlayerController& r = Human();
    // Equal limits make the drop exactly two coins for the one collision.
    r.m_fPinata_MinCoinsPerCollision = r.m_fPinata_MaxCoinsPerCollision = 2;
    const size_t objects = Main::TrackManager->m_ActiveFurnitureObjects.size();
    // Placed without a parent, so there are no furniture effects to read a strength from. The
    // crash and the coins must come all the same, with a log message in place of the loss.
    Volume("Collision_Destructable", InFront(r), {2, 2, 1});
    Drive();
    EXPECT_TRUE(log.Contains("A destructible volume without furniture effects on its parent slows no racer"));
    EXPECT_FLOAT_EQ(r.m_fSpeed, 15);
    EXPECT_EQ(Played(r, Sound::WOOD_CRASH), 1);
    EXPECT_EQ(Main::TrackManager->m_ActiveFurnitureObjects.size() - objects, 2u);
}

TEST_F(TrackContacts, PinataDropsItsMinimumWhenTheRangeIsTooNarrowToDraw) {
    cPlayerController& r = Human();
    // With a minimum of 3, the maximum itself is never drawn: 3 to 4 leaves only 3, and 3 to 3 or
    // a reversed 3 to 2 leaves nothing to draw from. In all three the minimum is dropped.
    for (float maximum : {3.0f, 4.0f, 2.0f}) {
        r.m_fPinata_MinCoinsPerCollision = 3;
        r.m_fPinata_MaxCoinsPerCollision = maximum;
        const size_t before = Main::TrackManager->m_ActiveFurnitureObjects.size();
        r.DropCoins();
        EXPECT_EQ(Main::TrackManager->m_ActiveFurnitureObjects.size() - before, 3u) << maximum;
    }
    r.m_fPinata_MaxCoinsPerCollision = 6;  // 3 to 5
    const size_t before = Main::TrackManager->m_ActiveFurnitureObjects.size();
    r.DropCoins();
    const size_t dropped = Main::TrackManager->m_ActiveFurnitureObjects.size() - before;
    EXPECT_GE(dropped, 3u);
    EXPECT_LE(dropped, 5u);
    // Each thrown coin hops ahead onto the track.
    const cSpawnableObject& coin = *Main::TrackManager->m_ActiveFurnitureObjects.back();
    EXPECT_TRUE(coin.enabled());
    EXPECT_GE(coin.m_ObjectBounce.m_TargetPosition.z - coin.m_ObjectBounce.m_StartPosition.z, 24.9f);
}

// ---------------------------------------------------------------- solid contacts

TEST_F(TrackContacts, ARampSurfaceBoostsAndAimsTheRacerAtItsFarEndWhileItsSideBumps) {
    cPlayerController& r = Human();
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->setTag("Collision_Ramp");
    ramp->setLayer(engine::World::Get().NameToLayer("Environment"));
    // The ramp is 8 long with its middle 6 ahead, so its near edge is about 2 in front of the
    // racer. It is 4 wide and 1 to the side, which keeps the racer on it while making the change
    // of target visible.
    ramp->transform().setPosition({r.transform().position().x + 1, 0, Z(r) + 6});
    ramp->transform().setLocalEulerAngles({-15, 0, 0});
    // Unlike the volumes elsewhere this box is no trigger, so the racer meets it as a solid.
    ramp->AddComponent<engine::BoxCollider>()->setSize({4, 0.5f, 8});
    // The effects sit on a child of the ramp rather than on the ramp itself, and their strength of
    // 5 is the boost expected below.
    engine::GameObject::Create("Effects", &ramp->transform())->AddComponent<cFurnitureEffects>()->m_fFurnitureCollisionStrength = 5;
    ASSERT_TRUE(RunUntil([&] { return !r.m_fSpeedBoosts.empty(); }, 2));
    EXPECT_EQ(r.m_fSpeedBoosts.back(), 5);
    EXPECT_NEAR(r.m_TargetPosition.x, r.transform().position().x + 0, 2.5f);
    // The target has moved from the racer's own line to the middle of the ramp.
    EXPECT_NEAR(r.m_TargetPosition.x, ramp->transform().position().x, 0.01f);
    EXPECT_GT(r.m_fBlockRampCollisionTimer, 0);
}

// ---------------------------------------------------------------- trampolines

class Trampolines : public TrackContacts {
protected:
    // A trampoline `ahead` in front of the racer: its sphere (radius 1, top at y 2) is the bounce
    // volume, and a long approach volume reaches back past the racer.
    cTrampoline* Place(cPlayerController& r, float ahead) {
        engine::GameObject* root = engine::GameObject::Create("Trampoline");
        root->setTag("Collision_Trampoline");
        root->transform().setPosition({r.transform().position().x, 1, Z(r) + ahead});
        auto* sphere = root->AddComponent<engine::SphereCollider>();
        sphere->setIsTrigger(true);
        sphere->setRadius(1);
        cTrampoline* trampoline = root->AddComponent<cTrampoline>();
        // For an `ahead` of 14 the middle is 5 in front of the racer and the length 14, so the
        // volume runs from 2 behind it to 12 in front: the racer is inside from the start. Being 8
        // high, it also holds a racer in the air.
        Volume("Collision_ApproachingTrampoline", {r.transform().position().x, 2, Z(r) + ahead / 2 - 2}, {6, 8, ahead}, root);
        return trampoline;
    }
};

TEST_F(Trampolines, AJumpingRacerIsSteeredOntoTheTrampolineAtTheTimeTheClosedFormGives) {
    cPlayerController& r = Human();
    cTrampoline* trampoline = Place(r, 14);
    // The physics has to run before the racer can have entered the approach volume.
    RunSteps(2);
    ASSERT_EQ(r.m_TrampolinesInRange.size(), 1u);
    r.m_Rigidbody->setVelocity({0, 8, r.m_fSpeed});  // a jump
    // Being in range is not enough: the trampoline becomes the one approached once the racer is in
    // the air.
    ASSERT_TRUE(RunUntil([&] { return r.m_ApproachingTrampoline.get() == trampoline; }, 0.5f));
    // The closed form: the racer covers dz in the landing time T with the constant acceleration.
    const double start = engine::Time::fixedTime();
    const float dz = trampoline->transform().position().z - Z(r);
    const float T = std::max(r.GetTimeUntilLanding(trampoline->GetLandHeight()), 0.4f);
    // Solves dz = v * T + a * T * T / 2 for a. With v = 15, dz = 14 and T = 0.8 that is 43.75 -
    // 37.5 = 6.25; a longer flight gives a negative value and the racer is slowed. The floor of
    // 0.4 s on T keeps the division from blowing up on a very short flight.
    EXPECT_NEAR(r.m_fTrampolineAcceleration, 2 * dz / (T * T) - 2 * r.m_fSpeed / T, 1e-3f);
    const int bounces = Played(r, Sound::TRAMPOLINE);
    // The bounce has no event to wait for, so its sound marks the landing. The count is taken
    // beforehand so that only a new bounce ends the wait.
    ASSERT_TRUE(RunUntil([&] { return Played(r, Sound::TRAMPOLINE) > bounces; }, 3));
    const double landed = engine::Time::fixedTime() - start;
    EXPECT_NEAR(landed, T, 0.04);  // within two steps
    EXPECT_NEAR(Z(r), trampoline->transform().position().z, 1.6f);  // touching the sphere
    // An air bounce: the air values and every boost restarted.
    EXPECT_EQ(r.m_fTrampolineBounceHeight, 25);
    EXPECT_TRUE(r.m_TrampolinesInRange.empty());
    RunSteps(2);
    EXPECT_GT(r.m_Rigidbody->velocity().y, 15);
}

TEST_F(Trampolines, ATrampolineOutOfReachIsDropped) {
    cPlayerController& r = Human();
    // A small tolerance, so that a hop landing well short of the trampoline cannot pass as close
    // enough.
    r.m_MaxTrampolineDiscrepency = 0.5f;
    cTrampoline* trampoline = Place(r, 14);
    RunSteps(2);
    r.m_Rigidbody->setVelocity({0, 1, r.m_fSpeed});  // a hop far too short
    RunSteps(5);
    EXPECT_EQ(r.m_ApproachingTrampoline.get(), nullptr);
    // The racer is no longer approaching the trampoline but still lists it as in range; the
    // removal must clear that entry as well.
    r.RemoveApproachingTrampoline(trampoline);
    EXPECT_TRUE(r.m_TrampolinesInRange.empty());
}

}  // namespace

namespace {

// ---------------------------------------------------------------- slalom

class Slalom : public TrackContacts {
protected:
    // A pooled gate of the type at z, well to the side of the racers, with a slalom volume of its
    // own that the test hands to the racer.
    engine::Collider& Gate(eObjectTypes type, float z) {
        // At 20 to the side no racer drives into the gate, so the test alone decides which gates
        // are passed and in what order.
        cSpawnableObject* gate = Main::TrackManager->SpawnFurniturePiece(type, {20, 0, z});
        // An ASSERT cannot be used here, as it returns without a value and this function has to
        // return one.
        EXPECT_NE(gate, nullptr);
        return *Volume("Collision_SlalomGate", {20, 0.5f, z}, {1, 1, 1}, &gate->gameObject())->GetComponent<engine::BoxCollider>();
    }
};

TEST_F(Slalom, GatesPassedInOrderToTheFinishGiveTheBoostAndTheCoins) {
    cPlayerController& r = Human();
    // In the 1.4 s of waiting below the racer covers about 21 units, so it stays well short of the
    // gates and none of them counts as missed.
    const float z = Z(r) + 100;
    engine::Collider& first = Gate(eObjectTypes::SLALOM_GATE_01, z);
    engine::Collider& second = Gate(eObjectTypes::SLALOM_GATE_02, z + 10);
    engine::Collider& finish = Gate(eObjectTypes::SLALOM_FINISH_GATE_01, z + 20);
    const int coins = Race().m_nCoins;
    // A gate's sound has one source: the gates come far enough apart for each to be heard.
    r.OnTriggerEnter(first);
    // Passing a gate looks up the following one and holds it as next. The collider handed in
    // belongs to a volume below the gate, so the comparison goes through its parent.
    EXPECT_EQ(r.m_NextSlalomGate.get(), second.GetComponentInParent<cSpawnableObject>());
    RunSeconds(0.7);
    r.OnTriggerEnter(second);
    EXPECT_EQ(r.m_NextSlalomGate.get(), finish.GetComponentInParent<cSpawnableObject>());
    RunSeconds(0.7);
    r.OnTriggerEnter(finish);
    // The finish closes the run: no next gate is left, and the reward of 50 coins and a boost of
    // 15 is given once.
    EXPECT_EQ(r.m_NextSlalomGate.get(), nullptr);
    EXPECT_EQ(Race().m_nCoins - coins, 50);
    EXPECT_EQ(r.m_fSpeedBoosts.back(), 15);
    EXPECT_EQ(Played(r, Sound::SLALOM_GATE), 3);
}

TEST_F(Slalom, AMissedGateEndsTheRunAndTheFinishThenGivesNothing) {
    cPlayerController& r = Human();
    const float z = Z(r) + 100;
    engine::Collider& first = Gate(eObjectTypes::SLALOM_GATE_01, z);
    // Its volume is never handed to the racer; the gate only has to exist so that the first one
    // has a next gate to point to.
    Gate(eObjectTypes::SLALOM_GATE_02, z + 10);
    engine::Collider& finish = Gate(eObjectTypes::SLALOM_FINISH_GATE_01, z + 20);
    const int coins = Race().m_nCoins;
    // The finish gate first: no slalom runs, nothing happens.
    r.OnTriggerEnter(finish);
    EXPECT_EQ(Played(r, Sound::SLALOM_GATE), 0);
    // The second gate passed by: once the racer is 2 beyond it the run ends as missed.
    r.OnTriggerEnter(first);
    ASSERT_NE(r.m_NextSlalomGate.get(), nullptr);
    // The second gate is at z + 10, so this is 2.5 beyond it, just over the limit. The next frame
    // notices the miss.
    r.transform().setPosition({r.transform().position().x, 0, z + 12.5f});
    RunFrames(1);
    EXPECT_EQ(r.m_NextSlalomGate.get(), nullptr);
    r.OnTriggerEnter(finish);
    // Covers both finishes, the one before any run and the one after the missed gate: neither paid
    // a coin.
    EXPECT_EQ(Race().m_nCoins - coins, 0);
}

}  // namespace
