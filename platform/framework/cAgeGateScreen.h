#pragma once
// The age gate: the page AGE_GATE_SCREEN asks, one after another, the questions the maker's SDK
// says must be asked: the birth year (on an endless wheel of years), the gender, and whether the
// player accepts personalised advertising (a first or an updated question). Each answer goes to
// the SDK (and into an analytics event where the SDK asks for one); when no question is left the
// page closes, the tutorial step AGEGATE is marked done and saved, and the game manager takes over
// (cGameManager::AgeGateClosed).
//
// The component sits on the page's content and registers in Main when the page is created. The
// wheel has 9 rows of 120 units in a content of 1,080; the rows move round as the content
// scrolls, so the 102 years (100 years back to this one, with the marker "- - - -" between the
// adult and the minor years) never end. It snaps to the nearest row (a half away from zero); an
// arrow held for 0.5 s scrolls at 400 units a second; a tap moves one row; each row reaching the
// centre ticks (SCROLL_TICK). The row curves (font size and alpha by distance from the centre) are
// authored with the page.
#include <string>
#include <vector>

#include "core/ui/IAwake.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

class cAgeGateScreen : public engine::Component, public IAwake {
public:
    enum class eGate : int { NONE = 0, AGE = 1, GENDER = 2, IBA = 3, IBA_NEW = 4 };
    enum class eGender : int { MALE = 0, FEMALE = 1, NONE = 2 };
    enum class eIBAConsent : int { NO = 0, YES = 1, LIST_SUBMITTED = 2 };

    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using RectLink = engine::ui::ObjectLink<engine::ui::RectTransform>;

    static constexpr const char* kMarkerText = "- - - -";
    static constexpr int kRows = 9;

    std::vector<GameObjectLink> m_AgeHolders, m_GenderHolders, m_IBAHolders;
    GameObjectLink m_IBADescriptionAll, m_IBADescriptionNew;
    RectLink m_Content;
    engine::ui::ObjectLink<engine::ui::ScrollRect> m_ScrollRect;
    std::vector<RectLink> m_ScrollListElements;
    std::vector<engine::ObjectRef<engine::ui::Text>> m_ElementsText;
    std::vector<int> m_ElementsValues;
    std::vector<int> m_Years;
    int m_nCutoffIndex = 0;
    engine::AnimationCurve m_ElementFontSizeCurve, m_ElementAlphaCurve;
    float m_fElementSize = 120.0f;
    int m_nElementCount = kRows;
    float m_fContentSize = 0.0f;
    float m_fTargetScroll = 0.0f;
    bool m_bDragging = false, m_bGoToTarget = false;
    int m_nSelectedIndex = 4;
    bool m_bDownButtonPressed = false, m_bUpButtonPressed = false;
    float m_fDirectionButtonPressedTimer = 0.0f;
    engine::Color m_Color{1, 1, 1, 1};
    GameObjectLink m_OKButton, m_DisabledOKButton;
    // The link in the consent text that opens the provider list (a plain button).
    GameObjectLink m_PreferencesLink;
    // The question on screen.
    eGate m_CurrentGate = eGate::NONE;

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;
    static void DeclareFields(engine::FieldTable<cAgeGateScreen>& f);

    // 2: always; 1: while the tutorial step AGEGATE is not done; else never.
    static bool MustShowAgeGate();
    // Whether the SDK has any question for the player (the age or consent question).
    static bool HasQuestion();

    // Buttons.
    void SelectButton();
    void GenderButton(eGender gender);
    void IBAConsentButton(eIBAConsent consent);
    void OnUpButtonPressed();
    void OnUpButtonReleased();
    void OnDownButtonPressed();
    void OnDownButtonReleased();
    // The wheel's drag and value change (the position is not used).
    void OnDragStart();
    void OnDragEnd();
    void OnScrollChanged(engine::Vector2 position);
    // From the link in the consent text.
    void ShowIBAPreferences();

    void Close();
    // Shows the question after `current`; false when none is left.
    bool ShowNextGate(eGate current);
    void ShowGate(eGate gate);
    void CalculateTargetScroll();

    // The year of the wheel's centre row (-1 for the marker).
    int SelectedYear() const;

private:
    void Initialise();
    float ContentY() const;
    void SetContentY(float y);
    float VerticalSpeed() const;
    void SetVerticalVelocity(float v);
    void SetRowText(int row);
    bool m_bInitialised = false;
    bool m_bCloseAtNextFrame = false;
};
