/*
 * Turns the object by its own rotation speed each frame, independent of frame rate.
 */
#include "progression/chests/ChestHolderRotate.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"

JETRACE_COMPONENT(ChestHolderRotate)

void ChestHolderRotate::Update() { transform().Rotate(m_Rotation * engine::Time::deltaTime()); }
