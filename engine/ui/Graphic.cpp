/*
 * Keeps a shared list of the enabled graphics and answers what the UI asks of each: whether a
 * screen point hits it, how opaque it is, where it falls in draw order and which vertices it has.
 * Enabling adds a graphic to the list and disabling removes it; ActiveGraphics hands the list out
 * in that order, so callers that need draw order sort by drawKey. The mesh changes only when
 * RebuildMesh runs.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// A function-local static is built on first use, so it is ready whichever component enables first.
std::vector<ObjectRef<Graphic>>& Registry() {
    static std::vector<ObjectRef<Graphic>> list;
    return list;
}
}  // namespace

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::ReadMaterial(const nlohmann::json& j, std::string& err) {
    if (j.is_null()) {
        m_Material.reset();
        return true;
    }
    // On a bad value the current material stays as it was.
    if (!j.is_string() || j.get<std::string>().empty()) {
        err = "expected a material name";
        return false;
    }
    m_Material = Material::Shared(j.get<std::string>());
    return true;
}

// A colour alpha of 0.8 under groups that give 0.5 yields 0.4.
float Graphic::EffectiveAlpha() const { return m_Color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled() || !m_RaycastTarget) return false;
    const Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return false;
    if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
    UIFrame f;
    Rect local;
    ComputeUIGeometry(gameObject(), f, local);
    // Only two opposite corners are mapped; the min and max below put them back in order on each
    // axis if the mapping flips them.
    Vector2 a = f.Apply(local.min()), b = f.Apply(local.max());
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)).Contains(screenPoint);
}

std::vector<int> HierarchyPath(const GameObject& g) {
    std::vector<int> path;
    const Transform* t = &g.transform();
    // Indices are gathered from the object upwards and reversed at the end. The second child of
    // the first child of the active scene's third root gives {0, 2, 0, 1}. A parent's path is a
    // prefix of its child's, so the parent sorts first and is drawn beneath.
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    // The root's place: scenes in load order (the active scene, then the persistent one).
    const GameObject& root = t->gameObject();
    int rootIndex = 0, sceneIndex = 0;
    World& w = World::Get();
    for (Scene* s : {&w.activeScene(), &w.persistentScene()}) {
        auto roots = s->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &root);
        if (it != roots.end()) {
            rootIndex = static_cast<int>(it - roots.begin());
            break;
        }
        ++sceneIndex;
    }
    path.push_back(rootIndex);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

Graphic::DrawKey Graphic::drawKey() const {
    DrawKey k;
    // Without a canvas the sorting order stays 0.
    if (const Canvas* c = canvas()) k.sortingOrder = c->sortingCanvas()->sortingOrder();
    k.path = HierarchyPath(gameObject());
    return k;
}

std::vector<Graphic*> Graphic::ActiveGraphics() {
    auto& list = Registry();
    std::erase_if(list, [](const ObjectRef<Graphic>& r) { return !r; });
    std::vector<Graphic*> out;
    out.reserve(list.size());
    for (auto& r : list) out.push_back(r.get());
    return out;
}

void Graphic::OnEnable() { Registry().push_back(this); }

void Graphic::OnDisable() {
    std::erase_if(Registry(), [this](const ObjectRef<Graphic>& r) { return !r || r.get() == this; });
}

void Graphic::RebuildMesh() {
    // OnPopulateMesh only appends, so the old vertices must go first.
    m_Mesh.clear();
    OnPopulateMesh(m_Mesh);
}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    vertices.push_back({{r.xMin(), r.yMin(), 0}, {0, 0}, {0, 0}});
    vertices.push_back({{r.xMax(), r.yMin(), 0}, {1, 0}, {0, 0}});
    vertices.push_back({{r.xMax(), r.yMax(), 0}, {1, 1}, {0, 0}});
    vertices.push_back({{r.xMin(), r.yMax(), 0}, {0, 1}, {0, 0}});
}

void Graphic::DeclareFields(FieldTable<Graphic>& f) { DeclareGraphicFields(f); }

}  // namespace engine::ui
