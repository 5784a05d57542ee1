#pragma once
// The physics as the game sees it: gravity, the layer matrix, ray casts and the step.
//
// One step runs per engine fixed step, after every FixedUpdate: it takes Time::fixedDeltaTime
// as its length (no step at all while that is 0, as at time scale 0), applies what was written
// since the last step (transforms, velocities, forces, activations), advances the bodies in
// one step without sub-steps, writes the dynamic bodies' poses back to their transforms, and
// then delivers the contact events of the step (see docs/ARCHITECTURE.md, "Physics").
//
// Settings come from "Settings/Physics" (assets/Settings/Physics.json): gravity, the layer
// pairs that ignore each other, and the surface friction and bounciness of every collider.
#include <limits>
#include <string>

#include "engine/physics/RaycastHit.h"
#include "engine/utilities/Math.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void setGravity(Vector3 gravity);  // a non-finite vector is refused with an error line

    // Whether ray casts hit triggers when the call does not say (false by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The nearest collider on a layer of `layerMask` that the ray from `origin` along
    // `direction` meets within `maxDistance`. A collider that holds the origin is not hit.
    // A zero direction or a negative or non-finite origin or distance hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer matrix: whether colliders on the two layers pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The mask of the layers that colliders on `layer` meet.
    static int GetLayerCollisionMask(int layer);

    // Replaces the settings with those of a resource file (errors are log lines naming the
    // entry; what is valid still applies). A world reset reloads "Settings/Physics".
    static void LoadSettings(const std::string& resourcePath);

    // Applies what changed since the last step (activations, transforms) without stepping.
    static void SyncTransforms();
    // One step of `seconds` and its events, as the frame loop runs it (tools and benchmarks
    // step by hand). A step that is not positive and finite does nothing.
    static void Simulate(float seconds);
};

}  // namespace engine
