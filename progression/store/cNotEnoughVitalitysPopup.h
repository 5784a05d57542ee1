#pragma once
// The not-enough-vitality popup: refills the vitality to its maximum for gems. Registers itself
// in Main when created.
#include "engine/objects/Component.h"

class cNotEnoughVitalitysPopup : public engine::Component {
public:
    int m_Gems = 0;             // the price of the refill
    int missingVitalitys = 0;

    void Awake() override;

    // Offline: the no-connection page. At full vitality nothing is shown. Otherwise prices the
    // missing vitality (tuning m_fGemsToVitalitys, rounded up) and shows the popup.
    void Show();
    // Closes the popup, then pays the gems and fills the vitality (stored under
    // "saveVitalitysKey", the regeneration timer restarted), or opens the not-enough-gems popup
    // with this purchase to retry.
    void Purchase();
    // Hides the popup when it is shown.
    void Close();
};
