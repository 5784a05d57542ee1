#pragma once
// An axis-aligned box in world space: centre and half size (extents).
#include "engine/utilities/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box so that it holds `point` (or `other`) too.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
