#pragma once
// The game's audio service: every non-positional sound effect of menus and races through a
// fixed bank of sound channels, one music track at a time over two music sources with fades
// and a queue, one island ambience over two ambience sources (fade out, reload and fade in,
// or cross-fade), the in-race pause, the player's music and sound switches and the
// voice-over of the equipped character. Registers itself in Main when created.
//
// The configuration (the sound, music and ambience lists) is set on the component in the
// scene (assets/Managers/AudioManager.json). The sound effects and the music are loaded when
// the component is created; an ambience loop is loaded asynchronously when it starts and
// unloaded after it has faded out, so at most two are in memory.
//
// Fades follow the frames' unscaled time, as playback does: a paused game (time scale 0)
// does not hold a music fade half way.
//
// Main thread only. Playing a sound allocates nothing.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/audio/SoundIds.h"
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Event.h"

namespace engine {
class AudioClip;
class AudioClipRequest;
class AudioSource;
}  // namespace engine
class cIngameSound;

class cAudioManager : public engine::Component {
public:
#define JETRACE_ID(name, value) name = value,
    enum eSound : std::int32_t { JETRACE_SOUND_IDS(JETRACE_ID) COUNT = 91 };
    enum class eMusic : std::int32_t { JETRACE_MUSIC_IDS(JETRACE_ID) COUNT = 6 };
    enum class eAmbient : std::int32_t { JETRACE_AMBIENT_IDS(JETRACE_ID) COUNT = 5 };
#undef JETRACE_ID
    enum class eAmbientTransitionType : std::int32_t { FADE_IN_OUT = 0, CROSS_FADE = 1 };
    enum class eAmbientSwitchState : std::int32_t { FADE_OUT = 0, RELOAD = 1, FADE_IN = 2, CROSS_FADE = 3, DONE = 4 };
    enum class eMusicSwitchState : std::int32_t { FADE_OUT_THEN_IN = 0, FADE_IN = 1, FADE_OUT = 2, DONE = 3 };

    static constexpr int kSoundCount = COUNT;
    static constexpr int kMusicCount = static_cast<int>(eMusic::COUNT);
    static constexpr int kAmbientCount = static_cast<int>(eAmbient::COUNT);
    // Voice-over: the first id of the base (Selva) block and the sounds per block.
    static constexpr int kFirstVO = VO_SELVA_FIDGET_CRAB;
    static constexpr int kVOPerBlock = 13;
    // Channels fade by 3 volume units per second; ambience cross-fades by 0.5.
    static constexpr float kChannelFadeRate = 3.0f;
    static constexpr float kAmbientCrossFadeRate = 0.5f;

    // ---- configuration records (authored in the scene) ----
    struct cSoundClipInfo {
        std::string name;  // label only
        eSound sound = NOT_SET;
        std::string filePath;
        std::vector<std::string> variantFilePaths;
        bool looped = false;
        float delay = 0;  // seconds; 0 = none
        bool UISound = false;  // keeps playing while the in-race sounds are paused
        float volume = 1;
    };
    struct cMusicClipInfo {
        std::string name;
        eMusic music = eMusic::NOT_SET;
        std::string filePath;
        bool looped = false;
        float volume = 1;
    };
    struct cAmbientClipInfo {
        std::string name;
        eAmbient ambient = eAmbient::NOT_SET;
        std::string filePath;
        float volume = 1;
    };

    // ---- run-time records ----
    struct cSoundData {
        eSound m_Type = NOT_SET;  // NOT_SET: the id is not in the bank
        bool m_bLoop = false;
        std::shared_ptr<engine::AudioClip> m_AudioClip;
        std::vector<std::shared_ptr<engine::AudioClip>> m_AudioClipVariants;  // the variants that loaded
        float delay = 0;
        float volume = 1;
    };
    struct sSoundFade {
        float volume = 0;  // target volume
        int sound = 0;     // the channel index whose volume moves
    };
    struct sQueue {
        eMusic m_Music = eMusic::NOT_SET;
        bool m_bOverrideFade = false;  // play with m_fFadeTime
        float m_fFadeTime = 0;
        bool m_bFade = false;          // recorded only
        std::optional<float> m_fFadeAfter;  // playback position of the current track after which it may start
    };

    // ---- scene settings ----
    bool m_AutoAttachToAudioListener = true;
    int m_AudioChannels = 32;
    bool m_MusicShouldFadeInOut = true;
    float m_MusicFadeTime = 0.5f;  // also the ambience fade-in time
    std::vector<cSoundClipInfo> m_SoundsList;
    std::vector<cMusicClipInfo> m_MusicList;
    std::vector<cAmbientClipInfo> m_AmbientList;

    // ---- state ----
    std::optional<cAmbientClipInfo> m_CurrentAmbient;  // being played or loaded; none = no ambience
    eMusic m_CurrentMusic = eMusic::NOT_SET;
    int m_NextFreeChannel = 0;
    int m_CurrentMusicSource = 0;
    std::array<engine::ObjectRef<engine::AudioSource>, 2> m_Ambient;
    int m_nActiveAmbient = 0;
    std::vector<bool> m_ChannelAudioPaused;
    std::vector<eSound> m_SoundsPlayedOnChannel;  // COUNT = none
    std::vector<engine::ObjectRef<engine::AudioSource>> m_Channels;
    std::shared_ptr<engine::AudioClipRequest> m_AmbientRequest;
    bool m_bMusicEnabled = true;
    bool m_bSoundEnabled = true;
    bool m_bSoundsPaused = false;
    std::array<std::shared_ptr<engine::AudioClip>, kMusicCount> m_Musiclips;
    std::array<engine::ObjectRef<engine::AudioSource>, 2> m_MusicSource;
    std::array<cSoundData, kSoundCount> m_SoundsLoaded;
    std::vector<int> m_SoundsToFadeOut;
    std::vector<sSoundFade> m_SoundsToFade;
    std::vector<engine::ObjectRef<cIngameSound>> m_IngameSounds;
    eAmbientSwitchState m_AmbientSwitchState = eAmbientSwitchState::DONE;
    eMusicSwitchState m_MusicSwitchState = eMusicSwitchState::DONE;
    float m_fCurrentMusicFadeTime = 0, m_fMusicFadeTimer = 0, m_fMusicFadeStartVolume = 0, m_fMusicFadeEndVolume = 0;
    float m_fCurrentAmbientFadeTime = 0, m_fAmbientFadeTimer = 0, m_fAmbientStartVolume = 0;
    std::array<bool, kSoundCount> m_SoundIsUsedInUI{};
    std::array<float, kSoundCount> m_SoundIsDelayed{};  // 0 = no configured delay
    std::array<bool, kSoundCount> m_SoundIsLooped{};
    std::array<float, kSoundCount> m_SoundVolume{};
    std::array<std::optional<cAmbientClipInfo>, kAmbientCount> m_AmbientClipInfo;
    std::array<std::optional<cMusicClipInfo>, kMusicCount> m_MusicClipInfo;
    // Raised with the new state when the in-race pause changes.
    engine::Event<bool> onPauseChanged;
    std::vector<sQueue> m_MusicQueue;

    cAudioManager();
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- sound effects ----
    // The one way to play a non-positional sound effect. Variant -1 picks the clip or one of
    // its variants with equal chance, 1..n a variant, anything else the clip.
    void TryPlaySound(eSound sound, std::optional<float> delay = std::nullopt, bool allowDuplicates = true,
                      int variant = -1, bool bypassReverb = true, float fPitch = 1.0f,
                      std::optional<float> volume = std::nullopt, bool bFadeIn = false);
    // Puts a clip on a channel: the one at the cursor, unless it is playing a looping sound.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& soundToPlay, eSound sound, bool bLoop,
                   std::optional<float> delay, float fVolume, bool bBypassReverb, float fPitch, bool bFadeIn);
    void StopSound(eSound sound, bool bFadeOut = false);
    void StopAllSounds();
    bool IsSoundPlaying(eSound sound) const;
    // Fades every channel playing the sound to its configured volume x `volume`.
    void ChangeSoundVolume(eSound sound, float volume);

    // ---- music ----
    void PlayMusic(eMusic music);
    void PlayMusic(eMusic music, float fFadeTime);
    void QueueMusic(eMusic music, float fFadeTime, std::optional<float> fFadeAfter = std::nullopt);
    // (Exactly a bool: a float in its place means the form above.)
    template <std::same_as<bool> Bool>
    void QueueMusic(eMusic music, Bool bFade, float fFadeTime, std::optional<float> fFadeAfter = std::nullopt) {
        m_MusicQueue.push_back(sQueue{music, true, fFadeTime, bFade, fFadeAfter});
    }
    void ClearQueue() { m_MusicQueue.clear(); }
    void StopMusic(float fFadeOutTime, bool clearQueue = false);
    void StopMusic();

    // ---- switches and pause ----
    void ToggleMusicGlobal(bool bEnabled);
    void ToggleSoundsGlobal(bool bEnabled);
    bool IsAudioEnabled() const { return m_bSoundEnabled; }
    bool IsMusicEnabled() const { return m_bMusicEnabled; }
    void PauseIngameSounds(bool bPaused);
    bool AreSoundsPaused() const { return m_bSoundsPaused; }
    void RegisterInGameSound(cIngameSound* sound);

    // ---- ambience ----
    void ChangeAmbient(eAmbient newAmbient, float fFadeTime = 0.0f,
                       eAmbientTransitionType transitionType = eAmbientTransitionType::FADE_IN_OUT);
    void StopAmbient(float fFadeOutTime = 0.0f);
    // The ambience being played or loaded (NOT_SET: none).
    eAmbient CurrentAmbient() const { return m_CurrentAmbient ? m_CurrentAmbient->ambient : eAmbient::NOT_SET; }
    static eAmbient GetAmbient(Enums::eIsland island);

    // ---- lookups ----
    int GetSoundVariationCount(eSound sound) const;
    static std::string_view SoundName(eSound sound);  // "" for an id outside 0..90
    static eSound GetSound(std::string_view name);
    static eSound GetSoundContaining(std::string_view text);

    // ---- voice-over ----
    static int GetVOCount() { return kVOPerBlock; }
    static eSound GetVOForCharacter(eSound sound, Enums::eCharacter character);
    void StopVO();
    static bool IsCharacterSelectVO(eSound sound);
    void StopCharacterSelectVO();

    // Problems of the configuration lists, one line each ("m_SoundsList[3]: ..."); the first
    // entry of an id counts, later ones are ignored.
    std::vector<std::string> CheckConfiguration() const;

    static void DeclareFields(engine::FieldTable<cAudioManager>& f);

private:
    bool InBank(eSound sound) const { return sound > NOT_SET && sound < COUNT && m_SoundsLoaded[sound].m_Type != NOT_SET; }
    engine::AudioSource* Channel(int index) const;
    engine::AudioSource* MusicSource(int index) const;
    engine::AudioSource* AmbientSource(int index) const;
    void ForgetChannelFades(int channel);
    void FadeChannel(int channel, float volume);
    bool MusicAtRest(eMusic music) const;
    void SwitchMusicAtOnce(eMusic music);
    void FadeMusicTo(eMusic music, float fFadeTime, bool bKeepSilence);
    void StepMusic(float dt);
    void StepQueue();
    void StepChannelFades(float dt);
    void StepAmbience(float dt);
    void AmbienceLoadFailed();
    void ClearAmbientSource(engine::AudioSource& source);
    void StopBlock(int firstId);
};

#define JETRACE_ENUM_NAME(name, value) {E::name, #name},
template <>
struct engine::EnumNames<cAudioManager::eSound> {
    using E = cAudioManager::eSound;
    static constexpr engine::EnumEntry<E> entries[] = {JETRACE_SOUND_IDS(JETRACE_ENUM_NAME){E::COUNT, "COUNT"}};
};
template <>
struct engine::EnumNames<cAudioManager::eMusic> {
    using E = cAudioManager::eMusic;
    static constexpr engine::EnumEntry<E> entries[] = {JETRACE_MUSIC_IDS(JETRACE_ENUM_NAME){E::COUNT, "COUNT"}};
};
template <>
struct engine::EnumNames<cAudioManager::eAmbient> {
    using E = cAudioManager::eAmbient;
    static constexpr engine::EnumEntry<E> entries[] = {JETRACE_AMBIENT_IDS(JETRACE_ENUM_NAME){E::COUNT, "COUNT"}};
};
template <>
struct engine::EnumNames<cAudioManager::eAmbientTransitionType> {
    using E = cAudioManager::eAmbientTransitionType;
    static constexpr engine::EnumEntry<E> entries[] = {{E::FADE_IN_OUT, "FADE_IN_OUT"}, {E::CROSS_FADE, "CROSS_FADE"}};
};
#undef JETRACE_ENUM_NAME

static_assert(cAudioManager::VO_SELVA_FIDGET_CRAB == 19 && cAudioManager::VO_TAVI_FIDGET_CRAB == 32 &&
              cAudioManager::VO_PIMLO_FIDGET_CRAB == 45 && cAudioManager::VO_BORUN_FIDGET_CRAB == 58 &&
              cAudioManager::VO_RUKO_FIDGET_CRAB == 71 && cAudioManager::SCROLL_TICK == 84 &&
              cAudioManager::COUNT == 91);
