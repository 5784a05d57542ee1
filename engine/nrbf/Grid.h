#pragma once
// A rectangular two-dimensional array of C++ values (the C# T[rows, cols]), row-major.
#include <cstdint>
#include <vector>

namespace engine::nrbf {

template <class T>
struct Grid {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<T> items;  // rows * cols entries, row-major

    Grid() = default;
    Grid(int32_t r, int32_t c, T fill = T()) : rows(r), cols(c), items(static_cast<size_t>(r) * c, fill) {}
    T& at(int32_t r, int32_t c) { return items.at(static_cast<size_t>(r) * cols + c); }
    const T& at(int32_t r, int32_t c) const { return items.at(static_cast<size_t>(r) * cols + c); }
    bool operator==(const Grid&) const = default;
};

}  // namespace engine::nrbf
