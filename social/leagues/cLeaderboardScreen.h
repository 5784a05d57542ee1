#pragma once
// The island league leaderboard page. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cLeaderboardScreen : public engine::Component {
public:
    void Awake() override;

    // The league shown and the player's standings before and after the race (the league's
    // standing calculation hands them over before the page is shown).
    void SetupPlayerLeaguePosition(Enums::eIsland league, int nOldPosition, int nNewPosition);

    Enums::eIsland m_League = Enums::eIsland::NONE;
    int m_nOldLeaguePosition = 0;
    int m_nNewLeaguePosition = 0;
    // True while the leaderboard runs its first-place sequence after a race.
    bool m_b1stPlaceLeaderboardSequence = false;
};
