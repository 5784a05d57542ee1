#pragma once
// A field looked up by name and type descriptor (the bridge's jfieldID). It stays
// valid for as long as it is held, also across a reset of the Java runtime.
#include <memory>

#include "engine/java/FakeJavaClass.h"

namespace engine {

class JavaFieldID {
public:
    JavaFieldID() = default;
    explicit JavaFieldID(std::shared_ptr<FakeJavaClass::Field> field) : m_Field(std::move(field)) {}
    explicit operator bool() const { return m_Field != nullptr; }
    FakeJavaClass::Field* get() const { return m_Field.get(); }
    FakeJavaClass::Field* operator->() const { return m_Field.get(); }
    bool operator==(const JavaFieldID& o) const { return m_Field == o.m_Field; }

private:
    std::shared_ptr<FakeJavaClass::Field> m_Field;
};

}  // namespace engine
