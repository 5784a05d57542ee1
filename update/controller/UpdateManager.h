#pragma once
// The companion of the update screen: it owns the update controller and the disable-update
// switch of the edition. The switch is on in this edition: no update request is ever sent, no
// bundle table is built and resource ids never map to bundles. Tests switch it off; a world
// reset switches it on again.
#include <functional>
#include <memory>

#include "update/controller/UpdateController.h"

namespace engine {
class Component;
}

class IUpdater;

class UpdateManager {
public:
    // The controller's routines run on `host`; the updater is the screen (it lives as long as the host).
    UpdateManager(IUpdater& updater, engine::Component& host);
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    // The manager of the running screen; null when none exists.
    static UpdateManager* INSTANCE();

    static bool DisableUpdate();
    static void SetDisableUpdateForTests(bool disable);

    void StartUpdateCheck() { m_UpdateController.StartUpdateCheck(); }
    void StartUpdateSource() { m_UpdateController.StartUpdateSource(); }
    UpdateState GetCurUpdateState() const { return m_UpdateController.GetCurUpdateState(); }
    // Skips the rest of an update: the staged installation and the bundle table, then the action.
    void OnCancleUpdateInit(std::function<void()> action) { m_UpdateController.OnUpdateComplete(std::move(action)); }

    UpdateController& Controller() { return m_UpdateController; }

private:
    UpdateController m_UpdateController;
};
