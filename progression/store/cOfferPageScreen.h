#pragma once
// What the single-offer pages share (starter, national-day, New Year character and New Year
// jetski packs): each shows the price and contents of one pack from the remote pack definitions,
// offered exactly while the player has not had it, no purchase of it is unresolved, the store
// names its price and its definition reads; it buys the pack through the purchase layer and, while
// a bought pack waits to be presented, steps aside on the next frame outside a transition.
//
// A page component lives on its page's content object, so it is enabled exactly while the page is
// shown, and registers in Main when its page is created.
#include <string>
#include <vector>

#include "core/ui/IAwake.h"
#include "core/ui/cPage.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Subscription.h"
#include "progression/store/StorePageSteps.h"
#include "progression/store/cOfferPack.h"

class cOfferPageScreen : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<engine::GameObject> m_GemPacksUnavailableHolder;
    bool m_bRefreshRequired = false;

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The pack refresh; the holder shown when it is offered, else the unavailable notice.
    bool RefreshAvailability();
    void SetRefreshRequired() { m_bRefreshRequired = true; }
    // Whether the pack is offered; its price, coins and gems (doubled gems while the
    // double-purchase flag is up) shown when it is.
    bool RefreshPackAvailability();
    // The product of the pack's stem goes to StartPurchasing.
    void TryToBuyBundle();
    // Nothing for an empty id; otherwise the "iap"/"iap-click" event, the page's tracking event
    // (when it has one) and the store purchase.
    void StartPurchasing(const std::string& productID);

    virtual cOfferPack& Pack() = 0;
    const cOfferPack& Pack() const { return const_cast<cOfferPageScreen*>(this)->Pack(); }

protected:
    // The page this component is on.
    virtual cPage::ePage Page() const = 0;
    // Stores the component in its Main field.
    virtual void Register() = 0;
    // The player has not had the pack yet.
    virtual bool NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const = 0;
    // Whether the price alone is shown (else also coins and gems).
    virtual bool ShowsPriceOnly() const { return false; }
    // The publisher tracking event sent with a purchase start (group and event; none when empty).
    virtual std::pair<const char*, const char*> TrackingEvent() const { return {"", ""}; }
    // Makes way for the pack presentation.
    virtual void MakeWay();

    template <class S>
    static void DeclareOfferFields(engine::FieldTable<S>& f) {
        f.Add("m_GemPacksUnavailableHolder", &cOfferPageScreen::m_GemPacksUnavailableHolder);
    }

private:
    void Initialise();
    bool m_bInitialised = false;
    std::vector<engine::Subscription> m_PurchaseEvents;
};
