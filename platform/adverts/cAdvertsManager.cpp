#include "platform/adverts/cAdvertsManager.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "progression/chests/cChestRewardScreen.h"
#include "progression/chests/cChestsScreen.h"

void cAdvertsManager::Awake() {
    Main::AdvertsManager = this;
    Main::ClassInitialised(this);
}

void cAdvertsManager::PrepareInputBlocking() {
    if (cInputManager* input = Main::InputManager.get()) input->SetInputBlockerActive(cInputManager::AdFramework, true);
}

void cAdvertsManager::ShowRewardedVideo(VideoRewardItem rewardItem) {
    m_PendingVideoReward = rewardItem;
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::VIDEO_LOADING_SCREEN);
}

void cAdvertsManager::ShowManualNews() { ++m_nManualNewsShown; }

void cAdvertsManager::OnVideoLoadingTransitionInComplete() {
    PrepareInputBlocking();
    m_bShowingAdvert = true;
    ++m_nRewardedVideosShown;
    // Without the SDK's advert player the video ends at once: the loading page leaves, and
    // its departure runs the reward and lets input through again.
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::VIDEO_LOADING_SCREEN);
}

void cAdvertsManager::OnVideoLoadingTransitionOutComplete() {
    m_bShowingAdvert = false;
    if (!m_PendingVideoReward) return;
    m_LastRewardGranted = m_PendingVideoReward;
    m_PendingVideoReward.reset();
    ++m_nRewardActionsRun;
    if (m_LastRewardGranted == VideoRewardItem::CHEST_OPEN) ChestOpenReward();
    else if (m_LastRewardGranted == VideoRewardItem::CHEST_UPGRADE) ChestUpgradeReward();
}

void cAdvertsManager::ChestOpenReward() {
    if (!PageCalls::Active("cAdvertsManager", cPage::CHESTS_SCREEN)) return;
    if (cChestsScreen* chests = LiveCheck::Need(Main::ChestsScreen, "cAdvertsManager", "ChestsScreen")) chests->OpenFreeChest();
}

void cAdvertsManager::ChestUpgradeReward() {
    if (!PageCalls::Active("cAdvertsManager", cPage::CHEST_REWARD_SCREEN)) return;
    if (cChestRewardScreen* reward = LiveCheck::Need(Main::ChestRewardScreen, "cAdvertsManager", "ChestRewardScreen"))
        reward->UpgradeChest();
}

JETRACE_COMPONENT(cAdvertsManager)
