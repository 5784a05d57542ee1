#pragma once
// Per-class table of the fields a prefab may set, and the JSON conversions behind it.
#include <array>
#include <string>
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
        if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
        err = "expected a boolean";
        return false;
    }
};

template <class M>
struct JsonField<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static bool Read(const nlohmann::json& j, M& out, std::string& err) {
        if (j.is_number_integer()) { out = static_cast<M>(j.get<long long>()); return true; }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (d == static_cast<double>(static_cast<long long>(d))) { out = static_cast<M>(d); return true; }
        }
        err = "expected an integer";
        return false;
    }
};

template <class M>
struct JsonField<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static bool Read(const nlohmann::json& j, M& out, std::string& err) {
        if (j.is_number()) { out = static_cast<M>(j.get<double>()); return true; }
        err = "expected a number";
        return false;
    }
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
        if (j.is_number_integer()) { out = static_cast<M>(j.get<long long>()); return true; }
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
inline bool ReadFloats(const nlohmann::json& j, float* out, size_t n, const char* keys, std::string& err) {
    if (j.is_array() && j.size() == n) {
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) { err = "expected numbers"; return false; }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            std::string k(1, keys[i]);
            if (j.contains(k)) {
                if (!j[k].is_number()) { err = "expected a number for " + k; return false; }
                out[i] = j[k].get<float>();
            }
        }
        return true;
    }
    err = "expected an array of " + std::to_string(n) + " numbers";
    return false;
}
// "[i]: " before an element's error.
inline void PrefixIndex(std::string& err, size_t i) { err = "[" + std::to_string(i) + "]: " + err; }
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
        std::vector<E> tmp(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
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
