#pragma once
// An instance method bound to one object for calls made again and again (a frame's call to
// an agent). The checks of a raw call and the search for the method that runs on the object
// are made once, and made again only after a class was defined or changed since
// (FakeJavaClass::Revision): a call then runs that method's body directly, with the
// arguments checked against the signature as a raw call checks them.
//
// Where the binding is not sound (a null object or id, a static method, an object of
// another class) or an exception is pending, a call is the raw JavaNative::CallMethod, so
// it reports just what a raw call reports.
#include <cstdint>
#include <span>

#include "engine/java/JavaMethodID.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaValue.h"

namespace engine {

class JavaBoundMethod {
public:
    JavaBoundMethod() = default;
    JavaBoundMethod(JavaObject self, JavaMethodID method);

    // The method's result, or its zero value with a Java exception pending.
    JavaValue Call(std::span<const JavaValue> args);

private:
    void Resolve();

    JavaObject m_Self;
    JavaMethodID m_Method;
    JavaMethodID m_Target;  // what runs on m_Self; null while the binding is not sound
    uint64_t m_Revision = 0;
};

}  // namespace engine
