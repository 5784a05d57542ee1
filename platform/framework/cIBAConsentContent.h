#pragma once
// The consent provider list on the page G_D_P_R_SETTINGS_SCREEN: one tick box per ad provider the
// maker's SDK asks consent for, with select all, select none and submit. When the page is shown
// the list is built from the SDK's provider list (getGdprConsentProviders(2) while the settings
// page is up, else 1); on submit the choices go back to the SDK ("consentProvided" of each listed
// provider) with the analytics event "preferences-decision" (p1 "auto" from the age gate, else
// "manual" and "settings"), the page hides, and the age gate closes when it is up.
//
// The component's object has two columns; the first child of each is a template option (a tick
// button whose child "Button_Sprite" shows the tick, and a text), built from the option template.
// Provider k goes to column k mod 2 as row k div 2 + 1; it is addressed as grandchild g = k + 2
// (column g mod 2, row g div 2). Only elements that are objects with a text "id" are providers;
// others are skipped (and left as they are in the list sent back).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class cIBAProviderConsentAction;

class cIBAConsentContent : public engine::Component, public IAwake {
public:
    using ButtonLink = engine::ui::ObjectLink<engine::ui::Button>;

    static constexpr int firstInstanceIndex = 1;

    // The page's buttons before the provider buttons were added, while this opening holds them.
    std::vector<engine::ObjectRef<engine::ui::Button>> m_OriginalButtons;
    ButtonLink m_SelectAllButton, m_DeselectAllButton, m_SubmitButton;
    // Three children: the explanation for the age gate, and two for the settings.
    engine::ui::ObjectLink<engine::GameObject> m_DescriptionHolder;
    // The template every option is built from (the columns' first children are built from it too).
    std::string m_OptionTemplate;

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(engine::FieldTable<cIBAConsentContent>& f);

    // The SDK's providers as a JSON array; none for an empty text, one that does not parse, or a
    // value that is not an array.
    static std::optional<nlohmann::json> GetConsentList();

    void AttachToggleAction(engine::GameObject& option, int grandChildIndex, const std::string& providerId);
    void AttachGeneralAction(engine::ui::Button& button, void (cIBAConsentContent::*action)(cIBAProviderConsentAction&));
    // The option's first text gets the text, after the Turkish rule and the right-to-left fixing.
    void SetText(engine::GameObject& option, const std::string& text);
    void SetTickedState(int grandChildIndex, bool ticked);
    bool GetTickedState(int grandChildIndex) const;
    void SetTickedStateForAll(bool ticked);
    engine::GameObject* GetGrandChild(int grandChildIndex) const;
    // The options listed now.
    int OptionCount() const;

    void OnButtonPressed(cIBAProviderConsentAction& action);
    void OnSelectAllButtonPressed(cIBAProviderConsentAction& action);
    void OnSelectNoneButtonPressed(cIBAProviderConsentAction& action);
    void OnSubmitButtonPressed(cIBAProviderConsentAction& action);

    // In Turkish ("tr") with the upper-case style every "i" becomes "İ" and every "ı" "I" first,
    // so that the style's upper-casing keeps the letters; else the text is unchanged.
    static std::string TurkishUpperCase(const std::string& text, const std::string& languageCode, int fontStyle);

private:
    void Initialise();
    void Build();
    void Remove();
    engine::GameObject* Column(int index) const;
    bool m_bInitialised = false;
    bool m_bHoldsOriginalButtons = false;
};
