#pragma once
// A method looked up by name and signature (the bridge's jmethodID). It stays valid
// for as long as it is held, also across a reset of the Java runtime.
#include <memory>

#include "engine/java/FakeJavaClass.h"

namespace engine {

class JavaMethodID {
public:
    JavaMethodID() = default;
    explicit JavaMethodID(std::shared_ptr<const FakeJavaClass::Method> method) : m_Method(std::move(method)) {}
    explicit operator bool() const { return m_Method != nullptr; }
    const FakeJavaClass::Method* get() const { return m_Method.get(); }
    const FakeJavaClass::Method* operator->() const { return m_Method.get(); }
    const FakeJavaClass::Method& operator*() const { return *m_Method; }
    bool operator==(const JavaMethodID& o) const { return m_Method == o.m_Method; }

private:
    std::shared_ptr<const FakeJavaClass::Method> m_Method;
};

}  // namespace engine
