#pragma once
// Code attached to a state of an animator controller. Each animator makes its own
// instance of every behaviour named on its controller's states; the animator calls
//   OnStateEnter  when the state is entered,
//   OnStateUpdate on each animator update while the state is current,
//   OnStateExit   when a transition leaves it.
// Behaviours are registered by name for controllers:
//   JETRACE_STATE_BEHAVIOUR(cPageStaticOn)
// A state can give its behaviour field values, which ReadFields takes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // Takes the field values a state gives (a JSON object); false with `error` set for an
    // unknown field or a bad value. By default a behaviour takes none.
    virtual bool ReadFields(const nlohmann::json& fields, std::string& error);

protected:
    // ReadFields of a behaviour whose only field is the bool `name`.
    static bool ReadBoolField(const nlohmann::json& fields, const char* name, bool& value, std::string& error);
};

class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void Register(const std::string& name, Factory factory);
    // A new instance, or null when no behaviour has that name.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
    static bool Exists(const std::string& name);
};

namespace detail {
template <class T>
struct StateBehaviourRegistrar {
    explicit StateBehaviourRegistrar(const char* name) {
        StateMachineBehaviourRegistry::Register(name, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
};
}  // namespace detail

}  // namespace engine

#define JETRACE_STATE_BEHAVIOUR_CAT2(a, b) a##b
#define JETRACE_STATE_BEHAVIOUR_CAT(a, b) JETRACE_STATE_BEHAVIOUR_CAT2(a, b)
#define JETRACE_STATE_BEHAVIOUR(Type)                                                                       \
    namespace {                                                                                             \
    [[maybe_unused]] const ::engine::detail::StateBehaviourRegistrar<Type> JETRACE_STATE_BEHAVIOUR_CAT(     \
        jetraceStateBehaviour_, __LINE__){#Type};                                                           \
    }
