#pragma once
// The registry of component types: names, factories, callback flags and field tables.
// Prefabs create components by type name and set their fields through the table.
//
//   // in cFoo.cpp
//   JETRACE_COMPONENT(cFoo)
//   // optional, in the class:  static void DeclareFields(engine::FieldTable<cFoo>& f) {
//   //     f.Add("m_fSpeed", &cFoo::m_fSpeed);  }
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;

// Sets one field of a component from a JSON value; returns false (and fills `error`) on a bad value.
using FieldSetter = std::function<bool(Component&, const nlohmann::json&, std::string& error)>;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false, hasPause = false;
    std::unordered_map<std::string, FieldSetter> fields;
    mutable int executionOrder = 0;  // mirrors the World's execution-order table
};

class ComponentRegistry {
public:
    static ComponentType& Register(const std::string& name, std::type_index type,
                                   std::function<std::unique_ptr<Component>()> create);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    static std::vector<const ComponentType*> All();
};

}  // namespace engine

#include "engine/objects/FieldTable.h"

namespace engine::detail {

// Which callbacks a type overrides: only those are put on the per-frame lists.
template <class T, class Base = Component>
void FillCallbackFlags(ComponentType& t) {
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), decltype(&Base::Update)>;
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Base::FixedUpdate)>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Base::LateUpdate)>;
    t.hasPause = !std::is_same_v<decltype(&T::OnApplicationPause), decltype(&Base::OnApplicationPause)>;
}

template <class T>
const ComponentType& TypeOf() {
    static const ComponentType* type = [] {
        ComponentType* found = const_cast<ComponentType*>(ComponentRegistry::Find(std::type_index(typeid(T))));
        if (found) return static_cast<const ComponentType*>(found);
        ComponentType& t = ComponentRegistry::Register(DemangledName(typeid(T)), typeid(T), [] {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                return std::unique_ptr<Component>(new T());
            else
                return std::unique_ptr<Component>();
        });
        FillCallbackFlags<T>(t);
        return static_cast<const ComponentType*>(&t);
    }();
    return *type;
}

template <class T>
struct Registrar {
    explicit Registrar(const char* name) {
        ComponentType& t = ComponentRegistry::Register(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        t.fields.clear();
        FillCallbackFlags<T>(t);
        if constexpr (requires(FieldTable<T>& f) { T::DeclareFields(f); }) {
            FieldTable<T> table(t);
            T::DeclareFields(table);
        }
    }
};

}  // namespace engine::detail

#define JETRACE_COMPONENT_CAT2(a, b) a##b
#define JETRACE_COMPONENT_CAT(a, b) JETRACE_COMPONENT_CAT2(a, b)
// Registers a component type under its own (unqualified) name for prefabs.
#define JETRACE_COMPONENT(Type) JETRACE_COMPONENT_NAMED(Type, #Type)
#define JETRACE_COMPONENT_NAMED(Type, Name)                                                    \
    namespace {                                                                                \
    [[maybe_unused]] const ::engine::detail::Registrar<Type> JETRACE_COMPONENT_CAT(jetraceRegistrar_, __LINE__){Name}; \
    }
