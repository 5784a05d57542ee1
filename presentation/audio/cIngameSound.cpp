/*
 * Keeps the object's audio sources in step with the global sound switch and pause. Start finds the
 * audio manager, registers with it and collects the sources; the switch is applied there and again
 * on each enable. Sources that are gone, inactive or disabled are passed over by the switch and
 * pause calls.
 */
#include "presentation/audio/cIngameSound.h"

#include "core/Main.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/audio/cAudioManager.h"

void cIngameSound::DeclareFields(engine::FieldTable<cIngameSound>& f) { f.Add("m_bAutoPlay", &cIngameSound::m_bAutoPlay); }

void cIngameSound::Start() {
    m_AudioManager = Main::AudioManager.get();
    if (m_AudioManager) m_AudioManager->RegisterInGameSound(this);
    m_AudioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) m_AudioSources.emplace_back(source);
    ToggleSound();
}

// Before Start has filled the source list this does nothing; Start applies the switch itself.
void cIngameSound::OnEnable() { ToggleSound(); }

// Without an audio manager, sound counts as on.
bool cIngameSound::SoundOn() const { return !m_AudioManager || m_AudioManager->IsAudioEnabled(); }

// Every source that is there, active and enabled.
template <class F>
void cIngameSound::ForEachSource(F&& f) {
    for (const auto& ref : m_AudioSources)
        if (engine::AudioSource* source = ref.get(); source && source->isActiveAndEnabled()) f(*source);
}

void cIngameSound::ToggleSound() {
    const bool on = SoundOn();
    ForEachSource([&](engine::AudioSource& source) {
        if (!on)
            source.Stop();
        else if (!source.isPlaying() && m_bAutoPlay)
            source.Play();
    });
}

// Goes by the argument, not the manager's state, and calls Play even on a source already playing.
void cIngameSound::SetSoundEnabled(bool bEnabled) {
    ForEachSource([&](engine::AudioSource& source) {
        if (!bEnabled)
            source.Stop();
        else if (m_bAutoPlay)
            source.Play();
    });
}

void cIngameSound::SetSoundPaused(bool bPaused) {
    ForEachSource([&](engine::AudioSource& source) {
        if (bPaused)
            source.Pause();
        else
            source.UnPause();
    });
}

void cIngameSound::UpdateAudioClip(std::shared_ptr<engine::AudioClip> clip, int index) {
    // The list is empty until Start, so a clip given earlier is dropped.
    if (index < 0 || index >= static_cast<int>(m_AudioSources.size())) return;
    if (engine::AudioSource* source = m_AudioSources[index].get()) source->setClip(std::move(clip));
}

JETRACE_COMPONENT(cIngameSound)
