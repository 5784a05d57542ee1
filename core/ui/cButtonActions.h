#pragma once
// The button dispatcher's table: the one action of each button id, which cButton::ButtonPressed
// performs after the steps common to every press. Each page's actions are added by that page's
// file under core/ui/buttons/ (ButtonActions::Add...). An id has at most one action; the ids
// that do nothing when pressed are listed in kWithoutAction.
#include <array>
#include <span>

#include "core/ui/cButton.h"

class cButtonActions {
public:
    using Action = void (*)(cButton& button);

    // The ids whose press only runs the common steps.
    static constexpr cButton::eButton kWithoutAction[] = {
        cButton::FB_INVITE,
        cButton::NEWS_OK,
        cButton::NEWS_CLOSE,
        cButton::SHARE_CHARACTER_LEAVE,
        cButton::QUALITY_SETTINGS_ENTER,
        cButton::QUALITY_SETTINGS_LEAVE,
        cButton::ADS_NO_THANKS,
        cButton::ADS_WATCH_AD,
        cButton::ADS_REMOVE,
        cButton::REMOVE_ADS_BACK,
        cButton::FREE_GIFT_ENTER,
        cButton::FREE_GIFT_LEAVE,
        cButton::GAMEPLAY_PAUSE,
        cButton::SETTINGS_ANALYTICS,
        cButton::OPEN_RACE_CHEST,
        cButton::UPGRADE_PROMPT_CLOSE,
        cButton::UPGRADE_PROMPT_ACCEPT,
        cButton::BUILD_FTUE_POPUP_ACCEPT,
        cButton::CHEST_FTUE_POPUP_ACCEPT,
        cButton::TITLE_FTUE_POPUP_ACCEPT,
        cButton::DAILY_PLAY_COLLECT,
        cButton::PURCHASE_SUCCESS_CLOSE,
    };

    // The table with every page's actions (built once).
    static const cButtonActions& Get();
    // A new table with every page's actions.
    static cButtonActions Build();

    // The action of the id; null for NOT_SET, an id without action or a value outside the ids.
    Action Find(cButton::eButton id) const;
    // Enters the action of an id. A second action for one id is an error line; the first stays.
    void Add(cButton::eButton id, Action action);

private:
    std::array<Action, cButton::COUNT> m_Actions{};
};

// The actions of each page, entered in the table.
namespace ButtonActions {
void AddTitle(cButtonActions& actions);
void AddRace(cButtonActions& actions);
void AddResults(cButtonActions& actions);
void AddSettings(cButtonActions& actions);
void AddPopups(cButtonActions& actions);
void AddCollection(cButtonActions& actions);
void AddShop(cButtonActions& actions);
void AddOffers(cButtonActions& actions);
void AddEdition(cButtonActions& actions);
}  // namespace ButtonActions
