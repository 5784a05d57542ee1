/*
 * Converts JSON values into typed C++ fields and binds the conversions to a component class as
 * named setters. FieldTable wraps a member pointer in a closure and stores it in the ComponentType
 * through AddField; the prefab builder later looks the closure up by name and calls it with a
 * component and a value. The JsonField specialisation is picked from the member's type at compile
 * time, and containers recurse into the one for their elements. A failed conversion returns false
 * with a message in err and leaves the target as it was.
 */
#pragma once
// Per-class table of the fields a prefab may set, and the JSON conversions behind it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Math.h"
#include "engine/objects/Object.h"

namespace engine {

struct ComponentType;
class Component;

std::string DemangledName(const std::type_info& type);

// Conversion of a JSON value into a field. Specialise for new field types.
template <class M, class Enable = void>
struct JsonField;

template <>
struct JsonField<bool> {
    static bool Read(const nlohmann::json& j, bool& out, std::string& err) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        // A non-zero integer reads as true, so 2 gives true, while 1.0 is stored as a float and is
        // refused. is_number_integer also holds for unsigned values, so they are tested first and
        // read without a change of sign.
        if (j.is_number_unsigned()) { out = j.get<std::uint64_t>() != 0; return true; }
        if (j.is_number_integer()) { out = j.get<std::int64_t>() != 0; return true; }
        err = "expected a boolean";
        return false;
    }
};

namespace detail {
// A JSON number as an integer of type I: whole and within I's range (checked before any
// conversion, so 1e39 or 2^31 in an int field is refused, not wrapped or undefined).
template <class I>
bool ReadInteger(const nlohmann::json& j, I& out, std::string& err) {
    using L = std::numeric_limits<I>;
    const auto range = [] { return std::to_string(L::min()) + " to " + std::to_string(L::max()); };
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        // A 64-digit target needs no check, since any uint64_t fits. For int8_t the maximum is
        // 127, so 200 is refused before the cast.
        if constexpr (L::digits < 64) {
            if (v > static_cast<std::uint64_t>(L::max())) { err = std::to_string(v) + " is out of range (" + range() + ")"; return false; }
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        bool fits = true;
        // The sign is tested before the cast to uint64_t, which would turn -1 into a huge value.
        // An int64_t target has 63 digits and takes neither branch, because any v fits it.
        if constexpr (!L::is_signed) fits = v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(L::max());
        else if constexpr (L::digits < 63) fits = v >= static_cast<std::int64_t>(L::min()) && v <= static_cast<std::int64_t>(L::max());
        if (!fits) {
            err = std::to_string(v) + " is out of range (" + range() + ")";
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // [min, max + 1): both ends are powers of two (or 0), exact as doubles.
        const double low = static_cast<double>(L::min());
        // max() may not be exact as a double (2^63 - 1 rounds up to 2^63), so the exclusive end is
        // built from half of it: for int32_t, 1073741823 + 1 is 2^30, doubled to 2^31.
        // 2147483647.0 passes and 2147483648.0 is refused.
        const double high = static_cast<double>(L::max() / 2 + 1) * 2.0;
        if (d != std::trunc(d)) { err = "expected an integer"; return false; }
        if (!(d >= low && d < high)) { err = j.dump() + " is out of range (" + range() + ")"; return false; }
        out = static_cast<I>(d);
        return true;
    }
    err = "expected an integer";
    return false;
}

// A JSON number as a floating-point value of type F, refused beyond F's range.
template <class F>
bool ReadReal(const nlohmann::json& j, F& out, std::string& err) {
    if (!j.is_number()) { err = "expected a number"; return false; }
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, which compares false, is refused too. The test runs on
    // the double before narrowing: 1e39 is above the float maximum of about 3.4e38 and does not
    // reach the cast.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max()))) {
        err = j.dump() + " is out of the range of a " + (sizeof(F) == sizeof(float) ? "float" : "double");
        return false;
    }
    out = static_cast<F>(d);
    return true;
}
}  // namespace detail

template <class M>
struct JsonField<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static bool Read(const nlohmann::json& j, M& out, std::string& err) { return detail::ReadInteger(j, out, err); }
};

template <class M>
struct JsonField<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static bool Read(const nlohmann::json& j, M& out, std::string& err) { return detail::ReadReal(j, out, err); }
};

template <>
struct JsonField<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, std::string& err) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        err = "expected a string";
        return false;
    }
};

// Enumerations: by integer value, or by name when the enumeration has a name table.
template <class M>
struct JsonField<M, std::enable_if_t<std::is_enum_v<M>>> {
    static bool Read(const nlohmann::json& j, M& out, std::string& err) {
        // A number has to fit the underlying type but need not match a named enumerator. 2.0 is a
        // float, not an integer, so it ends in the error below although ReadInteger alone would
        // take it.
        if (j.is_number_integer()) {
            std::underlying_type_t<M> value{};
            if (!detail::ReadInteger(j, value, err)) return false;
            out = static_cast<M>(value);
            return true;
        }
        if constexpr (HasEnumNames<M>) {
            if (j.is_string()) {
                auto v = EnumParse<M>(j.get<std::string>());
                if (v) { out = *v; return true; }
                err = "unknown name '" + j.get<std::string>() + "'";
                return false;
            }
        }
        err = "expected an enumeration value";
        return false;
    }
};

namespace detail {
// "[i]: " before an element's error.
inline void PrefixIndex(std::string& err, size_t i) { err = "[" + std::to_string(i) + "]: " + err; }

// Takes an array of exactly n numbers or an object with one-letter keys. out must point at n
// consecutive floats, and n may be at most 4, the size of the buffer. The buffer starts as a copy
// of out, so {"y": 5} read over (1, 2, 3) gives (1, 5, 3), and a failure at a later element
// changes nothing in out.
inline bool ReadFloats(const nlohmann::json& j, float* out, size_t n, const char* keys, std::string& err) {
    float values[4];
    std::copy(out, out + n, values);
    if (j.is_array() && j.size() == n) {
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) { err = "expected numbers"; return false; }
            if (!ReadReal(j[i], values[i], err)) { PrefixIndex(err, i); return false; }
        }
        std::copy(values, values + n, out);
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key().size() != 1 || std::string_view(keys, n).find(it.key()[0]) == std::string_view::npos) {
                err = "unknown member '" + it.key() + "' (expected " + std::string(keys, n) + ")";
                return false;
            }
        for (size_t i = 0; i < n; ++i) {
            std::string k(1, keys[i]);
            if (j.contains(k)) {
                if (!j[k].is_number()) { err = "expected a number for " + k; return false; }
                if (!ReadReal(j[k], values[i], err)) { err = k + ": " + err; return false; }
            }
        }
        std::copy(values, values + n, out);
        return true;
    }
    err = "expected an array of " + std::to_string(n) + " numbers";
    return false;
}
}  // namespace detail

template <>
struct JsonField<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, std::string& err) { return detail::ReadFloats(j, &v.x, 2, "xy", err); }
};
template <>
struct JsonField<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, std::string& err) { return detail::ReadFloats(j, &v.x, 3, "xyz", err); }
};
template <>
struct JsonField<Vector4> {
    static bool Read(const nlohmann::json& j, Vector4& v, std::string& err) { return detail::ReadFloats(j, &v.x, 4, "xyzw", err); }
};
template <>
struct JsonField<Color> {
    static bool Read(const nlohmann::json& j, Color& v, std::string& err) { return detail::ReadFloats(j, &v.r, 4, "rgba", err); }
};

template <class E>
struct JsonField<std::vector<E>> {
    static bool Read(const nlohmann::json& j, std::vector<E>& out, std::string& err) {
        if (!j.is_array()) { err = "expected an array"; return false; }
        // Elements start value-initialised, not from the old contents, so a partial {"x": 1} does
        // not pick up the y and z of an earlier element. The result replaces the whole vector, and
        // an empty array clears it.
        std::vector<E> tmp(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Indices nest outwards: a bad first number in the third inner list reads "[2]: [0]:
            // expected an integer".
            if (!JsonField<E>::Read(j[i], tmp[i], err)) { detail::PrefixIndex(err, i); return false; }
        }
        out = std::move(tmp);
        return true;
    }
};

template <class E, size_t N>
struct JsonField<std::array<E, N>> {
    static bool Read(const nlohmann::json& j, std::array<E, N>& out, std::string& err) {
        if (!j.is_array() || j.size() != N) { err = "expected an array of " + std::to_string(N); return false; }
        // Starts from the current elements, unlike the vector, so a partial element keeps the
        // members it does not name.
        std::array<E, N> tmp = out;
        for (size_t i = 0; i < N; ++i)
            if (!JsonField<E>::Read(j[i], tmp[i], err)) { detail::PrefixIndex(err, i); return false; }
        out = tmp;
        return true;
    }
};

template <class M>
concept JsonReadable = requires(const nlohmann::json& j, M& m, std::string& e) { JsonField<M>::Read(j, m, e); };

void AddField(ComponentType& type, const std::string& name,
              std::function<bool(Component&, const nlohmann::json&, std::string&)> setter);

template <class T>
class FieldTable {
public:
    explicit FieldTable(ComponentType& type) : m_Type(type) {}

    // A field of T or of one of its base classes.
    template <class M, class B>
        requires std::is_base_of_v<B, T>
    void Add(const std::string& name, M B::*member) {
        static_assert(JsonReadable<M>, "no JsonField conversion for this field type");
        // The closure holds the member pointer and not the table, so the table may be a local that
        // ends with the registration. The static_cast is unchecked: the setter must be given a
        // component of type T, which holds when it is found through that component's own
        // ComponentType.
        AddField(m_Type, name, [member](Component& c, const nlohmann::json& j, std::string& err) {
            return JsonField<M>::Read(j, static_cast<T&>(c).*member, err);
        });
    }

    // A field read by hand (nested structures, derived values).
    void Custom(const std::string& name, std::function<bool(T&, const nlohmann::json&, std::string&)> fn) {
        AddField(m_Type, name, [fn](Component& c, const nlohmann::json& j, std::string& err) {
            return fn(static_cast<T&>(c), j, err);
        });
    }

private:
    ComponentType& m_Type;
};

}  // namespace engine
