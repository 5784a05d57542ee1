/*
 * Keeps the table of behaviour factories by name and supplies the field readers that behaviours
 * inherit or call.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/objects/FieldTable.h"

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviourRegistry::Factory>& Factories() {
    // Built on first use, because registrars run during static initialisation, in no fixed order
    // between source files.
    static std::map<std::string, StateMachineBehaviourRegistry::Factory> f;
    return f;
}
}  // namespace

bool StateMachineBehaviour::ReadFields(const nlohmann::json& fields, std::string& error) {
    if (fields.empty()) return true;
    error = "takes no fields";
    return false;
}

// An empty object succeeds and leaves value as it was, so the caller's default stands.
bool StateMachineBehaviour::ReadBoolField(const nlohmann::json& fields, const char* name, bool& value, std::string& error) {
    for (const auto& [key, entry] : fields.items()) {
        if (key != name) {
            error = "unknown field '" + key + "'";
            return false;
        }
        if (!JsonField<bool>::Read(entry, value, error)) return false;
    }
    return true;
}

// Registering a name again replaces its earlier factory.
void StateMachineBehaviourRegistry::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateMachineBehaviourRegistry::Exists(const std::string& name) { return Factories().count(name) != 0; }

}  // namespace engine
