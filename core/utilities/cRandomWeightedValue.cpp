#include "core/utilities/cRandomWeightedValue.h"

#include "engine/utilities/Random.h"

float cRandomWeightedValue::m_fTotalWeighting = 0.0f;
std::vector<float> cRandomWeightedValue::m_Items;

void cRandomWeightedValue::Reset() {
    m_fTotalWeighting = 0.0f;
    m_Items.clear();
}

void cRandomWeightedValue::AddWeighting(float fValue) {
    m_Items.push_back(fValue);
    m_fTotalWeighting += fValue;
}

int cRandomWeightedValue::GetRandomItem() {
    // The shared generator moves on by one value even for an empty list.
    return GetItemForRandom(engine::Random::value());
}

int cRandomWeightedValue::GetItemForRandom(float r) {
    const int count = static_cast<int>(m_Items.size());
    if (count == 0) return -1;
    const float target = m_fTotalWeighting * r;
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) {
        // The last index takes whatever rounding or r = 1 leaves above every partial sum.
        if (k == count - 1) return k;
        sum += m_Items[static_cast<std::size_t>(k)];
        if (target < sum) return k;
    }
    return count - 1;
}
