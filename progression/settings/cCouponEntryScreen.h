#pragma once
// The coupon code entry popup. Registers itself in Main when created.
#include <string>

#include "engine/objects/Component.h"

class cCouponEntryScreen : public engine::Component {
public:
    // The code typed, and the one submitted last.
    std::string m_Code;
    std::string m_SubmittedCode;
    bool m_bKeyboardOpen = false;

    void Awake() override;

    // Closes the coupon popup.
    void OnCloseButtonPressed();
    // Submits the typed code.
    void OnConvertButtonPressed();
    // Reopens the soft keyboard.
    void OnTextPressed();
};
