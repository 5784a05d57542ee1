#pragma once
// The one entry point to the native social service: the registered agent, or a
// no-op agent until one registers.
#include <type_traits>

#include "engine/objects/Object.h"
#include "social/players/NativeSocialAgent.h"

class cNativeSocial {
public:
    // The registered agent; the no-op agent when none is registered or it was destroyed.
    static NativeSocialAgent& Agent();
    // True unless the agent in place is the no-op agent.
    static bool AgentSet();

    // Registers a scene object that implements NativeSocialAgent (a service agent making itself
    // the agent). Null goes back to the no-op agent.
    template <class T>
        requires std::is_base_of_v<engine::Object, T> && std::is_base_of_v<NativeSocialAgent, T>
    static void RegisterAgent(T* agent) {
        RegisterAgentObject(agent, agent);
    }

private:
    static void RegisterAgentObject(engine::Object* object, NativeSocialAgent* agent);
};
