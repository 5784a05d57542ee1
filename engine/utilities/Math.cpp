#include "engine/utilities/Math.h"

namespace engine {

namespace {

// The rotation by `deg` about `n`, an axis of length 1. A zero angle (Euler angles often hold
// one) gives sin 0 = 0 (of its sign) and cos 0 = 1 without calling them.
Quaternion AboutUnitAxis(float deg, Vector3 n) {
    const float half = deg * Mathf::Deg2Rad * 0.5f;
    if (half == 0.0f) return {n.x * half, n.y * half, n.z * half, 1.0f};
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) { return AboutUnitAxis(deg, axis.normalized()); }

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rotations about the unit axes, worked out in place of three calls of AboutUnitAxis:
    // the same values, bit for bit (the axis's zero parts times the sine give zeros of its sign).
    struct Half {
        float s, c;
    };
    auto half = [](float deg) {
        const float h = deg * Mathf::Deg2Rad * 0.5f;
        return h == 0.0f ? Half{h, 1.0f} : Half{std::sin(h), std::cos(h)};
    };
    const Half x = half(xDeg), y = half(yDeg), z = half(zDeg);
    const Quaternion qx{x.s, 0.0f * x.s, 0.0f * x.s, x.c};
    const Quaternion qy{0.0f * y.s, y.s, 0.0f * y.s, y.c};
    const Quaternion qz{0.0f * z.s, 0.0f * z.s, z.s, z.c};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
