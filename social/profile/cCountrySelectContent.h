#pragma once
// The country settings page's list (COUNTRY_SETTINGS_SCREEN), on the page's scroll view: one row
// per country code the maker's SDK accepts, sorted by the country's localised name in the
// current language's order (the invariant order when the language names no culture). The row
// of the SDK's current code is marked when the page is shown and scrolled to the top; closing the
// page reports the chosen code to the SDK and refreshes the country name texts.
//
// Rows are made at creation from the row template (a prefab: its height is the row height, its
// button carries the SELECT_COUNTRY cButton, the button's child "Button_Sprite" marks the
// selected row). The scroll view's content holds the rows; without a content set, the scroll
// view's own content is used, and without a close button set, the page's COUNTRY_SETTINGS_LEAVE.
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/utilities/CultureText.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
class cCountrySelectAction;

class cCountrySelectContent : public engine::Component {
public:
    static constexpr const char* SELECTED_MARK = "Button_Sprite";

    // Orders code indices by their names.
    struct NameComparer {
        const std::vector<std::string>* names;
        engine::CultureCompare stringComparer;
        bool operator()(int a, int b) const { return stringComparer((*names)[static_cast<std::size_t>(a)], (*names)[static_cast<std::size_t>(b)]); }
    };

    // The row template's resource path.
    std::string m_Template = "Social/CountryRow";
    engine::ObjectRef<engine::ui::Button> m_CloseButton;
    engine::ObjectRef<engine::ui::RectTransform> m_RectTransform;
    engine::ObjectRef<engine::ui::ScrollRect> m_ScrollRect;
    std::vector<std::string> m_Codes;
    int m_CodeCount = 0;
    std::vector<std::string> m_Names;
    std::vector<int> m_Order;
    std::string m_SelectedCountryCode;
    int m_SelectedChildIndex = 0;
    float m_ItemHeight = 0.0f;
    // The rows in display order.
    std::vector<engine::ObjectRef<engine::GameObject>> m_Rows;

    void Awake() override;
    void OnEnable() override;

    // The indices of `names` in the order of the language's culture (stable for equal names).
    static std::vector<int> SortedOrder(const std::vector<std::string>& names, std::string_view languageCode);

    void OnButtonPressed(cCountrySelectAction& action);
    void OnCloseButtonPressed(cCountrySelectAction& action);
    void SetSelectedState(int childIndex, bool selected);
    void AttachSelectAction(engine::GameObject& option, int childIndex, const std::string& countryCode);
    void AttachCloseAction(engine::ui::Button& button);
    // The row's text, right-to-left fixed; in Turkish, for an upper-cased style, the dotted and
    // dotless i keep their identity ("i" → "İ", "ı" → "I").
    static void SetText(engine::GameObject& option, std::string text);
};
