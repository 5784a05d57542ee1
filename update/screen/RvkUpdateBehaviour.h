#pragma once
// The start-up update screen of this edition, on the object "UpdateScreen" of the start-up
// scene. Updates are switched off in this edition (DisableUpdate answers true and ignores
// writes), so the screen passes straight through: no request is sent, the check completes at
// once and the hand-over starts the publisher's back end two frames after the screen was made.
//
// Switched on (a test subclass), it shows the update flow of the controller:
// - the check's result: nothing to download goes on; otherwise the notice panel asks
//   "系统检测到有更新的版本，\n共计{0}M，是否更新到最新版本？" (the size in MB, "0.000"), or, for a
//   full update (a new first version part), "当前版本过旧，请及时更新！", which downloads nothing.
//   The remote kind "0" lets the player decline (the accept button's horizontal edge offsets
//   -277 and -119, the decline button shown), "1" does not (-100 and 57, decline hidden);
// - the download's progress, "0.0M/0.0M" under "正在下载新资源({0}M)", the bar filled in the
//   physics step;
// - a failure: "网络连接失败" for code 1, else "错误码{0}". Failures 7 (a download) and 9 (the
//   installation) go on to the game; any other is checked again after 1, 2 and 4 s (the
//   player's retry button checks at once), and after the third retry fails the game starts
//   without the update, as after "no";
// - the completion: the host restarts the game ("onRestartGame" with "Move") when this run
//   placed a downloaded library that passed its checks; otherwise, or when the player or a
//   failure skipped the update, the hand-over.
// The hand-over (GoToGame, once) makes the dynamic bundle set the 11 kDynamicBundles and, one
// frame after that load answered, asks the back end for the activity list
// (TessarUsersCenterManage::LoadActivityUsersCenter); then OnHandedOver is raised.
//
// The objects are found by path under the screen's object at creation: "Pnl/UpdateNoticPnl"
// with "txt_content", "Update_End" ("btn_yes", "btn_no") and "Update_Error" ("btn_retry",
// "btn_noByError"); "Pnl/UpdateBar" with "bar_slider" (a filled image), "txt_progress" and
// "txt_size"; "Pnl/txt_ver", the version name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/utilities/Event.h"
#include "update/controller/ECode.h"
#include "update/screen/UpdateBehaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class RvkUpdateBehaviour : public UpdateBehaviour {
public:
    static constexpr std::array<std::string_view, 11> kDynamicBundles = {
        "texture/ui/common", "texture/ui/firstbuy", "texture/ui/mainui", "materials/common",
        "mesh",              "prefab/dialog/firstbuy", "prefab/dialog/oppo", "prefab/dialog/vivo",
        "prefab/mainui/firstbuy", "prefab/mainui/oppo", "prefab/mainui/vivo"};
    // Checks again after a failure other than 7 and 9, waiting 1, 2, 4 s.
    static constexpr int kMaxCheckRetries = 3;

    static constexpr std::string_view kDownloadingText = "正在下载新资源({0}M)";
    static constexpr std::string_view kFullUpdateText = "当前版本过旧，请及时更新！";
    static constexpr std::string_view kPromptText = "系统检测到有更新的版本，\n共计{0}M，是否更新到最新版本？";
    static constexpr std::string_view kNotConnectedText = "网络连接失败";
    static constexpr std::string_view kFailureText = "错误码{0}";

    // What the hand-over did, as it asked the back end for the activity list.
    struct HandOver {
        bool updatesOff = true;     // the switch
        int remoteChecks = 0;       // checks that went to the update server
        int bundlesWanted = 0;      // the dynamic bundles asked for
        int bundlesLoaded = 0;      // the dynamic set after the load answered
        int backEndFrame = 0;       // the frame the activity list was asked for in
    };
    static inline engine::Event<const HandOver&> OnHandedOver;

    bool DisableUpdate() const override { return true; }
    void SetDisableUpdate(bool) override {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void OnUpdateCheckEnd(const std::string& verCode, std::int32_t totalAmount, std::int64_t totalSize,
                          const std::string& mType) override;
    void OnUpdateProgress(std::int32_t completeAmount, std::int64_t completeSize) override;
    void OnUpdateComplete() override;
    void OnUpdateFail(ECode code, const std::string& msg) override;

    // The buttons' handler: "yes", "no" or "retry"; anything else does nothing.
    void OnButtonNoClick(std::string_view kind);
    // The hand-over (runs once).
    void GoToGame();

    // The screen's objects.
    engine::ObjectRef<engine::GameObject> m_NoticePanel;
    engine::ObjectRef<engine::ui::Text> txt_content;
    engine::ObjectRef<engine::GameObject> update_End;
    engine::ObjectRef<engine::ui::Button> btn_yes;
    engine::ObjectRef<engine::ui::Button> btn_no;
    engine::ObjectRef<engine::GameObject> update_Error;
    engine::ObjectRef<engine::ui::Button> btn_retry;
    engine::ObjectRef<engine::ui::Button> btn_noByError;
    engine::ObjectRef<engine::GameObject> UpdateBar;
    engine::ObjectRef<engine::ui::Image> bar_slider;
    engine::ObjectRef<engine::ui::Text> txt_progress;
    engine::ObjectRef<engine::ui::Text> txt_size;
    engine::ObjectRef<engine::ui::Text> txt_ver;

    std::string _verCode;
    std::int32_t _totalAmount = 0;
    std::int64_t _totalSize = 0;
    float _progress = 0;
    ECode _ecode = ECode::None;
    std::string _errMsg;
    UpdateState breforeState = UpdateState::Normal;  // the last state other than Fail
    bool isJumpUpdate = false;                       // the player or a failure skipped the update
    int m_nCheckRetries = 0;

private:
    void FindObjects();
    void ShowPrompt(const std::string& sizeText);
    void RetryLater();
    engine::Routine RetryAfter(float seconds);
    engine::Routine StartBackEnd(HandOver handOver);
    static void AskForActivities(HandOver handOver);
    void SkipUpdate();

    engine::Coroutine m_Retry;
    bool m_bHandedOver = false;
};
