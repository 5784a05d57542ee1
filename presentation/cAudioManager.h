#pragma once
// The game's audio service: sound effects, music, ambience and the voice-over of the
// equipped character. Registers itself in Main when created.
//
// No clips are loaded on this platform: a sound that is played is recorded in
// m_SoundsPlayed (newest last), the music and ambience in force are kept, and the rest of
// the mixing is built on this.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"

class cAudioManager : public engine::Component {
public:
    enum eSound : std::int32_t {
        NOT_SET = -1,
        BUTTON = 0,
        CARD_IN = 1,
        CARD_OUT = 2,
        CHEST_FALL = 3,
        CHEST_OPEN = 4,
        RESULTS_FIRST = 5,
        RESULTS_SECOND = 6,
        RESULTS_THIRD = 7,
        SPEND = 8,
        TICKUP = 9,
        TRANSITION = 10,
        BUILD = 11,
        RESULTS = 12,
        ISLAND_CHANGE = 13,
        ISLAND_CHANGE_FOOTSTEP = 14,
        COUNTDOWN_READY = 15,
        COUNTDOWN_GO = 16,
        FINISH_LINE = 17,
        PRE_RACE_REV = 18,
        VO_SELVA_FIDGET_CRAB = 19,
        VO_SELVA_FIDGET_FLY = 20,
        VO_SELVA_FIDGET_WARMUP = 21,
        VO_SELVA_FIDGET_WHY = 22,
        VO_SELVA_FIDGET_YAWN = 23,
        VO_SELVA_HAPPY_01 = 24,
        VO_SELVA_HAPPY_02 = 25,
        VO_SELVA_MENU_HIGHLIGHT = 26,
        VO_SELVA_MENU_SELECT = 27,
        VO_SELVA_NEUTRAL_01 = 28,
        VO_SELVA_NEUTRAL_02 = 29,
        VO_SELVA_SAD_01 = 30,
        VO_SELVA_SAD_02 = 31,
        VO_TAVI_FIDGET_CRAB = 32,
        VO_TAVI_FIDGET_FLY = 33,
        VO_TAVI_FIDGET_WARMUP = 34,
        VO_TAVI_FIDGET_WHY = 35,
        VO_TAVI_FIDGET_YAWN = 36,
        VO_TAVI_HAPPY_01 = 37,
        VO_TAVI_HAPPY_02 = 38,
        VO_TAVI_MENU_HIGHLIGHT = 39,
        VO_TAVI_MENU_SELECT = 40,
        VO_TAVI_NEUTRAL_01 = 41,
        VO_TAVI_NEUTRAL_02 = 42,
        VO_TAVI_SAD_01 = 43,
        VO_TAVI_SAD_02 = 44,
        VO_PIMLO_FIDGET_CRAB = 45,
        VO_PIMLO_FIDGET_FLY = 46,
        VO_PIMLO_FIDGET_WARMUP = 47,
        VO_PIMLO_FIDGET_WHY = 48,
        VO_PIMLO_FIDGET_YAWN = 49,
        VO_PIMLO_HAPPY_01 = 50,
        VO_PIMLO_HAPPY_02 = 51,
        VO_PIMLO_MENU_HIGHLIGHT = 52,
        VO_PIMLO_MENU_SELECT = 53,
        VO_PIMLO_NEUTRAL_01 = 54,
        VO_PIMLO_NEUTRAL_02 = 55,
        VO_PIMLO_SAD_01 = 56,
        VO_PIMLO_SAD_02 = 57,
        VO_BORUN_FIDGET_CRAB = 58,
        VO_BORUN_FIDGET_FLY = 59,
        VO_BORUN_FIDGET_WARMUP = 60,
        VO_BORUN_FIDGET_WHY = 61,
        VO_BORUN_FIDGET_YAWN = 62,
        VO_BORUN_HAPPY_01 = 63,
        VO_BORUN_HAPPY_02 = 64,
        VO_BORUN_MENU_HIGHLIGHT = 65,
        VO_BORUN_MENU_SELECT = 66,
        VO_BORUN_NEUTRAL_01 = 67,
        VO_BORUN_NEUTRAL_02 = 68,
        VO_BORUN_SAD_01 = 69,
        VO_BORUN_SAD_02 = 70,
        VO_RUKO_FIDGET_CRAB = 71,
        VO_RUKO_FIDGET_FLY = 72,
        VO_RUKO_FIDGET_WARMUP = 73,
        VO_RUKO_FIDGET_WHY = 74,
        VO_RUKO_FIDGET_YAWN = 75,
        VO_RUKO_HAPPY_01 = 76,
        VO_RUKO_HAPPY_02 = 77,
        VO_RUKO_MENU_HIGHLIGHT = 78,
        VO_RUKO_MENU_SELECT = 79,
        VO_RUKO_NEUTRAL_01 = 80,
        VO_RUKO_NEUTRAL_02 = 81,
        VO_RUKO_SAD_01 = 82,
        VO_RUKO_SAD_02 = 83,
        SCROLL_TICK = 84,
        RISING_TONE = 85,
        ENVIRONMENT_REVEAL = 86,
        JETSKI_UPGRADE = 87,
        NEW_JETSKI_UNLOCKED = 88,
        PROP_APPEAR = 89,
        UPGRADE_STAR = 90,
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
    using E = cAudioManager::eSound;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"},
        {E::BUTTON, "BUTTON"},
        {E::CARD_IN, "CARD_IN"},
        {E::CARD_OUT, "CARD_OUT"},
        {E::CHEST_FALL, "CHEST_FALL"},
        {E::CHEST_OPEN, "CHEST_OPEN"},
        {E::RESULTS_FIRST, "RESULTS_FIRST"},
        {E::RESULTS_SECOND, "RESULTS_SECOND"},
        {E::RESULTS_THIRD, "RESULTS_THIRD"},
        {E::SPEND, "SPEND"},
        {E::TICKUP, "TICKUP"},
        {E::TRANSITION, "TRANSITION"},
        {E::BUILD, "BUILD"},
        {E::RESULTS, "RESULTS"},
        {E::ISLAND_CHANGE, "ISLAND_CHANGE"},
        {E::ISLAND_CHANGE_FOOTSTEP, "ISLAND_CHANGE_FOOTSTEP"},
        {E::COUNTDOWN_READY, "COUNTDOWN_READY"},
        {E::COUNTDOWN_GO, "COUNTDOWN_GO"},
        {E::FINISH_LINE, "FINISH_LINE"},
        {E::PRE_RACE_REV, "PRE_RACE_REV"},
        {E::VO_SELVA_FIDGET_CRAB, "VO_SELVA_FIDGET_CRAB"},
        {E::VO_SELVA_FIDGET_FLY, "VO_SELVA_FIDGET_FLY"},
        {E::VO_SELVA_FIDGET_WARMUP, "VO_SELVA_FIDGET_WARMUP"},
        {E::VO_SELVA_FIDGET_WHY, "VO_SELVA_FIDGET_WHY"},
        {E::VO_SELVA_FIDGET_YAWN, "VO_SELVA_FIDGET_YAWN"},
        {E::VO_SELVA_HAPPY_01, "VO_SELVA_HAPPY_01"},
        {E::VO_SELVA_HAPPY_02, "VO_SELVA_HAPPY_02"},
        {E::VO_SELVA_MENU_HIGHLIGHT, "VO_SELVA_MENU_HIGHLIGHT"},
        {E::VO_SELVA_MENU_SELECT, "VO_SELVA_MENU_SELECT"},
        {E::VO_SELVA_NEUTRAL_01, "VO_SELVA_NEUTRAL_01"},
        {E::VO_SELVA_NEUTRAL_02, "VO_SELVA_NEUTRAL_02"},
        {E::VO_SELVA_SAD_01, "VO_SELVA_SAD_01"},
        {E::VO_SELVA_SAD_02, "VO_SELVA_SAD_02"},
        {E::VO_TAVI_FIDGET_CRAB, "VO_TAVI_FIDGET_CRAB"},
        {E::VO_TAVI_FIDGET_FLY, "VO_TAVI_FIDGET_FLY"},
        {E::VO_TAVI_FIDGET_WARMUP, "VO_TAVI_FIDGET_WARMUP"},
        {E::VO_TAVI_FIDGET_WHY, "VO_TAVI_FIDGET_WHY"},
        {E::VO_TAVI_FIDGET_YAWN, "VO_TAVI_FIDGET_YAWN"},
        {E::VO_TAVI_HAPPY_01, "VO_TAVI_HAPPY_01"},
        {E::VO_TAVI_HAPPY_02, "VO_TAVI_HAPPY_02"},
        {E::VO_TAVI_MENU_HIGHLIGHT, "VO_TAVI_MENU_HIGHLIGHT"},
        {E::VO_TAVI_MENU_SELECT, "VO_TAVI_MENU_SELECT"},
        {E::VO_TAVI_NEUTRAL_01, "VO_TAVI_NEUTRAL_01"},
        {E::VO_TAVI_NEUTRAL_02, "VO_TAVI_NEUTRAL_02"},
        {E::VO_TAVI_SAD_01, "VO_TAVI_SAD_01"},
        {E::VO_TAVI_SAD_02, "VO_TAVI_SAD_02"},
        {E::VO_PIMLO_FIDGET_CRAB, "VO_PIMLO_FIDGET_CRAB"},
        {E::VO_PIMLO_FIDGET_FLY, "VO_PIMLO_FIDGET_FLY"},
        {E::VO_PIMLO_FIDGET_WARMUP, "VO_PIMLO_FIDGET_WARMUP"},
        {E::VO_PIMLO_FIDGET_WHY, "VO_PIMLO_FIDGET_WHY"},
        {E::VO_PIMLO_FIDGET_YAWN, "VO_PIMLO_FIDGET_YAWN"},
        {E::VO_PIMLO_HAPPY_01, "VO_PIMLO_HAPPY_01"},
        {E::VO_PIMLO_HAPPY_02, "VO_PIMLO_HAPPY_02"},
        {E::VO_PIMLO_MENU_HIGHLIGHT, "VO_PIMLO_MENU_HIGHLIGHT"},
        {E::VO_PIMLO_MENU_SELECT, "VO_PIMLO_MENU_SELECT"},
        {E::VO_PIMLO_NEUTRAL_01, "VO_PIMLO_NEUTRAL_01"},
        {E::VO_PIMLO_NEUTRAL_02, "VO_PIMLO_NEUTRAL_02"},
        {E::VO_PIMLO_SAD_01, "VO_PIMLO_SAD_01"},
        {E::VO_PIMLO_SAD_02, "VO_PIMLO_SAD_02"},
        {E::VO_BORUN_FIDGET_CRAB, "VO_BORUN_FIDGET_CRAB"},
        {E::VO_BORUN_FIDGET_FLY, "VO_BORUN_FIDGET_FLY"},
        {E::VO_BORUN_FIDGET_WARMUP, "VO_BORUN_FIDGET_WARMUP"},
        {E::VO_BORUN_FIDGET_WHY, "VO_BORUN_FIDGET_WHY"},
        {E::VO_BORUN_FIDGET_YAWN, "VO_BORUN_FIDGET_YAWN"},
        {E::VO_BORUN_HAPPY_01, "VO_BORUN_HAPPY_01"},
        {E::VO_BORUN_HAPPY_02, "VO_BORUN_HAPPY_02"},
        {E::VO_BORUN_MENU_HIGHLIGHT, "VO_BORUN_MENU_HIGHLIGHT"},
        {E::VO_BORUN_MENU_SELECT, "VO_BORUN_MENU_SELECT"},
        {E::VO_BORUN_NEUTRAL_01, "VO_BORUN_NEUTRAL_01"},
        {E::VO_BORUN_NEUTRAL_02, "VO_BORUN_NEUTRAL_02"},
        {E::VO_BORUN_SAD_01, "VO_BORUN_SAD_01"},
        {E::VO_BORUN_SAD_02, "VO_BORUN_SAD_02"},
        {E::VO_RUKO_FIDGET_CRAB, "VO_RUKO_FIDGET_CRAB"},
        {E::VO_RUKO_FIDGET_FLY, "VO_RUKO_FIDGET_FLY"},
        {E::VO_RUKO_FIDGET_WARMUP, "VO_RUKO_FIDGET_WARMUP"},
        {E::VO_RUKO_FIDGET_WHY, "VO_RUKO_FIDGET_WHY"},
        {E::VO_RUKO_FIDGET_YAWN, "VO_RUKO_FIDGET_YAWN"},
        {E::VO_RUKO_HAPPY_01, "VO_RUKO_HAPPY_01"},
        {E::VO_RUKO_HAPPY_02, "VO_RUKO_HAPPY_02"},
        {E::VO_RUKO_MENU_HIGHLIGHT, "VO_RUKO_MENU_HIGHLIGHT"},
        {E::VO_RUKO_MENU_SELECT, "VO_RUKO_MENU_SELECT"},
        {E::VO_RUKO_NEUTRAL_01, "VO_RUKO_NEUTRAL_01"},
        {E::VO_RUKO_NEUTRAL_02, "VO_RUKO_NEUTRAL_02"},
        {E::VO_RUKO_SAD_01, "VO_RUKO_SAD_01"},
        {E::VO_RUKO_SAD_02, "VO_RUKO_SAD_02"},
        {E::SCROLL_TICK, "SCROLL_TICK"},
        {E::RISING_TONE, "RISING_TONE"},
        {E::ENVIRONMENT_REVEAL, "ENVIRONMENT_REVEAL"},
        {E::JETSKI_UPGRADE, "JETSKI_UPGRADE"},
        {E::NEW_JETSKI_UNLOCKED, "NEW_JETSKI_UNLOCKED"},
        {E::PROP_APPEAR, "PROP_APPEAR"},
        {E::UPGRADE_STAR, "UPGRADE_STAR"},
        {E::COUNT, "COUNT"},
    };
};
