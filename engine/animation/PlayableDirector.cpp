/*
 * Runs a clock from 0 to the duration, advanced by Update while playing; Play and Stop both rewind
 * it.
 */
#include "engine/animation/PlayableDirector.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"

namespace engine {

JETRACE_COMPONENT_NAMED(engine::PlayableDirector, "PlayableDirector")

void PlayableDirector::Play() {
    m_Time = 0.0;
    m_State = PlayState::Playing;
}

void PlayableDirector::Stop() {
    m_Time = 0.0;
    m_State = PlayState::Paused;
}

void PlayableDirector::Awake() {
    if (m_PlayOnAwake) Play();
}

void PlayableDirector::Update() {
    if (m_State != PlayState::Playing) return;
    m_Time += Time::deltaTime();
    // Ending keeps the time at the duration, unlike Stop: at 1.99 of 2 seconds, a 0.02 step gives
    // 2, not 2.01.
    if (m_Time >= m_Duration) {
        m_Time = m_Duration;
        m_State = PlayState::Paused;
    }
}

void PlayableDirector::DeclareFields(FieldTable<PlayableDirector>& f) {
    f.Add("duration", &PlayableDirector::m_Duration);
    f.Add("playOnAwake", &PlayableDirector::m_PlayOnAwake);
}

}  // namespace engine
