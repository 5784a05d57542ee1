/*
 * Holds the process-wide registration of the native social agent and the actions queued until one
 * exists. Agent() checks on each call that the registered object is still live and otherwise falls
 * back to a shared no-op agent, so callers always get a usable reference.
 */
#include "social/players/cNativeSocial.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/objects/World.h"
#include "social/players/NoNativeSocialAgent.h"
#include "social/players/cNativeSocialManager.h"

namespace {

struct Registry {
    engine::ObjectRef<engine::Object> object;  // liveness of the agent
    NativeSocialAgent* agent = nullptr;        // used only while `object` is live
    // Dropped once an agent registers: from then on actions run at once.
    std::optional<std::vector<std::function<void()>>> waitingList{std::in_place};
};

Registry& Current() {
    static Registry registry;
    return registry;
}

NoNativeSocialAgent& NoAgent() {
    static NoNativeSocialAgent agent;
    return agent;
}

[[maybe_unused]] const bool g_ResetWithWorld = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { cNativeSocial::Reset(); });
    return true;
}();

}  // namespace

NativeSocialAgent& cNativeSocial::Agent() {
    Registry& r = Current();
    if (r.agent && r.object.IsLive()) return *r.agent;
    return NoAgent();
}

bool cNativeSocial::AgentSet() { return &Agent() != &NoAgent(); }

void cNativeSocial::setAgent(Brakken::BKSocial::cNativeSocialManager* manager) {
    auto* agent = dynamic_cast<NativeSocialAgent*>(manager);
    if (!agent) throw std::invalid_argument("cNativeSocial::setAgent: the manager is not a native social agent");
    // Tested before AgentSet(), which would otherwise reject a repeated registration of the same
    // agent. A destroyed agent fails both tests, so a new one can take its place.
    if (&Agent() == agent) return;
    if (AgentSet()) throw std::runtime_error(kSecondAgentMessage);
    Registry& r = Current();
    r.object = manager;
    r.agent = agent;
    if (!r.waitingList) return;
    // The list is taken out and dropped before the actions run, so an action that calls
    // DoAfterAgentIsSet runs its own action at once and does not grow the vector being looped
    // over.
    std::vector<std::function<void()>> waiting = std::move(*r.waitingList);
    r.waitingList.reset();
    for (auto& action : waiting)
        if (action) action();
}

void cNativeSocial::DoAfterAgentIsSet(std::function<void()> action) {
    Registry& r = Current();
    if (r.waitingList) r.waitingList->push_back(std::move(action));
    else if (action) action();
}

// A fresh Registry has a waiting list again; actions still queued are discarded without running.
void cNativeSocial::Reset() { Current() = Registry{}; }
