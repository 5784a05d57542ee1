/*
 * Keeps a list of resume listeners and calls them at game start and after each return from the
 * background. The enabled flag doubles as the "game has started" mark.
 */
#include "core/flow/cTimeManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"

void cTimeManager::DeclareFields(engine::FieldTable<cTimeManager>& fields) {
    fields.Add("m_fTimeMultiplier", &cTimeManager::m_fTimeMultiplier);
}

void cTimeManager::Awake() {
    Main::TimeManager = this;
    Main::ClassInitialised(this);
    SetEnabled(false);
}

void cTimeManager::RegisterResumeComponent(IResumeGame* componentToResume) {
    if (!componentToResume) return;
    // The cast yields the scene object whose liveness guards the raw listener pointer.
    auto* object = dynamic_cast<engine::Object*>(componentToResume);
    if (!object) {
        engine::Log::Error("cTimeManager: a resume listener must be a scene component; not registered");
        return;
    }
    m_ResumeGameData.push_back({engine::ObjectRef<engine::Object>(object), componentToResume});
}

void cTimeManager::StartGame() {
    ResumeGame();
    SetEnabled(true);
}

void cTimeManager::ResumeGame() {
    std::erase_if(m_ResumeGameData, [](const Listener& l) { return !l.object.IsLive(); });
    // A listener may register further listeners while it is called: walk by index over the
    // entries present now.
    const std::size_t count = m_ResumeGameData.size();
    // With three entries at the start, a fourth added meanwhile waits for the next ResumeGame; the
    // second bound covers a nested call that shrinks the list.
    for (std::size_t i = 0; i < count && i < m_ResumeGameData.size(); ++i) {
        // Copied, because a registration during the call may reallocate the vector.
        const Listener entry = m_ResumeGameData[i];
        if (entry.object.IsLive()) entry.listener->ResumeGame();
    }
}

void cTimeManager::OnApplicationPause(bool paused) {
    if (!paused && enabled()) ResumeGame();
}

JETRACE_COMPONENT(cTimeManager)
