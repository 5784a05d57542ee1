/*
 * Runs the update screen: it finds its widgets, starts the check, reacts to the updater's answers
 * and hands over to the game. A check answers through OnUpdateCheckEnd, which prompts or completes
 * at once, or through OnUpdateFail, which shows the error panel and then skips the update or
 * schedules a retry. The buttons and the retry timer meet in OnButtonNoClick, where _ecode decides
 * which step a retry repeats. The ways into the game meet in GoToGame, which acts once, loads the
 * dynamic bundles and raises OnHandedOver; isJumpUpdate marks an update that was given up.
 */
#include "update/screen/RvkUpdateBehaviour.h"

#include <cstdio>
#include <vector>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Log.h"
#include "publisher/backend/TessarUsersCenterManage.h"
#include "publisher/common/TsrDebug.h"
#include "update/bundles/AssetBundleManager.h"
#include "update/controller/AppInfo.h"
#include "update/controller/UpdateManager.h"

JETRACE_COMPONENT(RvkUpdateBehaviour)

namespace {

// A size in bytes as megabytes with the given decimals ("%.3f", "%.1f").
std::string Megabytes(std::int64_t bytes, const char* format) {
    // The buffer is large enough for any 64-bit size with the formats used. 1572864 bytes with
    // "%.3f" give "1.500".
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(bytes) / 1024.0 / 1024.0);
    return text;
}

// The text with "{0}" replaced by the value.
std::string Filled(std::string_view format, const std::string& value) {
    std::string text(format);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// A reference to a missing or destroyed object gives null and the call does nothing, so callers
// need not check their widgets.
void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.get()) g->SetActive(active);
}

void SetText(const engine::ObjectRef<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->setText(std::move(value));
}

// A null parent is accepted, so FindObjects can search below a panel that was not found and test
// all the results together at the end.
template <class T>
T* Under(engine::Transform* parent, std::string_view path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* ObjectUnder(engine::Transform* parent, std::string_view path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

void RvkUpdateBehaviour::Awake() {
    UpdateBehaviour::Awake();
    FindObjects();
}

void RvkUpdateBehaviour::FindObjects() {
    engine::Transform* notice = transform().Find("Pnl/UpdateNoticPnl");
    m_NoticePanel = notice ? &notice->gameObject() : nullptr;
    txt_content = Under<engine::ui::Text>(notice, "txt_content");
    update_End = ObjectUnder(notice, "Update_End");
    btn_yes = Under<engine::ui::Button>(notice, "Update_End/btn_yes");
    btn_no = Under<engine::ui::Button>(notice, "Update_End/btn_no");
    update_Error = ObjectUnder(notice, "Update_Error");
    btn_retry = Under<engine::ui::Button>(notice, "Update_Error/btn_retry");
    btn_noByError = Under<engine::ui::Button>(notice, "Update_Error/btn_noByError");
    engine::Transform* bar = transform().Find("Pnl/UpdateBar");
    UpdateBar = bar ? &bar->gameObject() : nullptr;
    bar_slider = Under<engine::ui::Image>(bar, "bar_slider");
    txt_progress = Under<engine::ui::Text>(bar, "txt_progress");
    txt_size = Under<engine::ui::Text>(bar, "txt_size");
    txt_ver = Under<engine::ui::Text>(&transform(), "Pnl/txt_ver");
    // An incomplete screen is reported but does not stop the update: the later uses of these
    // widgets skip those that are null.
    if (!m_NoticePanel || !txt_content || !update_End || !btn_yes || !btn_no || !update_Error || !btn_retry ||
        !btn_noByError || !UpdateBar || !bar_slider || !txt_progress || !txt_size || !txt_ver)
        engine::Log::Error("RvkUpdateBehaviour: the screen's objects are incomplete under " + gameObject().name());

    const engine::ObjectRef<RvkUpdateBehaviour> self = this;
    // The listener holds an object reference instead of this, so a click that comes after the
    // screen is destroyed does nothing.
    auto connect = [&self](const engine::ObjectRef<engine::ui::Button>& button, auto action) {
        if (engine::ui::Button* b = button.get()) b->onClick.AddListener([self, action] {
            if (RvkUpdateBehaviour* screen = self.get()) action(*screen);
        });
    };
    connect(btn_yes, [](RvkUpdateBehaviour& s) { s.OnButtonNoClick("yes"); });
    connect(btn_no, [](RvkUpdateBehaviour& s) { s.OnButtonNoClick("no"); });
    connect(btn_noByError, [](RvkUpdateBehaviour& s) {
        // Clearing the code first sends this button to a new check. btn_retry keeps the code, so
        // after a failed download or bundle load it repeats that step instead.
        s._ecode = ECode::None;
        s.OnButtonNoClick("retry");
    });
    connect(btn_retry, [](RvkUpdateBehaviour& s) { s.OnButtonNoClick("retry"); });
}

void RvkUpdateBehaviour::Start() {
    SetText(txt_ver, AppInfo::Instance().versionName);
    StartUpdateCheck();
}

void RvkUpdateBehaviour::Update() {
    const UpdateState state = GetCurUpdateState();
    // Keeps the last state other than Fail, so after a failure it still tells which stage had been
    // reached.
    if (state != UpdateState::Fail) breforeState = state;
}

void RvkUpdateBehaviour::FixedUpdate() {
    if (engine::ui::Image* bar = bar_slider.get()) bar->setFillAmount(_progress);
}

void RvkUpdateBehaviour::OnUpdateCheckEnd(const std::string& verCode, std::int32_t totalAmount, std::int64_t totalSize,
                                          const std::string& mType) {
    TsrDebug::Log("OnUpdateCheckEnd " + verCode + " " + std::to_string(totalAmount) + " " + std::to_string(totalSize) + " " + mType);
    _verCode = verCode;
    _totalAmount = totalAmount;
    _totalSize = totalSize;
    const std::string sizeText = Megabytes(totalSize, "%.3f");
    // A total size of 0 means that there is nothing to download, so the update completes without a
    // prompt.
    if (totalSize != 0) ShowPrompt(sizeText);
    else OnUpdateComplete();
    SetText(txt_size, Filled(kDownloadingText, sizeText));
}

void RvkUpdateBehaviour::ShowPrompt(const std::string& sizeText) {
    SetActive(m_NoticePanel, true);
    SetActive(update_End, true);
    SetActive(update_Error, false);
    const AppInfo& app = AppInfo::Instance();
    std::string kind = app.remoteVerCfg.type;
    if (app.IsFullUpdate()) {
        SetText(txt_content, std::string(kFullUpdateText));
        // A full update takes the layout of kind "0", whatever type the remote configuration
        // names, so it can be declined.
        kind = "0";
    } else {
        SetText(txt_content, Filled(kPromptText, sizeText));
    }
    float left = 0;
    float right = 0;
    bool declinable = true;
    if (kind == "0") {
        left = -277;
        right = -119;
    } else if (kind == "1") {
        // Against kind "0" the edges move right by 177 and 176, so the button keeps nearly the
        // same width while the other one is hidden.
        left = -100;
        right = 57;
        declinable = false;
    } else {
        return;  // the buttons stay as they are
    }
    if (engine::ui::Button* yes = btn_yes.get())
        if (auto* rect = yes->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // Just the horizontal offsets change; the vertical ones are read back and kept.
            rect->setOffsetMin({left, rect->offsetMin().y});
            rect->setOffsetMax({right, rect->offsetMax().y});
        }
    if (engine::ui::Button* no = btn_no.get()) no->gameObject().SetActive(declinable);
}

void RvkUpdateBehaviour::OnButtonNoClick(std::string_view kind) {
    TsrDebug::Log("OnButtonNoClick " + std::string(kind));
    if (kind == "yes") {
        SetActive(m_NoticePanel, false);
        if (!AppInfo::Instance().IsFullUpdate()) {
            SetActive(UpdateBar, true);
            StartUpdateSource();
        } else {
            // Accepting a full update downloads nothing here: the game is entered once the manager
            // calls back. The object reference covers a screen destroyed in the meantime.
            Manager()->OnCancleUpdateInit([self = engine::ObjectRef<RvkUpdateBehaviour>(this)] {
                if (self) self->GoToGame();
            });
        }
    } else if (kind == "no") {
        SkipUpdate();
    } else if (kind == "retry") {
        // Stops a pending timer, so a click during the wait does not lead to a second attempt.
        // RetryAfter makes this call as its last statement, so it has nothing left to do.
        StopCoroutine(m_Retry);
        // Hidden first: the new attempt may fail at once and show the panel again.
        SetActive(m_NoticePanel, false);
        // After a failed download or bundle load the check has already been passed, so only the
        // source step is repeated; other failures start again from the check.
        if (_ecode == ECode::DownloadAssetBundleFail || _ecode == ECode::LoadABundleFail) StartUpdateSource();
        else StartUpdateCheck();
    }
}

void RvkUpdateBehaviour::SkipUpdate() {
    // Set before the manager is called, so an OnUpdateComplete that follows goes on to the game
    // instead of restarting it.
    isJumpUpdate = true;
    SetActive(m_NoticePanel, false);
    Manager()->OnCancleUpdateInit([self = engine::ObjectRef<RvkUpdateBehaviour>(this)] {
        if (self) self->GoToGame();
    });
}

void RvkUpdateBehaviour::OnUpdateProgress(std::int32_t completeAmount, std::int64_t completeSize) {
    // 5 MB of 20 MB give 0.25 and the text "5.0M/20.0M". A total of 0 gives 0 instead of a
    // division by zero.
    _progress = _totalSize > 0 ? static_cast<float>(static_cast<double>(completeSize) / static_cast<double>(_totalSize)) : 0.0f;
    SetText(txt_progress, Megabytes(completeSize, "%.1f") + "M/" + Megabytes(_totalSize, "%.1f") + "M");
    (void)completeAmount;
}

void RvkUpdateBehaviour::OnUpdateFail(ECode code, const std::string& msg) {
    TsrDebug::Log("OnUpdateFail " + engine::EnumToString(code) + " " + msg);
    _ecode = code;
    _errMsg = msg;
    SetActive(m_NoticePanel, true);
    SetActive(update_End, false);
    SetActive(update_Error, true);
    SetText(txt_content, code == ECode::NotConnected ? std::string(kNotConnectedText)
                                                     : Filled(kFailureText, std::to_string(static_cast<int>(code))));
    // These two failures get no timed retry: the update is given up and the game is entered when
    // the manager calls back. Other codes go on to RetryLater.
    if (code == ECode::DownloadAssetBundleFail || code == ECode::LoadABundleFail) {
        isJumpUpdate = true;
        Manager()->OnCancleUpdateInit([self = engine::ObjectRef<RvkUpdateBehaviour>(this)] {
            if (self) self->GoToGame();
        });
        return;
    }
    RetryLater();
}

// The wait doubles with the retries already scheduled: 0, 1 and 2 give 1, 2 and 4 seconds. Once
// the limit is reached the update is skipped, so a lasting failure does not keep the player out of
// the game. The logged number is one higher than the retries because it includes the first
// attempt.
void RvkUpdateBehaviour::RetryLater() {
    if (m_nCheckRetries >= kMaxCheckRetries) {
        engine::Log::Warning("The update check failed " + std::to_string(m_nCheckRetries + 1) + " times (" +
                             engine::EnumToString(_ecode) + " " + _errMsg + "): the game starts without the update");
        SkipUpdate();
        return;
    }
    const float wait = static_cast<float>(1 << m_nCheckRetries);
    ++m_nCheckRetries;
    m_Retry = StartCoroutine(RetryAfter(wait));
}

engine::Routine RvkUpdateBehaviour::RetryAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // With the code cleared, the automatic retry begins with a new check.
    _ecode = ECode::None;
    OnButtonNoClick("retry");
}

// Reached after a download and also straight from OnUpdateCheckEnd when there is nothing to fetch.
// An update that was given up does not restart the game, even if a library was placed.
void RvkUpdateBehaviour::OnUpdateComplete() {
    _progress = 100;
    // Placing the library makes the installed one the remote one, so the placement itself
    // tells whether a new library waits for the restart.
    if (!isJumpUpdate && Manager()->Controller().LibraryPlaced()) RestartGame("Move");
    else GoToGame();
}

void RvkUpdateBehaviour::GoToGame() {
    // A cancel callback and a completed update can both lead here; the first call wins, so the
    // bundles are requested and the handover started once.
    if (m_bHandedOver) return;
    m_bHandedOver = true;
    TsrDebug::Log("GoToGame");
    std::vector<std::string> wanted(kDynamicBundles.begin(), kDynamicBundles.end());
    HandOver handOver;
    handOver.updatesOff = DisableUpdate();
    handOver.remoteChecks = RemoteChecks();
    handOver.bundlesWanted = static_cast<int>(wanted.size());
    // The success flag is ignored: the game starts with whatever bundles arrived, and handOver
    // records how many were loaded against how many were wanted. The lambda is mutable because it
    // fills in its own copy.
    auto answered = [self = engine::ObjectRef<RvkUpdateBehaviour>(this), handOver](bool) mutable {
        if (const AssetBundleManager* manager = AssetBundleManager::Instance())
            handOver.bundlesLoaded = static_cast<int>(manager->dynamicBundles().size());
        if (RvkUpdateBehaviour* screen = self.get()) screen->StartCoroutine(screen->StartBackEnd(handOver));
        else AskForActivities(handOver);  // the screen is gone: no frame to wait on
    };
    // Without a bundle manager the answer is given directly, so the handover still happens and
    // bundlesLoaded keeps its initial value.
    if (AssetBundleManager* manager = AssetBundleManager::Instance()) manager->LoadDynamicABundles(wanted, answered);
    else answered(false);
}

// handOver is taken by value because the coroutine resumes a frame later, when the caller's copy
// may be gone.
engine::Routine RvkUpdateBehaviour::StartBackEnd(HandOver handOver) {
    co_await engine::NextFrame{};
    AskForActivities(handOver);
}

// Static in effect: it needs no waiting and is also used when the screen is gone. The frame number
// is taken just before the request, and OnHandedOver is raised even without a center, so its
// listeners hear of the handover either way.
void RvkUpdateBehaviour::AskForActivities(HandOver handOver) {
    handOver.backEndFrame = engine::Time::frameCount();
    if (TessarUsersCenterManage* center = TessarUsersCenterManage::Instance()) center->LoadActivityUsersCenter();
    else engine::Log::Warning("RvkUpdateBehaviour: no TessarUsersCenterManage to ask for the activity list");
    OnHandedOver.Raise(handOver);
}
