/*
 * Tracks the name popup: pressing the text marks the keyboard open, and closing clears that mark
 * and hides the page. Confirming copies m_Name to m_SubmittedName and leaves the page as it is.
 */
#include "social/cNameEntryScreen.h"

#include "core/Main.h"
#include "core/cPage.h"
#include "core/cUIManager.h"
#include "engine/ComponentType.h"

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
