#pragma once
// An integer 3D point. Arithmetic wraps around on 32 bits; float vectors are
// truncated toward zero (saturating, NaN as 0).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/utilities/Math.h"

struct Point3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Point3() = default;
    constexpr Point3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}
    // Each component truncated toward zero.
    explicit Point3(const engine::Vector3& v);

    engine::Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    explicit operator engine::Vector3() const { return ToVector3(); }

    Point3 operator+(const Point3& o) const;
    Point3 operator-(const Point3& o) const;
    Point3 operator+(const engine::Vector3& v) const;
    Point3 operator-(const engine::Vector3& v) const;
    Point3 operator*(std::int32_t factor) const;

    constexpr bool operator==(const Point3&) const = default;
    bool Equals(const Point3& o) const { return *this == o; }
    // x + y * 10000 + z * 100000000, wrapping around on 32 bits.
    std::int32_t GetHashCode() const;
    // "(x, y, z)".
    std::string ToString() const;
};

inline Point3 operator*(std::int32_t factor, const Point3& p) { return p * factor; }

template <>
struct std::hash<Point3> {
    std::size_t operator()(const Point3& p) const noexcept { return static_cast<std::uint32_t>(p.GetHashCode()); }
};
