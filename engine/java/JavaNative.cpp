/*
 * Implements a JNI-like raw interface over JavaRuntime: lookup of classes and members, calls,
 * field access and exception state. Errors found by the checks here are recorded as the thread's
 * pending exception, and the function returns a zero value, a null id or a null object. The typed
 * entry points hand the type letters they accept to shared helpers, which check id, object and
 * type before JavaRuntime does the work. Callers look up ids first, pass them to later calls, and
 * test and clear the pending exception in between.
 */
#include "engine/java/JavaNative.h"

#include "engine/utilities/Log.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaRuntime.h"

namespace engine {
namespace {

// The exception pending on this thread; null means none. Being thread-local, it is not seen by
// other threads.
thread_local JavaObject t_Pending;

// Works on its own copy: "Lcom.foo.Bar;" becomes "Lcom/foo/Bar;", the form used in the lookup
// error texts.
std::string Slashed(std::string name) {
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

// Reports a raw call made with an exception still pending (JNI forbids it; here it goes ahead).
void CheckPending(const char* call) {
    // Nothing is cleared here. If the call then raises an exception of its own, that one replaces
    // the pending one.
    if (!t_Pending) return;
    Log::Error(std::string("Java bridge: ") + call + " called while " + t_Pending.ClassName() + " (" +
               JavaRuntime::ThrowableMessage(t_Pending) + ") is pending");
}

// On false a NullPointerException is already pending, so the caller only has to return its zero
// value.
bool CheckObject(const JavaObject& object, const char* call) {
    if (object) return true;
    JavaNative::ThrowNew("java.lang.NullPointerException", std::string(call) + " on a null object reference");
    return false;
}

// The order matters: the id is tested before it is dereferenced, and the object before its
// instance is read. Each failure returns at once, so a call raises one error from here.
bool CheckInstanceCall(const JavaObject& object, const JavaMethodID& method, const char* call) {
    CheckPending(call);
    if (!method) {
        JavaNative::ThrowNew("java.lang.NoSuchMethodError", std::string(call) + " with a null method id");
        return false;
    }
    // Constructors are refused because they run through NewObject, which creates the object they
    // need.
    if (method->isStatic || method->name == "<init>") {
        JavaNative::ThrowNew("java.lang.IllegalArgumentException",
                             std::string(call) + " with " + method->owner + "." + method->name + ", not an instance method");
        return false;
    }
    if (!CheckObject(object, call)) return false;
    // Tested by assignability, not equality, because the method may be declared by a superclass or
    // an interface of the object's class.
    if (!JavaRuntime::IsAssignable(*object.instance()->cls, method->owner)) {
        JavaNative::ThrowNew("java.lang.IllegalArgumentException", std::string(call) + ": an object of " +
                                                                       object.ClassName() + " has no method " +
                                                                       method->owner + "." + method->name);
        return false;
    }
    return true;
}

// The static counterpart of CheckInstanceCall. The id is tested first here too, so with both a
// null id and a null class the error is NoSuchMethodError.
bool CheckStaticCall(const JavaClass& cls, const JavaMethodID& method, const char* call) {
    CheckPending(call);
    if (!method) {
        JavaNative::ThrowNew("java.lang.NoSuchMethodError", std::string(call) + " with a null method id");
        return false;
    }
    if (!cls) {
        JavaNative::ThrowNew("java.lang.NullPointerException", std::string(call) + " on a null class reference");
        return false;
    }
    if (!method->isStatic) {
        JavaNative::ThrowNew("java.lang.IllegalArgumentException",
                             std::string(call) + " with " + method->owner + "." + method->name + ", not a static method");
        return false;
    }
    return true;
}

// The typed call forms check the method's return type: a mismatch is a Java error, not a silent cast.
bool ReturnIs(const JavaMethodID& method, std::initializer_list<char> kinds, const char* call) {
    // Callers make the call check first, and that already reports a null id. This line only
    // protects the dereference below.
    if (!method) return true;
    // The first letter is enough to tell the kinds apart: "Ljava/lang/String;" counts as 'L' and
    // "[B" as '['.
    char r = method->signature.returnType()[0];
    for (char k : kinds)
        if (k == r) return true;
    JavaNative::ThrowNew("java.lang.IllegalArgumentException", std::string(call) + " used for " + method->owner + "." +
                                                                   method->name + method->signature.text());
    return false;
}

// Checks a field id alone, without the object or class it is used on. On true the field is not
// null, which callers rely on when they dereference it.
bool FieldIs(const JavaFieldID& field, bool isStatic, std::initializer_list<char> kinds, const char* call) {
    if (!field) {
        JavaNative::ThrowNew("java.lang.NoSuchFieldError", std::string(call) + " with a null field id");
        return false;
    }
    if (field->isStatic != isStatic) {
        JavaNative::ThrowNew("java.lang.IllegalArgumentException", std::string(call) + " with " + field->owner + "." +
                                                                       field->name + (isStatic ? ", not a static field" : ", a static field"));
        return false;
    }
    // An empty list means untyped access, as in GetField and SetField: any field type passes.
    if (kinds.size() == 0) return true;
    char d = field->descriptor[0];
    for (char k : kinds)
        if (k == d) return true;
    JavaNative::ThrowNew("java.lang.IllegalArgumentException", std::string(call) + " used for " + field->owner + "." +
                                                                   field->name + " of type " + field->descriptor);
    return false;
}

// Checks the object side of an instance field access. A null field id passes here, because FieldIs
// runs next and reports it.
bool CheckFieldObject(const JavaObject& object, const JavaFieldID& field, const char* call) {
    CheckPending(call);
    if (!CheckObject(object, call)) return false;
    if (field && !JavaRuntime::IsAssignable(*object.instance()->cls, field->owner)) {
        JavaNative::ThrowNew("java.lang.IllegalArgumentException", std::string(call) + ": an object of " +
                                                                       object.ClassName() + " has no field " +
                                                                       field->owner + "." + field->name);
        return false;
    }
    return true;
}

// A refused call yields the zero of the method's own return type, not of the type the caller asked
// for. That is why the typed forms test the kind of the result before they read it.
JavaValue Instance(const JavaObject& o, const JavaMethodID& m, JavaNative::Args a, std::initializer_list<char> kinds,
                   const char* call) {
    // The || stops at the first failed check, so ReturnIs cannot replace the error that
    // CheckInstanceCall raised.
    if (!CheckInstanceCall(o, m, call) || !ReturnIs(m, kinds, call)) return m ? JavaValue::ZeroOf(m->signature.returnType()) : JavaValue();
    return JavaRuntime::Invoke(o, *m, a);
}

JavaValue Static(const JavaClass& c, const JavaMethodID& m, JavaNative::Args a, std::initializer_list<char> kinds,
                 const char* call) {
    // Same order as for instance calls: the return type is looked at only after the id is known to
    // be usable.
    if (!CheckStaticCall(c, m, call) || !ReturnIs(m, kinds, call)) return m ? JavaValue::ZeroOf(m->signature.returnType()) : JavaValue();
    return JavaRuntime::Invoke(JavaObject(), *m, a);
}

JavaValue ReadInstanceField(const JavaObject& o, const JavaFieldID& f, std::initializer_list<char> kinds, const char* call) {
    // With a null id there is no descriptor to take a zero from, so a default JavaValue is
    // returned.
    if (!CheckFieldObject(o, f, call) || !FieldIs(f, false, kinds, call)) return f ? JavaValue::ZeroOf(f->descriptor) : JavaValue();
    return JavaRuntime::ReadField(o, *f.get());
}

void WriteInstanceField(const JavaObject& o, const JavaFieldID& f, const JavaValue& v, std::initializer_list<char> kinds,
                        const char* call) {
    // A refused write leaves the field as it was; the pending exception is the only sign of it, as
    // nothing is returned.
    if (!CheckFieldObject(o, f, call) || !FieldIs(f, false, kinds, call)) return;
    JavaRuntime::WriteField(o, *f.get(), v);
}

JavaValue ReadStaticField(const JavaClass& c, const JavaFieldID& f, std::initializer_list<char> kinds, const char* call) {
    CheckPending(call);
    // Comes before the class test, so that the field is known to exist when its descriptor is read
    // for the zero value below.
    if (!FieldIs(f, true, kinds, call)) return f ? JavaValue::ZeroOf(f->descriptor) : JavaValue();
    if (!c) {
        JavaNative::ThrowNew("java.lang.NullPointerException", std::string(call) + " on a null class reference");
        return JavaValue::ZeroOf(f->descriptor);
    }
    // A static field's value is stored in the field entry itself, so no object is needed to read
    // it.
    return f->value;
}

}  // namespace

// ---------------------------------------------------------------- classes and objects

JavaClass JavaNative::FindClass(const std::string& name) {
    CheckPending("FindClass");
    // Find reports an unknown class by a null result without an exception, so the exception is
    // raised here.
    JavaClass cls = JavaClass::Find(name);
    if (!cls) {
        std::string dotted = name;
        for (char& c : dotted)
            if (c == '/') c = '.';
        ThrowNew("java.lang.ClassNotFoundException", dotted);
    }
    return cls;
}

// Gives the class the object was created with. For a null object the result is a null class with a
// NullPointerException pending.
JavaClass JavaNative::GetObjectClass(const JavaObject& object) {
    if (!CheckObject(object, "GetObjectClass")) return JavaClass();
    return JavaClass(object.instance()->cls);
}

bool JavaNative::IsInstanceOf(const JavaObject& object, const JavaClass& cls) {
    if (!object) return true;  // null is an instance of every class, as in JNI
    // A null class gives false for an object that is not null; no exception is raised.
    return cls && JavaRuntime::IsAssignable(*object.instance()->cls, cls.name());
}

// Checks class, constructor and interface in turn, then creates the object and runs the
// constructor on it. A null result goes with a pending exception.
JavaObject JavaNative::NewObject(const JavaClass& cls, const JavaMethodID& constructor, Args args) {
    CheckPending("NewObject");
    if (!cls) {
        ThrowNew("java.lang.NullPointerException", "NewObject on a null class reference");
        return JavaObject();
    }
    // The owner must be this very class, since constructors are not inherited in Java. An
    // assignability test would let a superclass constructor through.
    if (!constructor || constructor->name != "<init>" || constructor->owner != cls.name()) {
        ThrowNew("java.lang.IllegalArgumentException", "NewObject of " + cls.name() + " without one of its constructors");
        return JavaObject();
    }
    if (cls.IsInterface()) {
        ThrowNew("java.lang.InstantiationException", cls.name());
        return JavaObject();
    }
    JavaObject object = JavaRuntime::NewInstance(cls.definition());
    JavaRuntime::Invoke(object, *constructor, args);
    // The constructor's result is not looked at; failure shows only as a pending exception. The
    // object is then withheld, because its constructor may have stopped halfway.
    if (ExceptionCheck()) return JavaObject();
    return object;
}

// ---------------------------------------------------------------- ids

namespace {

// Shared by both method lookups. A failed static lookup of run with "()V" in com.foo.Bar reports:
// no static method "Lcom/foo/Bar;.run()V".
JavaMethodID LookUpMethod(const JavaClass& cls, const std::string& name, const std::string& signature, bool isStatic) {
    const char* call = isStatic ? "GetStaticMethodID" : "GetMethodID";
    CheckPending(call);
    if (!cls) {
        JavaNative::ThrowNew("java.lang.NullPointerException", std::string(call) + " on a null class reference");
        return JavaMethodID();
    }
    auto m = JavaRuntime::FindMethod(*cls.definition(), name, signature, isStatic);
    if (!m) {
        JavaNative::ThrowNew("java.lang.NoSuchMethodError", std::string(isStatic ? "no static method \"" : "no method \"") +
                                                               Slashed("L" + cls.name() + ";") + "." + name + signature + "\"");
        return JavaMethodID();
    }
    return JavaMethodID(m);
}

JavaFieldID LookUpField(const JavaClass& cls, const std::string& name, const std::string& descriptor, bool isStatic) {
    const char* call = isStatic ? "GetStaticFieldID" : "GetFieldID";
    CheckPending(call);
    if (!cls) {
        JavaNative::ThrowNew("java.lang.NullPointerException", std::string(call) + " on a null class reference");
        return JavaFieldID();
    }
    auto f = JavaRuntime::FindField(*cls.definition(), name, isStatic);
    // The lookup goes by name, and the descriptor must then be equal. Asking for "J" on an "I"
    // field fails here, while GetStatic with code 'J' accepts it.
    if (!f || f->descriptor != descriptor) {
        JavaNative::ThrowNew("java.lang.NoSuchFieldError", std::string(isStatic ? "no static \"" : "no \"") + descriptor +
                                                              "\" field \"" + name + "\" in class \"" +
                                                              Slashed("L" + cls.name() + ";") + "\"");
        return JavaFieldID();
    }
    return JavaFieldID(f);
}

}  // namespace

// The id is for instance methods and constructors; a static method of the same name needs
// GetStaticMethodID, as the two lookups differ in the static flag.
JavaMethodID JavaNative::GetMethodID(const JavaClass& cls, const std::string& name, const std::string& signature) {
    return LookUpMethod(cls, name, signature, false);
}
JavaMethodID JavaNative::GetStaticMethodID(const JavaClass& cls, const std::string& name, const std::string& signature) {
    return LookUpMethod(cls, name, signature, true);
}
JavaFieldID JavaNative::GetFieldID(const JavaClass& cls, const std::string& name, const std::string& descriptor) {
    return LookUpField(cls, name, descriptor, false);
}
JavaFieldID JavaNative::GetStaticFieldID(const JavaClass& cls, const std::string& name, const std::string& descriptor) {
    return LookUpField(cls, name, descriptor, true);
}

// ---------------------------------------------------------------- calls

JavaValue JavaNative::CallMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    // Lists the letters of the void, primitive, object and array types, so the return check does
    // not restrict this untyped form.
    return Instance(o, m, a, {'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D', 'L', '['}, "CallMethod");
}
// Takes methods with a result as well; the result is dropped.
void JavaNative::CallVoidMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    Instance(o, m, a, {'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D', 'L', '['}, "CallVoidMethod");
}
bool JavaNative::CallBooleanMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    JavaValue r = Instance(o, m, a, {'Z'}, "CallBooleanMethod");
    // The kind is tested before the value is read, because a refused call may return the zero of
    // another type.
    return r.kind() == JavaValue::Kind::Boolean && r.Bool();
}
// Only "I" methods are accepted. A method returning "S" raises IllegalArgumentException here,
// although a call by name with code 'I' takes it.
int32_t JavaNative::CallIntMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    JavaValue r = Instance(o, m, a, {'I'}, "CallIntMethod");
    return r.kind() == JavaValue::Kind::Int ? r.Int() : 0;
}
int64_t JavaNative::CallLongMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    JavaValue r = Instance(o, m, a, {'J'}, "CallLongMethod");
    return r.kind() == JavaValue::Kind::Long ? r.Long() : 0;
}
float JavaNative::CallFloatMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    JavaValue r = Instance(o, m, a, {'F'}, "CallFloatMethod");
    return r.kind() == JavaValue::Kind::Float ? r.Float() : 0.0f;
}
double JavaNative::CallDoubleMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    JavaValue r = Instance(o, m, a, {'D'}, "CallDoubleMethod");
    return r.kind() == JavaValue::Kind::Double ? r.Double() : 0.0;
}
JavaValue JavaNative::CallObjectMethod(const JavaObject& o, const JavaMethodID& m, Args a) {
    JavaValue r = Instance(o, m, a, {'L', '['}, "CallObjectMethod");
    // A void value is turned into a null reference, so that callers can treat the result as an
    // object.
    return r.IsVoid() ? JavaValue(nullptr) : r;
}

JavaValue JavaNative::CallStaticMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    return Static(c, m, a, {'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D', 'L', '['}, "CallStaticMethod");
}
void JavaNative::CallStaticVoidMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    Static(c, m, a, {'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D', 'L', '['}, "CallStaticVoidMethod");
}
// The typed static forms follow the instance ones: one accepted letter, then a kind test that
// turns a refused call into false or zero.
bool JavaNative::CallStaticBooleanMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    JavaValue r = Static(c, m, a, {'Z'}, "CallStaticBooleanMethod");
    return r.kind() == JavaValue::Kind::Boolean && r.Bool();
}
int32_t JavaNative::CallStaticIntMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    JavaValue r = Static(c, m, a, {'I'}, "CallStaticIntMethod");
    return r.kind() == JavaValue::Kind::Int ? r.Int() : 0;
}
int64_t JavaNative::CallStaticLongMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    JavaValue r = Static(c, m, a, {'J'}, "CallStaticLongMethod");
    return r.kind() == JavaValue::Kind::Long ? r.Long() : 0;
}
float JavaNative::CallStaticFloatMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    JavaValue r = Static(c, m, a, {'F'}, "CallStaticFloatMethod");
    return r.kind() == JavaValue::Kind::Float ? r.Float() : 0.0f;
}
JavaValue JavaNative::CallStaticObjectMethod(const JavaClass& c, const JavaMethodID& m, Args a) {
    JavaValue r = Static(c, m, a, {'L', '['}, "CallStaticObjectMethod");
    // Void becomes a null reference, as in CallObjectMethod.
    return r.IsVoid() ? JavaValue(nullptr) : r;
}

// ---------------------------------------------------------------- fields

JavaValue JavaNative::GetField(const JavaObject& o, const JavaFieldID& f) { return ReadInstanceField(o, f, {}, "GetField"); }
// The empty list skips the type check of FieldIs, so the value goes to JavaRuntime::WriteField as
// it was given.
void JavaNative::SetField(const JavaObject& o, const JavaFieldID& f, const JavaValue& v) { WriteInstanceField(o, f, v, {}, "SetField"); }
// The typed getters accept one field type each and fall back to false or zero when the value has
// another kind, which happens after a refused read.
bool JavaNative::GetBooleanField(const JavaObject& o, const JavaFieldID& f) {
    JavaValue v = ReadInstanceField(o, f, {'Z'}, "GetBooleanField");
    return v.kind() == JavaValue::Kind::Boolean && v.Bool();
}
int32_t JavaNative::GetIntField(const JavaObject& o, const JavaFieldID& f) {
    JavaValue v = ReadInstanceField(o, f, {'I'}, "GetIntField");
    return v.kind() == JavaValue::Kind::Int ? v.Int() : 0;
}
int64_t JavaNative::GetLongField(const JavaObject& o, const JavaFieldID& f) {
    JavaValue v = ReadInstanceField(o, f, {'J'}, "GetLongField");
    return v.kind() == JavaValue::Kind::Long ? v.Long() : 0;
}
float JavaNative::GetFloatField(const JavaObject& o, const JavaFieldID& f) {
    JavaValue v = ReadInstanceField(o, f, {'F'}, "GetFloatField");
    return v.kind() == JavaValue::Kind::Float ? v.Float() : 0.0f;
}
double JavaNative::GetDoubleField(const JavaObject& o, const JavaFieldID& f) {
    JavaValue v = ReadInstanceField(o, f, {'D'}, "GetDoubleField");
    return v.kind() == JavaValue::Kind::Double ? v.Double() : 0.0;
}
JavaValue JavaNative::GetObjectField(const JavaObject& o, const JavaFieldID& f) {
    return ReadInstanceField(o, f, {'L', '['}, "GetObjectField");
}
void JavaNative::SetBooleanField(const JavaObject& o, const JavaFieldID& f, bool v) { WriteInstanceField(o, f, v, {'Z'}, "SetBooleanField"); }
// The letter must match the field exactly: on a "J" field this raises IllegalArgumentException and
// writes nothing, with no widening from int to long.
void JavaNative::SetIntField(const JavaObject& o, const JavaFieldID& f, int32_t v) { WriteInstanceField(o, f, v, {'I'}, "SetIntField"); }
void JavaNative::SetLongField(const JavaObject& o, const JavaFieldID& f, int64_t v) { WriteInstanceField(o, f, v, {'J'}, "SetLongField"); }
void JavaNative::SetFloatField(const JavaObject& o, const JavaFieldID& f, float v) { WriteInstanceField(o, f, v, {'F'}, "SetFloatField"); }
void JavaNative::SetDoubleField(const JavaObject& o, const JavaFieldID& f, double v) { WriteInstanceField(o, f, v, {'D'}, "SetDoubleField"); }
void JavaNative::SetObjectField(const JavaObject& o, const JavaFieldID& f, const JavaValue& v) {
    WriteInstanceField(o, f, v, {'L', '['}, "SetObjectField");
}

JavaValue JavaNative::GetStaticField(const JavaClass& c, const JavaFieldID& f) { return ReadStaticField(c, f, {}, "GetStaticField"); }
// Makes the same checks as ReadStaticField in the same order, so with both a null id and a null
// class the id is what gets reported.
void JavaNative::SetStaticField(const JavaClass& c, const JavaFieldID& f, const JavaValue& v) {
    CheckPending("SetStaticField");
    if (!FieldIs(f, true, {}, "SetStaticField")) return;
    if (!c) {
        ThrowNew("java.lang.NullPointerException", "SetStaticField on a null class reference");
        return;
    }
    // The null object stands for the missing instance; the field entry alone says where the value
    // goes.
    JavaRuntime::WriteField(JavaObject(), *f.get(), v);
}
int32_t JavaNative::GetStaticIntField(const JavaClass& c, const JavaFieldID& f) {
    JavaValue v = ReadStaticField(c, f, {'I'}, "GetStaticIntField");
    return v.kind() == JavaValue::Kind::Int ? v.Int() : 0;
}
JavaValue JavaNative::GetStaticObjectField(const JavaClass& c, const JavaFieldID& f) {
    return ReadStaticField(c, f, {'L', '['}, "GetStaticObjectField");
}

// ---------------------------------------------------------------- exceptions

bool JavaNative::ExceptionCheck() { return static_cast<bool>(t_Pending); }
// Leaves the exception pending. A caller that has dealt with it must still call ExceptionClear, or
// the next checked call logs it.
JavaObject JavaNative::ExceptionOccurred() { return t_Pending; }
void JavaNative::ExceptionClear() { t_Pending = JavaObject(); }

void JavaNative::ExceptionDescribe() {
    if (!t_Pending) return;
    // The handle keeps the exception for the text below while the pending slot is emptied.
    // Describing therefore also clears, as JNI's ExceptionDescribe does.
    JavaObject t = t_Pending;
    t_Pending = JavaObject();
    std::string m = JavaRuntime::ThrowableMessage(t);
    Log::Error("Java exception: " + t.ClassName() + (m.empty() ? "" : ": " + m));
}

// Replaces whatever was pending. It only records the exception; control returns to the C++ caller
// as usual.
void JavaNative::Throw(const JavaObject& throwable) {
    if (!throwable) {
        // Storing null would read as nothing pending and lose the error, so a NullPointerException
        // takes its place.
        t_Pending = JavaRuntime::NewThrowable("java.lang.NullPointerException", "throw with a null exception");
        return;
    }
    t_Pending = throwable;
}

// The checks in the helpers above report through here. As it returns normally, each of them must
// leave by itself after calling it.
void JavaNative::ThrowNew(const std::string& className, const std::string& message) {
    t_Pending = JavaRuntime::NewThrowable(className, message);
}

}  // namespace engine
