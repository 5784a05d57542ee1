#pragma once
// The not-enough-coins popup: offers to convert gems into the missing coins and then runs the
// interrupted action. Registers itself in Main when created.
#include <functional>

#include "engine/objects/Component.h"

class cNotEnoughCoinsPopup : public engine::Component {
public:
    int m_Coins = 0;  // the missing coins
    int m_Gems = 0;   // their gem price
    std::function<void()> callback;

    void Awake() override;

    // Remembers the action, prices the missing coins (tuning m_fGemsToCoins, rounded up) and
    // shows the popup.
    void Show(int missingCoins, std::function<void()> callbackAction);
    // Closes the popup, then converts gems into the missing coins and runs the action, or opens
    // the not-enough-gems popup with this purchase to retry.
    void Purchase();
    // Hides the popup when it is shown.
    void Close();
};
