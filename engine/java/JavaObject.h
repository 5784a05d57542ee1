#pragma once
// A reference to a Java object, and the high-level calls on it: methods and fields
// by name, the signature derived from the arguments and the asked result type.
//
//   engine::JavaObject activity = engine::JavaClass(engine::JavaRuntime::PlayerClassName)
//                                     .GetStatic<engine::JavaObject>("currentActivity");
//   int width = activity.Call<engine::JavaObject>("getWindow")
//                   .Call<engine::JavaObject>("getDecorView").Call<int>("getWidth");
//
// Result types: void, bool, int32_t, int64_t, float, double, std::string, JavaObject,
// std::vector<uint8_t> (byte[]) and JavaValue (anything). Arguments: anything a
// JavaValue is made from. A Java exception raised by the call, an unknown method
// (java.lang.NoSuchMethodError) or field (java.lang.NoSuchFieldError) and a call on
// a null reference (java.lang.NullPointerException) are thrown as engine::JavaException
// (engine/java/JavaException.h); the Java side is left without a pending exception.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

class JavaClass;
struct JavaInstance;

namespace detail {
// The result a high-level call asks for: '*' anything, 'Z' 'I' 'J' 'F' 'D', 'T' a string,
// 'L' an object (not a string or array), '[' a byte array.
template <class R>
constexpr char JavaResultCode() {
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<T> || std::is_same_v<T, JavaValue>) return '*';
    else if constexpr (std::is_same_v<T, bool>) return 'Z';
    else if constexpr (std::is_same_v<T, int32_t>) return 'I';
    else if constexpr (std::is_same_v<T, int64_t>) return 'J';
    else if constexpr (std::is_same_v<T, float>) return 'F';
    else if constexpr (std::is_same_v<T, double>) return 'D';
    else if constexpr (std::is_same_v<T, std::string>) return 'T';
    else if constexpr (std::is_same_v<T, JavaObject>) return 'L';
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return '[';
    else static_assert(sizeof(T) == 0, "unsupported Java result type");
}
// Whether a method or field of type `descriptor` gives the result `code` asks for.
bool JavaResultMatches(char code, const std::string& descriptor);
// "()I"-style text of what a call asked for, for error messages.
std::string JavaAskedSignature(std::span<const JavaValue> args, char code);
}  // namespace detail

class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::nullptr_t) {}
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : m_Instance(std::move(instance)) {}

    // A new object of the class, through the constructor that takes these arguments.
    template <class... A>
    static JavaObject New(const std::string& className, A&&... args) {
        std::array<JavaValue, sizeof...(A)> argv{JavaValue(std::forward<A>(args))...};
        return Construct(className, argv);
    }

    explicit operator bool() const { return m_Instance != nullptr; }
    bool IsNull() const { return m_Instance == nullptr; }
    JavaClass GetClass() const;
    std::string ClassName() const;  // "" for null
    bool IsInstanceOf(const std::string& className) const;

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const {
        std::array<JavaValue, sizeof...(A)> argv{JavaValue(std::forward<A>(args))...};
        JavaValue r = Invoke(method, nullptr, detail::JavaResultCode<R>(), argv);
        if constexpr (!std::is_void_v<R>) return r.template As<std::remove_cvref_t<R>>();
    }
    // With the JNI signature given, e.g. CallWithSignature<int>("backTouchCount", "(I)I", 0).
    template <class R = void, class... A>
    R CallWithSignature(const std::string& method, const std::string& signature, A&&... args) const {
        std::array<JavaValue, sizeof...(A)> argv{JavaValue(std::forward<A>(args))...};
        JavaValue r = Invoke(method, &signature, detail::JavaResultCode<R>(), argv);
        if constexpr (!std::is_void_v<R>) return r.template As<std::remove_cvref_t<R>>();
    }
    template <class T>
    T Get(const std::string& field) const {
        return GetField(field, detail::JavaResultCode<T>()).template As<T>();
    }
    template <class T>
    void Set(const std::string& field, T&& value) const {
        SetField(field, JavaValue(std::forward<T>(value)));
    }

    // The untyped forms behind the templates.
    JavaValue Invoke(const std::string& method, const std::string* signature, char result,
                     std::span<const JavaValue> args) const;
    JavaValue GetField(const std::string& field, char result) const;
    void SetField(const std::string& field, const JavaValue& value) const;
    static JavaObject Construct(const std::string& className, std::span<const JavaValue> args);

    const std::shared_ptr<JavaInstance>& instance() const { return m_Instance; }
    bool operator==(const JavaObject& other) const { return m_Instance == other.m_Instance; }

private:
    std::shared_ptr<JavaInstance> m_Instance;
};

template <class T>
T JavaValue::As() const {
    if constexpr (std::is_same_v<T, JavaValue>) return *this;
    else if constexpr (std::is_same_v<T, bool>) return Bool();
    else if constexpr (std::is_same_v<T, int32_t>) return Int();
    else if constexpr (std::is_same_v<T, int64_t>) return Long();
    else if constexpr (std::is_same_v<T, float>) return Float();
    else if constexpr (std::is_same_v<T, double>) return Double();
    else if constexpr (std::is_same_v<T, std::string>) return String();
    else if constexpr (std::is_same_v<T, JavaObject>) return Object();
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        const auto& bytes = ByteArray();
        return bytes ? *bytes : std::vector<uint8_t>{};
    } else static_assert(sizeof(T) == 0, "unsupported Java value type");
}

}  // namespace engine
