#include "engine/objects/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace engine {

void Transform::Refresh() const {
    WorldState& w = m_World;
    const bool turned = m_LocalAxesStale;
    if (turned) {
        const Vector3 s = m_LocalScale;
        m_LocalAxes[0] = m_LocalRotation * Vector3{s.x, 0, 0};
        m_LocalAxes[1] = m_LocalRotation * Vector3{0, s.y, 0};
        m_LocalAxes[2] = m_LocalRotation * Vector3{0, 0, s.z};
        m_LocalAxesStale = false;
    }
    const Vector3* axes = m_LocalAxes;
    if (!m_Parent) {
        w.position = m_LocalPosition;
        if (turned) {
            w.rotation = m_LocalRotation;
            w.scale = m_LocalScale;
            for (int i = 0; i < 3; ++i) w.axes[i] = axes[i];
            ++w.linearVersion;
        }
    } else {
        const WorldState& p = m_Parent->World();
        w.position = p.Apply(m_LocalPosition);
        if (turned || m_ParentLinearVersion != p.linearVersion) {
            m_ParentLinearVersion = p.linearVersion;
            w.rotation = p.rotation * m_LocalRotation;
            w.scale = Vector3::Scale(p.scale, m_LocalScale);
            for (int i = 0; i < 3; ++i) w.axes[i] = p.axes[0] * axes[i].x + p.axes[1] * axes[i].y + p.axes[2] * axes[i].z;
            ++w.linearVersion;
        }
    }
    m_WorldDirty = false;
}

void Transform::InvalidateSubtree() {
    m_WorldDirty = true;
    ++m_WorldVersion;
    for (Transform* c : m_Children) c->Invalidate();
}

void Transform::setPosition(Vector3 world) { Set(m_LocalPosition, m_Parent ? m_Parent->InverseTransformPoint(world) : world); }

void Transform::setRotation(Quaternion world) {
    SetTurnOrScale(m_LocalRotation, m_Parent ? m_Parent->rotation().Inverse() * world : world);
}

namespace {
// True when moving, turning and scaling `p` by a level of zero position, a rotation of zero
// axis part and unit w, and unit scale gives back `p` bit for bit. For finite components that
// arithmetic only adds, subtracts and multiplies zeros, and x + 0 and x * 1 are x, except that
// -0 + +0 is +0: a negative zero takes the arithmetic.
bool PassesIdentityUnchanged(Vector3 p) {
    auto plain = [](float v) { return std::isfinite(v) && !(v == 0.0f && std::signbit(v)); };
    return plain(p.x) && plain(p.y) && plain(p.z);
}

// The local place of a world point under `t`, level by level from the root down.
Vector3 InverseThroughChain(const Transform& t, Vector3 world) {
    Vector3 p = t.parent() ? InverseThroughChain(*t.parent(), world) : world;
    p = t.localRotation().Inverse() * (p - t.localPosition());
    const Vector3 s = t.localScale();
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return {p.x * inv(s.x), p.y * inv(s.y), p.z * inv(s.z)};
}
}  // namespace

bool Transform::IsLocalIdentity() const {
    if (m_LocalIdentityStale) {
        m_LocalIdentity = m_LocalPosition == Vector3::zero() && m_LocalRotation == Quaternion::identity() &&
                          m_LocalScale == Vector3::one();
        m_LocalIdentityStale = false;
    }
    return m_LocalIdentity;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Holders placed at the origin, unturned and unscaled, are the common parents: a chain of
    // them only gives the point back.
    if (PassesIdentityUnchanged(world)) {
        const Transform* t = this;
        while (t && t->IsLocalIdentity()) t = t->m_Parent;
        if (!t) return world;
    }
    return InverseThroughChain(*this, world);
}

void Transform::Rotate(Vector3 eulerDegrees) { SetTurnOrScale(m_LocalRotation, m_LocalRotation * Quaternion::Euler(eulerDegrees)); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = m_Parent ? m_Parent->m_Children : std::vector<Transform*>{};
    if (m_Parent) {
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    if (Scene* s = m_GameObject->scene()) {
        auto roots = s->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == m_GameObject) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& list = m_Parent->m_Children;
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_Parent) SetSiblingIndex(m_Parent->childCount());
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_Children)
            if (c->m_GameObject->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::Path() const {
    return m_Parent ? m_Parent->Path() + "/" + m_GameObject->name() : m_GameObject->name();
}

void Transform::DetachFromParent() {
    if (!m_Parent) return;
    m_Parent->MarkChangedBelow();  // a subtree left it
    if (m_WatchedBelow) m_Parent->AddWatchedBelow(-m_WatchedBelow);
    auto& list = m_Parent->m_Children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_Parent = nullptr;
    m_LocalAxesStale = true;  // the linear part is its own again
    Changed();
}

void Transform::AttachTo(Transform& parent) {
    m_Parent = &parent;
    m_LocalAxesStale = true;  // combined with the new parent's at the next read
    parent.m_Children.push_back(this);
    parent.MarkChangedBelow();  // a subtree came (stamped itself, it may stop the walk of Changed)
    if (m_WatchedBelow) parent.AddWatchedBelow(m_WatchedBelow);
    Changed();
}

namespace {
Transform::WatchCallback g_WatchCallback = nullptr;
}

void Transform::SetWatchCallback(WatchCallback callback) { g_WatchCallback = callback; }

void Transform::AddWatchedBelow(int delta) {
    for (Transform* t = this; t; t = t->m_Parent) t->m_WatchedBelow += delta;
}

void Transform::SetWatchSlot(int slot) {
    const bool was = m_WatchSlot >= 0, now = slot >= 0;
    m_WatchSlot = slot;
    if (was != now) AddWatchedBelow(now ? 1 : -1);
}

void Transform::NotifyWatchers() {
    if (!g_WatchCallback) return;
    // Depth first into the branches that hold watched transforms. The callback only marks
    // state; it never changes the tree.
    if (m_WatchSlot >= 0) g_WatchCallback(m_WatchSlot);
    for (Transform* c : m_Children)
        if (c->m_WatchedBelow) c->NotifyWatchers();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(this))) return;
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject::ReparentRoot(*m_GameObject, parent);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        if (m_Parent) {
            Vector3 ps = m_Parent->lossyScale();
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            m_LocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        } else {
            m_LocalScale = ws;
        }
        m_LocalAxesStale = true;
        m_LocalIdentityStale = true;
        Changed();
    }
    m_GameObject->RefreshActiveState();
}

}  // namespace engine
