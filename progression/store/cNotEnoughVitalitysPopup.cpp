/*
 * Sells a full refill of the player's vitality for gems. Show works out the missing points and
 * keeps their price in m_Gems; OnEnable writes that number to the label and Purchase charges it,
 * so Show has to run before either. When the player holds too few gems, the not-enough-gems popup
 * takes over with a retry that runs Purchase again.
 */
#include "progression/store/cNotEnoughVitalitysPopup.h"

#include <cmath>

#include "core/Main.h"
#include "core/utilities/cGlobalData.h"
#include "core/ui/cPage.h"
#include "core/ui/cPopupManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Object.h"
#include "engine/device/PlayerPrefs.h"
#include "platform/sdk/VmSDK.h"
#include "progression/store/StorePageSteps.h"
#include "progression/store/cNotEnoughGemsPopup.h"

void cNotEnoughVitalitysPopup::DeclareFields(engine::FieldTable<cNotEnoughVitalitysPopup>& f) {
    f.Add("m_Price", &cNotEnoughVitalitysPopup::m_Price);
}

void cNotEnoughVitalitysPopup::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::NotEnoughVitalitysPopup = this;
    Main::ClassInitialised(this);
    m_Price.Get(gameObject());
}

void cNotEnoughVitalitysPopup::OnEnable() {
    Initialise();
    StorePageSteps::SetNumber(m_Price.get(), m_Gems);
}

void cNotEnoughVitalitysPopup::Show() {
    if (!VmSDK::isOnline()) {
        if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    auto* record = Main::SaveDataPlayer();
    if (!record || record->Vitalitys() >= record->MaxVitalitys()) return;
    missingVitalitys = record->MaxVitalitys() - record->Vitalitys();
    const float rate = cTweakablesManager::RegisteredOrDefaults().m_fGemsToVitalitys;
    // Rounded up, so a part of a gem costs a whole one: with 3 points missing and a rate of 0.5,
    // the product 1.5 becomes a price of 2.
    m_Gems = static_cast<int>(std::ceil(static_cast<float>(missingVitalitys) * rate));
    if (cPopupManager* popups = Main::PopupManager.get()) popups->TryShowPopup(cPopupManager::NOT_ENOUGH_VITALITYS);
}

void cNotEnoughVitalitysPopup::Purchase() {
    Close();
    // The retry can run much later, so it holds an object reference and does nothing when the
    // popup no longer exists.
    engine::ObjectRef<cNotEnoughVitalitysPopup> self = this;
    if (!cNotEnoughGemsPopup::SpendGemsOrOffer(m_Gems, [self] {
            if (self) self->Purchase();
        }))
        return;
    auto* record = Main::SaveDataPlayer();
    // Sets the maximum instead of adding missingVitalitys, so points regained since Show cannot
    // push the value past the limit.
    record->SetVitalitys(record->MaxVitalitys());
    engine::PlayerPrefs::SetInt(cGlobalData::saveVitalitysKey, record->Vitalitys());
    cGlobalData::setVitalitysTimer(0.0f);
}

void cNotEnoughVitalitysPopup::Close() {
    cPopupManager* popups = Main::PopupManager.get();
    if (popups && popups->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS))
        popups->HidePopup(cPopupManager::NOT_ENOUGH_VITALITYS);
}

JETRACE_COMPONENT(cNotEnoughVitalitysPopup)
