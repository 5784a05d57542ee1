/*
 * Supplies the steps around a bridge call made by name. A caller first clears a stale exception,
 * then resolves the member, lets JavaRuntime run it, and finally rethrows what became pending. The
 * pending exception is held by JavaNative, so the helpers here read and clear it there. Lookup and
 * type failures are thrown directly as JavaException.
 */
#include "engine/java/JavaCallSupport.h"

#include "engine/utilities/Log.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaNative.h"
#include "engine/java/JavaRuntime.h"

namespace engine {

namespace detail {

// Tells whether a descriptor can serve the asked result code. Boxed types count, and so do some
// narrower primitives: code 'J' takes "I", but code 'I' refuses "J".
bool JavaResultMatches(char code, const std::string& d) {
    // Stands before the empty check, so '*' accepts even an empty descriptor.
    if (code == '*') return true;
    if (d.empty()) return false;
    switch (code) {
        case 'Z': return d == "Z" || d == "Ljava/lang/Boolean;";
        case 'I': return d == "I" || d == "S" || d == "B" || d == "C" || d == "Ljava/lang/Integer;";
        case 'J': return d == "J" || d == "I" || d == "Ljava/lang/Long;";
        case 'F': return d == "F" || d == "Ljava/lang/Float;";
        case 'D': return d == "D" || d == "F" || d == "Ljava/lang/Double;";
        case 'T': return d == "Ljava/lang/String;" || d == "Ljava/lang/CharSequence;";
        // Strings are refused because they have their own code 'T', and arrays fail because their
        // descriptors begin with '['.
        case 'L': return d[0] == 'L' && d != "Ljava/lang/String;";
        case '[': return d == "[B";
        default: return false;
    }
}

// Builds a signature for error texts from the arguments and the asked code. Without arguments,
// code 'T' gives "()Ljava/lang/String;" and '*' gives "()?", as no result type was asked for.
std::string JavaAskedSignature(std::span<const JavaValue> args, char code) {
    std::string s = "(";
    for (const auto& a : args) s += a.Descriptor();
    s += ")";
    switch (code) {
        case '*': s += "?"; break;
        case 'T': s += "Ljava/lang/String;"; break;
        case 'L': s += "Ljava/lang/Object;"; break;
        case '[': s += "[B"; break;
        default: s += code;
    }
    return s;
}

void ClearStaleException(const std::string& what) {
    if (!JavaNative::ExceptionCheck()) return;
    // Taken before the clear, because the log line still needs the class name and message.
    JavaObject stale = JavaNative::ExceptionOccurred();
    JavaNative::ExceptionClear();
    Log::Error("Java bridge: " + stale.ClassName() + " (" + JavaRuntime::ThrowableMessage(stale) +
               ") was left pending before " + what + "; cleared");
}

void RethrowPending() {
    if (!JavaNative::ExceptionCheck()) return;
    JavaObject t = JavaNative::ExceptionOccurred();
    // Cleared before the throw, so that the exception travels in C++ alone and the next call does
    // not find it pending.
    JavaNative::ExceptionClear();
    throw JavaException(t);
}

std::shared_ptr<FakeJavaClass::Method> Resolve(const FakeJavaClass& cls, const std::string& name,
                                               const std::string* signature, char result,
                                               std::span<const JavaValue> args, bool isStatic) {
    if (signature) {
        auto m = JavaRuntime::FindMethod(cls, name, *signature, isStatic);
        // A method with the right signature but an unsuitable result counts as not found.
        return m && JavaResultMatches(result, m->signature.returnType()) ? m : nullptr;
    }
    // The first fitting method wins, so the order of MethodsNamed decides between overloads that
    // take the same arguments.
    for (auto& m : JavaRuntime::MethodsNamed(cls, name, isStatic))
        if (m->signature.AcceptsArguments(args.data(), args.size()) && JavaResultMatches(result, m->signature.returnType()))
            return m;
    return nullptr;
}

[[noreturn]] void NoSuchMethod(const FakeJavaClass& cls, const std::string& name, const std::string* signature,
                               char result, std::span<const JavaValue> args, bool isStatic) {
    std::string sig = signature ? *signature : JavaAskedSignature(args, result);
    throw JavaException("java.lang.NoSuchMethodError", std::string(isStatic ? "no static method " : "no method ") +
                                                           cls.name() + "." + name + sig);
}

JavaValue CheckedField(const FakeJavaClass& cls, const JavaObject& object, const std::string& name, bool isStatic,
                       char result) {
    auto f = JavaRuntime::FindField(cls, name, isStatic);
    if (!f || !JavaResultMatches(result, f->descriptor))
        throw JavaException("java.lang.NoSuchFieldError", std::string(isStatic ? "no static field " : "no field ") +
                                                              cls.name() + "." + name +
                                                              (f ? " of the asked type (it is " + f->descriptor + ")" : ""));
    return JavaRuntime::ReadField(object, *f);
}

void CheckedSet(const FakeJavaClass& cls, const JavaObject& object, const std::string& name, bool isStatic,
                const JavaValue& value) {
    auto f = JavaRuntime::FindField(cls, name, isStatic);
    if (!f || !JavaSignature::Accepts(f->descriptor, value))
        throw JavaException("java.lang.NoSuchFieldError", std::string(isStatic ? "no static field " : "no field ") +
                                                              cls.name() + "." + name + " of type " + value.Descriptor());
    JavaRuntime::WriteField(object, *f, value);
    RethrowPending();
}

}  // namespace detail

}  // namespace engine
