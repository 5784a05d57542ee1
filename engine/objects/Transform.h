#pragma once
// Position, rotation and scale of a GameObject in a parent/child tree with sibling order.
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
    void setLocalPosition(Vector3 p) { m_LocalPosition = p; }
    Quaternion localRotation() const { return m_LocalRotation; }
    void setLocalRotation(Quaternion q) { m_LocalRotation = q; }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { m_LocalRotation = Quaternion::Euler(e); }
    Vector3 localScale() const { return m_LocalScale; }
    void setLocalScale(Vector3 s) { m_LocalScale = s; }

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
    void Translate(Vector3 delta) { m_LocalPosition += delta; }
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

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    GameObject* m_GameObject;
    Transform* m_Parent = nullptr;  // tree links are kept consistent by GameObject's destruction
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();
};

}  // namespace engine
