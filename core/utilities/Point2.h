#pragma once
// An integer 2D point. Arithmetic wraps around on 32 bits; float vectors are
// truncated toward zero (saturating, NaN as 0) before they are added.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/utilities/Math.h"

struct Point2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point2() = default;
    constexpr Point2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    Point2 operator+(const Point2& o) const;
    Point2 operator-(const Point2& o) const;
    Point2 operator+(const engine::Vector2& v) const;
    Point2 operator-(const engine::Vector2& v) const;
    Point2 operator*(std::int32_t factor) const;

    constexpr bool operator==(const Point2&) const = default;
    bool Equals(const Point2& o) const { return *this == o; }
    // x + y * 10000, wrapping around on 32 bits.
    std::int32_t GetHashCode() const;
    // "(x, y)".
    std::string ToString() const;
};

template <>
struct std::hash<Point2> {
    std::size_t operator()(const Point2& p) const noexcept { return static_cast<std::uint32_t>(p.GetHashCode()); }
};

#include "engine/objects/FieldTable.h"

// Template form: [x, y] with whole numbers.
template <>
struct engine::JsonField<Point2> {
    static bool Read(const nlohmann::json& j, Point2& p, std::string& err) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
            err = "expected [x, y] with whole numbers";
            return false;
        }
        p = Point2(j[0].get<std::int32_t>(), j[1].get<std::int32_t>());
        return true;
    }
};
