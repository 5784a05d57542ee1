#pragma once
// The reaction of a track object to being hit, and what kind of obstacle it is to the racers
// (its collision type and strength, the death animations it can cause). Sits on a child of the
// object's root and is driven by the root's cSpawnableObject: a hit plays a collision effect, an
// animation, switches an object on and rescales a part along a curve; a one-hit object stops
// colliding; an object with a respawn time is reset that long after a hit. While spawned it
// shows water ripples (not in low quality) and extra effects (the pickup glows only for the
// matching ability of the human's jetski). In low quality at most one collision effect of all
// furniture is on screen.
#include <vector>

#include "core/Enums.h"
#include "core/utilities/Point2.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Math.h"
#include "presentation/jetski/eEffectsType.h"

namespace engine {
class Animation;
}
class cEffect;
class cSpawnableObject;
namespace engine {
class Component;
}

class cFurnitureEffects : public engine::Component {
public:
    enum class eFurnitureCollisionType : int {
        INDESTRUCTABLE = 0, DESTRUCTABLE = 1, SLOWDOWN = 2, WOBBLE = 3, REWARD = 4, RAMP = 5, FINISH_LINE = 6,
        POWERUP = 7,
    };
    // An extra effect shown while the object is spawned, under its holder.
    struct sEffect {
        eEffectsType Type = eEffectsType::NONE;
        engine::ui::ObjectLink<engine::GameObject> Holder;
    };
    using Link = engine::ui::ObjectLink<engine::GameObject>;

    static void DeclareFields(engine::FieldTable<cFurnitureEffects>& f);

    engine::ObjectRef<cSpawnableObject> m_SpawnableObject;
    // When not (0, 0), the world yaw is set to a random whole number in [x, y) at initialisation.
    Point2 m_RandomRotation_Y;
    eFurnitureCollisionType m_FurnitureCollisionType = eFurnitureCollisionType::INDESTRUCTABLE;
    // The speed reduction or boost a racer takes on contact.
    float m_fFurnitureCollisionStrength = 5;
    bool m_bOneCollisionOnly = false;
    bool m_bCollisionEffectsTriggered = false;
    // When above 0, the object is reset that many seconds after a hit.
    float m_fRespawnTime = -1;
    float m_fRespawnTimer = 0;
    bool m_bPlayingEffects = false;
    float m_fPlayingEffectsTime = 0;
    Link m_RescaleableObject;
    // Scale factor over the first second after a hit.
    engine::AnimationCurve m_RescaleCurve;
    engine::Vector3 m_OriginalScale = engine::Vector3::one();
    engine::Vector3 m_NewScale = engine::Vector3::one();
    eEffectsType m_CollisionEffectType = eEffectsType::NONE;
    engine::ObjectRef<cEffect> m_CollisionEffect;
    Link m_CollisionEffectHolder;  // none: this object
    engine::Vector3 m_CollisionEffectOffset;
    engine::ui::ObjectLink<engine::Animation> m_Animation;
    Link m_EnableObject;
    std::vector<Enums::eDeathAnimationType> m_DeathAnimationTypes;
    int m_nDeathAnimationTypes = 0;
    bool m_bHasWaterRipples = false;
    std::vector<eEffectsType> m_WaterRippleEffectTypes;
    std::vector<engine::ObjectRef<cEffect>> m_WaterRippleEffects;
    std::vector<Link> m_WaterRippleEffectHolders;
    std::vector<engine::Vector3> m_WaterRippleEffectOffsets;
    int m_nWaterRippleCount = 0;
    std::vector<sEffect> m_ExtraEffects;
    std::vector<engine::ObjectRef<cEffect>> m_ExtraEffectInstances;
    // In low quality, the one furniture effect allowed to hold a collision effect (a weak
    // handle: it reads as none once its holder is destroyed).
    static engine::ObjectRef<cFurnitureEffects> m_CollisionEffectUser;
    bool m_bInitialised = false;
    bool m_bLowQuality = false;

    void Awake() override {
        Initialise();
        RefreshUpdateIdle();
    }
    void Update() override;

    void Initialise();
    void Spawn();
    void Despawn();
    // Despawn, Spawn, and for a one-hit object the colliders on again.
    void Respawn();
    // Plays the hit; the collision effect held, or null (a one-hit object hit again).
    cEffect* PlayCollisionEffects();
    // Plays an effect of `type` at the holder, without the rest of a hit.
    void PlayUnpredefinedCollisionEffect(eEffectsType type);
    void EnableLowQuality(bool lowQuality) { m_bLowQuality = lowQuality; }
    // A hazard ran into the destructible volume `volume`: the furniture effects on the volume's
    // parent play their hit. A parent without any is logged and left alone.
    static void PlayParentCollisionEffects(const engine::Component& volume);

private:
    // Update has work only while a respawn is due or the hit's rescale runs.
    void RefreshUpdateIdle() { SetUpdateIdle(!(m_fRespawnTimer > 0) && !(m_bPlayingEffects && m_fPlayingEffectsTime < 1.0f)); }
    void ResetCollisionEffects();
    void TakeCollisionEffectSlot();
    void GiveUpCollisionEffectSlot();
    void ShowWaterRipples();
    void ShowExtraEffects();
    void ReleaseRipplesAndExtras();
    // The new collision effect held and played at the holder (an earlier one reset first).
    void HoldCollisionEffect(cEffect* effect);
    engine::Transform& Holder(Link& link);
};

template <>
struct engine::EnumNames<cFurnitureEffects::eFurnitureCollisionType> {
    using E = cFurnitureEffects::eFurnitureCollisionType;
    static constexpr EnumEntry<E> entries[] = {
        {E::INDESTRUCTABLE, "INDESTRUCTABLE"}, {E::DESTRUCTABLE, "DESTRUCTABLE"}, {E::SLOWDOWN, "SLOWDOWN"},
        {E::WOBBLE, "WOBBLE"}, {E::REWARD, "REWARD"}, {E::RAMP, "RAMP"}, {E::FINISH_LINE, "FINISH_LINE"},
        {E::POWERUP, "POWERUP"},
    };
};

// Template form: {"Type": "FRUIT_GLOW", "Holder": "Glow"}.
template <>
struct engine::JsonField<cFurnitureEffects::sEffect> {
    static bool Read(const nlohmann::json& j, cFurnitureEffects::sEffect& e, std::string& err) {
        if (!j.is_object() || !j.contains("Type")) {
            err = "expected {\"Type\": effect type, \"Holder\": path}";
            return false;
        }
        if (!JsonField<eEffectsType>::Read(j["Type"], e.Type, err)) return false;
        return !j.contains("Holder") || JsonField<ui::ObjectLink<GameObject>>::Read(j["Holder"], e.Holder, err);
    }
};
