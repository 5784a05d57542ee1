#pragma once
// The game's audio service: sound effects, music, ambience and the voice-over of the equipped
// character. Registers itself in Main when created.
//
// No clips are loaded on this platform: a sound that is played is recorded in m_SoundsPlayed
// (newest last) and the music and ambience in force are kept; nothing is mixed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "presentation/SoundIds.h"
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"

class cAudioManager : public engine::Component {
public:
    enum eSound : std::int32_t {
#define JETRACE_ID(name, value) name = value,
        JETRACE_SOUND_IDS(JETRACE_ID)
#undef JETRACE_ID
        COUNT = 91,
    };
    enum class eMusic : std::int32_t {
        NOT_SET = -1,
        MENU = 0,
        RACE_RUKO = 1,
        RACE_SELVA = 2,
        RACE_BORUN = 3,
        RACE_PIMLO = 4,
        RACE_TAVI = 5,
        COUNT = 6,
    };
    enum class eAmbient : std::int32_t {
        NOT_SET = -1,
        RUKO = 0,
        SELVA = 1,
        BORUN = 2,
        PIMLO = 3,
        TAVI = 4,
        COUNT = 5,
    };
    enum class eAmbientTransitionType : std::int32_t { FADE_IN_OUT = 0, CROSS_FADE = 1 };

    // The global music switch (default on).
    bool m_bMusicEnabled = true;
    // The sounds started, oldest first (the most recent kMaxSoundsKept).
    std::vector<eSound> m_SoundsPlayed;
    static constexpr std::size_t kMaxSoundsKept = 256;
    eMusic m_CurrentMusic = eMusic::NOT_SET;
    eAmbient m_CurrentAmbient = eAmbient::NOT_SET;
    // Whether the equipped character's voice-over is speaking.
    bool m_bVOPlaying = false;
    bool m_bIngameSoundsPaused = false;

    void Awake() override;

    // Switches all music on or off (the application pausing and resuming, the settings).
    void ToggleMusicGlobal(bool bEnabled) { m_bMusicEnabled = bEnabled; }

    // Plays a sound effect. With allowDuplicates false it is skipped while the same sound is
    // the one last played; variant -1 picks among the clip and its variants.
    void TryPlaySound(eSound sound, std::optional<float> delay = std::nullopt, bool allowDuplicates = true,
                      int variant = -1, bool bypassReverb = true, float fPitch = 1.0f,
                      std::optional<float> volume = std::nullopt, bool bFadeIn = false);
    // Switches the music to that track.
    void PlayMusic(eMusic music);
    // The ambient loop of an island (the same number).
    static eAmbient GetAmbient(Enums::eIsland island);
    void ChangeAmbient(eAmbient ambient, float fFadeTime, eAmbientTransitionType transition);
    // Fades the ambient loop out over that time (0: at once).
    void StopAmbient(float fFadeOutTime);
    // Stops the voice-over of the equipped character.
    void StopVO();
    // Pauses or resumes the in-race sounds (not the UI sounds).
    void PauseIngameSounds(bool bPaused);

    // How often the sound was started since the scene began.
    int PlayCount(eSound sound) const;
};

template <>
struct engine::EnumNames<cAudioManager::eSound> {
    static constexpr engine::EnumEntry<cAudioManager::eSound> entries[] = {
#define JETRACE_ID_NAME(name, value) {cAudioManager::name, #name},
        JETRACE_SOUND_IDS(JETRACE_ID_NAME)
#undef JETRACE_ID_NAME
        {cAudioManager::COUNT, "COUNT"},
    };
};
