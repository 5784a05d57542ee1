#pragma once
// A weighted random index over one shared list of weights. Each caller resets
// and refills the list before its draw. Main thread only.
#include <vector>

class cRandomWeightedValue {
public:
    // Total 0, list emptied (its storage is kept for the next fill).
    static void Reset();
    static void AddWeighting(float fValue);
    // A random index with probability proportional to its weight; -1 for an empty list.
    static int GetRandomItem();
    // The index GetRandomItem picks for the random value r in [0, 1].
    static int GetItemForRandom(float r);

    static float GetTotalWeighting() { return m_fTotalWeighting; }
    static int GetNumberOfItems() { return static_cast<int>(m_Items.size()); }

private:
    static float m_fTotalWeighting;
    static std::vector<float> m_Items;
};
