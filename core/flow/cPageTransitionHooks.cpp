#include "core/flow/cPageTransitionHooks.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cUIManager.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/cloud/cCloudSaveHelper.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "platform/sdk/VmSDK.h"
#include "platform/adverts/cAdvertsManager.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/camera/cCamera.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/chests/cChestPreviewPopup.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/settings/cCouponEntryScreen.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/title/cDailyPlayScreen.h"
#include "progression/store/cIAPHelper.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradesScreen.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "progression/title/cTitleScreen.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/types/cRaceTypeAnnouncementScreen.h"
#include "race/track/cTrackManager.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/profile/cNameEntryScreen.h"

namespace {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eFTUETypes;

constexpr const char* kWho = "cPageTransitionHooks";

cUIManager* UI() { return PageCalls::UI(kWho); }
void SetPageButtonsInteractable(cPage::ePage page, bool interactable) {
    if (cUIManager* ui = UI())
        if (cPage* p = ui->TryGetPage(page)) p->SetButtonsInteractable(interactable);
}
bool Complete(eFTUETypes step) {
    const Record* record = Main::SaveDataPlayer();
    return record && record->IsFTUETypeComplete(step);
}
cAdvertsManager::cBanners* Banners() {
    cAdvertsManager* adverts = Main::AdvertsManager.get();
    return adverts ? &adverts->Banners : nullptr;
}
void SaveGame() {
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

}  // namespace

void cPageTransitionHooks::PageTransitionInStarted(cPage::ePage page) {
    switch (page) {
        case cPage::CELEBRATION_SCREEN:
            PageCalls::Hide(kWho, cPage::BUILD_SCREEN);
            PageCalls::Hide(kWho, cPage::JETSKI_SELECT_SCREEN);
            break;
        case cPage::TITLE_TRANSITION_SCREEN:
        case cPage::TITLE_TRANSITION_REVERSE_SCREEN:
            SetPageButtonsInteractable(cPage::TITLE_SCREEN, false);
            break;
        case cPage::RESULTS_SCREEN:
            if (cResultsScreen* results = Main::ResultsScreen.get()) results->Shown();
            break;
        case cPage::SETTINGS_SCREEN:
            if (cSettingsScreen* settings = Main::SettingsScreen.get()) settings->Shown();
            break;
        case cPage::COUPON_ENTRY_POPUP_SCREEN:
            if (cCouponEntryScreen* coupon = Main::CouponEntryScreen.get()) coupon->Shown();
            break;
        case cPage::NAME_ENTRY_POPUP_SCREEN:
            if (cNameEntryScreen* name = Main::NameEntryScreen.get()) name->Shown();
            break;
        case cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN:
            if (cUIManager* ui = UI())
                if (cPage* p = ui->TryGetPage(page))
                    if (auto* announcement = p->GetComponentInChildren<cRaceTypeAnnouncementScreen>(true)) announcement->Shown();
            break;
        default:
            break;
    }
    if (auto* banners = Banners()) banners->PageTransitionInStarted(page);
    if (cCloudSaveHelper* helper = Main::SaveHelper.get()) helper->PageTransitionInStarted(page);
}

void cPageTransitionHooks::PageTransitionInEnded(cPage::ePage page) {
    switch (page) {
        case cPage::RESULTS_SCREEN: ResultsInEnded(); break;
        case cPage::TITLE_SCREEN: TitleInEnded(); break;
        case cPage::JETSKI_SELECT_SCREEN: JetskiSelectInEnded(); break;
        case cPage::CELEBRATION_SCREEN:
            if (cCamera* camera = Main::Camera.get()) camera->SetCameraEnabled(false);
            break;
        case cPage::CHEST_REWARD_SCREEN:
            if (cAIManager* ai = Main::AIManager.get()) ai->StopRacing();
            break;
        case cPage::PURCHASE_STARTING_SCREEN:
            if (cIAPHelper* iap = Main::IAPHelper.get()) iap->OnPurchaseStartingTransitionInComplete();
            break;
        case cPage::SETTINGS_SCREEN:
            if (cSettingsScreen* settings = Main::SettingsScreen.get()) settings->OnTransitionInEnded();
            break;
        case cPage::VIDEO_LOADING_SCREEN:
            if (cAdvertsManager* adverts = Main::AdvertsManager.get()) adverts->OnVideoLoadingTransitionInComplete();
            break;
        case cPage::CHESTS_SCREEN:
            if (cChestsScreen* chests = Main::ChestsScreen.get(); chests && chests->CheckForFTUE()) chests->ShowFTUE();
            break;
        case cPage::BUILD_SCREEN:
            if (!Complete(eFTUETypes::BUILD))
                if (cIslandUpgradesScreen* build = cIslandManager::BuildScreen()) build->ShowFTUE();
            break;
        case cPage::CHEST_POPUP_SCREEN: {
            const cChestsScreen* chests = Main::ChestsScreen.get();
            if (chests && chests->HasActiveFTUE())
                if (cChestPreviewPopup* popup = Main::ChestPreviewPopupScreen.get()) popup->ShowFTUE();
            break;
        }
        case cPage::TITLE_FTUE_SCREEN:
            if (cTitleFTUEScreen* ftue = Main::TitleFTUEScreen.get()) ftue->OnTransitionInComplete();
            break;
        case cPage::DAILY_BONUS_SCREEN:
            if (cDailyPlayManager* daily = Main::DailyPlayManager.get())
                if (cDailyPlayScreen* screen = daily->m_DailyPlayScreen.get()) screen->StartCollectAnimation();
            break;
        case cPage::COUPON_CONVERSION_SCREEN:
            if (cCouponHelper* coupons = Main::CouponHelper.get()) coupons->OnCouponConversionTransitionInComplete();
            break;
        case cPage::TITLE_TRANSITION_SCREEN:
        case cPage::TITLE_TRANSITION_REVERSE_SCREEN:
            if (cIslandManager* islands = Main::IslandManager.get()) islands->TransitionTitleScreenIsland();
            PageCalls::Hide(kWho, page);
            break;
        default:
            break;
    }
    if (auto* banners = Banners()) banners->PageTransitionInEnded(page);
}

void cPageTransitionHooks::PageTransitionOutStarted(cPage::ePage page) {
    switch (page) {
        case cPage::RESULTS_SCREEN: PageCalls::Hide(kWho, cPage::RACE_FINISH_SCREEN); break;
        case cPage::TITLE_SCREEN:
            if (cTitleScreen* title = Main::TitleScreen.get()) {
                title->ClearFTUE();
                title->TurnOffWorldCTAs();
            }
            break;
        case cPage::CELEBRATION_SCREEN:
            if (cCamera* camera = Main::Camera.get()) camera->SetCameraEnabled(true);
            break;
        case cPage::GAMEPLAY_SCREEN:
            if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->m_Speedometer.ScreenTransitionOutStarted();
            break;
        case cPage::GEMS_PURCHASE_SCREEN:
            if (Record* record = Main::SaveDataPlayer()) {
                record->SetUnconfirmedGems(0);
                SaveGame();
                if (cUIManager* ui = UI()) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record->Gems(), false);
            }
            break;
        default:
            break;
    }
    if (cNotEnoughGemsPopup* gems = Main::NotEnoughGemsPopup.get()) gems->PageTransitionOutStarted(page);
    if (auto* banners = Banners()) banners->PageTransitionOutStarted(page);
    if (cCloudSaveHelper* helper = Main::SaveHelper.get()) helper->PageTransitionOutStarted(page);
}

void cPageTransitionHooks::PageTransitionOutEnded(cGameManager& game, cPage::ePage page) {
    switch (page) {
        case cPage::ALLOW_NOTIFICATIONS_SCREEN: game.m_RequesrNotifications = false; break;
        case cPage::SETTINGS_SCREEN:
            if (cSettingsScreen* settings = Main::SettingsScreen.get()) settings->Hidden();
            if (cRaceManager* race = Main::RaceManager.get())
                if (cPlayerController* player = race->m_PlayerController.get()) player->InvokeGetScreenWidth();
            break;
        case cPage::VIDEO_LOADING_SCREEN:
            if (cAdvertsManager* adverts = Main::AdvertsManager.get()) adverts->OnVideoLoadingTransitionOutComplete();
            break;
        case cPage::TITLE_TRANSITION_SCREEN:
        case cPage::TITLE_TRANSITION_REVERSE_SCREEN: SetPageButtonsInteractable(cPage::TITLE_SCREEN, true); break;
        case cPage::ENVIRONMENT_UNLOCK_SCREEN:
            if (cTitleScreen* title = Main::TitleScreen.get()) title->Refresh();
            if (cBossBarScreen* bar = Main::BossBarScreen.get()) bar->Refresh();
            PageCalls::Show(kWho, cPage::TITLE_SCREEN);
            PageCalls::Show(kWho, cPage::BOSS_BAR_SCREEN);
            break;
        default:
            break;
    }
    if (cNotEnoughGemsPopup* gems = Main::NotEnoughGemsPopup.get()) gems->PageTransitionOutEnded(page);
    if (auto* banners = Banners()) banners->PageTransitionOutEnded(page);
}

void cPageTransitionHooks::ResultsInEnded() {
    cResultsScreen* results = Main::ResultsScreen.get();
    if (Complete(eFTUETypes::BUILD)) {
        if (!Complete(eFTUETypes::CHEST)) {
            if (results) results->ShowChestFTUE();
        } else {
            const cLeaderboardScreen* leaderboard = Main::LeaderboardScreen.get();
            if (leaderboard && leaderboard->m_b1stPlaceLeaderboardSequence) SetPageButtonsInteractable(cPage::RESULTS_SCREEN, false);
        }
    } else {
        if (results) results->ShowBuildFTUE();
    }
    if (cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get(); cloud && cloud->IsWaitingForSaveDataConflictPopup())
        PageCalls::Show(kWho, cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
    // The race world is torn down only once the results page covers the screen.
    if (cAIManager* ai = Main::AIManager.get()) ai->StopRacing();
    if (cTrackManager* track = Main::TrackManager.get()) track->ClearTrack();
    if (cRaceManager* race = Main::RaceManager.get()) race->ClearRace();
}

void cPageTransitionHooks::TitleInEnded() {
    Record* record = Main::SaveDataPlayer();
    cTitleScreen* title = Main::TitleScreen.get();
    if (!record) return;
    const bool newJetskiCTA = title && title->m_bDisplayJetskiSelectNEWCTA;
    if (!record->IsFTUETypeComplete(eFTUETypes::SELECT_NEW_JETSKI) &&
        (static_cast<int>(record->JetskiEquipped()) != 0 || newJetskiCTA)) {
        if (title) title->ShowNewJetskiFTUE();
    } else if (record->IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
        const std::string version = VmSDK::getAppVersion();
        if (!record->HasShownWhatsNew(version) && UI() && !PageCalls::Active(kWho, cPage::CELEBRATION_SCREEN)) {
            PageCalls::Show(kWho, cPage::WHATS_NEW_SCREEN);
            record->SetWhatsNewVersion(version);
            SaveGame();
        } else if (!record->IsFTUETypeComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION)) {
            if (title) title->ShowInfiniteButtonFTUE();
        }
    } else {
        if (title) title->ShowPlayButtonFTUE();
    }
}

void cPageTransitionHooks::JetskiSelectInEnded() {
    cJetskiSelectScreen* select = Main::JetskiSelectScreen.get();
    cTitleScreen* title = Main::TitleScreen.get();
    if (!Complete(eFTUETypes::UPGRADE_JETSKI) && static_cast<int>(FindJetskiReadyToUpgrade()) >= 0) {
        if (select) select->ShowUpgradeFTUE();
    } else if (!Complete(eFTUETypes::SELECT_NEW_JETSKI) && title && title->m_bDisplayJetskiSelectNEWCTA) {
        if (select) select->ShowSelectNewJetskiFTUE();
    }
}

Enums::eJetski cPageTransitionHooks::FindJetskiReadyToUpgrade() {
    const Record* record = Main::SaveDataPlayer();
    const cJetskiData* catalogue = cMetagameManager::RegisteredJetskiData();
    if (record && catalogue) {
        for (int id = 0; id < kJetskiIds; ++id) {
            const auto jetski = static_cast<Enums::eJetski>(id);
            if (!record->IsJetskiOwned(jetski)) continue;
            const int level = record->GetJetskiLevel(jetski);
            if (level < 0 || level == kTopJetskiLevel) continue;
            if (record->GetJetskiCards(jetski) >= catalogue->GetJetskiCardsToNextLevel(level)) return jetski;
        }
    }
    return static_cast<Enums::eJetski>(-1);
}
