/*
 * Keeps the parents of activity buttons by name, as references to their objects.
 */
#include "publisher/common/TessarBtnManage.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(TessarBtnManage)

void TessarBtnManage::AddParentTransform(const std::string& name, engine::Transform& parent) { m_Parents.try_emplace(name, &parent.gameObject()); }

engine::Transform* TessarBtnManage::GetParentTransform(const std::string& name) const {
    const auto it = m_Parents.find(name);
    // An entry whose object reference is empty counts as not registered.
    return it == m_Parents.end() || !it->second ? nullptr : &it->second->transform();
}
