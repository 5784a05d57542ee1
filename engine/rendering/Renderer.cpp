#include "engine/rendering/Renderer.h"

#include "engine/objects/ComponentType.h"
#include "engine/rendering/Material.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return m_Materials.empty() ? none : m_Materials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(material));
        m_Instanced.push_back(false);
        return;
    }
    m_Materials.front() = std::move(material);
    m_Instanced.front() = false;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    m_Instanced.assign(m_Materials.size(), false);
}

Material* Renderer::material(size_t slot) {
    if (slot == 0 && m_Materials.empty()) setSharedMaterial(nullptr);
    if (slot >= m_Materials.size()) return nullptr;
    std::shared_ptr<Material>& m = m_Materials[slot];
    if (!m_Instanced[slot]) {
        m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>("Default");
        m->setName(m->name() + " (Instance)");
        m_Instanced[slot] = true;
    }
    return m.get();
}

bool Renderer::ReadMaterial(const nlohmann::json& j, std::string& err) {
    if (!j.is_string()) {
        err = "expected a material name";
        return false;
    }
    setSharedMaterial(Material::Shared(j.get<std::string>()));
    return true;
}

bool Renderer::ReadMaterials(const nlohmann::json& j, std::string& err) {
    std::vector<std::shared_ptr<Material>> materials;
    bool names = j.is_array();
    for (size_t i = 0; names && i < j.size(); ++i) {
        names = j[i].is_string();
        if (names) materials.push_back(Material::Shared(j[i].get<std::string>()));
    }
    if (!names) {
        err = "expected a list of material names";
        return false;
    }
    setSharedMaterials(std::move(materials));
    return true;
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::Renderer, "Renderer")
