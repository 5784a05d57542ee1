/*
 * Supplies the scalar helpers and plain value types that the rest of the maths is built from, with
 * no state shared between calls. The helpers under Mathf come first because the structs lean on
 * them, as Vector3::Lerp does on Clamp01. Nearly everything is inline; the conversions between
 * quaternions and angles are the part defined out of line. Quaternions act on vectors through
 * operator*, and those formulas hold for rotations of length 1, which nothing here restores after
 * rounding.
 */
#pragma once
// Small vector, quaternion and colour types with the engine's conventions
// (left-handed, y up, z forward; angles in degrees at the interface).
#include <algorithm>
#include <cmath>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between neighbouring floats near 1, so adding it to an
// ordinary value changes nothing. Approximately uses it as the floor of its tolerance.
inline constexpr float Epsilon = 1.17549435e-38f;
// Both comparisons are false for NaN, so NaN passes through unchanged. Callers keep lo <= hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. Descending ends work too: InverseLerp(10, 0,
// 2.5) is -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself ends the motion exactly on it, with no overshoot and no rounding
    // residue. A negative maxDelta fails this test and steps away: from 0 toward 5 with -1 gives
    // -1.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor rounds down, so negative values wrap upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp
// catches rounding that lands just outside the range, so a result equal to length is possible. The
// length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // One full cycle is two lengths, up and back. With length 3, t = 4 stays 4 after the wrap and
    // folds to 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match (0.0005 <
    // 0.001). Near zero that product vanishes, and the fixed floor keeps the strict comparison
    // true for two equal zeros.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Moves `current` toward `target` as a critically damped spring that gets there in about
// `smoothTime` seconds; `velocity` carries the motion from one call to the next. Never
// overshoots the target; a smooth time of 0 or less counts as a tiny one.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    // Written as a negation so that a NaN step also leaves here. The velocity is left as it was,
    // so a paused frame does not lose the motion.
    if (!(deltaTime > 0.0f)) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // The spring's closed solution is (change + (velocity + omega * change) * t) * exp(-omega *
    // t). This is its term in t, needed for both the new velocity and the new position, and it
    // must be taken before velocity is overwritten.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Works for both directions: moving from 10 down to 0 makes the left side false, so out = 2 is
    // kept while out = -1 is replaced by the target. Clearing the velocity stops the next call
    // from carrying on past it.
    if ((target - current > 0.0f) == (out > target)) {  // passed the target: stop on it
        out = target;
        velocity = 0.0f;
    }
    return out;
}
// As with the two below, the value must fit an int; the language leaves a larger one undefined.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even
// Differs from a plain cast below zero: -0.5 gives -1, where the cast alone would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison by component, with no tolerance; a NaN component makes a vector unequal
    // even to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with the squared limit.
    float sqrMagnitude() const { return x * x + y * y; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // A vector too short to have a reliable direction gives zero instead of huge or NaN
        // components, so callers cannot assume the result has length 1.
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(right, up) is forward, and Cross(up, right)
    // is its opposite.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// The default w of 1 makes a fresh value the identity rotation, unlike Vector4, whose w starts at
// 0.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation about z, then x, then y (degrees), as the engine applies Euler angles.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Angles come back wrapped to non-negative degrees, so -90 about y reads as about 270. Compare
    // rotations, not the angles that went in.
    Vector3 eulerAngles() const;
    // The right operand acts first: (a * b) * v equals a * (b * v). Swapping the operands
    // generally gives another rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Inline: transforms and colliders rotate points on every frame path.
    Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        // The expanded form of q * v * Inverse(q), cheaper than two quaternion products and valid
        // only at length 1. For 90 degrees about y and v = forward, t is (1.414, 0, 0), t * w adds
        // (1, 0, 0) and the last cross adds (0, 0, -1), which gives right.
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part inverts a rotation of length 1 only; no division by the squared
    // length is made.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
