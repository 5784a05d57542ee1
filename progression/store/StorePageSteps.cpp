/*
 * Free functions that the store pages call, holding no state of their own. They reach the managers
 * through Main and mostly do without a missing one, so a page may call them while part of the game
 * is absent. Page showing and hiding goes through PageCalls.
 */
#include "progression/store/StorePageSteps.h"

#include <optional>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/cGlobalData.h"
#include "engine/ui/Text.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "presentation/hud/cBossBarScreen.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/store/cIAPHelper.h"
#include "progression/title/cTitleScreen.h"

namespace StorePageSteps {

namespace {
constexpr const char* kWho = "store page";
}

void PurchaseClickEvent(const std::string& productID) {
    const cScreenEventHelper* screens = Main::ScreenEventHelper.get();
    // Without the event helper the page is reported as NOT_SET, so the event is still sent.
    const std::string lastPage = cPage::PageName(screens ? screens->LastPage : cPage::NOT_SET);
    const std::string lastButton = screens && !screens->LastButton().empty() ? screens->LastButton() : std::string("None");
    VmSDK::addEvent(std::string("iap"), std::string("iap-click"), lastPage, productID, std::nullopt, std::nullopt, lastButton,
                    std::nullopt, std::nullopt, false);
}

// The caller must keep the returned vector: each Scoped subscription ends when its object is
// destroyed, and dropping the result would stop the refreshes at once.
std::vector<engine::Subscription> ListenToPurchases(const std::function<void()>& refresh) {
    std::vector<engine::Subscription> subscriptions;
    if (cIAPHelper* iap = Main::IAPHelper.get()) {
        subscriptions.push_back(iap->OnAvailableProductsChanged.Scoped(refresh));
        subscriptions.push_back(iap->OnIAPuPacksUpdate.Scoped(refresh));
        subscriptions.push_back(iap->OnAnyPurchaseSuccess.Scoped(refresh));
    }
    return subscriptions;
}

void MakeWayForPackPresentation(cPage::ePage ownPage, bool onlyIfActive) {
    // With onlyIfActive false the hide is issued without asking whether the page is active.
    if (!onlyIfActive || PageCalls::Active(kWho, ownPage)) PageCalls::Hide(kWho, ownPage);
    cGameManager* game = Main::GameManager.get();
    if (!game) return;
    switch (game->m_State) {
        case cGameManager::CHESTS_SCREEN:
        case cGameManager::BUILD_SCREEN:
            // The two states share this branch, so the state picks the page to hide. It is read
            // before StartState moves the game on to the title.
            PageCalls::Hide(kWho, game->m_State == cGameManager::CHESTS_SCREEN ? cPage::CHESTS_SCREEN : cPage::BUILD_SCREEN);
            game->StartState(cGameManager::TITLE_SCREEN);
            break;
        case cGameManager::CHARACTER_SELECT_DISPLAY:
            // Close is the whole step here; unlike the neighbouring cases, no StartState follows
            // in this function.
            if (cCharacterSelectScreen* characters = Main::CharacterSelectScreen.get()) characters->Close();
            break;
        case cGameManager::JETSKI_SELECT:
            if (cJetskiSelectScreen* jetskis = Main::JetskiSelectScreen.get()) jetskis->CloseButtonPressed();
            game->StartState(cGameManager::TITLE_SCREEN);
            break;
        default:
            // The game manager's set-up runs first, then the title and boss bar are refreshed, and
            // only then are their pages shown.
            game->ShopClosedForPackPresentation();
            if (cTitleScreen* title = Main::TitleScreen.get()) title->Refresh();
            if (cBossBarScreen* bossBar = Main::BossBarScreen.get()) bossBar->Refresh();
            PageCalls::Show(kWho, cPage::TITLE_SCREEN);
            PageCalls::Show(kWho, cPage::BOSS_BAR_SCREEN);
            break;
    }
}

bool PageInTransition(cPage::ePage page) {
    const cUIManager* ui = Main::UIManager.get();
    const cPage* p = ui ? ui->TryGetPage(page) : nullptr;
    return p && p->IsInTransition();
}

void SetNumber(engine::ui::Text* text, int number) {
    // A null text is accepted, so pages can pass an unresolved link without a check of their own.
    if (text) cGlobalData::SetFormattedNumber(text, number);
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

}  // namespace StorePageSteps
