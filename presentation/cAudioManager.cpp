/*
 * Keeps audio requests as plain state: TryPlaySound appends to a bounded history that PlayCount
 * searches, while the other calls set the current track, ambience or a flag. Awake publishes the
 * service in Main before reporting it as initialised.
 */
#include "presentation/cAudioManager.h"

#include <algorithm>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cAudioManager::Awake() {
    Main::AudioManager = this;
    Main::ClassInitialised(this);
}

void cAudioManager::TryPlaySound(eSound sound, std::optional<float>, bool allowDuplicates, int, bool, float,
                                 std::optional<float>, bool) {
    if (sound <= NOT_SET || sound >= COUNT) return;
    // Only the newest entry is compared, so A, B, A is recorded in full while A, A is not.
    if (!allowDuplicates && !m_SoundsPlayed.empty() && m_SoundsPlayed.back() == sound) return;
    // Dropping the oldest entry first holds the history at 256, so PlayCount cannot see older
    // plays.
    if (m_SoundsPlayed.size() >= kMaxSoundsKept) m_SoundsPlayed.erase(m_SoundsPlayed.begin());
    m_SoundsPlayed.push_back(sound);
}

void cAudioManager::PlayMusic(eMusic music) { m_CurrentMusic = music; }

cAudioManager::eAmbient cAudioManager::GetAmbient(Enums::eIsland island) {
    const int i = static_cast<int>(island);
    // Island numbers outside 0 to 4 give NOT_SET instead of an invalid enum value.
    if (i < static_cast<int>(eAmbient::RUKO) || i >= static_cast<int>(eAmbient::COUNT)) return eAmbient::NOT_SET;
    return static_cast<eAmbient>(i);
}

void cAudioManager::ChangeAmbient(eAmbient ambient, float, eAmbientTransitionType) { m_CurrentAmbient = ambient; }

void cAudioManager::StopAmbient(float) { m_CurrentAmbient = eAmbient::NOT_SET; }

void cAudioManager::StopVO() { m_bVOPlaying = false; }

void cAudioManager::PauseIngameSounds(bool bPaused) { m_bIngameSoundsPaused = bPaused; }

int cAudioManager::PlayCount(eSound sound) const {
    return static_cast<int>(std::count(m_SoundsPlayed.begin(), m_SoundsPlayed.end(), sound));
}

JETRACE_COMPONENT(cAudioManager)
