/*
 * Builds boxes, tests them and grows them. The tests and growth work on corners derived from
 * centre and half size, and growing converts the result back.
 */
#include "engine/utilities/Bounds.h"

namespace engine {

// Expects min <= max on each axis; 2..6 becomes centre 4, extent 2.
Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes overlap if they do on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& o) {
    // Two opposite corners suffice, since they hold the lowest and highest coordinate of each
    // axis.
    Encapsulate(o.min());
    Encapsulate(o.max());
}

}  // namespace engine
