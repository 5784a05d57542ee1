#pragma once
// Base of everything drawn on a canvas: colour, material, ray-cast target flag and draw order.
// Enabled graphics are known to the event system's ray cast.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"
#include "engine/objects/Object.h"

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// One vertex of a graphic's mesh: its position in the rectangle's space and two texture
// coordinates.
struct UIVertex {
    Vector3 position{0, 0, 0};
    Vector2 uv0{0, 0};
    Vector2 uv1{0, 0};
};

class Graphic : public Component {
public:
    Color color() const { return m_Color; }
    void setColor(Color c) { m_Color = c; }
    float alpha() const { return m_Color.a; }
    void setAlpha(float a) { m_Color.a = a; }
    // The material drawn with; none means the canvas's default. A shared material: setting one
    // never copies it.
    const std::shared_ptr<Material>& material() const { return m_Material; }
    void setMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    bool raycastTarget() const { return m_RaycastTarget; }
    void setRaycastTarget(bool on) { m_RaycastTarget = on; }

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or a parent; null outside a UI tree.
    Canvas* canvas() const;
    // Whether a ray cast at the screen point hits this graphic (active, enabled, a target,
    // under an enabled canvas, not blocked by a canvas group, inside its rectangle).
    bool Raycast(Vector2 screenPoint) const;
    // The colour's alpha times the canvas groups' alpha.
    float EffectiveAlpha() const;

    // Draw order: a graphic with a greater key is drawn later, over the other.
    struct DrawKey {
        int sortingOrder = 0;
        std::vector<int> path;  // sibling indices from the scene root
        bool operator<(const DrawKey& o) const {
            if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
            return path < o.path;
        }
    };
    DrawKey drawKey() const;

    // Every enabled graphic of the loaded scenes.
    static std::vector<Graphic*> ActiveGraphics();

    void OnEnable() override;
    void OnDisable() override;

    // The vertices the UI draws the graphic with, as the last RebuildMesh built them.
    const std::vector<UIVertex>& mesh() const { return m_Mesh; }
    void RebuildMesh();

    static void DeclareFields(FieldTable<Graphic>& f);

protected:
    // Fills the mesh: by default the four corners of the rectangle, from the lower left
    // counter-clockwise, with texture coordinates 0..1.
    virtual void OnPopulateMesh(std::vector<UIVertex>& vertices);
    std::vector<UIVertex> m_Mesh;
    template <class T>
    static void DeclareGraphicFields(FieldTable<T>& f) {
        f.Custom("color", [](T& c, const nlohmann::json& j, std::string& err) {
            return JsonField<Color>::Read(j, static_cast<Graphic&>(c).m_Color, err);
        });
        f.Custom("raycastTarget", [](T& c, const nlohmann::json& j, std::string& err) {
            return JsonField<bool>::Read(j, static_cast<Graphic&>(c).m_RaycastTarget, err);
        });
        f.Custom("material", [](T& c, const nlohmann::json& j, std::string& err) {
            return static_cast<Graphic&>(c).ReadMaterial(j, err);
        });
    }
    // "material": the name of a shared material (Material::Shared), or null for none.
    bool ReadMaterial(const nlohmann::json& j, std::string& err);
    Color m_Color = Color::white();
    std::shared_ptr<Material> m_Material;
    bool m_RaycastTarget = true;
};

// The sibling path of an object from its scene root, for draw order.
std::vector<int> HierarchyPath(const GameObject& g);

}  // namespace engine::ui
