#pragma once
// A text builder over one persistent, fixed-capacity character storage, for
// texts rebuilt every frame (timers, counters) without allocating. Text
// components are given String() and show whatever it holds: after Clear the
// storage holds the appended text followed by blanks up to the capacity.
//
// Appending past the capacity keeps what fits and logs an error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class cSpeedString {
public:
    explicit cSpeedString(int capacity);

    // Length 0 and the whole storage blank.
    void Clear();
    void Append(std::string_view value);
    void Append(const char* value) { Append(std::string_view(value ? value : "")); }
    void Append(char value) { Append(std::string_view(&value, 1)); }
    // The decimal form of value, without creating a text object.
    void Append(int value);

    // Writes the decimal digits of value into buffer from bufferIndex on and returns their number;
    // writes nothing and returns 0 when they do not fit.
    static int ToCharArray(std::uint32_t value, std::span<char> buffer, int bufferIndex);

    // The whole storage (capacity characters, trailing blanks included); the same object every time.
    const std::string& String() const { return string_base; }
    std::string_view View() const { return string_base; }
    // The characters appended since the last Clear.
    std::string_view Text() const { return std::string_view(string_base).substr(0, static_cast<std::size_t>(m_Length)); }
    int Length() const { return m_Length; }
    int Capacity() const { return static_cast<int>(string_base.size()); }

private:
    std::string string_base;
    int m_Length = 0;
    char int_parser[11] = {};
    int i = 0;      // loop counter of the last append
    int count = 0;  // characters of the last integer written
};
