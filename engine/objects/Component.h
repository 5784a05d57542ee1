#pragma once
// A behaviour attached to a GameObject. The engine calls the virtual callbacks:
//   Awake       once, when the object is first active (at creation for active objects)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before the component's first frame (ordered by the execution-order table)
//   FixedUpdate every physics step;  Update every frame;  LateUpdate after all Updates
//   OnApplicationPause(true/false) when the application goes to / returns from the background
//   OnDisable   when it stops being active and enabled;  OnDestroy when it is freed
//   OnTriggerEnter/Exit, OnCollisionEnter/Exit  after a physics step, for the contacts that
//               began or ended in it (engine/physics; docs/ARCHITECTURE.md, "Physics"): to the
//               components of the collider's object and of its body's object, enabled or not
// Exceptions thrown from a callback are caught and logged; the frame goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;
class Collision;
class Collider;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // A component whose Update has nothing to do for now (it waits for a call that arms it) may
    // say so: the frames skip its Update, at no cost, until it says otherwise. Its other
    // callbacks are unchanged.
    void SetUpdateIdle(bool idle);
    bool updateIdle() const { return m_UpdateIdle; }

    std::string TypeName() const override;
    std::string ToString() const override;
    const ComponentType* Type() const { return m_Type; }

    // --- queries on the same object, its children and parents ---
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // --- resumable routines and delayed calls ---
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();
    // Calls fn after `delay` seconds of scaled time; `name` identifies it for CancelInvoke.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    // Calls fn after `delay` and then every `rate` seconds of scaled time.
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // --- callbacks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_GameObject = nullptr;  // the owner outlives its components
    const ComponentType* m_Type = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_QueuedForStart = false;
    bool m_EnabledCalled = false;  // OnEnable ran without a matching OnDisable
    // Started, and in the world's frame lists of its FixedUpdate and LateUpdate, and of its
    // Update (see World::ListForFrames).
    bool m_InFrameLists = false;
    bool m_InUpdates = false;
    bool m_UpdateIdle = false;
    uint64_t m_CreationSequence = 0;
};

}  // namespace engine

#include "engine/objects/GameObject.h"  // the template members above are defined there
