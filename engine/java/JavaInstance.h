#pragma once
// The storage of one object of the stand-in Java runtime (engine-internal; the
// bridge hands out JavaObject handles to it).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/java/FakeJavaClass.h"
#include "engine/java/JavaValue.h"

namespace engine {

class JavaProxy;

struct JavaInstance {
    std::shared_ptr<FakeJavaClass> cls;
    // Instance field values by field entry; a field not stored yet has its initial value.
    std::unordered_map<const FakeJavaClass::Field*, JavaValue> fields;
    // Set for the object of an interface proxy: it answers the interface's methods.
    std::shared_ptr<JavaProxy> proxy;
    uint64_t id = 0;
};

}  // namespace engine
