/*
 * Switches a banner and its flag groups on and off so that one group at most is showing, and
 * remembers that group in m_Flags for the later exit. Show and Hide both clear the groups, so
 * ShowFlags has to come after Show.
 */
#include "presentation/hud/cRaceFinishPosition.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/hud/cRaceFinishFlags.h"

JETRACE_COMPONENT(cRaceFinishPosition)

void cRaceFinishPosition::DeclareFields(engine::FieldTable<cRaceFinishPosition>& f) {
    f.Add("m_Position", &cRaceFinishPosition::m_Position);
    f.Add("m_FlagHolders", &cRaceFinishPosition::m_FlagHolders);
}

void cRaceFinishPosition::HideFlags() {
    for (auto& link : m_FlagHolders)
        if (cRaceFinishFlags* group = link.Get(gameObject())) group->Hide();
    m_Flags = nullptr;
}

void cRaceFinishPosition::Show() {
    HideFlags();
    gameObject().SetActive(true);
}

void cRaceFinishPosition::Hide() {
    HideFlags();
    gameObject().SetActive(false);
}

void cRaceFinishPosition::ShowFlags(int flags) {
    HideFlags();
    if (flags <= 0 || m_FlagHolders.empty()) return;
    // With three holders, 2 flags give index 1, and 5 flags give index 2, the last one.
    const size_t holder = static_cast<size_t>(flags) > m_FlagHolders.size() ? m_FlagHolders.size() - 1 : static_cast<size_t>(flags - 1);
    if (cRaceFinishFlags* group = m_FlagHolders[holder].Get(gameObject())) {
        group->Show();
        m_Flags = group;
    }
}

void cRaceFinishPosition::TriggerFlagExit() {
    if (cRaceFinishFlags* group = m_Flags.get()) group->TriggerExit();
}
