#pragma once
// A Java exception seen from C++. The high-level bridge (JavaClass, JavaObject)
// throws it when a call raises a Java exception, and clears the exception on the
// Java side. A fake class's body throws it to raise a Java exception.
//   what(): "java.lang.ClassNotFoundException: com.foo.Bar" (Java's own text form)
#include <stdexcept>
#include <string>

#include "engine/java/JavaObject.h"

namespace engine {

class JavaException : public std::runtime_error {
public:
    JavaException(std::string className, std::string message);
    // From a thrown Java object (a java.lang.Throwable).
    explicit JavaException(const JavaObject& throwable);

    const std::string& className() const { return m_ClassName; }  // "java.lang.NoSuchMethodError"
    const std::string& message() const { return m_Message; }
    // The Java exception object; null for one made in C++ that was never raised in Java.
    const JavaObject& throwable() const { return m_Throwable; }

private:
    std::string m_ClassName;
    std::string m_Message;
    JavaObject m_Throwable;
};

}  // namespace engine
