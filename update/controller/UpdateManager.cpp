/*
 * Keeps track of the living managers and answers the disable-update switch from the current one.
 * Each constructor makes its object the current instance, and the destructor gives that place up.
 * Managers made for a screen are owned by a list that a world reset empties, while others belong
 * to whoever made them.
 */
#include "update/controller/UpdateManager.h"

#include <vector>

#include "engine/objects/World.h"
#include "update/screen/UpdateBehaviour.h"

namespace {

UpdateManager* g_Instance = nullptr;
bool g_DisableUpdate = true;
// The screens' managers of this run.
std::vector<std::unique_ptr<UpdateManager>>& RunManagers() {
    // Allocated and not deleted, so no manager is destroyed among the static objects at program
    // exit.
    static auto* managers = new std::vector<std::unique_ptr<UpdateManager>>();
    return *managers;
}

[[maybe_unused]] const bool g_SwitchAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] {
        // Destroying the managers also clears g_Instance when it points to one of them.
        RunManagers().clear();
        g_DisableUpdate = true;
    });
    return true;
}();

}  // namespace

UpdateManager::UpdateManager(IUpdater& updater, engine::Component& host) : m_UpdateController(updater, host) {
    g_Instance = this;
}

UpdateManager::UpdateManager(UpdateBehaviour& screen)
    : m_UpdateController(screen, screen), m_Screen(&screen), m_bForScreen(true), m_bScreenSwitch(screen.DisableUpdate()) {
    g_Instance = this;
}

UpdateManager::~UpdateManager() {
    // If A and then B are made, destroying A must leave B as the instance.
    if (g_Instance == this) g_Instance = nullptr;
}

UpdateManager& UpdateManager::CreateForScreen(UpdateBehaviour& screen) {
    RunManagers().push_back(std::unique_ptr<UpdateManager>(new UpdateManager(screen)));
    return *RunManagers().back();
}

UpdateManager* UpdateManager::INSTANCE() { return g_Instance; }

bool UpdateManager::ScreenSwitch() {
    if (const UpdateBehaviour* screen = m_Screen.get()) m_bScreenSwitch = screen->DisableUpdate();
    return m_bScreenSwitch;
}

bool UpdateManager::DisableUpdate() {
    // With no instance at all, the answer is the edition's setting too.
    if (g_Instance && g_Instance->m_bForScreen) return g_Instance->ScreenSwitch();
    return g_DisableUpdate;
}

void UpdateManager::SetDisableUpdateForTests(bool disable) { g_DisableUpdate = disable; }
