#pragma once
// A group of audio sources on one object that plays as one sound: a random free source (or a
// chosen one), an optional start delay and a timed fade-out. A source already playing is
// never restarted. Nothing plays while the audio service has sound effects switched off.
// Delays and fades follow the game's scaled time.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine {
class AudioSource;
}

class cAudioSources : public engine::Component {
public:
    float m_Volume = 1;
    std::vector<engine::ObjectRef<engine::AudioSource>> m_AudioSources;  // this object's sources
    std::vector<engine::AudioSource*> m_PotentialAudioSources;           // scratch of one Play
    int m_Variant = -1;           // requested source index; -1 = any
    float m_fStartTimer = 0;      // delay left before playing
    float m_fFadeOutTimer = 0;
    float m_fFadeTime = 0;
    float m_fVolumeMultiplier = 1;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Plays a free source (variant < 0) or the source at `variant` if it is free, now or after
    // `delay` seconds; cancels a fade-out.
    void Play(float delay = 0.0f, int variant = -1);
    // Stops at once (a time of 0 or less) or fades out over the time; cancels a pending start.
    void Stop(float fadeOutTime = 0.0f);
    bool IsPlaying() const;
    float GetLength() const;  // the first source's clip length, 0 without
    int GetCount() const { return static_cast<int>(m_AudioSources.size()); }
    void SetVolumeMultiplier(float multiplier) { m_fVolumeMultiplier = multiplier; }

    static void DeclareFields(engine::FieldTable<cAudioSources>& f);

private:
    void PlayNow();
    void StopAll();
    // Update has work only while a start is pending or a fade runs.
    void RefreshUpdateIdle();
};
