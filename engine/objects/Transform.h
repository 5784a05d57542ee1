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

    // A write of the value a transform already has changes nothing (and reports nothing).
    Vector3 localPosition() const { return m_LocalPosition; }
    void setLocalPosition(Vector3 p) { Set(m_LocalPosition, p); }
    Quaternion localRotation() const { return m_LocalRotation; }
    void setLocalRotation(Quaternion q) { SetTurnOrScale(m_LocalRotation, q); }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { SetTurnOrScale(m_LocalRotation, Quaternion::Euler(e)); }
    Vector3 localScale() const { return m_LocalScale; }
    void setLocalScale(Vector3 s) { SetTurnOrScale(m_LocalScale, s); }

    Vector3 position() const { return World().position; }
    void setPosition(Vector3 world);
    Quaternion rotation() const { return World().rotation; }
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return World().scale; }

    Vector3 TransformPoint(Vector3 local) const { return World().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void Translate(Vector3 delta) { Set(m_LocalPosition, m_LocalPosition + delta); }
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
        Invalidate();
        MarkChangedBelow();
        if (m_WatchedBelow) NotifyWatchers();
    }

    // A number that changes whenever the world position, rotation or scale may have changed
    // since it was last read: what a cache of values derived from them compares.
    uint32_t worldVersion() const {
        World();
        return m_WorldVersion;
    }

    // --- changes below (caches of what a whole subtree gives) ---
    // The change epoch advances once a frame. A transform keeps the epoch of the last change of
    // its own local values or of any transform below it (one added or taken away, and whatever
    // else its owner reports through MarkChangedBelow). A cache read at epoch E stays good while
    // the root's epoch is below E and its worldVersion (the changes above it) is the same.
    static uint32_t ChangeEpoch() { return s_ChangeEpoch; }
    static void AdvanceChangeEpoch() { ++s_ChangeEpoch; }
    uint32_t changedBelowEpoch() const { return m_ChangedBelowEpoch; }
    // Stamps this transform and its parents with the current epoch (up to one stamped already).
    void MarkChangedBelow() {
        for (Transform* t = this; t && t->m_ChangedBelowEpoch != s_ChangeEpoch; t = t->m_Parent)
            t->m_ChangedBelowEpoch = s_ChangeEpoch;
    }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        m_LocalIdentityStale = true;
        Changed();
    }
    // A write of the local rotation or scale: the linear part is worked out anew at the next read.
    template <class T>
    void SetTurnOrScale(T& field, T value) {
        if (field == value) return;
        field = value;
        m_LocalAxesStale = true;
        m_LocalIdentityStale = true;
        Changed();
    }
    // The world values as of the last read: the linear part (columns: the local axes scaled, in
    // world space) and the origin place a local point; rotation and scale are the products of
    // the local ones down the parent chain. The linear part changes only with a rotation or scale
    // here or above: linearVersion counts its recomputations, and a child whose local rotation
    // and scale stayed and whose parent's linearVersion is the one it last used keeps its own
    // linear part (the same products of the same values) and works out only its position.
    struct WorldState {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        Vector3 axes[3];
        uint32_t linearVersion = 0;
        Vector3 Apply(Vector3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z + position; }
    };
    const WorldState& World() const {
        if (m_WorldDirty) Refresh();
        return m_World;
    }
    void Refresh() const;
    // True when the local position is zero, the rotation no turn and the scale one.
    bool IsLocalIdentity() const;
    // Marks this transform and its subtree as changed. A marked transform's subtree is marked
    // too (a read refreshes the parents first), so the walk stops at a marked one.
    void Invalidate() {
        if (!m_WorldDirty) InvalidateSubtree();
    }
    void InvalidateSubtree();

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
    mutable bool m_WorldDirty = true;
    // The local rotation applied to the scaled unit axes, kept until the rotation, the scale or
    // the parent changes (m_LocalAxesStale); and the parent's linearVersion it was combined with.
    mutable bool m_LocalAxesStale = true;
    mutable Vector3 m_LocalAxes[3];
    mutable uint32_t m_ParentLinearVersion = 0;
    // IsLocalIdentity's answer, worked out again at the next use after a write of a local value.
    mutable bool m_LocalIdentityStale = true;
    mutable bool m_LocalIdentity = false;
    uint32_t m_WorldVersion = 1;
    uint32_t m_ChangedBelowEpoch = 0;
    static inline uint32_t s_ChangeEpoch = 1;
    mutable WorldState m_World;
};

}  // namespace engine
