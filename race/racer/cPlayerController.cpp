/*
 * Sets a racer up, carries it from one race to the next and answers questions about its speed.
 * Awake resolves links and layers, Start takes over the tuning values, and ResetPlayer rebuilds
 * the state for a race: it clears what the last one left, fits jetski and rider from the pools,
 * and has PullJetskiAttributes turn the jetski's ability into plain number and switch fields.
 * StartRacing and StopRacing bracket the race itself. The same class serves the human and the AI
 * racers, told apart by m_AIPlayer, which changes while the autopilot drives. Managers reached
 * through Main may be null, and their part is then skipped.
 */
#include "race/racer/cPlayerController.h"

#include <string_view>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/utilities/Clock.h"
#include "engine/device/Screen.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/utilities/DateTime.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cJetskiSounds.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/cMetagameManager.h"
#include "race/ai/cAI.h"
#include "race/ai/cAIManager.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"
#include "social/leagues/cMultiplayerManager.h"
#include "social/leagues/cNamePlate.h"

JETRACE_COMPONENT(cPlayerController)

int cPlayerController::m_nScreenWidth = 0;

namespace {

using Enums::eAIPlayers;
using Enums::eFTUETypes;
using Enums::eJetskiAbilities;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using GameQueries::FTUEComplete;

// The 24 animator states the racer drives, by field.
struct sAnimationName {
    // A pointer to member, so the constructor can fill the fields in one loop over the table.
    int cPlayerController::*field;
    const char* state;
};
constexpr sAnimationName kAnimations[] = {
    {&cPlayerController::ANIM_STARTRIGHTSIDE, "Start_Right_Side"},
    {&cPlayerController::ANIM_STARTLEFTSIDE, "Start_Left_Side"},
    {&cPlayerController::ANIM_RACESTARTIDLE, "RaceStartIdle"},
    {&cPlayerController::ANIM_RACESTART_BLEND, "RaceStart_Blend"},
    {&cPlayerController::ANIM_RACE, "Race"},
    {&cPlayerController::ANIM_STEER, "Steer"},
    {&cPlayerController::ANIM_STUNT, "Stunt"},
    {&cPlayerController::ANIM_STUNT_BLEND, "Stunt_Blend"},
    {&cPlayerController::ANIM_LAND, "Land"},
    {&cPlayerController::ANIM_JUMP, "Jump"},
    {&cPlayerController::ANIM_DEATH, "Death"},
    {&cPlayerController::ANIM_DEATH_BLEND, "Death_Blend"},
    {&cPlayerController::ANIM_FINISH_HAPPY, "Finish_Happy"},
    {&cPlayerController::ANIM_FINISH_HAPPY_BLEND, "Finish_Happy_Blend"},
    {&cPlayerController::ANIM_FINISH_NEUTRAL, "Finish_Neutral"},
    {&cPlayerController::ANIM_FINISH_NEUTRAL_BLEND, "Finish_Neutral_Blend"},
    {&cPlayerController::ANIM_FINISH_SAD, "Finish_Sad"},
    {&cPlayerController::ANIM_FINISH_SAD_BLEND, "Finish_Sad_Blend"},
    {&cPlayerController::ANIM_OVERTAKE, "Overtake"},
    {&cPlayerController::ANIM_OVERTAKE_BLEND, "Overtake_Blend"},
    {&cPlayerController::ANIM_SUBMARINE_ENTER, "Submarine_Enter"},
    {&cPlayerController::ANIM_SUBMARINE_EXIT, "Submarine_Exit"},
    {&cPlayerController::ANIM_GLIDER_ENTER, "Glider_Enter"},
    {&cPlayerController::ANIM_GLIDER_EXIT, "Glider_Exit"},
};

// The ability values: each field takes the modifier when the racer has the ability that owns it
// and the default otherwise.
using Modifier = sAbilityModifier sAbilityModifiers::*;
struct sFloatAbility {
    eJetskiAbilities ability;
    Modifier modifier;
    float cPlayerController::*field;
};
// Same rule as sFloatAbility, but for whole coins: a resolved 2.9 is stored as 2.
struct sCoinAbility {
    eJetskiAbilities ability;
    Modifier modifier;
    int cPlayerController::*field;  // coin counts are truncated
};
// Needs no modifier: the switch is on exactly when the jetski's ability is the one named here.
struct sSwitchAbility {
    eJetskiAbilities ability;
    bool cPlayerController::*field;
};
using A = eJetskiAbilities;
using P = cPlayerController;
using M = sAbilityModifiers;
// One ability may own several rows, as SLITHER does with four, and the rows are resolved
// independently, so their order does not matter. ResolveAbilities writes a field for racers
// without the ability too, which is what clears a value left by an earlier jetski.
constexpr sFloatAbility kFloatAbilities[] = {
    {A::DRAGSTER, &M::m_Dragster_Acceleration, &P::m_fDragster_Acceleration},
    {A::DRAGSTER, &M::m_Dragster_MaxSteeringSpeedLoss, &P::m_fDragster_MaxSteeringSpeedLoss},
    {A::PETALS, &M::m_Petals_DurationIncrease, &P::m_fPetals_DurationIncrease},
    {A::BALLOON, &M::m_Balloon_Multiplier, &P::m_fBalloon_Modifier},
    {A::MELON_LOVER, &M::m_MelonLover_SpeedBoost, &P::m_fMelonLover_SpeedBoost},
    {A::SUITCASE_LOVER, &M::m_SuitcaseLover_SpeedBoost, &P::m_fSuitcaseLover_SpeedBoost},
    {A::INFLATABLE_LOVER, &M::m_InflatableLover_SpeedBoost, &P::m_fInflatableLover_SpeedBoost},
    {A::RAINBOW_POWER, &M::m_RainbowPower_Acceleration, &P::m_fRainbowPower_Acceleration},
    {A::FRICTIONLESS, &M::m_Frictionless_Multiplier, &P::m_fFrictionless_Multiplier},
    {A::THIEF, &M::m_Thief_CoinsPerSecond, &P::m_fThief_CoinsPerSecond},
    {A::THIEF, &M::m_Thief_Range, &P::m_fThief_Range},
    {A::PREDATOR, &M::m_Predator_Acceleration, &P::m_fPredator_Acceleration},
    {A::PREDATOR, &M::m_Predator_Range, &P::m_fPredator_Range},
    {A::BOOSTER_ROCKETS, &M::m_BoosterRockets_DurationIncrease, &P::m_fBoosterRockets_DurationIncrease},
    {A::SLITHER, &M::m_Slither_SteeringSpeedLossMultiplier, &P::m_fSlither_SteeringSpeedLossMultiplier},
    {A::SLITHER, &M::m_Slither_SpeedLossOnStraights, &P::m_fSlither_SpeedLossOnStraights},
    {A::SLITHER, &M::m_Slither_SameDirectionFadeoff_From, &P::m_fSlither_SameDirectionFadeoff_From},
    {A::SLITHER, &M::m_Slither_SameDirectionFadeoff_To, &P::m_fSlither_SameDirectionFadeoff_To},
    {A::DRAGON, &M::m_Dragon_GliderWeightingMultiplier, &P::m_fDragon_GliderWeightingMultiplier},
    {A::FISH, &M::m_Fish_SubmarineWeightingMultiplier, &P::m_fFish_SubmarineWeightingMultiplier},
    {A::PADDED, &M::m_Padded_InvincibilityDuration, &P::m_fPadded_InvincibilityDuration},
    {A::PIRATE, &M::m_Pirate_SecondsPerCoin, &P::m_fPirate_SecondsPerCoin},
    {A::PIGGY, &M::m_Piggy_MaxSpeedIncreasePerCoin, &P::m_fPiggy_MaxSpeedIncreasePerCoin},
    {A::BIPLANE, &M::m_Biplane_TimeToActivate, &P::m_fBiplane_TimeToActivate},
    {A::BIPLANE, &M::m_Biplane_Duration, &P::m_fBiplane_Duration},
    {A::BIPLANE, &M::m_Biplane_Boost, &P::m_fBiplane_Boost},
    {A::PINATA, &M::m_Pinata_MinCoinsPerCollision, &P::m_fPinata_MinCoinsPerCollision},
    {A::PINATA, &M::m_Pinata_MaxCoinsPerCollision, &P::m_fPinata_MaxCoinsPerCollision},
    {A::DODGEM, &M::m_Dodgem_SpeedBoost, &P::m_fDodgem_SpeedBoost},
};
// The three lover abilities appear here and in the float table, since they give both coins and a
// speed boost.
constexpr sCoinAbility kCoinAbilities[] = {
    {A::MELON_LOVER, &M::m_MelonLover_Coins, &P::m_nMelonLover_Coins},
    {A::SUITCASE_LOVER, &M::m_SuitcaseLover_Coins, &P::m_nSuitcaseLover_Coins},
    {A::INFLATABLE_LOVER, &M::m_InflatableLover_Coins, &P::m_nInflatableLover_Coins},
    {A::SCAVENGER, &M::m_Scavenger_Coins, &P::m_nScavenger_Coins},
};
constexpr sSwitchAbility kSwitchAbilities[] = {
    {A::RUBBER, &P::m_bRubber_Enabled},         {A::INVESTOR, &P::m_bInvestor_Enabled},
    {A::WRECKING_BALL, &P::m_bWreckingBall_Enabled}, {A::ON_YOUR_MARKS, &P::m_bOnYourMarks_Enabled},
    {A::ANVIL, &P::m_bRadialAttack},            {A::JOUSTER, &P::m_bJouster},
    {A::SCHOOLBUS, &P::m_bSchoolBus_Enabled},
};

// A glider or submarine bag: the weighting multiplier's share of true draws out of 4.
void FillWeightingBag(cShuffleBag<bool>& bag, float multiplier) {
    // A negative multiplier leaves the bag untouched, and a bag that already holds elements is
    // kept as it is, so a reset does not refill it. The multiplier is truncated and capped at 4,
    // because a larger one would make the count of false draws negative: 3 gives three true and
    // one false, 2.7 gives two of each, 9 gives four true and none false.
    if (multiplier < 0 || bag.GetNumberOfElements() > 0) return;
    const int trues = std::min(4, static_cast<int>(multiplier));
    bag.Clear();
    bag.Add(true, trues);
    bag.Add(false, 4 - trues);
}

int LayerBit(const std::string& name) {
    const int layer = engine::World::Get().NameToLayer(name);
    // Layer 5 gives 32. An unknown or out-of-range layer gives 0, a mask that matches nothing and
    // can still be combined with others. The shift is done unsigned because layer 31 would not fit
    // a signed int.
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

}  // namespace

// ---------------------------------------------------------------- creation

cPlayerController::cPlayerController() {
    // The names are hashed once here, so that PlayAnimation and SetAnimationFloat can work with
    // plain integers during the race.
    for (const sAnimationName& a : kAnimations) this->*a.field = engine::Animator::StringToHash(a.state);
}

void cPlayerController::DeclareFields(engine::FieldTable<cPlayerController>& f) {
    f.Add("m_AIPlayer", &cPlayerController::m_AIPlayer);
    f.Add("m_ScaleHolder", &cPlayerController::m_ScaleHolder);
    f.Add("m_MeshHolder", &cPlayerController::m_MeshHolder);
    f.Add("m_NamePlate", &cPlayerController::m_NamePlate);
    f.Add("m_ShadowRenderer", &cPlayerController::m_ShadowRenderer);
    f.Add("m_FloorCollider", &cPlayerController::m_FloorCollider);
    f.Add("m_MagnetTransform", &cPlayerController::m_MagnetTransform);
    f.Add("m_RadialAttack", &cPlayerController::m_RadialAttack);
    f.Add("m_Jouster", &cPlayerController::m_Jouster);
    f.Add("m_CharacterJetskiRotation", &cPlayerController::m_CharacterJetskiRotation);
    f.Add("m_MaxCharacterTilt", &cPlayerController::m_MaxCharacterTilt);
    f.Add("m_fFTUE_RacingIntroductionInputTime", &cPlayerController::m_fFTUE_RacingIntroductionInputTime);
    f.Add("m_fRubberbandingAccelerationIncrease", &cPlayerController::m_fRubberbandingAccelerationIncrease);
    f.Add("m_AILimitLeadCurve", &cPlayerController::m_AILimitLeadCurve);
    f.Add("m_AI_CompetitiveRacingSpeedRubberband", &cPlayerController::m_AI_CompetitiveRacingSpeedRubberband);
    f.Add("m_SpeedDemonObjectiveThreshold", &cPlayerController::m_SpeedDemonObjectiveThreshold);
    f.Add("m_fMagneticHullMulitplier", &cPlayerController::m_fMagneticHullMulitplier);
    f.Add("m_MagneticHullSize", &cPlayerController::m_MagneticHullSize);
    f.Add("m_MagneticHullCenter", &cPlayerController::m_MagneticHullCenter);
}

void cPlayerController::Awake() {
    engine::GameObject& self = gameObject();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_CapsuleCollider = GetComponentInChildren<engine::CapsuleCollider>(true);
    // The links are resolved against this object once. The other methods use get() on them and
    // cope with null, so a link that finds nothing switches off its own feature and leaves the
    // rest working. Start depends on this step for the magnet's box.
    for (auto* link : {&m_ScaleHolder, &m_MeshHolder, &m_ShadowRenderer, &m_FloorCollider, &m_MagnetTransform,
                       &m_RadialAttack, &m_Jouster})
        link->Get(self);
    m_NamePlate.Get(self);

    // The width is a static field, so one racer's reading serves them all.
    GetScreenWidth();
    m_nShadowRendererHeightProperty = engine::Animator::StringToHash("_PlayerHeight");
    if (engine::GameObject* shadow = m_ShadowRenderer.get()) m_ShadowScale = shadow->transform().localScale();

    // The layer the body starts on is remembered because a dive can leave it on another one;
    // ResetPlayer and StopRacing put this value back.
    m_nLayer = self.layer();
    m_EnvironmentLayerMask = LayerBit("Environment");
    if (cRaceManager* race = Main::RaceManager.get()) race->RegisterPlayerController(*this);
    // AI_1 and AI_2 have floors of their own. Any other id, the autopilot's AI_3 included, uses
    // the player's floor, so the mask stays right when the autopilot takes over or lets go.
    const char* floor = m_AIPlayer == eAIPlayers::AI_1 ? "AI_1_Floor" : m_AIPlayer == eAIPlayers::AI_2 ? "AI_2_Floor" : "PlayerFloor";
    m_FloorLayerMask = LayerBit(floor);
    // Joins both masks, so environment and own floor can be tested in one query: bits 256 and 1024
    // give 1280.
    m_InAirLayerMask = m_EnvironmentLayerMask | m_FloorLayerMask;
    m_JetskiSounds = GetComponentInChildren<cJetskiSounds>(true);
}

void cPlayerController::Start() {
    // Without a track manager the play space keeps the value it had, and the half width below is
    // derived from that.
    if (const cTrackManager* track = Main::TrackManager.get()) m_fPlaySpace = track->m_fTrackWidth;
    m_fHalfPlaySpace = m_fPlaySpace * 0.5f;
    if (engine::GameObject* magnet = m_MagnetTransform.get()) m_MagnetCollider = magnet->GetComponent<engine::BoxCollider>();
    // ResolveAbilities reads these modifiers, so Start has to run before the first ResetPlayer for
    // the metagame's numbers to take effect.
    if (const cMetagameManager* metagame = Main::MetagameManager.get())
        m_AbilitiesModifiers = metagame->GetJetskiData().m_AbilityModifiers;

    // Falls back to defaults when no manager is registered, so the reads below need no null check.
    // They happen once, here; later code works from the racer's own fields.
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    m_fDefaultSpeedBoostDuration = t.m_fDefaultSpeedBoostDuration;
    m_SpeedBoostMultiplierCurve = t.m_SpeedBoostMultiplierCurve;
    m_PinballBumperSpeedBoostMultiplierCurve = t.m_PinballBumperSpeedBoostMultiplierCurve;
    m_fCacheStuntTime = t.m_fCacheStuntTime;
    m_fDoubleCoinsTime = t.m_fDoubleCoinsTime;
    m_fGliderTime = t.m_fGliderTime;
    m_fGliderSpeedBoost = t.m_fGliderSpeedBoost;
    m_GliderAscentCurve = t.m_GliderAscentCurve;
    m_fGliderInvinsibilityTime = t.m_fGliderInvinsibilityTime;
    m_fSubmarineIDecelerateTime = t.m_fSubmarineIDecelerateTime;
    m_fSubmarineFDecelerateTime = t.m_fSubmarineFDecelerateTime;
    m_fSubmarineWaitTime = t.m_fSubmarineWaitTime;
    m_fSubmarineMoveTime = t.m_fSubmarineMoveTime;
    m_fSubmarineSpeed = t.m_fSubmarineSpeed;
    m_fSubmarineInvinsibilityTime = t.m_fSubmarineInvinsibilityTime;
    m_fMagnetTime = t.m_fMagnetTime;
    m_MagnetSize = t.m_MagnetSize;
    m_MagnetCenter = t.m_MagnetCenter;
    m_DiveRampHeight = t.m_DiveRampHeight;

    // The two drop-coin bags must not shuffle alike: the second is seeded a day, an hour, a
    // minute, a second and a millisecond later.
    using engine::DateTime;
    // The offset is built from tick counts so that several parts of the formatted time differ
    // between the two seeds, and not just the smallest one.
    const std::int64_t later = DateTime::TicksPerDay + DateTime::TicksPerHour + DateTime::TicksPerMinute +
                               DateTime::TicksPerSecond + DateTime::TicksPerMillisecond;
    // The clock is read once, so that ticks and kind belong to the same moment.
    const DateTime now = engine::Clock::Now();
    m_DropCoins_DistanceBag.InitialiseRandom(DateTime::FromTicksClamped(now.Ticks() + later, now.Kind()).ToString());
    // Ten entries a bag: the angles run from -4.5 to 4.5 in steps of 1, evenly spread around 0,
    // and the distances from 25 to 29.5 in steps of 0.5. Angle and distance are drawn from
    // separate bags, so they are not tied to each other.
    for (int i = 0; i < 10; ++i) {
        m_DropCoins_AngleBag.Add(static_cast<float>(i) - 4.5f);
        m_DropCoins_DistanceBag.Add(25.0f + 0.5f * static_cast<float>(i));
    }
}

void cPlayerController::GetScreenWidth() { m_nScreenWidth = engine::Screen::width(); }

void cPlayerController::InvokeGetScreenWidth() {
    // The read is put off by 0.1 seconds, and m_nScreenWidth holds the old width until then.
    Invoke("GetScreenWidth", [this] { GetScreenWidth(); }, 0.1f);
}

// Also false when a parent is switched off, even if the racer's own object is on.
bool cPlayerController::IsActive() const { return gameObject().activeInHierarchy(); }

// ---------------------------------------------------------------- the jetski's values

void cPlayerController::PullJetskiAttributes() {
    // Without a metagame manager the racer keeps the movement values it had and counts as having
    // no ability.
    if (const cMetagameManager* metagame = Main::MetagameManager.get()) {
        m_JetskiMovement = metagame->GetJetskiMovement(m_AIPlayer);
        m_JetskiAbility = metagame->GetPlayerJetskiAbility(m_AIPlayer);
    } else {
        m_JetskiAbility = eJetskiAbilities::NONE;
    }
    // The racer starts from the jetski's minimum speed and not from 0.
    m_fSpeed = m_JetskiMovement.m_fMinimumSpeed;
    // Has to follow the fresh movement values: the dragster ability overwrites one of them, and
    // pulling them anew each time is what removes that change when the next jetski lacks the
    // ability.
    ResolveAbilities();
}

void cPlayerController::ResolveAbilities() {
    // Works from m_JetskiAbility, the rider and the modifiers, so all three must be in place
    // first. Besides setting the ability fields it rewinds the timers and running totals the
    // abilities build up in a race, which is why it belongs to a reset and not to the middle of a
    // race.
    const eJetskiAbilities own = m_JetskiAbility;
    const cCharacter* rider = m_Character.get();
    const bool rocketBoots = rider && rider->m_Ability == Enums::eCharacterAbilities::ROCKET_BOOTS;
    for (const sFloatAbility& a : kFloatAbilities) {
        bool has = own == a.ability;
        // The rider's rocket boots grant the rainbow acceleration as well, whatever the jetski's
        // own ability is. This is the one value a rider can unlock here.
        if (a.ability == A::RAINBOW_POWER) has = has || rocketBoots;
        this->*a.field = (m_AbilitiesModifiers.*a.modifier).Resolve(has);
    }
    for (const sCoinAbility& a : kCoinAbilities)
        this->*a.field = static_cast<int>((m_AbilitiesModifiers.*a.modifier).Resolve(own == a.ability));
    for (const sSwitchAbility& a : kSwitchAbilities) this->*a.field = own == a.ability;

    // A value of 0 means no override, and the jetski's own steering loss stands.
    if (m_fDragster_MaxSteeringSpeedLoss != 0) m_JetskiMovement.m_fMaxSteeringSpeedLoss = m_fDragster_MaxSteeringSpeedLoss;
    const engine::Vector3 gravity = PhysicsGravity();
    // The minus sign turns the force against gravity: with gravity at -10 and a modifier of 0.3 it
    // is 3 upwards.
    m_Balloon_UpdateForce = gravity * -m_fBalloon_Modifier;
    // The flag belongs to the track, which the racers share. An AI racer must not write it, or its
    // own ability would replace the human's setting.
    if (IsHumanControlled())
        if (cTrackManager* track = Main::TrackManager.get()) track->m_bInvestorAbilityEnabled = m_bInvestor_Enabled;
    // Every racer takes the thief's interval; a rate of 0 steals nothing and leaves it at 0.
    m_fThief_Time = m_fThief_CoinsPerSecond > 0 ? 1.0f / m_fThief_CoinsPerSecond : 0.0f;
    // Both timers start at a full interval: at 4 coins a second that is 0.25 seconds.
    m_fThief_Timer_Player_1 = m_fThief_Timer_Player_2 = m_fThief_Time;
    m_fPredator_AppliedAcceleration = 0;
    m_fSlither_TimeInDirection = 0;
    m_bPadded_LifeUsed = false;
    m_fPiggy_AppliedMaxSpeedIncrease = 0;
    m_fBiplane_Timer = 0;
    // Drops the targets gathered in the last race, which may no longer be there.
    m_CanBeRadialAttacked.clear();
    // The lance is switched just when its state differs, which avoids needless enable and disable
    // callbacks.
    if (engine::GameObject* lance = m_Jouster.get(); lance && lance->activeSelf() != m_bJouster) lance->SetActive(m_bJouster);

    // What the racer suffers from others, whatever its own ability.
    m_fRadialAttack_MinSpeedLoss = m_AbilitiesModifiers.m_RadialAttack_SpeedLoss.m_fDefault;
    // For these speed losses the pair is read differently from the tables above: m_fDefault is the
    // lower end of a range and m_fModifier the upper end, and no ability is asked for.
    m_fRadialAttack_MaxSpeedLoss = m_AbilitiesModifiers.m_RadialAttack_SpeedLoss.m_fModifier;
    m_fJouster_MinSpeedLoss = m_AbilitiesModifiers.m_Jouster_SpeedLoss.m_fDefault;
    m_fJouster_MaxSpeedLoss = m_AbilitiesModifiers.m_Jouster_SpeedLoss.m_fModifier;
    m_fJouster_IgnoreTime = m_AbilitiesModifiers.m_Jouster_IgnoreTime.m_fDefault;
    m_fAppliedRubberbandingAccelerationIncrease = 0;

    // The bags come last because their multipliers are set by the float table loop above.
    FillWeightingBag(m_DragonShuffleBag, m_fDragon_GliderWeightingMultiplier);
    FillWeightingBag(m_FishShuffleBag, m_fFish_SubmarineWeightingMultiplier);
}

// ---------------------------------------------------------------- models

void cPlayerController::PrepareCharacterAndJetski() {
    // These two are the fallback when neither the save record nor the multiplayer data can be
    // read. The human's choice comes from the save, an AI racer's from the multiplayer data under
    // its id.
    Enums::eJetski wantedJetski = Enums::eJetski::JETSKI_1;
    Enums::eCharacter wantedCharacter = Enums::eCharacter::RUKO;
    engine::GameObject* mesh = m_MeshHolder.get();
    if (IsHumanControlled()) {
        if (const Record* record = Main::SaveDataPlayer()) {
            wantedJetski = record->JetskiEquipped();
            wantedCharacter = record->CharacterEquipped();
        }
        SetupPlayerNameAndFlag();
    } else {
        // SetPlayerVisible may have hidden the mesh in an earlier reset. It is switched on while
        // the models are fitted, and ResetPlayer hides AI_1 and AI_2 again near its end.
        if (mesh && !mesh->activeSelf()) mesh->SetActive(true);
        if (const cMultiplayerManager* multiplayer = Main::MultiplayerManager.get()) {
            const auto& data = multiplayer->GetPlayerData(m_AIPlayer);
            wantedJetski = data.jetski;
            wantedCharacter = data.character;
        }
    }
    cCharacterManager* pools = Main::CharacterManager.get();
    if (!pools) return;

    cJetski* jetski = m_Jetski.get();
    // The super slow variant is compared as JETSKI_1, so a racer already on a JETSKI_1 keeps its
    // model. The pool is still asked for the variant itself when a new one is needed.
    const Enums::eJetski shownJetski = wantedJetski == Enums::eJetski::JETSKI_1_SUPER_SLOW ? Enums::eJetski::JETSKI_1 : wantedJetski;
    if (!jetski || jetski->m_Type != shownJetski) {
        // The old model goes back before the new one is taken, so the racer holds one jetski at a
        // time and the returned one can be reused.
        if (jetski) pools->ReturnJetskiToPool(jetski);
        jetski = pools->GetJetskiFromPool(wantedJetski);
        m_Jetski = jetski;
        if (jetski) {
            // Parented without keeping the world pose, then set to scale one at the origin,
            // because a pooled model may still carry the pose of its last use. Without a mesh
            // holder it hangs from the racer itself.
            jetski->transform().SetParent(mesh ? &mesh->transform() : &transform(), false);
            jetski->transform().setLocalScale(engine::Vector3::one());
            jetski->transform().setLocalPosition(engine::Vector3::zero());
            jetski->transform().setLocalRotation(engine::Quaternion::identity());
            jetski->Initialise();
        }
    }
    if (!jetski) return;
    // Runs for a kept jetski too, so that it is back on the race animator whatever was shown
    // before.
    jetski->SetRaceAnimator();
    if (!jetski->gameObject().activeSelf()) jetski->gameObject().SetActive(true);

    cCharacter* rider = m_Character.get();
    if (!rider || rider->m_Character != wantedCharacter) {
        if (rider) pools->ReturnCharacterToPool(rider);
        rider = pools->GetCharacterFromPool(wantedCharacter);
        m_Character = rider;
        if (rider) rider->SetRaceAnimator();
    }
    if (!rider) return;
    // The seating below is repeated for a kept rider, because the jetski underneath may just have
    // been exchanged. If the jetski has no holder, the rider hangs from its root.
    engine::GameObject* holder = jetski->m_CharacterHolder.Get(jetski->gameObject());
    rider->transform().SetParent(holder ? &holder->transform() : &jetski->transform(), false);
    rider->transform().setLocalScale(engine::Vector3::one());
    rider->transform().setLocalPosition(engine::Vector3::zero());
    rider->transform().setLocalEulerAngles(m_CharacterJetskiRotation);
    if (!rider->gameObject().activeSelf()) rider->gameObject().SetActive(true);
}

void cPlayerController::SetupPlayerNameAndFlag() {
    cNamePlate* plate = m_NamePlate.get();
    const cMultiplayerManager* multiplayer = Main::MultiplayerManager.get();
    if (plate && multiplayer) plate->Setup(multiplayer->GetPlayerData(m_AIPlayer), m_AIPlayer);
}

void cPlayerController::SetPlayerVisible(bool bVisible) {
    engine::GameObject* mesh = m_MeshHolder.get();
    // The mesh is switched on before the entrance is triggered, since the animated models sit
    // beneath it. AI_2 enters from the right and AI_1 from the left; other racers get their name
    // plate and no entrance.
    if (mesh && mesh->activeSelf() != bVisible) mesh->SetActive(bVisible);
    if (!bVisible) return;
    SetupPlayerNameAndFlag();
    if (m_AIPlayer == eAIPlayers::AI_2) PlayAnimation(ANIM_STARTRIGHTSIDE);
    else if (m_AIPlayer == eAIPlayers::AI_1) PlayAnimation(ANIM_STARTLEFTSIDE);
}

void cPlayerController::ReturnCharacterToPool() {
    if (cCharacter* rider = m_Character.get()) {
        // The effects are stopped before the pool takes the rider, so that they do not turn up
        // running on its next user.
        rider->PlayBootEffects(false);
        if (cCharacterManager* pools = Main::CharacterManager.get()) pools->ReturnCharacterToPool(rider);
    }
    // Cleared even when there is no pool manager, so the next PrepareCharacterAndJetski sees no
    // rider and asks for one.
    m_Character = nullptr;
}

void cPlayerController::PlayAnimation(int trigger) {
    // Rider and jetski have separate animators, and both get the same trigger to stay in step.
    // Either one may be missing.
    if (cCharacter* rider = m_Character.get())
        if (engine::Animator* a = rider->m_Animator.get()) a->SetTrigger(trigger);
    if (cJetski* jetski = m_Jetski.get())
        if (engine::Animator* a = jetski->m_Animator.get()) a->SetTrigger(trigger);
}

void cPlayerController::SetAnimationFloat(int parameter, float value) {
    if (cCharacter* rider = m_Character.get())
        if (engine::Animator* a = rider->m_Animator.get()) a->SetFloat(parameter, value);
    if (cJetski* jetski = m_Jetski.get())
        if (engine::Animator* a = jetski->m_Animator.get()) a->SetFloat(parameter, value);
}

void cPlayerController::ProcessAdditionalColliders() {
    const engine::Vector3 p = transform().position();
    m_fShadowPlayerHeight = p.y;
    // Cancels the racer's height, so shadow and radial attack stay at height 0 while the racer
    // jumps: at a height of 3 their local y is -3. This has to be repeated as the racer moves.
    if (engine::GameObject* shadow = m_ShadowRenderer.get()) shadow->transform().setLocalPosition({0, -p.y, 0});
    if (engine::GameObject* attack = m_RadialAttack.get()) attack->transform().setLocalPosition({0, -p.y, 0});
    FollowWithFloor();
}

// ---------------------------------------------------------------- reset, start, stop

void cPlayerController::ResetPlayer(int x) {
    // The order matters here. Motion and race state are cleared first, then the models are fitted
    // so that there are animators to trigger, then power-ups and rides are ended, and after that
    // the ability values are pulled. The autopilot is decided once those are in place, and the
    // scale of the race type comes last. m_bRacing goes off at the very start.
    m_bRacing = false;
    m_bFTUE_RacingIntroductionInputRequired = !FTUEComplete(eFTUETypes::RACING_INTRODUCTION);
    // Both competitive tutorials have to be complete before this goes off.
    m_bFTUE_CompetitiveRace = !(FTUEComplete(eFTUETypes::COMPETITIVE_RACING_01) && FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02));

    m_bSpeedStartInputRecieved = false;
    m_CurrentSpeedStartState = eSpeedStartStates::NOT_REGISTERING_INPUT;
    // The first tutorial race has no speed start: the racer may move at once.
    m_bSpeedStartBoostApplied = m_bFTUE_RacingIntroductionInputRequired;

    m_bCrossedFinishLine = m_bPerpetualInvincibility = m_bInvincibilityWhiteout = false;
    m_fInvincibilityTimer = m_fInvincibilityWhiteoutTimer = 0;
    m_nFinishPosition = -1;

    // StopRacing leaves the death constraints on the body; without this line the racer would begin
    // the next race still held by them.
    SetRigidbodyConstraints(m_RigidbodyRaceConstraints);
    m_RigidbodyVelocity = ZERO;
    m_fLastStepForwardVelocity = 0;
    ResetBodyVelocity();

    m_CharacterEulerAngles = ZERO;
    if (engine::GameObject* mesh = m_MeshHolder.get()) mesh->transform().setLocalRotation(engine::Quaternion::identity());

    m_TargetPosition = {0, 0.5f, 0};
    // x is the starting place across the track; height and distance are the same for each racer.
    m_PlayerPosition = {static_cast<float>(x), 1, 0};
    transform().setLocalPosition(m_PlayerPosition);

    ClearSpeedBoosts();
    m_fSpeedDemonTimer = 0;
    m_fWobbleTimer = m_fWobbleVelocity = 0;
    m_bWobbling = false;
    m_CorkscrewState = Enums::eJetskiCorkscrewState::INACTIVE;
    m_fCorkscrewTimer = m_fCorkscrewAngleSpeed = 0;
    m_DiveState = Enums::eJetskiDiveState::INACTIVE;
    m_DiveCollider = nullptr;
    m_TrampolinesInRange.clear();
    m_ApproachingTrampoline = nullptr;
    m_NextSlalomGate = nullptr;
    m_bRebirthHazardKept = false;
    rfx = nullptr;

    // Taken over at the reset, so the racer works with this objective until the next one.
    if (const cRaceManager* race = Main::RaceManager.get()) m_ActiveRaceObjective = race->m_RaceObjective;
    // Comes before the animation, opacity and whiteout calls, which need the models, and before
    // PullJetskiAttributes, which looks at the rider for rocket boots.
    PrepareCharacterAndJetski();
    // The blend is 1 when there is no speed start to perform, as in the first tutorial race, and
    // -1 otherwise.
    SetAnimationFloat(ANIM_RACESTART_BLEND, m_bSpeedStartBoostApplied ? 1.0f : -1.0f);
    PlayAnimation(ANIM_RACESTARTIDLE);
    SetOpacity(1, true);
    SetWhiteout(0);

    m_bInAir = m_bInShrinkGrowGate = m_bTriggerTrampoline = false;
    m_bRaceStartDampen = true;
    m_fPinballJumpSpeed = 0;
    m_JetskiScale = eJetskiScale::NORMAL;
    m_fIgnoreRadialAttackTimer = m_fIgnoreJousterTimer = 0;
    m_AIDied.clear();

    if (cJetski* jetski = m_Jetski.get()) jetski->ResetRaceEffects();
    if (cCharacter* rider = m_Character.get()) rider->PlayBootEffects(false);

    for (ePowerups p : {ePowerups::GLIDER, ePowerups::SUBMARINE, ePowerups::MAGNET, ePowerups::DOUBLE_COINS})
        SetPowerupActive(p, false);
    // The icons belong to the human's screen, so an AI racer's reset must leave them alone.
    if (IsHumanControlled())
        if (cGameplayScreen* hud = Main::GameplayScreen.get())
            for (ePowerups p : {ePowerups::GLIDER, ePowerups::SUBMARINE, ePowerups::MAGNET, ePowerups::DOUBLE_COINS})
                hud->DeactivatePowerupIcon(p, true);

    // Switching a power-up off leaves its invincibility after it; a new race starts without.
    m_fInvincibilityTimer = 0;
    m_bPerpetualInvincibility = false;
    if (cJetski* jetski = m_Jetski.get()) {
        jetski->ForceCloseGlider();
        jetski->ForceCloseSubmarine();
    }
    // A dive or a power-up can end a race with the body on another layer or without gravity, so
    // both are restored here.
    SetBodyLayer(m_nLayer);
    SetBodyGravity(true);
    if (engine::GameObject* attack = m_RadialAttack.get()) attack->SetActive(false);

    // The biplane flight is not one of the four power-ups switched off above, so its timer, stage,
    // wings and sound are ended by hand.
    if (m_BiplaneStage != eGliderStages::NONE) {
        m_fBiplane_Timer = m_fBiplaneYVelocity = 0;
        m_BiplaneStage = eGliderStages::NONE;
        if (cBiplaneWings* wings = BiplaneWings()) wings->TriggerDeactivate();
        if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->StopGlider();
    }
    // The holder is let go before the body is taken off its ride; the pinball bumper below follows
    // the same steps.
    if (m_bOnWaterslide) {
        m_bOnWaterslide = false;
        m_WaterslidePlayerHolder = nullptr;
        SetBodyRide(false);
    }
    if (m_bOnPinballBumper) {
        m_bOnPinballBumper = false;
        m_PinballBumperPlayerHolder = nullptr;
        SetBodyRide(false);
    }

    // InitAbilityEffect needs the ability that this call sets, so the two cannot be swapped.
    PullJetskiAttributes();
    if (cJetski* jetski = m_Jetski.get()) jetski->InitAbilityEffect(m_JetskiAbility);
    ApplyMagnetBox();
    ProcessAdditionalColliders();

    // In the first tutorial race the human's racer is handed to the autopilot and starts at once.
    // A later reset finds it as AI_3 and gives it back. The else keeps one reset from doing both.
    // Models and values were fetched above, under the id the racer arrived with.
    if (m_AIPlayer == eAIPlayers::NOT_SET && m_bFTUE_RacingIntroductionInputRequired) {
        AddAiComponent();
        StartRacing();
    } else if (m_AIPlayer == eAIPlayers::AI_3) {
        RemoveAiComponent();
    }
    // The opponents stay hidden until SetPlayerVisible(true) brings them in with their entrance.
    if (m_AIPlayer == eAIPlayers::AI_1 || m_AIPlayer == eAIPlayers::AI_2) SetPlayerVisible(false);
    if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->UpdatePointer(0.5f, false, false, false, false);

    const cRaceManager* race = Main::RaceManager.get();
    // m_AIPlayer is read after the autopilot decision, so a racer that has just been handed over
    // stays silent.
    if (m_AIPlayer == eAIPlayers::NOT_SET && race && race->m_RaceState == cRaceManager::eRaceStates::INITIALISING &&
        FTUEComplete(eFTUETypes::RACING_INTRODUCTION))
        if (cAudioManager* audio = Main::AudioManager.get())
            audio->TryPlaySound(cAudioManager::PRE_RACE_REV, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->StopEngine();

    const Record* record = Main::SaveDataPlayer();
    const Enums::eRaceTypes type = record ? record->CurrentRaceType() : Enums::eRaceTypes::NORMAL;
    // Other race types, and a missing save record, give the normal size. This replaces the NORMAL
    // set further up and is applied last, after the effects of the old race have been closed.
    m_DefaultJetskiScale = type == Enums::eRaceTypes::GIANT ? eJetskiScale::GIANT
                           : type == Enums::eRaceTypes::SMALL ? eJetskiScale::SMALL
                                                              : eJetskiScale::NORMAL;
    SetJetskiScale(m_DefaultJetskiScale, 0);
}

void cPlayerController::StartRacing() {
    // The racer must have been reset before, since no race state is cleared here. ResetPlayer
    // itself calls this for the first tutorial race.
    m_bRacing = true;
    PlayAnimation(ANIM_RACE);
    if (cNamePlate* plate = m_NamePlate.get()) plate->FadeOut();
    if (cJetski* jetski = m_Jetski.get()) jetski->PlayStartLineEffect(false);
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->StartEngine();
}

void cPlayerController::StopRacing() {
    // A dive is ended first: the racer is lifted back to height 0 with a small upward velocity of
    // 0.5, and layer and gravity are restored. StopBody below receives that velocity, so this
    // block cannot move after it.
    if (m_DiveState != Enums::eJetskiDiveState::INACTIVE) {
        m_DiveState = Enums::eJetskiDiveState::INACTIVE;
        m_RigidbodyVelocity.y = 0.5f;
        const engine::Vector3 p = transform().position();
        transform().setPosition({p.x, 0, p.z});
        m_DiveCollider = nullptr;
        SetBodyLayer(m_nLayer);
        SetBodyGravity(true);
    }
    m_bRacing = false;
    // The vertical speed is kept, so a racer stopped in the air still comes down.
    m_RigidbodyVelocity.x = m_RigidbodyVelocity.z = 0;
    // GetSpeed returns this value, so the racer reports 0 from here on.
    m_fLastStepForwardVelocity = 0;
    StopBody(m_RigidbodyVelocity.y);
    SetRigidbodyConstraints(m_RigidbodyDeathConstraints);
    m_CharacterEulerAngles.y = m_CharacterEulerAngles.z = 0;
    // Yaw and roll are levelled while the pitch is kept: a tilt of (10, 20, 5) becomes (10, 0, 0).
    if (engine::GameObject* mesh = m_MeshHolder.get()) mesh->transform().setLocalEulerAngles({m_CharacterEulerAngles.x, 0, 0});
    for (ePowerups p : {ePowerups::GLIDER, ePowerups::SUBMARINE, ePowerups::MAGNET, ePowerups::DOUBLE_COINS})
        SetPowerupActive(p, false);
    // The biplane stage is read here but not cleared, so ResetPlayer still finds it and folds the
    // wings.
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) {
        // A biplane flight cut short (a death in the air) ends its sounds like the glider's: the
        // flight's loop would otherwise play on into the next race.
        if (m_BiplaneStage != eGliderStages::NONE) sounds->StopGlider();
        sounds->StopEngine();
    }
    if (cJetski* jetski = m_Jetski.get()) jetski->PlayGrowEffect(false);
}

// ---------------------------------------------------------------- the autopilot

void cPlayerController::AddAiComponent() {
    // The id changes before the brain is added, so whatever the brain reads from the racer while
    // being added already says AI_3.
    m_AIPlayer = eAIPlayers::AI_3;
    gameObject().AddComponent<cAI>();
    if (cAIManager* ai = Main::AIManager.get()) ai->m_bAutoPlay = true;
}

void cPlayerController::RemoveAiComponent() {
    // Reverses AddAiComponent. A racer without a brain is left as it is, apart from the id and the
    // manager's flag.
    m_AIPlayer = eAIPlayers::NOT_SET;
    if (cAI* brain = GetComponent<cAI>()) engine::Destroy(brain);
    if (cAIManager* ai = Main::AIManager.get()) ai->m_bAutoPlay = false;
}

// ---------------------------------------------------------------- queries

bool cPlayerController::IsInfiniteTrack() const {
    const cTrackManager* track = Main::TrackManager.get();
    // A missing track counts as a finite one.
    return track && track->m_bInfiniteTrack;
}

Enums::eRaceTypes cPlayerController::CurrentRaceType() {
    const Record* record = Main::SaveDataPlayer();
    return record ? record->CurrentRaceType() : Enums::eRaceTypes::NORMAL;
}

// This is the forward velocity of the last step, not m_fSpeed, and it is 0 after a reset or a
// stop.
float cPlayerController::GetSpeed() const { return m_fLastStepForwardVelocity; }

float cPlayerController::GetSpeedPercentage() const {
    const float maximum = GetMaximumSpeed();
    // A velocity of 30 against a maximum of 40 gives 0.75, and anything above the maximum is held
    // at 1. A maximum of nearly 0 gives 0 and avoids the division. cMagnet adds this share to a
    // coin's pull, so it relies on the range from 0 to 1.
    return maximum > MIN_DIVISOR ? engine::Mathf::Clamp01(GetSpeed() / maximum) : 0.0f;
}

float cPlayerController::GetSpeedForWaterslide() const {
    // The human has no lead limit to undo. For an AI racer, a speed of 18 under a limit of 0.9
    // gives 20.
    if (IsHumanControlled()) return GetSpeed();
    // The lead limit taken back out; a limit of (nearly) 0 is not divided by.
    return m_fAILimitLeadEvaluation > MIN_DIVISOR ? GetSpeed() / m_fAILimitLeadEvaluation : GetSpeed();
}

void cPlayerController::GetDebugJetskiValues(float& currentSpeed, float& targetSpeed, bool& inAir, float& currentAcc,
                                             float& targetAcc, float& boost) const {
    // Reports m_fSpeed, which can differ from GetSpeed's measured velocity. The target
    // acceleration is the jetski's own value, next to the one currently applied.
    currentSpeed = m_fSpeed;
    targetSpeed = GetMaximumSpeed();
    inAir = m_bInAir;
    currentAcc = m_fAcceleration;
    targetAcc = m_JetskiMovement.m_fAcceleration;
    boost = m_fCurrentTotalSpeedBoost;
}
