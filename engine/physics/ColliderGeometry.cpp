#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Get(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
Vector3 Unit(int axis) { return axis == 0 ? Vector3{1, 0, 0} : (axis == 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1}); }

// The point of segment [a, b] nearest to p.
Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    return a + ab * t;
}

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float c2 = Vector3::Dot(m, m) - r * r;
    if (c2 <= 0) return false;
    float b = Vector3::Dot(m, d);
    if (b > 0) return false;
    float disc = b * b - c2;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t < 0) t = 0;
    return true;
}

// Squared distance from p to the box of half extents h around the origin.
float PointBoxDistanceSq(Vector3 p, Vector3 h) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        float v = std::fabs(Get(p, i)) - Get(h, i);
        if (v > 0) d += v * v;
    }
    return d;
}

// A ray straight up or down (vertical component `vy`, not zero) from `p`, outside the unturned box
// of half extents `h` above zero around the origin: the box walk of ColliderGeometry::Raycast with
// the same tests, the level axes' two taken first. The top face's normal is written as turning it
// by `rotation` gives it (whose x, y and z are zeros: every zero of the result is positive).
bool VerticalRayIntoBox(const float p[3], float vy, const float h[3], Quaternion rotation, float maxDistance,
                        float& distance, Vector3& normal) {
    if (p[0] < -h[0] || p[0] > h[0] || p[2] < -h[2] || p[2] > h[2]) return false;
    float t0 = (-h[1] - p[1]) / vy, t1 = (h[1] - p[1]) / vy;
    float sign = -1.0f;
    if (t0 > t1) {
        std::swap(t0, t1);
        sign = 1.0f;
    }
    if (t0 < 0 || t0 > maxDistance) return false;
    distance = t0;
    normal = sign > 0 ? Vector3{0, 1, 0} : rotation * (Vector3{0, 1, 0} * sign);
    return true;
}

}  // namespace

// The distance along the segment is a convex function made of quadratic pieces between the
// points where a coordinate crosses a face plane: each piece is minimised exactly.
float ColliderGeometry::SegmentBoxDistanceSq(Vector3 p0, Vector3 p1, Vector3 h, float* along) {
    const Vector3 d = p1 - p0;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        const float di = Get(d, i);
        if (di == 0) continue;
        for (float plane : {-Get(h, i), Get(h, i)}) {
            const float t = (plane - Get(p0, i)) / di;
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i)  // at most eight: an insertion sort
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    float best = kInf;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        const Vector3 mid = p0 + d * (0.5f * (t0 + t1));
        // On this piece each coordinate stays beyond one face or between the two.
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const float m = Get(mid, i), hi = Get(h, i);
            if (m > hi || m < -hi) {
                const float c = Get(p0, i) - (m > hi ? hi : -hi), di = Get(d, i);
                num += di * c;
                den += di * di;
            }
        }
        const float t = den > 0 ? Mathf::Clamp(-num / den, t0, t1) : t0;
        const float d2 = PointBoxDistanceSq(p0 + d * t, h);
        if (d2 < best) {
            best = d2;
            if (along) *along = t;
        }
    }
    return best;
}

namespace {

// Squared distance between segments [p1, q1] and [p2, q2].
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return Vector3::Dot(r, r);
    if (a <= 1e-12f) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            s = denom > 0 ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    const Vector3 v = (p1 + d1 * s) - (p2 + d2 * t);
    return Vector3::Dot(v, v);
}

// Two boxes: separated along one of the 15 axes of the two frames, or overlapping.
bool BoxesOverlap(const ColliderGeometry& a, const ColliderGeometry& b) {
    const Vector3 au[3] = {a.rotation * Vector3{1, 0, 0}, a.rotation * Vector3{0, 1, 0}, a.rotation * Vector3{0, 0, 1}};
    const Vector3 bu[3] = {b.rotation * Vector3{1, 0, 0}, b.rotation * Vector3{0, 1, 0}, b.rotation * Vector3{0, 0, 1}};
    const float ae[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float be[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(au[i], bu[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;  // parallel edges give no false separation
        }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {Vector3::Dot(tw, au[0]), Vector3::Dot(tw, au[1]), Vector3::Dot(tw, au[2])};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ae[i] + be[0] * AbsR[i][0] + be[1] * AbsR[i][1] + be[2] * AbsR[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            ae[0] * AbsR[0][j] + ae[1] * AbsR[1][j] + ae[2] * AbsR[2][j] + be[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ae[i1] * AbsR[i2][j] + ae[i2] * AbsR[i1][j];
            const float rb = be[j1] * AbsR[i][j2] + be[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// The segment a rounded shape is built around (a point for a sphere) and its radius.
void Core(const ColliderGeometry& g, Vector3& p0, Vector3& p1) {
    if (g.kind == ColliderGeometry::Kind::Capsule) {
        const Vector3 a = g.rotation * Unit(g.axis) * g.halfSegment;
        p0 = g.center - a;
        p1 = g.center + a;
    } else {
        p0 = p1 = g.center;
    }
}

}  // namespace

bool ColliderGeometry::Overlaps(const ColliderGeometry& o) const {
    const bool boxA = kind == Kind::Box, boxB = o.kind == Kind::Box;
    if (boxA && boxB) return BoxesOverlap(*this, o);
    if (boxA || boxB) {
        const ColliderGeometry& box = boxA ? *this : o;
        const ColliderGeometry& round = boxA ? o : *this;
        Vector3 p0, p1;
        Core(round, p0, p1);
        const Quaternion inv = box.rotation.Inverse();
        const float d = SegmentBoxDistanceSq(inv * (p0 - box.center), inv * (p1 - box.center), box.halfExtents);
        return d <= round.radius * round.radius;
    }
    Vector3 a0, a1, b0, b1;
    Core(*this, a0, a1);
    Core(o, b0, b1);
    const float r = radius + o.radius;
    return SegmentSegmentDistanceSq(a0, a1, b0, b1) <= r * r;
}

ColliderGeometry::Size ColliderGeometry::SizeOf(const Collider& collider, Vector3 lossyScale) {
    Size s;
    Vector3 scale = Abs(lossyScale);
    s.kind = collider.shape();
    if (s.kind == Kind::Box) {
        const auto& b = static_cast<const BoxCollider&>(collider);
        s.halfExtents = Vector3::Scale(Abs(b.size()), scale) * 0.5f;
    } else if (s.kind == Kind::Sphere) {
        const auto& sp = static_cast<const SphereCollider&>(collider);
        s.radius = std::fabs(sp.radius()) * std::max({scale.x, scale.y, scale.z});
    } else {
        const auto* c = &static_cast<const CapsuleCollider&>(collider);
        s.axis = c->direction();
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != s.axis) across = std::max(across, Get(scale, i));
        s.radius = std::fabs(c->radius()) * across;
        float half = std::fabs(c->height()) * Get(scale, s.axis) * 0.5f;
        s.halfSegment = std::max(0.0f, half - s.radius);
    }
    return s;
}

bool ColliderGeometry::SameTurnAndScale(const Transform& t, Quaternion rotation, Vector3 lossyScale) {
    const Quaternion r = t.rotation();
    const Vector3 s = t.lossyScale();
    return std::memcmp(&r, &rotation, sizeof r) == 0 && std::memcmp(&s, &lossyScale, sizeof s) == 0;
}

ColliderGeometry ColliderGeometry::Of(const Collider& collider) {
    const Transform& t = collider.transform();
    Size s = SizeOf(collider, t.lossyScale());
    ColliderGeometry g;
    g.kind = s.kind;
    g.halfExtents = s.halfExtents;
    g.radius = s.radius;
    g.halfSegment = s.halfSegment;
    g.axis = s.axis;
    g.center = t.TransformPoint(collider.center());
    g.rotation = t.rotation();
    return g;
}

Bounds ColliderGeometry::bounds() const {
    Vector3 ext;
    switch (kind) {
        case Kind::Box: {
            Vector3 ax = Abs(rotation * Vector3{1, 0, 0}), ay = Abs(rotation * Vector3{0, 1, 0}),
                    az = Abs(rotation * Vector3{0, 0, 1});
            ext = ax * halfExtents.x + ay * halfExtents.y + az * halfExtents.z;
            break;
        }
        case Kind::Sphere:
            ext = {radius, radius, radius};
            break;
        case Kind::Capsule:
            ext = Abs(rotation * Unit(axis)) * halfSegment + Vector3{radius, radius, radius};
            break;
    }
    Bounds b;
    b.center = center;
    b.extents = ext;
    return b;
}

bool ColliderGeometry::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) const {
    switch (kind) {
        case Kind::Box: {
            const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
            // An unturned box (a water floor) of some thickness takes the ray as it is: turning by
            // the identity changes a coordinate only in the sign of a zero, which no step below
            // tells apart while every half extent is above zero.
            const bool unturned = rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1 && h[0] > 0 &&
                                  h[1] > 0 && h[2] > 0;
            Vector3 lo = o - center, ld = d;
            if (!unturned) {
                const Quaternion inv = rotation.Inverse();
                lo = inv * lo;
                ld = inv * ld;
            }
            const float p[3] = {lo.x, lo.y, lo.z}, v[3] = {ld.x, ld.y, ld.z};
            if (std::fabs(p[0]) <= h[0] && std::fabs(p[1]) <= h[1] && std::fabs(p[2]) <= h[2]) return false;
            if (unturned && v[0] == 0.0f && v[2] == 0.0f && v[1] != 0.0f)
                return VerticalRayIntoBox(p, v[1], h, rotation, maxDistance, distance, normal);
            float tEnter = -kInf, tExit = kInf;
            int face = -1;
            float faceSign = 0;
            for (int i = 0; i < 3; ++i) {
                if (v[i] == 0.0f) {
                    if (p[i] < -h[i] || p[i] > h[i]) return false;
                    continue;
                }
                float t0 = (-h[i] - p[i]) / v[i], t1 = (h[i] - p[i]) / v[i];
                float sign = -1.0f;  // entering through the face on the negative side
                if (t0 > t1) {
                    std::swap(t0, t1);
                    sign = 1.0f;
                }
                if (t0 > tEnter) {
                    tEnter = t0;
                    face = i;
                    faceSign = sign;
                }
                tExit = std::min(tExit, t1);
                if (tEnter > tExit) return false;
            }
            if (face < 0 || tEnter < 0 || tEnter > maxDistance) return false;
            distance = tEnter;
            normal = rotation * (Unit(face) * faceSign);
            return true;
        }
        case Kind::Sphere: {
            float t = 0;
            if (!RaySphere(o, d, center, radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t - center).normalized();
            return true;
        }
        case Kind::Capsule: {
            Vector3 a = rotation * Unit(axis);
            Vector3 p0 = center - a * halfSegment, p1 = center + a * halfSegment;
            if ((o - NearestOnSegment(p0, p1, o)).sqrMagnitude() <= radius * radius) return false;
            float best = kInf;
            // The side: the ray against the infinite cylinder, kept where it lies along the segment.
            Vector3 m = o - p0;
            Vector3 dPerp = d - a * Vector3::Dot(d, a), mPerp = m - a * Vector3::Dot(m, a);
            float qa = Vector3::Dot(dPerp, dPerp), qb = Vector3::Dot(mPerp, dPerp),
                  qc = Vector3::Dot(mPerp, mPerp) - radius * radius;
            if (qa > 0 && qc > 0) {
                float disc = qb * qb - qa * qc;
                if (disc >= 0) {
                    float t = (-qb - std::sqrt(disc)) / qa;
                    float along = Vector3::Dot(m + d * t, a);
                    if (t >= 0 && along >= 0 && along <= 2 * halfSegment) best = t;
                }
            }
            // The caps.
            float t = 0;
            if (RaySphere(o, d, p0, radius, t)) best = std::min(best, t);
            if (RaySphere(o, d, p1, radius, t)) best = std::min(best, t);
            if (!(best <= maxDistance)) return false;
            distance = best;
            Vector3 hit = o + d * best;
            normal = (hit - NearestOnSegment(p0, p1, hit)).normalized();
            return true;
        }
    }
    return false;
}

}  // namespace engine
