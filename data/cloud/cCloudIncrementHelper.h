#pragma once
// Text operations on cloud payloads: the difference of two payloads (the increment), the
// undefining of records in flight, the merge of an increment, and the test whether an
// increment holds anything beyond a list of keys.
//
// A payload is a sequence of records joined by RS (U+001E), no RS after the last one. A full
// record is key US (U+001F) value; an undefined record is the key alone. The key of a record
// is its text up to its first US, or the whole record when it has none. Comparisons are exact.
// An increment holds some records of a payload, in payload order, joined by RS; the empty
// text means that nothing changed. An absent payload is passed as the empty text.
//
// UndefineIncrementingValues and ApplyIncrement walk both texts together: every key of the
// increment must occur in the payload, in the same order. When a key is not found (texts of
// different key sets) the walk ends there and the result is the empty text: nothing counts as
// acknowledged, so the next increment is the whole payload (an error line says so).
//
// Every operation clears and uses the one shared builder g_Builder (also used by the payload
// writers of the player record); main thread only, one operation at a time.
#include <span>
#include <string>
#include <string_view>

class cCloudIncrementHelper {
public:
    static constexpr std::string_view RS = "\x1e";
    static constexpr std::string_view US = "\x1f";
    static constexpr std::size_t BUILDER_CAPACITY = 4096;

    // The shared text builder (initial capacity 4096 characters).
    static std::string g_Builder;

    // The records of `b` that differ from the record at the same position of `a`; `b` whole when
    // `a` is empty. A record of `a` counts only when an RS follows it, except for the comparison
    // of the last record of `b`, which is made with everything that is left of `a`.
    static std::string GetIncrement(std::string_view a, std::string_view b);
    // True when a record of `i` has a key that is not one of `names`; false for an empty `i`.
    static bool IncrementContainsFieldsOtherThan(std::string_view i, std::span<const std::string_view> names);
    // `a` with the records named in `i` undefined (the key alone); `a` unchanged when either is empty.
    static std::string UndefineIncrementingValues(std::string_view a, std::string_view i);
    // `a` with the records named in `i` replaced by those of `i`; `i` when `a` is empty, `a` when `i` is.
    static std::string ApplyIncrement(std::string_view a, std::string_view i);

    // End of the key of the record that starts at `start`: its first US before the next RS, else
    // that RS; -1 when neither follows.
    static int IndexOfEitherSeparator(std::string_view s, int start);
    // The same, where the record may also end at the end of the text (then the text's length).
    static int IndexOfEitherSeparatorOrEnd(std::string_view s, int start);

private:
    enum class Walk { Undefine, Apply };
    static std::string Replace(std::string_view a, std::string_view i, Walk walk);
};
