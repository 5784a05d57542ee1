#pragma once
// The reaction of a track object to being hit, and what kind of obstacle it is to the racers
// (its collision type and strength). Sits on a child of the object's root and is driven by the
// root's cSpawnableObject. This holds the template values and the operations the spawnable calls;
// the hit effects, ripples, glows and the timed respawn are built on it.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/EnumNames.h"

class cSpawnableObject;

class cFurnitureEffects : public engine::Component {
public:
    enum class eFurnitureCollisionType : int {
        INDESTRUCTABLE = 0, DESTRUCTABLE = 1, SLOWDOWN = 2, WOBBLE = 3, REWARD = 4, RAMP = 5, FINISH_LINE = 6,
        POWERUP = 7,
    };

    static void DeclareFields(engine::FieldTable<cFurnitureEffects>& f);

    // The spawnable on the parent object, found at initialisation.
    engine::ObjectRef<cSpawnableObject> m_SpawnableObject;
    eFurnitureCollisionType m_FurnitureCollisionType = eFurnitureCollisionType::INDESTRUCTABLE;
    // The speed reduction or boost a racer takes on contact.
    float m_fFurnitureCollisionStrength = 5;
    // After the first hit the object stops colliding until it respawns.
    bool m_bOneCollisionOnly = false;
    // When above 0, the object is reset that many seconds after a hit.
    float m_fRespawnTime = -1;
    bool m_bInitialised = false;
    bool m_bLowQuality = false;

    void Awake() override { Initialise(); }
    void Initialise();
    // Called by the spawnable when the object is placed and when it is taken away.
    void Spawn() { Initialise(); }
    void Despawn() {}
    void EnableLowQuality(bool lowQuality) { m_bLowQuality = lowQuality; }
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
