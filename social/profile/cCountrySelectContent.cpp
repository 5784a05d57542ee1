/*
 * Builds the country rows once in Awake and afterwards only moves the selection among them. Awake
 * reads the codes, looks up their names, sorts, and gives each row an action holding its display
 * index and code. OnEnable takes the selection from the SDK, a press on a row changes it in
 * memory, and only the close button reports it back. Two index spaces meet here: m_Codes and
 * m_Names share the SDK's order, while m_Rows and m_SelectedChildIndex follow the display order,
 * with m_Order leading from the second to the first.
 */
#include "social/profile/cCountrySelectContent.h"

#include <algorithm>
#include <numeric>

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cButton.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "social/profile/cCountrySelectAction.h"
#include "social/profile/cPlayerSettingsHelper.h"

namespace {

constexpr const char* kWho = "cCountrySelectContent";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Sorts indices instead of names, so that codes and names stay paired: for the names "Spain",
// "France" the result is 1, 0, meaning row 0 shows entry 1. The comparer only points at the names,
// which must outlive the sort.
std::vector<int> cCountrySelectContent::SortedOrder(const std::vector<std::string>& names, std::string_view languageCode) {
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), NameComparer{&names, engine::CultureCompare(languageCode)});
    return order;
}

void cCountrySelectContent::Awake() {
    if (!m_ScrollRect) m_ScrollRect = GetComponent<engine::ui::ScrollRect>();
    if (!m_RectTransform && m_ScrollRect) m_RectTransform = m_ScrollRect->content();
    engine::ui::RectTransform* content = m_RectTransform.get();
    if (!content) {
        engine::Log::Error(std::string(kWho) + ": no scroll content to put the country rows under");
        return;
    }
    m_Codes = VmSDK::getValidCountryCodes().value_or(std::vector<std::string>{});
    m_CodeCount = static_cast<int>(m_Codes.size());
    // The names are read now, so they are loaded first (the settings page would load them later).
    cPlayerSettingsHelper* profile = Main::PlayerSettings.get();
    if (profile) profile->LoadCountryNames();
    m_Names.clear();
    // One name is pushed per code, even an empty one, because both lists are read with the same
    // index.
    for (const std::string& code : m_Codes) m_Names.push_back(profile ? profile->GetCountryName(code) : std::string());
    m_Order = SortedOrder(m_Names, engine::Localisation::CurrentLanguageCode());

    m_Rows.clear();
    for (int c = 0; c < m_CodeCount; ++c) {
        engine::GameObject* row = engine::Prefab::Instantiate(m_Template, &content->transform());
        if (!row) return;
        auto* rect = row->GetComponent<engine::ui::RectTransform>();
        // The first row sets the height for all of them. With a height of 80, row 2 sits at -160,
        // since rows are laid out downwards from the top.
        if (c == 0) m_ItemHeight = rect ? rect->sizeDelta().y : 0.0f;
        if (rect) rect->setAnchoredPosition({0.0f, -static_cast<float>(c) * m_ItemHeight});
        // c is the place in the list and code the place in m_Codes; the action gets the first as
        // its index and the text found by the second.
        const int code = m_Order[static_cast<std::size_t>(c)];
        AttachSelectAction(*row, c, m_Codes[static_cast<std::size_t>(code)]);
        SetText(*row, m_Names[static_cast<std::size_t>(code)]);
        m_Rows.emplace_back(row);
    }
    // The content is made as tall as all rows together, which is the range OnEnable limits its
    // scroll position to.
    content->setSizeDelta({content->sizeDelta().x, static_cast<float>(m_CodeCount) * m_ItemHeight});
    if (!m_CloseButton)
        if (const cPage* page = GetComponentInParent<cPage>())
            for (cButton* button : page->GetComponentsInChildren<cButton>(true))
                if (button->m_Button == cButton::COUNTRY_SETTINGS_LEAVE) m_CloseButton = button->GetComponent<engine::ui::Button>();
    if (engine::ui::Button* close = m_CloseButton.get()) AttachCloseAction(*close);
}

void cCountrySelectContent::OnEnable() {
    if (m_Rows.empty()) return;
    // The old row is unmarked first, while the index still points at it.
    SetSelectedState(m_SelectedChildIndex, false);
    m_SelectedCountryCode = VmSDK::getCurrentCountryCode().value_or(std::string());
    // The first row is the fallback when the SDK's code is not in the list; m_SelectedCountryCode
    // keeps the SDK's code in that case.
    m_SelectedChildIndex = 0;
    for (int c = 0; c < m_CodeCount; ++c)
        if (m_Codes[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(c)])] == m_SelectedCountryCode) m_SelectedChildIndex = c;
    SetSelectedState(m_SelectedChildIndex, true);
    // The selected row at the top, without scrolling past the end (nor above the start when the
    // rows are fewer than fill the view).
    const auto* own = GetComponent<engine::ui::RectTransform>();
    const float viewHeight = own ? own->rect().height : 0.0f;
    // With 10 rows of 80 in a view 500 high, row 9 would need 720 but is held at 300. With 3 rows
    // the limit is -260, which the max below raises to 0.
    const float y = std::min(static_cast<float>(m_SelectedChildIndex) * m_ItemHeight,
                             static_cast<float>(m_CodeCount) * m_ItemHeight - viewHeight);
    if (engine::ui::RectTransform* content = m_RectTransform.get())
        content->setAnchoredPosition({content->anchoredPosition().x, std::max(0.0f, y)});
}

void cCountrySelectContent::SetSelectedState(int childIndex, bool selected) {
    // Also covers a list with fewer rows than the index expects, so callers need not check.
    if (childIndex < 0 || childIndex >= static_cast<int>(m_Rows.size())) return;
    engine::GameObject* row = m_Rows[static_cast<std::size_t>(childIndex)].get();
    engine::ui::Button* button = row ? row->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
    if (!button) return;
    if (engine::Transform* mark = button->transform().Find(SELECTED_MARK)) mark->gameObject().SetActive(selected);
    // The selected row cannot be pressed again until another one takes over the selection.
    button->setInteractable(!selected);
}

void cCountrySelectContent::OnButtonPressed(cCountrySelectAction& action) {
    SetSelectedState(m_SelectedChildIndex, false);
    m_SelectedChildIndex = action.m_ChildIndex;
    m_SelectedCountryCode = action.m_CountryCode;
    SetSelectedState(m_SelectedChildIndex, true);
}

void cCountrySelectContent::OnCloseButtonPressed(cCountrySelectAction&) {
    // The code is reported before the name texts are refreshed, so they are rebuilt after the
    // change. It comes from the selection, not from the action passed in.
    VmSDK::setCountryCodeOverride(m_SelectedCountryCode);
    PageCalls::Hide(kWho, cPage::COUNTRY_SETTINGS_SCREEN);
    if (cUIManager* ui = PageCalls::UI(kWho)) ui->RefreshText(cTextUpdater::COUNTRY_NAME);
}

void cCountrySelectContent::AttachSelectAction(engine::GameObject& option, int childIndex, const std::string& countryCode) {
    engine::ui::Button* button = option.GetComponentInChildren<engine::ui::Button>(true);
    engine::GameObject& target = button ? button->gameObject() : option;
    auto* action = target.AddComponent<cCountrySelectAction>();
    action->m_ChildIndex = childIndex;
    action->m_CountryCode = countryCode;
    // The listener holds an object reference instead of a bare this, so a press after the list is
    // destroyed does nothing.
    engine::ObjectRef<cCountrySelectContent> self = this;
    action->m_Action.AddListener([self](cCountrySelectAction& a) {
        if (self) self->OnButtonPressed(a);
    });
}

void cCountrySelectContent::AttachCloseAction(engine::ui::Button& button) {
    // Reuses the row action's type for its event only; its index and code keep their defaults and
    // are not read.
    auto* action = button.gameObject().AddComponent<cCountrySelectAction>();
    engine::ObjectRef<cCountrySelectContent> self = this;
    action->m_Action.AddListener([self](cCountrySelectAction& a) {
        if (self) self->OnCloseButtonPressed(a);
    });
}

void cCountrySelectContent::SetText(engine::GameObject& option, std::string text) {
    engine::ui::Text* label = option.GetComponentInChildren<engine::ui::Text>(true);
    if (!label) return;
    // Done before the style upper-cases the label, as plain upper-casing would turn both letters
    // into "I". "Kıbrıs" becomes "KIbrIs" and "Çin" becomes "Çİn". The text is a copy, so the
    // stored name is unchanged.
    if (engine::Localisation::CurrentLanguageCode() == "tr" && (label->fontStyle() & engine::ui::FontStyles::UpperCase)) {
        ReplaceAll(text, "i", "İ");
        ReplaceAll(text, "ı", "I");
    }
    label->setText(engine::Localisation::FixRightToLeft(text));
}

JETRACE_COMPONENT(cCountrySelectContent)
