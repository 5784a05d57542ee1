/*
 * Takes a coupon code from the on-screen keyboard and hands it to the coupon helper. Shown resets
 * the entry and opens the keyboard on a placeholder space; Update then polls the keyboard each
 * frame, first waiting for a usable character and afterwards mirroring the text into m_Code in
 * upper case. m_bCharacterEntered separates these two phases and also decides what a reopened
 * keyboard starts with. Converting closes the keyboard before the code is checked and passed on.
 */
#include "progression/settings/cCouponEntryScreen.h"

#include <algorithm>

#include "core/Main.h"
#include "core/ui/KeyboardEntry.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cUIManager.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Utf8.h"
#include "platform/sdk/VmSDK.h"
#include "progression/settings/cCouponHelper.h"

namespace {

constexpr const char* kWho = "cCouponEntryScreen";
constexpr const char* kSpace = KeyboardEntry::kLeadingSpace;

// Upper case of the ASCII letters; other characters stay.
std::string UpperCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return out;
}

}  // namespace

void cCouponEntryScreen::Awake() {
    Main::CouponEntryScreen = this;
    Main::ClassInitialised(this);
}

bool cCouponEntryScreen::WithinCodeCharacterSet(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// While a keyboard is active the call is ignored and its text dropped. Updates are switched back
// on because Update lets the component go idle once there is no keyboard.
void cCouponEntryScreen::OpenKeyboard(std::string text) {
    if (m_Keyboard && m_Keyboard->active()) return;
    m_Keyboard = engine::TouchScreenKeyboard::Open(std::move(text), engine::TouchScreenKeyboard::eType::ASCII_CAPABLE);
    SetUpdateIdle(false);
}

void cCouponEntryScreen::CloseKeyboard() {
    if (m_Keyboard) m_Keyboard->setActive(false);
    m_Keyboard.reset();
}

void cCouponEntryScreen::ShowCodeHighlighted() {
    m_CodeText = KeyboardEntry::Highlighted(m_SpeedString, m_HighlightHexColor, m_Code);
}

void cCouponEntryScreen::Shown() {
    m_bCharacterEntered = false;
    m_Code.clear();
    OpenKeyboard(kSpace);
    ShowCodeHighlighted();
    engine::TouchScreenKeyboard::setHideInput(true);
}

void cCouponEntryScreen::Update() {
    // The helper goes first: while it returns true, the keyboard is not read in that frame.
    if (cCouponHelper* coupons = Main::CouponHelper.get(); coupons && coupons->UpdateCouponConversionScreen()) return;
    if (!m_Keyboard) {
        // Nothing to do until a keyboard opens or the conversion page is shown.
        if (cUIManager* ui = Main::UIManager.get()) ui->IdleUntilShown(*this, {cPage::COUPON_CONVERSION_SCREEN});
        return;
    }
    if (!m_bCharacterEntered) {
        // Any difference from the lone space counts as input. If it holds nothing usable, the
        // space is put back and the wait goes on.
        if (m_Keyboard->text() != kSpace) {
            const std::string typed = KeyboardEntry::FirstTyped(m_Keyboard->text());
            if (WithinCodeCharacterSet(typed)) {
                m_Keyboard->setText(UpperCase(typed));
                m_bCharacterEntered = true;
                // Forces the block below to run in this frame even if the text equals m_Code, so
                // plain text replaces the highlighted one.
                m_bForceUpdateText = true;
            } else {
                m_Keyboard->setText(kSpace);
            }
        }
        if (!m_bCharacterEntered) {
            if (m_Keyboard->done()) CloseKeyboard();
            return;
        }
    }
    if (m_Keyboard->text() != m_Code || m_bForceUpdateText) {
        // Cut first, then written back to the keyboard, so both hold the same text. With room for
        // four characters, "ab12" becomes "AB12" in both, and the next frame finds no difference
        // and skips this block.
        const std::string text = engine::Utf8::Left(m_Keyboard->text(), static_cast<std::size_t>(m_nMaxCodeCharacterCount));
        // Empty text is accepted so that the code can be deleted completely. A refused text leaves
        // m_Code unchanged, and the keyboard is set back to it.
        if (text.empty() || WithinCodeCharacterSet(text)) m_Code = UpperCase(text);
        m_Keyboard->setText(m_Code);
        m_CodeText = m_Code;
        m_bForceUpdateText = false;
    }
    if (m_Keyboard->done()) CloseKeyboard();
}

void cCouponEntryScreen::OnTextPressed() {
    if (!m_bCharacterEntered) {
        OpenKeyboard(kSpace);
        ShowCodeHighlighted();
    } else {
        // Resumes from the existing code, which may be empty if the player deleted it all; the
        // placeholder space does not return until Shown resets the entry.
        OpenKeyboard(m_Code);
    }
}

void cCouponEntryScreen::Close() { PageCalls::Hide(kWho, cPage::COUPON_ENTRY_POPUP_SCREEN); }

void cCouponEntryScreen::OnCloseButtonPressed() {
    CloseKeyboard();
    Close();
}

void cCouponEntryScreen::OnConvertButtonPressed() {
    CloseKeyboard();
    m_Code = engine::Utf8::Trim(m_Code);
    if (m_Code.empty()) {
        Close();
        return;
    }
    // When offline the page stays open and m_Code is kept, so the player can press convert again
    // once connected.
    if (!VmSDK::isOnline()) {
        PageCalls::Show(kWho, cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    if (cCouponHelper* coupons = LiveCheck::Need(Main::CouponHelper, kWho, "CouponHelper")) coupons->StartConversion(m_Code);
}

JETRACE_COMPONENT(cCouponEntryScreen)
