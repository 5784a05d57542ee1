/*
 * Moves started sources along their clips frame by frame and reports each change of state to
 * AudioLog. Starting a source puts it in one shared list, and Halt takes it out again; a hook at
 * the start of the frame walks that list through StepAll and Step. Pausing leaves a source listed,
 * so its state and position survive until UnPause. State is changed before the report goes out, so
 * a listener sees the new state and may itself start or stop the source.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/utilities/Math.h"

namespace engine {
namespace {

// The sources that sound (playing, waiting for a delayed start, or paused): the only ones the
// frame steps. Each knows its index, so removal is a swap with the last. Never destroyed:
// sources still alive at exit (in a world torn down after the statics of this file) take
// themselves out of it.
std::vector<AudioSource*>& Sounding() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

// Static initialisation registers the step, so nobody has to call it; the bool only gives the
// lambda something to initialise.
[[maybe_unused]] const bool g_Hooks = [] {
    World::Get().AddServiceHook(FramePhase::FrameStart, [] { AudioSource::StepAll(Time::unscaledDeltaTime()); });
    return true;
}();

// A NaN fails the comparison and becomes 0 as well, which max-style clamping would not guarantee.
float NonNegative(float v) { return v >= 0.0f ? v : 0.0f; }

}  // namespace

AudioSource::AudioSource() = default;

// Leaves the list without a Stop report. Skipping Unlist would leave a dangling pointer for the
// next StepAll.
AudioSource::~AudioSource() { Unlist(); }

// Does nothing for a source already listed, so restarting a playing one cannot enter it twice and
// have it stepped twice a frame.
void AudioSource::List() {
    if (m_Index != kUnlisted) return;
    m_Index = Sounding().size();
    Sounding().push_back(this);
}

void AudioSource::Unlist() {
    if (m_Index == kUnlisted) return;
    auto& all = Sounding();
    // With indices 0 to 3 and this source at 1, the source at 3 moves to 1 and learns its new
    // index. If this source is the last, both writes hit itself, which is why m_Index is reset
    // only afterwards.
    all[m_Index] = all.back();
    all[m_Index]->m_Index = m_Index;
    all.pop_back();
    m_Index = kUnlisted;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    // Stops while the old clip is still set, so the Stop report goes out with the clip that was
    // playing.
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::setSpatialBlend(float blend) { m_SpatialBlend = blend >= 0.0f ? Mathf::Clamp01(blend) : 0.0f; }
void AudioSource::setMinDistance(float distance) { m_MinDistance = NonNegative(distance); }
void AudioSource::setMaxDistance(float distance) { m_MaxDistance = NonNegative(distance); }
void AudioSource::setDopplerLevel(float level) { m_DopplerLevel = NonNegative(level); }

// Also restarts a source that is playing, waiting or paused: it goes back to 0 and reports a new
// Play, with no Stop in between.
void AudioSource::Play() {
    if (!m_Clip || !isActiveAndEnabled()) return;
    m_State = State::Playing;
    m_Paused = false;
    m_Time = 0;
    m_DelayLeft = 0;
    List();
    AudioLog::Report(AudioEvent::Kind::Play, *this);
}

void AudioSource::PlayDelayed(float delay) {
    // Written as a negation so that a NaN delay also starts at once.
    if (!(delay > 0.0f)) {
        Play();
        return;
    }
    if (!m_Clip || !isActiveAndEnabled()) return;
    m_State = State::Waiting;
    m_Paused = false;
    m_Time = 0;
    m_DelayLeft = delay;
    List();
    AudioLog::Report(AudioEvent::Kind::Play, *this, delay);
}

void AudioSource::Pause() {
    if (m_State == State::Stopped || m_Paused) return;
    // m_State is kept, so UnPause returns to the delay or to the clip, whichever was interrupted.
    m_Paused = true;
    AudioLog::Report(AudioEvent::Kind::Pause, *this);
}

void AudioSource::UnPause() {
    if (!m_Paused) return;
    m_Paused = false;
    AudioLog::Report(AudioEvent::Kind::UnPause, *this);
}

void AudioSource::Stop() {
    if (m_State == State::Stopped) return;
    // Halt clears the position before the report, and a Play called by a listener is therefore not
    // undone here.
    Halt();
    AudioLog::Report(AudioEvent::Kind::Stop, *this);
}

void AudioSource::MarkFinished() {
    if (m_State == State::Stopped) return;
    Halt();
    AudioLog::Report(AudioEvent::Kind::End, *this);
}

void AudioSource::Halt() {
    m_State = State::Stopped;
    m_Paused = false;
    m_Time = 0;
    m_DelayLeft = 0;
    Unlist();
}

float AudioSource::audibleVolume() const {
    return m_IgnoreListenerVolume ? m_Volume : m_Volume * AudioListener::volume();
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Step(float seconds) {
    // A paused listener also freezes the countdown of a delayed start, not just the clip.
    if (!isPlaying() || (AudioListener::pause() && !m_IgnoreListenerPause)) return;
    if (m_State == State::Waiting) {
        m_DelayLeft -= seconds;
        if (m_DelayLeft > 0.0f) return;
        // With 0.25 s of delay left and a frame of 0.5 s, m_DelayLeft becomes -0.25, so the clip
        // already advances by 0.25 s (times the pitch) in this frame.
        seconds = -m_DelayLeft;  // the part of the frame after the start
        m_DelayLeft = 0;
        m_State = State::Playing;
    }
    const float length = m_Clip ? m_Clip->length() : 0.0f;
    // A negative pitch moves forward too, at its absolute speed; a pitch of 0 holds the position.
    m_Time += seconds * std::fabs(m_Pitch);
    if (m_Time < length) return;
    // fmod keeps the overshoot: at 4.5 s in a 2 s clip the position becomes 0.5. A looping clip of
    // length 0 ends instead, as fmod by 0 would give NaN.
    if (m_Loop && length > 0.0f) {
        m_Time = std::fmod(m_Time, length);
        return;
    }
    MarkFinished();
}

void AudioSource::StepAll(float unscaledSeconds) {
    auto& all = Sounding();
    // By index: a source that ends leaves the list (the last one takes its place, and is stepped
    // next), and a log listener may start sources while this runs.
    for (std::size_t i = 0; i < all.size();) {
        AudioSource* source = all[i];
        source->Step(unscaledSeconds);
        if (i < all.size() && all[i] == source) ++i;
    }
}

void AudioSource::DeclareFields(FieldTable<AudioSource>& f) {
    f.Custom("clip", [](AudioSource& s, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) {
            err = "expected a clip's resource path";
            return false;
        }
        auto clip = AudioClip::Load(j.get<std::string>());
        if (!clip) {
            err = "no audio clip '" + j.get<std::string>() + "'";
            return false;
        }
        s.setClip(std::move(clip));
        return true;
    });
    // Numbers go through the setters so that prefab values get the same clamping as values set in
    // code. The inner lambda copies the setter pointer, since it is called after this function has
    // returned.
    const auto number = [&f](const char* name, void (AudioSource::*set)(float)) {
        f.Custom(name, [set](AudioSource& s, const nlohmann::json& j, std::string& err) {
            float v = 0;
            if (!JsonField<float>::Read(j, v, err)) return false;
            (s.*set)(v);
            return true;
        });
    };
    number("volume", &AudioSource::setVolume);
    number("pitch", &AudioSource::setPitch);
    number("spatialBlend", &AudioSource::setSpatialBlend);
    number("minDistance", &AudioSource::setMinDistance);
    number("maxDistance", &AudioSource::setMaxDistance);
    number("dopplerLevel", &AudioSource::setDopplerLevel);
    f.Add("loop", &AudioSource::m_Loop);
    f.Add("playOnAwake", &AudioSource::m_PlayOnAwake);
    f.Add("bypassReverbZones", &AudioSource::m_BypassReverbZones);
    f.Add("ignoreListenerVolume", &AudioSource::m_IgnoreListenerVolume);
    f.Add("ignoreListenerPause", &AudioSource::m_IgnoreListenerPause);
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::AudioSource, "AudioSource")
