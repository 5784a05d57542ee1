#include "progression/settings/cSettingsScreen.h"

#include <optional>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/utilities/LiveCheck.h"
#include "core/flow/cQualityManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/VmWebSoftViewDialog.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/settings/cVersionAndUDIDDisplay.h"
#include "progression/store/cIAPHelper.h"
#include "progression/settings/cWebLinks.h"
#include "social/players/cNativeSocial.h"
#include "social/profile/cPlayerSettingsHelper.h"

namespace {

using Settings = cSaveDataComponent_Player::ePlayerSettings;
using Enums::eFTUETypes;

void SaveRecord() {
    auto* save = Main::SaveDataManager.get();
    if (save && Main::SaveDataComponentPlayer) save->SaveGame(Main::SaveDataComponentPlayer.get());
}

// Stores a setting and saves the player record.
void StoreSetting(Settings setting, bool value) {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    record->SetPlayerSetting(setting, value);
    SaveRecord();
}

bool Setting(Settings setting) {
    const auto* record = Main::SaveDataPlayer();
    return record && record->GetPlayerSetting(setting);
}

void ShowNoConnection() {
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::INTERNET_CONNECTION_SCREEN);
}

void SendAppFeatureEvent(const char* eid) {
    VmSDK::addAndSendEvent(eid, "app-features", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, false);
}

}  // namespace

void cSettingsScreen::Awake() {
    Main::SettingsScreen = this;
    Main::ClassInitialised(this);
    if (!cWebLinks::GiftHost().empty()) m_GiftURL = cWebLinks::GiftHost() + cWebLinks::GIFT_PATH;
    if (!cWebLinks::MakerSite().empty()) m_ContactURL = cWebLinks::MakerSite() + cWebLinks::CONTACT_PATH;
    if (!cWebLinks::TermsSite().empty()) m_EULAURL = cWebLinks::TermsSite() + cWebLinks::EULA_PATH;
}

void cSettingsScreen::OnEnable() {
    const auto* record = Main::SaveDataPlayer();
    m_bGiftPanelShown = record && record->IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01);
    m_bTransitioningIn = true;
    m_ScrollPosition = 1.0f;
    if (cPlayerSettingsHelper* profile = Main::PlayerSettings.get()) profile->LoadCountryNames();

    m_bMusicOn = !Setting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
    m_bSoundOn = !Setting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX);
    // The hidden rows' marks follow the record too, so a toggle flips what is stored.
    m_bFPSOn = !Setting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_FPS);
    m_bSplitRenderingOn = Setting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_SPLIT_RENDERING);
    const cQualityManager* quality = Main::QualityManager.get();
    m_bQualityOn = quality && quality->GetQualityLevel() == cQualityManager::HIGH;

    m_bGDPRConsentRowShown = false;
    if (VmSDK::didUserPassAgeGate()) {
        if (VmSDK::isGdprConsentRequired())
            m_bGDPRConsentRowShown = true;
        else
            m_bAdsOn = VmSDK::isAdTrackingDisabled();
    }
    const cPlayerSettingsHelper* profile = Main::PlayerSettings.get();
    m_bChangeNameRowShown = profile && profile->ChangeNameAvailable();
    m_bCountryRowShown = profile && profile->CanChooseCountry();
    m_bNotificationsOn = VmSDK::isRegisteredForPush();
    cVersionAndUDIDDisplay::g_ShowUDID = false;
    VmSDK::SetNexoShowBanner();
}

void cSettingsScreen::OnDisable() {
    if (cQualityManager* quality = Main::QualityManager.get()) {
        const auto wanted = m_bQualityOn ? cQualityManager::HIGH : cQualityManager::LOW;
        if (quality->GetQualityLevel() != wanted) quality->SetQualityLevel(wanted);
    }
    if (auto* record = Main::SaveDataPlayer()) record->SetJetskiPopupType(Enums::eJetski::NOT_SET);
    SaveRecord();
}

void cSettingsScreen::Update() {
    if (m_bTransitioningIn) m_ScrollPosition = 1.0f;
    if (cIAPHelper* iap = Main::IAPHelper.get(); iap && iap->UpdatePurchaseStartingScreen()) return;
    cCouponHelper* coupons = Main::CouponHelper.get();
    if (!coupons || coupons->UpdateCouponConversionScreen()) return;
    cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(cPage::SETTINGS_SCREEN) : nullptr;
    if (!page || !ui->IsPageActive(cPage::SETTINGS_SCREEN) || page->IsInTransition()) return;
    if (!coupons->CouponEntryAvailable() || !coupons->GetFirstQueuedReward()) return;
    // A queued coupon reward is presented from the title: the page makes way for it.
    ui->HidePage(cPage::COUPON_ENTRY_POPUP_SCREEN);
    ui->HidePage(cPage::SETTINGS_SCREEN);
    if (cGameManager* game = LiveCheck::Need(Main::GameManager, "cSettingsScreen", "GameManager"))
        game->SettingsClosedForCouponPresentation();
}

void cSettingsScreen::ToggleMusic() {
    m_bMusicOn = !m_bMusicOn;
    StoreSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO, !m_bMusicOn);
    if (cAudioManager* audio = Main::AudioManager.get()) audio->ToggleMusicGlobal(m_bMusicOn);
}

void cSettingsScreen::ToggleSound() {
    m_bSoundOn = !m_bSoundOn;
    StoreSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX, !m_bSoundOn);
    if (cAudioManager* audio = Main::AudioManager.get()) audio->ToggleSoundsGlobal(m_bSoundOn);
}

void cSettingsScreen::ToggleFPS() {
    m_bFPSOn = !m_bFPSOn;
    StoreSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_FPS, !m_bFPSOn);
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::FRAMERATE_OVERLAY_SCREEN);
}

void cSettingsScreen::ToggleSplitRendering() {
    m_bSplitRenderingOn = !m_bSplitRenderingOn;
    StoreSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_SPLIT_RENDERING, m_bSplitRenderingOn);
}

void cSettingsScreen::ToggleAds() {
    m_bAdsOn = !m_bAdsOn;
    VmSDK::disableAdTracking(m_bAdsOn);
}

void cSettingsScreen::ToggleNotifications() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    if (VmSDK::isRegisteredForPush())
        VmSDK::unsubscribeToPushNotifications();
    else
        VmSDK::subscribeToPushNotifications();
}

void cSettingsScreen::Login() {
    NativeSocialAgent& agent = cNativeSocial::Agent();
    if (agent.IsLoggedIn())
        agent.DoLogOutButtonAction();
    else
        agent.DoLogInButtonAction();
}

void cSettingsScreen::ShowContact() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    if (!m_ContactURL.empty()) Brakken::BrakkenApp::OpenURL(m_ContactURL);
}

void cSettingsScreen::ShowEULA() {
    SendAppFeatureEvent("eula-click");
    VmWebSoftViewDialog::ShowEULA();
}

void cSettingsScreen::ShowPrivacyPolicy() {
    SendAppFeatureEvent("privacy-policy-click");
    VmWebSoftViewDialog::ShowPrivacyPolicy();
}

JETRACE_COMPONENT(cSettingsScreen)
