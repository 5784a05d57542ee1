#pragma once
// The character select carousel. Registers itself in Main when created. What the page's buttons
// asked for is kept in the counters.
#include "engine/objects/Component.h"

class cCharacterSelectScreen : public engine::Component {
public:
    // Set to make the carousel move to the iron variant when it next opens.
    static inline bool moveToShowIronTavi = false;

    int m_nMoveLeftRequests = 0;
    int m_nMoveRightRequests = 0;
    int m_nSelectRequests = 0;
    int m_nUnlockRequests = 0;
    int m_nBorunPurchaseRequests = 0;
    int m_nSelvaPrincessSpawns = 0;
    int m_nCloseRequests = 0;
    // The carousel spot in the spotlight.
    int m_nSpotlightIndex = 0;

    void Awake() override;

    int GetSpotlightIndex() const { return m_nSpotlightIndex; }

    // Hides the character page and returns to the title state.
    void Close();
    // Move the spotlight one character left or right when no move is in progress.
    void MoveLeft();
    void MoveRight();
    // Equips the spotlighted character and closes the screen.
    void OnCharacterSelected();
    // Buys the spotlighted character for gems, or opens not-enough-gems with retry.
    void OnCharacterUnlock();
    // Moves the spotlight to the kung-fu variant and starts the real-money purchase of its pack.
    void OnCharacterPurchaseOfBorun();
    // Spawns every carousel character side by side and spotlights the princess variant.
    void SpawnSelvaPrincessCharacters();
};
