#include "engine/rendering/Renderer.h"

#include "engine/objects/ComponentType.h"
#include "engine/rendering/Material.h"

namespace engine {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    m_bInstance = false;
}

Material* Renderer::material() {
    if (!m_bInstance) {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>("Default");
        m_Material->setName(m_Material->name() + " (Instance)");
        m_bInstance = true;
    }
    return m_Material.get();
}

bool Renderer::ReadMaterial(const nlohmann::json& j, std::string& err) {
    if (!j.is_string()) {
        err = "expected a material name";
        return false;
    }
    setSharedMaterial(Material::Shared(j.get<std::string>()));
    return true;
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::Renderer, "Renderer")
