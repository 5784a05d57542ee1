#include "presentation/cJetskiSounds.h"

#include <algorithm>

#include "engine/objects/ComponentType.h"

int cJetskiSounds::PlayCount(eSounds sound) const {
    return static_cast<int>(std::count(m_SoundsPlayed.begin(), m_SoundsPlayed.end(), sound));
}

JETRACE_COMPONENT(cJetskiSounds)
