/*
 * Walks a Value graph depth first and builds ordered JSON from it. ToJson starts a budget that is
 * passed by reference through ToJsonLimited and ArrayJson, so the whole walk draws on one count,
 * and a shared object costs its full size at each visit. The recursion has no cycle check of its
 * own; on a cyclic graph it is the budget that ends it.
 */
#include "engine/nrbf/NrbfJson.h"

#include <cmath>

#include "engine/nrbf/ArrayValue.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

namespace {

using Json = nlohmann::ordered_json;

// JSON has no number for NaN or the infinities, so they become texts; finite values widen to
// double.
template <class F>
Json Floating(F f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}

// Encodes one UTF-16 unit in one to three bytes. For example 0x20AC takes the last branch and
// gives E2 82 AC.
std::string Utf8Of(char16_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

Json ToJsonLimited(const Value& value, size_t& budget);

// Items lie in row-major order, so one running index, next, is shared by the nested calls. With
// lengths {2, 3} the first inner call takes items 0 to 2 and the second 3 to 5.
Json ArrayJson(const ArrayValue& a, size_t dim, size_t& next, size_t& budget) {
    Json out = Json::array();
    int32_t n = a.lengths()[dim];
    for (int32_t i = 0; i < n; ++i) {
        if (dim + 1 == a.lengths().size())
            out.push_back(ToJsonLimited(a.items()[next++], budget));
        else
            out.push_back(ArrayJson(a, dim + 1, next, budget));
    }
    return out;
}

Json ToJsonLimited(const Value& value, size_t& budget) {
    // Once the budget is spent, each value still to be written becomes this marker, while the
    // loops above it run on to their ends.
    if (budget == 0) return Json{{"$truncated", true}};
    --budget;
    return std::visit(
        [&]<class T>(const T& x) -> Json {
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, bool>) return x;
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return Floating(x);
            else if constexpr (std::is_same_v<T, Char>) return Utf8Of(x.code);
            else if constexpr (std::is_same_v<T, Decimal>) return x.text;
            else if constexpr (std::is_same_v<T, DateTimeBits>) return Json{{"$dateTime", x.raw}};
            else if constexpr (std::is_same_v<T, TimeSpanTicks>) return Json{{"$timeSpan", x.ticks}};
            else if constexpr (std::is_same_v<T, StringPtr>) {
                if (!x) return nullptr;
                return *x;
            } else if constexpr (std::is_same_v<T, ArrayPtr>) {
                if (!x) return nullptr;
                size_t next = 0;
                // ArrayJson reads lengths()[dim] at once, so an array without dimensions must be
                // answered here.
                if (x->lengths().empty()) return Json::array();
                return ArrayJson(*x, 0, next, budget);
            } else if constexpr (std::is_same_v<T, ObjectPtr>) {
                if (!x) return nullptr;
                Json out = Json::object();
                // Room for every member first: a growing ordered object copies its values.
                out.get_ref<Json::object_t&>().reserve(x->members().size() + 1);
                // Set before the members, since the ordered object keeps insertion order and the
                // class name is to stand first.
                out["$class"] = x->schema().name;
                for (size_t i = 0; i < x->members().size(); ++i)
                    out[x->schema().members[i].name] = ToJsonLimited(x->members()[i], budget);
                return out;
            } else if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                                 std::is_same_v<T, int64_t>) {
                // Widening to 64 bits makes int8_t a number and not a character; the unsigned
                // types get the same below.
                return static_cast<int64_t>(x);
            } else {
                return static_cast<uint64_t>(x);
            }
        },
        value.storage());
}

}  // namespace

nlohmann::ordered_json ToJson(const Value& value, size_t maxValues) {
    size_t budget = maxValues;
    return ToJsonLimited(value, budget);
}

}  // namespace engine::nrbf
