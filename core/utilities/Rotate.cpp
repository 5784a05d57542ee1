/*
 * Turns the object each update by speed times the frame's delta time, so the rate doesn't depend
 * on frame rate.
 */
#include "core/utilities/Rotate.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"

void Rotate::DeclareFields(engine::FieldTable<Rotate>& fields) { fields.Add("speed", &Rotate::speed); }

void Rotate::Update() { transform().Rotate(engine::Vector3::forward() * (speed * engine::Time::deltaTime())); }

JETRACE_COMPONENT(Rotate)
