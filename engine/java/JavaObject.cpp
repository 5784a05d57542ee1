/*
 * Carries out the untyped operations behind the JavaObject templates. Method calls and field
 * accesses take the same path: reject a null reference, clear a stale exception, then work by name
 * on the instance's own class. JavaClass does the construction.
 */
#include "engine/java/JavaObject.h"

#include "engine/java/JavaCallSupport.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaRuntime.h"

namespace engine {

JavaClass JavaObject::GetClass() const { return m_Instance ? JavaClass(m_Instance->cls) : JavaClass(); }

std::string JavaObject::ClassName() const { return m_Instance && m_Instance->cls ? m_Instance->cls->name() : std::string(); }

// A null reference is an instance of nothing, as with Java's instanceof.
bool JavaObject::IsInstanceOf(const std::string& className) const {
    return m_Instance && JavaRuntime::IsAssignable(*m_Instance->cls, className);
}

JavaValue JavaObject::Invoke(const std::string& method, const std::string* signature, char result,
                             std::span<const JavaValue> args) const {
    if (!m_Instance)
        throw JavaException("java.lang.NullPointerException",
                            "Attempt to invoke method '" + method + "' on a null object reference");
    // Must precede the call, so that RethrowPending below doesn't blame this method for an
    // exception left by earlier code.
    detail::ClearStaleException(method);
    // Call<int>("getWidth") arrives here with a null signature, result 'I' and no arguments.
    auto m = detail::Resolve(*m_Instance->cls, method, signature, result, args, false);
    // NoSuchMethod must not return, because m is dereferenced next.
    if (!m) detail::NoSuchMethod(*m_Instance->cls, method, signature, result, args, false);
    JavaValue r = JavaRuntime::Invoke(*this, *m, args);
    // Comes before the return, so a pending exception discards r.
    detail::RethrowPending();
    return r;
}

JavaValue JavaObject::GetField(const std::string& field, char result) const {
    if (!m_Instance)
        throw JavaException("java.lang.NullPointerException", "Attempt to read field '" + field + "' of a null object reference");
    detail::ClearStaleException(field);
    return detail::CheckedField(*m_Instance->cls, *this, field, false, result);
}

// Const because the write changes the Java object, not which instance this reference holds.
void JavaObject::SetField(const std::string& field, const JavaValue& value) const {
    if (!m_Instance)
        throw JavaException("java.lang.NullPointerException", "Attempt to write field '" + field + "' of a null object reference");
    detail::ClearStaleException(field);
    detail::CheckedSet(*m_Instance->cls, *this, field, false, value);
}

JavaObject JavaObject::Construct(const std::string& className, std::span<const JavaValue> args) {
    return JavaClass(className).Construct(args);
}

}  // namespace engine
