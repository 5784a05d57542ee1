#pragma once
// Text messages from the native side (platform plug-ins, other threads) to named
// scene objects. Send may be called from any thread; the messages wait in a locked
// queue and are delivered on the main thread at the start of the next frame, in the
// order they were sent: to the first active object with that name, calling every
// handler that one of its components registered for the method name (in component
// order; a disabled component is called too, as with any message to an object).
// A message without such an object or handler is dropped with a warning line.
//
//   void cMonitor::Awake() {
//       engine::NativeMessages::RegisterHandler(this, "RestoreResponse",
//                                               [this](const std::string& text) { OnRestore(text); });
//   }
//
// Handlers are forgotten when their component is destroyed. Messages sent while the
// queue is being delivered wait for the next frame. A World reset drops undelivered ones.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Component;

class NativeMessages {
public:
    using Handler = std::function<void(const std::string& text)>;

    // Any thread.
    static void Send(std::string objectName, std::string methodName, std::string text);
    static size_t PendingCount();

    // Main thread. A second registration of the same method by the same component replaces the first.
    static void RegisterHandler(Component* receiver, const std::string& methodName, Handler handler);
    static void UnregisterHandler(Component* receiver, const std::string& methodName);
    static void UnregisterHandlers(Component* receiver);

    // Delivers what is queued now (the frame start does this; tools may call it between frames).
    static void DeliverPending();
    // Drops every undelivered message.
    static void Clear();
};

}  // namespace engine
