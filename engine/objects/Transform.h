#pragma once
// Position, rotation and scale of a GameObject in a parent/child tree with sibling order.
//
// An engine module (the physics) may watch transforms: a watched transform carries the
// module's slot number, and a change of its position, rotation, scale, parent or layer, or of
// any of its ancestors', calls the module's callback with that slot. A transform whose subtree
// holds no watched transform pays one comparison per change.
#include <string>
#include <string_view>
#include <vector>

#include "engine/utilities/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_GameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_GameObject; }

    Vector3 localPosition() const { return m_LocalPosition; }
    void setLocalPosition(Vector3 p) { m_LocalPosition = p; Changed(); }
    Quaternion localRotation() const { return m_LocalRotation; }
    void setLocalRotation(Quaternion q) { m_LocalRotation = q; Changed(); }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { m_LocalRotation = Quaternion::Euler(e); Changed(); }
    Vector3 localScale() const { return m_LocalScale; }
    void setLocalScale(Vector3 s) { m_LocalScale = s; Changed(); }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void Translate(Vector3 delta) { m_LocalPosition += delta; Changed(); }
    void Rotate(Vector3 eulerDegrees);  // about the object's own axes

    Transform* parent() const { return m_Parent; }
    // worldPositionStays keeps the world position, rotation and scale as they were.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A descendant by path of names ("a/b/c"), inactive objects included; null when absent.
    Transform* Find(std::string_view path) const;
    // Root-to-this path of names, for log lines.
    std::string Path() const;

    // --- watching (engine modules) ---
    using WatchCallback = void (*)(int slot);
    // The one module callback; set once by the module.
    static void SetWatchCallback(WatchCallback callback);
    // Watches this transform under `slot` (>= 0), replacing an earlier slot; -1 stops watching.
    void SetWatchSlot(int slot);
    int watchSlot() const { return m_WatchSlot; }
    // Reports this transform (and every watched one below it) as changed.
    void Changed() {
        if (m_WatchedBelow) NotifyWatchers();
    }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void AttachTo(Transform& parent);
    void NotifyWatchers();
    void AddWatchedBelow(int delta);
    GameObject* m_GameObject;
    Transform* m_Parent = nullptr;  // tree links are kept consistent by GameObject's destruction
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();
    int m_WatchSlot = -1;
    int m_WatchedBelow = 0;  // watched transforms in this subtree, this one included
};

}  // namespace engine
