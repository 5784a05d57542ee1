/*
 * Looks the owner up afresh at each call, so the classes follow its present fields, and a null
 * owner gives NONE or an empty name.
 */
#include "race/ai/sFastBounds.h"

#include "engine/objects/GameObject.h"

sFastBounds::eAINav sFastBounds::GetNavType() const {
    const cSpawnableObject* o = owner.get();
    return o ? o->m_AiNavType : eAINav::NONE;
}

sFastBounds::eAINav sFastBounds::GetMissChanceType() const {
    const cSpawnableObject* o = owner.get();
    if (!o) return eAINav::NONE;
    return o->m_AiMissChanceType != eAINav::NONE ? o->m_AiMissChanceType : o->m_AiNavType;
}

std::string sFastBounds::ToString() const {
    const cSpawnableObject* o = owner.get();
    const std::string name = o ? o->gameObject().name() : std::string();
    if (siblingTotal == 1) return name;
    // Indexes are stored from 0 but shown from 1; the default box, with total 0, gives " #1/0".
    return name + " #" + std::to_string(siblingIndex + 1) + "/" + std::to_string(siblingTotal);
}
