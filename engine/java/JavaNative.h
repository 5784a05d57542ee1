#pragma once
// The raw level of the Java bridge, in the manner of JNI: class references, method
// and field ids looked up by name and signature, calls with prepared argument
// arrays, typed field reads and writes, and a pending exception per thread.
//
//   JavaClass cls = JavaNative::GetObjectClass(agent);
//   JavaMethodID read = JavaNative::GetMethodID(cls, "readTouch", "(II)V");
//   JavaFieldID x = JavaNative::GetFieldID(cls, "position_x", "F");
//   std::array<JavaValue, 2> args{0, 0};
//   JavaNative::CallVoidMethod(agent, read, args);
//   float fx = JavaNative::GetFloatField(agent, x);
//   if (JavaNative::ExceptionCheck()) { ...; JavaNative::ExceptionClear(); }
//
// Nothing here throws: a failed look-up returns a null id with NoSuchMethodError /
// NoSuchFieldError / ClassNotFoundException pending; a call that raises, a call with
// a null object or id, arguments that do not fit and a typed access of the wrong type
// leave a Java exception pending and return the zero value. A raw call made while an
// exception is already pending is reported as an error line and goes ahead.
#include <cstdint>
#include <span>
#include <string>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaFieldID.h"
#include "engine/java/JavaMethodID.h"
#include "engine/java/JavaObject.h"

namespace engine {

class JavaNative {
public:
    using Args = std::span<const JavaValue>;

    // --- classes and objects ---
    static JavaClass FindClass(const std::string& name);  // "com/foo/Bar" or "com.foo.Bar"
    static JavaClass GetObjectClass(const JavaObject& object);
    static bool IsInstanceOf(const JavaObject& object, const JavaClass& cls);
    static bool IsSameObject(const JavaObject& a, const JavaObject& b) { return a == b; }
    static JavaObject NewObject(const JavaClass& cls, const JavaMethodID& constructor, Args args);

    // --- ids ---
    static JavaMethodID GetMethodID(const JavaClass& cls, const std::string& name, const std::string& signature);
    static JavaMethodID GetStaticMethodID(const JavaClass& cls, const std::string& name, const std::string& signature);
    static JavaFieldID GetFieldID(const JavaClass& cls, const std::string& name, const std::string& descriptor);
    static JavaFieldID GetStaticFieldID(const JavaClass& cls, const std::string& name, const std::string& descriptor);

    // --- instance calls ---
    static JavaValue CallMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static void CallVoidMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static bool CallBooleanMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static int32_t CallIntMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static int64_t CallLongMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static float CallFloatMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static double CallDoubleMethod(const JavaObject& object, const JavaMethodID& method, Args args);
    static JavaValue CallObjectMethod(const JavaObject& object, const JavaMethodID& method, Args args);

    // --- static calls ---
    static JavaValue CallStaticMethod(const JavaClass& cls, const JavaMethodID& method, Args args);
    static void CallStaticVoidMethod(const JavaClass& cls, const JavaMethodID& method, Args args);
    static bool CallStaticBooleanMethod(const JavaClass& cls, const JavaMethodID& method, Args args);
    static int32_t CallStaticIntMethod(const JavaClass& cls, const JavaMethodID& method, Args args);
    static int64_t CallStaticLongMethod(const JavaClass& cls, const JavaMethodID& method, Args args);
    static float CallStaticFloatMethod(const JavaClass& cls, const JavaMethodID& method, Args args);
    static JavaValue CallStaticObjectMethod(const JavaClass& cls, const JavaMethodID& method, Args args);

    // --- instance fields ---
    static JavaValue GetField(const JavaObject& object, const JavaFieldID& field);
    static void SetField(const JavaObject& object, const JavaFieldID& field, const JavaValue& value);
    static bool GetBooleanField(const JavaObject& object, const JavaFieldID& field);
    static int32_t GetIntField(const JavaObject& object, const JavaFieldID& field);
    static int64_t GetLongField(const JavaObject& object, const JavaFieldID& field);
    static float GetFloatField(const JavaObject& object, const JavaFieldID& field);
    static double GetDoubleField(const JavaObject& object, const JavaFieldID& field);
    static JavaValue GetObjectField(const JavaObject& object, const JavaFieldID& field);
    static void SetBooleanField(const JavaObject& object, const JavaFieldID& field, bool value);
    static void SetIntField(const JavaObject& object, const JavaFieldID& field, int32_t value);
    static void SetLongField(const JavaObject& object, const JavaFieldID& field, int64_t value);
    static void SetFloatField(const JavaObject& object, const JavaFieldID& field, float value);
    static void SetDoubleField(const JavaObject& object, const JavaFieldID& field, double value);
    static void SetObjectField(const JavaObject& object, const JavaFieldID& field, const JavaValue& value);

    // --- static fields ---
    static JavaValue GetStaticField(const JavaClass& cls, const JavaFieldID& field);
    static void SetStaticField(const JavaClass& cls, const JavaFieldID& field, const JavaValue& value);
    static int32_t GetStaticIntField(const JavaClass& cls, const JavaFieldID& field);
    static JavaValue GetStaticObjectField(const JavaClass& cls, const JavaFieldID& field);

    // --- exceptions (per thread) ---
    static bool ExceptionCheck();
    static JavaObject ExceptionOccurred();  // null when none is pending
    static void ExceptionClear();
    // Writes the pending exception as an error line and clears it.
    static void ExceptionDescribe();
    static void Throw(const JavaObject& throwable);
    static void ThrowNew(const std::string& className, const std::string& message);
};

}  // namespace engine
