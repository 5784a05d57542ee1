#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviourRegistry::Factory>& Factories() {
    static std::map<std::string, StateMachineBehaviourRegistry::Factory> f;
    return f;
}
}  // namespace

void StateMachineBehaviourRegistry::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateMachineBehaviourRegistry::Exists(const std::string& name) { return Factories().count(name) != 0; }

}  // namespace engine
