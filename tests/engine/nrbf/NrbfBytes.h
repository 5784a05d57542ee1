/*
 * Appends fields to one vector in call order, each call returning the same object so that a record
 * reads as one chain. Nothing is validated, so tests can also build broken streams.
 */
#pragma once
// Builds MS-NRBF byte streams by hand for the golden and refusal tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace nrbf_test {

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) { b.push_back(v); return *this; }
    // Copies the host's byte order, which matches the format's little-endian integers on a
    // little-endian host.
    Bytes& i32(int32_t v) {
        uint8_t x[4];
        std::memcpy(x, &v, 4);
        b.insert(b.end(), x, x + 4);
        return *this;
    }
    Bytes& i64(int64_t v) {
        uint8_t x[8];
        std::memcpy(x, &v, 8);
        b.insert(b.end(), x, x + 8);
        return *this;
    }
    Bytes& f32(float v) {
        uint8_t x[4];
        std::memcpy(x, &v, 4);
        b.insert(b.end(), x, x + 4);
        return *this;
    }
    // Seven bits per byte, low group first, with the high bit set while more follow: 300 becomes
    // 0xAC 0x02.
    Bytes& len(uint32_t n) {
        while (n >= 0x80) { b.push_back(static_cast<uint8_t>(n | 0x80)); n >>= 7; }
        b.push_back(static_cast<uint8_t>(n));
        return *this;
    }
    Bytes& str(const std::string& s) {
        len(static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> v) { b.insert(b.end(), v); return *this; }
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }
};

}  // namespace nrbf_test
