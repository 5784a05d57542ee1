#pragma once
// The maker's SDK layer's general way of calling Java by name: the current Android activity
// and a table of named Java objects, with calls on the activity, on objects fetched from it, on
// stored objects and on freshly made ones. Each call has a form without a result and one that
// converts the Java result to R (R's default where nothing is called). Java errors reach the
// caller. Main thread; nothing in the game calls it.
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"

namespace Velmora::Sdk {

class AndroidPluginManager {
public:
    using Args = std::span<const engine::JavaValue>;

    // The instance, made on first use (again after a World reset: a new launch): the engine's
    // player class, its current activity, an empty table.
    static AndroidPluginManager& Instance();

    engine::JavaClass ActivityClass;
    engine::JavaObject ActivityObject;
    std::map<std::string, engine::JavaObject> ObjectList;

    template <class R = void>
    R ActivityCall(const std::string& methodName, Args args = {}) {
        return Result<R>(ActivityObject.Invoke(methodName, nullptr, engine::detail::JavaResultCode<R>(), args));
    }

    // Makes an object of the class named objectID (no constructor arguments) and stores it under
    // that id; an id already stored is refused (std::invalid_argument).
    void AddNewObject(const std::string& objectID);
    void RemoveObject(const std::string& objectID);

    // The object stored under the id, fetched first from the activity's method of that name
    // (no arguments) when none is stored; then methodName on it.
    template <class R = void>
    R CallAnActivityRef(const std::string& activityGetterAndObjectId, const std::string& methodName, Args objs = {}) {
        const engine::JavaObject& object = ActivityRef(activityGetterAndObjectId);
        return Result<R>(object.Invoke(methodName, nullptr, engine::detail::JavaResultCode<R>(), objs));
    }
    // The same look-up, then methodName without arguments: a null answer gives R's default,
    // otherwise the Java array becomes an R (a std::vector of the element type).
    template <class R>
    R CallAnActivityRefGetArray(const std::string& activityGetterAndObjectId, const std::string& methodName) {
        const engine::JavaValue answer = ActivityRef(activityGetterAndObjectId).Invoke(methodName, nullptr, '*', {});
        if (answer.IsNull()) return R{};
        using Element = typename R::value_type;
        if constexpr (std::is_same_v<Element, std::uint8_t>) {
            const auto& bytes = answer.ByteArray();
            return R(bytes->begin(), bytes->end());
        } else {
            R out;
            for (const engine::JavaValue& element : *answer.Array()) out.push_back(element.As<Element>());
            return out;
        }
    }

    // On the stored object; nothing (R's default) when the id is not stored.
    template <class R = void>
    R CallMethod(const std::string& objectID, const std::string& methodName, Args objs = {}) {
        auto it = ObjectList.find(objectID);
        if (it == ObjectList.end()) return Default<R>();
        return Result<R>(it->second.Invoke(methodName, nullptr, engine::detail::JavaResultCode<R>(), objs));
    }
    // The static method through the stored object's class; nothing when the id is not stored.
    template <class R = void>
    R CallStaticMethod(const std::string& objectID, const std::string& methodName, Args objs = {}) {
        auto it = ObjectList.find(objectID);
        if (it == ObjectList.end()) return Default<R>();
        return Result<R>(it->second.GetClass().InvokeStatic(methodName, nullptr, engine::detail::JavaResultCode<R>(), objs));
    }
    // On a new object of the class named objectID (not stored).
    template <class R = void>
    R CallDirect(const std::string& objectID, const std::string& methodName, Args objs = {}) {
        const engine::JavaObject object = engine::JavaClass(objectID).New();
        return Result<R>(object.Invoke(methodName, nullptr, engine::detail::JavaResultCode<R>(), objs));
    }
    template <class R = void>
    R CallStaticDirect(const std::string& objectID, const std::string& methodName, Args objs = {}) {
        const engine::JavaObject object = engine::JavaClass(objectID).New();
        return Result<R>(object.GetClass().InvokeStatic(methodName, nullptr, engine::detail::JavaResultCode<R>(), objs));
    }

private:
    AndroidPluginManager();
    const engine::JavaObject& ActivityRef(const std::string& activityGetterAndObjectId);

    template <class R>
    static R Result(const engine::JavaValue& value) {
        if constexpr (!std::is_void_v<R>) return value.As<R>();
    }
    template <class R>
    static R Default() {
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

}  // namespace Velmora::Sdk
