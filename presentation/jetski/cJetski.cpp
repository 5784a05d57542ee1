/*
 * Lends pooled effects to a jetski model and switches them through one table-driven path.
 * Initialise creates the three attachments, then InitSlot pops each slot's effect, places it and
 * collects just the systems and emission modules its drive needs. The slot Play calls go through
 * Toggle, which does nothing for a slot without an effect. The ability effect has its own lists
 * and runs from InitAbilityEffect through PlayAbilityEffect to ReturnAbilityEffect. Awake has to
 * run before the material setters, as it looks up their property ids. ReturnEffects empties every
 * slot, so Initialise is needed again before they can play.
 */
#include "presentation/jetski/cJetski.h"

#include "core/Main.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/TrailRenderer.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/jetski/cGlider.h"
#include "presentation/jetski/cMagnetEffect.h"
#include "presentation/jetski/cSubmarine.h"
#include "race/racer/cPlayerController.h"

using engine::ParticleSystem;
using Ability = Enums::eJetskiAbilities;
using eSlot = cJetski::eSlot;

namespace {

// One row of the slot list. The name is used twice: with "Holder" added it is the default holder
// link, and in DeclareFields it forms the JSON field names.
struct sSlotInfo {
    const char* name;
    eEffectsType type;
    cJetski::eDrive drive;
    eSlot holder;
};
// Expanded from the same list as eSlot, so row i describes the slot whose value is i. The
// constructor, Initialise and DeclareFields rely on that when they use one index for kSlots,
// m_Slots and eSlot.
constexpr sSlotInfo kSlots[] = {
#define JETRACE_SLOT_INFO(slot, type, drive, holder) {#slot, eEffectsType::type, cJetski::eDrive::drive, eSlot::holder},
    JETRACE_JETSKI_SLOTS(JETRACE_SLOT_INFO)
#undef JETRACE_SLOT_INFO
};
static_assert(std::size(kSlots) == static_cast<size_t>(eSlot::COUNT));

struct sAbilityEffect {
    Ability ability;
    eEffectsType type;
    cJetski::eAbilityEffectPlayTypes play;
};
using Play = cJetski::eAbilityEffectPlayTypes;
// Which effect an ability borrows and how it is driven. An ability with no row here simply has no
// effect: the lookup gives null and AbilityEffectType answers NONE.
constexpr sAbilityEffect kAbilityEffects[] = {
    {Ability::DRAGSTER, eEffectsType::DRAGSTER, Play::EMISSION},
    {Ability::PETALS, eEffectsType::PETALS, Play::EMISSION},
    {Ability::MELON_LOVER, eEffectsType::MELON_LOVER, Play::ONE_SHOT},
    {Ability::SUITCASE_LOVER, eEffectsType::SUITCASE_LOVER, Play::ONE_SHOT},
    {Ability::INFLATABLE_LOVER, eEffectsType::INFLATABLE_LOVER, Play::ONE_SHOT},
    {Ability::RAINBOW_POWER, eEffectsType::RAINBOW_POWER, Play::TRAIL},
    {Ability::PREDATOR, eEffectsType::PREDATOR, Play::EMISSION},
    {Ability::BOOSTER_ROCKETS, eEffectsType::BOOSTER_ROCKETS, Play::EMISSION},
    {Ability::PADDED, eEffectsType::PADDED, Play::ONE_SHOT},
    {Ability::DODGEM, eEffectsType::DODGEM, Play::ONE_SHOT},
    {Ability::JOUSTER, eEffectsType::JOUSTER_READY, Play::EMISSION},
};

const sAbilityEffect* AbilityEffectOf(Ability ability) {
    for (const auto& a : kAbilityEffects)
        if (a.ability == ability) return &a;
    return nullptr;
}

cEffectsManager* Effects() { return Main::EffectsManager.get(); }

void SetEmission(std::vector<ParticleSystem::EmissionModule>& modules, bool on) {
    for (auto& m : modules) m.setEnabled(on);
}

// A system destroyed since set-up leaves an empty reference, which is skipped.
void PlayOrStop(const std::vector<engine::ObjectRef<ParticleSystem>>& systems, bool play) {
    for (const auto& ref : systems)
        if (ParticleSystem* p = ref.get()) play ? p->Play() : p->Stop();
}

}  // namespace

cJetski::cJetski() {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        sSlot& s = m_Slots[i];
        s.m_Type = kSlots[i].type;
        s.m_Drive = kSlots[i].drive;
        s.m_HolderSlot = kSlots[i].holder;
        // A default link by name, such as "WakeHolder", which a field read through DeclareFields
        // can replace. For FinishLine2 and FinishLine3 this link is not used, because InitSlot
        // places them with the holder and offsets of FinishLine.
        s.m_Holder = engine::ui::ObjectLink<engine::GameObject>(std::string(kSlots[i].name) + "Holder");
        // Every toggled slot but the speed boost starts as playing, so the first set-up switches it.
        s.m_bPlaying = s.m_Drive != eDrive::OneShot && s.m_Drive != eDrive::PlayStop;
    }
}

void cJetski::Awake() {
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    m_CharacterHolder.Get(gameObject());
    if (!m_BiplaneWings) m_BiplaneWings = GetComponentInChildren<cBiplaneWings>(true);
    m_OpacityPropertyID = engine::Shader::PropertyToID("_Opacity");
    m_WhitenessPropertyID = engine::Shader::PropertyToID("_WhiteOut");
}

cEffect* cJetski::EffectIn(eSlot slot) const { return Slot(slot).m_Effect.get(); }

void cJetski::Initialise() {
    InitGlider();
    InitSubmarineObject();
    InitMagnetObject();
    for (size_t i = 0; i < m_Slots.size(); ++i) InitSlot(static_cast<eSlot>(i));
}

namespace {
// Shared by the three attachments. The prefab path comes through a function pointer so that it is
// read only once the effects manager is known to exist. On failure the slot stays empty, so a
// later set-up tries again.
template <class T>
void InitAttachment(cJetski& jetski, engine::ObjectRef<T>& slot, engine::ui::ObjectLink<engine::GameObject>& holder,
                    const std::string& (*prefab)(const cEffectsManager&)) {
    if (slot) return;  // made by an earlier set-up: reused
    cEffectsManager* effects = Effects();
    if (!effects) return;
    engine::GameObject* h = holder.Get(jetski.gameObject());
    // A model without the holder object still gets its attachment, parented to the jetski itself.
    engine::GameObject* g = engine::Prefab::Instantiate(prefab(*effects), h ? &h->transform() : &jetski.transform());
    if (!g) return;
    slot = g->GetComponent<T>();
    // An instance lacking the expected component would be left on the model with nothing referring
    // to it, so it is destroyed.
    if (!slot) engine::Destroy(g);
}
}  // namespace

void cJetski::InitGlider() {
    InitAttachment(*this, m_Glider, m_GliderHolder, [](const cEffectsManager& e) -> const std::string& { return e.m_GliderPrefab; });
}
void cJetski::InitSubmarineObject() {
    InitAttachment(*this, m_SubmarineObject, m_SubmarineObjectHolder,
                   [](const cEffectsManager& e) -> const std::string& { return e.m_SubmarinePrefab; });
}
void cJetski::InitMagnetObject() {
    InitAttachment(*this, m_MagnetObject, m_MagnetObjectHolder, [](const cEffectsManager& e) -> const std::string& { return e.m_MagnetPrefab; });
}

// The effect is parented first and positioned after, since the offsets are local to the new
// parent. Without a holder it hangs on the jetski's own transform.
void cJetski::Place(cEffect& effect, engine::ui::ObjectLink<engine::GameObject>& holder, engine::Vector3 position,
                    engine::Vector3 rotation) {
    engine::GameObject* h = holder.Get(gameObject());
    effect.transform().SetParent(h ? &h->transform() : &transform(), false);
    effect.transform().setLocalPosition(position);
    effect.transform().setLocalEulerAngles(rotation);
}

// Searches upwards for the racer, so the model has to be under its racer before InitSlot runs;
// with no racer found the answer is false and the spawn effect starts off.
bool cJetski::IsAIRacersModel() const {
    const cPlayerController* racer = GetComponentInParent<cPlayerController>();
    return racer && (racer->m_AIPlayer == Enums::eAIPlayers::AI_1 || racer->m_AIPlayer == Enums::eAIPlayers::AI_2);
}

void cJetski::InitSlot(eSlot id) {
    sSlot& s = Slot(id);
    // The old effect goes back before a new one is popped, so a repeated set-up does not hold two.
    // The cached systems and modules belong to that old effect and are dropped with it, even if no
    // new one can be had.
    PushEffect(s.m_Effect.get());
    s.m_Effect.reset();
    s.m_ParticleSystems.clear();
    s.m_Emission.clear();
    cEffectsManager* effects = Effects();
    cEffect* effect = effects ? effects->Pop(s.m_Type) : nullptr;
    if (!effect) return;
    s.m_Effect = effect;
    // Usually the slot itself; FinishLine2, for example, takes the holder and both offsets of
    // FinishLine.
    sSlot& placing = Slot(s.m_HolderSlot);
    Place(*effect, placing.m_Holder, placing.m_PositionOffset, placing.m_RotationOffset);

    const auto& systems = effect->m_ParticleSystems;
    const bool firstOnly = s.m_Drive == eDrive::OneShot || s.m_Drive == eDrive::FirstEmission;
    // Caches only what Toggle will use. With three systems in the effect, Emission stores three
    // modules and no systems, PlayEmission three of both, PlayStop three systems, and OneShot just
    // the first system. When the first reference is empty, a first-only slot ends up with nothing
    // to switch.
    for (size_t i = 0; i < systems.size() && !(firstOnly && i > 0); ++i) {
        ParticleSystem* p = systems[i].get();
        if (!p) continue;
        if (s.m_Drive != eDrive::Emission && s.m_Drive != eDrive::FirstEmission) s.m_ParticleSystems.emplace_back(p);
        if (s.m_Drive != eDrive::OneShot && s.m_Drive != eDrive::PlayStop) s.m_Emission.push_back(p->emission());
    }

    switch (s.m_Drive) {
    case eDrive::FirstEmission:
        s.m_bPlaying = false;
        SetEmission(s.m_Emission, false);
        break;
    case eDrive::PlayStop:
        PlayOrStop(s.m_ParticleSystems, false);
        break;
    case eDrive::OneShot:
        break;
    default: {
        const bool on = id == eSlot::Spawn && IsAIRacersModel();
        // The recorded state is set to the opposite of the wanted one, as Toggle would otherwise
        // see no change and leave the new effect's systems untouched. For Wake, on is false, so
        // m_bPlaying becomes true and Toggle then really switches the emission off.
        s.m_bPlaying = !on;
        Toggle(id, on);
    }
    }
}

// The single switch behind the slot Play calls. OneShot and PlayStop keep no state, so they act on
// every call and return true; the other drives return true only for a real change.
bool cJetski::Toggle(eSlot id, bool play) {
    sSlot& s = Slot(id);
    // The recorded state is left alone here, so a request made without an effect is not
    // remembered; InitSlot decides the state once an effect arrives.
    if (!s.m_Effect) return false;
    switch (s.m_Drive) {
    case eDrive::OneShot:
        if (!s.m_ParticleSystems.empty())
            if (ParticleSystem* p = s.m_ParticleSystems.front().get()) p->Play();
        return true;
    case eDrive::PlayStop:
        PlayOrStop(s.m_ParticleSystems, play);
        return true;
    default:
        if (s.m_bPlaying == play) return false;
        s.m_bPlaying = play;
        if (s.m_Drive == eDrive::PlayEmission) PlayOrStop(s.m_ParticleSystems, play);
        SetEmission(s.m_Emission, play);
        return true;
    }
}

void cJetski::PlaySprayEffect(float direction) {
    // The bounds are exclusive: -0.2 turns both sprays off, while exactly 0.25 counts as right and
    // exactly -0.25 as left. A NaN fails every comparison, which also leaves both off.
    const bool off = direction > -0.25f && direction < 0.25f;
    const bool left = !off && direction < 0, right = !off && direction > 0;
    // Most frames keep the side: the spray slots switch emission, which a slot already in the
    // wanted state leaves as it is.
    if (IsPlaying(eSlot::SprayLeft) == left && IsPlaying(eSlot::SprayRight) == right) return;
    Toggle(eSlot::SprayLeft, left);
    Toggle(eSlot::SprayRight, right);
}

void cJetski::InitAbilityEffect(Ability ability) {
    // Asking again for the current ability keeps its effect and its running state.
    if (ability == m_AbilityEffectType) return;
    // The previous ability's effect goes back before another is taken.
    ReturnAbilityEffect();
    const sAbilityEffect* entry = AbilityEffectOf(ability);
    if (!entry) return;
    cEffectsManager* effects = Effects();
    cEffect* effect = effects ? effects->Pop(entry->type) : nullptr;
    if (!effect) return;
    m_AbilityEffect = effect;
    m_AbilityEffectPlayType = entry->play;
    // Recorded only after the pop succeeded. If no effect was available the type stays NONE, so
    // the next call with the same ability tries again instead of returning early.
    m_AbilityEffectType = ability;
    Place(*effect, m_AbilityHolder, m_AbilityPositionOffset, m_AbilityRotationOffset);
    if (entry->play == Play::TRAIL) {
        for (engine::TrailRenderer* t : effect->GetComponentsInChildren<engine::TrailRenderer>(true)) m_TrailRenderer_Ability.emplace_back(t);
        m_fCurrentTrailWidth = 0;
        // Has to be read before the widths are zeroed below. The first trail's width stands for
        // all of them, and 1 is used when the effect has no trails.
        m_fMaxTrailWidth = m_TrailRenderer_Ability.empty() ? 1.0f : m_TrailRenderer_Ability.front()->widthMultiplier;
        for (const auto& ref : m_TrailRenderer_Ability)
            if (engine::TrailRenderer* t = ref.get()) t->widthMultiplier = 0;
    } else {
        for (const auto& ref : effect->m_ParticleSystems) {
            ParticleSystem* p = ref.get();
            if (!p) continue;
            m_ParticleSystem_Ability.emplace_back(p);
            if (entry->play == Play::EMISSION) m_ParticleSystem_AbilityEmission.push_back(p->emission());
        }
    }
    m_nAbilityLength = static_cast<int>(m_ParticleSystem_Ability.size());
    // Makes the call below count as a change, so an EMISSION effect, whose modules may be enabled
    // as it comes from the pool, is actually switched off.
    m_bAbilityPlaying = true;
    PlayAbilityEffect(false);
}

eEffectsType cJetski::AbilityEffectType(Ability ability) {
    const sAbilityEffect* entry = AbilityEffectOf(ability);
    return entry ? entry->type : eEffectsType::NONE;
}

// The frame time matters only to a trail; the other play types ignore it.
void cJetski::PlayAbilityEffect(bool play) { PlayAbilityEffect(play, engine::Time::deltaTime()); }

void cJetski::PlayAbilityEffect(bool play, float deltaTime) {
    if (m_AbilityEffectType == Ability::NONE || !m_AbilityEffect) return;
    switch (m_AbilityEffectPlayType) {
    case Play::TRAIL: {
        // Exact float comparison works here because Clamp returns the limit itself once a step
        // reaches or passes it.
        if ((play && m_fCurrentTrailWidth == m_fMaxTrailWidth) || (!play && m_fCurrentTrailWidth == 0)) return;
        // The width moves by 2 units per second, so the caller has to keep calling until the trail
        // is fully open or closed. With a maximum of 1 and a 0.1 s step, it goes from 0 to 0.2 and
        // takes about half a second in all.
        const float step = 2.0f * deltaTime * (play ? 1.0f : -1.0f);
        m_fCurrentTrailWidth = engine::Mathf::Clamp(m_fCurrentTrailWidth + step, 0.0f, m_fMaxTrailWidth);
        for (const auto& ref : m_TrailRenderer_Ability)
            if (engine::TrailRenderer* t = ref.get()) t->widthMultiplier = m_fCurrentTrailWidth;
        m_bAbilityPlaying = play;
        return;
    }
    // Each call with play true starts the burst again, and play false does not stop one already
    // running. The flag stays false because nothing is held on.
    case Play::ONE_SHOT:
        if (play) PlayOrStop(m_ParticleSystem_Ability, true);
        m_bAbilityPlaying = false;
        return;
    case Play::EMISSION:
        if (m_bAbilityPlaying == play) return;
        m_bAbilityPlaying = play;
        SetEmission(m_ParticleSystem_AbilityEmission, play);
        return;
    }
}

void cJetski::ResetRaceEffects() {
    PlayWakeEffect(false);
    // Zero lies between the spray limits, so this turns both sides off.
    PlaySprayEffect(0);
    PlaySpeedboostEffect(false);
    PlayStartLineEffect(true);
    PlayFinishLineEffect(false);
    PlayFinishLine2Effect(false);
    PlayAbilityEffect(false);
    PlayDizzyEffect(false);
}

void cJetski::PushEffect(cEffect* effect) {
    if (!effect) return;
    if (cEffectsManager* effects = Effects()) effects->Push(effect);
}

// The attachments are kept, as Initialise reuses them. Every cached reference is cleared, so that
// later toggles cannot reach an effect that another model may have taken.
void cJetski::ReturnEffects() {
    for (sSlot& s : m_Slots) {
        PushEffect(s.m_Effect.get());
        s.m_Effect.reset();
        s.m_ParticleSystems.clear();
        s.m_Emission.clear();
    }
    ReturnAbilityEffect();
}

void cJetski::ReturnAbilityEffect() {
    // A trail effect goes back at its full width: the next model to take it reads its maximum
    // width from the trails as they are.
    if (m_AbilityEffect && m_AbilityEffectPlayType == Play::TRAIL)
        for (const auto& ref : m_TrailRenderer_Ability)
            if (engine::TrailRenderer* t = ref.get()) t->widthMultiplier = m_fMaxTrailWidth;
    // The push comes after the widths are restored and before the references are cleared. The type
    // returns to NONE at the end, which lets InitAbilityEffect take the same ability again.
    PushEffect(m_AbilityEffect.get());
    m_AbilityEffect.reset();
    m_ParticleSystem_Ability.clear();
    m_ParticleSystem_AbilityEmission.clear();
    m_TrailRenderer_Ability.clear();
    m_nAbilityLength = 0;
    m_AbilityEffectType = Ability::NONE;
}

// This and the other attachment calls do nothing when the attachment could not be made.
void cJetski::OpenGlider() {
    if (cGlider* g = m_Glider.get()) g->Open();
}
void cJetski::CloseGlider() {
    if (cGlider* g = m_Glider.get()) g->Close();
}
void cJetski::ForceCloseGlider() {
    if (cGlider* g = m_Glider.get()) g->ForceClose();
}
void cJetski::OpenSubmarine() {
    if (cSubmarine* s = m_SubmarineObject.get()) s->Open();
}
void cJetski::CloseSubmarine() {
    if (cSubmarine* s = m_SubmarineObject.get()) s->Close();
}
void cJetski::OpenMagnet() {
    if (cMagnetEffect* m = m_MagnetObject.get()) m->Open();
}
void cJetski::MagnetRunningOut() {
    if (cMagnetEffect* m = m_MagnetObject.get()) m->RunningOut();
}
void cJetski::CloseMagnet() {
    if (cMagnetEffect* m = m_MagnetObject.get()) m->Close();
}

// Boat and wings are set independently, so a model lacking either one still fades the other.
// SetMaterialWhiteness works the same way.
void cJetski::SetMaterialOpacity(float fOpacity) {
    if (engine::MeshRenderer* r = m_Renderer.Get(gameObject())) r->material()->SetFloat(m_OpacityPropertyID, fOpacity);
    if (cBiplaneWings* wings = m_BiplaneWings.get()) wings->SetMaterialOpacity(fOpacity);
}

void cJetski::SetMaterialWhiteness(float fWhiteness) {
    if (engine::MeshRenderer* r = m_Renderer.Get(gameObject())) r->material()->SetFloat(m_WhitenessPropertyID, fWhiteness);
    if (cBiplaneWings* wings = m_BiplaneWings.get()) wings->SetMaterialWhiteness(fWhiteness);
}

// Reaches only the effects held at this moment. InitSlot and InitAbilityEffect apply no scale, so
// an effect taken later needs another call.
void cJetski::SetEffectsScale(float scale) {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        const auto id = static_cast<eSlot>(i);
        if (id == eSlot::Shrink || id == eSlot::Grow) continue;
        if (cEffect* e = m_Slots[i].m_Effect.get()) e->SetScale(scale);
    }
    if (cEffect* e = m_AbilityEffect.get()) e->SetScale(scale);
}

// Looks for the animator itself if none is held yet, so it does not depend on Awake having run.
// SetRaceAnimator does the same with the other controller.
void cJetski::SetHomeAnimator() {
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = m_Animator.get()) a->setRuntimeAnimatorController(engine::AnimatorController::Load(m_HomeAnimator));
}

void cJetski::SetRaceAnimator() {
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = m_Animator.get()) a->setRuntimeAnimatorController(engine::AnimatorController::Load(m_RaceAnimator));
}

void cJetski::DeclareFields(engine::FieldTable<cJetski>& f) {
    f.Add("m_Type", &cJetski::m_Type);
    f.Add("m_CharacterHolder", &cJetski::m_CharacterHolder);
    f.Add("m_Renderer", &cJetski::m_Renderer);
    f.Add("m_HomeAnimator", &cJetski::m_HomeAnimator);
    f.Add("m_RaceAnimator", &cJetski::m_RaceAnimator);
    f.Add("m_GliderHolder", &cJetski::m_GliderHolder);
    f.Add("m_SubmarineObjectHolder", &cJetski::m_SubmarineObjectHolder);
    f.Add("m_MagnetObjectHolder", &cJetski::m_MagnetObjectHolder);
    f.Add("m_AbilityHolder", &cJetski::m_AbilityHolder);
    f.Add("m_AbilityPositionOffset", &cJetski::m_AbilityPositionOffset);
    f.Add("m_AbilityRotationOffset", &cJetski::m_AbilityRotationOffset);
    // Per slot: m_<Slot>Holder, m_<Slot>PositionOffset, m_<Slot>RotationOffset.
    for (size_t i = 0; i < std::size(kSlots); ++i) {
        if (kSlots[i].holder != static_cast<eSlot>(i)) continue;  // shares another slot's holder
        const std::string name = kSlots[i].name;
        // The index is captured by value, giving each reader its own slot: the one for
        // "m_WakeHolder" writes to m_Slots[0].
        f.Custom("m_" + name + "Holder", [i](cJetski& j, const nlohmann::json& v, std::string& err) {
            return engine::JsonField<engine::ui::ObjectLink<engine::GameObject>>::Read(v, j.m_Slots[i].m_Holder, err);
        });
        f.Custom("m_" + name + "PositionOffset", [i](cJetski& j, const nlohmann::json& v, std::string& err) {
            return engine::JsonField<engine::Vector3>::Read(v, j.m_Slots[i].m_PositionOffset, err);
        });
        f.Custom("m_" + name + "RotationOffset", [i](cJetski& j, const nlohmann::json& v, std::string& err) {
            return engine::JsonField<engine::Vector3>::Read(v, j.m_Slots[i].m_RotationOffset, err);
        });
    }
}

// The registered handlers take an integer: 1 turns the effect on and any other value turns it off.
JETRACE_COMPONENT(cJetski)
JETRACE_ANIMATION_EVENT(cJetski, PlayWakeEffect_Event)
JETRACE_ANIMATION_EVENT(cJetski, PlayFinishLineEffect_Event)
JETRACE_ANIMATION_EVENT(cJetski, PlayFinishLine2Effect_Event)
JETRACE_ANIMATION_EVENT(cJetski, PlayFinishLine3Effect_Event)
