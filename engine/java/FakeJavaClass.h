#pragma once
// A Java class of the stand-in Java runtime, scripted in C++: its methods are
// lambdas, its fields hold JavaValues. Tests and platform stand-ins define them
// through JavaRuntime::Define and then reach them through the bridge exactly as a
// device's Java classes are reached.
//
//   engine::JavaRuntime::Define("com.example.Relay")
//       .AddStaticMethod("getVersion", "()Ljava/lang/String;", [](auto&, auto) { return engine::JavaValue("1.2"); })
//       .AddMethod("add", "(II)I", [](const engine::JavaObject&, std::span<const engine::JavaValue> a) {
//           return engine::JavaValue(a[0].Int() + a[1].Int()); })
//       .AddField("count", "I", 0)
//       .AddStaticField("INSTANCE", "Lcom/example/Relay;");
//
// A body raises a Java exception by throwing engine::JavaException; any other C++
// exception reaches the caller as java.lang.RuntimeException. Classes are defined
// on the main thread before they are used.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/java/JavaSignature.h"
#include "engine/java/JavaValue.h"

namespace engine {

class JavaObject;

class FakeJavaClass {
public:
    // `self` is null for static methods; for constructors it is the new object.
    using Body = std::function<JavaValue(const JavaObject& self, std::span<const JavaValue> args)>;

    struct Method {
        std::string name;
        JavaSignature signature;
        bool isStatic = false;
        Body body;  // empty for interface methods: the proxy answers them
        std::string owner;
    };
    struct Field {
        std::string name;
        std::string descriptor;
        bool isStatic = false;
        JavaValue value;  // static fields: the value; instance fields: a new object's value
        std::string owner;
    };

    explicit FakeJavaClass(std::string name);  // "com.foo.Bar" (dots; nested classes with '$')
    const std::string& name() const { return m_Name; }

    FakeJavaClass& Extends(std::string superClass);
    FakeJavaClass& Implements(std::string interfaceName);
    FakeJavaClass& MakeInterface();

    // An invalid signature or descriptor is a programming error: std::invalid_argument.
    // A member defined again with the same name and signature replaces the old one.
    FakeJavaClass& AddMethod(const std::string& name, const std::string& signature, Body body);
    FakeJavaClass& AddStaticMethod(const std::string& name, const std::string& signature, Body body);
    FakeJavaClass& AddInterfaceMethod(const std::string& name, const std::string& signature);
    FakeJavaClass& AddConstructor(const std::string& signature, Body body);
    FakeJavaClass& AddField(const std::string& name, const std::string& descriptor, JavaValue initial = {});
    FakeJavaClass& AddStaticField(const std::string& name, const std::string& descriptor, JavaValue value = {});

    bool isInterface() const { return m_Interface; }
    const std::string& superClass() const { return m_Super; }  // empty for java.lang.Object and interfaces
    const std::vector<std::string>& interfaces() const { return m_Interfaces; }
    // "Lcom/foo/Bar;"
    std::string Descriptor() const;

    // Members of this class itself (not inherited). Constructors are named "<init>";
    // a class without declared constructors has the implicit "()V" one.
    std::shared_ptr<Method> FindMethod(const std::string& name, const std::string& signature, bool isStatic) const;
    const std::vector<std::shared_ptr<Method>>& methods() const { return m_Methods; }
    // Whether `method` is one of this class's own (the object, not an equal one): then it is
    // what a call on an object of this class runs.
    bool Declares(const Method& method) const;
    std::shared_ptr<Field> FindField(const std::string& name, bool isStatic) const;
    const std::vector<std::shared_ptr<Field>>& fields() const { return m_Fields; }

    // Drops the values of static fields (breaks reference cycles when the runtime resets).
    void ClearStaticValues();

    // Counts every change of any class's methods or hierarchy and of the set of classes: a
    // method resolved for an object at one revision is still the one that runs while the
    // revision stays.
    static uint64_t Revision();
    static void NoteChange();

private:
    FakeJavaClass& Add(const std::string& name, const std::string& signature, bool isStatic, Body body);
    std::string m_Name;
    std::string m_Super = "java.lang.Object";
    std::vector<std::string> m_Interfaces;
    bool m_Interface = false;
    bool m_DeclaredConstructor = false;
    std::vector<std::shared_ptr<Method>> m_Methods;
    std::vector<std::shared_ptr<Field>> m_Fields;
};

}  // namespace engine
