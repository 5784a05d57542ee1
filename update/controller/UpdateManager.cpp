#include "update/controller/UpdateManager.h"

#include "engine/objects/World.h"

namespace {

UpdateManager* g_Instance = nullptr;
bool g_DisableUpdate = true;

[[maybe_unused]] const bool g_SwitchAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { g_DisableUpdate = true; });
    return true;
}();

}  // namespace

UpdateManager::UpdateManager(IUpdater& updater, engine::Component& host) : m_UpdateController(updater, host) {
    g_Instance = this;
}

UpdateManager::~UpdateManager() {
    if (g_Instance == this) g_Instance = nullptr;
}

UpdateManager* UpdateManager::INSTANCE() { return g_Instance; }

bool UpdateManager::DisableUpdate() { return g_DisableUpdate; }

void UpdateManager::SetDisableUpdateForTests(bool disable) { g_DisableUpdate = disable; }
