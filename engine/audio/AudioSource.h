#pragma once
// A sound emitter on an object: a clip, volume, pitch and loop flag, played now or after a
// delay, paused, resumed and stopped. Nothing is heard: a playing source moves through its
// clip by the frames' unscaled time (times the pitch), wraps when looping and stops at the
// clip's end otherwise; MarkFinished ends it at once, as if the clip had run out. While the
// listener is paused (AudioListener::setPause) sources stand still unless they ignore it.
//
// isPlaying is true from Play (or PlayDelayed, during the delay too) until the source stops
// or is paused. Disabling the component stops it; enabling it plays the clip when
// playOnAwake is set. Every start, stop, pause, resume and end is reported to AudioLog.
//
// Prefab fields: "clip" (a clip's resource path), "volume", "pitch", "loop", "playOnAwake",
// "bypassReverbZones", "ignoreListenerVolume", "ignoreListenerPause", "spatialBlend",
// "minDistance", "maxDistance", "dopplerLevel".
#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    // A different clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_Volume; }
    // Set every frame by the engine sounds, so defined here.
    void setVolume(float volume) { m_Volume = volume >= 0.0f ? Mathf::Clamp01(volume) : 0.0f; }  // clamped to 0..1 (not a number: 0)
    float pitch() const { return m_Pitch; }
    void setPitch(float pitch) { m_Pitch = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, -3.0f, 3.0f); }  // clamped to -3..3 (not a number: 1)
    bool loop() const { return m_Loop; }
    void setLoop(bool loop) { m_Loop = loop; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void setPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool bypassReverbZones() const { return m_BypassReverbZones; }
    void setBypassReverbZones(bool bypass) { m_BypassReverbZones = bypass; }
    bool ignoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void setIgnoreListenerVolume(bool ignore) { m_IgnoreListenerVolume = ignore; }
    bool ignoreListenerPause() const { return m_IgnoreListenerPause; }
    void setIgnoreListenerPause(bool ignore) { m_IgnoreListenerPause = ignore; }
    // 3D settings: 0 = flat, 1 = fully positional; attenuation between the two distances.
    float spatialBlend() const { return m_SpatialBlend; }
    void setSpatialBlend(float blend);
    float minDistance() const { return m_MinDistance; }
    void setMinDistance(float distance);
    float maxDistance() const { return m_MaxDistance; }
    void setMaxDistance(float distance);
    float dopplerLevel() const { return m_DopplerLevel; }
    void setDopplerLevel(float level);

    // From the start of the clip; nothing without a clip or while the component is off.
    void Play();
    // Starts after `delay` seconds (at once for 0 or less).
    void PlayDelayed(float delay);
    void Pause();
    void UnPause();
    void Stop();
    // Ends playback as if the clip had run out (tests).
    void MarkFinished();

    bool isPlaying() const { return m_State != State::Stopped && !m_Paused; }
    bool isPaused() const { return m_Paused; }
    // Playback position in the clip, seconds (0 while waiting for a delayed start).
    float time() const { return m_Time; }
    // The volume heard: the listener's volume applies unless ignored.
    float audibleVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldTable<AudioSource>& f);
    // The frame loop's step of every sounding source (a silent one costs nothing).
    static void StepAll(float unscaledSeconds);

private:
    enum class State { Stopped, Waiting, Playing };
    void Step(float seconds);
    void Halt();

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1, m_Pitch = 1;
    bool m_Loop = false, m_PlayOnAwake = true;
    bool m_BypassReverbZones = false, m_IgnoreListenerVolume = false, m_IgnoreListenerPause = false;
    float m_SpatialBlend = 0, m_MinDistance = 1, m_MaxDistance = 500, m_DopplerLevel = 1;

    State m_State = State::Stopped;
    bool m_Paused = false;
    float m_Time = 0, m_DelayLeft = 0;
    static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
    void List();
    void Unlist();
    std::size_t m_Index = kUnlisted;  // place in the list of sounding sources, stepped each frame
};

}  // namespace engine
