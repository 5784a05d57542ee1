/*
 * A static front that holds no state: calls end at the one PhysicsWorld, which owns the settings
 * and runs the step. Gravity and layer numbers are checked here first; ray casts, settings and
 * step lengths pass through as given.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/utilities/Log.h"

namespace engine {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().settings().gravity; }

void Physics::setGravity(Vector3 g) {
    // One NaN or infinite component refuses the whole vector, and the old gravity stays.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Log::Error("Physics: refused a non-finite gravity");
        return;
    }
    PhysicsWorld::Get().SetGravity(g);
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().settings().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit marks a caller who wants only the yes or no.
    return PhysicsWorld::Get().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("Physics: IgnoreLayerCollision needs layers 0 to 31, not " + std::to_string(layer1) + " and " +
                   std::to_string(layer2));
        return;
    }
    // The matrix stores which layers meet, hence the negation.
    PhysicsWorld::Get().SetMeets(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A bad layer reads as not ignored, without a log line.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !PhysicsWorld::Get().settings().Meets(layer1, layer2);
}

int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    // A row with all 32 bits set comes out as -1, the same value as AllLayers.
    return static_cast<int>(PhysicsWorld::Get().settings().meets[static_cast<size_t>(layer)]);
}

void Physics::LoadSettings(const std::string& resourcePath) {
    // Load starts from the built-in values, so a setting absent from the file returns to its
    // default instead of keeping its current value.
    PhysicsWorld::Get().SetSettings(PhysicsSettings::Load(resourcePath));
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }
void Physics::Simulate(float seconds) { PhysicsWorld::Get().Step(seconds); }

}  // namespace engine
