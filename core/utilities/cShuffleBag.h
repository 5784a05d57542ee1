#pragma once
// Random draws without repeats: every element in the bag is drawn once, in
// random order, before any is drawn again (an incremental Fisher-Yates
// shuffle). Adding a value several times draws it that many times per cycle.
// Draws are O(1) and allocate nothing. Main thread only.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/utilities/Clock.h"
#include "engine/utilities/Random.h"
#include "engine/utilities/RandomGenerator.h"

template <typename T>
class cShuffleBag {
public:
    cShuffleBag() { InitialiseRandom(); }
    // maxElements only reserves storage; the bag may grow beyond it.
    explicit cShuffleBag(int maxElements) {
        InitialiseRandom();
        if (maxElements > 0) m_Elements.reserve(static_cast<std::size_t>(maxElements));
    }
    explicit cShuffleBag(std::string_view seed) { InitialiseRandom(seed); }
    explicit cShuffleBag(const char* seed) : cShuffleBag(std::string_view(seed ? seed : "")) {}

    // A new generator seeded from the local date and time, to the second: bags made within
    // the same second and filled alike draw alike.
    void InitialiseRandom() { InitialiseRandom(engine::Clock::Now().ToString()); }
    // A new generator seeded from the hash of `seed`.
    void InitialiseRandom(std::string_view seed) {
        m_Random = engine::RandomGenerator(static_cast<std::int32_t>(engine::StableHash32(seed)));
    }

    void Add(const T& value) {
        m_Elements.push_back(value);
        m_Cursor = static_cast<int>(m_Elements.size()) - 1;
    }
    // Appends value count times (nothing when count <= 0); the cursor moves to the last element either way.
    void Add(const T& value, int count) {
        for (int k = 0; k < count; ++k) m_Elements.push_back(value);
        m_Cursor = static_cast<int>(m_Elements.size()) - 1;
    }

    // The next element; T{} for an empty bag.
    T GetNext() {
        if (m_Elements.empty()) return T{};
        if (m_Cursor <= 0) {
            // The last undrawn element closes the cycle; the next cycle starts from this arrangement.
            m_bFinished = true;
            m_Cursor = static_cast<int>(m_Elements.size()) - 1;
            return m_Elements[0];
        }
        const int i = m_Random.Next(0, m_Cursor + 1);
        if (i != m_Cursor) {
            T held = std::move(m_Elements[static_cast<std::size_t>(i)]);
            m_Elements[static_cast<std::size_t>(i)] = std::move(m_Elements[static_cast<std::size_t>(m_Cursor)]);
            m_Elements[static_cast<std::size_t>(m_Cursor)] = std::move(held);
        }
        --m_Cursor;
        return m_Elements[static_cast<std::size_t>(m_Cursor + 1)];
    }

    // Empties the bag (keeping its storage and its generator).
    void Clear() {
        m_Elements.clear();
        m_bFinished = false;
        m_Cursor = 0;
    }

    // True once a cycle was completed; only Clear resets it.
    bool HasFinished() const { return m_bFinished; }
    int GetNumberOfElements() const { return static_cast<int>(m_Elements.size()); }
    // Index of the last undrawn element of the current cycle.
    int GetCursor() const { return m_Cursor; }

private:
    std::vector<T> m_Elements;
    int m_Cursor = 0;
    engine::RandomGenerator m_Random;
    bool m_bFinished = false;
};
