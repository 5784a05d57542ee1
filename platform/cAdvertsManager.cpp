/*
 * Publishes the manager in Main and passes advert requests on to the input and UI managers,
 * skipping one that is not there.
 */
#include "platform/cAdvertsManager.h"

#include "core/Main.h"
#include "core/cInputManager.h"
#include "core/cPage.h"
#include "core/cUIManager.h"
#include "engine/ComponentType.h"

void cAdvertsManager::Awake() {
    Main::AdvertsManager = this;
    Main::ClassInitialised(this);
}

void cAdvertsManager::PrepareInputBlocking() {
    if (cInputManager* input = Main::InputManager.get()) input->SetInputBlockerActive(cInputManager::AdFramework, true);
}

void cAdvertsManager::ShowRewardedVideo(VideoRewardItem rewardItem) {
    // Stored before the page opens, and kept even when there is no UI manager.
    m_PendingVideoReward = rewardItem;
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::VIDEO_LOADING_SCREEN);
}

void cAdvertsManager::ShowManualNews() { ++m_nManualNewsShown; }

JETRACE_COMPONENT(cAdvertsManager)
