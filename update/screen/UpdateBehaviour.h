#pragma once
// The base of the start-up update screen, the first publisher component of a launch. At its
// creation it
//   1. makes the screen INSTANCE and its UpdateManager (with the update controller; the manager
//      lives for the run and answers this screen's disable-update switch);
//   2. initialises the hot update: the channel information (ChannelInfo::init), the version
//      information (AppInfo::Init), and, unless it exists, the object "AssetBundleHub", kept
//      across scene loads, with the AssetBundleManager and an ABResourceLoader;
//   3. starts the library check (DllCheck): one frame later, with updates switched on, the
//      shipped version file S + "ver" (read through the web reader) is compared with the copy
//      P + "tmpVer" taken at an earlier start. No copy: the shipped text is copied. A copy that
//      differs (trimmed) is deleted and the host is asked to restart the game ("onRestartGame"
//      with "DontMove"), which takes a new copy; no check runs. Otherwise the update check
//      starts. With updates switched off the check answers at once and the check starts.
// Before the library check has answered, StartUpdateCheck does nothing.
//
// The subclass is the edition's screen (RvkUpdateBehaviour): it answers the switch and the
// controller's reports (IUpdater). Its log lines go to the publisher's debug log.
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"
#include "update/controller/IUpdater.h"
#include "update/controller/UpdateState.h"

class UpdateManager;

class UpdateBehaviour : public engine::Component, public IUpdater {
public:
    static constexpr std::string_view kNoManagerMessage = "Need override Awake method, try base.Awake() first";
    static constexpr std::string_view kHubName = "AssetBundleHub";
    static constexpr std::string_view kVersionCopyName = "tmpVer";

    // The screen created last and still alive.
    static UpdateBehaviour* INSTANCE() { return s_Instance.get(); }

    // The disable-update switch of the edition.
    virtual bool DisableUpdate() const = 0;
    virtual void SetDisableUpdate(bool disable) = 0;

    // The controller's check (nothing before the library check has answered), its download,
    // its state. Without a manager each writes kNoManagerMessage as an error and does nothing.
    void StartUpdateCheck();
    void StartUpdateSource();
    UpdateState GetCurUpdateState() const;
    bool CanStart() const { return _canStart; }
    // Checks that went to the update server (the switch off and the network reachable).
    int RemoteChecks() const { return m_nRemoteChecks; }

    void Awake() override;

protected:
    // The manager (it lives for the run); null only before Awake.
    UpdateManager* Manager() const { return _updateManager; }
    // The host's restart of the game, "Move" (place the downloaded library) or "DontMove"; a call
    // the host cannot take is a yellow error line.
    static void RestartGame(const char* how);

private:
    static void InitialiseHotUpdate();
    engine::Routine DllCheck();
    // The library check's comparison of the shipped "ver" with the copy "tmpVer".
    static bool CompareVersionCopy();
    void OnDllChecked(bool answer);

    static inline engine::ObjectRef<UpdateBehaviour> s_Instance;
    UpdateManager* _updateManager = nullptr;
    bool _canStart = false;
    int m_nRemoteChecks = 0;
};
