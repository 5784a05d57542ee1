#pragma once
// A scene object: a name, a transform, components, an active flag, a tag and a layer.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an empty active object in the current scene (under `parent` when given).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    std::string TypeName() const override { return "GameObject"; }
    std::string ToString() const override;

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    const std::string& tag() const { return m_Tag; }
    void setTag(std::string tag) {
        m_Tag = std::move(tag);
        m_TagId = TagId(m_Tag);
        m_Transform.MarkChangedBelow();  // what is kept of a subtree may depend on the tags in it
    }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // Every tag name has a number of its own for the process' life ("Untagged" 0): frame paths
    // look a tag up once and compare numbers.
    static int TagId(std::string_view tag);
    int tagId() const { return m_TagId; }
    int layer() const { return m_Layer; }
    void setLayer(int layer) {
        if (m_Layer == layer) return;
        m_Layer = layer;
        m_Transform.Changed();  // watchers (the physics) read the new layer
    }

    Scene* scene() const { return m_Scene; }

    // --- components ---
    template <class T> T* AddComponent() {
        const ComponentType& type = detail::TypeOf<T>();
        return static_cast<T*>(AddComponent(type, std::unique_ptr<Component>(new T())));
    }
    // By registered type name (prefabs); null and a log line when the name is unknown.
    Component* AddComponent(const std::string& typeName);
    Component* AddComponent(const ComponentType& type, std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // The first active root-level or nested object with this name in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    explicit GameObject(std::string name);  // use Create(); public for the World's storage

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Prefab;
    // Moves the object under `parent` (null: to its scene's roots).
    static void ReparentRoot(GameObject& g, Transform* parent);
    // Recomputes the cached hierarchy-active flag of this subtree and runs the
    // enable/disable callbacks of whatever changed.
    void RefreshActiveState();
    template <class F>
    void VisitDepthFirst(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy()) return;
        VisitImpl(includeInactive, f);
    }
    template <class F>
    bool VisitImpl(bool includeInactive, F& f) const {
        if (!f(*this)) return false;
        for (Transform* child : m_Transform.children()) {
            const GameObject& g = child->gameObject();
            if (!includeInactive && !g.activeSelf()) continue;
            if (!g.VisitImpl(includeInactive, f)) return false;
        }
        return true;
    }

    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    std::string m_Tag = "Untagged";
    int m_TagId = 0;
    int m_Layer = 0;
    Scene* m_Scene = nullptr;
};

// Requests destruction of an object (a GameObject with its children and components, or
// one component) at the end of the current frame, or after `delay` seconds of scaled time.
void Destroy(Object* object, float delay = 0.0f);
// Destroys at once (tools and tests).
void DestroyImmediate(Object* object);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

// Component queries are defined here, where GameObject is complete.

namespace engine {
template <class T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_GameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}
// Read on every frame path: inline.
inline Transform& Component::transform() const { return m_GameObject->transform(); }
inline bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy() && !IsDestroyRequested();
}
// Sets a possibly missing object's own activity: a null object is left alone, and an object
// already so does nothing.
inline void SetActive(GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace engine
