#pragma once
// The not-enough-coins popup (popup NOT_ENOUGH_CURRENCY on the page NOT_ENOUGH_COINS_SCREEN):
// offers to convert gems into the missing coins (tuning m_fGemsToCoins gems a coin, rounded up)
// and then runs the interrupted action; short of gems, the not-enough-gems popup takes over with
// this conversion as its action.
//
// On the page's content object (assets/Pages/NotEnoughCoinsPage.json); it registers in Main
// (NotEnoughCoinsPopup) when its page is created.
#include <functional>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cNotEnoughCoinsPopup : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_MissingCoins, m_Price;
    int m_Coins = 0;  // the missing coins
    int m_Gems = 0;   // their gem price
    std::function<void()> callback;

    static void DeclareFields(engine::FieldTable<cNotEnoughCoinsPopup>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;

    // Remembers the action, prices the missing coins and shows the popup.
    void Show(int missingCoins, std::function<void()> callbackAction);
    // Closes the popup, then converts gems into the missing coins and runs the action, or opens
    // the not-enough-gems popup with this purchase to retry.
    void Purchase();
    // Hides the popup when it is shown.
    void Close();

private:
    void Initialise();
    bool m_bInitialised = false;
};
