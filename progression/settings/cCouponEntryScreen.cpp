#include "progression/settings/cCouponEntryScreen.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"

void cCouponEntryScreen::Awake() {
    Main::CouponEntryScreen = this;
    Main::ClassInitialised(this);
}

void cCouponEntryScreen::OnCloseButtonPressed() {
    m_bKeyboardOpen = false;
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::COUPON_ENTRY_POPUP_SCREEN);
}

void cCouponEntryScreen::OnConvertButtonPressed() { m_SubmittedCode = m_Code; }

void cCouponEntryScreen::OnTextPressed() { m_bKeyboardOpen = true; }

JETRACE_COMPONENT(cCouponEntryScreen)
