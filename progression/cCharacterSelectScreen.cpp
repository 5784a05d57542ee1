/*
 * Records each request made of the screen in its own counter. Closing is the one request that does
 * more: it hides the page and then sends the game to the title screen.
 */
#include "progression/cCharacterSelectScreen.h"

#include "core/LiveCheck.h"
#include "core/Main.h"
#include "core/PageCalls.h"
#include "core/cGameManager.h"
#include "engine/ComponentType.h"

void cCharacterSelectScreen::Awake() {
    Main::CharacterSelectScreen = this;
    Main::ClassInitialised(this);
}

void cCharacterSelectScreen::Close() {
    ++m_nCloseRequests;
    PageCalls::Hide("cCharacterSelectScreen", cPage::CHARACTER_SELECT_SCREEN);
    // Without a game manager the page is still hidden and the request counted, but the game state
    // stays as it is.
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
