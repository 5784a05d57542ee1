#pragma once
// Name tables for enumerations whose names are printed or parsed.
//
//   template <> struct engine::EnumNames<cGameManager::eState> {
//       static constexpr engine::EnumEntry<cGameManager::eState> entries[] = {{cGameManager::LOADING, "LOADING"}, ...};
//   };
//   engine::EnumToString(cGameManager::LOADING) == "LOADING"
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    const char* name;
};

template <class E>
struct EnumNames;  // specialise with `static constexpr EnumEntry<E> entries[]`

template <class E>
concept HasEnumNames = requires { EnumNames<E>::entries; };

// The name of a value, or its number as text when it has no name.
template <class E>
    requires HasEnumNames<E>
std::string EnumToString(E value) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == value) return e.name;
    return std::to_string(static_cast<long long>(value));
}

template <class E>
    requires HasEnumNames<E>
std::optional<E> EnumParse(std::string_view name) {
    for (const auto& e : EnumNames<E>::entries)
        if (name == e.name) return e.value;
    return std::nullopt;
}

}  // namespace engine
