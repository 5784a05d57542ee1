/*
 * Turns a speed fraction into smoothed engine revs and spreads them over looping sources, setting
 * volume and pitch on each channel. SetSpeed, SetIdle and SetJumping only store inputs;
 * EngineUpdate picks a target from them, smooths towards it, adds the variance and passes the
 * result to the channels. LateUpdate does this only while the first channel's source plays, so
 * StartEngine has to come first. Awake resolves the sources and subscribes to the pause event, and
 * OnDestroy ends that subscription.
 */
#include "presentation/audio/cJetskiEngineSound.h"

#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/RecordFields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "presentation/audio/cAudioManager.h"
#include "race/racer/cPlayerController.h"

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

template <>
struct engine::JsonField<cJetskiEngineSound::cChannel> {
    // The m_AudioSource key holds a path, so it is read into m_AudioSourcePath; Awake turns that
    // into the reference.
    static bool Read(const nlohmann::json& j, cJetskiEngineSound::cChannel& c, std::string& err) {
        return ReadRecord(j, err,
                          {{"m_AudioSource", Into(c.m_AudioSourcePath)}, {"m_RevRange", Into(c.m_RevRange)},
                           {"m_FullVolumeRevRange", Into(c.m_FullVolumeRevRange)},
                           {"m_PitchRange", Into(c.m_PitchRange)}, {"m_VolumeMultiplier", Into(c.m_VolumeMultiplier)}});
    }
};

void cJetskiEngineSound::DeclareFields(engine::FieldTable<cJetskiEngineSound>& f) {
    f.Add("m_RevRange", &cJetskiEngineSound::m_RevRange);
    f.Add("m_VolumeMultiplier", &cJetskiEngineSound::m_VolumeMultiplier);
    f.Add("m_PitchOffset", &cJetskiEngineSound::m_PitchOffset);
    f.Add("m_RevSmoothTime", &cJetskiEngineSound::m_RevSmoothTime);
    f.Add("m_SpeedCap", &cJetskiEngineSound::m_SpeedCap);
    f.Add("m_JumpingRevs", &cJetskiEngineSound::m_JumpingRevs);
    f.Add("m_IdleThrottle", &cJetskiEngineSound::m_IdleThrottle);
    f.Add("m_RevVariance", &cJetskiEngineSound::m_RevVariance);
    f.Add("m_RevVarianceRange", &cJetskiEngineSound::m_RevVarianceRange);
    f.Add("m_RevVarianceSpeed", &cJetskiEngineSound::m_RevVarianceSpeed);
    f.Add("m_Channels", &cJetskiEngineSound::m_Channels);
}

namespace {
// Without an audio service nothing counts as paused, so the channels stay audible.
bool SoundsPaused() { return Main::AudioManager && Main::AudioManager->AreSoundsPaused(); }
}  // namespace

void cJetskiEngineSound::cChannel::SetRevs(float revs, float volumeMultiplier, float pitchOffset) const {
    SetRevs(revs, volumeMultiplier, pitchOffset, SoundsPaused());
}

void cJetskiEngineSound::cChannel::SetRevs(float revs, float volumeMultiplier, float pitchOffset, bool paused) const {
    engine::AudioSource* source = m_AudioSource.get();
    if (!source) return;
    const float low = m_RevRange.x, high = m_RevRange.y;
    // Both ends belong to the range. The test is negated so that NaN revs, which fail every
    // comparison, also end in silence.
    if (paused || !(revs >= low && revs <= high)) {
        source->setVolume(0.0f);
        return;
    }
    // Each ramp is entered only when it has a width, so no division is by zero.
    float volume = 1.0f;
    // With a range of 0.2 to 1.0 and full volume from 0.4 to 0.8, revs of 0.3 and of 0.9 both give
    // a volume of 0.5.
    if (revs < m_FullVolumeRevRange.x)
        volume = (revs - low) / (m_FullVolumeRevRange.x - low);
    else if (revs > m_FullVolumeRevRange.y)
        volume = 1.0f - (revs - m_FullVolumeRevRange.y) / (high - m_FullVolumeRevRange.y);
    source->setVolume(volume * m_VolumeMultiplier * volumeMultiplier);
    // Pitch runs over the whole range, not just the full-volume part: in a range of 0.2 to 1.0,
    // revs of 0.6 give the midpoint of m_PitchRange. A range of a single point uses the low pitch.
    const float t = high > low ? (revs - low) / (high - low) : 0.0f;
    source->setPitch(Lerp(m_PitchRange.x, m_PitchRange.y, t) + pitchOffset);
}

void cJetskiEngineSound::Awake() {
    m_PlayerController = GetComponentInParent<cPlayerController>();
    const auto& keys = m_RevVariance.keys();
    // The period is taken once here; a period of 0 turns the variance off in EngineUpdate.
    m_fRevVarianceTime = keys.empty() ? 0.0f : keys.back().time;
    for (cChannel& channel : m_Channels) {
        // A source assigned beforehand wins over the path.
        if (channel.m_AudioSource) continue;
        engine::Transform* holder =
            channel.m_AudioSourcePath.empty() ? &transform() : transform().Find(channel.m_AudioSourcePath);
        // A path that leads nowhere leaves the reference null, and the channel is then skipped
        // wherever sources are used.
        channel.m_AudioSource = holder ? holder->gameObject().GetComponent<engine::AudioSource>() : nullptr;
    }
    if (cAudioManager* audio = Main::AudioManager.get()) {
        // The service is remembered so that OnDestroy unsubscribes from the one that issued the
        // token, whatever Main points to by then. The callback captures this, so it must not
        // outlive the component.
        m_PauseSource = audio;
        m_PauseToken = audio->onPauseChanged.Subscribe([this](bool paused) {
            if (paused)
                StopEngine();
            else
                StartEngine();
        });
    }
}

void cJetskiEngineSound::OnDestroy() {
    if (cAudioManager* audio = m_PauseSource.get()) audio->onPauseChanged.Unsubscribe(m_PauseToken);
}

void cJetskiEngineSound::OnEnable() {
    // The engine is silent after enabling until StartEngine is called. The smoothing velocity is
    // cleared along with the revs, or the first updates would carry on the old movement.
    StopEngine();
    m_fTimer = 0.0f;
    m_fRevVarianceTimer = 0.0f;
    m_Revs = 0.0f;
    m_RevSpeed = 0.0f;
}

void cJetskiEngineSound::StartEngine() {
    m_fRevVarianceTimer = 0.0f;
    // A speed set before the start is lost here, so SetSpeed has to follow StartEngine. m_Revs is
    // kept, and smoothing continues from it.
    m_RevPercentage = 0.0f;
    const bool audible = !Main::AudioManager || Main::AudioManager->IsAudioEnabled();
    for (const cChannel& channel : m_Channels) {
        engine::AudioSource* source = channel.m_AudioSource.get();
        if (!source) continue;
        // Muted before playing, so the source does not begin at the volume left from its last run.
        source->setVolume(0.0f);
        if (audible) source->Play();
    }
    // Sets volume and pitch straight away instead of leaving the channels muted until the next
    // LateUpdate.
    EngineUpdate(engine::Time::deltaTime());
}

void cJetskiEngineSound::StopEngine() {
    for (const cChannel& channel : m_Channels)
        if (engine::AudioSource* source = channel.m_AudioSource.get()) source->Stop();
}

// The first channel stands for all of them: if it has no source, LateUpdate does nothing, even
// when other channels play.
bool cJetskiEngineSound::IsRunning() const {
    if (m_Channels.empty()) return false;
    const engine::AudioSource* source = m_Channels.front().m_AudioSource.get();
    return source && source->isPlaying();
}

void cJetskiEngineSound::SetSpeed(float speed) {
    const float fraction = m_SpeedCap > 0.0f ? speed / m_SpeedCap : 1.0f;
    // With a cap of 20, a speed of 15 gives 0.75 and 30 gives 1. The comparison also sends NaN to
    // 0, which Clamp01 alone might let through.
    m_RevPercentage = fraction >= 0.0f ? Clamp01(fraction) : 0.0f;
}

void cJetskiEngineSound::SetIdle(bool bIdle) {
    m_bIdle = bIdle;
    // Restarts the idle curve from its beginning, even if the flag did not change.
    m_fTimer = 0.0f;
}

void cJetskiEngineSound::SetJumping(bool bJumping) {
    // Where a racer was found, the next update that is not idle overwrites this flag with IsInAir,
    // so the call matters mainly for a model without one.
    m_bJumping = bJumping;
    m_fTimer = 0.0f;
}

void cJetskiEngineSound::LateUpdate() {
    if (IsRunning()) EngineUpdate(engine::Time::deltaTime());
}

void cJetskiEngineSound::EngineUpdate(float dt) {
    m_TargetRevs = Lerp(m_RevRange.x, m_RevRange.y, m_RevPercentage);
    // Idling takes precedence over both speed and jumping, and leaves m_bJumping as it was.
    if (m_bIdle) {
        m_fTimer += dt;
        m_TargetRevs = m_IdleThrottle.Evaluate(m_fTimer);
    } else {
        if (cPlayerController* racer = m_PlayerController.get()) {
            m_bJumping = racer->IsInAir();
        } else if (m_bJumping) {
            m_fTimer += dt;  // a model without a racer lands by itself after 2 s
            if (m_fTimer >= 2.0f) m_bJumping = false;
        }
        if (m_bJumping) m_TargetRevs = m_JumpingRevs;
    }
    // m_RevSpeed is the velocity SmoothDamp carries from one frame to the next, so nothing else
    // should change it while the engine runs.
    m_Revs = engine::Mathf::SmoothDamp(m_Revs, m_TargetRevs, m_RevSpeed, m_RevSmoothTime, dt);

    float variance = 0.0f;
    if (m_fRevVarianceTime > 0.0f) {
        const float r = Clamp01(m_Revs);
        m_fRevVarianceTimer += dt * m_RevVarianceSpeed.Evaluate(r);
        // Keeps the remainder so the loop does not drift: with a period of 2, a timer of 2.3
        // continues at 0.3.
        if (m_fRevVarianceTimer >= m_fRevVarianceTime)
            m_fRevVarianceTimer = std::fmod(m_fRevVarianceTimer, m_fRevVarianceTime);
        variance = m_RevVarianceRange.Evaluate(r) * m_RevVariance.Evaluate(m_fRevVarianceTimer);
    }
    // The variance is added after smoothing and never stored in m_Revs, so it does not build up.
    // The floor of 0 stops a negative swing from giving negative revs.
    const float revs = std::max(m_Revs + variance, 0.0f);
    const bool paused = SoundsPaused();
    for (const cChannel& channel : m_Channels) channel.SetRevs(revs, m_VolumeMultiplier, m_PitchOffset, paused);
}

JETRACE_COMPONENT(cJetskiEngineSound)
