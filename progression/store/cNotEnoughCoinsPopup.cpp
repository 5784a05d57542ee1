#include "progression/store/cNotEnoughCoinsPopup.h"

#include <cmath>

#include "core/Main.h"
#include "core/ui/cPopupManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Object.h"
#include "progression/store/cNotEnoughGemsPopup.h"

void cNotEnoughCoinsPopup::Awake() {
    Main::NotEnoughCoinsPopup = this;
    Main::ClassInitialised(this);
}

void cNotEnoughCoinsPopup::Show(int missingCoins, std::function<void()> callbackAction) {
    callback = std::move(callbackAction);
    m_Coins = missingCoins;
    const float rate = cTweakablesManager::RegisteredOrDefaults().m_fGemsToCoins;
    m_Gems = static_cast<int>(std::ceil(static_cast<float>(missingCoins) * rate));
    if (cPopupManager* popups = Main::PopupManager.get()) popups->TryShowPopup(cPopupManager::NOT_ENOUGH_CURRENCY);
}

void cNotEnoughCoinsPopup::Purchase() {
    Close();
    engine::ObjectRef<cNotEnoughCoinsPopup> self = this;
    if (!cNotEnoughGemsPopup::SpendGemsOrOffer(m_Gems, [self] {
            if (self) self->Purchase();
        }))
        return;
    auto* record = Main::SaveDataPlayer();
    record->SetCoins(record->Coins() + m_Coins);
    if (callback) callback();
}

void cNotEnoughCoinsPopup::Close() {
    cPopupManager* popups = Main::PopupManager.get();
    if (popups && popups->IsPopupShown(cPopupManager::NOT_ENOUGH_CURRENCY))
        popups->HidePopup(cPopupManager::NOT_ENOUGH_CURRENCY);
}

JETRACE_COMPONENT(cNotEnoughCoinsPopup)
