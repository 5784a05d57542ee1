#pragma once
// The not-enough-gems popup (popup NOT_ENOUGH_GEMS on the page NOT_ENOUGH_GEMS_SCREEN): suggests
// the shop's smallest real-money gem pack that covers the missing gems (or the largest one) and
// resumes the interrupted action once the gems arrived; when the gems came with a confirmation
// page, the action resumes as that page starts to close. Offline, or with no gem pack priced, it
// shows the no-connection page instead.
//
// On the page's content object (assets/Pages/NotEnoughGemsPage.json); it registers in Main
// (NotEnoughGemsPopup) when its page is created.
#include <functional>
#include <string>
#include <vector>

#include "core/ui/IAwake.h"
#include "core/ui/cPage.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cNotEnoughGemsPopup : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_GemLabel;
    engine::ui::ObjectLink<engine::ui::Image> m_GemPackImage;
    engine::ui::ObjectLink<engine::ui::Text> m_Price;
    // One sprite per shop gem pack, in the shop's order.
    std::vector<std::string> m_GemPackSprites;
    engine::ui::ObjectLink<engine::GameObject> m_GemPackHolder, m_ShopUnavailable;
    // Index of the suggested gem pack (-1: none).
    int m_GemPack = -1;
    // The price of the interrupted action in gems, the action itself, and the action kept until
    // the gem confirmation page starts to close.
    std::function<int()> getPrice;
    std::function<void()> callback;
    std::function<void()> continuation;

    static void DeclareFields(engine::FieldTable<cNotEnoughGemsPopup>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The gems still missing for the interrupted action (0 when affordable).
    int MissingGems() const;
    // Online: remembers the price and the action; shows the popup with a suggested pack, or the
    // no-connection page when no pack can be suggested. Offline: the no-connection page.
    void Show(std::function<int()> getPriceFunction, std::function<void()> callbackAction);
    // The first shop gem pack with a price and an amount of at least `missingGems`, else the last
    // such pack; false when no pack has both. The suggested pack's price, amount and sprite are shown.
    bool PrepareInfo(int missingGems);
    // Buys the suggested gem pack through the shop.
    void Purchase();
    // Hides the popup when it is shown.
    void Close();
    // The game manager's page transitions: the kept action resumes when the gem confirmation page
    // starts to close, or when this popup's page has closed without unconfirmed gems.
    void PageTransitionOutStarted(cPage::ePage page);
    void PageTransitionOutEnded(cPage::ePage page);

    // Pays `gems` when the player holds them (the gem text refreshed) and answers true; otherwise
    // opens this popup with that price and `retry` as the action, and answers false.
    static bool SpendGemsOrOffer(int gems, std::function<void()> retry);

private:
    void Initialise();
    bool m_bInitialised = false;
};
