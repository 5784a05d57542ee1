/*
 * Keeps a history of requested sounds and their variants in two vectors that share an index, so
 * both must grow and shrink together.
 */
#include "presentation/cJetskiSounds.h"

#include <algorithm>

#include "engine/objects/ComponentType.h"

void cJetskiSounds::PlaySound(eSounds sound, float delay, int variant) {
    const int sources = m_nSources[static_cast<size_t>(sound)];
    // A long run keeps only its newest sounds.
    constexpr size_t kMaxSoundsKept = 512;
    if (m_SoundsPlayed.size() >= kMaxSoundsKept) {
        m_SoundsPlayed.erase(m_SoundsPlayed.begin());
        m_VariantsPlayed.erase(m_VariantsPlayed.begin());
    }
    m_SoundsPlayed.push_back(sound);
    // With one source, variant 0 is kept as 0, while variant 1 is out of range and becomes -1.
    m_VariantsPlayed.push_back(variant >= 0 && variant < sources ? variant : -1);
}

int cJetskiSounds::PlayCount(eSounds sound) const {
    return static_cast<int>(std::count(m_SoundsPlayed.begin(), m_SoundsPlayed.end(), sound));
}

JETRACE_COMPONENT(cJetskiSounds)
