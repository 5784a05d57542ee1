#pragma once
// The component on every button of the game's own pages: the button's id and the link to the
// engine button on the same object whose clicks it receives. The page that owns it enters it
// in its id-to-button table when m_bAccessButtonGlobally is set.
//
// Every press (a click, or the back key on a button with m_RespondToBackButton) goes through
// ButtonPressed, the one dispatcher: it drops the press during a timed state transition,
// plays the button sound, clears the touch state, stops the character's voice-over (not for
// the build screen's enter and leave), records the button's name for the page's analytics
// and then performs the single action bound to the id in the table of cButtonActions (each
// page's actions in a file of core/ui/buttons/). There is no per-button callback: the id alone
// selects the action.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/ui/ButtonIds.h"
#include "core/input/IUIBackButtonListener.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Subscription.h"

namespace engine::ui {
class Button;
}

class cButton : public engine::Component, public Brakken::UI::IUIBackButtonListener {
public:
    // The ids and their names: core/ui/ButtonIds.h.
    enum eButton : std::int32_t {
#define JETRACE_ID(name, value) name = value,
        JETRACE_BUTTON_IDS(JETRACE_ID)
#undef JETRACE_ID
        COUNT = 221,
    };
#define JETRACE_COUNT_ID(name, value) +1
    static_assert(0 JETRACE_BUTTON_IDS(JETRACE_COUNT_ID) == COUNT, "every id from 0 to COUNT - 1 is in the list");
#undef JETRACE_COUNT_ID

    eButton m_Button = NOT_SET;
    // While the button is enabled, the back key presses it.
    bool m_RespondToBackButton = false;
    bool m_bAccessButtonGlobally = false;
    // The engine button on the same object; found at creation.
    engine::ObjectRef<engine::ui::Button> m_ButtonComponent;

    // Finds the engine button and listens to its clicks.
    void Awake() override;
    void OnEnable() override { RegisterBackButton(); }
    void OnDisable() override { DeregisterBackButton(); }
    void OnDestroy() override;

    // With m_RespondToBackButton, (de)registers with Main::BackButtonManager when it exists.
    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // The back key: presses the button when it responds to the back key, its object is active,
    // the engine button is interactable and no page is moving.
    bool BackButtonPressed() override;

    // A press of this button (a click, or the back key on its behalf).
    void ButtonPressed();

    // Called with the button after every press that was not dropped, while its subscription is
    // held (tools and tests watching the presses); none by default.
    using PressHandler = std::function<void(cButton&)>;
    static engine::Subscription SetPressHandler(PressHandler handler);

    // The id's name ("TITLE_SCREEN_PLAY"), or its number for a value without a name.
    static std::string ButtonName(eButton id);

    static void DeclareFields(engine::FieldTable<cButton>& f);

    // The login summer gift: 800 coins and 50 gems in a chest of its own.
    static constexpr int kLoginSummerGiftCoins = 800;
    static constexpr int kLoginSummerGiftGems = 50;
    static constexpr const char* kLoginSummerGiftPrefsKey = "LOGIN_SUMMER_GIFT_SCREEN";

private:
    int m_ClickToken = 0;

    // The action of the id (cButtonActions), after the common steps of the press.
    void PerformAction();
};

template <>
struct engine::EnumNames<cButton::eButton> {
    static constexpr engine::EnumEntry<cButton::eButton> entries[] = {
#define JETRACE_ID_NAME(name, value) {cButton::name, #name},
        JETRACE_BUTTON_IDS(JETRACE_ID_NAME)
#undef JETRACE_ID_NAME
        {cButton::COUNT, "COUNT"},
    };
};
