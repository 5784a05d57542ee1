#pragma once
// The running engine: scenes, the frame loop, the execution-order table, layers,
// application pause and the hooks that other engine modules run each frame.
//
// Frame order: time advances; FrameStart hooks (input); pending Start calls
// (ordered by execution order, then creation); fixed steps from an accumulator
// (FixedUpdate, PhysicsStep hooks, FixedStep routines) while timeScale > 0;
// Update; due invokes and routines; LateUpdate; EndOfFrame routines and hooks;
// destruction of requested objects; a requested scene load.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include <exception>

#include "engine/objects/ExceptionGuard.h"
#include "engine/objects/Scene.h"

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;
struct ComponentType;

// WorldReset hooks run inside Reset(), after every object is gone: engine services
// (input, native messages, the Java stand-in) drop their state there.
enum class FramePhase { FrameStart, PhysicsStep, EndOfFrame, WorldReset };

class AsyncOperation {
public:
    float progress() const { return m_Progress; }   // 0..0.9 while loading, 1 when done
    bool isDone() const { return m_Done; }
    bool allowSceneActivation = true;

private:
    friend class World;
    friend class Resources;
    std::string m_Scene;
    float m_Progress = 0;
    bool m_Done = false;
    int m_FramesLeft = 0;
};

class World {
public:
    static World& Get();

    // Deterministic mode: every frame lasts `frameSeconds` of real time.
    void SetDeterministic(bool on, float frameSeconds = 1.0f / 60.0f);
    bool IsDeterministic() const;
    // Destroys every object and scene and resets time (tests, tools).
    void Reset();

    void Tick();                 // one frame (fixed length in deterministic mode, else measured)
    void Tick(float realSeconds);
    void RunFrames(int frames);
    void RunSeconds(double realSeconds);  // frames until that much real time has passed

    void SetApplicationPaused(bool paused);

    // --- scenes ---
    Scene& activeScene();
    Scene& persistentScene();
    // Replaces the active scene with the scene file "scenes/<name>" at the end of the frame
    // (at once when called outside a frame). False when the scene file does not exist.
    bool LoadScene(const std::string& name);
    // Loads over several frames; with allowSceneActivation false it holds at 0.9.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void ReloadActiveScene() { LoadScene(activeScene().name()); }
    bool InFrame() const;

    // --- execution order: lower runs first; unnamed types are 0 ---
    void SetExecutionOrder(const std::string& typeName, int order);
    int ExecutionOrder(const ComponentType* type) const;
    void LoadExecutionOrder(const std::string& resourcePath);  // JSON object {type: order}

    // --- layers by name (32 slots) ---
    int NameToLayer(const std::string& name) const;  // -1 when unknown
    std::string LayerToName(int layer) const;
    void SetLayerName(int layer, const std::string& name);
    // JSON object {"slot": name}; the assets' "Settings/Layers" is read at start and at each reset.
    void LoadLayers(const std::string& resourcePath);

    int AddHook(FramePhase phase, std::function<void()> hook);
    // A hook of an engine service: unlike AddHook's, it is kept across Reset.
    int AddServiceHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int token);

    RoutineScheduler& Routines();

    // Objects of the loaded scenes.
    // `asleep`: the object starts a template build (see BeginBuild).
    GameObject* CreateObject(const std::string& name, class Transform* parent, bool asleep = false);
    GameObject* FindObject(const std::string& name) const;
    std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;
    size_t ObjectCount() const;

    // Internal: object and component life cycle.
    void OnComponentAdded(Component& c);
    void OnEnabledChanged(Component& c);
    void OnUpdateIdleChanged(Component& c);
    void ActivateComponents(GameObject& g);
    void DeactivateComponents(GameObject& g);
    void RequestDestroy(class Object* object, float delay);
    void DestroyNow(class Object* object);
    void MakePersistent(GameObject* object);
    // While a template is being built its objects stay inactive; Awake runs after.
    void BeginBuild(GameObject& root);
    void EndBuild(GameObject& root);
    bool IsBuilding(const GameObject& g) const;
    // Runs a component callback; an exception is caught and logged, the frame goes on.
    template <class F>
    void Call(Component& c, const char* what, F&& fn);
    static void ReportException(Component& c, const char* what, const char* message);

    struct Impl;
    Impl& impl() { return *m_Impl; }

private:
    void ReadLayerTable();
    void QueueStart(Component& c);
    // Puts a started component into the frame lists of its callbacks. The lists hold the started
    // components that are switched on, and the Update list only those not idle: one switched off
    // or idle leaves them at the next frame's start, and comes back when it is switched on again
    // (its OnEnable) or no longer idle.
    void ListForFrames(Component& c);
    World();
    ~World();
    std::unique_ptr<Impl> m_Impl;
};

template <class F>
void World::Call(Component& c, const char* what, F&& fn) {
    Guarded(std::forward<F>(fn), [&](const char* message) { ReportException(c, what, message); });
}

}  // namespace engine
