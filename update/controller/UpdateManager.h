#pragma once
// The companion of the update screen: it owns the update controller and answers the
// disable-update switch of the edition. The switch is the running screen's (UpdateBehaviour::
// DisableUpdate; RvkUpdateBehaviour, this edition's screen, keeps it on): while it is on no update
// request is ever sent, no bundle table is built and resource ids never map to bundles. The
// screen's manager lives for the run, so that the switch and INSTANCE keep answering after the
// start-up scene is gone (with the screen's last answer). A manager made without a screen (the
// controller's tests) answers the edition's setting, on unless a test switches it off; a world
// reset ends the run's managers and switches the setting on again.
#include <functional>
#include <memory>

#include "update/controller/UpdateController.h"

namespace engine {
class Component;
}

class IUpdater;
class UpdateBehaviour;

class UpdateManager {
public:
    // The controller's routines run on `host`; the updater is told the results (it lives as long
    // as the host). The switch is the edition's setting.
    UpdateManager(IUpdater& updater, engine::Component& host);
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    // A manager for the screen (its updater and host), kept until the end of the run; it becomes
    // INSTANCE and answers the screen's switch.
    static UpdateManager& CreateForScreen(UpdateBehaviour& screen);

    // The manager made last and still alive; null when none exists.
    static UpdateManager* INSTANCE();

    static bool DisableUpdate();
    // The edition's setting, for managers without a screen.
    static void SetDisableUpdateForTests(bool disable);

    void StartUpdateCheck() { m_UpdateController.StartUpdateCheck(); }
    void StartUpdateSource() { m_UpdateController.StartUpdateSource(); }
    UpdateState GetCurUpdateState() const { return m_UpdateController.GetCurUpdateState(); }
    // Skips the rest of an update: the staged installation and the bundle table, then the action.
    void OnCancleUpdateInit(std::function<void()> action) { m_UpdateController.OnUpdateComplete(std::move(action)); }

    UpdateController& Controller() { return m_UpdateController; }

private:
    explicit UpdateManager(UpdateBehaviour& screen);
    bool ScreenSwitch();

    UpdateController m_UpdateController;
    engine::ObjectRef<UpdateBehaviour> m_Screen;
    bool m_bForScreen = false;
    bool m_bScreenSwitch = true;  // the screen's last answer
};
