/*
 * Keeps the method found for one object together with the revision it was found at, and looks it
 * up again only when the revision differs.
 */
#include "engine/java/JavaBoundMethod.h"

#include "engine/java/JavaInstance.h"
#include "engine/java/JavaNative.h"
#include "engine/java/JavaRuntime.h"

namespace engine {

JavaBoundMethod::JavaBoundMethod(JavaObject self, JavaMethodID method)
    : m_Self(std::move(self)), m_Method(std::move(method)) {
    Resolve();
}

void JavaBoundMethod::Resolve() {
    m_Revision = FakeJavaClass::Revision();
    m_Target = JavaMethodID();
    // The target stays null here, which sends Call down the raw path, where these same conditions
    // become Java errors.
    if (!m_Self || !m_Method || m_Method->isStatic || m_Method->name == "<init>" ||
        !JavaRuntime::IsAssignable(*m_Self.instance()->cls, m_Method->owner))
        return;
    std::shared_ptr<FakeJavaClass::Method> overriding = JavaRuntime::OverrideOf(m_Self, *m_Method);
    m_Target = overriding ? JavaMethodID(std::move(overriding)) : m_Method;
}

JavaValue JavaBoundMethod::Call(std::span<const JavaValue> args) {
    // Must run before m_Target is read: a changed class can bring another override.
    if (m_Revision != FakeJavaClass::Revision()) Resolve();
    if (!m_Target || JavaNative::ExceptionCheck()) return JavaNative::CallMethod(m_Self, m_Method, args);
    return JavaRuntime::InvokeResolved(m_Self, *m_Method, *m_Target, args);
}

}  // namespace engine
