#include "social/players/cNativeSocial.h"

#include "social/players/NoNativeSocialAgent.h"

namespace {

struct Registered {
    engine::ObjectRef<engine::Object> object;  // liveness of the agent
    NativeSocialAgent* agent = nullptr;        // used only while `object` is live
};

Registered& Current() {
    static Registered registered;
    return registered;
}

NoNativeSocialAgent& NoAgent() {
    static NoNativeSocialAgent agent;
    return agent;
}

}  // namespace

NativeSocialAgent& cNativeSocial::Agent() {
    Registered& r = Current();
    if (r.agent && r.object.IsLive()) return *r.agent;
    return NoAgent();
}

bool cNativeSocial::AgentSet() { return &Agent() != &NoAgent(); }

void cNativeSocial::RegisterAgentObject(engine::Object* object, NativeSocialAgent* agent) {
    Registered& r = Current();
    r.object = object;
    r.agent = object ? agent : nullptr;
}
