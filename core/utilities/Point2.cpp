/*
 * Integer point arithmetic done on unsigned numbers and cast back, because signed overflow is
 * undefined; the float overloads truncate the vector first and then go through the integer
 * operators.
 */
#include "core/utilities/Point2.h"

#include <cmath>

namespace {

std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Truncation toward zero that saturates instead of overflowing.
std::int32_t Truncate(float f) {
    if (std::isnan(f)) return 0;
    // The float literal rounds to 2147483648, so this test catches the first value the cast could
    // not hold.
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return static_cast<std::int32_t>(f);
}

}  // namespace

Point2 Point2::operator+(const Point2& o) const { return {Wrap(U(x) + U(o.x)), Wrap(U(y) + U(o.y))}; }
Point2 Point2::operator-(const Point2& o) const { return {Wrap(U(x) - U(o.x)), Wrap(U(y) - U(o.y))}; }
Point2 Point2::operator+(const engine::Vector2& v) const { return *this + Point2(Truncate(v.x), Truncate(v.y)); }
Point2 Point2::operator-(const engine::Vector2& v) const { return *this - Point2(Truncate(v.x), Truncate(v.y)); }
Point2 Point2::operator*(std::int32_t factor) const { return {Wrap(U(x) * U(factor)), Wrap(U(y) * U(factor))}; }

// (3, 2) gives 3 + 20000 = 20003.
std::int32_t Point2::GetHashCode() const { return Wrap(U(x) + U(y) * 10000u); }

std::string Point2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
