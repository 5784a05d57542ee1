/*
 * Lets C++ code implement a Java interface, by subclassing or through a single function that
 * receives the method name and arguments. Object() creates the Java-side instance on demand and
 * attaches the proxy to it. While that instance lives, later calls return the same one.
 */
#include "engine/java/JavaProxy.h"

#include <stdexcept>

#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaRuntime.h"

namespace engine {
namespace {

class FunctionProxy : public JavaProxy {
public:
    FunctionProxy(std::string interfaceName, Function function)
        : JavaProxy(std::move(interfaceName)), m_Function(std::move(function)) {}
    JavaValue Invoke(const std::string& method, std::span<const JavaValue> args) override {
        // An empty function falls back to the base, giving NoSuchMethodError instead of
        // std::bad_function_call.
        return m_Function ? m_Function(method, args) : JavaProxy::Invoke(method, args);
    }

private:
    Function m_Function;
};

}  // namespace

JavaProxy::JavaProxy(std::string interfaceName) : m_Interface(std::move(interfaceName)) {
    // "com/foo/Bar" becomes "com.foo.Bar", the form used for the lookup and in messages.
    for (char& c : m_Interface)
        if (c == '/') c = '.';
}

JavaProxy::~JavaProxy() = default;

JavaValue JavaProxy::Invoke(const std::string& method, std::span<const JavaValue> args) {
    throw JavaException("java.lang.NoSuchMethodError", "the proxy of " + m_Interface + " does not implement " + method);
}

JavaObject JavaProxy::Object() {
    // Held to the end, so two threads can't each create an instance.
    std::lock_guard lock(m_Mutex);
    if (auto existing = m_Object.lock()) return JavaObject(existing);
    auto cls = JavaRuntime::Find(m_Interface);
    if (!cls) throw JavaException("java.lang.ClassNotFoundException", m_Interface);
    if (!cls->isInterface()) throw JavaException("java.lang.IllegalArgumentException", m_Interface + " is not an interface");
    // Empty when no shared_ptr owns the proxy, which includes calls from a constructor.
    std::shared_ptr<JavaProxy> self = weak_from_this().lock();
    if (!self) throw std::logic_error("a JavaProxy for " + m_Interface + " must be owned by a std::shared_ptr");
    JavaObject object = JavaRuntime::NewInstance(cls);
    object.instance()->proxy = std::move(self);
    // Set last: if a step above throws, the next call starts afresh.
    m_Object = object.instance();
    return object;
}

std::shared_ptr<JavaProxy> JavaProxy::FromFunction(std::string interfaceName, Function function) {
    return std::make_shared<FunctionProxy>(std::move(interfaceName), std::move(function));
}

}  // namespace engine
