/*
 * Starts a flag group's exit clip and forwards the event raised for each flag to the results page,
 * if there is one.
 */
#include "presentation/hud/cRaceFinishFlags.h"

#include "core/Main.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/results/cResultsScreen.h"

JETRACE_COMPONENT(cRaceFinishFlags)
JETRACE_ANIMATION_EVENT(cRaceFinishFlags, OnFlagExit)

void cRaceFinishFlags::DeclareFields(engine::FieldTable<cRaceFinishFlags>& f) { f.Add("m_Flags", &cRaceFinishFlags::m_Flags); }

void cRaceFinishFlags::Awake() {
    if (!m_Animation) m_Animation = GetComponent<engine::Animation>();
}

void cRaceFinishFlags::TriggerExit() {
    if (!m_Animation) m_Animation = GetComponent<engine::Animation>();
    if (engine::Animation* a = m_Animation.get()) a->Play(EXIT_CLIP);
}

void cRaceFinishFlags::OnFlagExit(int flag) {
    // A group with m_Flags at 3 forwards flags 1 to 3 and drops a 4, so a clip with more events
    // than the group has flags does no harm.
    if (flag > m_Flags) return;
    if (cResultsScreen* results = Main::ResultsScreen.get()) results->OnFlagExit(flag);
}
