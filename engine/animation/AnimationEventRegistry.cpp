/*
 * Maps a component type and function name to a callable, and delivers animation events by looking
 * up each active component of the target in that map.
 */
#include "engine/animation/AnimationEventRegistry.h"

#include <map>

#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace engine {

namespace {
// Built on first use, so registrations made by static objects in other source files work in
// whatever order those are initialised.
std::map<std::pair<std::type_index, std::string>, AnimationEventRegistry::Invoker>& Table() {
    static std::map<std::pair<std::type_index, std::string>, AnimationEventRegistry::Invoker> t;
    return t;
}
}  // namespace

void AnimationEventRegistry::Register(std::type_index type, const std::string& function, Invoker invoker) {
    Table()[{type, function}] = std::move(invoker);
}

bool AnimationEventRegistry::Dispatch(GameObject& target, const AnimationEvent& event) {
    bool received = false;
    // Index walk: a receiver may add or remove components.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        // typeid gives the component's actual class, so a method registered for a base class is
        // not found for a derived one.
        auto it = Table().find({std::type_index(typeid(*c)), event.functionName});
        if (it == Table().end()) continue;
        received = true;
        auto fn = it->second;
        World::Get().Call(*c, event.functionName.c_str(), [&] { fn(*c, event); });
    }
    if (!received)
        Log::Error("AnimationEvent '" + event.functionName + "' on animation of '" + target.transform().Path() + "' has no receiver!");
    return received;
}

}  // namespace engine
