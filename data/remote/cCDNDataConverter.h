#pragma once
// The typed cells of the remote configuration tables and the readers that fill them
// from a row object. A cell remembers whether its key was present and readable; a
// consumer pre-loads its target with the local value and lets the cell overwrite it
// only when the cell was read and the remote-table manager's local-only switch is off.
//
//   cCDNDataConverter::intValue coins;
//   ReadValue(coins, row, "minCs");
//   coins.GetCount(m_CoinsMinAmount, "minCs");   // a negative count is refused and logged
//
// Apply rules beyond the plain ones:
//   - GetCount / GetPrice (and the list forms) refuse negative values with a log line and
//     leave the target as it is;
//   - enum cells match member names ignoring letter case; the bounded form also refuses a
//     matched member outside the range the consumer can index;
//   - a list applied to an array target replaces it by an array of the list's length
//     (entries past the old length are 0); a change of length is logged;
//   - a list key whose value is not an array is logged like any unreadable value;
//   - a list with an unreadable element is logged and not used at all (dropping the element
//     would move every later value to another level).
// Consumers read arrays that remote lists may have resized through TryGetAt (past either end
// means "not available").
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utilities/EnumNames.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"

class cCDNDataConverter {
public:
    // True when remote cells may write into their targets: the registered remote-table manager's
    // local-only switch is off (or no manager is registered).
    static bool RemoteValuesAllowed();
    // Ordinal comparison ignoring ASCII letter case.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // The log line of a refused negative price, count or duration.
    template <class N>
    static void LogNegativeRefused(std::string_view what, N value) {
        engine::Log::Error("Refused negative remote value " + std::to_string(value) + " for " + std::string(what) +
                           "; the local value stays");
    }

    class baseValue {
    public:
        bool initialised = false;

    protected:
        // The value may be applied: read, and remote values allowed.
        bool CanApply() const { return initialised && RemoteValuesAllowed(); }
    };

    class stringValue : public baseValue {
    public:
        std::string value;
        stringValue() = default;
        explicit stringValue(std::string v) : value(std::move(v)) {}
        void GetValue(std::string& target) const {
            if (CanApply()) target = value;
        }
    };

    class intValue : public baseValue {
    public:
        std::int32_t value = 0;
        intValue() = default;
        explicit intValue(std::int32_t v) : value(v) {}
        void GetValue(std::int32_t& target) const {
            if (CanApply()) target = value;
        }
        // As GetValue, but a negative value is refused with a log line naming `what`.
        void GetCount(std::int32_t& target, std::string_view what) const;
        void GetPrice(std::int32_t& target, std::string_view what) const { GetCount(target, what); }
    };

    class floatValue : public baseValue {
    public:
        float value = 0;
        floatValue() = default;
        explicit floatValue(float v) : value(v) {}
        void GetValue(float& target) const {
            if (CanApply()) target = value;
        }
        // As GetValue, but a negative value (a duration, a price) is refused with a log line.
        void GetNonNegative(float& target, std::string_view what) const;
    };

    class boolValue : public baseValue {
    public:
        bool value = false;
        boolValue() = default;
        explicit boolValue(bool v) : value(v) {}
        void GetValue(bool& target) const {
            if (CanApply()) target = value;
        }
    };

    class enumValue : public baseValue {
    public:
        std::string value;  // a member name of the target enumeration
        enumValue() = default;
        explicit enumValue(std::string v) : value(std::move(v)) {}

        // The member whose name equals the text ignoring letter case; none when there is none.
        template <class T>
            requires engine::HasEnumNames<T>
        std::optional<T> Match() const {
            for (const auto& e : engine::EnumNames<T>::entries)
                if (EqualsIgnoreCase(e.name, value)) return e.value;
            return std::nullopt;
        }
        template <class T>
            requires engine::HasEnumNames<T>
        void GetValue(T& target) const {
            if (!CanApply()) return;
            if (std::optional<T> member = Match<T>()) target = *member;
        }
        // As GetValue, but a member outside lowest .. highest (e.g. COUNT) is refused and logged.
        template <class T>
            requires engine::HasEnumNames<T>
        void GetValue(T& target, T lowest, T highest, std::string_view what) const {
            if (!CanApply()) return;
            std::optional<T> member = Match<T>();
            if (!member) return;
            if (*member < lowest || *member > highest) {
                engine::Log::Error("Refused remote value -" + value + "- for " + std::string(what) +
                                   ": not a value the game can use");
                return;
            }
            target = *member;
        }
    };

    class intList : public baseValue {
    public:
        std::optional<std::vector<std::int32_t>> values;
        intList() = default;
        explicit intList(std::vector<std::int32_t> v) : values(std::move(v)) {}
        // The array rule: the target becomes an array of the list's length whose first
        // min(list, old) entries are the list's and whose further entries are 0. A change of
        // length is logged with `what`.
        void GetValues(std::vector<std::int32_t>& target, std::string_view what = "a remote list") const;
        // As GetValues, but a list holding a negative price or count is refused whole (logged).
        void GetCounts(std::vector<std::int32_t>& target, std::string_view what) const;
    };

    class floatList : public baseValue {
    public:
        std::optional<std::vector<float>> values;
        floatList() = default;
        explicit floatList(std::vector<float> v) : values(std::move(v)) {}
        void GetValues(std::vector<float>& target, std::string_view what = "a remote list") const;
    };

    // ---- readers: the cell is first reset to a fresh, uninitialised one ----
    static void ReadValue(stringValue& cell, const engine::JsonReader& row, std::string_view key);
    static void ReadValue(intValue& cell, const engine::JsonReader& row, std::string_view key);
    static void ReadValue(floatValue& cell, const engine::JsonReader& row, std::string_view key);
    static void ReadValue(boolValue& cell, const engine::JsonReader& row, std::string_view key);
    static void ReadValue(enumValue& cell, const engine::JsonReader& row, std::string_view key);
    static void ReadValues(intList& cell, const engine::JsonReader& row, std::string_view key);
    static void ReadValues(floatList& cell, const engine::JsonReader& row, std::string_view key);
    // The key's value as an array; an empty reader when it is missing or not an array.
    static engine::JsonReader GetArray(const engine::JsonReader& row, std::string_view key);

    // Bounds-checked read of an array that remote data may have resized: none past either end.
    template <class T>
    static std::optional<T> TryGetAt(const std::vector<T>& values, long long index) {
        if (index < 0 || static_cast<unsigned long long>(index) >= values.size()) return std::nullopt;
        return values[static_cast<std::size_t>(index)];
    }

    // The array rule shared by both list cells.
    template <class T>
    static void ApplyList(const std::vector<T>& list, std::vector<T>& target, std::string_view what) {
        if (list.size() != target.size())
            engine::Log::Warning("Remote list for " + std::string(what) + " changes its length from " +
                                 std::to_string(target.size()) + " to " + std::to_string(list.size()));
        std::vector<T> replaced(list.size(), T{});
        const std::size_t kept = std::min(list.size(), target.size());
        std::copy(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept), replaced.begin());
        target = std::move(replaced);
    }
};
