#pragma once
// The not-enough-gems popup: suggests the gem pack that covers the missing gems and resumes the
// interrupted action once they arrived. Registers itself in Main when created. Suggesting a pack
// needs the shop's gem packs; while the shop offers none, the popup shows the no-connection page
// instead, as it does offline.
#include <functional>

#include "core/ui/cPage.h"
#include "engine/objects/Component.h"

class cNotEnoughGemsPopup : public engine::Component {
public:
    // The price of the interrupted action in gems, and the action itself.
    std::function<int()> getPrice;
    std::function<void()> callback;
    // Index of the suggested gem pack (-1: none).
    int m_GemPack = -1;

    void Awake() override;

    // The gems still missing for the interrupted action (0 when affordable).
    int MissingGems() const;
    // Remembers the price and the action and shows the popup, or the no-connection page when
    // offline or when no gem pack can be suggested.
    void Show(std::function<int()> getPriceFunction, std::function<void()> callbackAction);
    // Pays `gems` from the player record when it holds enough and returns true; otherwise
    // offers the gem shop through this popup (retry runs once gems were bought) and returns false.
    static bool SpendGemsOrOffer(int gems, std::function<void()> retry);
    // Buys the suggested gem pack through the shop.
    void Purchase();
    // Hides the popup when it is shown.
    void Close();
    // Page transitions that concern the continuation (the gem purchase confirmation page and the
    // popup's own page). The popup suggests no gem pack, so no purchase completes through these
    // pages: the calls have no effect.
    void PageTransitionOutStarted(cPage::ePage page) {}
    void PageTransitionOutEnded(cPage::ePage page) {}
};
