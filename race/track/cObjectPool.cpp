/*
 * Builds a stack of deactivated instances from one template, hands them out from the top and parks
 * them again on return. Each instance is stamped with the pool and its current generation, and a
 * rebuild raises that generation before it creates anything. The lent count goes up with a
 * hand-out and down with a return. The pool must already be owned by a shared_ptr when Init runs,
 * because CreateInstance calls shared_from_this.
 */
#include "race/track/cObjectPool.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/utilities/Log.h"
#include "race/track/cSpawnableObject.h"

cObjectPool::cObjectPool(std::string prefabPath, std::shared_ptr<const nlohmann::json> prefab, int count)
    : m_PrefabPath(std::move(prefabPath)), m_Prefab(std::move(prefab)), m_nPoolCount(count) {}

bool cObjectPool::Init(engine::Transform* parent) {
    DestroyContents();
    engine::GameObject* holder = engine::GameObject::Create("Holder", parent);
    m_Parent = holder;
    // The first instance is made outside the loop because it reveals the kind, and it shows that
    // the template works before anything is parked.
    cSpawnableObject* first = CreateInstance();
    if (!first) {
        engine::Destroy(holder);
        m_Parent.reset();
        return false;
    }
    m_ObjectType = first->m_Type;
    holder->setName(std::string(ObjectTypes::Name(m_ObjectType)) + " Holder");
    for (int i = 0; i < m_nPoolCount; ++i) {
        cSpawnableObject* obj = i == 0 ? first : CreateInstance();
        if (!obj) break;
        m_List.emplace_back(obj);
        ++m_nLent;  // made active, so parked like a returned one
        ReturnToPool(obj);
    }
    return true;
}

cSpawnableObject* cObjectPool::CreateInstance() {
    if (!m_Prefab || !m_Parent) return nullptr;
    engine::GameObject* g = engine::Prefab::Instantiate(*m_Prefab, &m_Parent->transform(), m_PrefabPath);
    if (!g) return nullptr;
    cSpawnableObject* obj = g->GetComponent<cSpawnableObject>();
    if (!obj || !ObjectTypes::IsObject(obj->m_Type)) {
        engine::Log::Error(m_PrefabPath + ": the template has no cSpawnableObject with an object type");
        engine::Destroy(g);
        return nullptr;
    }
    g->transform().setLocalPosition(m_Position);
    obj->SetLendingPool(shared_from_this(), m_nGeneration);
    return obj;
}

cSpawnableObject* cObjectPool::GetFromPool() {
    cSpawnableObject* obj = nullptr;
    // A parked reference can be null if its object was destroyed elsewhere, so such entries are
    // popped and skipped.
    while (!obj && !m_Pool.empty()) {
        obj = m_Pool.back().get();
        m_Pool.pop_back();
    }
    if (!obj) {
        obj = CreateInstance();
        if (!obj) return nullptr;
        // No object is parked at this point, so with 8 lent the new one makes 9.
        engine::Log::Warning("The pool of " + std::string(ObjectTypes::Name(m_ObjectType)) + " ran dry and grew to " +
                             std::to_string(m_nLent + 1) + " objects");
        obj->EnableLowQuality(m_bLowQuality, true);
    }
    ++m_nLent;
    obj->gameObject().SetActive(true);
    return obj;
}

void cObjectPool::ReturnToPool(cSpawnableObject* obj) {
    if (!obj) return;
    --m_nLent;
    m_Pool.emplace_back(obj);
    obj->gameObject().SetActive(false);
    obj->transform().setLocalPosition(m_Position);
}

void cObjectPool::DestroyContents() {
    for (auto& parked : m_Pool)
        if (parked) engine::Destroy(&parked->gameObject());
    m_Pool.clear();
    m_List.clear();
    if (engine::GameObject* holder = m_Parent.get()) {
        engine::Transform* outside = holder->transform().parent();
        // Parked objects were marked for destruction above, so the children left unmarked are the
        // lent ones. They are gathered first so that reparenting does not disturb the child list
        // being walked.
        std::vector<engine::Transform*> lent;
        for (engine::Transform* child : holder->transform().children())
            if (!child->gameObject().IsDestroyRequested()) lent.push_back(child);
        for (engine::Transform* child : lent) child->SetParent(outside, true);
        engine::Destroy(holder);
    }
    m_Parent.reset();
    m_nLent = 0;
    ++m_nGeneration;
}

void cObjectPool::DestroyPoolContents() {
    DestroyContents();
    m_Prefab.reset();
}
