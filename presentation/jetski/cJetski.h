#pragma once
// The visual component of a jetski model: the pooled particle effects hung on holders of the
// model (wake, spray, boost, landing, finish-line fireworks...), the effect of the jetski's
// ability, the glider, submarine and magnet attachments and the biplane wings, the fade and flash
// of its material, and its menu and race animation controllers. The racer decides when each
// effect plays; this only switches them, comparing each slot's state before touching its
// particle systems (the racer calls several toggles every step).
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "presentation/jetski/eEffectsType.h"

namespace engine {
class Animator;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine
class cBiplaneWings;
class cEffect;
class cGlider;
class cMagnetEffect;
class cSubmarine;

// The effect slots, in set-up order, as X(slot, effect type, how it is driven, holder slot).
#define JETRACE_JETSKI_SLOTS(X)                                   \
    X(Wake, JETSKI_WAKE, Emission, Wake)                          \
    X(StartLine, JETSKI_STARTLINE, Emission, StartLine)           \
    X(Land, JETSKI_LAND, OneShot, Land)                           \
    X(SprayLeft, JETSKI_SPRAY_LEFT, Emission, SprayLeft)          \
    X(SprayRight, JETSKI_SPRAY_RIGHT, Emission, SprayRight)       \
    X(Speedboost, JETSKI_SPEEDBOOST, FirstEmission, Speedboost)   \
    X(Coin, JETSKI_SPEEDBOOST_COIN, OneShot, Coin)                \
    X(FinishLine, JETSKI_FINISHLINE, Emission, FinishLine)        \
    X(FinishLine2, JETSKI_FINISHLINE2, PlayEmission, FinishLine)  \
    X(FinishLine3, JETSKI_FINISHLINE3, PlayEmission, FinishLine)  \
    X(Spawn, AI_SPAWN, Emission, Spawn)                           \
    X(Dizzy, JETSKI_DIZZY, Emission, Dizzy)                       \
    X(Trampoline, JETSKI_TRAMPOLINE, OneShot, Trampoline)         \
    X(Shrink, JETSKI_SHRINK, PlayStop, Shrink)                    \
    X(Grow, JETSKI_GROW, PlayStop, Grow)                          \
    X(Jouster, JOUSTER_IMPACT, OneShot, Jouster)

class cJetski : public engine::Component {
public:
    enum class eSlot : int {
#define JETRACE_SLOT_ID(slot, type, drive, holder) slot,
        JETRACE_JETSKI_SLOTS(JETRACE_SLOT_ID)
#undef JETRACE_SLOT_ID
        COUNT
    };
    // Emission: the emission of every system is switched. FirstEmission: the first system's only.
    // OneShot: the first system plays once per call. PlayEmission: every system is played or
    // stopped and its emission switched. PlayStop: every system is played or stopped, no state.
    enum class eDrive : int { Emission, FirstEmission, OneShot, PlayEmission, PlayStop };
    enum class eAbilityEffectPlayTypes : int { EMISSION = 0, ONE_SHOT = 1, TRAIL = 2 };

    struct sSlot {
        eEffectsType m_Type = eEffectsType::NONE;
        eDrive m_Drive = eDrive::Emission;
        eSlot m_HolderSlot = eSlot::Wake;  // the slot whose holder and offsets it uses
        engine::ui::ObjectLink<engine::GameObject> m_Holder;
        engine::Vector3 m_PositionOffset{}, m_RotationOffset{};
        engine::ObjectRef<cEffect> m_Effect;
        std::vector<engine::ObjectRef<engine::ParticleSystem>> m_ParticleSystems;
        std::vector<engine::ParticleSystem::EmissionModule> m_Emission;
        bool m_bPlaying = true;
    };

    // --- model ---
    engine::ObjectRef<engine::Animator> m_Animator;
    engine::ui::ObjectLink<engine::GameObject> m_CharacterHolder{std::string("CharacterHolder")};
    std::string m_HomeAnimator = "Animators/JetskiHome";
    std::string m_RaceAnimator = "Animators/Racer";
    engine::ui::ObjectLink<engine::MeshRenderer> m_Renderer{std::string("Boat")};
    Enums::eJetski m_Type = Enums::eJetski::JETSKI_1;
    int m_OpacityPropertyID = 0, m_WhitenessPropertyID = 0;

    // --- attachments ---
    engine::ui::ObjectLink<engine::GameObject> m_GliderHolder{std::string("GliderHolder")};
    engine::ObjectRef<cGlider> m_Glider;
    engine::ui::ObjectLink<engine::GameObject> m_SubmarineObjectHolder{std::string("SubmarineHolder")};
    engine::ObjectRef<cSubmarine> m_SubmarineObject;
    engine::ui::ObjectLink<engine::GameObject> m_MagnetObjectHolder{std::string("MagnetHolder")};
    engine::ObjectRef<cMagnetEffect> m_MagnetObject;
    engine::ObjectRef<cBiplaneWings> m_BiplaneWings;

    // --- effect slots ---
    std::array<sSlot, static_cast<size_t>(eSlot::COUNT)> m_Slots;

    // --- ability ---
    engine::ui::ObjectLink<engine::GameObject> m_AbilityHolder{std::string("AbilityHolder")};
    engine::ObjectRef<cEffect> m_AbilityEffect;
    Enums::eJetskiAbilities m_AbilityEffectType = Enums::eJetskiAbilities::NONE;
    engine::Vector3 m_AbilityPositionOffset{}, m_AbilityRotationOffset{};
    std::vector<engine::ObjectRef<engine::ParticleSystem>> m_ParticleSystem_Ability;
    std::vector<engine::ParticleSystem::EmissionModule> m_ParticleSystem_AbilityEmission;
    std::vector<engine::ObjectRef<engine::TrailRenderer>> m_TrailRenderer_Ability;
    float m_fCurrentTrailWidth = 0;
    float m_fMaxTrailWidth = 1;
    int m_nAbilityLength = 0;
    bool m_bAbilityPlaying = true;
    eAbilityEffectPlayTypes m_AbilityEffectPlayType = eAbilityEffectPlayTypes::EMISSION;

    cJetski();
    void Awake() override;

    sSlot& Slot(eSlot slot) { return m_Slots[static_cast<size_t>(slot)]; }
    const sSlot& Slot(eSlot slot) const { return m_Slots[static_cast<size_t>(slot)]; }
    bool IsPlaying(eSlot slot) const { return Slot(slot).m_bPlaying; }
    cEffect* EffectIn(eSlot slot) const;

    // The attachments (made once per model, reused after), then every effect slot in order.
    void Initialise();
    void InitGlider();
    void InitSubmarineObject();
    void InitMagnetObject();
    // Takes the slot's effect from its pool (giving back one it still holds), places it under
    // the slot's holder and puts the slot in its start state (off; the spawn effect on for the
    // AI racers' models).
    void InitSlot(eSlot slot);
    // The ability's effect (by the ability table); the previous ability's effect goes back first.
    void InitAbilityEffect(Enums::eJetskiAbilities ability);
    // The effect kind of an ability (NONE for an ability without one).
    static eEffectsType AbilityEffectType(Enums::eJetskiAbilities ability);
    // Every effect back to its pool; the ability becomes NONE.
    void ReturnEffects();
    void PushEffect(cEffect* effect);

    void PlayWakeEffect(bool play) { Toggle(eSlot::Wake, play); }
    void PlayStartLineEffect(bool play) { Toggle(eSlot::StartLine, play); }
    void PlayFinishLineEffect(bool play) { Toggle(eSlot::FinishLine, play); }
    void PlayFinishLine2Effect(bool play) { Toggle(eSlot::FinishLine2, play); }
    void PlayFinishLine3Effect(bool play) { Toggle(eSlot::FinishLine3, play); }
    void PlaySpawnEffect(bool play) { Toggle(eSlot::Spawn, play); }
    void PlayDizzyEffect(bool play) { Toggle(eSlot::Dizzy, play); }
    // True when the state changed.
    bool PlaySpeedboostEffect(bool play) { return Toggle(eSlot::Speedboost, play); }
    void PlayLandEffect() { Toggle(eSlot::Land, true); }
    void PlayCoinEffect() { Toggle(eSlot::Coin, true); }
    void PlayTrampolineEffect(bool) { Toggle(eSlot::Trampoline, true); }
    void PlayJouster() { Toggle(eSlot::Jouster, true); }
    void PlayShrinkEffect(bool play) { Toggle(eSlot::Shrink, play); }
    void PlayGrowEffect(bool play) { Toggle(eSlot::Grow, play); }
    // The steering value: within ±0.25 both sprays off, else the side it steers to.
    void PlaySprayEffect(float direction);
    void PlayAbilityEffect(bool play);
    void PlayAbilityEffect(bool play, float deltaTime);
    // A racer back at its start line: the start-line effect on; the wake, the sprays, the speed
    // boost, the finish lines, the ability and the dizziness off.
    void ResetRaceEffects();

    void PlayWakeEffect_Event(int nPlay) { PlayWakeEffect(nPlay == 1); }
    void PlayFinishLineEffect_Event(int nPlay) { PlayFinishLineEffect(nPlay == 1); }
    void PlayFinishLine2Effect_Event(int nPlay) { PlayFinishLine2Effect(nPlay == 1); }
    void PlayFinishLine3Effect_Event(int nPlay) { PlayFinishLine3Effect(nPlay == 1); }

    void OpenGlider();
    void CloseGlider();
    void ForceCloseGlider();
    void OpenSubmarine();
    // Both close the submarine the animated way (at once only while the race is completing).
    void CloseSubmarine();
    void ForceCloseSubmarine() { CloseSubmarine(); }
    void OpenMagnet();
    void MagnetRunningOut();
    void CloseMagnet();

    // "_Opacity" / "_WhiteOut" on the boat's own material instance and on the biplane wings.
    void SetMaterialOpacity(float fOpacity);
    void SetMaterialWhiteness(float fWhiteness);
    // Every slot's effect but Shrink and Grow, and the ability effect.
    void SetEffectsScale(float scale);
    void SetHomeAnimator();
    void SetRaceAnimator();

    static void DeclareFields(engine::FieldTable<cJetski>& f);

private:
    // Puts the slot in `play` (see eDrive); true when its state changed.
    bool Toggle(eSlot slot, bool play);
    void Place(cEffect& effect, engine::ui::ObjectLink<engine::GameObject>& holder, engine::Vector3 position,
               engine::Vector3 rotation);
    bool IsAIRacersModel() const;
    // The ability's effect back to its pool as it was lent (a trail at its full width).
    void ReturnAbilityEffect();
};
