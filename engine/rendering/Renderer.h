#pragma once
// What would draw an object. Headless nothing is drawn: a renderer keeps whether it is switched
// on (the component's enabled flag), the materials it would draw with (one per sub-mesh slot)
// and the property block last applied to it. `sharedMaterial` is the first slot's material,
// shared with every other renderer that uses it; `material()` gives this renderer its own copy
// of a slot's material the first time it is asked and keeps it from then on.
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/MaterialPropertyBlock.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    // The first slot's material (null without one); setting it replaces the first slot.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own instance of the first slot's material (made from the shared material on
    // first use; a "Default" one without any).
    Material* material() { return material(0); }
    // ... of a slot's material; null past the last slot (slot 0 is always made).
    Material* material(size_t slot);
    bool HasMaterialInstance() const { return !m_Instanced.empty() && m_Instanced.front(); }
    // Whether the renderer casts and receives shadows.
    bool castShadows = true;
    bool receiveShadows = true;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_PropertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_PropertyBlock; }

    // Fields of every renderer type: "m_Material", a named shared material, or "m_Materials",
    // the named shared materials of the slots in order.
    template <class T>
    static void DeclareFields(FieldTable<T>& f) {
        f.Custom("m_Material", [](T& r, const nlohmann::json& j, std::string& err) { return r.ReadMaterial(j, err); });
        f.Custom("m_Materials", [](T& r, const nlohmann::json& j, std::string& err) { return r.ReadMaterials(j, err); });
    }
    bool ReadMaterial(const nlohmann::json& j, std::string& err);
    bool ReadMaterials(const nlohmann::json& j, std::string& err);

private:
    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<bool> m_Instanced;  // per slot: the slot holds this renderer's own instance
    MaterialPropertyBlock m_PropertyBlock;
};

}  // namespace engine
