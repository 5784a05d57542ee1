/*
 * Drives the settings page from its fields: marks and row flags are rebuilt at each showing from
 * the player record, the SDK, the profile helper and the quality manager. Shown finds the rows
 * first, then works out the flags, and ApplyRows then pushes them to the objects and shades what
 * is visible. Toggles flip a mark and pass it on at once, except for those the header keeps as
 * marks only. Update also serves the purchase and coupon conversion pages, and closes the settings
 * when a queued coupon reward is ready to be presented.
 */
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
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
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

// Hands only the player component to the save manager; when either is missing nothing is saved and
// nothing is reported.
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

// Without a record the answer is false. For settings stored as "disabled" that reads as switched
// on, so music and sound default to on and split rendering to off.
bool Setting(Settings setting) {
    const auto* record = Main::SaveDataPlayer();
    return record && record->GetPlayerSetting(setting);
}

// The first object of that name in the tree below `root` (depth first); null when none.
engine::GameObject* FindInTree(const engine::Transform& root, std::string_view name) {
    // Each child is tested before its own subtree, and the root's own name is never tested.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = FindInTree(*child, name)) return found;
    }
    return nullptr;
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
    // An address whose host is not configured stays empty instead of becoming a bare path;
    // ShowContact relies on this to open nothing.
    if (!cWebLinks::GiftHost().empty()) m_GiftURL = cWebLinks::GiftHost() + cWebLinks::GIFT_PATH;
    if (!cWebLinks::MakerSite().empty()) m_ContactURL = cWebLinks::MakerSite() + cWebLinks::CONTACT_PATH;
    if (!cWebLinks::TermsSite().empty()) m_EULAURL = cWebLinks::TermsSite() + cWebLinks::EULA_PATH;
}

void cSettingsScreen::SetUpPage() {
    cUIManager* ui = Main::UIManager.get();
    cPage* page = ui ? ui->TryGetPage(cPage::SETTINGS_SCREEN) : nullptr;
    // The flag is set only once the page has been found, so a call made before the page exists
    // does nothing and the next showing tries again.
    if (m_bPageSetUp || !page) return;
    m_bPageSetUp = true;
    for (const char* name : {"Notifications", "Contact", "TessarJoy"})
        if (engine::GameObject* object = engine::GameObject::Find(name)) object->SetActive(false);
    const auto find = [page](const char* name) { return FindInTree(page->transform(), name); };
    const std::pair<engine::ObjectRef<engine::GameObject>*, const char*> rows[] = {
        {&m_AdsPanel, "AdsPanel"}, {&m_GDPRConsentPanel, "GDPRConsentPanel"}, {&m_CountryPanel, "CountryPanel"},
        {&m_ChangeNamePanel, "ChangeNamePanel"}, {&m_RestorePurchases, "RestorePurchases"}, {&m_CouponPanel, "CouponPanel"},
        {&m_FPSPanel, "FPSPanel"}, {&m_SplitRenderingPanel, "SplitRenderingPanel"}};
    // Only empty references are looked up; one that was assigned beforehand is kept.
    for (const auto& [field, name] : rows)
        if (!*field) *field = find(name);
    if (!m_PanelGroup)
        if (auto* group = page->GetComponentInChildren<engine::ui::VerticalLayoutGroup>(true)) m_PanelGroup = &group->gameObject();
    m_PanelMaterialOdds = engine::Material::Shared(PANEL_MATERIAL_ODDS);
    m_PanelMaterialEvens = engine::Material::Shared(PANEL_MATERIAL_EVENS);
    // The gift-code panel's group goes last; the panel shows once the first league race is done.
    if (engine::GameObject* names = m_ChangeNamePanel.get())
        if (engine::Transform* group = names->transform().parent())
            if (engine::Transform* present = group->Find(GIFT_PANEL)) {
                // This moves the parent that holds both the name panel and the gift panel, so the
                // two go to the end together. It happens before the first shading, which follows
                // the order of the children.
                group->SetAsLastSibling();
                m_GiftCodeGameOjbect = &present->gameObject();
                const auto* record = Main::SaveDataPlayer();
                // Shown works out the same condition again at each showing, so a race finished
                // after this one-time set-up still brings the panel up.
                present->gameObject().SetActive(record && record->IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01));
            }
    if (engine::GameObject* legal = find(LEGAL_NOTICE_HOLDER))
        for (engine::ui::Button* button : legal->GetComponentsInChildren<engine::ui::Button>(true)) button->setInteractable(false);
}

// The row flags must be up to date before this runs. Rows given a literal false stay hidden
// whatever their marks say, and a row that was not found is skipped.
void cSettingsScreen::ApplyRows() {
    const auto show = [](const engine::ObjectRef<engine::GameObject>& row, bool shown) {
        if (engine::GameObject* object = row.get()) object->SetActive(shown);
    };
    show(m_GiftCodeGameOjbect, m_bGiftPanelShown);
    show(m_FPSPanel, false);
    show(m_SplitRenderingPanel, false);
    show(m_GDPRConsentPanel, m_bGDPRConsentRowShown);
    show(m_AdsPanel, false);
    show(m_ChangeNamePanel, m_bChangeNameRowShown);
    show(m_CountryPanel, m_bCountryRowShown);
    show(m_RestorePurchases, false);
    show(m_CouponPanel, false);
    // Shading comes last because it counts only the rows that are active by now.
    RefreshPanelShading();
}

// Alternates over visible rows rather than child positions: with rows A, B, C and D and B hidden,
// A gets the odd background, C the even and D the odd.
void cSettingsScreen::RefreshPanelShading() {
    engine::GameObject* group = m_PanelGroup.get();
    if (!group || !m_PanelMaterialOdds || !m_PanelMaterialEvens) return;
    bool odd = true;
    const engine::Transform& t = group->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& row = t.GetChild(i)->gameObject();
        if (!row.activeSelf()) continue;
        auto* background = row.GetComponent<engine::ui::Image>();
        // A row takes part only if its background already uses one of the two materials. Any other
        // child keeps its look and does not advance the alternation, so it cannot put two equal
        // shades next to each other around it.
        if (!background || (background->material() != m_PanelMaterialOdds && background->material() != m_PanelMaterialEvens))
            continue;
        background->setMaterial(odd ? m_PanelMaterialOdds : m_PanelMaterialEvens);
        odd = !odd;
    }
}

void cSettingsScreen::Shown() {
    SetUpPage();
    SetUpdateIdle(false);
    const auto* record = Main::SaveDataPlayer();
    m_bGiftPanelShown = record && record->IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01);
    m_bTransitioningIn = true;
    m_ScrollPosition = 1.0f;
    if (cPlayerSettingsHelper* profile = Main::PlayerSettings.get()) profile->LoadCountryNames();

    // The record stores these settings as "disabled" while the marks mean "on", hence the
    // negation. Split rendering is stored as "enabled" and is read as it stands.
    m_bMusicOn = !Setting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
    m_bSoundOn = !Setting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX);
    // The hidden rows' marks follow the record too, so a toggle flips what is stored.
    m_bFPSOn = !Setting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_FPS);
    m_bSplitRenderingOn = Setting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_SPLIT_RENDERING);
    const cQualityManager* quality = Main::QualityManager.get();
    m_bQualityOn = quality && quality->GetQualityLevel() == cQualityManager::HIGH;

    // Reset first because the field outlives a showing and only one branch below sets it. When the
    // age gate is not passed, or consent is required, the ads mark keeps its earlier value.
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
    ApplyRows();
    m_bNotificationsOn = VmSDK::isRegisteredForPush();
    // This static outlives the page, so it is cleared here to keep an earlier true from carrying
    // over into a new showing.
    cVersionAndUDIDDisplay::g_ShowUDID = false;
    VmSDK::SetNexoShowBanner();
}

void cSettingsScreen::Hidden() {
    if (cQualityManager* quality = Main::QualityManager.get()) {
        const auto wanted = m_bQualityOn ? cQualityManager::HIGH : cQualityManager::LOW;
        // Comparing first avoids a needless quality change: starting at HIGH, two presses bring
        // the mark back to on, the wanted level equals the current one and nothing is set.
        if (quality->GetQualityLevel() != wanted) quality->SetQualityLevel(wanted);
    }
    // The popup type is cleared before the save, so that the saved record already holds the
    // cleared value.
    if (auto* record = Main::SaveDataPlayer()) record->SetJetskiPopupType(Enums::eJetski::NOT_SET);
    SaveRecord();
}

void cSettingsScreen::Update() {
    if (m_bTransitioningIn) m_ScrollPosition = 1.0f;
    // With the three pages it looks at hidden there is nothing more to do until one is shown. The
    // scroll stays at the top meanwhile: only Shown, which wakes this, sets it.
    cUIManager* ui = Main::UIManager.get();
    if (ui && ui->IdleUntilShown(*this, {cPage::SETTINGS_SCREEN, cPage::PURCHASE_STARTING_SCREEN, cPage::COUPON_CONVERSION_SCREEN}))
        return;
    // The checks run in order of precedence: while the purchase page or the coupon conversion page
    // is being handled, the rest of the frame's work is skipped, so a reward is not presented
    // underneath them.
    if (cIAPHelper* iap = Main::IAPHelper.get(); iap && iap->UpdatePurchaseStartingScreen()) return;
    cCouponHelper* coupons = Main::CouponHelper.get();
    if (!coupons || coupons->UpdateCouponConversionScreen()) return;
    const cPage* page = ui ? ui->TryGetPage(cPage::SETTINGS_SCREEN) : nullptr;
    // A page can only have come from a UI manager, so past the first test ui is known to be set.
    // Waiting for the transition to end keeps the page from being hidden while it is still moving.
    if (!page || !ui->IsPageActive(cPage::SETTINGS_SCREEN) || page->IsInTransition()) return;
    if (!coupons->CouponEntryAvailable() || !coupons->GetFirstQueuedReward()) return;
    // A queued coupon reward is presented from the title: the page makes way for it.
    ui->HidePage(cPage::COUPON_ENTRY_POPUP_SCREEN);
    // The settings page is told to hide before the game manager hears of it, since the call below
    // reports the settings as closed.
    ui->HidePage(cPage::SETTINGS_SCREEN);
    if (cGameManager* game = LiveCheck::Need(Main::GameManager, "cSettingsScreen", "GameManager"))
        game->SettingsClosedForCouponPresentation();
}

// The mark flips first and the stored value is its opposite: from on, a press makes the mark
// false, stores true as "disabled" and passes false to the audio manager. The audio follows even
// when there is no record to store in.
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
    // Stored without negation, unlike the music and sound switches, because this setting records
    // "enabled".
    StoreSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_SPLIT_RENDERING, m_bSplitRenderingOn);
}

// The choice goes to the SDK only and not to the player record; Shown reads it back from there.
void cSettingsScreen::ToggleAds() {
    m_bAdsOn = !m_bAdsOn;
    VmSDK::disableAdTracking(m_bAdsOn);
}

void cSettingsScreen::ToggleNotifications() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    // The direction comes from the SDK's own registration state and not from the mark, so a mark
    // that lags behind cannot reverse the request.
    if (VmSDK::isRegisteredForPush())
        VmSDK::unsubscribeToPushNotifications();
    else
        VmSDK::subscribeToPushNotifications();
}

void cSettingsScreen::Login() {
    NativeSocialAgent& agent = cNativeSocial::Agent();
    // As with push, the agent's current state decides the direction; the page keeps no login flag
    // of its own for this.
    if (agent.IsLoggedIn())
        agent.DoLogOutButtonAction();
    else
        agent.DoLogInButtonAction();
}

// The connection is tested before the address, so an offline player gets the no-connection page
// even when no address is configured. Online with an empty address, the press does nothing.
void cSettingsScreen::ShowContact() {
    if (!VmSDK::isOnline()) {
        ShowNoConnection();
        return;
    }
    if (!m_ContactURL.empty()) Brakken::BrakkenApp::OpenURL(m_ContactURL);
}

// The click event goes out before the view opens, and there is no connection test here, so the
// event call and the dialog are reached offline too. ShowPrivacyPolicy works the same way.
void cSettingsScreen::ShowEULA() {
    SendAppFeatureEvent("eula-click");
    VmWebSoftViewDialog::ShowEULA();
}

void cSettingsScreen::ShowPrivacyPolicy() {
    SendAppFeatureEvent("privacy-policy-click");
    VmWebSoftViewDialog::ShowPrivacyPolicy();
}

JETRACE_COMPONENT(cSettingsScreen)
