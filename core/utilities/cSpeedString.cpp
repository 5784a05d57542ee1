/*
 * Keeps text in fixed-size, space-filled storage with a separate length, so appending writes in
 * place and never grows it. Text appends copy as much as the remaining room allows and log an
 * error when they cut; integers are first turned into digits in int_parser and then take the same
 * path.
 */
#include "core/utilities/cSpeedString.h"

#include <cstring>

#include "engine/utilities/Log.h"

cSpeedString::cSpeedString(int capacity) : string_base(static_cast<std::size_t>(capacity > 0 ? capacity : 0), ' ') {}

void cSpeedString::Clear() {
    m_Length = 0;
    // Blanks the whole storage, or the tail of a longer old text would remain after a shorter new
    // one.
    std::memset(string_base.data(), ' ', string_base.size());
}

void cSpeedString::Append(std::string_view value) {
    const int room = Capacity() - m_Length;
    // With 3 places left, "12345" is cut to "123".
    const int n = static_cast<int>(value.size()) < room ? static_cast<int>(value.size()) : room;
    for (i = 0; i < n; ++i) string_base[static_cast<std::size_t>(m_Length + i)] = value[static_cast<std::size_t>(i)];
    m_Length += n;
    if (n < static_cast<int>(value.size())) {
        engine::Log::Error("cSpeedString: appending \"" + std::string(value) + "\" exceeds the capacity of " +
                           std::to_string(Capacity()) + " characters; the text was cut to \"" + std::string(Text()) +
                           "\"");
    }
}

void cSpeedString::Append(int value) {
    if (value < 0) {
        int_parser[0] = '-';
        // Negated as unsigned, so that the most negative int keeps all ten digits.
        const std::uint32_t magnitude = 0u - static_cast<std::uint32_t>(value);
        count = ToCharArray(magnitude, int_parser, 1) + 1;
    } else {
        count = ToCharArray(static_cast<std::uint32_t>(value), int_parser, 0);
    }
    Append(std::string_view(int_parser, static_cast<std::size_t>(count)));
}

int cSpeedString::ToCharArray(std::uint32_t value, std::span<char> buffer, int bufferIndex) {
    int digits = 1;
    for (std::uint32_t v = value; v >= 10; v /= 10) ++digits;
    // A number that doesn't fit writes nothing and returns 0.
    if (bufferIndex < 0 || static_cast<std::size_t>(bufferIndex) + static_cast<std::size_t>(digits) > buffer.size())
        return 0;
    int pos = bufferIndex + digits - 1;
    // Fills from the last digit back, 405 as 5, 0, 4; testing at the end lets 0 still write one
    // digit.
    do {
        buffer[static_cast<std::size_t>(pos--)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return digits;
}
