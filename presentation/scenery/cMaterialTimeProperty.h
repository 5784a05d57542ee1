#pragma once
// The looping time value of one object's own material: at start the renderer's own material
// instance is taken, and every frame its time property rises by Δ × multiplier, wrapped at the
// maximum (0 while the maximum is 0).
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class cMaterialTimeProperty : public engine::Component {
public:
    engine::ui::ObjectLink<engine::Renderer> m_Renderer{std::string(".")};
    std::string m_PropertyName = "_MaterialTime";
    float m_TimeMax = 1, m_CurrentTime = 0, m_TimeMultiplier = 1;
    engine::Material* m_MaterialInstance = nullptr;  // the renderer's own, owned by it
    int m_MaterialPropertyNameID = 0;

    void Start() override;
    void Update() override;
    static void DeclareFields(engine::FieldTable<cMaterialTimeProperty>& f);
};
