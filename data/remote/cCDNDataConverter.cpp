#include "data/remote/cCDNDataConverter.h"

#include "core/Main.h"
#include "data/remote/cCDNManager.h"

using C = cCDNDataConverter;

namespace {

// The text a failed read reports: a scalar as written, anything else as compact JSON.
std::string TextOf(const engine::JsonReader& value) {
    if (std::optional<std::string> text = value.AsText()) return *text;
    return value.Dump();
}

}  // namespace

bool C::RemoteValuesAllowed() {
    const cCDNManager* manager = Main::CDNManager.get();
    return !manager || !manager->m_OnlyUseLocalConfigurations;
}

bool C::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void C::LogUnreadable(std::string_view key, std::string_view text) {
    ++s_UnreadableCount;
    engine::Log::Error("Unable to read -" + std::string(key) + "- from jSON save data file, value read: " +
                       std::string(text));
}

void C::LogNegativeRefused(std::string_view what, long long value) {
    engine::Log::Error("Refused negative remote value " + std::to_string(value) + " for " + std::string(what) +
                       "; the local value stays");
}

void C::intValue::GetCount(std::int32_t& target, std::string_view what) const {
    if (!CanApply()) return;
    if (value < 0) {
        LogNegativeRefused(what, value);
        return;
    }
    target = value;
}

void C::floatValue::GetNonNegative(float& target, std::string_view what) const {
    if (!CanApply()) return;
    if (value < 0) {
        engine::Log::Error("Refused negative remote value " + std::to_string(value) + " for " + std::string(what) +
                           "; the local value stays");
        return;
    }
    target = value;
}

void C::intList::GetValues(std::vector<std::int32_t>& target, std::string_view what) const {
    if (!CanApply() || !values) return;
    ApplyList(*values, target, what);
}

void C::intList::GetCounts(std::vector<std::int32_t>& target, std::string_view what) const {
    if (!CanApply() || !values) return;
    for (std::int32_t v : *values)
        if (v < 0) {
            LogNegativeRefused(what, v);
            return;
        }
    ApplyList(*values, target, what);
}

void C::floatList::GetValues(std::vector<float>& target, std::string_view what) const {
    if (!CanApply() || !values) return;
    ApplyList(*values, target, what);
}

// ---------------------------------------------------------------- readers

namespace {

// One typed cell: absent keys leave it unread; a value that does not read is logged.
template <class Cell, class Read>
void ReadCell(Cell& cell, const engine::JsonReader& row, std::string_view key, Read read) {
    cell = Cell();
    if (!row.Has(key)) return;
    engine::JsonReader value = row.Get(key);
    auto parsed = read(value);
    if (!parsed) {
        C::LogUnreadable(key, TextOf(value));
        return;
    }
    cell.value = std::move(*parsed);
    cell.initialised = true;
}

}  // namespace

void C::ReadValue(stringValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, [](const engine::JsonReader& v) { return v.AsText(); });
}

void C::ReadValue(enumValue& cell, const engine::JsonReader& row, std::string_view key) {
    cell = enumValue();
    if (!row.Has(key)) return;
    engine::JsonReader value = row.Get(key);
    std::optional<std::string> text = value.AsText();
    if (!text) {
        LogUnreadable(key, TextOf(value));
        return;
    }
    cell.value = std::move(*text);
    cell.initialised = true;
}

void C::ReadValue(intValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, [](const engine::JsonReader& v) { return v.AsInt(); });
}

void C::ReadValue(floatValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, [](const engine::JsonReader& v) { return v.AsFloat(); });
}

void C::ReadValue(boolValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, [](const engine::JsonReader& v) { return v.AsBool(); });
}

void C::ReadValues(intList& cell, const engine::JsonReader& row, std::string_view key) {
    cell = intList();
    if (!row.Has(key)) return;
    engine::JsonReader array = GetArray(row, key);
    if (!array) {
        LogUnreadable(key, TextOf(row.Get(key)));
        return;
    }
    std::vector<std::int32_t> values;
    bool complete = true;
    for (const engine::JsonReader& element : array.Elements()) {
        if (std::optional<int> parsed = element.AsInt()) {
            values.push_back(*parsed);
        } else {
            LogUnreadable(key, TextOf(element));
            complete = false;
        }
    }
    // A list missing an element would shift every later value to another level: it is not used.
    if (!complete) return;
    cell.values = std::move(values);
    cell.initialised = true;
}

void C::ReadValues(floatList& cell, const engine::JsonReader& row, std::string_view key) {
    cell = floatList();
    if (!row.Has(key)) return;
    engine::JsonReader array = GetArray(row, key);
    if (!array) {
        LogUnreadable(key, TextOf(row.Get(key)));
        return;
    }
    std::vector<float> values;
    bool complete = true;
    for (const engine::JsonReader& element : array.Elements()) {
        if (std::optional<float> parsed = element.AsFloat()) {
            values.push_back(*parsed);
        } else {
            LogUnreadable(key, TextOf(element));
            complete = false;
        }
    }
    // A list missing an element would shift every later value to another level: it is not used.
    if (!complete) return;
    cell.values = std::move(values);
    cell.initialised = true;
}

engine::JsonReader C::GetArray(const engine::JsonReader& row, std::string_view key) {
    engine::JsonReader value = row.Get(key);
    if (!value.IsArray()) return engine::JsonReader();
    return value;
}
