// The button actions of the settings, information, privacy, name, coupon, news and quit pages.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

cSettingsScreen* SettingsPage() { return Need(Main::SettingsScreen, "SettingsScreen"); }
cNameEntryScreen* NameEntry() { return Need(Main::NameEntryScreen, "NameEntryScreen"); }
cCouponEntryScreen* CouponEntry() { return Need(Main::CouponEntryScreen, "CouponEntryScreen"); }
// Two lookups can come back empty, the adverts manager and the banner itself, and both cases give
// the caller null.
cUpdateBannerHelper* UpdateBanner() {
    cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager");
    return adverts ? adverts->Banners.UpdateBanner() : nullptr;
}

// The sound and frame-rate toggles play the button sound again, in the state just set.
void ToggleSfx(cButton&) {
    if (cSettingsScreen* settings = SettingsPage()) {
        settings->ToggleSound();
        PlayButtonSound();
    }
}

void ToggleFps(cButton&) {
    if (cSettingsScreen* settings = SettingsPage()) {
        settings->ToggleFPS();
        PlayButtonSound();
    }
}

// Opening the settings shows a page without changing the game state. Leaving them is what enters
// the title state, which goes with the title page left here.
void SettingsScreenEnter(cButton&) {
    LeaveTitlePage();
    Show(cPage::SETTINGS_SCREEN);
}

// The title state is entered while the settings are still up, and the settings are hidden last.
void SettingsScreenLeave(cButton&) {
    Enter(cGameManager::TITLE_SCREEN);
    Hide(cPage::SETTINGS_SCREEN);
}

// Does nothing where the platform offers no ReplayKit, so the stored setting cannot be switched on
// there through this button.
void ToggleReplayKit(cButton&) {
    if (!Brakken::BrakkenApp::IsReplayKitAvailable()) return;
    Record* record = NeedRecord();
    if (!record) return;
    // The old value is read once and used for both decisions. If it is true during a recording,
    // the recording is stopped and false is stored; if it is false, true is stored and no
    // recording is started here.
    const bool enabled = record->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_REPLAYKIT);
    if (enabled && Brakken::BrakkenApp::IsReplayKitRecording()) Brakken::BrakkenApp::ReplayKitStopRecording();
    record->SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_REPLAYKIT, !enabled);
}

void ShowLeaderboards(cButton&) {
    cNativeSocial::Agent().ShowLeaderboard("Main");
}

void ViewAchievements(cButton&) {
    cNativeSocial::Agent().ShowAchievements();
}

void SettingsGdprConsent(cButton&) {
    // The event carries "manual" and "settings" as details, so an opening from this button can be
    // told from others in the analytics.
    VmSDK::addAndSendEvent("preferences-question", "data-protection", std::string("manual"),
                           std::string("settings"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, false);
    Show(cPage::G_D_P_R_SETTINGS_SCREEN);
}

// Shared by the leave and select buttons. What a press does is bound to the component under the
// button, and a button without one does nothing.
void CountrySelectAction(cButton& b) {
    if (cCountrySelectAction* action = b.GetComponentInChildren<cCountrySelectAction>(true))
        action->m_Action.Invoke(*action);
}

void SettingsChangeName(cButton&) {
    // The remembered button is replaced before the popup opens, so code that runs while it opens
    // does not see the previous one. The coupon button follows the same order.
    SetLastButton(std::string());
    Show(cPage::NAME_ENTRY_POPUP_SCREEN);
}

void SettingsEnterCouponCode(cButton&) {
    SetLastButton(std::string());
    Show(cPage::COUPON_ENTRY_POPUP_SCREEN);
}

// Only starts the restore; its outcome is not awaited or shown here.
void RestorePurchases(cButton&) {
    if (cIAPHelper* iap = Need(Main::IAPHelper, "IAPHelper")) iap->StartRestoringPurchases();
}

// News needs a connection, so when offline the player gets the connection page instead of a press
// with no effect. The video gallery makes the same choice.
void NewsShow(cButton&) {
    if (VmSDK::isOnline()) {
        if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager")) adverts->ShowManualNews();
    } else {
        Show(cPage::INTERNET_CONNECTION_SCREEN);
    }
}

void VideoGalleryShow(cButton&) {
    if (VmSDK::isOnline()) {
        cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper");
        // The gallery is told which page it was opened from. Without the helper the name of
        // NOT_SET is passed, so the gallery still opens.
        VmSDK::openVideoGallery(cPage::PageName(helper ? helper->LastPage : cPage::NOT_SET));
    } else {
        Show(cPage::INTERNET_CONNECTION_SCREEN);
    }
}

void TakeShareScreenshot(cButton& b) {
    // The button id goes along because two share buttons, game result and character, use this
    // handler and only the id tells them apart.
    if (cScreenShotHelper* screenshots = FindScreenShotHelper()) screenshots->TakeScreenshot(b.m_Button);
}

// Quitting sends the game to the background and does not end it, so the quit page has to be hidden
// as well; otherwise it would still be there when the player comes back.
void QuitYes(cButton&) {
    try {
        // On Android, moveTaskToBack with true works even if the activity is not the root of its
        // task. The call's bool result is not used.
        Brakken::BrakkenApp_AndroidJava::GetCurrentActivity().Call<bool>("moveTaskToBack", true);
    } catch (const engine::JavaException& e) {
        // A Java failure is only logged, so the quit page below still closes and the player can go
        // on playing.
        engine::Log::Error(std::string("cButton: the game could not be sent to the background: ") + e.what());
    }
    Hide(cPage::QUIT_SCREEN);
}

void QuitNo(cButton&) {
    Hide(cPage::QUIT_SCREEN);
    // Clears the listener's pause once the page is closed, so the game is heard again when the
    // player stays.
    engine::AudioListener::setPause(false);
}

}  // namespace

// Three kinds of entry are mixed here: a member called through a getter with CallOn, a page shown
// or hidden by a template, and a local handler where a press needs more than one step or a check.
void ButtonActions::AddSettings(cButtonActions& actions) {
    actions.Add(cButton::SETTINGS_SCREEN_ENTER, SettingsScreenEnter);
    actions.Add(cButton::SETTINGS_SCREEN_LEAVE, SettingsScreenLeave);
    actions.Add(cButton::CREDITS_SCREEN_ENTER, ShowAction<cPage::CREDITS_SCREEN>);
    actions.Add(cButton::CREDITS_SCREEN_LEAVE, HideAction<cPage::CREDITS_SCREEN>);
    actions.Add(cButton::TOGGLE_MUSIC, CallOn<SettingsPage, &cSettingsScreen::ToggleMusic>);
    // Sound and frame rate have their own handlers because they play the button sound after the
    // switch; the music toggle above calls the page directly.
    actions.Add(cButton::TOGGLE_SFX, ToggleSfx);
    actions.Add(cButton::TOGGLE_FPS, ToggleFps);
    actions.Add(cButton::TOGGLE_SPLIT_RENDERING, CallOn<SettingsPage, &cSettingsScreen::ToggleSplitRendering>);
    actions.Add(cButton::SETTINGS_FACEBOOK, CallOn<SettingsPage, &cSettingsScreen::ToggleFacebook>);
    actions.Add(cButton::SETTINGS_REMINDERS, CallOn<SettingsPage, &cSettingsScreen::ToggleReminders>);
    actions.Add(cButton::SETTINGS_QUALITY, CallOn<SettingsPage, &cSettingsScreen::ToggleQuality>);
    actions.Add(cButton::SETTINGS_ADS, CallOn<SettingsPage, &cSettingsScreen::ToggleAds>);
    actions.Add(cButton::SETTINGS_NOTIFICATIONS, CallOn<SettingsPage, &cSettingsScreen::ToggleNotifications>);
    actions.Add(cButton::NATIVE_SERVICE_LOGIN, CallOn<SettingsPage, &cSettingsScreen::Login>);
    actions.Add(cButton::SETTINGS_CONTACT, CallOn<SettingsPage, &cSettingsScreen::ShowContact>);
    actions.Add(cButton::SETTINGS_EULA, CallOn<SettingsPage, &cSettingsScreen::ShowEULA>);
    actions.Add(cButton::SETTINGS_POLICY, CallOn<SettingsPage, &cSettingsScreen::ShowPrivacyPolicy>);
    // E_PRIVACY and PRIVO open the same privacy policy as SETTINGS_POLICY. The similarly named
    // SETTINGS_EPRIVACY and SETTINGS_PRIVO below are different buttons, each with a page of its
    // own.
    actions.Add(cButton::E_PRIVACY, CallOn<SettingsPage, &cSettingsScreen::ShowPrivacyPolicy>);
    actions.Add(cButton::PRIVO, CallOn<SettingsPage, &cSettingsScreen::ShowPrivacyPolicy>);
    actions.Add(cButton::SETTING_CONVERT, CallOn<SettingsPage, &cSettingsScreen::ShowConvert>);
    actions.Add(cButton::TOGGLE_REPLAY_KIT, ToggleReplayKit);
    actions.Add(cButton::SHOW_LEADERBOARDS, ShowLeaderboards);
    actions.Add(cButton::VIEW_ACHIEVEMENTS, ViewAchievements);
    actions.Add(cButton::SETTINGS_PRIVACY, ShowAction<cPage::PRIVACY_SETTINGS_SCREEN>);
    actions.Add(cButton::SETTINGS_PRIVACY_CLOSE, HideAction<cPage::PRIVACY_SETTINGS_SCREEN>);
    actions.Add(cButton::SETTINGS_EPRIVACY, ShowAction<cPage::E_PRIVACY_SCREEN>);
    actions.Add(cButton::SETTINGS_EPRIVACY_CLOSE, HideAction<cPage::E_PRIVACY_SCREEN>);
    actions.Add(cButton::SETTINGS_PRIVO, ShowAction<cPage::PRIVO_SCREEN>);
    actions.Add(cButton::SETTINGS_PRIVO_CLOSE, HideAction<cPage::PRIVO_SCREEN>);
    actions.Add(cButton::SETTINGS_GDPR_CONSENT, SettingsGdprConsent);
    actions.Add(cButton::SETTINGS_GDPR_CONSENT_CLOSE, HideAction<cPage::G_D_P_R_SETTINGS_SCREEN>);
    actions.Add(cButton::SETTINGS_COUNTRY_SETTINGS, ShowAction<cPage::COUNTRY_SETTINGS_SCREEN>);
    actions.Add(cButton::COUNTRY_SETTINGS_LEAVE, CountrySelectAction);
    actions.Add(cButton::SELECT_COUNTRY, CountrySelectAction);
    actions.Add(cButton::SETTINGS_CHANGE_NAME, SettingsChangeName);
    actions.Add(cButton::NAME_ENTRY_CLOSE, CallOn<NameEntry, &cNameEntryScreen::OnCloseButtonPressed>);
    actions.Add(cButton::NAME_ENTRY_CONFIRM, CallOn<NameEntry, &cNameEntryScreen::OnConfirmButtonPressed>);
    actions.Add(cButton::NAME_ENTRY_TEXT, CallOn<NameEntry, &cNameEntryScreen::OnTextPressed>);
    actions.Add(cButton::SETTINGS_ENTER_COUPON_CODE, SettingsEnterCouponCode);
    actions.Add(cButton::COUPON_ENTRY_CLOSE, CallOn<CouponEntry, &cCouponEntryScreen::OnCloseButtonPressed>);
    actions.Add(cButton::COUPON_ENTRY_CONVERT, CallOn<CouponEntry, &cCouponEntryScreen::OnConvertButtonPressed>);
    actions.Add(cButton::COUPON_ENTRY_TEXT, CallOn<CouponEntry, &cCouponEntryScreen::OnTextPressed>);
    actions.Add(cButton::GIFTCODE_EXCEPTION_CLOSE, HideAction<cPage::GIFT_CODE_EXCEPTION_SCREEN>);
    actions.Add(cButton::RESTORE_PURCHASES, RestorePurchases);
    actions.Add(cButton::NEWS_SHOW, NewsShow);
    actions.Add(cButton::VIDEO_GALLERY_SHOW, VideoGalleryShow);
    actions.Add(cButton::INTERNET_CONNECTION_CLOSE, HideAction<cPage::INTERNET_CONNECTION_SCREEN>);
    // Both banner buttons go through UpdateBanner, so the adverts manager and its banner are
    // looked up anew on each press.
    actions.Add(cButton::UPDATE_BANNER_CLOSE, CallOn<UpdateBanner, &cUpdateBannerHelper::Close>);
    actions.Add(cButton::UPDATE_BANNER_ACTION, CallOn<UpdateBanner, &cUpdateBannerHelper::PerformAction>);
    actions.Add(cButton::GAME_RESULT_SHARE, TakeShareScreenshot);
    actions.Add(cButton::SHARE_CHARACTER_SHARE, TakeShareScreenshot);
    actions.Add(cButton::QUIT_YES, QuitYes);
    actions.Add(cButton::QUIT_NO, QuitNo);
}
