/*
 * Gives each object an increasing id, starting at 1, and a shared anchor that points back to it.
 * The destructor clears the anchor, so handles that outlive the object read as null.
 */
#include "engine/objects/Object.h"

#include "engine/objects/FieldTable.h"

namespace engine {
namespace {
uint64_t g_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Anchor(std::make_shared<ObjectAnchor>()) {
    m_Anchor->object = this;
}

Object::~Object() { m_Anchor->object = nullptr; }

std::string Object::TypeName() const { return DemangledName(typeid(*this)); }

std::string Object::ToString() const { return m_Name + " (" + TypeName() + ")"; }

bool IsLive(const Object* object) { return object != nullptr && object->anchor()->object != nullptr; }

}  // namespace engine
