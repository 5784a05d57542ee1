#pragma once
// A reference to a Java class (the bridge's jclass), and the high-level static
// calls on it, by name like JavaObject's:
//
//   engine::JavaClass relay("com.brakken.vmbridge.RLY");   // throws ClassNotFoundException
//   std::string version = relay.CallStatic<std::string>("VersionInfo_getAppVersion");
//   relay.Release();
//
// Errors are thrown as engine::JavaException, as with JavaObject.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/java/JavaObject.h"

namespace engine {

class FakeJavaClass;

class JavaClass {
public:
    JavaClass() = default;
    // The class of that name ("com.foo.Bar" or "com/foo/Bar"); java.lang.ClassNotFoundException when unknown.
    explicit JavaClass(const std::string& name);
    explicit JavaClass(std::shared_ptr<FakeJavaClass> definition) : m_Class(std::move(definition)) {}
    // Null when unknown, without an exception.
    static JavaClass Find(const std::string& name);

    explicit operator bool() const { return m_Class != nullptr; }
    bool IsNull() const { return m_Class == nullptr; }
    const std::string& name() const;  // dotted
    bool IsInterface() const;
    // True when the class is `className` or derives from or implements it.
    bool IsAssignableTo(const std::string& className) const;
    // Lets go of the reference.
    void Release() { m_Class.reset(); }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        std::array<JavaValue, sizeof...(A)> argv{JavaValue(std::forward<A>(args))...};
        JavaValue r = InvokeStatic(method, nullptr, detail::JavaResultCode<R>(), argv);
        if constexpr (!std::is_void_v<R>) return r.template As<std::remove_cvref_t<R>>();
    }
    template <class R = void, class... A>
    R CallStaticWithSignature(const std::string& method, const std::string& signature, A&&... args) const {
        std::array<JavaValue, sizeof...(A)> argv{JavaValue(std::forward<A>(args))...};
        JavaValue r = InvokeStatic(method, &signature, detail::JavaResultCode<R>(), argv);
        if constexpr (!std::is_void_v<R>) return r.template As<std::remove_cvref_t<R>>();
    }
    template <class T>
    T GetStatic(const std::string& field) const {
        return GetStaticField(field, detail::JavaResultCode<T>()).template As<T>();
    }
    template <class T>
    void SetStatic(const std::string& field, T&& value) const {
        SetStaticField(field, JavaValue(std::forward<T>(value)));
    }
    template <class... A>
    JavaObject New(A&&... args) const {
        std::array<JavaValue, sizeof...(A)> argv{JavaValue(std::forward<A>(args))...};
        return Construct(argv);
    }

    JavaValue InvokeStatic(const std::string& method, const std::string* signature, char result,
                           std::span<const JavaValue> args) const;
    JavaValue GetStaticField(const std::string& field, char result) const;
    void SetStaticField(const std::string& field, const JavaValue& value) const;
    JavaObject Construct(std::span<const JavaValue> args) const;

    const std::shared_ptr<FakeJavaClass>& definition() const { return m_Class; }
    bool operator==(const JavaClass& other) const { return m_Class == other.m_Class; }

private:
    std::shared_ptr<FakeJavaClass> m_Class;
};

}  // namespace engine
