/*
 * Turns its object about the forward axis each frame, scaling speed by elapsed time so frame rate
 * cancels out.
 */
#include "core/Rotate.h"

#include "engine/ComponentType.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void Rotate::DeclareFields(engine::FieldTable<Rotate>& fields) { fields.Add("speed", &Rotate::speed); }

void Rotate::Update() { transform().Rotate(engine::Vector3::forward() * (speed * engine::Time::deltaTime())); }

JETRACE_COMPONENT(Rotate)
