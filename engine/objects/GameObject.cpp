/*
 * Keeps an object's place in the scene, its cached active state and its component list consistent,
 * and hands creation, search and destruction to the World. Activity flows down the tree: SetActive
 * changes the object's own flag, and RefreshActiveState combines it with the parent's cached
 * state, then visits the children. The World is told of a component once it is attached, and of
 * activation after the cached flag has changed.
 */
#include "engine/objects/GameObject.h"

#include <algorithm>

#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace engine {

GameObject::GameObject(std::string name) : m_Transform(*this) { setName(std::move(name)); }

GameObject::~GameObject() = default;

std::string GameObject::ToString() const { return name() + " (GameObject)"; }

// The number is the tag's index in a list that only grows, so it stays valid once handed out.
// Index 0 is "Untagged", matching the initial m_TagId of a new object.
int GameObject::TagId(std::string_view tag) {
    static std::vector<std::string> names{"Untagged"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == tag) return static_cast<int>(i);
    names.emplace_back(tag);
    return static_cast<int>(names.size() - 1);
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Get().CreateObject(name, parent);
}

void GameObject::ReparentRoot(GameObject& g, Transform* parent) {
    Scene* oldScene = g.m_Scene;
    // Must run before the detach below: a null parent is what shows that the object is in its
    // scene's root list. Without this step an object given a parent would stay listed as a root.
    if (!g.m_Transform.m_Parent && oldScene) {
        auto& roots = oldScene->m_Roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &g), roots.end());
    }
    g.m_Transform.DetachFromParent();
    if (parent) {
        g.m_Transform.AttachTo(*parent);
        Scene* s = parent->gameObject().m_Scene;
        if (s != g.m_Scene) {
            // The whole subtree moves to the parent's scene.
            std::vector<GameObject*> stack{&g};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->m_Scene = s;
                for (Transform* c : o->m_Transform.children()) stack.push_back(&c->gameObject());
            }
        }
    } else if (g.m_Scene) {
        g.m_Scene->m_Roots.push_back(&g);
    }
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActiveState();
}

void GameObject::RefreshActiveState() {
    const Transform* p = m_Transform.parent();
    bool now = m_ActiveSelf && (!p || p->gameObject().m_ActiveInHierarchy) && !World::Get().IsBuilding(*this);
    // Children depend on this object only through the cached flag, so when it is unchanged the
    // subtree needs no visit.
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    World& w = World::Get();
    if (now) {
        // Activation runs from parent to child and deactivation from child to parent, so a
        // parent's components are active before and after those of its children. The loops read
        // the child list by index and check its size again on each pass, because callbacks may
        // change it.
        w.ActivateComponents(*this);
        for (size_t i = 0; i < m_Transform.children().size(); ++i)
            m_Transform.children()[i]->gameObject().RefreshActiveState();
    } else {
        for (size_t i = 0; i < m_Transform.children().size(); ++i)
            m_Transform.children()[i]->gameObject().RefreshActiveState();
        w.DeactivateComponents(*this);
    }
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type || !type->create) {
        Log::Error("Unknown component type '" + typeName + "' on " + m_Transform.Path());
        return nullptr;
    }
    return AddComponent(*type, type->create());
}

Component* GameObject::AddComponent(const ComponentType& type, std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->m_GameObject = this;
    c->m_Type = &type;
    c->setName(name());
    m_Components.push_back(std::move(component));
    // Comes last, so that the World sees a component that already has its owner, type and name and
    // is in the list. c stays valid when the vector grows, since only the unique_ptrs move.
    World::Get().OnComponentAdded(*c);
    return c;
}

GameObject* GameObject::Find(const std::string& name) { return World::Get().FindObject(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return World::Get().FindObjectsWithTag(tag);
}

void Destroy(Object* object, float delay) { World::Get().RequestDestroy(object, delay); }
void DestroyImmediate(Object* object) { World::Get().DestroyNow(object); }
void DontDestroyOnLoad(GameObject* object) { World::Get().MakePersistent(object); }

}  // namespace engine
