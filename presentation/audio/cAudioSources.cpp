/*
 * Plays one of the object's audio sources on request, at once or after a delay, and can fade the
 * whole group out. Play picks a source through PlayNow, either directly or, with a delay, from
 * Update once the start timer has run down. Play clears a fade and Stop clears a pending start, so
 * the two calls never leave both running. Both call RefreshUpdateIdle after changing the timers,
 * because Update must be awake to count them down.
 */
#include "presentation/audio/cAudioSources.h"

#include <algorithm>

#include "core/Main.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Random.h"
#include "presentation/audio/cAudioManager.h"

void cAudioSources::DeclareFields(engine::FieldTable<cAudioSources>& f) { f.Add("m_Volume", &cAudioSources::m_Volume); }

void cAudioSources::Awake() {
    m_AudioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) m_AudioSources.emplace_back(source);
    // PlayNow never lists more candidates than there are sources, so with this reserve its pushes
    // need no new allocation.
    m_PotentialAudioSources.reserve(m_AudioSources.size());
}

void cAudioSources::OnEnable() { Stop(0.0f); }

void cAudioSources::Play(float delay, int variant) {
    if (Main::AudioManager && !Main::AudioManager->IsAudioEnabled()) return;
    m_fFadeOutTimer = 0.0f;
    m_fFadeTime = 0.0f;
    m_Variant = variant;
    m_fStartTimer = delay > 0.0f ? delay : 0.0f;
    RefreshUpdateIdle();
    if (m_fStartTimer == 0.0f) PlayNow();
}

void cAudioSources::PlayNow() {
    m_PotentialAudioSources.clear();
    if (m_Variant < 0) {
        for (const auto& ref : m_AudioSources)
            if (engine::AudioSource* s = ref.get(); s && !s->isPlaying()) m_PotentialAudioSources.push_back(s);
    } else if (m_Variant < GetCount()) {
        if (engine::AudioSource* s = m_AudioSources[m_Variant].get(); s && !s->isPlaying())
            m_PotentialAudioSources.push_back(s);
    }
    // Empty when the candidates are all busy or gone, or the variant is past the last source; the
    // request is then dropped, not retried.
    if (m_PotentialAudioSources.empty()) return;
    const int pick = engine::Random::SoundRange(0, static_cast<int>(m_PotentialAudioSources.size()));
    engine::AudioSource* chosen = m_PotentialAudioSources[pick];
    m_PotentialAudioSources.clear();
    // A finished fade leaves the sources at volume 0, so the volume is set again before each play.
    chosen->setVolume(m_Volume * m_fVolumeMultiplier);
    chosen->Play();
}

void cAudioSources::Stop(float fadeOutTime) {
    m_fStartTimer = 0.0f;
    if (fadeOutTime <= 0.0f) {
        m_fFadeOutTimer = 0.0f;
        m_fFadeTime = 0.0f;
        RefreshUpdateIdle();
        StopAll();
        return;
    }
    if (IsPlaying()) {
        m_fFadeOutTimer = fadeOutTime;
        m_fFadeTime = fadeOutTime;
    }
    RefreshUpdateIdle();
}

void cAudioSources::RefreshUpdateIdle() { SetUpdateIdle(!(m_fStartTimer > 0.0f) && !(m_fFadeTime > 0.0f)); }

void cAudioSources::StopAll() {
    for (const auto& ref : m_AudioSources)
        if (engine::AudioSource* s = ref.get()) s->Stop();
}

bool cAudioSources::IsPlaying() const {
    return std::any_of(m_AudioSources.begin(), m_AudioSources.end(),
                       [](const auto& ref) { return ref && ref->isPlaying(); });
}

float cAudioSources::GetLength() const {
    const engine::AudioSource* first = m_AudioSources.empty() ? nullptr : m_AudioSources.front().get();
    return first && first->clip() ? first->clip()->length() : 0.0f;
}

void cAudioSources::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_fStartTimer > 0.0f) {
        m_fStartTimer -= dt;
        if (m_fStartTimer <= 0.0f) {
            m_fStartTimer = 0.0f;
            PlayNow();
        }
    }
    if (m_fFadeTime > 0.0f) {
        m_fFadeOutTimer = std::max(0.0f, m_fFadeOutTimer - dt);
        // Linear fade: with m_Volume 0.8, multiplier 0.5, a fade time of 2 and 0.5 left, the
        // volume is 0.8 x 0.5 x 0.5 / 2 = 0.1.
        const float volume = m_Volume * m_fVolumeMultiplier * m_fFadeOutTimer / m_fFadeTime;
        for (const auto& ref : m_AudioSources)
            if (engine::AudioSource* s = ref.get()) s->setVolume(volume);
        if (m_fFadeOutTimer <= 0.0f) {
            m_fFadeTime = 0.0f;
            StopAll();
        }
    }
    RefreshUpdateIdle();
}

JETRACE_COMPONENT(cAudioSources)
