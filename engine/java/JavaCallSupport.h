#pragma once
// What the high-level bridge (JavaObject, JavaClass) shares: method resolution by
// name, checked field access, and the turning of pending Java exceptions into
// engine::JavaException. Engine-internal.
#include <memory>
#include <span>
#include <string>

#include "engine/java/FakeJavaClass.h"
#include "engine/java/JavaObject.h"

namespace engine::detail {

// Before a high-level call: an exception left pending by raw code is not this call's;
// it is written as an error line and cleared.
void ClearStaleException(const std::string& what);
// After a high-level call: a pending exception is cleared and thrown as JavaException.
void RethrowPending();
// The method a call means: with a signature, exactly that one; by name, the nearest
// one whose parameters take the arguments and whose result gives what was asked for.
std::shared_ptr<FakeJavaClass::Method> Resolve(const FakeJavaClass& cls, const std::string& name,
                                               const std::string* signature, char result,
                                               std::span<const JavaValue> args, bool isStatic);
// Throws java.lang.NoSuchMethodError.
[[noreturn]] void NoSuchMethod(const FakeJavaClass& cls, const std::string& name, const std::string* signature,
                               char result, std::span<const JavaValue> args, bool isStatic);
// Field access by name; java.lang.NoSuchFieldError when missing or of another type.
JavaValue CheckedField(const FakeJavaClass& cls, const JavaObject& object, const std::string& name, bool isStatic,
                       char result);
void CheckedSet(const FakeJavaClass& cls, const JavaObject& object, const std::string& name, bool isStatic,
                const JavaValue& value);

}  // namespace engine::detail
