/*
 * Looks up the sound groups and the engine sound of a jetski model once, then forwards calls to
 * them by eSounds index. Playing, stopping and querying go through Group, so a missing group means
 * silence. The power-up methods combine these basic calls: a start plays the intro and schedules
 * the loop behind it, while a stop fades the loop and, for submarine and glider, plays an outro.
 * SetHorizontalSpeed keeps the lateral speed that last triggered a sound, which limits steering to
 * one sound per direction.
 */
#include "presentation/audio/cJetskiSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/audio/cAudioSources.h"
#include "presentation/audio/cJetskiEngineSound.h"
#include "race/racer/cPlayerController.h"

void cJetskiSounds::DeclareFields(engine::FieldTable<cJetskiSounds>& f) {
    f.Add("m_Volume", &cJetskiSounds::m_Volume);
    f.Add("m_MinDistance", &cJetskiSounds::m_MinDistance);
    f.Add("m_MaxDistance", &cJetskiSounds::m_MaxDistance);
    f.Add("m_TriggerSmallSteerSoundSpeed", &cJetskiSounds::m_TriggerSmallSteerSoundSpeed);
    f.Add("m_TriggerLargeSteerSoundSpeed", &cJetskiSounds::m_TriggerLargeSteerSoundSpeed);
    f.Add("m_MagnetLoopDelay", &cJetskiSounds::m_MagnetLoopDelay);
    f.Add("m_SubmarineLoopDelay", &cJetskiSounds::m_SubmarineLoopDelay);
    f.Add("m_GliderLoopDelay", &cJetskiSounds::m_GliderLoopDelay);
    // The authored m_AudioList fills the path list; Awake builds the list of references from it.
    f.Add("m_AudioList", &cJetskiSounds::m_AudioListPaths);
}

void cJetskiSounds::Awake() {
    // Groups named by path fill the list; it is then exactly one entry per sound.
    if (m_AudioList.empty()) {
        for (const std::string& path : m_AudioListPaths) {
            engine::Transform* holder = path.empty() ? nullptr : transform().Find(path);
            // A path that is empty or not found still adds a null entry, because the position in
            // the list is the eSounds value.
            m_AudioList.emplace_back(holder ? holder->gameObject().GetComponent<cAudioSources>() : nullptr);
        }
    }
    // Pads a short list with empty entries and cuts a long one.
    m_AudioList.resize(COUNT);
    m_PlayerController = GetComponentInParent<cPlayerController>();
    m_EngineSound = GetComponent<cJetskiEngineSound>();
    for (engine::AudioSource* source : GetComponentsInChildren<engine::AudioSource>(true)) {
        source->setMinDistance(m_MinDistance);
        source->setMaxDistance(m_MaxDistance);
        // With Doppler off, movement does not bend the pitch, which for the engine is meant to
        // follow the revs.
        source->setDopplerLevel(0.0f);
    }
    for (const auto& group : m_AudioList)
        if (group) group->SetVolumeMultiplier(m_Volume);
}

// Lets the first steer after enabling sound in either direction.
void cJetskiSounds::OnEnable() { m_fTriggeredSteerSpeed = 0.0f; }

cAudioSources* cJetskiSounds::Group(eSounds sound) const {
    // The size check covers COUNT itself and also calls made before Awake has filled the list.
    return sound >= 0 && sound < static_cast<int>(m_AudioList.size()) ? m_AudioList[sound].get() : nullptr;
}

void cJetskiSounds::PlaySound(eSounds sound, float delay, int variant) {
    cAudioSources* group = Group(sound);
    if (!group) return;
    // A racer's death passes its animation's blend, which may have no recording of its own:
    // the death still sounds.
    if (variant >= group->GetCount()) variant = -1;
    group->Play(delay, variant);
}

void cJetskiSounds::StopSound(eSounds sound, float fadeOutTime) {
    if (cAudioSources* group = Group(sound)) group->Stop(fadeOutTime);
}

bool cJetskiSounds::IsSoundPlaying(eSounds sound) const {
    const cAudioSources* group = Group(sound);
    return group && group->IsPlaying();
}

void cJetskiSounds::StartEngine() {
    if (cJetskiEngineSound* engine = m_EngineSound.get()) engine->StartEngine();
}

void cJetskiSounds::StopEngine() {
    if (cJetskiEngineSound* engine = m_EngineSound.get()) engine->StopEngine();
}

void cJetskiSounds::SetEngineSpeed(float speed) {
    if (cJetskiEngineSound* engine = m_EngineSound.get()) engine->SetSpeed(speed);
}

void cJetskiSounds::SetHorizontalSpeed(float speed) {
    // With thresholds of 5 and 10, lateral speeds of 3, 6, 12 and -12 give nothing, a small sound,
    // nothing, then a large one. Changing sign clears the stored speed even when the new speed is
    // too low to sound, so steering back can sound again. A speed of 0 counts as the positive
    // side.
    const bool turned = (m_fTriggeredSteerSpeed < 0.0f && speed >= 0.0f) || (m_fTriggeredSteerSpeed > 0.0f && speed < 0.0f);
    if (turned)
        m_fTriggeredSteerSpeed = 0.0f;
    else if (m_fTriggeredSteerSpeed != 0.0f)
        return;  // this direction has sounded already
    const cPlayerController* racer = m_PlayerController.get();
    // Returning before the speed is stored keeps the direction unused: a steer begun in the air
    // can still sound once the jetski is on water.
    if (std::fabs(speed) < m_TriggerSmallSteerSoundSpeed || !racer || !racer->IsOnWater()) return;
    m_fTriggeredSteerSpeed = speed;
    // The size is settled at the moment of triggering; speeding up later in the same direction
    // does not add the large sound.
    PlaySound(std::fabs(speed) >= m_TriggerLargeSteerSoundSpeed ? STEER_LARGE : STEER_SMALL);
}

bool cJetskiSounds::Has(std::initializer_list<eSounds> sounds) const {
    return std::all_of(sounds.begin(), sounds.end(), [this](eSounds s) { return Group(s) != nullptr; });
}

bool cJetskiSounds::AnyPlaying(std::initializer_list<eSounds> sounds) const {
    return std::any_of(sounds.begin(), sounds.end(), [this](eSounds s) { return IsSoundPlaying(s); });
}

void cJetskiSounds::Restart(eSounds sound, float delay) {
    // Stops without a fade first, so a repeated start replaces the running sound.
    StopSound(sound);
    PlaySound(sound, delay);
}

void cJetskiSounds::StartMagnet() {
    // All or nothing: a model lacking either group stays silent instead of playing half the
    // sequence.
    if (!Has({MAGNET_INTRO, MAGNET_LOOP})) return;
    Restart(MAGNET_INTRO);
    // The loop is scheduled now, with a delay of 0.7 by default, so no later call has to follow
    // the intro.
    Restart(MAGNET_LOOP, m_MagnetLoopDelay);
}

void cJetskiSounds::StopMagnet() {
    StopSound(MAGNET_INTRO);
    // There is no outro to play, so unlike the submarine and glider stops this needs no check that
    // something is playing.
    StopSound(MAGNET_LOOP, 0.5f);
}

bool cJetskiSounds::IsMagnetPlaying() const { return AnyPlaying({MAGNET_INTRO, MAGNET_LOOP}); }

void cJetskiSounds::StartSubmarine() {
    if (!Has({SUBMARINE_INTRO, SUBMARINE_LOOP, SUBMARINE_OUTRO, SUBMARINE_SONAR})) return;
    Restart(SUBMARINE_INTRO);
    Restart(SUBMARINE_LOOP, m_SubmarineLoopDelay);
    // The sonar waits twice the loop delay: by default the loop comes in at 1.0 and the sonar at
    // 2.0.
    Restart(SUBMARINE_SONAR, 2.0f * m_SubmarineLoopDelay);
}

void cJetskiSounds::StopSubmarine() {
    // Without this check, stopping when no submarine sound is playing would still set off the
    // outro.
    if (!IsSubmarinePlaying()) return;
    StopSound(SUBMARINE_INTRO);
    StopSound(SUBMARINE_LOOP, 0.5f);
    StopSound(SUBMARINE_SONAR, 0.5f);
    PlaySound(SUBMARINE_OUTRO);
}

bool cJetskiSounds::IsSubmarinePlaying() const {
    return AnyPlaying({SUBMARINE_INTRO, SUBMARINE_LOOP, SUBMARINE_OUTRO, SUBMARINE_SONAR});
}

void cJetskiSounds::StartGlider() {
    // The outro is required already at the start, so a glider without an ending sound does not
    // begin one.
    if (!Has({GLIDER_INTRO, GLIDER_LOOP, GLIDER_OUTRO})) return;
    Restart(GLIDER_INTRO);
    Restart(GLIDER_LOOP, m_GliderLoopDelay);
}

void cJetskiSounds::StopGlider() {
    // Keeps the outro from sounding when no glider sound is playing.
    if (!IsGliderPlaying()) return;
    StopSound(GLIDER_INTRO);
    StopSound(GLIDER_LOOP, 0.2f);
    PlaySound(GLIDER_OUTRO);
}

// The outro counts as playing, so this can remain true after StopGlider.
bool cJetskiSounds::IsGliderPlaying() const { return AnyPlaying({GLIDER_INTRO, GLIDER_LOOP, GLIDER_OUTRO}); }

JETRACE_COMPONENT(cJetskiSounds)
