#pragma once
// The looping time value of one object's own material: every frame its time property rises by
// Δ × multiplier, wrapped at the maximum (0 while the maximum is 0). The material is a copy of
// the UI image's, made once and given to the image (and to the renderer, when there is one too),
// or else the renderer's own material instance.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Material;
class Renderer;
namespace ui {
class Image;
}
}  // namespace engine

class cMaterialTimeProperty : public engine::Component {
public:
    engine::ui::ObjectLink<engine::ui::Image> m_Image{std::string(".")};  // optional
    engine::ui::ObjectLink<engine::Renderer> m_Renderer{std::string(".")};  // optional
    std::string m_PropertyName = "_MaterialTime";
    float m_TimeMax = 1, m_CurrentTime = 0, m_TimeMultiplier = 1;
    std::shared_ptr<engine::Material> m_MaterialInstance;  // none: nothing to animate
    int m_MaterialPropertyNameID = 0;

    void Start() override;
    void Update() override;
    // The image draws with its own copy of its material, which becomes the instance.
    void SetupImageMaterial();
    // The renderer is given the image's copy when there is one; otherwise (or when forced) the
    // renderer's own material instance becomes the instance.
    void SetupRendererMaterial(bool bForceChange);
    static void DeclareFields(engine::FieldTable<cMaterialTimeProperty>& f);
};
