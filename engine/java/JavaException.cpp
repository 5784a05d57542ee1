/*
 * Builds the text of what() and keeps class name and message apart from it, taken from strings or
 * from a Java throwable.
 */
#include "engine/java/JavaException.h"

#include "engine/java/JavaRuntime.h"

namespace engine {
namespace {

std::string TextOf(const std::string& className, const std::string& message) {
    return message.empty() ? className : className + ": " + message;
}

}  // namespace

// The base class is initialised first, so TextOf reads both strings before they are moved.
JavaException::JavaException(std::string className, std::string message)
    : std::runtime_error(TextOf(className, message)), m_ClassName(std::move(className)), m_Message(std::move(message)) {}

JavaException::JavaException(const JavaObject& throwable)
    : std::runtime_error(TextOf(throwable.ClassName(), JavaRuntime::ThrowableMessage(throwable))),
      m_ClassName(throwable.ClassName()),
      m_Message(JavaRuntime::ThrowableMessage(throwable)),
      m_Throwable(throwable) {}

}  // namespace engine
