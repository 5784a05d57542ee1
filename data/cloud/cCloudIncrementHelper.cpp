/*
 * Compares and merges payload texts in single forward passes, without parsing them into a map.
 * GetIncrement pairs records by position, while UndefineIncrementingValues and ApplyIncrement
 * share Replace, which pairs them by key in payload order. Results are put together in g_Builder
 * and returned as copies, so they outlive the next operation. Arguments must not be views into
 * g_Builder, because it is cleared before they are read.
 */
#include "data/cloud/cCloudIncrementHelper.h"

#include <algorithm>

#include "engine/utilities/Log.h"

// Reserves the capacity once at start-up, so that payloads up to that size are built without
// growing the buffer.
std::string cCloudIncrementHelper::g_Builder = [] {
    std::string builder;
    builder.reserve(BUILDER_CAPACITY);
    return builder;
}();

namespace {

constexpr char kRS = '\x1e';
constexpr char kUS = '\x1f';

// The key of a record: up to its first US, or the whole record.
std::string_view KeyOf(std::string_view record) { return record.substr(0, record.find(kUS)); }

// Appends a record to the builder, with an RS before every record but the first.
void Put(std::string& builder, bool& first, std::string_view record) {
    // `first` is tracked apart from the builder's length, since an empty record would leave the
    // builder empty and lose its separator.
    if (!first) builder += kRS;
    builder += record;
    first = false;
}

}  // namespace

// With | for RS and = for US, `n=1|c=5` against `n=1|c=7` gives `c=7`: the first records match and
// are dropped, the last ones differ.
std::string cCloudIncrementHelper::GetIncrement(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    g_Builder.clear();
    bool first = true;
    std::size_t pa = 0;
    bool aLeft = true;  // records of `a` remain to be compared
    std::size_t pb = 0;
    for (;;) {
        std::size_t eb = b.find(kRS, pb);
        const bool last = eb == std::string_view::npos;
        if (last) eb = b.size();
        const std::string_view rb = b.substr(pb, eb - pb);
        bool equal = false;
        if (last) {
            // The rest of `a` is compared whole, so surplus records there make the last record of
            // `b` count as changed.
            equal = aLeft && a.substr(pa) == rb;
        } else if (aLeft) {
            const std::size_t ea = a.find(kRS, pa);
            if (ea != std::string_view::npos) {
                equal = a.substr(pa, ea - pa) == rb;
                // Moves on whether or not the records matched, which keeps both texts at the same
                // position.
                pa = ea + 1;
            } else {
                aLeft = false;  // the last record of `a` only counts for the last record of `b`
            }
        }
        if (!equal) Put(g_Builder, first, rb);
        if (last) break;
        pb = eb + 1;
    }
    return g_Builder;
}

bool cCloudIncrementHelper::IncrementContainsFieldsOtherThan(std::string_view i, std::span<const std::string_view> names) {
    if (i.empty()) return false;
    std::size_t pi = 0;
    for (;;) {
        std::size_t ei = i.find(kRS, pi);
        const bool last = ei == std::string_view::npos;
        if (last) ei = i.size();
        const std::string_view key = KeyOf(i.substr(pi, ei - pi));
        if (std::find(names.begin(), names.end(), key) == names.end()) return true;
        if (last) return false;
        pi = ei + 1;
    }
}

std::string cCloudIncrementHelper::UndefineIncrementingValues(std::string_view a, std::string_view i) {
    if (a.empty() || i.empty()) return std::string(a);
    return Replace(a, i, Walk::Undefine);
}

std::string cCloudIncrementHelper::ApplyIncrement(std::string_view a, std::string_view i) {
    if (a.empty()) return std::string(i);
    if (i.empty()) return std::string(a);
    return Replace(a, i, Walk::Apply);
}

// With | for RS and = for US, take `n=1|c=5|g=2` and the increment `c=7`. n is copied, c is
// replaced and the rest is appended: Apply gives `n=1|c=7|g=2`, Undefine gives `n=1|c|g=2`.
std::string cCloudIncrementHelper::Replace(std::string_view a, std::string_view i, Walk walk) {
    g_Builder.clear();
    bool first = true;
    std::size_t pa = 0;
    bool aLeft = true;
    std::size_t pi = 0;
    for (;;) {
        std::size_t ei = i.find(kRS, pi);
        const bool lastI = ei == std::string_view::npos;
        if (lastI) ei = i.size();
        const std::string_view record = i.substr(pi, ei - pi);
        const std::string_view key = KeyOf(record);

        bool found = false;
        // Continues from where the previous key was found and never goes back, so a key out of
        // order runs to the end of `a` and counts as missing.
        while (aLeft) {
            std::size_t ea = a.find(kRS, pa);
            const bool lastA = ea == std::string_view::npos;
            if (lastA) ea = a.size();
            const std::string_view recordA = a.substr(pa, ea - pa);
            if (lastA) aLeft = false;
            else pa = ea + 1;
            if (KeyOf(recordA) == key) {
                Put(g_Builder, first, walk == Walk::Undefine ? key : record);
                found = true;
                break;
            }
            Put(g_Builder, first, recordA);
        }
        if (!found) {
            // Drops the part already merged, so that no half-made payload stays in the shared
            // builder.
            g_Builder.clear();
            engine::Log::Error("[Cloud save data] Increment key -" + std::string(key) +
                               "- is not in the payload it is merged into; nothing counts as acknowledged");
            return std::string();
        }
        if (lastI) break;
        pi = ei + 1;
    }
    // Records after the last match are copied in one piece. At least one record has been written
    // by now, so the leading RS is right.
    if (aLeft) {
        g_Builder += kRS;
        g_Builder += a.substr(pa);
    }
    return g_Builder;
}

int cCloudIncrementHelper::IndexOfEitherSeparator(std::string_view s, int start) {
    // A start equal to the length is valid and finds nothing; a negative or larger one also gives
    // -1.
    if (start < 0 || static_cast<std::size_t>(start) > s.size()) return -1;
    const std::size_t at = s.find_first_of("\x1e\x1f", static_cast<std::size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int cCloudIncrementHelper::IndexOfEitherSeparatorOrEnd(std::string_view s, int start) {
    const int at = IndexOfEitherSeparator(s, start);
    return at < 0 ? static_cast<int>(s.size()) : at;
}
