#pragma once
// The rate-this-app prompt and its rules. Registers itself in Main when created. Without rules
// (m_bHasRules) the prompt is never due.
#include "engine/objects/Component.h"

namespace Brakken {

class cRateMeManager : public engine::Component {
public:
    enum class eRateMeStatus { NOT_ASKED, RATED, DENIED };
    eRateMeStatus m_Status = eRateMeStatus::NOT_ASKED;
    // Whether rate-me rules exist (authored with the scene).
    bool m_bHasRules = false;
    int m_nStoreRatingPagesOpened = 0;

    void Awake() override;

    // True when rate-me rules exist and pass (after stamping the time and build version asked).
    bool TryShowRateMePopupAndClearConditions();
    // Stores the rated status and opens the store rating page.
    void PlayerResponse_DoRateMe();
    // Stores the denied status.
    void PlayerResponse_DontRateMe();
};

}  // namespace Brakken
