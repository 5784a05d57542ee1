#pragma once
// A Java interface implemented in C++. Its Java object (Object()) can be passed
// wherever the interface is expected; every interface method called on it from Java
// arrives at Invoke with the method's name and arguments.
//
//   class Mimic : public engine::JavaProxy {
//   public:
//       Mimic() : JavaProxy("com.brakken.inputagent.AgentMimic") {}
//       engine::JavaValue Invoke(const std::string& method, std::span<const engine::JavaValue> args) override;
//   };
//   auto mimic = std::make_shared<Mimic>();
//   agentClass.CallStatic<engine::JavaObject>("build", mimic);
//
// A proxy must be owned by a std::shared_ptr; the Java object keeps it alive. Invoke
// raises a Java exception by throwing engine::JavaException.
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "engine/java/JavaObject.h"

namespace engine {

class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
public:
    using Function = std::function<JavaValue(const std::string& method, std::span<const JavaValue> args)>;

    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy();
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& interfaceName() const { return m_Interface; }

    // The default answers java.lang.NoSuchMethodError.
    virtual JavaValue Invoke(const std::string& method, std::span<const JavaValue> args);

    // The proxy's Java object, the same one on every call while it lives. Throws
    // JavaException (ClassNotFoundException) when the interface does not exist.
    JavaObject Object();

    // A proxy answering through a function.
    static std::shared_ptr<JavaProxy> FromFunction(std::string interfaceName, Function function);

private:
    std::string m_Interface;
    std::mutex m_Mutex;
    std::weak_ptr<JavaInstance> m_Object;
};

}  // namespace engine
