#include "social/profile/cNameEntryScreen.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"

void cNameEntryScreen::Awake() {
    Main::NameEntryScreen = this;
    Main::ClassInitialised(this);
}

void cNameEntryScreen::OnCloseButtonPressed() {
    m_bKeyboardOpen = false;
    if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(cPage::NAME_ENTRY_POPUP_SCREEN);
}

void cNameEntryScreen::OnConfirmButtonPressed() { m_SubmittedName = m_Name; }

void cNameEntryScreen::OnTextPressed() { m_bKeyboardOpen = true; }

JETRACE_COMPONENT(cNameEntryScreen)
