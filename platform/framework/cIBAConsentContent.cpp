/*
 * Shows the advertising providers from the SDK's consent list as rows with a tick, dealt
 * alternately into two columns, and sends the player's choices back to the SDK. Enabling the
 * component builds the rows from a freshly read list; disabling it destroys them, so ticks that
 * were not submitted are lost. Rows are addressed by one running index across both columns, where
 * 0 and 1 are the columns' templates and providers start at 2. The tick object's active flag is
 * the stored choice: the buttons flip it and the submit step reads it. Submitting merges the ticks
 * into the list by provider id, sends an event, hides the page and, when the age gate is open,
 * lets the gate move on.
 */
#include "platform/framework/cIBAConsentContent.h"

#include <map>

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/framework/cIBAProviderConsentAction.h"
#include "platform/sdk/VmSDK.h"

JETRACE_COMPONENT(cIBAConsentContent)

namespace {

constexpr const char* kWho = "cIBAConsentContent";
constexpr const char* kTick = "Button_Sprite";

// The gate for list entries. Later code reads provider["id"] as a string unchecked, and
// get<std::string> would throw on another type, so both Build and the submit step must skip what
// fails here.
bool IsProvider(const nlohmann::json& p) { return p.is_object() && p.contains("id") && p["id"].is_string(); }

// Gives nullopt for a missing key or a value that is not a string, so a malformed entry does not
// throw.
std::optional<std::string> TextOf(const nlohmann::json& p, const char* key) {
    if (!p.contains(key) || !p[key].is_string()) return std::nullopt;
    return p[key].get<std::string>();
}

// Waits for the end of the frame before sizing the content. The component could be gone by then,
// so the rectangle is held through an ObjectRef and looked up again after the wait. Two providers
// share a row, rounded up: 5 providers give (5 + 1) / 2 = 3 row heights.
engine::Routine FitHeight(engine::ui::RectTransform* self, float rowHeight, int providers) {
    engine::ObjectRef<engine::ui::RectTransform> rect(self);
    co_await engine::EndOfFrame{};
    if (engine::ui::RectTransform* r = rect.get()) {
        r->setSizeDelta({r->sizeDelta().x, rowHeight * static_cast<float>((providers + 1) / 2)});
        engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*r);
    }
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace

void cIBAConsentContent::DeclareFields(engine::FieldTable<cIBAConsentContent>& f) {
    f.Add("m_SelectAllButton", &cIBAConsentContent::m_SelectAllButton);
    f.Add("m_DeselectAllButton", &cIBAConsentContent::m_DeselectAllButton);
    f.Add("m_SubmitButton", &cIBAConsentContent::m_SubmitButton);
    f.Add("m_DescriptionHolder", &cIBAConsentContent::m_DescriptionHolder);
    f.Add("m_OptionTemplate", &cIBAConsentContent::m_OptionTemplate);
}

void cIBAConsentContent::Awake() { Initialise(); }
void cIBAConsentContent::OnAwake() { Initialise(); }

// Reached from both Awake and OnAwake, in either order. The flag matters because
// AttachGeneralAction adds a component on each call: a second pass would leave two on the same
// button.
void cIBAConsentContent::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    engine::GameObject& self = gameObject();
    m_DescriptionHolder.Get(self);
    if (engine::ui::Button* b = m_SelectAllButton.Get(self)) AttachGeneralAction(*b, &cIBAConsentContent::OnSelectAllButtonPressed);
    if (engine::ui::Button* b = m_DeselectAllButton.Get(self)) AttachGeneralAction(*b, &cIBAConsentContent::OnSelectNoneButtonPressed);
    if (engine::ui::Button* b = m_SubmitButton.Get(self)) AttachGeneralAction(*b, &cIBAConsentContent::OnSubmitButtonPressed);
}

void cIBAConsentContent::OnEnable() { Build(); }
void cIBAConsentContent::OnDisable() { Remove(); }

// Yields nullopt when the SDK gives no text, an empty one, or something other than a JSON array.
// Parsing runs with exceptions off, so broken JSON becomes a discarded value that fails the array
// test. An empty array does pass, and leads to a page without rows.
std::optional<nlohmann::json> cIBAConsentContent::GetConsentList() {
    const bool settings = PageCalls::Active(kWho, cPage::SETTINGS_SCREEN);
    const VmSDK::Text text = VmSDK::getGdprConsentProviders(settings ? 2 : 1);
    if (!text || text->empty()) return std::nullopt;
    nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    return list;
}

engine::GameObject* cIBAConsentContent::Column(int index) const {
    engine::Transform* column = transform().childCount() > index ? transform().GetChild(index) : nullptr;
    return column ? &column->gameObject() : nullptr;
}

void cIBAConsentContent::Build() {
    const std::optional<nlohmann::json> list = GetConsentList();
    if (!list) return;
    engine::GameObject* columns[2] = {Column(0), Column(1)};
    // Both columns need their template as child 0; without it the row indices would not line up,
    // so nothing is built.
    if (!columns[0] || !columns[1] || columns[0]->transform().childCount() < 1 || columns[1]->transform().childCount() < 1) return;
    engine::GameObject* templates[2] = {&columns[0]->transform().GetChild(0)->gameObject(), &columns[1]->transform().GetChild(0)->gameObject()};
    for (engine::GameObject* t : templates) t->SetActive(true);
    const auto* templateRect = templates[0]->GetComponent<engine::ui::RectTransform>();
    const float h = templateRect ? templateRect->sizeDelta().y : 0.0f;
    int count = 0;
    for (const nlohmann::json& provider : *list) {
        // Skipping without raising count leaves no gap in the grid or in the running index.
        if (!IsProvider(provider)) continue;  // not a provider: left out of the list
        const int column = count % 2;
        engine::GameObject* copy = engine::Prefab::Instantiate(m_OptionTemplate, &columns[column]->transform());
        if (!copy) break;
        // Rows go down by one template height for every two providers. The fifth provider has
        // count 4, so it lands in column 0 at 4 / 2 = 2 rows below the first, and its index is 6.
        if (auto* rect = copy->GetComponent<engine::ui::RectTransform>())
            rect->setAnchoredPosition({templateRect ? templateRect->anchoredPosition().x : 0.0f,
                                       -h * static_cast<float>(count / 2 + firstInstanceIndex)});
        AttachToggleAction(*copy, count + 2, provider["id"].get<std::string>());
        SetText(*copy, TextOf(provider, "displayName").value_or(std::string()));
        // A missing or non-boolean consentProvided counts as no consent, so the row starts without
        // a tick.
        const bool consent = provider.contains("consentProvided") && provider["consentProvided"].is_boolean() &&
                             provider["consentProvided"].get<bool>();
        SetTickedState(count + 2, consent);
        ++count;
    }
    // The templates are hidden but stay as child 0 of their columns; the index arithmetic and
    // OptionCount rely on that.
    for (engine::GameObject* t : templates) t->SetActive(false);
    if (cUIManager* ui = PageCalls::UI(kWho))
        if (cPage* page = ui->TryGetPage(cPage::G_D_P_R_SETTINGS_SCREEN)) {
            // Taken after the rows exist. The returned buttons are kept so that Remove can hand
            // them back to the page.
            m_OriginalButtons = page->InstantiatedButtonsIn();
            m_bHoldsOriginalButtons = true;
        }
    const bool settings = PageCalls::Active(kWho, cPage::SETTINGS_SCREEN);
    if (engine::GameObject* holder = m_DescriptionHolder.get()) {
        engine::Transform& t = holder->transform();
        // Child 0 of the holder is the text for openings outside the settings page, children 1 and
        // 2 are for the settings page. Further children are left alone.
        for (int i = 0; i < t.childCount() && i < 3; ++i) t.GetChild(i)->gameObject().SetActive(i == 0 ? !settings : settings);
        if (auto* rect = holder->GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
    StartCoroutine(FitHeight(GetComponent<engine::ui::RectTransform>(), h, count));
}

void cIBAConsentContent::Remove() {
    // The page's buttons go back only when this opening took them (an opening without a list
    // took none, and the page keeps its own).
    if (m_bHoldsOriginalButtons) {
        if (cUIManager* ui = Main::UIManager.get())
            if (cPage* page = ui->TryGetPage(cPage::G_D_P_R_SETTINGS_SCREEN)) page->InstantiatedButtonsOut(m_OriginalButtons);
        m_bHoldsOriginalButtons = false;
        m_OriginalButtons.clear();
    }
    for (int c = 0; c < 2; ++c) {
        engine::GameObject* column = Column(c);
        if (!column) continue;
        engine::Transform& t = column->transform();
        // Runs backwards because each removal shifts the later children down. Destruction has to
        // be immediate: rows still attached at the next Build would push the new ones off their
        // expected indices.
        for (int i = t.childCount() - 1; i >= firstInstanceIndex; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
    }
}

// The action carries the row's index for toggling and the provider id for submitting. A row
// without a button gets no action and is therefore left out of the submitted choices.
void cIBAConsentContent::AttachToggleAction(engine::GameObject& option, int grandChildIndex, const std::string& providerId) {
    auto* button = option.GetComponentInChildren<engine::ui::Button>(true);
    if (!button) return;
    auto* action = button->gameObject().AddComponent<cIBAProviderConsentAction>();
    action->m_GrandChildIndex = grandChildIndex;
    action->m_ProviderId = providerId;
    action->m_Action.AddListener([this](cIBAProviderConsentAction& a) { OnButtonPressed(a); });
}

void cIBAConsentContent::AttachGeneralAction(engine::ui::Button& button, void (cIBAConsentContent::*action)(cIBAProviderConsentAction&)) {
    auto* component = button.gameObject().AddComponent<cIBAProviderConsentAction>();
    component->m_Action.AddListener([this, action](cIBAProviderConsentAction& a) { (this->*action)(a); });
}

// Turkish pairs i with İ and ı with I, which ordinary upper-casing gets wrong, so these two
// letters are converted beforehand: "izin" becomes "İzin" with its second i changed too. The rest
// is left to the label's upper-case style; other languages and styles pass unchanged.
std::string cIBAConsentContent::TurkishUpperCase(const std::string& text, const std::string& languageCode, int fontStyle) {
    if (languageCode != "tr" || !(fontStyle & engine::ui::FontStyles::UpperCase)) return text;
    std::string out = text;
    ReplaceAll(out, "i", "\xC4\xB0");      // i -> İ
    ReplaceAll(out, "\xC4\xB1", "I");      // ı -> I
    return out;
}

void cIBAConsentContent::SetText(engine::GameObject& option, const std::string& text) {
    auto* label = option.GetComponentInChildren<engine::ui::Text>(true);
    if (!label) return;
    label->setText(engine::Localisation::FixRightToLeft(
        TurkishUpperCase(text, engine::Localisation::CurrentLanguageCode(), label->fontStyle())));
}

// Even indices lie in column 0 and odd ones in column 1, with half the index as the child
// position: 7 is child 3 of column 1. Null when the column is too short.
engine::GameObject* cIBAConsentContent::GetGrandChild(int grandChildIndex) const {
    engine::GameObject* column = Column(grandChildIndex % 2);
    if (!column || grandChildIndex < 0) return nullptr;
    engine::Transform& t = column->transform();
    const int row = grandChildIndex / 2;
    return row < t.childCount() ? &t.GetChild(row)->gameObject() : nullptr;
}

namespace {
engine::GameObject* TickOf(engine::GameObject* option) {
    if (!option) return nullptr;
    auto* button = option->GetComponentInChildren<engine::ui::Button>(true);
    engine::Transform* tick = button ? button->transform().Find(kTick) : nullptr;
    return tick ? &tick->gameObject() : nullptr;
}
}  // namespace

// Indices below 2 are the templates, which hold no provider, so they are refused here and in
// GetTickedState.
void cIBAConsentContent::SetTickedState(int grandChildIndex, bool ticked) {
    if (grandChildIndex < 2) return;
    if (engine::GameObject* tick = TickOf(GetGrandChild(grandChildIndex))) tick->SetActive(ticked);
}

bool cIBAConsentContent::GetTickedState(int grandChildIndex) const {
    if (grandChildIndex < 2) return false;
    const engine::GameObject* tick = TickOf(GetGrandChild(grandChildIndex));
    return tick && tick->activeSelf();
}

// Subtracts the two templates. With 3 providers the columns hold 3 and 2 children, so 5 - 2 = 3,
// and the valid indices run from 2 to 4. Clamped at zero for missing columns.
int cIBAConsentContent::OptionCount() const {
    int children = 0;
    for (int c = 0; c < 2; ++c)
        if (engine::GameObject* column = Column(c)) children += column->transform().childCount();
    return std::max(0, children - 2);
}

void cIBAConsentContent::SetTickedStateForAll(bool ticked) {
    for (int g = 2; g < OptionCount() + 2; ++g) SetTickedState(g, ticked);
}

void cIBAConsentContent::OnButtonPressed(cIBAProviderConsentAction& action) {
    SetTickedState(action.m_GrandChildIndex, !GetTickedState(action.m_GrandChildIndex));
}

void cIBAConsentContent::OnSelectAllButtonPressed(cIBAProviderConsentAction&) { SetTickedStateForAll(true); }
void cIBAConsentContent::OnSelectNoneButtonPressed(cIBAProviderConsentAction&) { SetTickedStateForAll(false); }

void cIBAConsentContent::OnSubmitButtonPressed(cIBAProviderConsentAction&) {
    const bool fromGate = PageCalls::Active(kWho, cPage::AGE_GATE_SCREEN);
    const std::string p1 = fromGate ? "auto" : "manual";
    // Asked before the choices are stored, so the event describes the question as it stood when
    // the player answered.
    const std::string p2 = fromGate ? (VmSDK::mustShowGdprConsent() == 1 ? "initial" : "updated") : "settings";
    std::map<std::string, bool> choices;
    for (int g = 2; g < OptionCount() + 2; ++g) {
        engine::GameObject* option = GetGrandChild(g);
        auto* button = option ? option->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
        auto* action = button ? button->GetComponent<cIBAProviderConsentAction>() : nullptr;
        // Keyed by id: if two rows share one, the later row's tick decides for both.
        if (action) choices[action->m_ProviderId] = GetTickedState(g);
    }
    // The list is read again and only consentProvided is overwritten, so the providers' other
    // fields go back to the SDK as they came.
    if (std::optional<nlohmann::json> list = GetConsentList()) {
        nlohmann::json accepted = nlohmann::json::array(), forbidden = nlohmann::json::array();
        bool anyProvider = false;
        for (nlohmann::json& provider : *list) {
            if (!IsProvider(provider)) continue;
            anyProvider = true;
            const std::string id = provider["id"].get<std::string>();
            const auto choice = choices.find(id);
            if (choice == choices.end()) continue;  // not listed at this opening: left as it is
            provider["consentProvided"] = choice->second;
            (choice->second ? accepted : forbidden).push_back(id);
        }
        // Without a provider nothing is stored and no event goes out, yet the page still closes
        // and the gate still advances, so the player is not held here.
        if (anyProvider) {
            VmSDK::setGdprConsentProviders(list->dump());
            nlohmann::json data = {{"AuthorizedAdProv", accepted}, {"ForbiddenAdProv", forbidden}};
            if (const VmSDK::Text advertisingId = VmSDK::getDeviceAdvertisingId()) data["advertisingId"] = *advertisingId;
            VmSDK::addAndSendEvent("preferences-decision", "data-protection", p1, p2, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, data.dump(), false);
        }
    }
    PageCalls::Hide(kWho, cPage::G_D_P_R_SETTINGS_SCREEN);
    if (fromGate)
        if (cAgeGateScreen* gate = Main::AgeGateScreen.get()) gate->IBAConsentButton(cAgeGateScreen::eIBAConsent::LIST_SUBMITTED);
}
