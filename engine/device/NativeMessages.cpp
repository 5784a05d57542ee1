/*
 * Carries messages addressed by object and method name from the sending thread to component
 * handlers at the start of a frame. Send only queues the message; DeliverPending takes the whole
 * queue and Deliver finds the object, then the handlers its components registered. The queue is
 * guarded by a mutex, whereas the table of receivers has no lock and must stay on the main thread.
 * A world reset empties both.
 */
#include "engine/device/NativeMessages.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

struct Message {
    std::string objectName, methodName, text;
};

struct Receiver {
    // Tested for null to find the entries of components that are gone, which are then erased.
    ObjectRef<Component> component;
    std::vector<std::pair<std::string, NativeMessages::Handler>> handlers;
};

struct Queue {
    std::mutex mutex;
    std::deque<Message> messages;
};

Queue& GetQueue() {
    // The language makes this first-use construction thread-safe, so the first Send may come from
    // another thread.
    static Queue queue;
    return queue;
}

// Keyed by the component's instance id; main thread only.
std::map<uint64_t, Receiver>& Receivers() {
    static std::map<uint64_t, Receiver> receivers;
    return receivers;
}

void Deliver(const Message& m) {
    GameObject* target = GameObject::Find(m.objectName);
    if (!target) {
        Log::Warning("Native message " + m.methodName + " to '" + m.objectName +
                     "' has no receiver: no active object of that name");
        return;
    }
    auto& receivers = Receivers();
    // Collect first: a handler may add or destroy components and register handlers.
    std::vector<std::pair<ObjectRef<Component>, NativeMessages::Handler>> calls;
    for (const auto& c : target->components()) {
        auto it = receivers.find(c->GetInstanceID());
        // The id alone is not enough: the entry must still refer to this very component, and one
        // already marked for destruction gets no more messages.
        if (it == receivers.end() || it->second.component.get() != c.get() || c->IsDestroyRequested()) continue;
        for (auto& [method, handler] : it->second.handlers)
            if (method == m.methodName) calls.emplace_back(c.get(), handler);
    }
    if (calls.empty()) {
        Log::Warning("Native message " + m.methodName + " to '" + m.objectName +
                     "' has no receiver: no component handles it");
        return;
    }
    // The list holds copies of the handlers, so one that unregisters itself while running is not
    // destroyed under its own feet. The component is looked up again each time because an earlier
    // handler may have destroyed it.
    for (auto& call : calls) {
        Component* c = call.first.get();
        if (!c) continue;
        auto& handler = call.second;
        World::Get().Call(*c, m.methodName.c_str(), [&] { handler(m.text); });
    }
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::FrameStart, [] { NativeMessages::DeliverPending(); });
    World::Get().AddServiceHook(FramePhase::WorldReset, [] {
        NativeMessages::Clear();
        Receivers().clear();
    });
    return true;
}();

}  // namespace

// The receiver is looked up only on delivery, so the object may still be created between the two.
void NativeMessages::Send(std::string objectName, std::string methodName, std::string text) {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    q.messages.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

size_t NativeMessages::PendingCount() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

// A component has one handler per method name; registering again replaces it. A null handler or a
// component that is not live is ignored.
void NativeMessages::RegisterHandler(Component* receiver, const std::string& methodName, Handler handler) {
    if (!IsLive(receiver) || !handler) return;
    auto& receivers = Receivers();
    // Must run before the new entry is made, whose component is null until it is assigned below.
    std::erase_if(receivers, [](const auto& entry) { return !entry.second.component; });
    Receiver& r = receivers[receiver->GetInstanceID()];
    r.component = receiver;
    for (auto& [method, existing] : r.handlers) {
        if (method == methodName) {
            existing = std::move(handler);
            return;
        }
    }
    r.handlers.emplace_back(methodName, std::move(handler));
}

// The receiver is asked for its id, so it must still exist.
void NativeMessages::UnregisterHandler(Component* receiver, const std::string& methodName) {
    if (!receiver) return;
    auto it = Receivers().find(receiver->GetInstanceID());
    if (it == Receivers().end()) return;
    std::erase_if(it->second.handlers, [&](const auto& h) { return h.first == methodName; });
    if (it->second.handlers.empty()) Receivers().erase(it);
}

void NativeMessages::UnregisterHandlers(Component* receiver) {
    if (receiver) Receivers().erase(receiver->GetInstanceID());
}

void NativeMessages::DeliverPending() {
    Queue& q = GetQueue();
    std::unique_lock lock(q.mutex);
    if (q.messages.empty()) return;  // most frames: nothing to deliver (and no queue to make)
    std::deque<Message> batch;
    // Handlers run after the lock is released, because one that calls Send would otherwise lock
    // the same mutex twice. What they send goes into the emptied queue and waits for the next
    // delivery.
    batch.swap(q.messages);
    lock.unlock();
    std::erase_if(Receivers(), [](const auto& entry) { return !entry.second.component; });
    for (const Message& m : batch) Deliver(m);
}

// Drops waiting messages only: handlers stay registered, and a batch that DeliverPending has
// already taken is still delivered.
void NativeMessages::Clear() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    q.messages.clear();
}

}  // namespace engine
