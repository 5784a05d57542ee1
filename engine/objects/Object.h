#pragma once
// Base of every scene object and component, and the weak handle that reads as
// null once its target has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is freed.
struct ObjectAnchor {
    Object* object = nullptr;
    bool destroyRequested = false;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }
    uint64_t GetInstanceID() const { return m_InstanceId; }

    // "name (Type)", the engine's text form of an object in log lines.
    virtual std::string ToString() const;
    virtual std::string TypeName() const;

    const std::shared_ptr<ObjectAnchor>& anchor() const { return m_Anchor; }
    bool IsDestroyRequested() const { return m_Anchor->destroyRequested; }

private:
    std::string m_Name;
    uint64_t m_InstanceId;
    std::shared_ptr<ObjectAnchor> m_Anchor;
};

// True when the object exists and has not been freed. (An object whose destruction
// was requested this frame is live until the end of the frame, as in the engine.)
bool IsLive(const Object* object);

template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) {  // NOLINT: implicit on purpose, like assigning a reference
        if (object) m_Anchor = static_cast<const Object*>(object)->anchor();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ObjectRef(const ObjectRef<U>& other) : ObjectRef(other.get()) {}

    T* get() const {
        if (!m_Anchor || !m_Anchor->object) return nullptr;
        return static_cast<T*>(m_Anchor->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsLive() const { return get() != nullptr; }
    // True when a target was ever assigned (even if since destroyed).
    bool WasAssigned() const { return m_Anchor != nullptr; }
    void reset() { m_Anchor.reset(); }

    // Two handles are equal when both read as null or both name the same object.
    template <class U>
    bool operator==(const ObjectRef<U>& o) const {
        bool live = get() != nullptr, otherLive = o.get() != nullptr;
        if (!live && !otherLive) return true;
        return m_Anchor == o.m_Anchor;
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U> friend class ObjectRef;
    std::shared_ptr<ObjectAnchor> m_Anchor;
};

}  // namespace engine
