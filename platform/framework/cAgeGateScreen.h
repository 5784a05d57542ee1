#pragma once
// The age gate and ad-consent question. Registers itself in Main when created. The answers given
// are kept in the fields.
#include <optional>

#include "engine/objects/Component.h"

class cAgeGateScreen : public engine::Component {
public:
    enum class eGender : int { MALE = 0, FEMALE = 1, NONE = 2 };
    enum class eIBAConsent : int { NO = 0, YES = 1 };

    int m_nBirthYearsSent = 0;
    std::optional<eGender> m_Gender;
    std::optional<eIBAConsent> m_IBAConsent;

    void Awake() override;

    // Sends the chosen birth year and moves to the next question.
    void SelectButton();
    // Sends the gender and moves on.
    void GenderButton(eGender gender);
    // Sets every ad-consent provider to the answer and closes the gate when it is open
    // (cGameManager::AgeGateClosed).
    void IBAConsentButton(eIBAConsent consent);
};
