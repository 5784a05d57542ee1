#pragma once
// What the shop and the offer pages share: the "iap"/"iap-click" event of a buy press, the
// purchase events a shown page listens to, the step by which an open page makes way for the
// presentation of a bought pack, and the price and amount texts.
#include <functional>
#include <string>
#include <vector>

#include "core/ui/cPage.h"
#include "engine/utilities/Subscription.h"

namespace engine::ui {
class Text;
}

namespace StorePageSteps {

// "iap"/"iap-click": p1 the last page, p2 the product, p5 the last pressed button or "None".
void PurchaseClickEvent(const std::string& productID);

// The three purchase events (products changed, packs updated, purchase succeeded) call `refresh`
// while the subscriptions are held; none without a purchase helper.
std::vector<engine::Subscription> ListenToPurchases(const std::function<void()>& refresh);

// Hides `ownPage` (when `onlyIfActive`, only while it is active), then returns to where the bought
// pack is presented: from the chests or build page by hiding it and entering the title state, from
// character select by closing it, from jetski select by its close button and the title state, from
// anywhere else through the game manager's title set-up without a transition.
void MakeWayForPackPresentation(cPage::ePage ownPage, bool onlyIfActive = false);

// Whether the page is in a transition (a missing page is not).
bool PageInTransition(cPage::ePage page);

// A text set to a formatted number or a plain text; nothing without the text.
void SetNumber(engine::ui::Text* text, int number);
void SetText(engine::ui::Text* text, const std::string& value);

}  // namespace StorePageSteps

