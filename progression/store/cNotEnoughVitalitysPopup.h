#pragma once
// The not-enough-vitality popup (popup NOT_ENOUGH_VITALITYS on the page
// NOT_ENOUGH_VITALITYS_SCREEN): refills the vitality to its maximum for gems (tuning
// m_fGemsToVitalitys gems a point, rounded up).
//
// On the page's content object (assets/Pages/NotEnoughVitalitysPage.json); it registers in Main
// (NotEnoughVitalitysPopup) when its page is created.
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cNotEnoughVitalitysPopup : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_Price;
    int m_Gems = 0;             // the price of the refill
    int missingVitalitys = 0;

    static void DeclareFields(engine::FieldTable<cNotEnoughVitalitysPopup>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;

    // Offline: the no-connection page. At full vitality nothing is shown. Otherwise prices the
    // missing vitality (tuning m_fGemsToVitalitys, rounded up) and shows the popup.
    void Show();
    // Closes the popup, then pays the gems and fills the vitality (stored under
    // "saveVitalitysKey", the regeneration timer restarted), or opens the not-enough-gems popup
    // with this purchase to retry.
    void Purchase();
    // Hides the popup when it is shown.
    void Close();

private:
    void Initialise();
    bool m_bInitialised = false;
};
