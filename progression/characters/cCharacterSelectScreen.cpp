#include "progression/characters/cCharacterSelectScreen.h"

#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/flow/cGameManager.h"
#include "engine/objects/ComponentType.h"

void cCharacterSelectScreen::Awake() {
    Main::CharacterSelectScreen = this;
    Main::ClassInitialised(this);
}

void cCharacterSelectScreen::Close() {
    ++m_nCloseRequests;
    PageCalls::Hide("cCharacterSelectScreen", cPage::CHARACTER_SELECT_SCREEN);
    if (cGameManager* game = LiveCheck::Need(Main::GameManager, "cCharacterSelectScreen", "GameManager"))
        game->StartState(cGameManager::TITLE_SCREEN);
}

void cCharacterSelectScreen::MoveLeft() { ++m_nMoveLeftRequests; }
void cCharacterSelectScreen::MoveRight() { ++m_nMoveRightRequests; }
void cCharacterSelectScreen::OnCharacterSelected() { ++m_nSelectRequests; }
void cCharacterSelectScreen::OnCharacterUnlock() { ++m_nUnlockRequests; }
void cCharacterSelectScreen::OnCharacterPurchaseOfBorun() { ++m_nBorunPurchaseRequests; }
void cCharacterSelectScreen::SpawnSelvaPrincessCharacters() { ++m_nSelvaPrincessSpawns; }

JETRACE_COMPONENT(cCharacterSelectScreen)
