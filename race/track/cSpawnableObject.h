#pragma once
// The component on the root of every track object (scenery pieces, start and finish lines,
// pickups, power-ups, obstacles, ramps, rides). The track places, shows, hides and recycles the
// object through it, the AI classifies it by it, and contacts reach its effects through it.
//
// Instances come from the object pools (cObjectPool): each remembers the pool that lent it, so it
// always goes back there, or, when that pool has been rebuilt or destroyed since, is destroyed.
// The component is switched off at creation and on only while a bounce runs.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Bounds.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Math.h"
#include "presentation/jetski/eEffectsType.h"
#include "race/track/eObjectTypes.h"

namespace engine {
class Collider;
class Renderer;
}
class cCoin;
class cFurnitureEffects;
class cMovingObject;
class cObjectPool;
class cPinballBumper;
class cSlalomGate;
class cWaterslide;

class cSpawnableObject : public engine::Component {
public:
    // What an object is to the AI racers.
    enum class eAINav : int {
        NONE = 0, HAZARD_INDESTRUCTIBLE = 1, HAZARD_DESTRUCTABLE = 2, HAZARD_SLOWDOWN = 3, HAZARD_WOBBLE = 4,
        REWARD = 5, RAMP = 6, FINISH_LINE = 7, POWERUP = 8,
    };

    // The hop of a dropped coin: from start to target along a straight line, lifted by
    // height x curve(t) on the way; the racer fills it and switches the component on.
    struct sObjectBounce {
        engine::Vector3 m_StartPosition;
        engine::Vector3 m_TargetPosition;
        float m_fHeight = 0;
        engine::AnimationCurve m_BounceCurve;
        float m_fDuration = 0;
        float m_fTimer = 0;
    };

    static constexpr int AI_SLOTS = 3;  // AI_1 0, AI_2 1, AI_3 2
    static constexpr engine::Vector3 UP{0, 1, 0};

    static void DeclareFields(engine::FieldTable<cSpawnableObject>& f);

    // --- template values ---
    eObjectTypes m_Type = eObjectTypes::SELECT;
    // How far beyond its spawn z a racer must be before the object counts as passed.
    int m_UnitsBehindToDespawn = 20;
    // Length along z (environment pieces are laid end to end by it).
    float m_ObjectLength = 1;
    // Child objects hidden (pooled instances: removed) in low-quality mode, as paths from the root.
    std::vector<engine::ui::ObjectLink<engine::GameObject>> m_DisabledOnLowEndDevices;

    // --- set at creation ---
    eAINav m_AiNavType = eAINav::NONE;
    std::vector<engine::ObjectRef<engine::Renderer>> m_Renderers;
    std::vector<engine::ObjectRef<engine::Collider>> m_Colliders;  // every collider of the object
    int m_nColliderCount = 0;  // managed colliders
    std::vector<engine::ObjectRef<cFurnitureEffects>> m_FurnitureEffects;
    int m_nFurnitureEffectsLength = 0;
    engine::ObjectRef<cMovingObject> m_MovingObject;
    std::vector<engine::ObjectRef<cWaterslide>> m_Waterslides;
    std::vector<engine::ObjectRef<cPinballBumper>> m_PinballBumpers;
    engine::ObjectRef<cCoin> m_Coin;
    engine::ObjectRef<cSlalomGate> m_SlalomGate;

    // --- set at every placement ---
    float m_DespawnZ = 0;
    eAINav m_AiMissChanceType = eAINav::NONE;
    std::array<float, AI_SLOTS> m_fMissValue{-1, -1, -1};
    int m_nAdditionalInfo = 0;

    bool m_bCollidersEnabled = true;
    bool m_bRenderersEnabled = true;
    sObjectBounce m_ObjectBounce;

    void Awake() override;
    void Update() override;

    // Places the object at `position` (local to its pool holder) with the AI miss class; the
    // despawn z is z + m_UnitsBehindToDespawn and the miss values are drawn anew. Its moving part,
    // waterslides, pinball bumpers and furniture effects are spawned, then colliders and
    // renderers switched on.
    void Spawn(engine::Vector3 position, eAINav missChanceType);
    // Takes the object away: furniture effects, waterslides and bumpers despawned, coin reset,
    // slalom glow released, any bounce ended.
    void Despawn();
    void SetColliders(bool enable);
    // A contact broke the object: every furniture effect plays its hit, and a coin leaves its
    // magnet.
    void PlayAllCollisionEffects();
    // An effect of `type` played at the first furniture effect (a trampoline landing).
    void PlayUnpredefinedCollisionEffect(eEffectsType type);
    void SetRenderers(bool enable);
    bool IsActive() const { return m_bCollidersEnabled; }
    // A number that changes whenever any track object's colliders are switched on or off.
    static uint32_t CollidersSwitches() { return s_nCollidersSwitches; }
    // The smallest minimum z over the bounds of the managed colliders; 0 without colliders.
    float GetMinZBound() const;
    // The world bounds of the colliders (stunt triggers left out), as the transforms place them
    // now: kept while no collider moves or changes.
    const std::vector<engine::Bounds>& bounds();
    // A number that changes whenever bounds() gives other boxes than before. Asked of every
    // object on screen every frame: while nothing below the object changed since the last
    // question (its transform's changedBelowEpoch) and nothing above it moved, it is answered
    // without looking at the colliders.
    uint32_t boundsVersion();
    // The miss value of an AI slot (0..2), drawn from [0, 1] on first use after a placement.
    float GetMissValue(int player);
    // Low-quality mode: detail objects hidden (or, destructively, removed with their renderers
    // and level-of-detail groups), and every furniture effect told.
    void EnableLowQuality(bool lowQuality, bool destructively);

    // The pool that lent the object, and the build of that pool it came from.
    void SetLendingPool(const std::shared_ptr<cObjectPool>& pool, std::uint32_t generation);
    // The pool to give the object back to: null when it was never lent or its pool was rebuilt or
    // destroyed since.
    std::shared_ptr<cObjectPool> LendingPool() const;

private:
    // What bounds() was computed from: each collider's pose and shape versions (0 0: gone).
    struct sBoundsKey {
        uint32_t pose = 0, shape = 0;
        bool operator==(const sBoundsKey&) const = default;
    };
    static sBoundsKey BoundsKeyOf(const engine::Collider* collider);
    [[gnu::noinline]] void ComputeBounds();
    std::vector<engine::Bounds> m_Bounds;
    std::vector<sBoundsKey> m_BoundsKeys;
    uint32_t m_nBoundsVersion = 0;
    bool m_bBoundsComputed = false;
    // When boundsVersion last looked at the colliders: the change epoch, and the root's world version.
    uint32_t m_nBoundsCheckedEpoch = 0, m_nBoundsRootVersion = 0;
    static inline uint32_t s_nCollidersSwitches = 0;
    std::weak_ptr<cObjectPool> m_LendingPool;
    std::uint32_t m_nLendingGeneration = 0;
};

template <>
struct engine::EnumNames<cSpawnableObject::eAINav> {
    using E = cSpawnableObject::eAINav;
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::HAZARD_INDESTRUCTIBLE, "HAZARD_INDESTRUCTIBLE"},
        {E::HAZARD_DESTRUCTABLE, "HAZARD_DESTRUCTABLE"}, {E::HAZARD_SLOWDOWN, "HAZARD_SLOWDOWN"},
        {E::HAZARD_WOBBLE, "HAZARD_WOBBLE"}, {E::REWARD, "REWARD"}, {E::RAMP, "RAMP"},
        {E::FINISH_LINE, "FINISH_LINE"}, {E::POWERUP, "POWERUP"},
    };
};
