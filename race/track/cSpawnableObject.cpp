/*
 * Carries a track object from placement to removal and answers what the AI asks about it. Awake
 * gathers references to the child parts once; Spawn and Despawn then pass each placement on to
 * those parts, so Awake has to run first. The collider and renderer switches each keep a flag and
 * act only on a change. Collider boxes are cached behind version numbers, and Spawn invalidates
 * both them and the per-slot miss values. The lending pool is held together with a generation
 * number, which tells a rebuilt pool from the build that lent the object.
 */
#include "race/track/cSpawnableObject.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/LODGroup.h"
#include "engine/rendering/Renderer.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "race/objects/IDestructiveQualityListener.h"
#include "race/objects/cCoin.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/objects/cMovingObject.h"
#include "race/track/cObjectPool.h"
#include "race/objects/cPinballBumper.h"
#include "race/objects/cSlalomGate.h"
#include "race/objects/cWaterslide.h"

void cSpawnableObject::DeclareFields(engine::FieldTable<cSpawnableObject>& f) {
    f.Add("m_Type", &cSpawnableObject::m_Type);
    f.Add("m_UnitsBehindToDespawn", &cSpawnableObject::m_UnitsBehindToDespawn);
    f.Add("m_ObjectLength", &cSpawnableObject::m_ObjectLength);
    f.Add("m_DisabledOnLowEndDevices", &cSpawnableObject::m_DisabledOnLowEndDevices);
}

namespace {

// Turns the raw pointers of a search into object references, which the loops below test before use
// because children can be destroyed during the object's life, as EnableLowQuality does.
template <class T>
std::vector<engine::ObjectRef<T>> Refs(const std::vector<T*>& found) {
    return std::vector<engine::ObjectRef<T>>(found.begin(), found.end());
}

// The cast relies on both enums keeping the same order, with eAINav one ahead because its 0 is
// NONE: collision type 0 becomes 1, HAZARD_INDESTRUCTIBLE, and type 3 becomes 4, HAZARD_WOBBLE.
cSpawnableObject::eAINav NavTypeOf(cFurnitureEffects::eFurnitureCollisionType type) {
    return static_cast<cSpawnableObject::eAINav>(static_cast<int>(type) + 1);
}

}  // namespace

void cSpawnableObject::Awake() {
    m_Renderers = Refs(GetComponentsInChildren<engine::Renderer>(true));
    m_Colliders = Refs(GetComponentsInChildren<engine::Collider>(true));
    m_nColliderCount = static_cast<int>(m_Colliders.size());
    m_FurnitureEffects = Refs(GetComponentsInChildren<cFurnitureEffects>());
    m_nFurnitureEffectsLength = static_cast<int>(m_FurnitureEffects.size());
    // The first furniture effect alone decides the class; an object without one counts as an
    // indestructible hazard.
    m_AiNavType = m_FurnitureEffects.empty() ? eAINav::HAZARD_INDESTRUCTIBLE
                                             : NavTypeOf(m_FurnitureEffects.front()->m_FurnitureCollisionType);
    m_MovingObject = GetComponent<cMovingObject>();
    // The type's name decides which search runs, so a new slide or bumper kind needs the matching
    // word in its name; otherwise its list stays empty and Spawn and Despawn pass those parts by.
    const std::string_view name = ObjectTypes::Name(m_Type);
    if (name.find("WATERSLIDE") != std::string_view::npos)
        m_Waterslides = Refs(GetComponentsInChildren<cWaterslide>());
    else if (name.find("PINBALL") != std::string_view::npos)
        m_PinballBumpers = Refs(GetComponentsInChildren<cPinballBumper>());
    // Every gate's glow goes back when the gate despawns (the finish gate's count is read too).
    m_SlalomGate = GetComponent<cSlalomGate>();
    m_Coin = GetComponent<cCoin>();
    for (auto& link : m_DisabledOnLowEndDevices) link.Get(gameObject());
    SetEnabled(false);
}

void cSpawnableObject::Spawn(engine::Vector3 position, eAINav missChanceType) {
    transform().setLocalPosition(position);
    m_AiMissChanceType = missChanceType;
    // With a spawn z of 100 and the default 20 units, the despawn z is 120.
    m_DespawnZ = position.z + static_cast<float>(m_UnitsBehindToDespawn);
    // -1 marks a slot as not yet drawn; GetMissValue replaces it on first use.
    m_fMissValue.fill(-1.0f);
    m_bBoundsComputed = false;  // a new placement: new boxes for the AI, whatever its place
    if (cMovingObject* moving = m_MovingObject.get()) moving->Spawn();
    for (auto& slide : m_Waterslides)
        if (slide) slide->Spawn();
    for (auto& bumper : m_PinballBumpers)
        if (bumper) bumper->Spawn();
    for (auto& effects : m_FurnitureEffects)
        if (effects) effects->Spawn();
    SetColliders(true);
    SetRenderers(true);
}

void cSpawnableObject::Despawn() {
    for (auto& effects : m_FurnitureEffects)
        if (effects) effects->Despawn();
    for (auto& slide : m_Waterslides)
        if (slide) slide->Despawn();
    for (auto& bumper : m_PinballBumpers)
        if (bumper) bumper->Despawn();
    if (cCoin* coin = m_Coin.get()) coin->Despawn();
    if (cSlalomGate* gate = m_SlalomGate.get()) gate->StopGlow();
    SetEnabled(false);
}

void cSpawnableObject::SetColliders(bool enable) {
    // Without this return a repeated call would raise the shared switch count although nothing
    // changed. The flag stands for the object as a whole, so repeating the same value does not
    // reach a collider that was toggled on its own.
    if (enable == m_bCollidersEnabled) return;
    m_bCollidersEnabled = enable;
    ++s_nCollidersSwitches;
    for (auto& collider : m_Colliders)
        if (collider) collider->SetEnabled(enable);
}

void cSpawnableObject::PlayAllCollisionEffects() {
    for (auto& effects : m_FurnitureEffects)
        if (effects) effects->PlayCollisionEffects();
    if (cCoin* coin = m_Coin.get()) coin->DeactivateMagnet();
}

void cSpawnableObject::PlayUnpredefinedCollisionEffect(eEffectsType type) {
    if (!m_FurnitureEffects.empty() && m_FurnitureEffects.front())
        m_FurnitureEffects.front()->PlayUnpredefinedCollisionEffect(type);
}

void cSpawnableObject::SetRenderers(bool enable) {
    if (enable == m_bRenderersEnabled) return;
    m_bRenderersEnabled = enable;
    for (auto& renderer : m_Renderers)
        if (renderer) renderer->SetEnabled(enable);
}

float cSpawnableObject::GetMinZBound() const {
    // Tells the first collider from the starting 0: minimums of 15 and 12 give 12, where comparing
    // against 0 alone would give 0.
    bool any = false;
    float minZ = 0;
    for (const auto& collider : m_Colliders) {
        if (!collider) continue;
        const float z = collider->bounds().min().z;
        if (!any || z < minZ) minZ = z;
        any = true;
    }
    return minZ;
}

// A missing collider gives the key 0 0, so one destroyed after the boxes were built shows up as a
// changed key, provided its stored key was not 0 0 itself.
cSpawnableObject::sBoundsKey cSpawnableObject::BoundsKeyOf(const engine::Collider* collider) {
    return collider ? sBoundsKey{collider->transform().worldVersion(), collider->shapeVersion()} : sBoundsKey{};
}

// The reference is to the member list, which the next rebuild clears and refills; a caller that
// needs the boxes for longer must copy them.
const std::vector<engine::Bounds>& cSpawnableObject::bounds() {
    // Asked of every object on screen every frame: the check is a walk over the kept keys, the
    // rebuild a call of its own.
    bool same = m_bBoundsComputed && m_BoundsKeys.size() == m_Colliders.size();
    for (size_t i = 0; same && i < m_Colliders.size(); ++i) same = BoundsKeyOf(m_Colliders[i].get()) == m_BoundsKeys[i];
    if (!same) ComputeBounds();
    return m_Bounds;
}

uint32_t cSpawnableObject::boundsVersion() {
    const engine::Transform& root = transform();
    const uint32_t above = root.worldVersion();
    // The epoch test is strict: after a check at epoch 50, a change stamped 49 is already covered,
    // while one stamped 50 may have come after the check and forces another look. That look raises
    // the version only if bounds() has to rebuild.
    if (m_bBoundsComputed && root.changedBelowEpoch() < m_nBoundsCheckedEpoch && above == m_nBoundsRootVersion &&
        m_BoundsKeys.size() == m_Colliders.size())
        return m_nBoundsVersion;
    bounds();
    m_nBoundsCheckedEpoch = engine::Transform::ChangeEpoch();
    m_nBoundsRootVersion = above;
    return m_nBoundsVersion;
}

void cSpawnableObject::ComputeBounds() {
    static const std::string stuntTrigger = "Collision_StuntTrigger";
    m_Bounds.clear();
    m_BoundsKeys.clear();
    for (const auto& ref : m_Colliders) {
        const engine::Collider* collider = ref.get();
        // A key goes in for each entry, even a gone collider or a stunt trigger, so that keys and
        // m_Colliders match index for index. Four colliders, one of them gone and one a trigger,
        // give four keys and two boxes.
        m_BoundsKeys.push_back(BoundsKeyOf(collider));
        if (collider && !collider->gameObject().CompareTag(stuntTrigger)) m_Bounds.push_back(collider->bounds());
    }
    m_bBoundsComputed = true;
    ++m_nBoundsVersion;
}

float cSpawnableObject::GetMissValue(int player) {
    if (player < 0 || player >= AI_SLOTS) {
        engine::Log::Error("GetMissValue: no AI slot " + std::to_string(player) + " on " + gameObject().name());
        return 0.0f;
    }
    // Taken by reference so that the draw is stored: the slot then gives the same value until the
    // next Spawn.
    float& value = m_fMissValue[static_cast<size_t>(player)];
    if (value < 0) value = engine::Random::value();
    return value;
}

// Hiding can be undone by a later call with lowQuality false; destruction cannot, and happens only
// when both arguments are true.
void cSpawnableObject::EnableLowQuality(bool lowQuality, bool destructively) {
    if (!destructively || !lowQuality) {
        for (auto& link : m_DisabledOnLowEndDevices)
            if (engine::GameObject* g = link.Get(gameObject())) g->SetActive(!lowQuality);
    } else {
        // Collected before anything is destroyed, so that the listeners get the full list while
        // its objects still exist.
        std::vector<engine::GameObject*> doomed;
        for (auto& link : m_DisabledOnLowEndDevices)
            if (engine::GameObject* g = link.Get(gameObject())) doomed.push_back(g);
        if (!doomed.empty()) {
            for (auto* listener : GetComponentsInChildren<IDestructiveQualityListener>(true))
                listener->OnDestroyingObjectsForLowQuality(doomed);
            for (engine::GameObject* g : doomed) {
                // The renderers are found through the doomed object, so they have to leave
                // m_Renderers before it is destroyed.
                for (engine::Renderer* r : g->GetComponentsInChildren<engine::Renderer>(true))
                    std::erase_if(m_Renderers, [r](const engine::ObjectRef<engine::Renderer>& e) { return e == r; });
                engine::Destroy(g);
            }
        }
        // With the links gone, later calls find no linked objects to show, hide or destroy.
        m_DisabledOnLowEndDevices.clear();
        for (auto* lod : GetComponentsInChildren<engine::LODGroup>()) engine::Destroy(lod);
    }
    for (auto& effects : m_FurnitureEffects)
        if (effects) effects->EnableLowQuality(lowQuality);
}

void cSpawnableObject::Update() {
    sObjectBounce& b = m_ObjectBounce;
    if (b.m_fTimer >= b.m_fDuration) SetEnabled(false);
    b.m_fTimer += engine::Time::deltaTime();
    // A bounce without a duration lands at once.
    const float t = b.m_fDuration > 0 ? engine::Mathf::Clamp01(b.m_fTimer / b.m_fDuration) : 1.0f;
    // With a timer of 0.25 in a duration of 0.5, t is 0.5; given a height of 2 and a curve value
    // of 1 there, the object sits 2 above the midpoint. The timer is not reset here, so whoever
    // starts a bounce sets it.
    transform().setLocalPosition(engine::Vector3::Lerp(b.m_StartPosition, b.m_TargetPosition, t) +
                                 UP * (b.m_fHeight * b.m_BounceCurve.Evaluate(t)));
    // Tested after the move, so the last frame still places the object at t = 1 before the updates
    // stop.
    if (t >= 1.0f) SetEnabled(false);
}

void cSpawnableObject::SetLendingPool(const std::shared_ptr<cObjectPool>& pool, std::uint32_t generation) {
    // Kept as a weak pointer, so a lent object does not keep its pool alive.
    m_LendingPool = pool;
    m_nLendingGeneration = generation;
}

std::shared_ptr<cObjectPool> cSpawnableObject::LendingPool() const {
    std::shared_ptr<cObjectPool> pool = m_LendingPool.lock();
    // A living pool is not enough: an object lent at generation 3 gets null once the pool reports
    // 4, so it does not return among the objects of another build.
    if (pool && pool->Generation() != m_nLendingGeneration) return nullptr;
    return pool;
}

JETRACE_COMPONENT(cSpawnableObject)
