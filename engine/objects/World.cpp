/*
 * Owns the game objects and drives the frame: hooks, first Starts, physics steps, Update,
 * routines, LateUpdate, then queued destruction and scene switches. Components enter through
 * OnComponentAdded or ActivateComponents, which call Awake and OnEnable and queue Start; once
 * started, ListForFrames puts them in the sorted lists that Tick walks. Those lists hold plain
 * pointers, which is why destruction and scene loads asked for during a frame wait for its end,
 * and why switched-off components leave the lists only at the next Tick. Flags on each component
 * record how far it has come and keep the calls from being repeated.
 */
#include "engine/objects/World.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_map>

#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/Component.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/RoutineScheduler.h"
#include "engine/objects/Time.h"
#include "engine/objects/TimeState.h"

namespace engine {

// The object map owns the objects. The component lists, the building list and the scenes' roots
// only point at them, and DestroyNow must clear those pointers before the memory goes.
struct World::Impl {
    bool deterministic = false;
    float frameSeconds = 1.0f / 60.0f;
    bool inFrame = false;
    bool paused = false;
    std::chrono::steady_clock::time_point lastTick{};
    bool hasLastTick = false;

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    // Roots still being put together; IsBuilding answers true for them and for whatever hangs
    // below them.
    std::vector<GameObject*> building;

    uint64_t nextSequence = 1;
    // Components waiting for their first Start. m_QueuedForStart keeps one from being listed
    // twice.
    std::vector<Component*> pendingStart;
    // Started components with a per-frame callback that are switched on, and for Update not
    // idle (or were so at some time since the frame began), sorted by (execution order, creation).
    std::vector<Component*> updates, fixedUpdates, lateUpdates, pauseListeners;
    bool pruneFrameLists = false;  // a listed component was switched off or went idle
    // The walk of a frame list under way: entries that come or go before its place move it, so
    // that it neither skips nor repeats one.
    struct Walk {
        const std::vector<Component*>* list = nullptr;
        size_t next = 0, end = 0;
        // With next = 3 and end = 5, an insert at 1 gives 4 and 6, so the same entry is still
        // next. An insert at 3 or later leaves next alone, and the new component gets its turn in
        // this walk.
        void Inserted(const std::vector<Component*>& l, size_t at) {
            if (list != &l) return;
            if (at < next) ++next;
            ++end;
        }
        // With next = 3, a removal at 1 gives 2, still the same entry. A removal at 3 leaves next
        // alone, because the following entry has slid into that place.
        void Removed(const std::vector<Component*>& l, size_t at) {
            if (list != &l) return;
            if (at < next) --next;
            if (at < end) --end;
        }
    } walk;

    // Keeps the anchor and not the object, which may be destroyed along with its parent before the
    // entry falls due; the anchor is then asked whether it still has one.
    struct Pending {
        std::shared_ptr<ObjectAnchor> anchor;
        double due;
    };
    std::vector<Pending> destroyQueue;

    // Names that were given an order, kept so that Reset can find those types and put them back to
    // 0.
    std::unordered_map<std::string, int> executionOrder;
    bool executionOrderLoaded = false;
    std::string layers[32];

    struct Hook {
        int token;
        FramePhase phase;
        std::function<void()> fn;
        bool service = false;  // kept across Reset
    };
    std::vector<Hook> hooks;
    // What the frame runs, the hooks of each phase in the order they were added: rebuilt after a
    // change, so a frame copies nothing and walks only the hooks of the phase it runs.
    using HookList = std::vector<std::function<void()>>;
    // Relies on WorldReset having the highest value: a phase above it would index past the arrays
    // sized by this.
    static constexpr size_t kPhases = static_cast<size_t>(FramePhase::WorldReset) + 1;
    std::array<std::shared_ptr<const HookList>, kPhases> hookSnapshots;
    bool hooksChanged = true;
    int nextHook = 1;

    RoutineScheduler routines;
    std::string pendingScene;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
};

namespace {

// Lower execution order first, ties by instance ID. Orders 0, -5 and 0 with IDs 7, 9 and 3 run as
// 9, 3, 7.
bool Before(const World& w, const Component* a, const Component* b) {
    int oa = w.ExecutionOrder(a->Type()), ob = w.ExecutionOrder(b->Type());
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

// Finds the place by binary search, which needs the list sorted by the orders now in force; that
// is why SetExecutionOrder sorts the lists again. Walks under way are told of the insert.
void InsertSorted(World& w, std::vector<Component*>& list, Component* c) {
    auto it = std::upper_bound(list.begin(), list.end(), c,
                               [&](const Component* x, const Component* y) { return x && y && Before(w, x, y); });
    // Worked out before the insert, which invalidates the iterator.
    const size_t at = static_cast<size_t>(it - list.begin());
    list.insert(it, c);
    w.impl().walk.Inserted(list, at);
}

// A component that is not in the list is no error: FreeComponent tries each list without knowing
// which ones it joined.
void RemoveFrom(World::Impl& impl, std::vector<Component*>& list, Component* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return;
    const size_t at = static_cast<size_t>(it - list.begin());
    list.erase(it);
    impl.walk.Removed(list, at);
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

World::World() : m_Impl(std::make_unique<Impl>()) {
    ReadLayerTable();
    m_Impl->active->m_Loaded = true;
    m_Impl->persistent->m_Loaded = true;
}

World::~World() = default;

RoutineScheduler& World::Routines() { return m_Impl->routines; }

void World::SetDeterministic(bool on, float frameSeconds) {
    m_Impl->deterministic = on;
    m_Impl->frameSeconds = frameSeconds;
}

bool World::IsDeterministic() const { return m_Impl->deterministic; }

bool World::InFrame() const { return m_Impl->inFrame; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, Transform* parent, bool asleep) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* g = owned.get();
    // Listed before the refresh below, so IsBuilding already answers true for the object there.
    // EndBuild takes it off the list and refreshes again.
    if (asleep) m_Impl->building.push_back(g);
    m_Impl->objects.emplace(g, std::move(owned));
    g->m_Scene = m_Impl->active.get();
    if (parent) {
        GameObject::ReparentRoot(*g, parent);
    } else {
        // A root has to be in this list, because FindObject, scene unloading and Reset reach
        // objects through it.
        m_Impl->active->m_Roots.push_back(g);
    }
    g->RefreshActiveState();
    return g;
}

// Searches depth first in tree order, the active scene before the persistent one, and returns the
// first match. An inactive or doomed object is passed over together with its whole subtree.
GameObject* World::FindObject(const std::string& name) const {
    for (Scene* s : {m_Impl->active.get(), m_Impl->persistent.get()}) {
        for (GameObject* root : s->m_Roots) {
            GameObject* found = nullptr;
            std::vector<GameObject*> stack{root};
            while (!stack.empty() && !found) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (!g->activeInHierarchy() || g->IsDestroyRequested()) continue;
                if (g->name() == name) found = g;
                auto& ch = g->transform().children();
                // Pushed in reverse, since the stack gives back the last one first: children A, B
                // go on as B, A and are visited as A, B.
                for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
            }
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& [g, owned] : m_Impl->objects)
        if (g->activeInHierarchy() && !g->IsDestroyRequested() && g->CompareTag(tag)) out.push_back(g);
    // The map's order hangs on addresses and hashing; sorting by ID gives callers a repeatable
    // order.
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

size_t World::ObjectCount() const { return m_Impl->objects.size(); }

void World::BeginBuild(GameObject& root) { m_Impl->building.push_back(&root); }

void World::EndBuild(GameObject& root) {
    // Comes off the list before the refresh, while IsBuilding would still say true. An object
    // listed twice loses both entries.
    std::erase(m_Impl->building, &root);
    root.RefreshActiveState();
}

// Climbs from the object to its root and compares each ancestor with the listed ones, so a single
// listed root covers its whole tree.
bool World::IsBuilding(const GameObject& g) const {
    if (m_Impl->building.empty()) return false;
    for (const Transform* t = &g.transform(); t; t = t->parent())
        for (GameObject* b : m_Impl->building)
            if (&t->gameObject() == b) return true;
    return false;
}

// ---------------------------------------------------------------- life cycle

void World::ReportException(Component& c, const char* what, const char* message) {
    Log::Exception(message, std::string("in ") + c.TypeName() + "." + what + " of " + c.gameObject().transform().Path());
}

// Wakes a component at once when its object is active. On an inactive object nothing happens yet:
// ActivateComponents later finds m_Awoken still false and makes the calls then.
void World::OnComponentAdded(Component& c) {
    if (c.gameObject().activeInHierarchy()) {
        // Set before the call, so an activation brought about inside Awake does not call Awake
        // again.
        c.m_Awoken = true;
        Call(c, "Awake", [&] { c.Awake(); });
        // Asked after Awake, which may have disabled or destroyed the component or switched its
        // object off.
        if (c.m_Enabled && !c.IsDestroyRequested() && c.gameObject().activeInHierarchy()) {
            c.m_EnabledCalled = true;
            Call(c, "OnEnable", [&] { c.OnEnable(); });
            QueueStart(c);
        }
    }
}

// Follows OnEnable. A component that has had its Start goes straight back into the frame lists; a
// new one waits for the Start pass of Tick.
void World::QueueStart(Component& c) {
    if (c.m_Started) {
        ListForFrames(c);
        return;
    }
    if (c.m_QueuedForStart) return;
    c.m_QueuedForStart = true;
    m_Impl->pendingStart.push_back(&c);
}

// Two flags are kept because an idle component leaves the Update list alone and stays in the other
// two. When it wakes, only the first part runs and it is not inserted twice elsewhere. The flags
// are set even if the type has no such callback.
void World::ListForFrames(Component& c) {
    const ComponentType* type = c.Type();
    if (!c.m_InUpdates && !c.m_UpdateIdle) {
        c.m_InUpdates = true;
        if (type && type->hasUpdate) InsertSorted(*this, m_Impl->updates, &c);
    }
    if (c.m_InFrameLists) return;
    c.m_InFrameLists = true;
    if (type && type->hasFixedUpdate) InsertSorted(*this, m_Impl->fixedUpdates, &c);
    if (type && type->hasLateUpdate) InsertSorted(*this, m_Impl->lateUpdates, &c);
}

// Going idle only asks for a prune at the next Tick; until then the Update walk skips the
// component. Waking lists it at once, unless the prune has not come yet and it still has its
// place.
void World::OnUpdateIdleChanged(Component& c) {
    if (c.m_UpdateIdle) m_Impl->pruneFrameLists = m_Impl->pruneFrameLists || c.m_InUpdates;
    else if (c.m_Started && !c.m_InUpdates && c.isActiveAndEnabled()) ListForFrames(c);
}

void World::ActivateComponents(GameObject& g) {
    // Components added by a callback are handled by OnComponentAdded: walk by index.
    for (size_t i = 0; i < g.m_Components.size(); ++i) {
        Component& c = *g.m_Components[i];
        // Asked anew for each component, as a callback of an earlier one may have switched the
        // object off or destroyed this one.
        if (c.IsDestroyRequested() || !g.activeInHierarchy()) continue;
        if (!c.m_Awoken) {
            c.m_Awoken = true;
            Call(c, "Awake", [&] { c.Awake(); });
        }
        // m_EnabledCalled is tested after Awake because enabling the component in there may
        // already have led to OnEnable.
        if (c.m_Enabled && !c.m_EnabledCalled && g.activeInHierarchy()) {
            c.m_EnabledCalled = true;
            Call(c, "OnEnable", [&] { c.OnEnable(); });
            QueueStart(c);
        }
    }
}

void World::DeactivateComponents(GameObject& g) {
    for (size_t i = 0; i < g.m_Components.size(); ++i) {
        Component& c = *g.m_Components[i];
        // Routines stop for disabled components as well, though OnDisable goes only to those that
        // had an OnEnable.
        m_Impl->routines.StopAll(c);
        if (c.m_EnabledCalled) {
            c.m_EnabledCalled = false;
            // The entries are not taken out here, since a walk may be under way. ForEachLive
            // passes over the component until the next Tick prunes the lists.
            m_Impl->pruneFrameLists = m_Impl->pruneFrameLists || c.m_InFrameLists;
            Call(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
}

// Pairs each OnEnable with one OnDisable by way of m_EnabledCalled, so setting the same state
// twice calls nothing. Unlike DeactivateComponents, it does not stop the routines.
void World::OnEnabledChanged(Component& c) {
    // A component on an inactive object, or one not yet awoken, is left to ActivateComponents,
    // which reads m_Enabled itself.
    if (!c.gameObject().activeInHierarchy() || !c.m_Awoken) return;
    if (c.m_Enabled && !c.m_EnabledCalled) {
        c.m_EnabledCalled = true;
        Call(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    } else if (!c.m_Enabled && c.m_EnabledCalled) {
        c.m_EnabledCalled = false;
        m_Impl->pruneFrameLists = m_Impl->pruneFrameLists || c.m_InFrameLists;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Outside a frame, a request without delay is carried out on the spot. Otherwise it waits for the
// end of the first frame whose scaled time has reached the due time: 2 s asked for at time 10
// falls due at 12, and a timeScale of 0 holds it up.
void World::RequestDestroy(Object* object, float delay) {
    if (!IsLive(object)) return;
    if (!m_Impl->inFrame && delay <= 0.0f) {
        DestroyNow(object);
        return;
    }
    // Marked right away, so FindObject and the other lookups pass over it for the rest of the
    // frame. An object with a delay stays in full use until its time comes.
    if (delay <= 0.0f) object->anchor()->destroyRequested = true;
    m_Impl->destroyQueue.push_back({object->anchor(), Time::time() + std::max(0.0f, delay)});
}

// Moves the whole tree that holds the object, because a scene lists only roots.
void World::MakePersistent(GameObject* object) {
    if (!IsLive(object)) return;
    GameObject* root = &object->transform().root()->gameObject();
    Scene* from = root->m_Scene;
    Scene* to = m_Impl->persistent.get();
    if (from == to) return;
    if (from) std::erase(from->m_Roots, root);
    to->m_Roots.push_back(root);
    // Each object stores its scene, so the descendants must be pointed at the new one too; the old
    // scene may be replaced while they live on.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->m_Scene = to;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
}

namespace {

// Must run before a component's memory is freed, since these lists hold plain pointers. RemoveFrom
// also keeps a walk under way in its place.
void FreeComponent(World::Impl& impl, Component* c) {
    RemoveFrom(impl, impl.pendingStart, c);
    RemoveFrom(impl, impl.updates, c);
    RemoveFrom(impl, impl.fixedUpdates, c);
    RemoveFrom(impl, impl.lateUpdates, c);
    RemoveFrom(impl, impl.pauseListeners, c);
    // Asked again although DestroyNow has stopped them once: OnDisable or OnDestroy may have
    // started new ones.
    impl.routines.StopAll(*c);
}

}  // namespace

// Makes the closing calls and frees the object before it returns. Callers in the middle of a frame
// go through RequestDestroy instead, because the walks count on entries staying alive.
void World::DestroyNow(Object* object) {
    if (!IsLive(object)) return;
    object->anchor()->destroyRequested = true;
    if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject& g = c->gameObject();
        m_Impl->routines.StopAll(*c);
        if (c->m_EnabledCalled) {
            c->m_EnabledCalled = false;
            Call(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        // A component that was never awoken gets no OnDestroy.
        if (c->m_Awoken) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
        FreeComponent(*m_Impl, c);
        auto& list = g.m_Components;
        // Looked up only now, as the callbacks above may have added or removed components.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Moved out of the list first, so the destructor runs when the list no longer has an
            // entry for it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
        }
        return;
    }
    auto* g = dynamic_cast<GameObject*>(object);
    if (!g) return;
    // Children first, then this object's components, then the object itself.
    while (!g->transform().children().empty()) {
        // The call detaches the child from this object, which is what brings the loop to its end.
        DestroyNow(&g->transform().children().back()->gameObject());
    }
    // The marks are set before the first callback, so a component that looks at its siblings from
    // OnDisable finds them marked as well.
    for (auto& c : g->m_Components) c->anchor()->destroyRequested = true;
    for (size_t i = 0; i < g->m_Components.size(); ++i) {
        Component* c = g->m_Components[i].get();
        m_Impl->routines.StopAll(*c);
        if (c->m_EnabledCalled) {
            c->m_EnabledCalled = false;
            Call(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    // A second pass, so the OnDisable calls are over for the whole object before the first
    // OnDestroy.
    for (size_t i = 0; i < g->m_Components.size(); ++i) {
        Component* c = g->m_Components[i].get();
        if (c->m_Awoken) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
        FreeComponent(*m_Impl, c);
    }
    g->m_Components.clear();
    // Unlinks a child from its parent, or a root from its scene; otherwise a pointer to freed
    // memory would stay behind there.
    if (g->transform().parent()) {
        g->transform().DetachFromParent();
    } else if (g->m_Scene) {
        std::erase(g->m_Scene->m_Roots, g);
    }
    std::erase(m_Impl->building, g);
    // Frees the object, as the map holds its owning pointer. g must not be used after this.
    m_Impl->objects.erase(g);
}

// ---------------------------------------------------------------- order and layers

void World::SetExecutionOrder(const std::string& typeName, int order) {
    // Kept even if no registered type has this name. The value that ExecutionOrder reads is the
    // one in the type itself.
    m_Impl->executionOrder[typeName] = order;
    if (const ComponentType* type = ComponentRegistry::Find(typeName)) type->executionOrder = order;
    // Lists filled earlier follow the old order, and the search in InsertSorted would misplace
    // entries in them.
    auto resort = [&](std::vector<Component*>& list) {
        std::stable_sort(list.begin(), list.end(), [&](const Component* a, const Component* b) { return Before(*this, a, b); });
    };
    resort(m_Impl->updates);
    resort(m_Impl->fixedUpdates);
    resort(m_Impl->lateUpdates);
}

int World::ExecutionOrder(const ComponentType* type) const {
    if (!type) return 0;
    return type->executionOrder;
}

// Reads an object such as {"Door": -10}. A bad entry is logged and skipped while the others still
// take effect; a missing file only gives a warning.
void World::LoadExecutionOrder(const std::string& resourcePath) {
    if (!Resources::Exists(resourcePath)) {
        Log::Warning("Execution order '" + resourcePath + "' is missing: components run in the order they were created");
        return;
    }
    auto doc = Resources::LoadJson(resourcePath);
    if (!doc) return;
    if (!doc->is_object()) {
        Log::Error("Execution order '" + resourcePath + "' must be an object of type names to numbers");
        return;
    }
    for (auto& [type, order] : doc->items()) {
        int value = 0;
        std::string err;
        // The kind is checked before the read, so 1.5 or "3" is refused and not converted.
        if (!order.is_number_integer() || !JsonField<int>::Read(order, value, err)) {
            Log::Error("Execution order '" + resourcePath + "': '" + type + "' must be an integer of an int's range");
            continue;
        }
        SetExecutionOrder(type, value);
    }
}

// The built-in layers and the table of the assets folder in use, which a reset reads again: the
// folder may have been chosen after the world was first made.
void World::ReadLayerTable() {
    const char* builtIn[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    // Each of the 32 slots is written, so names from an earlier table do not outlive a reset.
    for (int i = 0; i < 32; ++i) m_Impl->layers[i] = i < 6 ? builtIn[i] : "";
    LoadLayers("Settings/Layers");
}

// A missing table is no error, and the names already set stay. Entries replace single slots: {"8":
// "Enemies"} leaves the other 31 as they were.
void World::LoadLayers(const std::string& resourcePath) {
    if (!Resources::Exists(resourcePath)) return;
    auto doc = Resources::LoadRequiredJson(resourcePath);
    if (!doc) return;
    if (!doc->is_object()) {
        Resources::ReportUnbuildable(resourcePath, "must be an object of slot numbers to names");
        return;
    }
    for (auto& [slot, name] : doc->items()) {
        // Stays -1 when stoi throws on a key that is no number, and the range check below then
        // reports the entry.
        int layer = -1;
        try {
            layer = std::stoi(slot);
        } catch (const std::exception&) {
        }
        if (layer < 0 || layer > 31 || !name.is_string()) {
            Log::Error("Layer table '" + resourcePath + "': bad entry '" + slot + "'");
            continue;
        }
        m_Impl->layers[layer] = name.get<std::string>();
    }
}

int World::NameToLayer(const std::string& name) const {
    // Refused up front, so an empty name cannot match a slot that has no name.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (m_Impl->layers[i] == name) return i;
    return -1;
}

std::string World::LayerToName(int layer) const {
    return layer >= 0 && layer < 32 ? m_Impl->layers[layer] : std::string();
}

void World::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) m_Impl->layers[layer] = name;
}

// Returns the token that RemoveHook takes; the count goes on across Reset, so an old token does
// not come to mean a new hook. A hook added while a phase runs is first called by a later
// RunHooks.
int World::AddHook(FramePhase phase, std::function<void()> hook) {
    int token = m_Impl->nextHook++;
    m_Impl->hooks.push_back({token, phase, std::move(hook)});
    m_Impl->hooksChanged = true;
    return token;
}

int World::AddServiceHook(FramePhase phase, std::function<void()> hook) {
    int token = m_Impl->nextHook++;
    m_Impl->hooks.push_back({token, phase, std::move(hook), true});
    m_Impl->hooksChanged = true;
    return token;
}

// An unknown token removes nothing. A phase being walked holds its own snapshot and may still call
// the removed hook, so what the hook uses must outlive that walk.
void World::RemoveHook(int token) {
    std::erase_if(m_Impl->hooks, [&](const Impl::Hook& h) { return h.token == token; });
    m_Impl->hooksChanged = true;
}

// ---------------------------------------------------------------- scenes

Scene& World::activeScene() { return *m_Impl->active; }
Scene& World::persistentScene() { return *m_Impl->persistent; }

namespace {
std::string ScenePath(const std::string& name) { return "Scenes/" + name; }
}

// During a frame this only notes the name, and Tick loads it at the end: true then means accepted,
// not loaded. Of two calls in one frame the later name wins.
bool World::LoadScene(const std::string& name) {
    // Checked before the unload, so a wrong name leaves the current scene as it is.
    if (!Resources::Exists(ScenePath(name))) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        Resources::ReportUnbuildable(ScenePath(name), "is missing");
        return false;
    }
    if (m_Impl->inFrame) {
        m_Impl->pendingScene = name;
        return true;
    }
    // Unload: every object of the active scene is destroyed; persistent ones stay.
    std::vector<GameObject*> roots = m_Impl->active->m_Roots;
    // Walks a copy, because DestroyNow takes each root out of m_Roots.
    for (GameObject* g : roots) DestroyNow(g);
    // Replaced only after its objects are gone, since they point back at their scene.
    m_Impl->active = std::make_unique<Scene>(name);
    m_Impl->active->m_Loaded = true;
    auto doc = Resources::LoadRequiredJson(ScenePath(name));
    // From here on the old scene is gone, so a failure leaves the new one active without objects.
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Resources::ReportUnbuildable(ScenePath(name), "has no \"objects\" array");
        return false;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "objects")
            Log::Warning(ScenePath(name) + ": the scene has an unknown member '" + it.key() + "', which is ignored");
    // Every root is built before any Awake runs, then they wake in file order.
    std::vector<GameObject*> built;
    for (const auto& tree : (*doc)["objects"]) {
        if (GameObject* g = Prefab::Build(tree, nullptr, ScenePath(name))) built.push_back(g);
    }
    // The Awake of an earlier root may have destroyed a later one, hence the check on each.
    for (GameObject* g : built)
        if (IsLive(g)) EndBuild(*g);
    return true;
}

// Nothing is read in the background: the operation counts down three frames in Tick, which then
// hands the name to the ordinary load. A missing scene comes back already done, so a caller
// waiting on it is not held up.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_Scene = name;
    op->m_FramesLeft = 3;
    if (!Resources::Exists(ScenePath(name))) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        Resources::ReportUnbuildable(ScenePath(name), "is missing");
        op->m_Done = true;
        op->m_Progress = 1.0f;
        return op;
    }
    m_Impl->asyncLoads.push_back(op);
    return op;
}

// ---------------------------------------------------------------- the frame

void World::SetApplicationPaused(bool paused) {
    if (m_Impl->paused == paused) return;
    m_Impl->paused = paused;
    TimeState::Get().paused = paused;
    // Copied as references that are looked up before each call, since a callback may destroy,
    // disable or add listeners.
    std::vector<ObjectRef<Component>> listeners(m_Impl->pauseListeners.begin(), m_Impl->pauseListeners.end());
    for (auto& ref : listeners) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void World::Tick() {
    float dt = m_Impl->frameSeconds;
    if (!m_Impl->deterministic) {
        auto now = std::chrono::steady_clock::now();
        // The first tick, also after a Reset, has no earlier one to measure from and takes the
        // fixed step.
        dt = m_Impl->hasLastTick ? std::chrono::duration<float>(now - m_Impl->lastTick).count() : m_Impl->frameSeconds;
        m_Impl->lastTick = now;
        m_Impl->hasLastTick = true;
    }
    Tick(dt);
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
}

void World::RunSeconds(double realSeconds) {
    // Counts real time, so timeScale has no bearing. The 1e-9 saves an extra frame when the sum
    // ends a rounding error short: steps of 0.25 s make RunSeconds(1) tick four times. In
    // deterministic mode the step must be above 0 for the loop to end.
    double end = Time::realtimeSinceStartup() + realSeconds - 1e-9;
    while (Time::realtimeSinceStartup() < end) Tick();
}

namespace {

// Rebuilds the snapshots if hooks were added or removed since the last call, then runs those of
// one phase, logging the message of a hook that fails.
void RunHooks(World::Impl& impl, FramePhase phase) {
    if (impl.hooksChanged) {
        impl.hooksChanged = false;
        std::array<World::Impl::HookList, World::Impl::kPhases> lists;
        for (const auto& h : impl.hooks) lists[static_cast<size_t>(h.phase)].push_back(h.fn);
        for (size_t i = 0; i < lists.size(); ++i)
            impl.hookSnapshots[i] = std::make_shared<const World::Impl::HookList>(std::move(lists[i]));
    }
    // Hooks may add or remove hooks: this walk keeps its own snapshot alive.
    const std::shared_ptr<const World::Impl::HookList> hooks = impl.hookSnapshots[static_cast<size_t>(phase)];
    for (const auto& fn : *hooks) Guarded(fn, [](const char* message) { Log::Exception(message, "in an engine frame hook"); });
}

// Calls f on entries that are active and enabled when their turn comes; SkipIdle, used for Update,
// also passes over idle ones. The position is kept in impl.walk, where InsertSorted and RemoveFrom
// can move it. There is just one, so walks must not be nested.
template <bool SkipIdle = false, class F>
void ForEachLive(World::Impl& impl, std::vector<Component*>& list, F&& f) {
    // Index walk over the entries present at the start and those switched on during the walk;
    // destruction during the walk only marks objects, so no entry is freed before the end of
    // the frame.
    World::Impl::Walk& walk = impl.walk;
    walk = {&list, 0, list.size()};
    while (walk.next < walk.end && walk.next < list.size()) {
        // next moves on before the call. If the entry at 2 is removed while it runs, Removed takes
        // next from 3 back to 2, where the following entry now is.
        Component* c = list[walk.next++];
        if (c && !(SkipIdle && c->updateIdle()) && c->isActiveAndEnabled()) f(*c);
    }
    walk = {};
}

}  // namespace

// Runs one frame of the given real length. While inFrame is true, RequestDestroy and LoadScene
// queue their work, and the last part of this function carries it out.
void World::Tick(float realSeconds) {
    Impl& m = *m_Impl;
    TimeState& t = TimeState::Get();
    // Read before the first batch of Starts is sorted by it. Reset clears the flag, so the next
    // run reads the file again.
    if (!m.executionOrderLoaded) {
        m.executionOrderLoaded = true;
        LoadExecutionOrder("Settings/ExecutionOrder");
    }
    m.inFrame = true;
    Transform::AdvanceChangeEpoch();
    if (m.pruneFrameLists) {
        // The components switched off since (an OnDisable with no OnEnable after it) leave the
        // frame lists, and the idle ones the Update list; switched on again or woken, they come
        // back.
        m.pruneFrameLists = false;
        auto off = [](const Component* c) { return !c->isActiveAndEnabled() && !c->m_EnabledCalled; };
        // No walk is under way yet, so entries can be erased without adjusting one.
        std::erase_if(m.updates, [&](Component* c) {
            if (!c || !(c->m_UpdateIdle || off(c))) return false;
            // Cleared with the entry, or ListForFrames would take the component for listed and not
            // put it back.
            c->m_InUpdates = false;
            return true;
        });
        for (std::vector<Component*>* list : {&m.fixedUpdates, &m.lateUpdates})
            std::erase_if(*list, [&](Component* c) {
                if (!c || !off(c)) return false;
                c->m_InFrameLists = false;
                return true;
            });
    }
    // The clocks move first, so the hooks and callbacks below read this frame's times.
    t.BeginFrame(realSeconds);
    Clock::Advance(realSeconds);  // a fixed (deterministic) wall clock moves with the frames
    RunHooks(m, FramePhase::FrameStart);

    // Start: components that became active and enabled since the last frame, in execution
    // order. One that was switched off again meanwhile leaves the queue; enabling or
    // activating it queues it anew. Starts that queue further components run in the same frame.
    for (int guard = 0; guard < 16 && !m.pendingStart.empty(); ++guard) {
        std::vector<Component*> batch;
        // Swapped out, so Starts that queue more components fill an empty list for the next round.
        // What is left after 16 rounds waits for the next frame.
        batch.swap(m.pendingStart);
        // Cleared for the whole batch, including those dropped below, so a later OnEnable can
        // queue them again.
        for (Component* c : batch) c->m_QueuedForStart = false;
        std::erase_if(batch, [](const Component* c) { return c->m_Started || !c->isActiveAndEnabled(); });
        std::stable_sort(batch.begin(), batch.end(), [&](const Component* a, const Component* b) { return Before(*this, a, b); });
        for (Component* c : batch) {
            if (c->m_Started || !c->isActiveAndEnabled()) continue;  // changed by an earlier Start
            // Set before the call: a component switched off and on inside its own Start then goes
            // to ListForFrames and not into the queue again.
            c->m_Started = true;
            // Listed already, so its first Update can come in this same frame.
            ListForFrames(*c);
            const ComponentType* type = c->Type();
            // Joined here, so a component hears of a pause only once it has started.
            if (type && type->hasPause) m.pauseListeners.push_back(c);
            Call(*c, "Start", [&] { c->Start(); });
        }
    }

    // Physics steps.
    if (t.timeScale > 0.0f && t.fixedDeltaTime > 0.0f) {
        // With a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
        t.accumulator += t.deltaTime;
        int steps = 0;
        // With the defaults, 0.333 / 0.02 is 16.7, which gives at most 17 steps a frame.
        const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
        // The 1e-7 lets a step run when rounding left the sum a hair short; the accumulator may
        // then dip just below zero.
        while (t.accumulator + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
            t.accumulator -= t.fixedDeltaTime;
            t.fixedTime += t.fixedDeltaTime;
            // While this is set, Time::time and Time::deltaTime give the fixed values to the
            // callbacks, hooks and routines of the step.
            t.inFixedStep = true;
            ForEachLive(m, m.fixedUpdates, [&](Component& c) { Call(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
            RunHooks(m, FramePhase::PhysicsStep);
            m.routines.RunFixedStep();
            t.inFixedStep = false;
            ++steps;
        }
        // Drops the backlog at the cap, so a slow frame does not load the following ones with ever
        // more steps.
        if (steps == maxSteps) t.accumulator = 0;
    }

    ForEachLive<true>(m, m.updates, [&](Component& c) { Call(c, "Update", [&] { c.Update(); }); });
    // Between Update and LateUpdate, so LateUpdate sees what both the updates and the resumed
    // routines did.
    m.routines.RunAfterUpdate();
    ForEachLive(m, m.lateUpdates, [&](Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    m.routines.RunEndOfFrame();
    RunHooks(m, FramePhase::EndOfFrame);

    // Destruction requested this frame (and delayed ones now due).
    if (!m.destroyQueue.empty()) {
        std::vector<Impl::Pending> due;
        const double now = Time::time();
        std::erase_if(m.destroyQueue, [&](const Impl::Pending& p) {
            if (p.due <= now) {
                due.push_back(p);
                return true;
            }
            return false;
        });
        // Off for these calls, so a destroy request without delay made in an OnDestroy is carried
        // out now and not a frame later.
        m.inFrame = false;
        for (auto& p : due)
            if (p.anchor->object) DestroyNow(p.anchor->object);
        m.inFrame = true;
    }

    // Asynchronous loads advance one step a frame; activation may be held at 0.9.
    if (!m.asyncLoads.empty()) {
        // A copy, since finished operations are erased from the list inside the loop.
        auto loads = m.asyncLoads;
        for (auto& op : loads) {
            if (op->m_FramesLeft > 0) {
                --op->m_FramesLeft;
                // Gives 0.3, 0.6 and 0.9 over the three frames.
                op->m_Progress = 0.9f * (1.0f - static_cast<float>(op->m_FramesLeft) / 3.0f);
            }
            // One scene can be pending at a time, so a second load that is ready stays at 0.9
            // until a later frame.
            if (op->m_FramesLeft == 0 && op->allowSceneActivation && m.pendingScene.empty()) {
                m.pendingScene = op->m_Scene;
                op->m_Progress = 1.0f;
                op->m_Done = true;
                std::erase(m.asyncLoads, op);
            }
        }
    }

    // Must be off before LoadScene, which would otherwise only queue the name again.
    m.inFrame = false;
    if (!m.pendingScene.empty()) {
        std::string name;
        // Emptied before the load, or the next frame would load the same scene again.
        name.swap(m.pendingScene);
        LoadScene(name);
    }
    t.EndFrame();
}

// Destroys the objects with their closing calls, empties the queues and reads the layers again.
// Service hooks and the deterministic setting stay.
void World::Reset() {
    Impl& m = *m_Impl;
    m.inFrame = false;
    Application::ResetRunState();
    for (Scene* s : {m.active.get(), m.persistent.get()}) {
        std::vector<GameObject*> roots = s->m_Roots;
        for (GameObject* g : roots) DestroyNow(g);
    }
    // Frees what the roots did not lead to. The lists of plain pointers are emptied right after,
    // as they may still name its components.
    m.objects.clear();
    m.active = std::make_unique<Scene>("Untitled");
    m.active->m_Loaded = true;
    m.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    m.persistent->m_Loaded = true;
    m.pendingStart.clear();
    m.updates.clear();
    m.fixedUpdates.clear();
    m.lateUpdates.clear();
    m.pauseListeners.clear();
    m.destroyQueue.clear();
    m.routines.Clear();
    std::erase_if(m.hooks, [](const Impl::Hook& h) { return !h.service; });
    m.hooksChanged = true;
    m.pendingScene.clear();
    m.asyncLoads.clear();
    m.building.clear();
    // The orders live in the component types, which outlast this state, so they are set back
    // before their names are forgotten.
    for (auto& [name, order] : m.executionOrder)
        if (const ComponentType* type = ComponentRegistry::Find(name)) type->executionOrder = 0;
    m.executionOrder.clear();
    m.executionOrderLoaded = false;
    ReadLayerTable();
    m.paused = false;
    m.hasLastTick = false;
    // Sets the clocks to zero and takes back a time scale or fixed step the game has changed.
    TimeState::Get() = TimeState{};
    // Comes last, so the hooks find the world already empty. By now only service hooks are left.
    RunHooks(m, FramePhase::WorldReset);
}

}  // namespace engine
