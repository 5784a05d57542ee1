/*
 * Keeps instances of one template ready for lending. Init creates the holder object and fills the
 * pool through Make and ReturnToPool; it must come first, as Make gives null without a holder.
 * m_Pool lists the idle effects, and m_List those Init made, lent or not. GetFromPool takes the
 * last idle effect and makes a new one when none is left.
 */
#include "presentation/jetski/cEffectsPool.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Log.h"
#include "presentation/jetski/cEffect.h"

namespace {
// Counts across all pools and starts at 1, which leaves 0 free to mean that no pool made the
// effect. A rebuilt pool thus differs from its predecessor of the same kind.
int NextSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

cEffectsPool::cEffectsPool(eEffectsType type, std::shared_ptr<const nlohmann::json> prefab, std::string prefabName, int count)
    : m_EffectsType(type), m_Prefab(std::move(prefab)), m_PrefabName(std::move(prefabName)), m_nPoolCount(count), m_nSerial(NextSerial()) {}

void cEffectsPool::Init(engine::Transform& parent) {
    m_Parent = engine::GameObject::Create(engine::EnumToString(m_EffectsType) + " Holder", &parent);
    m_Pool.reserve(static_cast<size_t>(m_nPoolCount));
    m_List.reserve(static_cast<size_t>(m_nPoolCount));
    for (int i = 0; i < m_nPoolCount; ++i) {
        cEffect* effect = Make();
        // The other attempts would use the same template and holder, so filling stops at the first
        // failure.
        if (!effect) break;
        ReturnToPool(*effect);
        m_List.emplace_back(effect);
    }
}

cEffect* cEffectsPool::Make() {
    engine::GameObject* holder = m_Parent.get();
    if (!m_Prefab || !holder) return nullptr;
    engine::GameObject* g = engine::Prefab::Instantiate(*m_Prefab, &holder->transform(), m_PrefabName);
    if (!g) return nullptr;
    g->transform().setLocalPosition(m_InitialPosition);
    g->transform().setLocalRotation(m_InitialRotation);
    cEffect* effect = g->GetComponent<cEffect>();
    // A template without a cEffect on its root is of no use here; destroying the instance keeps it
    // from staying behind under the holder.
    if (!effect) {
        engine::Destroy(g);
        return nullptr;
    }
    effect->m_nPoolSerial = m_nSerial;
    // Applied at creation, so an effect made on demand matches the quality last set on the pool.
    effect->EnableLowQuality(m_bLowQuality);
    return effect;
}

cEffect* cEffectsPool::GetFromPool() {
    while (!m_Pool.empty()) {
        cEffect* effect = m_Pool.back().get();
        m_Pool.pop_back();
        if (!effect) continue;  // destroyed while idle
        effect->m_bInPool = false;
        effect->gameObject().SetActive(true);
        return effect;
    }
    cEffect* effect = Make();
    if (effect) effect->m_bInPool = false;
    return effect;
}

// Brings the effect back under the holder from wherever its borrower attached it, and switches it
// off. Once the holder is gone the effect is left as it is and does not become idle.
void cEffectsPool::ReturnToPool(cEffect& effect) {
    engine::GameObject* holder = m_Parent.get();
    if (!holder) return;
    effect.transform().SetParent(&holder->transform(), false);
    effect.transform().setLocalPosition(m_InitialPosition);
    effect.gameObject().SetActive(false);
    effect.m_bInPool = true;
    m_Pool.emplace_back(&effect);
}

// Destroys the idle effects and the holder. Lent effects are not in m_Pool; their old serial makes
// cEffectsManager::Push destroy them when they come back. With template and holder reset, Make can
// only return null afterwards.
void cEffectsPool::DestroyPoolContents() {
    m_Prefab.reset();
    while (!m_Pool.empty()) {
        if (cEffect* effect = m_Pool.back().get()) engine::Destroy(&effect->gameObject());
        m_Pool.pop_back();
    }
    if (engine::GameObject* holder = m_Parent.get()) engine::Destroy(holder);
    m_Parent.reset();
}
