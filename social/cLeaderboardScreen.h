#pragma once
// The island league leaderboard page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cLeaderboardScreen : public engine::Component {
public:
    void Awake() override;

    // True while the leaderboard runs its first-place sequence after a race.
    bool m_b1stPlaceLeaderboardSequence = false;
};
