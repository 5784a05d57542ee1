/*
 * Runs the start of a launch: it sets up the shared services, decides one frame later whether the
 * stored version text still matches the shipped one, and then either begins the update check or
 * asks the host for a restart. Awake starts the DllCheck coroutine, whose answer goes to
 * OnDllChecked, the place that opens the _canStart gate. The public calls after that only forward
 * to the manager, so Awake has to run before them.
 */
#include "update/screen/UpdateBehaviour.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/java/JavaException.h"
#include "engine/network/WebReader.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "publisher/channel/AndroidManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/TsrDebug.h"
#include "publisher/common/Zo_DebugTest.h"
#include "update/bundles/AssetBundleManager.h"
#include "update/controller/AppInfo.h"
#include "update/controller/UpdateFiles.h"
#include "update/controller/UpdateManager.h"
#include "update/controller/UpdateText.h"
#include "update/loaders/ABResourceLoader.h"

void UpdateBehaviour::Awake() {
    s_Instance = this;
    _updateManager = &UpdateManager::CreateForScreen(*this);
    InitialiseHotUpdate();
    StartCoroutine(DllCheck());
}

void UpdateBehaviour::InitialiseHotUpdate() {
    ChannelInfo::INSTANCE().init();
    if (!AppInfo::Exists()) AppInfo::Init();
    // The hub outlives its scene, so a screen made later finds it here and must not add a second
    // set of loaders.
    if (engine::GameObject::Find(std::string(kHubName))) return;
    engine::GameObject* hub = engine::GameObject::Create(std::string(kHubName));
    engine::DontDestroyOnLoad(hub);
    hub->AddComponent<AssetBundleManager>();
    hub->AddComponent<ABResourceLoader>();
}

void UpdateBehaviour::StartUpdateCheck() {
    if (!_canStart) return;
    if (!_updateManager) {
        engine::Log::Error(kNoManagerMessage);
        return;
    }
    _updateManager->StartUpdateCheck();
    // The state is read straight after the call, so a check that has already left Checking by then
    // is not counted.
    if (_updateManager->GetCurUpdateState() == UpdateState::Checking) ++m_nRemoteChecks;
}

void UpdateBehaviour::StartUpdateSource() {
    if (!_updateManager) {
        engine::Log::Error(kNoManagerMessage);
        return;
    }
    _updateManager->StartUpdateSource();
}

UpdateState UpdateBehaviour::GetCurUpdateState() const {
    if (!_updateManager) {
        engine::Log::Error(kNoManagerMessage);
        return UpdateState::Normal;
    }
    return _updateManager->GetCurUpdateState();
}

engine::Routine UpdateBehaviour::DllCheck() {
    // The wait lets a subclass finish its own Awake before any result can reach it.
    co_await engine::NextFrame{};
    OnDllChecked(DisableUpdate() ? true : CompareVersionCopy());
}

bool UpdateBehaviour::CompareVersionCopy() {
    const std::filesystem::path persistent = AssetBundleManager::persistentPath();
    std::error_code ec;
    std::filesystem::create_directories(persistent, ec);
    const std::filesystem::path copyPath = persistent / std::string(kVersionCopyName);
    TsrDebug::Log("DllCheck-path=" + copyPath.string());
    std::string copy;
    if (std::filesystem::is_regular_file(copyPath, ec)) {
        std::ifstream in(copyPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        copy = text.str();
    }
    TsrDebug::Log("persistentText=====" + copy);
    const engine::WebReadResult read =
        engine::WebReader::Read("file://" + AssetBundleManager::streamingPath() + std::string(AppInfo::VerFileName));
    // A failed read counts as empty text, so a copy with content then differs and leads to the
    // restart branch.
    const std::string shipped = read.Succeeded() ? read.text : std::string();
    TsrDebug::Log("streamingText=====" + shipped);

    bool answer = true;
    std::string error;
    if (copy.empty()) {
        // A failed write is only logged; the answer stays true and the update check still runs.
        if (UpdateFiles::WriteReplacing(copyPath, shipped + "\n", error)) TsrDebug::Log("DllCheck write end");
        else engine::Log::Error("DllCheck: the version copy cannot be written: " + error);
    } else if (UpdateText::Trim(copy) != UpdateText::Trim(shipped)) {
        // Without the removal the next start would meet the same mismatch and restart again; with
        // it, that start takes the empty-copy branch.
        if (!UpdateFiles::RemoveIfExists(copyPath, error)) engine::Log::Error("DllCheck: " + error);
        answer = false;
    }
    TsrDebug::Log(std::string("DllCheck ret = ") + (answer ? "True" : "False"));
    return answer;
}

void UpdateBehaviour::OnDllChecked(bool answer) {
    // Must come before StartUpdateCheck, which returns at once while the flag is false.
    _canStart = true;
    if (answer) StartUpdateCheck();
    else RestartGame("DontMove");
}

void UpdateBehaviour::RestartGame(const char* how) {
    TsrDebug::Log(std::string("onRestartGame ") + how);
    try {
        AndroidManager::Instance().ActivityCall("onRestartGame", {engine::JavaValue(std::string(how))});
    } catch (const engine::JavaException& e) {
        Zo_DebugTest::Zo_DebugErrorException(std::string("调用onRestartGame出错===") + e.what());
    }
}
