#pragma once
// The race-type dressing of the start line: when the line is placed for a race, its chequered flag
// (the renderer's second material) shows the current race type's flag texture, tint, tiling and
// rendered name, and a special race type raises the selected island's banner effect. A renderer
// with fewer than two materials is logged once and left undressed.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialPropertyBlock.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine
class cEffect;

class cStartLine : public engine::Component {
public:
    static inline const std::string m_MainTextureName = "_RaceTypeBackground";
    static inline const std::string m_TintColourName = "_RaceTypeTint";
    static inline const std::string m_NameTextureName = "_RenderedText";

    static void DeclareFields(engine::FieldTable<cStartLine>& f);

    engine::ui::ObjectLink<engine::GameObject> m_PFXHolder;  // parent of the banner effect
    engine::ObjectRef<engine::MeshRenderer> m_Renderer;
    engine::MaterialPropertyBlock m_PropertyBlock;
    std::shared_ptr<engine::Material> m_ChequeredFlagMaterial;  // the renderer's own instance of its second material
    std::shared_ptr<engine::Texture> m_DefaultChequeredFlagTexture;
    engine::ObjectRef<cEffect> m_Effect;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { PushEffect(); }
    // Returns the held banner effect to the effects manager.
    void PushEffect();

private:
    void Dress();
};
