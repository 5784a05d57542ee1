#pragma once
// The stand-in Java runtime behind the bridge: the registry of the Java classes
// that exist on this platform (all of them FakeJavaClass definitions), objects and
// their fields, method execution and exception objects.
//
// It starts with (and Reset returns to): java.lang.Object and String, the Throwable
// family the bridge raises (ClassNotFoundException, NoSuchMethodError,
// NoSuchFieldError, NullPointerException, IllegalArgumentException, ...), the
// interfaces java.lang.Runnable and android.content.DialogInterface$OnClickListener /
// $OnCancelListener, the engine's player class with the current activity
// (FakeActivity), the Android system (FakeAndroidServices)
// and the studio's input agent classes (FakeInputAgent).
// A World reset resets it too, so every test starts from that state. Platform stand-ins
// (the maker's SDK classes) join the start set through AddStandIn.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/java/FakeJavaClass.h"
#include "engine/java/JavaObject.h"

namespace engine {

class JavaRuntime {
public:
    // The engine's Java player class; its static field "currentActivity" is the running activity.
    static constexpr const char* PlayerClassName = "com.jetrace.engine.EnginePlayer";

    // The class of that name, created empty when it does not exist yet (then extend it).
    // Names use dots or slashes: "com.foo.Bar", "com/foo/Bar", "android.app.AlertDialog$Builder".
    static FakeJavaClass& Define(const std::string& name);
    static std::shared_ptr<FakeJavaClass> Find(const std::string& name);
    static bool Remove(const std::string& name);
    // Forgets every class and object reference it holds and installs the start set again
    // (a real UI thread of FakeActivity is stopped first).
    static void Reset();
    // Adds a stand-in's classes to the start set: `install` defines them now (when the runtime
    // is up already) and again after every Reset. Stand-ins register once, at static
    // initialisation.
    static void AddStandIn(std::function<void()> install);

    // --- the class hierarchy (superclasses, then interfaces) ---
    static bool IsAssignable(const FakeJavaClass& cls, const std::string& target);
    // The method or field `cls` has or inherits, the nearest first.
    static std::shared_ptr<FakeJavaClass::Method> FindMethod(const FakeJavaClass& cls, const std::string& name,
                                                             const std::string& signature, bool isStatic);
    static std::vector<std::shared_ptr<FakeJavaClass::Method>> MethodsNamed(const FakeJavaClass& cls,
                                                                            const std::string& name, bool isStatic);
    static std::shared_ptr<FakeJavaClass::Field> FindField(const FakeJavaClass& cls, const std::string& name,
                                                           bool isStatic);

    // --- objects (the bridge's implementation; fakes may use them too) ---
    // A new object with its fields at their initial values; no constructor runs.
    static JavaObject NewInstance(const std::shared_ptr<FakeJavaClass>& cls);
    // A Throwable of that class with that message; an unknown class name becomes a new
    // subclass of java.lang.RuntimeException.
    static JavaObject NewThrowable(const std::string& className, const std::string& message);
    static std::string ThrowableMessage(const JavaObject& throwable);
    // Runs a method (virtual dispatch on `self` for instance methods). A Java exception
    // it raises is left pending (JavaNative::ExceptionCheck) and the result is the zero value.
    static JavaValue Invoke(const JavaObject& self, const FakeJavaClass::Method& method, std::span<const JavaValue> args);
    // The method of the object's class that overrides `method`, which `method` inherits, or
    // null when `method` itself is the one that runs.
    static std::shared_ptr<FakeJavaClass::Method> OverrideOf(const JavaObject& self, const FakeJavaClass::Method& method);
    // Invoke with the method that runs already resolved: `target` is `method` or its override
    // for `self` (see JavaBoundMethod).
    static JavaValue InvokeResolved(const JavaObject& self, const FakeJavaClass::Method& method,
                                    const FakeJavaClass::Method& target, std::span<const JavaValue> args);
    static JavaValue ReadField(const JavaObject& object, const FakeJavaClass::Field& field);
    // False (and a pending IllegalArgumentException) when the value does not fit the field.
    static bool WriteField(const JavaObject& object, FakeJavaClass::Field& field, const JavaValue& value);
};

}  // namespace engine
