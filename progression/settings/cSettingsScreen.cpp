#include "progression/settings/cSettingsScreen.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"

namespace {

using Settings = cSaveDataComponent_Player::ePlayerSettings;

// Flips a player setting and saves the player record alone; the new value.
bool FlipSetting(Settings setting) {
    auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    const bool value = !record->GetPlayerSetting(setting);
    record->SetPlayerSetting(setting, value);
    auto* save = Main::SaveDataManager.get();
    if (save && Main::SaveDataComponentPlayer) save->SaveGame(Main::SaveDataComponentPlayer.get());
    return value;
}

void ShowNoConnection() {
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::INTERNET_CONNECTION_SCREEN);
}

}  // namespace

void cSettingsScreen::Awake() {
    Main::SettingsScreen = this;
    Main::ClassInitialised(this);
}

void cSettingsScreen::ToggleMusic() {
    const bool disabled = FlipSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
    if (cAudioManager* audio = Main::AudioManager.get()) audio->ToggleMusicGlobal(!disabled);
}

void cSettingsScreen::ToggleSound() { FlipSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX); }
void cSettingsScreen::ToggleFPS() { FlipSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_FPS); }
void cSettingsScreen::ToggleSplitRendering() { FlipSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_SPLIT_RENDERING); }

void cSettingsScreen::ToggleFacebook() { m_bFacebookToggleOn = !m_bFacebookToggleOn; }
void cSettingsScreen::ToggleReminders() { m_bRemindersToggleOn = !m_bRemindersToggleOn; }
void cSettingsScreen::ToggleQuality() { m_bQualityToggleOn = !m_bQualityToggleOn; }

void cSettingsScreen::ToggleAds() {
    m_bAdsToggleOn = !m_bAdsToggleOn;
    VmSDK::disableAdTracking(!m_bAdsToggleOn);
}

void cSettingsScreen::ToggleNotifications() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    m_bNotificationsSubscribed = !m_bNotificationsSubscribed;
}

void cSettingsScreen::Login() { m_bLoggedIn = !m_bLoggedIn; }

void cSettingsScreen::ShowContact() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    m_LastLinkOpened = "contact";
}

void cSettingsScreen::ShowEULA() { m_LastLinkOpened = "eula"; }
void cSettingsScreen::ShowPrivacyPolicy() { m_LastLinkOpened = "privacy"; }

void cSettingsScreen::ShowConvert() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    m_LastGiftCodeSent = m_GiftCode;
}

JETRACE_COMPONENT(cSettingsScreen)
