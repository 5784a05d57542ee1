/*
 * Asks for a last confirmation, sends the fresh-start save and then runs two countdowns in Update:
 * one that waits for the reply and one that delays the final clearing. OnClickToClearUserData
 * starts the first; TessarClearUserDataSuccess stops it and starts the second, while
 * OpenTessarRestoreErrorPage ends the attempt with the error page. isReotoreByTessar marks an
 * attempt in progress, m_bFreshStartRequestSent says whether a reply may be believed, and a
 * non-negative m_DeleteDelay means the clearing is scheduled. Replies and failures that arrive
 * outside the matching state are ignored.
 */
#include "data/save/cClearUserDataSecondScreen.h"

#include <optional>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cClearUserDataFirstScreen.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "platform/sdk/VmSDK.h"

const char* const cClearUserDataSecondScreen::kBuiltInTitle = "游戏账号注销重要提醒";
// Adjacent literals join into one string, so a paragraph ends only where a \n is written; the two
// tabs indent its first line.
const char* const cClearUserDataSecondScreen::kBuiltInBody =
    "\t\t游戏账号注销后，将删除该账号所有数据。为防止误操作，请再次确认是否注销游戏账号并确认注销后的影响。"
    "在此善意提醒，游戏账号注销为不可恢复的操作，建议再次确认与游戏账号相关的所有服务均已进行妥善处理。\n"
    "\t\t●您知悉，游戏账号注销成功后，您将放弃以下资产或权益：\n"
    "\t\t1.游戏角色信息将被清空，无法恢复\n"
    "\t\t2.放弃游戏内所有道具及虚拟财产\n"
    "\t\t3.放弃游戏内尚未使用的活动优惠券和礼品卡等权益\n"
    "\t\t4.游戏中历史订单产生的返现、积分等权益视为自动放弃\n"
    "\t\t5.放弃游戏中已经产生但未消耗完毕的其他收益或未来预期的收益或权益等\n"
    "\t\t6.其他可能存在的权益\n"
    "\t\t●您知悉，本操作仅注销游戏账号；如需注销渠道账号，请发送邮件至客服邮箱 service@example.com 申请。\n"
    "\t\t ●您知悉，游戏账号的注销不影响该游戏账号注销前您使用本产品或服务应当承担的相关责任，"
    "您仍需要对游戏账号注销前使用本产品或服务的行为承担相应的责任，包括但不限于可能产生的违约责任、"
    "损害赔偿责任及侵权责任等。\n"
    "\t\t●如您对注销有任何疑问，请发送邮件至 service@example.com 或拨打客服电话 400-000-0000，"
    "我们将在15个工作日内答复。\n"
    "\t\t●在您确认注销游戏账号后，我们将立即删除您的游戏账号信息且无法恢复。我们将会关闭游戏以清除本地相关信息。";

namespace {

constexpr const char* kPrefix = "[cClearUserDataSecondScreen] ";

}  // namespace

// Registration is what lets FreshStartUnderWay find the page; until then it answers false.
void cClearUserDataSecondScreen::Awake() {
    Main::ClearUserDataSecondScreen = this;
    Main::ClassInitialised(this);
}

// Hides the waiting indicator and stops the reply timer, so the page starts without a countdown.
void cClearUserDataSecondScreen::OnAwake() {
    Main::ClearUserDataSecondScreen = this;
    StartAutoClose(false);
}

void cClearUserDataSecondScreen::OnEnable() {
    // Puts the content back to its vertical origin, so a position left by earlier scrolling does
    // not persist. x and z keep their values.
    if (engine::GameObject* content = contentRect.Get(gameObject())) {
        engine::Vector3 p = content->transform().localPosition();
        p.y = 0.0f;
        content->transform().setLocalPosition(p);
    }
    const cTweakablesManager& tweakables = cTweakablesManager::RegisteredOrDefaults();
    SetTitleAndMainText(tweakables.titleText_2, tweakables.mainText_2);
    SetTitleAndMainTextSize(tweakables.titleTextSize_2, tweakables.mainTextSize_2);
}

// The two texts are chosen as a pair: if either is empty, both built-in texts are shown, so a
// configured title never stands above the built-in body. The built-in ones pass through
// TranslateJsonString; configured ones are shown as they are.
void cClearUserDataSecondScreen::SetTitleAndMainText(const std::string& _titleText, const std::string& _mainText) {
    const bool builtIn = _titleText.empty() || _mainText.empty();
    if (engine::ui::Text* t = titleText.Get(gameObject()))
        t->setText(builtIn ? TranslateJsonString(kBuiltInTitle) : _titleText);
    if (engine::ui::Text* t = mainText.Get(gameObject()))
        t->setText(builtIn ? TranslateJsonString(kBuiltInBody) : _mainText);
}

void cClearUserDataSecondScreen::SetTitleAndMainTextSize(int _titleTextSize, int _mainTextSize) {
    // The sizes also count as a pair: with 40 and 0, neither text changes and both keep their
    // present size.
    if (_titleTextSize <= 0 || _mainTextSize <= 0) return;
    if (engine::ui::Text* t = titleText.Get(gameObject())) t->setFontSize(_titleTextSize);
    if (engine::ui::Text* t = mainText.Get(gameObject())) t->setFontSize(_mainTextSize);
}

std::string cClearUserDataSecondScreen::TranslateJsonString(std::string_view desc) {
    return cClearUserDataFirstScreen::TranslateJsonString(desc);
}

// Does not set the time to wait. A caller that passes true must also set autoCloseLoadingGOTimer
// before the next Update, because a leftover 0 would expire at once.
void cClearUserDataSecondScreen::StartAutoClose(bool canStart) {
    if (engine::GameObject* loading = LoadingGO.Get(gameObject())) loading->SetActive(canStart);
    bCanStartTimer = canStart;
    // Update goes idle when no countdown runs, so starting one has to wake it. Stopping needs no
    // call here, since Update idles itself.
    if (canStart) SetUpdateIdle(false);
}

void cClearUserDataSecondScreen::OnClickToClearUserData() {
    // Checked before any state changes, so an offline press leaves no flag or timer behind.
    if (!VmSDK::isOnline()) {
        if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    StartAutoClose(true);
    // Must be set before LocalAndCloudSave below, because the save step reads it to decide whether
    // to send the fresh-start record.
    isReotoreByTessar = true;
    autoCloseLoadingGOTimer = kReplyTimeOut;
    // Clears what an earlier attempt left, so a second press starts with the full 30 seconds and
    // no scheduled clearing.
    m_bFreshStartRequestSent = false;
    m_DeleteDelay = -1.0f;

    cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get();
    if (cloud) cloud->UseLocalSaveData();
    // Only a request that this save step sends carries the fresh-start record; one already under
    // way does not, and its reply must not count.
    const bool earlierRequestInFlight = cloud && cloud->ResponseExpected();
    if (auto* record = Main::SaveDataPlayer()) {
        record->LocalAndCloudSave();
    } else {
        engine::Log::Error(std::string(kPrefix) + "No player record; the deletion request was not sent");
    }
    // True only if no reply was awaited before the save and one is awaited after it, which shows
    // that this save sent the request. If a request was already in flight, ResponseExpected alone
    // would prove nothing.
    m_bFreshStartRequestSent = cloud && !earlierRequestInFlight && cloud->ResponseExpected();
    if (!m_bFreshStartRequestSent)
        engine::Log::Warning(std::string(kPrefix) +
                             "The fresh-start request could not be sent now; waiting for the time-out");

    if (cGameManager* game = Main::GameManager.get(); game && game->m_State == cGameManager::INTRO_SCENE) {
        if (cIntroScene* intro = Main::IntroScene.get()) intro->Play();
    }
}

void cClearUserDataSecondScreen::Update() {
    const float dt = engine::Time::deltaTime();
    if (bCanStartTimer) {
        autoCloseLoadingGOTimer -= dt;
        // With a frame time of 0.5, the 30 seconds run out on the 60th update. If a failure
        // already showed the error page, this later call finds isReotoreByTessar cleared and does
        // nothing.
        if (autoCloseLoadingGOTimer <= 0.0f) {
            autoCloseLoadingGOTimer = 0.0f;
            bCanStartTimer = false;
            OpenTessarRestoreErrorPage();
        }
    }
    if (m_DeleteDelay >= 0.0f) {
        m_DeleteDelay -= dt;
        if (m_DeleteDelay <= 0.0f) {
            // Back to -1 before the call, so the clearing is requested once and not again on the
            // next frame.
            m_DeleteDelay = -1.0f;
            DelayDeleteUserData();
        }
    }
    // Until a timer is started again.
    if (!bCanStartTimer && !(m_DeleteDelay >= 0.0f)) SetUpdateIdle(true);
}

void cClearUserDataSecondScreen::OpenTessarRestoreErrorPage() {
    if (!isReotoreByTessar) return;
    // Once the back end has accepted the fresh start, the deletion goes on: a later failure
    // must not leave the old data on the device to be sent up again.
    if (m_DeleteDelay >= 0.0f) return;
    // Clearing both flags ends the attempt: a success reply that comes after the error page is
    // dropped by the first check in TessarClearUserDataSuccess.
    isReotoreByTessar = false;
    m_bFreshStartRequestSent = false;
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::CLEAR_USER_DATA_ERROR_SCREEN);
}

void cClearUserDataSecondScreen::TessarClearUserDataSuccess() {
    // The second condition keeps a repeated reply from restarting the 3 seconds or sending the
    // event twice.
    if (!isReotoreByTessar || m_DeleteDelay >= 0.0f) return;
    if (!m_bFreshStartRequestSent) {
        engine::Log::Warning(std::string(kPrefix) +
                             "A reply to an earlier cloud request was accepted; the deletion is not confirmed by it");
        return;
    }
    m_bFreshStartRequestSent = false;
    // The deletion is confirmed: the reply timer no longer applies.
    bCanStartTimer = false;
    VmSDK::addAndSendEvent("data-delete", "tsr-check", std::string("data-delete-finish"), std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    // The waiting indicator stays visible during this delay, because only bCanStartTimer was
    // cleared and StartAutoClose(false) was not called.
    m_DeleteDelay = kDeleteDelay;
    SetUpdateIdle(false);
}

// Stays true through the delay after the accepted reply, until DelayDeleteUserData or the error
// page clears the flag.
bool cClearUserDataSecondScreen::FreshStartUnderWay() {
    const cClearUserDataSecondScreen* page = Main::ClearUserDataSecondScreen.get();
    return page && page->isReotoreByTessar;
}

void cClearUserDataSecondScreen::DelayDeleteUserData() {
    // Cleared ahead of the switch below, so the attempt also ends when clearing is turned off.
    isReotoreByTessar = false;
    if (cantDeleteData) {
        engine::Log::Info(std::string(kPrefix) + "Clearing the application data is switched off on this page");
        return;
    }
    VmSDK::GotoDeleteUserDataByAndroid();
}

// The timers and attempt flags are left out: they are run-time state and begin with their in-class
// values.
void cClearUserDataSecondScreen::DeclareFields(engine::FieldTable<cClearUserDataSecondScreen>& f) {
    f.Add("LoadingGO", &cClearUserDataSecondScreen::LoadingGO);
    f.Add("contentRect", &cClearUserDataSecondScreen::contentRect);
    f.Add("titleText", &cClearUserDataSecondScreen::titleText);
    f.Add("mainText", &cClearUserDataSecondScreen::mainText);
    f.Add("cantDeleteData", &cClearUserDataSecondScreen::cantDeleteData);
}

JETRACE_COMPONENT(cClearUserDataSecondScreen)
