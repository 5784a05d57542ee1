/*
 * Declares the template values as named fields and links the component to the spawnable above it.
 */
#include "race/cFurnitureEffects.h"

#include "engine/objects/ComponentType.h"
#include "race/cSpawnableObject.h"

void cFurnitureEffects::DeclareFields(engine::FieldTable<cFurnitureEffects>& f) {
    f.Add("m_FurnitureCollisionType", &cFurnitureEffects::m_FurnitureCollisionType);
    f.Add("m_fFurnitureCollisionStrength", &cFurnitureEffects::m_fFurnitureCollisionStrength);
    f.Add("m_bOneCollisionOnly", &cFurnitureEffects::m_bOneCollisionOnly);
    f.Add("m_fRespawnTime", &cFurnitureEffects::m_fRespawnTime);
}

// Awake and Spawn both come here; the flag limits the parent lookup to the first call, even if
// that found nothing.
void cFurnitureEffects::Initialise() {
    if (m_bInitialised) return;
    m_SpawnableObject = GetComponentInParent<cSpawnableObject>();
    m_bInitialised = true;
}

JETRACE_COMPONENT(cFurnitureEffects)
