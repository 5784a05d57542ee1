/*
 * Runs a page that asks for a birth year, a gender and an advertising consent, as far as the SDK
 * wants them, and passes the answers to it. ShowNextGate picks the next question from the current
 * one, ShowGate switches the page to it, and each answer method stores its answer and moves on or
 * calls Close. The year is chosen on an endless wheel made of a few rows that are moved from one
 * end to the other and relabelled. Scroll events, drags, arrow presses and Update share the
 * wheel's target and velocity, and OnScrollChanged alone decides which row is selected.
 */
#include "platform/framework/cAgeGateScreen.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/Log.h"
#include "presentation/audio/cAudioManager.h"
#include "platform/sdk/VmSDK.h"

JETRACE_COMPONENT(cAgeGateScreen)

namespace {

constexpr const char* kWho = "cAgeGateScreen";
constexpr float kHalfContent = 540.0f;     // half the wheel's content
constexpr float kSnapSpeed = 100.0f;       // below this speed the wheel snaps
constexpr float kEaseGain = 4.0f;          // the easing's speed per unit of distance
constexpr float kEaseBlend = 0.25f;        // how far each frame's speed moves toward it
constexpr float kHoldSeconds = 0.5f;       // before an arrow scrolls on
constexpr float kHoldSpeed = 400.0f;       // units a second while an arrow is held

// A link that leads to no object is skipped, so a page lacking some of these parts still works.
void SetActive(cAgeGateScreen::GameObjectLink& link, engine::GameObject& from, bool active) {
    if (engine::GameObject* g = link.Get(from)) g->SetActive(active);
}

// Names the missing text argument in the long SDK event calls, where several optional parameters
// of other types stand beside it.
VmSDK::Text Absent() { return std::nullopt; }

// The object of that name in the tree, inactive ones included.
engine::GameObject* FindNamed(engine::Transform& root, std::string_view name) {
    // Depth first, with the node itself tested before its children, so the first match from the
    // top wins.
    if (root.gameObject().name() == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::GameObject* found = FindNamed(*root.GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

void cAgeGateScreen::DeclareFields(engine::FieldTable<cAgeGateScreen>& f) {
    using S = cAgeGateScreen;
    f.Add("m_AgeHolders", &S::m_AgeHolders);
    f.Add("m_GenderHolders", &S::m_GenderHolders);
    f.Add("m_IBAHolders", &S::m_IBAHolders);
    f.Add("m_IBADescriptionAll", &S::m_IBADescriptionAll);
    f.Add("m_IBADescriptionNew", &S::m_IBADescriptionNew);
    f.Add("m_Content", &S::m_Content);
    f.Add("m_ScrollRect", &S::m_ScrollRect);
    f.Add("m_ScrollListElements", &S::m_ScrollListElements);
    f.Add("m_ElementFontSizeCurve", &S::m_ElementFontSizeCurve);
    f.Add("m_ElementAlphaCurve", &S::m_ElementAlphaCurve);
    f.Add("m_fElementSize", &S::m_fElementSize);
    f.Add("m_nElementCount", &S::m_nElementCount);
    f.Add("m_OKButton", &S::m_OKButton);
    f.Add("m_DisabledOKButton", &S::m_DisabledOKButton);
    f.Add("m_PreferencesLink", &S::m_PreferencesLink);
}

// ---------------------------------------------------------------- creation and showing

void cAgeGateScreen::Awake() { Initialise(); }
void cAgeGateScreen::OnAwake() { Initialise(); }

void cAgeGateScreen::Initialise() {
    // Both Awake and OnAwake lead here. Without this guard a second run would add the wheel and
    // button listeners twice, and each event would be handled twice.
    if (m_bInitialised) return;
    m_bInitialised = true;
    // The arrow buttons reach the page through this pointer.
    Main::AgeGateScreen = this;
    Main::ClassInitialised(this);
    // The distance a row jumps when it leaves one end of the wheel for the other.
    m_fContentSize = static_cast<float>(m_nElementCount) * m_fElementSize;
    engine::GameObject& self = gameObject();
    // Links are resolved once here with the page as the starting point; later code such as
    // ContentY reads them with the plain get().
    for (auto* holders : {&m_AgeHolders, &m_GenderHolders, &m_IBAHolders})
        for (GameObjectLink& link : *holders) link.Get(self);
    for (GameObjectLink* link : {&m_IBADescriptionAll, &m_IBADescriptionNew, &m_OKButton, &m_DisabledOKButton, &m_PreferencesLink})
        link->Get(self);
    m_Content.Get(self);
    for (RectLink& row : m_ScrollListElements) row.Get(self);
    if (engine::ui::ScrollRect* wheel = m_ScrollRect.Get(self)) {
        wheel->onValueChanged.AddListener([this](engine::Vector2 p) { OnScrollChanged(p); });
        wheel->onBeginDrag.AddListener([this] { OnDragStart(); });
        wheel->onEndDrag.AddListener([this] { OnDragEnd(); });
    }
    if (engine::GameObject* link = m_PreferencesLink.get())
        if (auto* button = link->GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { ShowIBAPreferences(); });
    // Searched from the root because the button need not lie under this page. It is both disabled
    // and hidden.
    if (engine::GameObject* privacy = FindNamed(*self.transform().root(), "PrivacyPolicy_Button")) {
        if (auto* button = privacy->GetComponent<engine::ui::Button>()) button->setInteractable(false);
        privacy->SetActive(false);
    }
}

void cAgeGateScreen::OnEnable() {
    // With nothing to ask the page closes on its first frame: a hide while it is still being
    // shown would leave it up, empty.
    m_bCloseAtNextFrame = !ShowNextGate(eGate::NONE);
    // Comes after ShowNextGate, which fills the rows when the age question is shown. This call
    // then gives them their first font size and alpha; with no rows filled it returns at once.
    OnScrollChanged({0, 0});
    VmSDK::SetNexoShowBanner();
}

// An SDK answer of 2 always asks. An answer of 1 asks only until the AGEGATE step is recorded as
// complete, which Close does, and a missing save record counts as not complete. Other answers
// never ask.
bool cAgeGateScreen::MustShowAgeGate() {
    switch (VmSDK::mustShowAgeGate()) {
        case 2: return true;
        case 1: {
            const auto* record = Main::SaveDataPlayer();
            return !record || !record->IsFTUETypeComplete(Enums::eFTUETypes::AGEGATE);
        }
        default: return false;
    }
}

// Gender is left out because it is asked only after the age question, so it can never be the sole
// reason to open the page.
bool cAgeGateScreen::HasQuestion() {
    if (MustShowAgeGate()) return true;
    const std::int32_t consent = VmSDK::mustShowGdprConsent();
    return consent == 1 || consent == 2;
}

// The argument is the question just answered, NONE at the start. The order is age, gender,
// consent, and a question that is not wanted falls through to the next test. False means nothing
// is left to ask, and the caller then closes the page.
bool cAgeGateScreen::ShowNextGate(eGate current) {
    if (current == eGate::NONE && MustShowAgeGate()) {
        VmSDK::addEvent("sharing-question", "app-features", Absent(), Absent(), std::nullopt, std::nullopt, Absent(), std::nullopt,
                        Absent(), false);
        ShowGate(eGate::AGE);
        return true;
    }
    if (current == eGate::AGE && VmSDK::mustShowGenderGate()) {
        VmSDK::addEvent("gender-question", "app-features", Absent(), Absent(), std::nullopt, std::nullopt, Absent(), std::nullopt,
                        Absent(), false);
        ShowGate(eGate::GENDER);
        return true;
    }
    // Consent is the last question, so nothing follows it whatever the SDK still answers.
    if (current == eGate::IBA || current == eGate::IBA_NEW) return false;
    const std::int32_t consent = VmSDK::mustShowGdprConsent();
    if (consent != 1 && consent != 2) return false;
    // An answer of 2 is an updated consent and shows the "new" description; 1 is the initial
    // consent. The event below uses the same split.
    const eGate gate = consent == 2 ? eGate::IBA_NEW : eGate::IBA;
    VmSDK::addAndSendEvent("consent-question", "data-protection", std::string("auto"),
                           std::string(consent == 2 ? "updated" : "initial"), std::nullopt, std::nullopt, Absent(), std::nullopt,
                           Absent(), false);
    ShowGate(gate);
    return true;
}

// Every holder is set on each call, on or off, so the parts of the previous question disappear
// without a separate step.
void cAgeGateScreen::ShowGate(eGate gate) {
    m_CurrentGate = gate;
    engine::GameObject& self = gameObject();
    const bool consent = gate == eGate::IBA || gate == eGate::IBA_NEW;
    for (GameObjectLink& link : m_AgeHolders) SetActive(link, self, gate == eGate::AGE);
    for (GameObjectLink& link : m_GenderHolders) SetActive(link, self, gate == eGate::GENDER);
    for (GameObjectLink& link : m_IBAHolders) SetActive(link, self, consent);
    SetActive(m_IBADescriptionAll, self, gate == eGate::IBA);
    SetActive(m_IBADescriptionNew, self, gate == eGate::IBA_NEW);
    // Swapping the descriptions can change the height of their container, so its layout is marked
    // for a rebuild. One parent is marked: that of the first description found.
    if (consent)
        if (engine::GameObject* description = m_IBADescriptionAll.get() ? m_IBADescriptionAll.get() : m_IBADescriptionNew.get())
            if (engine::Transform* parent = description->transform().parent())
                if (auto* rect = parent->gameObject().GetComponent<engine::ui::RectTransform>())
                    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    // The OK buttons confirm the wheel's year, so the other questions hide both of them and skip
    // the wheel setup below.
    if (gate != eGate::AGE) {
        SetActive(m_OKButton, self, false);
        SetActive(m_DisabledOKButton, self, false);
        return;
    }
    // Row 4 is placed at height 0 below and so starts in the centre. Setting it here also makes
    // the first OnScrollChanged see no change, so the wheel opens without a tick sound.
    m_nSelectedIndex = 4;
    if (engine::ui::RectTransform* content = m_Content.get()) content->setAnchoredPosition({0, 0});
    m_fTargetScroll = 0;
    SetVerticalVelocity(0);
    m_Years.clear();
    m_ElementsValues.clear();
    m_ElementsText.clear();
    const int year = engine::Clock::Now().Year();
    // In 2024 this gives 1924 to 2006 at indices 0 to 82, the marker -1 at 83, and 2007 to 2024 at
    // 84 to 101: 102 entries, with the marker between those who turn 18 this year and those who
    // are younger.
    for (int y = year - 100; y <= year - 18; ++y) m_Years.push_back(y);
    m_nCutoffIndex = static_cast<int>(m_Years.size());
    m_Years.push_back(-1);
    for (int y = year - 17; y <= year; ++y) m_Years.push_back(y);
    for (int r = 0; r < kRows && r < static_cast<int>(m_ScrollListElements.size()); ++r) {
        // Rows run downwards from later to earlier years. With the 2024 list, row 0 holds index 87
        // (2010), row 4 the marker at 83, and row 5 index 82 (2006).
        m_ElementsValues.push_back(m_nCutoffIndex + 4 - r);
        engine::ui::RectTransform* row = m_ScrollListElements[static_cast<size_t>(r)].get();
        if (row) row->setAnchoredPosition({0, static_cast<float>(4 - r) * m_fElementSize});
        // A null is stored for a row without a text, so the three row lists keep the same indices.
        m_ElementsText.emplace_back(row ? row->gameObject().GetComponentInChildren<engine::ui::Text>(true) : nullptr);
        SetRowText(r);
    }
    // The wheel opens on the marker, which cannot be confirmed: the greyed button shows.
    SetActive(m_OKButton, self, false);
    SetActive(m_DisabledOKButton, self, true);
}

// A row's value is an index into m_Years, not a year, so this has to be called after each change
// of the value.
void cAgeGateScreen::SetRowText(int row) {
    engine::ui::Text* text = m_ElementsText[static_cast<size_t>(row)].get();
    if (!text) return;
    const int year = m_Years[static_cast<size_t>(m_ElementsValues[static_cast<size_t>(row)])];
    text->setText(year == -1 ? std::string(kMarkerText) : std::to_string(year));
}

// Goes from row to list index to year. It gives -1 for the marker and also when no row is
// selected, and callers treat both as no usable answer.
int cAgeGateScreen::SelectedYear() const {
    if (m_nSelectedIndex < 0 || m_nSelectedIndex >= static_cast<int>(m_ElementsValues.size())) return -1;
    return m_Years[static_cast<size_t>(m_ElementsValues[static_cast<size_t>(m_nSelectedIndex)])];
}

// ---------------------------------------------------------------- the wheel

float cAgeGateScreen::ContentY() const {
    const engine::ui::RectTransform* content = m_Content.get();
    return content ? content->anchoredPosition().y : 0.0f;
}

// The selection is refreshed directly instead of waiting for the wheel's own event, so
// SelectButton can read the right year as soon as this returns.
void cAgeGateScreen::SetContentY(float y) {
    if (engine::ui::RectTransform* content = m_Content.get()) content->setAnchoredPosition({content->anchoredPosition().x, y});
    OnScrollChanged({0, 0});
}

float cAgeGateScreen::VerticalSpeed() const {
    const engine::ui::ScrollRect* wheel = m_ScrollRect.get();
    return wheel ? std::abs(wheel->velocity.y) : 0.0f;
}

void cAgeGateScreen::SetVerticalVelocity(float v) {
    if (engine::ui::ScrollRect* wheel = m_ScrollRect.get()) wheel->velocity.y = v;
}

void cAgeGateScreen::OnScrollChanged(engine::Vector2) {
    // Scroll events can arrive before the age question has filled the rows.
    if (m_ElementsValues.empty() || m_ScrollListElements.empty()) return;
    const int years = static_cast<int>(m_Years.size());
    const float contentY = ContentY();
    int candidate = -1;
    // A row has to lie closer to the centre than half the content to be picked at all. On a tie
    // the lower row index wins, because the test is strict.
    float best = 1.0f;
    const size_t rows = std::min(m_ElementsValues.size(), m_ScrollListElements.size());
    for (size_t i = 0; i < rows; ++i) {
        engine::ui::RectTransform* row = m_ScrollListElements[i].get();
        if (!row) continue;
        // The row's distance from the wheel's centre, positive above it.
        const float d = contentY + row->anchoredPosition().y;
        int& value = m_ElementsValues[i];
        // A row past the top edge moves to the bottom, where years are earlier, so its index drops
        // by the number of rows. Below 0 it wraps to the end of the list: with 102 entries, -3
        // becomes 99. A row past the bottom edge does the reverse. One correction is enough as
        // long as there are no more rows than list entries.
        if (d > kHalfContent) {
            row->setAnchoredPosition({row->anchoredPosition().x, row->anchoredPosition().y - m_fContentSize});
            value -= kRows;
            if (value < 0) value += years;
            SetRowText(static_cast<int>(i));
        } else if (d < -kHalfContent) {
            row->setAnchoredPosition({row->anchoredPosition().x, row->anchoredPosition().y + m_fContentSize});
            value += kRows;
            if (value >= years) value -= years;
            SetRowText(static_cast<int>(i));
        }
        // Uses the distance from before a move, so a row that has just jumped has t above 1 and
        // cannot be selected in this pass.
        const float t = std::abs(d) / kHalfContent;
        if (engine::ui::Text* text = m_ElementsText[i].get()) {
            engine::Color c = text->color();
            c.a = m_ElementAlphaCurve.Evaluate(t);
            text->setColor(c);
            // The curve holds size in hundredths: 0.5 gives a font size of 50.
            text->setFontSize(static_cast<int>(std::lround(m_ElementFontSizeCurve.Evaluate(t) * 100.0f)));
        }
        if (t < best) {
            best = t;
            candidate = static_cast<int>(i);
        }
    }
    // Scrolling within the same row ends here, so the sound and the button switch happen once per
    // row crossed, not on each scroll event.
    if (candidate < 0 || candidate == m_nSelectedIndex) return;
    m_nSelectedIndex = candidate;
    if (cAudioManager* audio = Main::AudioManager.get())
        audio->TryPlaySound(cAudioManager::SCROLL_TICK, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
    // Exactly one of the two buttons is shown: the working one for a year, the greyed one for the
    // marker.
    const bool marker = SelectedYear() == -1;
    engine::GameObject& self = gameObject();
    SetActive(m_OKButton, self, !marker);
    SetActive(m_DisabledOKButton, self, marker);
}

void cAgeGateScreen::Update() {
    if (m_bCloseAtNextFrame) {
        m_bCloseAtNextFrame = false;
        Close();
        return;
    }
    // While a finger holds the wheel, neither the easing nor an arrow may set its velocity.
    if (m_bDragging) return;
    if (m_bGoToTarget) {
        if (engine::ui::ScrollRect* wheel = m_ScrollRect.get()) {
            // Only the velocity is set here. From rest and 100 units away, toward is 400 and the
            // first frame's velocity 100. The blend is per frame and the aim shrinks with the
            // distance, so the wheel slows down as it nears the row.
            const float toward = (m_fTargetScroll - ContentY()) * kEaseGain;
            wheel->velocity.y += (toward - wheel->velocity.y) * kEaseBlend;
        }
    } else if (VerticalSpeed() < kSnapSpeed) {
        CalculateTargetScroll();
    }
    // Comes after the easing so that a long hold overrides the velocity just set. For the first
    // half second the easing alone carries the wheel to the next row; after that it runs at 400 a
    // second. Both arrows held together give 0.
    if (m_bUpButtonPressed || m_bDownButtonPressed) {
        m_fDirectionButtonPressedTimer -= engine::Time::deltaTime();
        if (m_fDirectionButtonPressedTimer <= 0)
            SetVerticalVelocity(static_cast<float>((m_bDownButtonPressed ? 1 : 0) - (m_bUpButtonPressed ? 1 : 0)) * kHoldSpeed);
    }
}

// Finds the row boundary nearest to the current position. With rows of 100 units, 149 gives 100,
// 150 gives 200 and -150 gives -200. The element size must not be 0.
void cAgeGateScreen::CalculateTargetScroll() {
    m_fTargetScroll = std::round(ContentY() / m_fElementSize) * m_fElementSize;  // std::round: halves away from zero
    m_bGoToTarget = true;
}

void cAgeGateScreen::OnDragStart() {
    m_bDragging = true;
    // Drops the old target, so the wheel does not pull back to it once the finger lifts.
    m_bGoToTarget = false;
}

void cAgeGateScreen::OnDragEnd() {
    m_bDragging = false;
    // A slow release snaps at once. A fast one keeps its speed, and Update picks the target when
    // the wheel has slowed down.
    if (VerticalSpeed() < kSnapSpeed)
        CalculateTargetScroll();
    else
        m_bGoToTarget = false;
}

// Aims one row from the nearest row, not from the previous target. With rows of 100 units, a
// second press at -40 aims at -100 again, while one at -60 aims at -200. Up leads to later years.
void cAgeGateScreen::OnUpButtonPressed() {
    CalculateTargetScroll();
    m_fTargetScroll -= m_fElementSize;
    m_bUpButtonPressed = true;
    m_fDirectionButtonPressedTimer = kHoldSeconds;
}

void cAgeGateScreen::OnUpButtonReleased() {
    m_bUpButtonPressed = false;
    // After a short press the timer is still above 0 and the one-row target stands. After a long
    // hold that target is far behind, so the nearest row replaces it.
    if (m_fDirectionButtonPressedTimer <= 0) CalculateTargetScroll();
}

// The mirror of the up arrow: a larger content position brings the lower rows, with earlier years,
// to the centre.
void cAgeGateScreen::OnDownButtonPressed() {
    CalculateTargetScroll();
    m_fTargetScroll += m_fElementSize;
    m_bDownButtonPressed = true;
    m_fDirectionButtonPressedTimer = kHoldSeconds;
}

void cAgeGateScreen::OnDownButtonReleased() {
    m_bDownButtonPressed = false;
    if (m_fDirectionButtonPressedTimer <= 0) CalculateTargetScroll();
}

// ---------------------------------------------------------------- the answers

void cAgeGateScreen::SelectButton() {
    // The wheel may still be moving when OK is pressed, so it is stopped and put exactly on the
    // nearest row before the year is read.
    SetVerticalVelocity(0);
    m_bGoToTarget = false;
    CalculateTargetScroll();
    // Cleared again because CalculateTargetScroll sets it; the jump below leaves nothing to ease.
    m_bGoToTarget = false;
    SetContentY(m_fTargetScroll);
    const int year = SelectedYear();
    // The jump may have landed on the marker. The page then stays open and nothing is sent.
    if (year == -1) return;
    // Sent before ShowNextGate asks the SDK about gender and consent, so the SDK knows the year
    // when it answers.
    VmSDK::setUserBirthYear(year);
    if (!ShowNextGate(eGate::AGE)) Close();
}

// A choice other than MALE or FEMALE is sent as None, and the page moves on in the same way.
void cAgeGateScreen::GenderButton(eGender gender) {
    const VmSDK::AgeGateGender sent = gender == eGender::MALE     ? VmSDK::AgeGateGender::Male
                                      : gender == eGender::FEMALE ? VmSDK::AgeGateGender::Female
                                                                  : VmSDK::AgeGateGender::None;
    VmSDK::setUserGender(sent);
    if (!ShowNextGate(eGate::GENDER)) Close();
}

// An answer other than YES or NO stores nothing and only closes the page.
void cAgeGateScreen::IBAConsentButton(eIBAConsent consent) {
    if (consent == eIBAConsent::YES || consent == eIBAConsent::NO) {
        const bool yes = consent == eIBAConsent::YES;
        // Read before the answer is stored, so that the event names the question that was on
        // screen.
        const std::int32_t question = VmSDK::mustShowGdprConsent();
        const VmSDK::Text text = VmSDK::getGdprConsentProviders(1);
        if (text && !text->empty()) {
            // Only objects with a text "id" are providers; anything else in the list is left as it is.
            nlohmann::json providers = nlohmann::json::parse(*text, nullptr, false);
            nlohmann::json ids = nlohmann::json::array();
            if (providers.is_array())
                for (nlohmann::json& provider : providers) {
                    if (!provider.is_object() || !provider.contains("id") || !provider["id"].is_string()) continue;
                    ids.push_back(provider["id"]);
                    // Changes the entry inside the list, so the SDK gets back its whole list with
                    // its other fields intact.
                    provider["consentProvided"] = yes;
                }
            if (ids.empty()) {
                engine::Log::Warning("[cAgeGateScreen] The SDK's consent providers hold no provider with an id: nothing is sent");
            } else {
                VmSDK::setGdprConsentProviders(providers.dump());
                // The decision is recorded against the advertising id, declined as well as accepted.
                nlohmann::json data = {{"AuthorizedAdProv", yes ? ids : nlohmann::json::array()},
                                       {"ForbiddenAdProv", yes ? nlohmann::json::array() : ids}};
                // The two lists above split by the answer: for ids a and b, a yes authorizes both
                // and forbids none, and a no does the opposite. Without an advertising id the key
                // is left out.
                if (const VmSDK::Text advertisingId = VmSDK::getDeviceAdvertisingId()) data["advertisingId"] = *advertisingId;
                VmSDK::addAndSendEvent("consent-decision", "data-protection", std::string("auto"),
                                       std::string(question == 1 ? "initial" : "updated"), std::nullopt, std::nullopt,
                                       std::string(yes ? "accept" : "decline"), std::nullopt, data.dump(), false);
            }
        }
    }
    // Reached on every path, so a missing or unreadable provider list does not keep the player on
    // this page.
    Close();
}

// The event is sent only while a consent question is open, but the settings page is shown in any
// case. The current gate is left as it is.
void cAgeGateScreen::ShowIBAPreferences() {
    const std::int32_t consent = VmSDK::mustShowGdprConsent();
    if (consent == 1 || consent == 2)
        VmSDK::addAndSendEvent("preferences-question", "data-protection", std::string("auto"),
                               std::string(consent == 2 ? "updated" : "initial"), std::nullopt, std::nullopt, Absent(),
                               std::nullopt, Absent(), false);
    PageCalls::Show(kWho, cPage::G_D_P_R_SETTINGS_SCREEN);
}

void cAgeGateScreen::Close() {
    // Saved only the first time, when the step is not yet complete. This also holds when the page
    // closes without a question, and it is what stops an SDK answer of 1 from asking for the age
    // again.
    if (auto* record = Main::SaveDataPlayer(); record && !record->IsFTUETypeComplete(Enums::eFTUETypes::AGEGATE)) {
        record->SetFTUETypeComplete(Enums::eFTUETypes::AGEGATE, true);
        if (auto* saves = Main::SaveDataManager.get()) saves->SaveGame();
    }
    m_CurrentGate = eGate::NONE;
    PageCalls::Hide(kWho, cPage::AGE_GATE_SCREEN);
    // Told last, when the save is done and the page has been asked to hide.
    if (cGameManager* game = Main::GameManager.get()) game->AgeGateClosed();
}
