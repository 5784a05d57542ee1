/*
 * Lends effects by type and takes them back, reusing idle ones before creating new ones. Pop takes
 * from the idle list of the requested type and Push files the effect under its own m_Type, so that
 * field must not change while the effect is lent.
 */
#include "presentation/cEffectsManager.h"

#include <algorithm>
#include <string>

#include "core/Main.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "presentation/cEffect.h"

namespace {

// A value whose text is just its number, such as "7" for 7, counts as unnamed and has no pool.
bool HasPool(eEffectsType type) {
    const int v = static_cast<int>(type);
    return v > 0 && v < static_cast<int>(eEffectsType::COUNT) && engine::EnumToString(type) != std::to_string(v);
}

}  // namespace

void cEffectsManager::Awake() {
    Main::EffectsManager = this;
    Main::ClassInitialised(this);
}

void cEffectsManager::ReloadIslandEffects() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eIsland island = record->IslandSelected();
    if (island == m_LoadedIsland) return;
    m_LoadedIsland = island;
}

cEffect* cEffectsManager::Pop(eEffectsType type) {
    if (!HasPool(type)) {
        engine::Log::Error("Missing effect: " + engine::EnumToString(type));
        return nullptr;
    }
    auto& idle = m_Idle[static_cast<int>(type)];
    cEffect* effect = nullptr;
    // The newest entry is tried first; one that yields null is dropped and the next is tried.
    while (!idle.empty() && !effect) {
        effect = idle.back().get();
        idle.pop_back();
    }
    if (!effect) {
        auto* g = engine::GameObject::Create("Effect " + engine::EnumToString(type), &transform());
        effect = g->AddComponent<cEffect>();
        effect->m_Type = type;
    }
    effect->gameObject().SetActive(true);
    ++m_nLent;
    return effect;
}

void cEffectsManager::Push(cEffect* effect) {
    if (!engine::IsLive(effect)) return;
    auto& idle = m_Idle[static_cast<int>(effect->m_Type)];
    // A second Push of the same effect must end here, or it would be listed twice, could be lent
    // to two callers and would lower the lent count twice.
    if (std::find(idle.begin(), idle.end(), effect) != idle.end()) return;  // already back
    effect->Stop();
    effect->transform().SetParent(&transform(), false);
    effect->gameObject().SetActive(false);
    idle.emplace_back(effect);
    --m_nLent;
}

JETRACE_COMPONENT(cEffectsManager)
