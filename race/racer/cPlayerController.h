#pragma once
// One racer. The human's racer and each AI opponent's racer carry one; m_AIPlayer says whose
// racer it is (NOT_SET the human, AI_1 and AI_2 the opponents, AI_3 the human on autopilot). A
// racer whose m_AIPlayer is NOT_SET or AI_3 is human-controlled: only it drives the HUD, the
// player's sounds, the statistics and the race coins.
//
// The work is split along the class's seams, one source file each:
//   cPlayerController.cpp              identity, creation, first frame, the jetski's values and
//                                      ability, models from the pools, reset, start, stop, autopilot
//   cPlayerController_Body.cpp         the one file that touches the physics: the body's gravity,
//                                      constraints, velocity and layer, rides, the magnet box, the
//                                      physics step that writes the body's velocity, the ground ray
//   cPlayerController_Movement.cpp     the physics step's arithmetic: sideways and forward velocity,
//                                      boosts, rubber-banding, the AI lead limit, the infinite table
//   cPlayerController_Presentation.cpp what a physics step shows, handed over once per step: the
//                                      jetski's effects, the biplane wings, the HUD, the sounds
//   cPlayerController_Steering.cpp     once per frame: speed start, touch steering and the autopilot
//                                      hand-over, stunts, rival distances, blink, whiteness, opacity
//   cPlayerController_Air.cpp          take-off and landing, the landing-time prediction, the dive,
//                                      tilt and the corkscrew roll, the jetski scale
//   cPlayerController_PowerUps.cpp     the four power-ups, the random box, the submarine and flight
//                                      steps, the biplane, coins, objectives, the shock wave's targets
//   cPlayerController_Contacts.cpp     every track contact: hazards, the finish line, stunts, rides,
//                                      trampolines, slalom, gates, the dive ramp, the shock wave, the
//                                      lance and the pickups
//   cPlayerController_Death.cpp        the finish, death, the paid rebirth and the survival win
// and the boost lists (m_SpeedBoostTimers, m_fSpeedBoosts, m_SpeedBoostCurveTypes) with their
// decay are the racer's own fields, from sSpeedBoosts (sSpeedBoosts.h).
//
// Movement happens in the racer's local space: z along the track from the start line at 0, x
// across it (0 the centre line), y up. The racer is moved by setting its body's velocity once
// per physics step, never by forces.
#include <array>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "data/catalogue/sAbilityModifiers.h"
#include "data/catalogue/sJetskiMovement.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Bounds.h"
#include "engine/utilities/Math.h"
#include "race/racer/sSpeedBoosts.h"

class cBiplaneWings;
class cCharacter;
class cCountdownAnimationTrigger;
class cFurnitureEffects;
class cJetski;
class cJetskiSounds;
class cNamePlate;
class cSpawnableObject;
class cTrampoline;

namespace engine {
class BoxCollider;
class CapsuleCollider;
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

class cPlayerController : public engine::Component, public sSpeedBoosts {
public:
    using eAIPlayers = Enums::eAIPlayers;
    using eJetskiAbilities = Enums::eJetskiAbilities;
    using eSpeedStartStates = Enums::eSpeedStartStates;
    using eStuntSwipeDirections = Enums::eStuntSwipeDirections;
    using eJetskiScale = Enums::eJetskiScale;
    using ePowerups = Enums::ePowerups;

    enum class eGliderStages : int { NONE = 0, ASCENT = 1, ASCENT_AND_MOVE = 2, MOVE = 3, DESCENT = 4 };
    enum class eSubmarineStages : int { NONE = 0, IDECELERATE = 1, WAIT = 2, MOVE = 3, FDECELERATE = 4 };

    static constexpr engine::Vector3 DOWN{0, -1, 0}, UP{0, 1, 0}, FWD{0, 0, 1}, ZERO{0, 0, 0}, UP_FWD{0, 1, 1};
    static constexpr float GLIDER_HEIGHT = 8.0f, BIPLANE_HEIGHT = 6.0f;
    // Stand-in values that keep a division, or a timer, finite.
    static constexpr float MIN_DIVISOR = 1e-4f;
    // The shortest corkscrew phase, and the forward speed a corkscrew ramp's time is at least
    // divided by: a racer that barely moves or lands at once still rolls at a finite speed.
    static constexpr float MIN_CORKSCREW_TIME = 0.1f, MIN_CORKSCREW_SPEED = 1.0f;

    // The screen width in pixels (the touch steering divides by it).
    static int m_nScreenWidth;

    static void DeclareFields(engine::FieldTable<cPlayerController>& f);
    cPlayerController();

    // ================================================================ identity and links
    eAIPlayers m_AIPlayer = eAIPlayers::NOT_SET;
    engine::ObjectRef<engine::Rigidbody> m_Rigidbody;              // on the racer's object
    engine::ObjectRef<engine::CapsuleCollider> m_CapsuleCollider;  // the body collider (first among the children)
    engine::ObjectRef<engine::BoxCollider> m_MagnetCollider;       // on m_MagnetTransform
    engine::ObjectRef<engine::BoxCollider> m_FloorBox;             // on m_FloorCollider
    engine::ObjectRef<cJetski> m_Jetski;
    engine::ObjectRef<cCharacter> m_Character;
    engine::ui::ObjectLink<engine::GameObject> m_ScaleHolder{std::string("ScaleHolder")};
    engine::ui::ObjectLink<engine::GameObject> m_MeshHolder{std::string("ScaleHolder/MeshHolder")};
    engine::ui::ObjectLink<cNamePlate> m_NamePlate{std::string("NamePlate")};
    engine::ui::ObjectLink<engine::GameObject> m_ShadowRenderer{std::string("Shadow")};
    int m_nShadowRendererHeightProperty = 0;
    float m_fShadowPlayerHeight = 0;  // the shadow material's "_PlayerHeight"
    engine::Vector3 m_ShadowScale{1, 1, 1};
    engine::ui::ObjectLink<engine::GameObject> m_FloorCollider;  // the racer's own water floor (scene)
    static constexpr float kFloorSlack = 10.0f;  // how far the racer gets from its floor's middle (40 long)
    engine::ui::ObjectLink<engine::GameObject> m_MagnetTransform{std::string("Magnet")};
    engine::ui::ObjectLink<engine::GameObject> m_RadialAttack{std::string("RadialAttack")};
    engine::ui::ObjectLink<engine::GameObject> m_Jouster{std::string("Jouster")};
    engine::ObjectRef<cJetskiSounds> m_JetskiSounds;
    engine::ObjectRef<cCountdownAnimationTrigger> m_CountdownAnimationTrigger;

    // ================================================================ race state
    bool m_bRacing = false;
    bool m_bCrossedFinishLine = false;
    int m_nFinishPosition = -1;  // -1 racing, 0 did not finish, 1..3 the place
    Enums::eRaceObjective m_ActiveRaceObjective = Enums::eRaceObjective::NOT_SET;
    std::vector<eAIPlayers> m_AIDied;

    // ================================================================ physics settings
    int m_RigidbodyRaceConstraints = 112;   // rotation frozen
    int m_RigidbodyDeathConstraints = 122;  // rotation, x and z position frozen
    int m_nLayer = 0;
    int m_nSubmarineLayer = 20;
    int m_EnvironmentLayerMask = 0;
    int m_FloorLayerMask = 0;
    int m_InAirLayerMask = 0;
    int m_HitLayer = 0;
    engine::RaycastHit m_RaycastHit;  // the last ground ray's hit

    // ================================================================ jetski values
    sJetskiMovement m_JetskiMovement;
    sAbilityModifiers m_AbilitiesModifiers;
    eJetskiAbilities m_JetskiAbility = eJetskiAbilities::NONE;

    // The resolved ability values (PullJetskiAttributes): the modifier for the racer's own
    // ability, the default otherwise.
    float m_fDragster_Acceleration = 0, m_fDragster_MaxSteeringSpeedLoss = 0;
    float m_fPetals_DurationIncrease = 0;
    bool m_bRubber_Enabled = false;
    float m_fBalloon_Modifier = 0;
    engine::Vector3 m_Balloon_UpdateForce;
    float m_fMelonLover_SpeedBoost = 0, m_fSuitcaseLover_SpeedBoost = 0, m_fInflatableLover_SpeedBoost = 0;
    int m_nMelonLover_Coins = 0, m_nSuitcaseLover_Coins = 0, m_nInflatableLover_Coins = 0;
    float m_fRainbowPower_Acceleration = 0;
    int m_nScavenger_Coins = 0;
    float m_fFrictionless_Multiplier = 1;
    bool m_bInvestor_Enabled = false;
    float m_fThief_CoinsPerSecond = 0, m_fThief_Range = 0;
    float m_fPredator_Acceleration = 0, m_fPredator_Range = 0;
    float m_fBoosterRockets_DurationIncrease = 0;
    float m_fSlither_SteeringSpeedLossMultiplier = 1, m_fSlither_SpeedLossOnStraights = 0;
    float m_fSlither_SameDirectionFadeoff_From = 0, m_fSlither_SameDirectionFadeoff_To = 0;
    float m_fSlither_TimeInDirection = 0;
    bool m_bWreckingBall_Enabled = false;
    float m_fDragon_GliderWeightingMultiplier = -1, m_fFish_SubmarineWeightingMultiplier = -1;
    float m_fPadded_InvincibilityDuration = 0;
    bool m_bPadded_LifeUsed = false;
    float m_fPirate_SecondsPerCoin = 0;
    float m_fPiggy_MaxSpeedIncreasePerCoin = 0, m_fPiggy_AppliedMaxSpeedIncrease = 0;
    float m_fBiplane_TimeToActivate = 0, m_fBiplane_Duration = 0, m_fBiplane_Boost = 0;
    float m_fPinata_MinCoinsPerCollision = 0, m_fPinata_MaxCoinsPerCollision = 0;
    float m_fDodgem_SpeedBoost = 0;
    bool m_bOnYourMarks_Enabled = false;
    bool m_bRadialAttack = false;
    bool m_bJouster = false;
    bool m_bSchoolBus_Enabled = false;
    float m_fRadialAttack_MinSpeedLoss = 0, m_fRadialAttack_MaxSpeedLoss = 0;
    float m_fJouster_MinSpeedLoss = 0, m_fJouster_MaxSpeedLoss = 0, m_fJouster_IgnoreTime = 0;
    cShuffleBag<bool> m_DragonShuffleBag, m_FishShuffleBag;

    // ================================================================ animation
    int ANIM_STARTRIGHTSIDE = 0, ANIM_STARTLEFTSIDE = 0, ANIM_RACESTARTIDLE = 0, ANIM_RACESTART_BLEND = 0;
    int ANIM_RACE = 0, ANIM_STEER = 0, ANIM_STUNT = 0, ANIM_STUNT_BLEND = 0, ANIM_LAND = 0, ANIM_JUMP = 0;
    int ANIM_DEATH = 0, ANIM_DEATH_BLEND = 0, ANIM_FINISH_HAPPY = 0, ANIM_FINISH_HAPPY_BLEND = 0;
    int ANIM_FINISH_NEUTRAL = 0, ANIM_FINISH_NEUTRAL_BLEND = 0, ANIM_FINISH_SAD = 0, ANIM_FINISH_SAD_BLEND = 0;
    int ANIM_OVERTAKE = 0, ANIM_OVERTAKE_BLEND = 0, ANIM_SUBMARINE_ENTER = 0, ANIM_SUBMARINE_EXIT = 0;
    int ANIM_GLIDER_ENTER = 0, ANIM_GLIDER_EXIT = 0;
    engine::Vector3 m_CharacterJetskiRotation{90, 0, 0};

    // ================================================================ tuning copies (first frame)
    float m_fPlaySpace = 9, m_fHalfPlaySpace = 4.5f;
    float m_fDefaultSpeedBoostDuration = 2.5f;
    engine::AnimationCurve m_SpeedBoostMultiplierCurve, m_PinballBumperSpeedBoostMultiplierCurve;
    float m_fCacheStuntTime = 0.5f;
    float m_fDoubleCoinsTime = 8, m_fGliderTime = 2.5f, m_fGliderSpeedBoost = 10;
    engine::AnimationCurve m_GliderAscentCurve;
    float m_fGliderInvinsibilityTime = 1.5f;
    float m_fSubmarineIDecelerateTime = 0.4f, m_fSubmarineFDecelerateTime = 0.7f, m_fSubmarineWaitTime = 0.66f;
    float m_fSubmarineMoveTime = 1.5f, m_fSubmarineSpeed = 50, m_fSubmarineInvinsibilityTime = 1.5f;
    float m_fMagnetTime = 8;
    engine::Vector3 m_MagnetSize{24, 10, 25}, m_MagnetCenter{0, 0, 7.5f};
    engine::AnimationCurve m_DiveRampHeight;
    cShuffleBag<float> m_DropCoins_AngleBag, m_DropCoins_DistanceBag;

    // ================================================================ movement
    engine::Vector3 m_PlayerPosition;
    engine::Vector3 m_TargetPosition{0, 0.5f, 0};
    engine::Vector3 m_RigidbodyVelocity;  // built during the step, written to the body at its end
    float m_fSpeed = 0;
    float m_fAcceleration = 0;
    float m_fLastDirection = 0;
    bool m_bRaceStartDampen = true;
    bool m_bWobbling = false;
    float m_fWobbleTimer = 0, m_fWobbleVelocity = 0;
    float m_fCurrentTotalSpeedBoost = 0;
    float m_fRubberbandingAccelerationIncrease = 0;  // scene
    float m_fAppliedRubberbandingAccelerationIncrease = 0;
    engine::AnimationCurve m_AILimitLeadCurve;  // scene
    float m_fAILimitLeadEvaluation = 1;
    engine::AnimationCurve m_AI_CompetitiveRacingSpeedRubberband;  // scene
    bool m_bFTUE_CompetitiveRace = false;
    float m_SpeedDemonObjectiveThreshold = 20;
    float m_fSpeedDemonTimer = 0;
    float currentVelocity = 0;  // infinite mode: the speed factor in force
    int last = 0;               // infinite mode: whole z of the previous step

    // ================================================================ steering and touch
    eSpeedStartStates m_CurrentSpeedStartState = eSpeedStartStates::NOT_REGISTERING_INPUT;
    bool m_bSpeedStartInputRecieved = false;
    bool m_bSpeedStartBoostApplied = false;
    bool m_bTouchDown = false;
    float m_fTouchDownSeconds = 0;
    float m_fThisFrameTouchPosition_X = -1;
    float m_fThisFrameTouchNormalisedPosition_X = 0;
    bool m_bFTUE_RacingIntroductionInputRequired = false;
    float m_fFTUE_RacingIntroductionInputTime = 3;
    float m_fCacheStuntTimer = 0;
    eStuntSwipeDirections m_CachedStuntSwipe = eStuntSwipeDirections::UP;
    float m_fStuntAvailableTimer = 0;
    float m_fDistanceToPlayer_1 = 0, m_fDistanceToPlayer_2 = 0;
    float m_fThief_Time = 0, m_fThief_Timer_Player_1 = 0, m_fThief_Timer_Player_2 = 0;
    float m_fPredator_AppliedAcceleration = 0;
    float m_fInvincibilityTimer = 0;
    bool m_bPerpetualInvincibility = false;
    bool m_bInvincibilityWhiteout = false;
    float m_fInvincibilityWhiteoutTimer = 0;
    float m_fWhiteout = 0;
    float m_fWhiteoutOffTimer = 0;
    float m_fOpacity = 1;
    float m_fBlockRampCollisionTimer = 0, m_fBlockShrinkGrowCollisionTimer = 0;
    float m_fIgnoreRadialAttackTimer = 0, m_fIgnoreJousterTimer = 0;

    // ================================================================ air and scale
    bool m_bInAir = false;
    engine::Vector3 m_CharacterEulerAngles;
    engine::Vector3 m_MaxCharacterTilt{30, 40, 25};
    Enums::eJetskiCorkscrewState m_CorkscrewState = Enums::eJetskiCorkscrewState::INACTIVE;
    float m_fCorkscrewTimer = 0, m_fCorkscrewAngleSpeed = 0;  // phase time left; roll in degrees per second
    bool m_bCorkscrewLeft = false;
    Enums::eJetskiDiveState m_DiveState = Enums::eJetskiDiveState::INACTIVE;
    engine::ObjectRef<engine::Collider> m_DiveCollider;  // the dive ramp's volume
    eJetskiScale m_JetskiScale = eJetskiScale::NORMAL;
    eJetskiScale m_DefaultJetskiScale = eJetskiScale::NORMAL;
    float m_fStartScale = 1, m_fEndScale = 1;
    float m_fScaleTimer = 0, m_fScaleTime = 0;
    float m_fScaleDurationTimer = 0;

    // ================================================================ power-ups
    int m_nActivePowerups = 0;
    int m_nQueuedPowerups = 0;  // only the submarine waits for a landing on water
    eGliderStages m_GliderStage = eGliderStages::NONE;
    eGliderStages m_BiplaneStage = eGliderStages::NONE;
    eSubmarineStages m_SubmarineStage = eSubmarineStages::NONE;
    float m_fGliderTimer = 0, m_fGliderYVelocity = 0;
    float m_fSubmarineMoveTimeIncrease = 0;  // scene
    float m_fSubmarineTotalTimer = 0, m_fSubmarineStageTimer = 0;
    float m_fMagnetTimeIncrease = 0, m_fDoubleCoinsTimeIncrease = 0;  // scene
    float m_fMagnetTimer = 0, m_fDoubleCoinsTimer = 0;
    float m_fBiplane_Timer = 0, m_fBiplaneYVelocity = 0;
    float m_fMagneticHullMulitplier = 0;  // scene
    engine::Vector3 m_MagneticHullSize{4, 10, 2}, m_MagneticHullCenter{0, 0, 0};
    std::vector<eAIPlayers> m_CanBeRadialAttacked;
    bool m_bOnWaterslide = false;
    bool m_bLandedAfterWaterslide = true;
    engine::ObjectRef<engine::GameObject> m_WaterslidePlayerHolder;
    bool m_bOnPinballBumper = false;
    engine::ObjectRef<engine::GameObject> m_PinballBumperPlayerHolder;
    float m_fPinballJumpSpeed = 0;
    bool m_bTriggerTrampoline = false;
    float m_fTrampolineBounceHeight = 0;
    float m_fTrampolineAcceleration = 0;
    std::vector<engine::ObjectRef<cTrampoline>> m_TrampolinesInRange;
    engine::ObjectRef<cTrampoline> m_ApproachingTrampoline;
    float m_MaxTrampolineDiscrepency = 10;
    engine::ObjectRef<cSpawnableObject> m_NextSlalomGate;
    bool m_bInShrinkGrowGate = false;

    // ================================================================ rebirth
    // The hazard of an offered rebirth: its bounds and effects, kept until the offer is answered.
    engine::Bounds rbounds;
    engine::ObjectRef<cFurnitureEffects> rfx;
    bool m_bRebirthHazardKept = false;
    int m_nRebirthDeathAnimationTypes = 0;

    // ================================================================ callbacks
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // ================================================================ racer controller
    void ResetPlayer(int x);
    void StartRacing();
    void StopRacing();
    void PrepareCharacterAndJetski();
    void SetPlayerVisible(bool bVisible);
    void SetupPlayerNameAndFlag();
    void ReturnCharacterToPool();
    void AddAiComponent();
    void RemoveAiComponent();
    void PullJetskiAttributes();
    // Every ability value from m_AbilitiesModifiers for m_JetskiAbility (and the rider's ability).
    void ResolveAbilities();
    void GetScreenWidth();
    void InvokeGetScreenWidth();
    void PlayAnimation(int trigger);
    void SetAnimationFloat(int parameter, float value);
    void ProcessAdditionalColliders();

    bool IsActive() const;
    bool IsRacing() const { return m_bRacing; }
    bool IsHumanControlled() const { return m_AIPlayer == eAIPlayers::NOT_SET || m_AIPlayer == eAIPlayers::AI_3; }
    // Forward (z) velocity of the last physics step.
    float GetSpeed() const;
    float GetMaximumSpeed() const { return m_JetskiMovement.m_fMaximumSpeed + m_fPiggy_AppliedMaxSpeedIncrease; }
    float GetSpeedPercentage() const;
    float GetSpeedForWaterslide() const;
    int GetFinishPosition() const { return m_nFinishPosition; }
    float GetPirateSecondsReduced(int nCoins) const { return static_cast<float>(nCoins) * m_fPirate_SecondsPerCoin; }
    void GetDebugJetskiValues(float& currentSpeed, float& targetSpeed, bool& inAir, float& currentAcc, float& targetAcc,
                              float& boost) const;

    // ================================================================ movement
    void AddSpeedBoost(float boost, float time, eSpeedBoostDecayCurves curveType);
    void AddSpeedBoost(float boost, eSpeedBoostDecayCurves curveType = eSpeedBoostDecayCurves::STANDARD);
    // One physics step of the racer: m_RigidbodyVelocity holds the body's velocity on entry and
    // the velocity to give the body on return; false when the body's velocity is not to be
    // written (nothing moves it, or a ride carries the racer).
    bool PhysicsStep();
    void MovePlayerHorizontal();
    void MovePlayerForwards();
    void HandleOffscreenAI();

    // ================================================================ steering and touch
    void SetSpeedStartState(eSpeedStartStates speedStartState);
    void StartBoostInput();
    void SpeedStart_Great();
    void SpeedStart_Good();
    void SpeedStart_EarlyBurnout();
    void SpeedStart_Late();
    void TouchDetection();
    void SetTarget(engine::Vector3 target) { m_TargetPosition.x = target.x; }
    void CalculateDistanceFromOtherPlayers(cPlayerController* other1, cPlayerController* other2);
    void Stunt(eStuntSwipeDirections direction);
    void CacheStuntSwipe(eStuntSwipeDirections direction);
    void SetStuntAvailable();
    void PlayOvertakeAnimation(float fPlayerPastX);
    void SetWhiteout(float fWhiteout);
    void SetOpacity(float fOpacity, bool bForce);
    bool IsInvinsible() const;
    // The racer's x over the play space, 0..1.
    float NormalisedX() const;

    // ================================================================ air and scale
    bool IsInAir() const { return m_bInAir; }
    bool IsOnWater() const { return !m_bInAir && m_HitLayer == m_FloorLayerMask; }
    bool IsOnRamp() const;
    bool IsCorkscrewing() const { return m_CorkscrewState != Enums::eJetskiCorkscrewState::INACTIVE; }
    void PlayLandAnimation();
    void PlayJumpAnimation();
    void SetJetskiScale(eJetskiScale scale, float time);
    void SetJetskiScale(float scale);
    void LerpJetskiScale(float scale, float time);
    float GetJetskiScale(eJetskiScale scale) const;
    float GetCurrentJetskiScale() const;
    float GetShrinkGrowTime() const;
    void ProcessJetskiScale();

    // Seconds until the racer's height comes down to `landingHeight` under gravity (less the
    // balloon's share): the later crossing. Finite in every case: without a real root the time of
    // the highest point, without a downward pull the straight-line time while falling, else 0.
    float GetTimeUntilLanding(float landingHeight) const;
    void MovePlayerDive();
    // 0 before the dive volume, 1 beyond it, the covered fraction between; 0 without a volume.
    float GetPercentageThroughDiveRamp() const;
    void SetCharacterRotation();
    // A corkscrew ramp's roll starts: towards the ramp's angle over the ramp's length.
    void StartCorkscrew(bool left);
    void RecalculateInAir();

    // ================================================================ power-ups
    void SetPowerupActive(ePowerups powerup, bool setActive);
    bool IsPowerupActive(ePowerups powerup) const { return (m_nActivePowerups & Enums::Bits(powerup)) != 0; }
    // Time left over full time of a power-up (for the HUD icon); 0 for other values.
    float GetPowerupTimePercentage(ePowerups powerupType) const;
    // The random box: ePowerups bits of what it may give.
    void SetRandomPowerupActive(int nIncludedPowerups);
    void MovePlayerForwardsSubmarine();
    void MovePlayerVertically(eGliderStages& stage, float& yVelocity, float height);
    void CloseBiplane();
    // The biplane's flight time is over (or the track's end near): it glides down. Decided by the
    // physics step, which shows the wings folding.
    void BiplaneDescent();
    void CollectCoins(int nCoins, engine::Vector3 worldPosition, bool bIncludeInPickedUpTelemetry);
    void ProcessObjectives(Enums::eRaceObjective type);
    void SetCanBeRadialAttacked(eAIPlayers player, bool canBeAttacked);
    bool IsRadialAttackActive() const;
    void SetRadialAttackActive(bool active);

    // ================================================================ track contacts
    void IndestructableCollision(const engine::Bounds& bounds, cFurnitureEffects* fx);
    void DestructableCollision(float fSpeedReduction);
    void WobbleCollision(const engine::Bounds& bounds, float fWobbleMultiplier);
    void ClippedCollisionSpeedChange();
    void DropCoins();
    void UnattachFromWaterslide();
    void UnattachFromPinballBumper(float fExitSpeedBoost, float fJumpSpeed);
    bool ShouldApproachTrampoline() const;
    void FindNearestApproachingTrampoline();
    void RemoveApproachingTrampoline(cTrampoline* trampoline);
    cSpawnableObject* GetNextSlalomGate(const cSpawnableObject* currentGate) const;
    void FinishedSlalomGates();

    // ================================================================ death, revive, finish
    void CrossFinishLine();
    void Death(int nDeathBlend);
    void PlayDeathAnim(int nDeathBlend);
    void ConfirmDeath(int nDeathBlend);
    void RebirthConfirmAndContinue() { DelayRestart(); }
    void DelayRestart();
    void RebirthCloseAndDeath();
    // After `second` seconds of game time the race manager offers the rebirth.
    void DelayOpenRebirthDialog(int second);
    void AIDied(eAIPlayers aiPlayer);
    void EndSurvivalRace();

private:
    void SettleSpeedStart(float boost, float blend, int hudRank);
    void PowerupTimers(float dt);
    void InvincibilityBlink(float dt);
    bool SteeringLocked() const;
    void FinishFTUEInputWait();
    void InfiniteTimeOut();
    float InfiniteSpeedFactor(float z);
    // The infinite-mode distance steps and speed factors of an island; false without them.
    static bool InfiniteSpeedSteps(int island, const std::vector<int>*& distances, const std::vector<float>*& factors);
    bool IsInfiniteTrack() const;
    static Enums::eRaceTypes CurrentRaceType();
    // The biplane takes off (decided by the physics step, which shows the take-off).
    void StartBiplane();
    void SubmarineOn();
    // The race manager's RaceComplete, only while the race runs.
    void CompleteRace(bool success) const;
    // The death blend the animation manager picks for a hazard of that mask and bounds.
    int DeathBlend(int deathAnimationTypes, const engine::Bounds& bounds) const;
    // What one physics step hands to the presentation, in the order of the step. The step's
    // arithmetic only notes it here; PresentStep hands it over, once per step.
    struct sStepPresentation {
        bool m_bWobbleEnded = false;          // sideways: the wobble is over, the dizziness goes
        bool m_bWingsTimerOn = false;         // straight on, the biplane's charge starts showing
        bool m_bBiplaneTakesOff = false;      // the charge is full: the biplane takes off
        bool m_bWingsTimerOff = false;        // steering broke the charge off
        bool m_bBiplaneDescends = false;      // the flight's time is over: the wings fold
        std::optional<bool> m_AbilityEffect;  // the ability's effect, for the abilities the step drives
        bool m_bBoosting = false;             // boosts add speed this step
        float m_fHorizontalSpeed = 0;         // the sideways velocity, for the steering sounds
    };
    // Hands the step's presentation to the jetski's effects, the biplane wings, the rider's
    // animation, the HUD and the racer's sounds, and empties it (cPlayerController_Presentation.cpp).
    void PresentStep();
    void DeathSteps(int nDeathBlend);
    void DeathEffects(int nDeathBlend);
    // Speed lost to a hit of that range, by where the speed is between the jetski's bounds.
    void LoseSpeed(float minLoss, float maxLoss);

    // --- the track contacts (cPlayerController_Contacts.cpp) ---
    void TriggerContact(engine::Collider& other);
    void PickupContact(engine::Collider& other);
    void TrampolineApproach(engine::Collider& other);
    void TrampolineBounce(engine::Collider& other);
    void SlalomContact(engine::Collider& other);
    void GateContact(engine::Collider& other, bool grow);
    void DiveRampContact(engine::Collider& other);
    void RadialAttackContact(engine::Collider& other);
    void JousterContact(engine::Collider& other);
    void RampContact(const engine::Collision& collision);
    void AttachToWaterslide(engine::Collider& other);
    void AttachToPinballBumper(engine::Collider& other);
    void PinballBumperEffect(engine::Collider& other);

    // --- the racer's body (cPlayerController_Body.cpp) ---
    engine::Vector3 PhysicsGravity() const;
    void SetRigidbodyConstraints(int constraints);
    void ResetBodyVelocity();
    // Stops the body but for its vertical velocity.
    void StopBody(float verticalVelocity);
    // The layer of the body collider's object.
    void SetBodyLayer(int layer);
    // Riding a waterslide or bumper: gravity off and the body kinematic; leaving: back.
    void SetBodyRide(bool riding);
    // The magnet box: the hull's size and centre with a magnetic hull, else the magnet's.
    void ApplyMagnetBox();
    // The magnet switched on or off: with a magnetic hull the box grows to the magnet's and back,
    // without one the magnet's collider and object are switched.
    void SetMagnetBox(bool magnetOn);
    void SetBodyGravity(bool on);
    void SetBodyVerticalVelocity(float verticalVelocity);
    engine::Vector3 BodyVelocity() const;
    // How high the racer's origin is over the lowest point of its body collider (its radius
    // less the collider's centre height): the origin's height over whatever it lands on.
    float LandingOffset() const;
    // The racer's water floor follows it in steps: it is moved under the racer once the racer is
    // more than kFloorSlack from its middle, at each frame and at each physics step, so that the
    // physics takes in its new place now and then rather than every frame, while it still reaches
    // well before and behind the racer however long a frame is.
    void FollowWithFloor();
    cBiplaneWings* BiplaneWings() const;

    float m_fLastStepForwardVelocity = 0;  // GetSpeed
    sStepPresentation m_StepPresentation;
};

