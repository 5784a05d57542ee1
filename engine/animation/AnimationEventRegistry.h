#pragma once
// Receivers of animation events: component methods registered by name. An event is
// delivered to every enabled component on the animated object whose type registered the
// event's function name; an event without a receiver is an error in the log.
//
//   // in cFoo.cpp
//   JETRACE_ANIMATION_EVENT(cFoo, OnPopped)      // void cFoo::OnPopped()
//   // also accepted: void (const std::string&), void (float), void (int), void (const AnimationEvent&)
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Component;
class GameObject;

class AnimationEventRegistry {
public:
    using Invoker = std::function<void(Component&, const AnimationEvent&)>;
    static void Register(std::type_index type, const std::string& function, Invoker invoker);
    // Calls the event's function on the object's components; false (and an error line)
    // when no component receives it.
    static bool Dispatch(GameObject& target, const AnimationEvent& event);

    template <class T, class M>
    static void RegisterMethod(const std::string& function, M method) {
        Register(typeid(T), function, [method](Component& c, const AnimationEvent& e) {
            T& self = static_cast<T&>(c);
            using Arg = typename MethodArgument<M>::type;
            if constexpr (std::is_void_v<Arg>) (self.*method)();
            else if constexpr (std::is_same_v<Arg, AnimationEvent>) (self.*method)(e);
            else if constexpr (std::is_same_v<Arg, std::string>) (self.*method)(e.stringParameter);
            else if constexpr (std::is_same_v<Arg, int>) (self.*method)(e.intParameter);
            else if constexpr (std::is_same_v<Arg, float>) (self.*method)(e.floatParameter);
            else static_assert(std::is_void_v<Arg>, "an animation event method takes nothing, a string, an int, a float or the event");
        });
    }

private:
    template <class M>
    struct MethodArgument;
    template <class T>
    struct MethodArgument<void (T::*)()> {
        using type = void;
    };
    template <class T, class A>
    struct MethodArgument<void (T::*)(A)> {
        using type = std::remove_cvref_t<A>;
    };
};

namespace detail {
template <class T, class M>
struct AnimationEventRegistrar {
    AnimationEventRegistrar(const char* name, M method) { AnimationEventRegistry::RegisterMethod<T>(name, method); }
};
}  // namespace detail

}  // namespace engine

#define JETRACE_ANIMATION_EVENT_CAT2(a, b) a##b
#define JETRACE_ANIMATION_EVENT_CAT(a, b) JETRACE_ANIMATION_EVENT_CAT2(a, b)
#define JETRACE_ANIMATION_EVENT(Type, Method)                                                                   \
    namespace {                                                                                                 \
    [[maybe_unused]] const ::engine::detail::AnimationEventRegistrar<Type, decltype(&Type::Method)>             \
        JETRACE_ANIMATION_EVENT_CAT(jetraceAnimEvent_, __LINE__){#Method, &Type::Method};                       \
    }
