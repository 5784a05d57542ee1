/*
 * Fills typed cells from a row object and later lets them overwrite local values. ReadCell and
 * ReadList set `initialised` as their last step, so a missing or unreadable key leaves a cell that
 * CanApply turns away. The local-only switch is checked when a value is applied, not when it is
 * read, so changing it affects later Get calls without reading the rows again. Targets must
 * already hold their fallback, because a refused value leaves them as they are.
 */
#include "data/remote/cCDNDataConverter.h"

#include "core/Main.h"
#include "data/JsonValueRead.h"
#include "data/remote/cCDNManager.h"

using C = cCDNDataConverter;

bool C::RemoteValuesAllowed() {
    const cCDNManager* manager = Main::CDNManager.get();
    return !manager || !manager->m_OnlyUseLocalConfigurations;
}

bool C::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is defined only for unsigned char values and EOF, so a negative char has to be
    // cast first.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void C::intValue::GetCount(std::int32_t& target, std::string_view what) const {
    // Checked before the sign, so a value that would not be applied anyway is not logged as
    // refused. Zero is accepted.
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
        LogNegativeRefused(what, value);
        return;
    }
    target = value;
}

void C::intList::GetValues(std::vector<std::int32_t>& target, std::string_view what) const {
    if (!CanApply() || !values) return;
    // With a target of {1, 2}, the list {5, 6, 7} gives {5, 6, 0} and the list {5} gives {5}.
    ApplyList(*values, target, what);
}

void C::intList::GetCounts(std::vector<std::int32_t>& target, std::string_view what) const {
    if (!CanApply() || !values) return;
    // The whole list is checked before anything is written, so {10, -1, 30} leaves the target
    // unchanged rather than half replaced. The first negative value ends the check and is the one
    // logged.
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
    // The reset comes before the key check, so a reused cell cannot keep the value of an earlier
    // row.
    cell = Cell();
    if (!row.Has(key)) return;
    auto parsed = JsonValueRead::OrLog(row.Get(key), key, read);
    if (!parsed) return;
    cell.value = std::move(*parsed);
    cell.initialised = true;
}

// One list cell: a key whose value is not an array is logged like an unreadable value, and so
// is each element that does not read.
template <class List, class Read>
void ReadList(List& cell, const engine::JsonReader& row, std::string_view key, Read read) {
    cell = List();
    if (!row.Has(key)) return;
    engine::JsonReader array = C::GetArray(row, key);
    if (!array) {
        JsonValueRead::LogUnreadable(key, JsonValueRead::Text(row.Get(key)));
        return;
    }
    typename decltype(List::values)::value_type values;
    bool complete = true;
    // The loop goes on after a bad element so that each unreadable one is logged, not just the
    // first.
    for (const engine::JsonReader& element : array.Elements()) {
        if (auto parsed = JsonValueRead::OrLog(element, key, read))
            values.push_back(*parsed);
        else
            complete = false;
    }
    // A list missing an element would shift every later value to another level: it is not used.
    if (!complete) return;
    // Values are collected in a local list and moved in only here, so a rejected list leaves the
    // cell empty and uninitialised.
    cell.values = std::move(values);
    cell.initialised = true;
}

}  // namespace

void C::ReadValue(stringValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, &engine::JsonReader::AsText);
}

// The cell keeps plain text because the target enumeration is known only in GetValue. A name that
// matches no member therefore still reads as valid here and is ignored when applied.
void C::ReadValue(enumValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, &engine::JsonReader::AsText);
}

void C::ReadValue(intValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, &engine::JsonReader::AsInt);
}

void C::ReadValue(floatValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, &engine::JsonReader::AsFloat);
}

void C::ReadValue(boolValue& cell, const engine::JsonReader& row, std::string_view key) {
    ReadCell(cell, row, key, &engine::JsonReader::AsBool);
}

void C::ReadValues(intList& cell, const engine::JsonReader& row, std::string_view key) {
    ReadList(cell, row, key, &engine::JsonReader::AsInt);
}

void C::ReadValues(floatList& cell, const engine::JsonReader& row, std::string_view key) {
    ReadList(cell, row, key, &engine::JsonReader::AsFloat);
}

engine::JsonReader C::GetArray(const engine::JsonReader& row, std::string_view key) {
    engine::JsonReader value = row.Get(key);
    if (!value.IsArray()) return engine::JsonReader();
    return value;
}
