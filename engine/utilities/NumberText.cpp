/*
 * Turns numbers into text and back with to_chars and from_chars, so the process locale has no
 * influence. Fixed-point and grouped floating output goes through WriteFixed, which produces
 * decimal digits once and then rounds them as text; Grouped adds separators afterwards. Parsing
 * first cleans the text in Prepare, then demands that the conversion use up all that is left.
 * Failures come back as nullopt, and no state is kept between calls.
 */
#include "engine/utilities/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Together with the 309 integer digits this bounds the output: 1 + 309 + 1 + 15 = 326 characters,
// within FixedBuffer. Raising it means checking that size again.
constexpr int kMaxDecimals = 15;
// Longest fixed text: a sign, 309 integer digits of a double, the point and the decimals.
using FixedBuffer = std::array<char, 352>;

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Writes `value` with `decimals` digits after the point, after taking it to `significant`
// digits and rounding half away from zero on those digits. Returns the length.
std::size_t WriteFixed(FixedBuffer& out, double value, int significant, int decimals) {
    // Out-of-range counts are clamped, not refused; the loops below write without bounds checks
    // and rely on it.
    decimals = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    if (!std::isfinite(value)) {
        const char* t = NonFiniteText(value);
        const std::size_t n = std::strlen(t);
        std::memcpy(out.data(), t, n);
        return n;
    }
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // digits[0..count) with the decimal point after `point` digits.
    char digits[24] = {};
    int count = 0;
    // May be negative or larger than count: 0.0025 has its first digit two places after the
    // point's zeros, so point is -2, while 1e20 has point 21.
    int point = 0;
    if (magnitude != 0.0) {
        char sci[48];
        // The first rounding, to the significant digits, removes binary noise. 1.005f is really
        // 1.00499999..., but seven digits give 1.005000, whose 5 then rounds up to 1.01 at two
        // decimals.
        auto r = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, significant - 1);
        const char* p = sci;
        for (; p < r.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits[count++] = *p;
        int exponent = 0;
        // from_chars refuses a leading plus, so the one in "e+03" is stepped over; a minus is left
        // for it to read.
        if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
        point = exponent + 1;
        // Keep point + decimals digits, rounding on the first dropped one.
        const int keep = point + decimals;
        // Even the first digit lies beyond the first dropped place, so the value rounds to zero:
        // 0.004 at one decimal has point -2 and keep -1. With keep equal to 0 the first digit
        // still decides, so 0.06 becomes 0.1.
        if (keep < 0) {
            count = 0;
        } else if (keep < count) {
            const bool up = digits[keep] >= '5';
            count = keep;
            if (up) {
                int i = count - 1;
                while (i >= 0 && digits[i] == '9') digits[i--] = '0';
                // The carry stopped at a digit below 9. Otherwise all kept digits were nines, or
                // none were kept, and a new leading 1 moves the point: 9.99 at one decimal keeps
                // "99", turns it into "00", then "100" with point 2, which prints as 10.0.
                if (i >= 0) {
                    ++digits[i];
                } else {
                    std::memmove(digits + 1, digits, static_cast<std::size_t>(count));
                    digits[0] = '1';
                    ++count;
                    ++point;
                }
            }
        }
    }
    // Checked after rounding, so that -0.001 at two decimals prints "0.00" without a sign.
    bool nonZero = false;
    for (int i = 0; i < count; ++i) nonZero = nonZero || digits[i] != '0';

    std::size_t n = 0;
    if (negative && nonZero) out[n++] = '-';
    // Places outside the stored digits read as zero. This fills the gap in 0.05 (point -1) and
    // pads large values past their significant digits.
    auto digitAt = [&](int i) { return i >= 0 && i < count ? digits[i] : '0'; };
    if (point <= 0 || count == 0) {
        out[n++] = '0';
    } else {
        for (int i = 0; i < point; ++i) out[n++] = digitAt(i);
    }
    if (decimals > 0) {
        out[n++] = '.';
        for (int i = 0; i < decimals; ++i) out[n++] = count == 0 ? '0' : digitAt(point + i);
    }
    return n;
}

std::string Grouped(std::string_view digitsWithSign, std::string_view separator) {
    std::string_view sign;
    std::string_view digits = digitsWithSign;
    // The sign is set aside so it is not counted as a digit; otherwise -123 would become "-,123".
    if (!digits.empty() && digits.front() == '-') {
        sign = digits.substr(0, 1);
        digits.remove_prefix(1);
    }
    std::string out(sign);
    out.reserve(sign.size() + digits.size() + (digits.size() / 3) * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Groups are counted from the right: with seven digits, separators go before index 1 (six
        // left) and index 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Trims blanks and one leading "+" (but not "+-" or "++"). Empty when nothing usable is left.
std::string_view Prepare(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars accepts a minus by itself, so without this test "+-5" would read as -5.
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    }
    return s;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    std::string_view s = Prepare(text);
    if (s.empty()) return std::nullopt;
    // A decimal comma written by another culture: one ",", no ".".
    std::string swapped;
    const std::size_t comma = s.find(',');
    if (comma != std::string_view::npos) {
        // With more than one separator the meaning is ambiguous, so "1,234.5" and "1,2,3" are
        // refused. A single comma is always the decimal one: "1,234" reads as 1.234.
        if (s.find('.') != std::string_view::npos || s.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
        // The copy is declared outside this block because s views it until the conversion is done.
        swapped.assign(s);
        swapped[comma] = '.';
        s = swapped;
    }
    F value{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", hence the finite test. The end pointer test refuses
    // leftovers such as the "x" in "1.5x".
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    std::string_view s = Prepare(text);
    if (s.empty()) return std::nullopt;
    I value{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Overflow sets ec, and a fraction stops the reading early, so "12.0" is refused, not
    // truncated.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string NumberText::FormatDouble(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string NumberText::FormatFloat(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[32];
    // The float overload matters: 0.1f gives "0.1", while widening it to double first would print
    // the extra digits of its binary value.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string NumberText::FormatInt(std::int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string NumberText::FormatFixed(float value, int decimals) {
    FixedBuffer buf;
    // Both arguments are evaluated before the string copies anything, so the buffer is filled by
    // then whatever their order.
    return std::string(buf.data(), WriteFixed(buf, value, 7, decimals));
}

std::string NumberText::FormatFixed(double value, int decimals) {
    FixedBuffer buf;
    return std::string(buf.data(), WriteFixed(buf, value, 15, decimals));
}

std::size_t NumberText::FormatFixedTo(std::span<char> out, float value, int decimals) {
    FixedBuffer buf;
    const std::size_t n = WriteFixed(buf, value, 7, decimals);
    // Nothing is written when the text does not fit. On success no terminating zero is added, so
    // the caller must use the returned length.
    if (n > out.size()) return 0;
    std::memcpy(out.data(), buf.data(), n);
    return n;
}

std::string NumberText::FormatN0(std::int64_t value, std::string_view groupSeparator) {
    return Grouped(FormatInt(value), groupSeparator);
}

std::string NumberText::FormatN0(double value, std::string_view groupSeparator) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    FixedBuffer buf;
    // Fifteen significant digits are kept, so the places of larger values beyond them print as
    // zeros.
    const std::size_t n = WriteFixed(buf, value, 15, 0);
    return Grouped(std::string_view(buf.data(), n), groupSeparator);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<int> NumberText::ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

}  // namespace engine
