// What a racer's contacts with track objects mean. A trigger volume is told apart by its tag,
// tested in a fixed order (the first match decides), and a volume with none of the tags is a
// pickup by its layer and its object's type. Solid contacts are ramps, corkscrew ramps and the
// frames of the shrink and grow gates. The hazard reactions, the trampoline approach and the
// slalom run are here too.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "presentation/camera/cCamera.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/eEffectsType.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cJetskiSounds.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/objects/cJellyfish.h"
#include "race/objects/cPinballBumper.h"
#include "race/racer/cPlayerController.h"
#include "race/racer/cRadialAttack.h"
#include "race/cRaceManager.h"
#include "race/objects/cSlalomGate.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"
#include "race/objects/cTrampoline.h"
#include "race/objects/cWaterslide.h"

using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;
using Enums::eAIPlayers;
using Enums::eJetskiAbilities;
using Enums::eJetskiScale;
using Enums::ePowerups;
using Objective = Enums::eRaceObjective;
using Sound = cJetskiSounds::eSounds;

namespace {

// Turns physics contacts into race events. OnTriggerEnter passes a racing racer's volumes to
// TriggerContact, which maps the tag to an eTag and picks the reaction, while solid ramps and gate
// frames arrive through OnCollisionEnter. The reactions mostly set speed, wobble, target x, scale,
// dive or ride state instead of moving the racer themselves. Timers hold off repeated contacts,
// and trampoline and slalom progress is carried between contacts in m_TrampolinesInRange,
// m_ApproachingTrampoline and m_NextSlalomGate. Human and AI racers share the handlers, with
// statistics and the slalom glow kept to the human.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// A component on the volume's parent object; null without a parent or the component.
template <class T>
T* OnParent(const engine::Collider& volume) {
    engine::Transform* parent = volume.transform().parent();
    return parent ? parent->gameObject().GetComponent<T>() : nullptr;
}

// The transform `levels` above the volume; null when the hierarchy is shallower.
engine::Transform* Above(const engine::Collider& volume, int levels) {
    engine::Transform* t = &volume.transform();
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t;
}

const cTweakablesManager& Tuning() { return cTweakablesManager::RegisteredOrDefaults(); }

// Plays an object's hit effects; the effect played (null for none, or without effects).
cEffect* PlayEffects(cFurnitureEffects* fx) { return fx ? fx->PlayCollisionEffects() : nullptr; }

// The trigger tags, in the order they are tested.
enum class eTag {
    INDESTRUCTABLE, DESTRUCTABLE, FINISH_LINE, STUNT_TRIGGER, ISLAND_TRANSITION_01, ISLAND_TRANSITION_02,
    WATERSLIDE, PINBALL_BUMPER, PINBALL_BUMPER_EFFECT, PASSED_TRAMPOLINE, APPROACHING_TRAMPOLINE, TRAMPOLINE,
    SHRINK_GATE, GROW_GATE, DIVE_RAMP, RADIAL_ATTACK, JOUSTER, SLALOM_GATE, WOBBLE, NONE,
};
struct sTag {
    eTag tag;
    const char* name;
};
// A tag left out of this table comes back from TagOf as NONE, and its volume is then treated as a
// possible pickup.
constexpr sTag kTriggerTags[] = {
    {eTag::INDESTRUCTABLE, "Collision_Indestructable"},
    {eTag::DESTRUCTABLE, "Collision_Destructable"},
    {eTag::FINISH_LINE, "Collision_FinishLine"},
    {eTag::STUNT_TRIGGER, "Collision_StuntTrigger"},
    {eTag::ISLAND_TRANSITION_01, "Collision_IslandTransition_01"},
    {eTag::ISLAND_TRANSITION_02, "Collision_IslandTransition_02"},
    {eTag::WATERSLIDE, "Collision_WaterslideTrigger"},
    {eTag::PINBALL_BUMPER, "Collision_PinballBumperTrigger"},
    {eTag::PINBALL_BUMPER_EFFECT, "Collision_PinballBumperEffect"},
    {eTag::PASSED_TRAMPOLINE, "Collision_PassedTrampoline"},
    {eTag::APPROACHING_TRAMPOLINE, "Collision_ApproachingTrampoline"},
    {eTag::TRAMPOLINE, "Collision_Trampoline"},
    {eTag::SHRINK_GATE, "Collision_ShrinkGate"},
    {eTag::GROW_GATE, "Collision_GrowGate"},
    {eTag::DIVE_RAMP, "Collision_DiveRamp"},
    {eTag::RADIAL_ATTACK, "Collision_RadialAttack"},
    {eTag::JOUSTER, "Collision_Jouster"},
    {eTag::SLALOM_GATE, "Collision_SlalomGate"},
    {eTag::WOBBLE, "Collision_Wobble"},
};
// Replaces a string comparison per tag with one array access. The table is built on the first
// call, so the tag numbers must not change afterwards. Gaps and numbers past its end give NONE.
eTag TagOf(const engine::GameObject& object) {
    // By the tag's number: the table is made once.
    static const std::vector<eTag> byId = [] {
        std::vector<eTag> table;
        for (const sTag& t : kTriggerTags) {
            const auto id = static_cast<size_t>(engine::GameObject::TagId(t.name));
            // Growing keeps the earlier entries, so the numbers may come in any order: 7 followed
            // by 3 makes a table of eight and then fills slot 3.
            if (table.size() <= id) table.resize(id + 1, eTag::NONE);
            table[id] = t.tag;
        }
        return table;
    }();
    const auto id = static_cast<size_t>(object.tagId());
    return id < byId.size() ? byId[id] : eTag::NONE;
}

// The pickups that count a race objective and that an ability rewards.
struct sLoverPickup {
    // An inclusive range of object type values: a type whose value lies between the two belongs to
    // the group without being listed.
    eObjectTypes first, last;
    Objective objective;
    eJetskiAbilities lover;
    // Pointers to members let one constant table serve different racers: PickupContact applies
    // them to the racer that touched the pickup, so that racer's own bonus is paid.
    float cPlayerController::*boost;
    int cPlayerController::*coins;
    Sound sound;
};
// PickupContact stops at the first range that fits, so the ranges must not overlap.
constexpr sLoverPickup kLoverPickups[] = {
    {eObjectTypes::PICKUP_FRUIT_BANANA_01, eObjectTypes::PICKUP_FRUIT_WATERMELON_01, Objective::FRUIT_PUNCH,
     eJetskiAbilities::MELON_LOVER, &cPlayerController::m_fMelonLover_SpeedBoost, &cPlayerController::m_nMelonLover_Coins,
     Sound::FRUIT},
    {eObjectTypes::PICKUP_INFLATABLE_BALL_01, eObjectTypes::PICKUP_INFLATABLE_RING_03, Objective::RUBBER_RAMPAGE,
     eJetskiAbilities::INFLATABLE_LOVER, &cPlayerController::m_fInflatableLover_SpeedBoost,
     &cPlayerController::m_nInflatableLover_Coins, Sound::INFLATABLE},
    {eObjectTypes::PICKUP_LUGGAGE_01, eObjectTypes::PICKUP_LUGGAGE_03, Objective::LUGGAGE_LIFTERS,
     eJetskiAbilities::SUITCASE_LOVER, &cPlayerController::m_fSuitcaseLover_SpeedBoost,
     &cPlayerController::m_nSuitcaseLover_Coins, Sound::LUGGAGE},
};

// The power-up pickups.
struct sPowerupPickup {
    eObjectTypes type;
    ePowerups powerup;
};
constexpr sPowerupPickup kPowerupPickups[] = {
    {eObjectTypes::POWERUP_DOUBLE_COINS_01, ePowerups::DOUBLE_COINS},
    {eObjectTypes::POWERUP_GLIDER_01, ePowerups::GLIDER},
    {eObjectTypes::POWERUP_MAGNET_01, ePowerups::MAGNET},
    {eObjectTypes::POWERUP_SUBMARINE_01, ePowerups::SUBMARINE},
};

// The preference key a collected jigsaw piece of a kind (1 to 4) is stored under.
constexpr std::array<const char*, 4> kJigsawKeys = {"saveJigsawAKey", "saveJigsawBKey", "saveJigsawCKey", "saveJigsawDKey"};

bool IsCoinLayer(int layer) {
    return layer == cGlobalData::Layer_Coins || layer == cGlobalData::Layer_Coins_Player ||
           layer == cGlobalData::Layer_Coins_AI_1 || layer == cGlobalData::Layer_Coins_AI_2;
}

}  // namespace

// ---------------------------------------------------------------- the engine's contact events

// A racer out of the race (on its start line, past its finish, dead) touches nothing: once the
// completion has booked the race, a coin or a hazard reaching the stopped racer would change
// figures the results no longer book, and a reset moves the racer through the volumes on its
// way back to the start line.
void cPlayerController::OnTriggerEnter(engine::Collider& other) {
    if (m_bRacing) TriggerContact(other);
}

// Unlike the enter event this does not ask for m_bRacing: a racer that stops racing inside a
// volume must still be able to leave it, or the trampoline would stay listed and
// m_bInShrinkGrowGate would stay set.
void cPlayerController::OnTriggerExit(engine::Collider& other) {
    const engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("Collision_ApproachingTrampoline")) RemoveApproachingTrampoline(other.GetComponentInParent<cTrampoline>());
    else if (volume.CompareTag("Collision_ShrinkGate") || volume.CompareTag("Collision_GrowGate")) m_bInShrinkGrowGate = false;
}

void cPlayerController::OnCollisionEnter(const engine::Collision& collision) {
    if (!m_bRacing) return;
    const engine::GameObject& object = collision.gameObject();
    if (object.CompareTag("Collision_Ramp") || object.CompareTag("Collision_CorkscrewRampLeft") ||
        object.CompareTag("Collision_CorkscrewRampRight")) {
        // RampContact sets this timer only when the racer is really on the ramp, so a hit from the
        // side does not block a proper run-up that follows.
        if (m_fBlockRampCollisionTimer <= 0) RampContact(collision);
    } else if (object.CompareTag("Collision_GrowGate") || object.CompareTag("Collision_ShrinkGate")) {
        // GateContact sets the same timer when the racer goes through the opening, so brushing the
        // solid frame during a good pass costs nothing.
        if (m_fBlockShrinkGrowCollisionTimer > 0) return;
        WobbleCollision(collision.collider().bounds(), 1);
        ClippedCollisionSpeedChange();
        m_fBlockShrinkGrowCollisionTimer = 1;
    }
}

// ---------------------------------------------------------------- the tag dispatch

void cPlayerController::TriggerContact(engine::Collider& other) {
    cJetskiSounds* sounds = m_JetskiSounds.get();
    auto play = [sounds](Sound sound) {
        if (sounds) sounds->PlaySound(sound, 0, -1);
    };
    switch (TagOf(other.gameObject())) {
        case eTag::INDESTRUCTABLE: {
            cFurnitureEffects* fx = OnParent<cFurnitureEffects>(other);
            PlayEffects(fx);
            IndestructableCollision(other.bounds(), fx);
            // Runs whatever the collision decided, for an invincible racer too; DropCoins ends at
            // once when the racer's minimum is 0.
            DropCoins();
            break;
        }
        case eTag::DESTRUCTABLE:
            // Rubber turns the crash into a sideways bump, except at giant size, where the racer
            // takes the slow-down like any other.
            if (m_bRubber_Enabled && m_JetskiScale != eJetskiScale::GIANT) {
                WobbleCollision(other.bounds(), 1);
            } else {
                // Only the slow-down needs the effects' strength: a volume without them still
                // crashes and still throws the coins.
                if (cFurnitureEffects* fx = OnParent<cFurnitureEffects>(other)) {
                    PlayEffects(fx);
                    DestructableCollision(fx->m_fFurnitureCollisionStrength);
                } else {
                    engine::Log::Warning("A destructible volume without furniture effects on its parent slows no racer: " +
                                         other.gameObject().name());
                }
                play(Sound::WOOD_CRASH);
            }
            DropCoins();
            break;
        case eTag::FINISH_LINE:
            // A further contact with the line must not finish the race a second time.
            if (m_bCrossedFinishLine) return;
            CrossFinishLine();
            // Only the human's own crossing completes the race here; an AI racer reaching the line
            // first does not end it.
            if (IsHumanControlled()) CompleteRace(true);
            break;
        case eTag::STUNT_TRIGGER: {
            SetStuntAvailable();
            // An AI racer rolls for its stunt: a probability of 0.3 gives about three stunts in
            // ten triggers. The integer range leaves out its upper bound, so the direction is 0 to
            // 3.
            if (m_AIPlayer != eAIPlayers::NOT_SET && engine::Random::value() < Tuning().m_StuntProbability)
                Stunt(static_cast<eStuntSwipeDirections>(engine::Random::Range(0, 4)));
            if (IsHumanControlled())
                if (const cRaceManager* race = Main::RaceManager.get())
                    if (cPlayerController* human = race->m_PlayerController.get()) human->ProcessObjectives(Objective::AIR_TIME);
            break;
        }
        case eTag::ISLAND_TRANSITION_01:
        case eTag::ISLAND_TRANSITION_02:
            // The human's progress drives the boss transition; an AI racer ahead of the human must
            // not switch the track early.
            if (!IsHumanControlled()) break;
            if (cTrackManager* track = Main::TrackManager.get()) {
                if (TagOf(other.gameObject()) == eTag::ISLAND_TRANSITION_01) track->OnBossTransitionTrigger01();
                else track->OnBossTransitionTrigger02();
            }
            break;
        case eTag::WATERSLIDE: AttachToWaterslide(other); break;
        case eTag::PINBALL_BUMPER: AttachToPinballBumper(other); break;
        case eTag::PINBALL_BUMPER_EFFECT:
            // The effect volume counts only during a ride, so brushing it from outside gives
            // neither effect nor sound.
            if (!m_bOnPinballBumper) break;
            PinballBumperEffect(other);
            play(Sound::PINBALL_BUMPER);
            break;
        // Passing a trampoline drops it in the same way as leaving its approach volume does in
        // OnTriggerExit.
        case eTag::PASSED_TRAMPOLINE: RemoveApproachingTrampoline(other.GetComponentInParent<cTrampoline>()); break;
        case eTag::APPROACHING_TRAMPOLINE: TrampolineApproach(other); break;
        case eTag::TRAMPOLINE: TrampolineBounce(other); break;
        case eTag::SHRINK_GATE: GateContact(other, false); break;
        case eTag::GROW_GATE: GateContact(other, true); break;
        case eTag::DIVE_RAMP: DiveRampContact(other); break;
        case eTag::RADIAL_ATTACK: RadialAttackContact(other); break;
        case eTag::JOUSTER: JousterContact(other); break;
        case eTag::SLALOM_GATE: SlalomContact(other); break;
        case eTag::WOBBLE: {
            PlayEffects(OnParent<cFurnitureEffects>(other));
            // The spawnable object sits two levels above the volume, while the effects sit on its
            // direct parent. If the hierarchy is shallower there is no object, and the hazard
            // counts as not moving.
            const engine::Transform* hazard = Above(other, 2);
            const cSpawnableObject* obj = hazard ? hazard->gameObject().GetComponent<cSpawnableObject>() : nullptr;
            const bool moving = obj && (obj->m_Type == eObjectTypes::MOVING_HAZARD_01 || obj->m_Type == eObjectTypes::MOVING_HAZARD_02);
            // Only a giant racer against a moving hazard is spared the wobble; the sound and the
            // dropped coins follow in either case.
            if (!(m_JetskiScale == eJetskiScale::GIANT && moving)) WobbleCollision(other.bounds(), 1);
            play(Sound::WOBBLE);
            DropCoins();
            break;
        }
        case eTag::NONE: PickupContact(other); break;
    }
}

// ---------------------------------------------------------------- hazards

void cPlayerController::IndestructableCollision(const engine::Bounds& bounds, cFurnitureEffects* fx) {
    // The outcomes are tried in order: a side touch bumps, then an unused padded life is spent,
    // then a rebirth is offered, and only then does the racer die. The order matters: a mere side
    // touch must not use up the padded life, and gems are not asked for while the padding can
    // still save the racer.
    if (!m_bRacing || IsInvinsible()) return;
    const float x = transform().position().x;
    const int deathTypes = fx ? fx->m_nDeathAnimationTypes : 0;
    // The racer's origin decides, not its width: for a hazard from x -1 to 1, an origin at 0.9 is
    // a head-on hit, while 1 or 1.2 is a side touch.
    if (!(x > bounds.min().x && x < bounds.max().x)) {
        // A touch of the hazard's side (its edge included) only bumps the racer off.
        WobbleCollision(bounds, 1);
        ClippedCollisionSpeedChange();
        if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(Sound::SIDE_BUMP, 0, -1);
    } else if (m_JetskiAbility == eJetskiAbilities::PADDED && !m_bPadded_LifeUsed) {
        m_bPadded_LifeUsed = true;
        // The racer is still inside the hazard at this moment; the invincibility gives it time to
        // get clear without the next contact killing it.
        m_fInvincibilityTimer = m_fPadded_InvincibilityDuration;
        if (cJetski* jetski = m_Jetski.get()) jetski->PlayAbilityEffect(true);
    } else if (auto* record = Main::SaveDataPlayer();
               record && GameQueries::TitleIsInfiniteMode() && IsHumanControlled() && record->Gems() >= record->NeedGems()) {
        // No death happens on this path: the hazard's bounds, effects and death types are stored
        // and the race manager takes over. It needs the human in infinite mode with enough gems; 4
        // against a need of 5 goes on to Death.
        rbounds = bounds;
        rfx = fx;
        m_bRebirthHazardKept = true;
        m_nRebirthDeathAnimationTypes = deathTypes;
        if (cRaceManager* race = Main::RaceManager.get()) race->Rebirth();
    } else {
        Death(DeathBlend(deathTypes, bounds));
    }
    // A side bump, a spent padded life, a rebirth and a death all arrive here, so each of them
    // counts as a collision for these objectives.
    if (IsHumanControlled()) {
        ProcessObjectives(Objective::NO_COLLISIONS);
        ProcessObjectives(Objective::COMPENSATION_RACE);
    }
}

// The wrecking ball and the school bus spare the racer's speed, but the hit still counts for the
// human's objectives and statistics. Invincibility skips both.
void cPlayerController::DestructableCollision(float fSpeedReduction) {
    if (IsInvinsible()) return;
    if (!m_bWreckingBall_Enabled && !m_bSchoolBus_Enabled) {
        const float giant = m_JetskiScale == eJetskiScale::GIANT ? Tuning().m_fJetskiLargeScaleCollisionSpeedMultiplier : 1.0f;
        // The minimum speed is the floor: at speed 12 with a minimum of 10, a reduction of 4
        // leaves 10, not 8. A giant racer's reduction is scaled before that limit applies.
        m_fSpeed = std::max(m_JetskiMovement.m_fMinimumSpeed, m_fSpeed - fSpeedReduction * giant);
    }
    if (!IsHumanControlled()) return;
    ProcessObjectives(Objective::NO_COLLISIONS);
    ProcessObjectives(Objective::COMPENSATION_RACE);
    if (auto* stats = Main::SaveDataStats()) stats->IncreaseTempStat(cSaveDataComponent_Stats::DESTRUCTIBLES_HIT, 1.0f);
}

// Starts the wobble and its sideways push. The timer goes back to 0 on each hit, so a second hit
// restarts a running wobble instead of adding to it.
void cPlayerController::WobbleCollision(const engine::Bounds& bounds, float fWobbleMultiplier) {
    if (IsInvinsible() || m_bSchoolBus_Enabled) return;
    m_fWobbleTimer = 0;
    m_bWobbling = true;
    m_fWhiteoutOffTimer = 0.1f;
    SetWhiteout(0.5f);
    cJetski* jetski = m_Jetski.get();
    if (jetski) jetski->PlayDizzyEffect(true);

    const float x = transform().position().x;
    const bool left = x < bounds.center.x;
    const float edge = left ? bounds.min().x : bounds.max().x;
    // The half unit reaches from the origin toward the hazard: with bounds -1 to 1 and x -1.2, the
    // point -0.7 is past the edge at -1, so s is 1 and the negative velocity pushes left, away
    // from the center. An origin more than 0.5 outside the edge turns the sign round.
    const float s = Sign((left ? x + 0.5f : x - 0.5f) - edge);
    m_fWobbleVelocity = -s * m_JetskiMovement.m_fMaxHorizontalSpeed * fWobbleMultiplier;

    // For this ability a bump is a gain, which is why ClippedCollisionSpeedChange takes no speed
    // from it either.
    if (m_JetskiAbility == eJetskiAbilities::DODGEM) {
        AddSpeedBoost(m_fDodgem_SpeedBoost);
        if (jetski) jetski->PlayAbilityEffect(true);
    }
    if (!IsHumanControlled()) return;
    // The target shifts one unit the same way as the push, so that steering does not pull the
    // racer straight back into the hazard. The clamp keeps it inside the play space.
    m_TargetPosition.x = engine::Mathf::Clamp(m_TargetPosition.x - s, -m_fHalfPlaySpace, m_fHalfPlaySpace);
    ProcessObjectives(Objective::NO_COLLISIONS);
    ProcessObjectives(Objective::COMPENSATION_RACE);
}

// The loss grows from 2 at minimum speed to 5 at maximum speed, so halfway between them it is 3.5.
// A racer on its way to a trampoline is spared, because m_fTrampolineAcceleration was worked out
// from the speed it had then and a loss would make it fall short.
void cPlayerController::ClippedCollisionSpeedChange() {
    if (m_JetskiAbility == eJetskiAbilities::DODGEM || ShouldApproachTrampoline()) return;
    const float fraction = InverseLerp(m_JetskiMovement.m_fMinimumSpeed, GetMaximumSpeed(), m_fSpeed);
    m_fSpeed = std::max(0.0f, m_fSpeed - Lerp(2, 5, fraction));
}

// Works like ClippedCollisionSpeedChange, but with the caller's range and without its exemptions:
// with losses of 3 and 9, a racer one third of the way from minimum to maximum speed loses 5.
void cPlayerController::LoseSpeed(float minLoss, float maxLoss) {
    const float fraction = InverseLerp(m_JetskiMovement.m_fMinimumSpeed, GetMaximumSpeed(), m_fSpeed);
    m_fSpeed = std::max(0.0f, m_fSpeed - Lerp(minLoss, maxLoss, fraction));
}

void cPlayerController::DropCoins() {
    if (m_fPinata_MinCoinsPerCollision == 0) return;
    const int lo = static_cast<int>(m_fPinata_MinCoinsPerCollision), hi = static_cast<int>(m_fPinata_MaxCoinsPerCollision);
    // The random range leaves out hi, so 3 and 6 throw three to five coins. When hi is at most lo
    // + 1, lo is the only possible count and no draw is made.
    const int n = std::max(0, hi <= lo + 1 ? lo : engine::Random::Range(lo, hi));
    cTrackManager* track = Main::TrackManager.get();
    if (!track) return;
    const cTweakablesManager& t = Tuning();
    const engine::Vector3 p = transform().position() + transform().forward() * 2.0f;
    for (int i = 0; i < n; ++i) {
        cSpawnableObject* coin = track->SpawnFurniturePiece(eObjectTypes::PICKUP_GOLD_COIN_01, p);
        // Both bags are drawn before the null test, so a failed spawn uses up its angle and
        // distance and the later coins keep the ones they would have had.
        const float a = m_DropCoins_AngleBag.GetNext() * engine::Mathf::Deg2Rad;
        const float r = m_DropCoins_DistanceBag.GetNext();
        if (!coin) continue;
        cSpawnableObject::sObjectBounce& bounce = coin->m_ObjectBounce;
        bounce.m_StartPosition = p;
        // Angle 0 points along z, not along the racer's own heading: r 4 at 90 degrees lands four
        // units along x, with a bounce height of 0.4.
        bounce.m_TargetPosition = p + engine::Vector3{r * std::sin(a), 0, r * std::cos(a)};
        bounce.m_fHeight = r * 0.1f;
        bounce.m_BounceCurve = t.m_ObjectBounceCurve;
        bounce.m_fDuration = engine::Random::Range(0.75f, 2.0f);
        bounce.m_fTimer = 0;
        // Enabled last, when the bounce is complete, so that the coin does not start on leftover
        // values.
        coin->SetEnabled(true);
    }
}

// ---------------------------------------------------------------- trampolines

bool cPlayerController::ShouldApproachTrampoline() const {
    // A failed condition only suspends the approach; m_ApproachingTrampoline keeps its target
    // until it is replaced or removed.
    return m_ApproachingTrampoline && m_bInAir && !m_bCrossedFinishLine && !IsPowerupActive(ePowerups::GLIDER) &&
           !IsPowerupActive(ePowerups::SUBMARINE);
}

// Lists a trampoline ahead even while the racer is on the ground, so that a later take-off in
// RecalculateInAir can still choose it. A target is picked at once only if the racer is already
// flying and rising.
void cPlayerController::TrampolineApproach(engine::Collider& other) {
    cTrampoline* trampoline = other.GetComponentInParent<cTrampoline>();
    if (!trampoline) return;
    const bool ahead = trampoline->transform().position().z > transform().position().z;
    const bool listed = std::any_of(m_TrampolinesInRange.begin(), m_TrampolinesInRange.end(),
                                    [trampoline](const auto& t) { return t.get() == trampoline; });
    if (ahead && !listed) m_TrampolinesInRange.emplace_back(trampoline);
    if (m_bInAir && !m_bCrossedFinishLine && !IsPowerupActive(ePowerups::GLIDER) && !IsPowerupActive(ePowerups::SUBMARINE) &&
        BodyVelocity().y > 0)
        FindNearestApproachingTrampoline();
}

// Picks the trampoline ahead with the smallest sideways distance, not the nearest along the track,
// and then checks that the flight can reach it.
void cPlayerController::FindNearestApproachingTrampoline() {
    const engine::Vector3 p = transform().position();
    cTrampoline* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](cTrampoline* t) {
        if (!t || t->transform().position().z <= p.z) return;
        const float d = std::fabs(t->transform().position().x - p.x);
        if (d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    };
    // The current target goes first and the comparison is strict, so it wins a tie and the choice
    // does not jump between trampolines equally far to the side.
    consider(m_ApproachingTrampoline.get());
    for (const auto& t : m_TrampolinesInRange) consider(t.get());
    if (!best) return;

    const float dz = std::fabs(best->transform().position().z - p.z);
    // The offset is added because the flight is timed for the racer's origin, not for the bottom
    // of its capsule. The lower limit of 0.4 keeps the divisions below from producing huge
    // accelerations.
    const float time = std::max(GetTimeUntilLanding(best->GetLandHeight() + LandingOffset()), 0.4f);
    // At speed 20 with 1.5 seconds to landing the racer covers 30; a trampoline 33 ahead is off by
    // 3 and is taken only if the allowed difference is greater. Otherwise the previous target is
    // dropped as well.
    if (std::fabs(time * m_fSpeed - dz) >= m_MaxTrampolineDiscrepency) {
        m_ApproachingTrampoline = nullptr;
        return;
    }
    m_ApproachingTrampoline = best;
    // This is dz = v * t + a * t * t / 2 solved for a: dz 33, speed 20 and time 1.5 give 29.33 -
    // 26.67, about 2.67, which covers the missing 3 units by the time of landing.
    m_fTrampolineAcceleration = 2 * dz / (time * time) - 2 * m_fSpeed / time;
}

void cPlayerController::RemoveApproachingTrampoline(cTrampoline* trampoline) {
    if (!trampoline) return;
    // Empty references are swept out along with the given trampoline, so the list does not fill up
    // with ones that no longer exist.
    std::erase_if(m_TrampolinesInRange, [trampoline](const auto& t) { return !t || t.get() == trampoline; });
    if (m_ApproachingTrampoline.get() == trampoline) m_ApproachingTrampoline = nullptr;
}

// Sets no vertical velocity itself: it leaves the request in m_bTriggerTrampoline and the height
// in m_fTrampolineBounceHeight, and applies only the speed boost directly.
void cPlayerController::TrampolineBounce(engine::Collider& other) {
    m_bTriggerTrampoline = true;
    cTrampoline* trampoline = nullptr;
    // The trampoline (or jellyfish) is the volume's own object or one above it.
    if (cJellyfish* jellyfish = other.GetComponentInParent<cJellyfish>()) {
        // A jellyfish is itself a cTrampoline, so after its own landing reaction it is handled
        // like any other.
        trampoline = jellyfish;
        jellyfish->OnPlayerLand();
    } else {
        trampoline = other.GetComponentInParent<cTrampoline>();
    }
    if (cJetski* jetski = m_Jetski.get()) jetski->PlayTrampolineEffect(true);
    if (cSpawnableObject* obj = other.GetComponentInParent<cSpawnableObject>()) {
        obj->PlayAllCollisionEffects();
        obj->PlayUnpredefinedCollisionEffect(eEffectsType::TRAMPOLINE);
    }
    // The trampoline just used must not stay listed, or the next search for a target could pick it
    // again.
    RemoveApproachingTrampoline(trampoline);

    const cTweakablesManager& t = Tuning();
    float boost, height;
    // The flag tells a fall onto the trampoline from riding into it. Only the fall restarts the
    // running boosts, and does so before the new boost is added.
    if (m_bInAir) {
        RestartSpeedBoosts();
        boost = t.m_fTrampolineAirBounceSpeedBoost;
        height = t.m_fTrampolineAirBounceHeight;
    } else {
        boost = t.m_fTrampolineGroundBounceSpeedBoost;
        height = t.m_fTrampolineGroundBounceHeight;
    }
    AddSpeedBoost(boost);
    m_fTrampolineBounceHeight = height;
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(Sound::TRAMPOLINE, 0, -1);
}

// ---------------------------------------------------------------- slalom

cSpawnableObject* cPlayerController::GetNextSlalomGate(const cSpawnableObject* currentGate) const {
    const cTrackManager* track = Main::TrackManager.get();
    if (!track || !currentGate) return nullptr;
    // One pass keeps the smallest z beyond the current gate: from 40, with gates at 20, 55 and 70,
    // the result is the one at 55. After the last gate it is null.
    const float from = currentGate->transform().position().z;
    cSpawnableObject* next = nullptr;
    float nextZ = std::numeric_limits<float>::max();
    for (cSpawnableObject* gate : track->GetActiveFurnitureObjects(
             {eObjectTypes::SLALOM_GATE_01, eObjectTypes::SLALOM_GATE_02, eObjectTypes::SLALOM_FINISH_GATE_01})) {
        const float z = gate->transform().position().z;
        if (gate == currentGate || z <= from || z >= nextZ) continue;
        next = gate;
        nextZ = z;
    }
    return next;
}

void cPlayerController::SlalomContact(engine::Collider& other) {
    cSpawnableObject* gate = other.GetComponentInParent<cSpawnableObject>();
    const cFurnitureEffects* fx = other.gameObject().GetComponent<cFurnitureEffects>();
    // The object named by the volume's own effects decides the type, with the object found among
    // the parents as the fallback. Without either, the type is SELECT, which matches no gate.
    const cSpawnableObject* typed = fx && fx->m_SpawnableObject ? fx->m_SpawnableObject.get() : gate;
    const eObjectTypes type = typed ? typed->m_Type : eObjectTypes::SELECT;
    const bool first = type == eObjectTypes::SLALOM_GATE_01;
    // A run begins only at a SLALOM_GATE_01. With no next gate expected, the other gates are
    // ignored, without effect or sound.
    if (!first && !m_NextSlalomGate) return;
    cSpawnableObject* next = GetNextSlalomGate(gate);
    const bool human = IsHumanControlled();
    if (human && gate)
        if (cSlalomGate* glow = gate->GetComponent<cSlalomGate>()) glow->HideGlow();

    if (type == eObjectTypes::SLALOM_FINISH_GATE_01) {
        const cTweakablesManager& t = Tuning();
        AddSpeedBoost(t.m_fSlalomCompleteBoost);
        CollectCoins(t.m_nSlalomCompleteCoins, transform().position(), false);
        // This clears m_NextSlalomGate, so the comparison below fails for the finish gate and no
        // further gate is lit.
        FinishedSlalomGates();
    }
    // The starting gate or the expected one moves the run on, and any other gate means one was
    // missed: expecting the gate at 55 but touching the one at 70 ends the run.
    if (first || (gate && gate == m_NextSlalomGate.get())) {
        m_NextSlalomGate = next;
        if (human && next)
            if (cSlalomGate* glow = next->GetComponent<cSlalomGate>()) glow->ShowGlow();
    } else {
        FinishedSlalomGates();
    }
    if (cEffect* effect = PlayEffects(other.gameObject().GetComponent<cFurnitureEffects>()))
        effect->transform().setLocalRotation(engine::Quaternion::identity());
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(Sound::SLALOM_GATE, 0, -1);
}

// An AI racer only forgets its next gate. For the human the glow is hidden on all active gates,
// because a run can end with a gate ahead still lit.
void cPlayerController::FinishedSlalomGates() {
    m_NextSlalomGate = nullptr;
    if (m_AIPlayer != eAIPlayers::NOT_SET) return;
    const cTrackManager* track = Main::TrackManager.get();
    if (!track) return;
    for (cSpawnableObject* gate : track->GetActiveFurnitureObjects(
             {eObjectTypes::SLALOM_GATE_01, eObjectTypes::SLALOM_GATE_02, eObjectTypes::SLALOM_FINISH_GATE_01}))
        if (cSlalomGate* glow = gate->GetComponent<cSlalomGate>()) glow->HideGlow();
}

// ---------------------------------------------------------------- gates, the dive ramp, the shock wave, the lance

void cPlayerController::GateContact(engine::Collider& other, bool grow) {
    if (grow) {
        SetJetskiScale(eJetskiScale::GIANT, GetShrinkGrowTime());
    } else {
        SetJetskiScale(eJetskiScale::SMALL, GetShrinkGrowTime());
        if (cJetski* jetski = m_Jetski.get()) jetski->PlayShrinkEffect(true);
    }
    // Steers the racer toward the volume's own x, and so through the gate.
    m_TargetPosition.x = other.transform().position().x;
    m_fBlockShrinkGrowCollisionTimer = 1;
    // Stays set until OnTriggerExit sees the racer leave the volume.
    m_bInShrinkGrowGate = true;
    PlayEffects(other.gameObject().GetComponent<cFurnitureEffects>());
}

void cPlayerController::DiveRampContact(engine::Collider& other) {
    if (IsPowerupActive(ePowerups::SUBMARINE) || IsPowerupActive(ePowerups::GLIDER)) return;
    if (cFurnitureEffects* fx = OnParent<cFurnitureEffects>(other)) {
        PlayEffects(fx);
        AddSpeedBoost(fx->m_fFurnitureCollisionStrength);
    }
    m_TargetPosition.x = other.transform().position().x;
    // Gravity and layer change together with the dive state; SetBodyRide reads that state to keep
    // gravity off if a ride ends during the dive.
    SetBodyGravity(false);
    SetBodyLayer(m_nSubmarineLayer);
    m_DiveState = Enums::eJetskiDiveState::RAMP;
    m_DiveCollider = &other;
    // The dive asks for normal size, so an active shrink or grow does not carry on into it.
    SetJetskiScale(eJetskiScale::NORMAL, GetShrinkGrowTime());
}

void cPlayerController::RadialAttackContact(engine::Collider& other) {
    const cRadialAttack* wave = OnParent<cRadialAttack>(other);
    const cPlayerController* attacker = wave ? wave->m_Player.get() : nullptr;
    if (!attacker || !attacker->IsRacing()) return;
    // The list is keyed by the attacker's eAIPlayers value, not by the wave object, and an
    // attacker missing from it cannot hit this racer.
    auto it = std::find(m_CanBeRadialAttacked.begin(), m_CanBeRadialAttacked.end(), attacker->m_AIPlayer);
    if (it == m_CanBeRadialAttacked.end()) return;
    // One hit per wave.
    m_CanBeRadialAttacked.erase(it);
    LoseSpeed(m_fRadialAttack_MinSpeedLoss, m_fRadialAttack_MaxSpeedLoss);
    WobbleCollision(other.bounds(), 1);
}

void cPlayerController::JousterContact(engine::Collider& other) {
    // The lance volume hangs three levels below its owner's controller, so the walk upward can
    // also arrive at this racer, which must not be hit by its own lance.
    const engine::Transform* holder = Above(other, 3);
    cPlayerController* lancer = holder ? holder->gameObject().GetComponent<cPlayerController>() : nullptr;
    // The timer belongs to the racer that was hit and covers all lancers, so a lance that stays in
    // contact does not strike again at once. The lancer must also be fast enough: at a required
    // 25, a lancer at 24 does nothing.
    if (!lancer || lancer == this || !lancer->IsRacing() || lancer->m_AIPlayer == m_AIPlayer || m_fIgnoreJousterTimer > 0 ||
        lancer->m_fSpeed < Tuning().m_fJoustingSpeed)
        return;
    LoseSpeed(m_fJouster_MinSpeedLoss, m_fJouster_MaxSpeedLoss);
    WobbleCollision(other.bounds(), 1);
    if (cJetski* jetski = lancer->m_Jetski.get()) jetski->PlayJouster();
    m_fIgnoreJousterTimer = m_fJouster_IgnoreTime;
}

// ---------------------------------------------------------------- ramps

void cPlayerController::RampContact(const engine::Collision& collision) {
    const engine::GameObject& ramp = collision.gameObject();
    const bool left = ramp.CompareTag("Collision_CorkscrewRampLeft");
    const bool corkscrew = left || ramp.CompareTag("Collision_CorkscrewRampRight");
    if (corkscrew) {
        // A corkscrew already under way must not be restarted by a contact with another corkscrew
        // ramp.
        if (IsCorkscrewing()) return;
        m_CorkscrewState = Enums::eJetskiCorkscrewState::RAMP;
    }
    // The ray is cast now, not left to the last result, so that IsOnRamp is asked with the ground
    // state of this very contact.
    RecalculateInAir();
    const engine::Collider& surface = collision.collider();
    if (!IsOnRamp()) {
        // Hit from the side.
        WobbleCollision(surface.bounds(), 1);
        ClippedCollisionSpeedChange();
        return;
    }
    m_fBlockRampCollisionTimer = 1;
    // Effects below the ramp are preferred, inactive children included; only then are its parents
    // searched.
    cFurnitureEffects* fx = ramp.GetComponentInChildren<cFurnitureEffects>(true);
    if (!fx) fx = ramp.GetComponentInParent<cFurnitureEffects>();
    PlayEffects(fx);
    const float strength = fx ? fx->m_fFurnitureCollisionStrength : 0.0f;
    AddSpeedBoost(strength);
    if (IsPowerupActive(ePowerups::GLIDER)) SetPowerupActive(ePowerups::GLIDER, false);
    // A ramp without effects or with no strength has already ended a glide above, but it neither
    // changes the steering target nor starts a corkscrew.
    if (strength <= 0) return;
    const engine::Transform& at = surface.transform();
    if (!corkscrew) {
        const auto* box = dynamic_cast<const engine::BoxCollider*>(&surface);
        const float halfLength = box ? 0.5f * box->size().z * at.lossyScale().z : 0.0f;
        // Aims for the ramp's far end, half the box length along its forward axis: a box 10 long
        // at scale 1, placed at x 2 and turned 30 degrees, gives 2 + 5 * 0.5 = 4.5. A collider
        // that is not a box adds nothing to its position.
        m_TargetPosition.x = (at.position() + at.forward() * halfLength).x;
        return;
    }
    const float offset = Tuning().m_CorkscrewTakeoffOffset;
    // With an offset of 1.5, a left ramp at x 3 aims for 1.5 and a right one for 4.5.
    m_TargetPosition.x = at.position().x + (left ? -offset : offset);
    StartCorkscrew(left);
}

// ---------------------------------------------------------------- pickups

void cPlayerController::PickupContact(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    const bool coinLayer = IsCoinLayer(layer);
    if (!coinLayer && layer != cGlobalData::Layer_Reward) return;
    const bool human = IsHumanControlled();
    // This setting keeps AI racers from taking coins only; pickups on the reward layer stay open
    // to them.
    if (coinLayer && !human && !Tuning().m_AICollectsCoins) return;
    cSpawnableObject* obj = other.GetComponentInParent<cSpawnableObject>();
    if (!obj) return;

    // A jigsaw piece is recognized by its object's name, not its type, so renaming the object
    // breaks this. An AI racer is turned away before the effects play.
    if (std::string_view(obj->gameObject().name()).find("Jigsaw") != std::string_view::npos) {
        if (!human) {
            engine::Log::Error("AI不能吃拼图碎片");
            return;
        }
        const cTrackManager* track = Main::TrackManager.get();
        const int kind = track ? static_cast<int>(track->jigsawType) : 0;
        // The kind is both value and index: 3 is stored as 3 in the third slot. The range test
        // keeps the index valid and drops the 0 that a missing track gives.
        if (kind >= 1 && kind <= 4) engine::PlayerPrefs::SetInt(kJigsawKeys[static_cast<size_t>(kind - 1)], kind);
        if (!engine::PlayerPrefs::Save()) engine::Log::Warning("The jigsaw piece could not be stored; it stays pending");
    }

    // A collected jigsaw piece continues here, so its object type still decides whether it gives
    // anything more.
    obj->PlayAllCollisionEffects();
    const engine::Vector3 at = transform().position();
    cJetskiSounds* sounds = m_JetskiSounds.get();
    const eObjectTypes type = obj->m_Type;
    if (type == eObjectTypes::PICKUP_GOLD_COIN_01) {
        CollectCoins(1, at, true);
        if (sounds) sounds->PlaySound(Sound::COIN, 0, -1);
        return;
    }
    for (const sLoverPickup& p : kLoverPickups) {
        if (ObjectTypes::Value(type) < ObjectTypes::Value(p.first) || ObjectTypes::Value(type) > ObjectTypes::Value(p.last)) continue;
        ProcessObjectives(p.objective);
        // The objective has counted by now, with or without the ability. The scavenger coins are
        // an alternative to the ability's reward, not an addition to it.
        if (m_JetskiAbility == p.lover) {
            AddSpeedBoost(this->*p.boost);
            if (cJetski* jetski = m_Jetski.get()) jetski->PlayAbilityEffect(true);
            CollectCoins(this->*p.coins, at, false);
        } else if (m_nScavenger_Coins > 0) {
            CollectCoins(m_nScavenger_Coins, at, false);
        }
        if (sounds) sounds->PlaySound(p.sound, 0, -1);
        return;
    }
    // This returns before the icon flash and the statistic below, which belong to the pickups with
    // a fixed power-up.
    if (type == eObjectTypes::POWERUP_RANDOM_01) {
        SetRandomPowerupActive(obj->m_nAdditionalInfo);
        return;
    }
    for (const sPowerupPickup& p : kPowerupPickups) {
        if (type != p.type) continue;
        SetPowerupActive(p.powerup, true);
        // The power-up itself works for AI racers as well; what follows is the human's display and
        // record.
        if (!human) return;
        if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->FlashPowerupIcon(p.powerup);
        if (auto* stats = Main::SaveDataStats()) stats->PowerupCollected(ObjectTypes::Value(type));
        return;
    }
}

// ---------------------------------------------------------------- rides

void cPlayerController::AttachToWaterslide(engine::Collider& other) {
    cWaterslide* slide = other.GetComponentInParent<cWaterslide>();
    engine::Transform* holder = slide ? slide->AttachPlayer(this) : nullptr;
    // Nothing on the racer has changed up to here, so a slide that gives no holder leaves no
    // half-started ride behind.
    if (!holder) return;
    m_WaterslidePlayerHolder = &holder->gameObject();
    // Stopped while the body is still dynamic: once SetBodyRide makes it kinematic, its velocity
    // no longer drives it.
    StopBody(0);
    SetBodyRide(true);
    m_bOnWaterslide = true;
    // RecalculateInAir sets this again at the next landing.
    m_bLandedAfterWaterslide = false;
}

void cPlayerController::AttachToPinballBumper(engine::Collider& other) {
    // The bumper's volume can be touched again during the ride, and attaching twice would stop the
    // body and pause the camera once more.
    if (m_bOnPinballBumper) return;
    cPinballBumper* bumper = other.GetComponentInParent<cPinballBumper>();
    engine::Transform* holder = bumper ? bumper->AttachPlayer(this) : nullptr;
    if (!holder) return;
    m_PinballBumperPlayerHolder = &holder->gameObject();
    StopBody(0);
    SetBodyRide(true);
    m_bOnPinballBumper = true;
    if (IsHumanControlled())
        if (cCamera* camera = Main::Camera.get()) camera->PauseGameCamera();
}

void cPlayerController::PinballBumperEffect(engine::Collider& other) {
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = other.transform().position() - from;
    const float distance = to.magnitude();
    engine::RaycastHit hit;
    // A trigger contact carries no contact point, so a ray toward the volume's center supplies
    // one. Triggers must be included because the volume may be found only that way. The distance
    // test comes first, so a racer at the very center returns before the division by zero.
    if (distance <= MIN_DIVISOR ||
        !engine::Physics::Raycast(from, to / distance, hit, distance + 0.01f, ~0, engine::QueryTriggerInteraction::Collide))
        return;
    if (cEffect* effect = PlayEffects(OnParent<cFurnitureEffects>(other))) effect->transform().setPosition(hit.point);
}

void cPlayerController::UnattachFromWaterslide() {
    if (!m_bOnWaterslide) return;
    m_bOnWaterslide = false;
    m_WaterslidePlayerHolder = nullptr;
    SetBodyRide(false);
    // The ride has carried the racer sideways; without this the steering would pull it back to the
    // x it aimed for before the ride.
    m_TargetPosition.x = transform().position().x;
    // Clears whatever turn the ride has left on the racer.
    transform().setRotation(engine::Quaternion::identity());
    m_fIgnoreRadialAttackTimer = 0.1f;
}

void cPlayerController::UnattachFromPinballBumper(float fExitSpeedBoost, float fJumpSpeed) {
    if (!m_bOnPinballBumper) return;
    m_PinballBumperPlayerHolder = nullptr;
    SetBodyRide(false);
    m_TargetPosition.x = transform().position().x;
    transform().setRotation(engine::Quaternion::identity());
    m_fIgnoreRadialAttackTimer = 0.1f;
    // The jump is only stored here; this method writes no velocity to the body it has just
    // released.
    m_fPinballJumpSpeed = fJumpSpeed;
    m_bOnPinballBumper = false;
    // Ends the pause begun in AttachToPinballBumper.
    if (cCamera* camera = Main::Camera.get()) camera->ResumeGameCamera();
    AddSpeedBoost(fExitSpeedBoost);
}
