/*
 * Builds what the player sees on reaching the title. ConfigureTitleScreen leads to BuildTitle,
 * which first settles a freshly beaten boss in the player record, then prepares island, camera and
 * cloud save, and last picks one of three page sets: island unlock, full title or tutorial title.
 * The outcome of the boss step is carried to the page choice in a local flag, because the record's
 * own marker is already cleared by then.
 */
#include "core/cTitleEntryChain.h"

#include <string>

#include "core/GameQueries.h"
#include "core/LiveCheck.h"
#include "core/Main.h"
#include "core/PageCalls.h"
#include "core/cGameManager.h"
#include "core/cPage.h"
#include "data/cCloudSaveDataManager.h"
#include "data/cSaveDataManager.h"
#include "data/cSaveDataPlayer.h"
#include "presentation/cBossBarScreen.h"
#include "presentation/cCamera.h"
#include "progression/cIslandManager.h"
#include "progression/cTitleFTUEScreen.h"
#include "progression/cTitleScreen.h"
#include "progression/cUnlockedIslandScreen.h"

namespace {

using Enums::eFTUETypes;
using Enums::eIsland;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// The same name that cGameManager reports under, since its operations forward here; a missing
// neighbour reads the same in the log from either place.
constexpr const char* kWho = "cGameManager";

template <class T>
T* Need(const engine::ObjectRef<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}
Record* NeedRecord() { return GameQueries::NeedRecord(kWho); }
using GameQueries::FTUEComplete;

void Show(cPage::ePage page) { PageCalls::Show(kWho, page); }
void Hide(cPage::ePage page) { PageCalls::Hide(kWho, page); }

void SaveGame() {
    if (auto* save = Need(Main::SaveDataManager, "SaveDataManager")) save->SaveGame();
}

void TryColdStartCloudSave(Record* record) {
    if (record) record->TryColdStartCloudSave();
}

bool IsWaitingForSaveDataConflictPopup() {
    cCloudSaveDataManager* cloud = Need(Main::CloudSaveDataManager, "CloudSaveDataManager");
    return cloud && cloud->IsWaitingForSaveDataConflictPopup();
}

}  // namespace

void cTitleEntryChain::ConfigureTitleScreen(cGameManager& game) {
    // TODO(title chain): the one-off presentations before the title proper.
    BuildTitle(game);
}

bool cTitleEntryChain::TryShowPackPresentation(cGameManager&) { return false; }
bool cTitleEntryChain::TryShowCouponRewardPresentation(cGameManager&) { return false; }
bool cTitleEntryChain::TryShowLoginSummerGift(cGameManager&) { return false; }
bool cTitleEntryChain::TryShowGemPurchaseConfirmationScreen(cGameManager&, bool) { return false; }
bool cTitleEntryChain::WaitingForNameEntryFTUE(cGameManager&) { return false; }
bool cTitleEntryChain::TryShowNameEntryFTUE(cGameManager&) { return false; }
bool cTitleEntryChain::CanShowLocalNotificationRequestPopup(cGameManager&) { return false; }
bool cTitleEntryChain::TryShowDailyPlay(cGameManager&) { return false; }

void cTitleEntryChain::BuildTitle(cGameManager& game) {
    Record* record = NeedRecord();

    // An island whose boss was just beaten: its unlock is shown once.
    bool unlock = false;
    // RecentDefeatedBoss is a one-time marker: NONE skips the block, and the block itself sets it
    // back to NONE, so the next title visit goes straight to the ordinary pages.
    if (record && record->RecentDefeatedBoss() != eIsland::NONE) {
        const eIsland island = record->RecentDefeatedBoss();
        // Read before the flag is set below. A first win gives shown = false, so unlock becomes
        // true; beating the same boss again gives shown = true and the ordinary title follows.
        const bool shown = record->GetIslandUnlockShown(island);
        if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
            islands->SetIslandSelected(island, !shown);
        record->SetIslandUnlockShown(true, island);
        record->SetTitleIslandSelected(island);
        record->SetRecentDefeatedBoss(eIsland::NONE);
        // One save after all the record changes, so the cleared marker and the shown flag are
        // stored together.
        SaveGame();
        unlock = !shown;
    }

    if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) islands->SetIslandEnabled(true);
    if (cCamera* camera = Need(Main::Camera, "Camera")) camera->MoveToIsland();
    game.m_bTitleScreenfirstTimeThisSession = false;
    TryColdStartCloudSave(record);
    // The conflict page does not end the build; the pages chosen below are still shown or hidden.
    if (IsWaitingForSaveDataConflictPopup()) Show(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);

    // The unlock page takes the place of both the title and the boss bar, so those are hidden
    // rather than refreshed.
    if (unlock) {
        Hide(cPage::TITLE_SCREEN);
        Hide(cPage::BOSS_BAR_SCREEN);
        Show(cPage::ENVIRONMENT_UNLOCK_SCREEN);
        if (cUnlockedIslandScreen* unlocked = Need(Main::UnlockedIslandScreen, "UnlockedIslandScreen")) unlocked->Refresh();
    } else if (FTUEComplete(eFTUETypes::UPGRADE_JETSKI)) {
        if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->Refresh();
        if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
        Show(cPage::TITLE_SCREEN);
        Show(cPage::BOSS_BAR_SCREEN);
    } else {
        if (cTitleFTUEScreen* ftue = Need(Main::TitleFTUEScreen, "TitleFTUEScreen")) ftue->Refresh();
        Show(cPage::TITLE_FTUE_SCREEN);
        // In the tutorial title the boss bar appears only once the BUILD step is complete; before
        // that it is hidden in case an earlier page left it up.
        if (FTUEComplete(eFTUETypes::BUILD)) {
            if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
            Show(cPage::BOSS_BAR_SCREEN);
        } else {
            Hide(cPage::BOSS_BAR_SCREEN);
        }
    }
}

