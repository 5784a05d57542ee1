/*
 * Does the three-component arithmetic on unsigned values, where overflow wraps by definition, and
 * casts the results back to signed. Float vectors enter through the truncating constructor, so
 * both float operators reduce to the integer ones.
 */
#include "core/utilities/Point3.h"

#include <cmath>

namespace {

std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Truncation toward zero that saturates instead of overflowing.
std::int32_t Truncate(float f) {
    // Tested first because NaN fails both range comparisons and would reach the cast, which is
    // undefined for it.
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return static_cast<std::int32_t>(f);
}

}  // namespace

Point3::Point3(const engine::Vector3& v) : x(Truncate(v.x)), y(Truncate(v.y)), z(Truncate(v.z)) {}

Point3 Point3::operator+(const Point3& o) const {
    return {Wrap(U(x) + U(o.x)), Wrap(U(y) + U(o.y)), Wrap(U(z) + U(o.z))};
}
Point3 Point3::operator-(const Point3& o) const {
    return {Wrap(U(x) - U(o.x)), Wrap(U(y) - U(o.y)), Wrap(U(z) - U(o.z))};
}
Point3 Point3::operator+(const engine::Vector3& v) const { return *this + Point3(v); }
Point3 Point3::operator-(const engine::Vector3& v) const { return *this - Point3(v); }
Point3 Point3::operator*(std::int32_t factor) const {
    return {Wrap(U(x) * U(factor)), Wrap(U(y) * U(factor)), Wrap(U(z) * U(factor))};
}

// (1, 2, 3) gives 300020001; from z = 22 on, the z term alone passes INT32_MAX and wraps.
std::int32_t Point3::GetHashCode() const { return Wrap(U(x) + U(y) * 10000u + U(z) * 100000000u); }

std::string Point3::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}
