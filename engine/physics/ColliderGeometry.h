#pragma once
// The world-space shape of a collider (engine-internal): built from the collider's values and
// its transform, it gives the collider's bounds and answers ray tests.
#include "engine/physics/Collider.h"
#include "engine/utilities/Bounds.h"
#include "engine/utilities/Math.h"

namespace engine {

class Transform;

struct ColliderGeometry {
    using Kind = Collider::Shape;

    Kind kind = Kind::Box;
    Vector3 center;          // world
    Quaternion rotation;     // world
    Vector3 halfExtents;     // box: scaled half size
    float radius = 0;        // sphere and capsule: scaled radius
    float halfSegment = 0;   // capsule: half the distance between the cap centres
    int axis = 1;            // capsule: the local axis of the segment

    // The shape's size alone (kind, half extents, radius, segment, axis): what a physics shape
    // is built from. Centre and rotation are the pose.
    struct Size {
        Kind kind = Kind::Box;
        Vector3 halfExtents;
        float radius = 0, halfSegment = 0;
        int axis = 1;
        bool operator==(const Size&) const = default;
    };

    // The collider as its transform places it now.
    static ColliderGeometry Of(const Collider& collider);
    // The collider's size under a lossy scale (what Of uses).
    static Size SizeOf(const Collider& collider, Vector3 lossyScale);
    // Whether the transform's world rotation and lossy scale are these to the bit (a zero's sign
    // included): then a collider whose own values did not change either has the size and the
    // bounds' extents measured at them, and only its centre can have moved.
    static bool SameTurnAndScale(const Transform& t, Quaternion rotation, Vector3 lossyScale);
    // Squared distance from segment [p0, p1] to the box of half extents h around the origin;
    // `along` (when given) gets the segment parameter 0..1 of the nearest point (the first one).
    static float SegmentBoxDistanceSq(Vector3 p0, Vector3 p1, Vector3 h, float* along = nullptr);

    Size size() const { return {kind, halfExtents, radius, halfSegment, axis}; }
    Bounds bounds() const;
    // Whether the two shapes overlap; touching counts.
    bool Overlaps(const ColliderGeometry& other) const;
    // The nearest entry point of the ray (unit direction) within maxDistance; false when the
    // ray misses or starts inside the shape.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace engine
