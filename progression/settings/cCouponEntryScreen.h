#pragma once
// The coupon code entry popup (COUPON_ENTRY_POPUP_SCREEN). Registers itself in Main when created.
//
// The code is typed on the soft keyboard. The keyboard opens on a single space, so that the
// first character typed can be read (and a refused one undone) before there is a code; from
// the first letter or digit on the keyboard's text is the code, upper-cased and cut to 20
// characters, and an edit that leaves no letter or digit is undone. Until the first character
// the display shows the empty code highlighted. The convert button sends the trimmed code to
// the coupon helper (a code of only spaces closes the popup).
#include <memory>
#include <string>
#include <string_view>

#include "core/utilities/cSpeedString.h"
#include "engine/objects/Component.h"

namespace engine {
class TouchScreenKeyboard;
}

class cCouponEntryScreen : public engine::Component {
public:
    int m_nMaxCodeCharacterCount = 20;
    // The accepted code, upper case.
    std::string m_Code;
    // What the code display shows (rich text).
    std::string m_CodeText;
    std::shared_ptr<engine::TouchScreenKeyboard> m_Keyboard;
    bool m_bCharacterEntered = false;
    bool m_bForceUpdateText = false;
    cSpeedString m_SpeedString{64};
    std::string m_HighlightHexColor = "#00DFFFAA";

    void Awake() override;
    void Update() override;
    // The popup is shown: an empty code, the keyboard open on a single space.
    void Shown();

    void OnCloseButtonPressed();
    void OnConvertButtonPressed();
    void OnTextPressed();
    // Hides the popup.
    void Close();
    // At least one letter or digit (ASCII) anywhere in the text.
    static bool WithinCodeCharacterSet(std::string_view text);

private:
    void OpenKeyboard(std::string text);
    void CloseKeyboard();
    void ShowCodeHighlighted();
};
