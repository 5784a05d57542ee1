#pragma once
// The one entry point to the native social service: the registered agent, or a no-op agent
// until one registers. An agent registers once: registering the same agent again does nothing,
// another one while the first is live is refused. Actions that need the agent can wait for it
// (DoAfterAgentIsSet). A world reset goes back to the no-op agent and an empty waiting list.
#include <functional>

#include "social/players/NativeSocialAgent.h"

namespace Brakken::BKSocial {
class cNativeSocialManager;
}

class cNativeSocial {
public:
    static constexpr const char* kSecondAgentMessage =
        "More than 1 attempt to register an agent for native social network operations";

    // The registered agent; the no-op agent before one registers or once it is destroyed.
    static NativeSocialAgent& Agent();
    // True unless the agent in place is the no-op agent.
    static bool AgentSet();

    // Makes the manager the agent. Throws std::invalid_argument when it is null or does not
    // implement NativeSocialAgent, and std::runtime_error (kSecondAgentMessage) when another
    // agent is registered; the registered agent stays. On the first registration the waiting
    // actions run in the order queued.
    static void setAgent(Brakken::BKSocial::cNativeSocialManager* manager);
    // Runs the action now once an agent has registered, else when one does.
    static void DoAfterAgentIsSet(std::function<void()> action);

    // Back to the no-op agent with an empty waiting list (what a world reset does).
    static void Reset();
};
