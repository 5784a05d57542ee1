/*
 * Performs static calls, static field access and construction on a class reference. Each of these
 * refuses a null class, clears a stale exception, and then resolves the member through the detail
 * helpers. Failures leave as JavaException.
 */
#include "engine/java/JavaClass.h"

#include "engine/java/JavaCallSupport.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"

namespace engine {

JavaClass::JavaClass(const std::string& name) : m_Class(JavaRuntime::Find(name)) {
    if (!m_Class) {
        // The message has dots whichever form was passed: "com/foo/Bar" is reported as
        // "com.foo.Bar".
        std::string dotted = name;
        for (char& c : dotted)
            if (c == '/') c = '.';
        throw JavaException("java.lang.ClassNotFoundException", dotted);
    }
}

JavaClass JavaClass::Find(const std::string& name) { return JavaClass(JavaRuntime::Find(name)); }

const std::string& JavaClass::name() const {
    // Static, so that the reference returned for a null class stays valid.
    static const std::string none;
    return m_Class ? m_Class->name() : none;
}

bool JavaClass::IsInterface() const { return m_Class && m_Class->isInterface(); }

bool JavaClass::IsAssignableTo(const std::string& className) const {
    return m_Class && JavaRuntime::IsAssignable(*m_Class, className);
}

JavaValue JavaClass::InvokeStatic(const std::string& method, const std::string* signature, char result,
                                  std::span<const JavaValue> args) const {
    if (!m_Class)
        throw JavaException("java.lang.NullPointerException", "Attempt to invoke static method '" + method + "' on a null class");
    detail::ClearStaleException(method);
    auto m = detail::Resolve(*m_Class, method, signature, result, args, true);
    if (!m) detail::NoSuchMethod(*m_Class, method, signature, result, args, true);
    JavaValue r = JavaRuntime::Invoke(JavaObject(), *m, args);
    // Comes before the return, so a raised exception takes the place of the result.
    detail::RethrowPending();
    return r;
}

JavaValue JavaClass::GetStaticField(const std::string& field, char result) const {
    if (!m_Class) throw JavaException("java.lang.NullPointerException", "Attempt to read static field '" + field + "' of a null class");
    detail::ClearStaleException(field);
    return detail::CheckedField(*m_Class, JavaObject(), field, true, result);
}

void JavaClass::SetStaticField(const std::string& field, const JavaValue& value) const {
    if (!m_Class) throw JavaException("java.lang.NullPointerException", "Attempt to write static field '" + field + "' of a null class");
    detail::ClearStaleException(field);
    detail::CheckedSet(*m_Class, JavaObject(), field, true, value);
}

JavaObject JavaClass::Construct(std::span<const JavaValue> args) const {
    if (!m_Class) throw JavaException("java.lang.NullPointerException", "Attempt to construct an object of a null class");
    if (m_Class->isInterface()) throw JavaException("java.lang.InstantiationException", m_Class->name());
    detail::ClearStaleException("<init>");
    // '*' leaves the constructor's return type out of the match. JavaResultMatches knows no code
    // 'V', which serves below for the error text alone: without arguments it reads "()V".
    auto m = detail::Resolve(*m_Class, "<init>", nullptr, '*', args, false);
    if (!m) detail::NoSuchMethod(*m_Class, "<init>", nullptr, 'V', args, false);
    // The object must exist first, since the constructor body receives it as self. If the body
    // raises, RethrowPending throws and the object is not returned.
    JavaObject object = JavaRuntime::NewInstance(m_Class);
    JavaRuntime::Invoke(object, *m, args);
    detail::RethrowPending();
    return object;
}

}  // namespace engine
