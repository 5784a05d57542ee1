/*
 * Keeps the process-wide table of component types, searchable by C++ type and by name. byType owns
 * the entries while byName holds plain pointers to them. Registering a type again updates its
 * entry in place, so pointers given out earlier by Find or All stay valid.
 */
#include "engine/objects/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace engine {
namespace {

struct Registry {
    std::map<std::string, ComponentType*> byName;
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
};

Registry& Reg() {
    // A function-local static, so registrations run from other files' static initializers find the
    // maps already built.
    static Registry r;
    return r;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : type.name();
    // The demangler allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(d);
    return out;
}

ComponentType& ComponentRegistry::Register(const std::string& name, std::type_index type,
                                           std::function<std::unique_ptr<Component>()> create) {
    Registry& r = Reg();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        auto t = std::make_unique<ComponentType>();
        t->type = type;
        it = r.byType.emplace(type, std::move(t)).first;
    }
    ComponentType& t = *it->second;
    // Drops the previous name: a type moved from "A" to "B" is no longer found as "A".
    if (!t.name.empty()) r.byName.erase(t.name);
    t.name = name;
    t.create = std::move(create);
    r.byName[name] = &t;
    return t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Reg().byName.find(name);
    return it == Reg().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto it = Reg().byType.find(type);
    return it == Reg().byType.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    // The order is that of the names, not of registration.
    for (auto& [name, t] : Reg().byName) out.push_back(t);
    return out;
}

void AddField(ComponentType& type, const std::string& name,
              std::function<bool(Component&, const nlohmann::json&, std::string&)> setter) {
    // A second setter for the same field name replaces the first.
    type.fields[name] = std::move(setter);
}

}  // namespace engine
