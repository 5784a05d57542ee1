#pragma once
// What would draw an object. Headless nothing is drawn: a renderer keeps whether it is switched
// on (the component's enabled flag) and the material it would draw with. `sharedMaterial` is the
// material shared with every other renderer that uses it; `material()` gives this renderer its
// own copy the first time it is asked and keeps it from then on.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return m_Material; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance (made from the shared material on first use).
    Material* material();
    bool HasMaterialInstance() const { return m_bInstance; }

    // Fields of every renderer type: "m_Material", a named shared material.
    template <class T>
    static void DeclareFields(FieldTable<T>& f) {
        f.Custom("m_Material", [](T& r, const nlohmann::json& j, std::string& err) { return r.ReadMaterial(j, err); });
    }
    bool ReadMaterial(const nlohmann::json& j, std::string& err);

private:
    std::shared_ptr<Material> m_Material;
    bool m_bInstance = false;
};

}  // namespace engine
