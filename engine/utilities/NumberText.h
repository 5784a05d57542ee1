#pragma once
// Culture-free number texts: "." as the decimal separator, no group separators
// unless asked for, and parsers that never throw.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class NumberText {
public:
    // The shortest text that reads back as the same value ("1750", "1750.25", "1e+20");
    // "NaN", "Infinity" and "-Infinity" for the non-finite values.
    static std::string FormatDouble(double value);
    static std::string FormatFloat(float value);
    static std::string FormatInt(std::int64_t value);

    // Fixed-point text with `decimals` (0..15) digits after the point. The value is first taken to
    // its significant digits (7 for a float, 15 for a double) and then rounded half away from zero,
    // so 1.005f gives "1.01" and 0.125f "0.13". A result that rounds to zero has no minus sign.
    static std::string FormatFixed(float value, int decimals);
    static std::string FormatFixed(double value, int decimals);
    // As FormatFixed, written into `out`; returns the length, or 0 when it does not fit.
    static std::size_t FormatFixedTo(std::span<char> out, float value, int decimals);

    // Whole number with group separators every three digits, rounded half away from zero
    // ("1,234,568" for 1234567.5 with ","); no minus sign for a result of 0.
    static std::string FormatN0(std::int64_t value, std::string_view groupSeparator);
    static std::string FormatN0(double value, std::string_view groupSeparator);

    // Tolerant parsers: surrounding blanks and one leading "+" are accepted; ParseDouble and
    // ParseFloat also take a "," as the decimal separator when the text has no "."; empty texts,
    // trailing garbage, NaN, infinities and values out of the type's range give nullopt.
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
};

}  // namespace engine
