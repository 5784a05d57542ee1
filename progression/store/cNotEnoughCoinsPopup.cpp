/*
 * Turns a shortage of coins into a gem purchase. Show stores the shortage, its gem price and the
 * interrupted action before asking for the popup, because OnEnable writes those stored numbers
 * into the labels. Purchase then spends the stored gem price through the not-enough-gems popup's
 * static helper and, once that succeeds, adds the coins and runs the action.
 */
#include "progression/store/cNotEnoughCoinsPopup.h"

#include <cmath>

#include "core/Main.h"
#include "core/ui/cPopupManager.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/LiveCheck.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "platform/sdk/VmSDK.h"
#include "progression/store/StorePageSteps.h"
#include "progression/store/cNotEnoughGemsPopup.h"

void cNotEnoughCoinsPopup::DeclareFields(engine::FieldTable<cNotEnoughCoinsPopup>& f) {
    f.Add("m_MissingCoins", &cNotEnoughCoinsPopup::m_MissingCoins);
    f.Add("m_Price", &cNotEnoughCoinsPopup::m_Price);
}

void cNotEnoughCoinsPopup::Initialise() {
    // Awake, OnAwake and OnEnable all lead here; whichever comes first registers the popup and the
    // others fall through.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::NotEnoughCoinsPopup = this;
    Main::ClassInitialised(this);
    m_MissingCoins.Get(gameObject());
    m_Price.Get(gameObject());
}

void cNotEnoughCoinsPopup::OnEnable() {
    Initialise();
    StorePageSteps::SetNumber(m_MissingCoins.get(), m_Coins);
    StorePageSteps::SetNumber(m_Price.get(), m_Gems);
    VmSDK::SetNexoShowBanner();
}

void cNotEnoughCoinsPopup::OnDisable() {
    VmSDK::SetNexoShowBanner();
}

void cNotEnoughCoinsPopup::Show(int missingCoins, std::function<void()> callbackAction) {
    callback = std::move(callbackAction);
    m_Coins = missingCoins;
    const float rate = cTweakablesManager::RegisteredOrDefaults().m_fGemsToCoins;
    // Rounding up keeps a fraction of a gem from being given away: at 0.1 gems a coin, 25 missing
    // coins cost 2.5, so 3 gems.
    m_Gems = static_cast<int>(std::ceil(static_cast<float>(missingCoins) * rate));
    if (cPopupManager* popups = LiveCheck::Need(Main::PopupManager, "cNotEnoughCoinsPopup", "PopupManager"))
        popups->TryShowPopup(cPopupManager::NOT_ENOUGH_CURRENCY);
}

void cNotEnoughCoinsPopup::Purchase() {
    Close();
    // The retry can wait in the gems popup until gems arrive, so it holds an object reference that
    // is tested before use instead of a bare this.
    engine::ObjectRef<cNotEnoughCoinsPopup> self = this;
    if (!cNotEnoughGemsPopup::SpendGemsOrOffer(m_Gems, [self] {
            if (self) self->Purchase();
        }))
        return;
    // No null check is needed, since SpendGemsOrOffer returns false when there is no player
    // record.
    auto* record = Main::SaveDataPlayer();
    record->SetCoins(record->Coins() + m_Coins);
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_COINS, record->Coins(), false);
    if (callback) callback();
}

void cNotEnoughCoinsPopup::Close() {
    cPopupManager* popups = Main::PopupManager.get();
    if (popups && popups->IsPopupShown(cPopupManager::NOT_ENOUGH_CURRENCY))
        popups->HidePopup(cPopupManager::NOT_ENOUGH_CURRENCY);
}

JETRACE_COMPONENT(cNotEnoughCoinsPopup)
