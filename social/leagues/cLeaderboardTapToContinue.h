#pragma once
// The tap after the leaderboard's first-place trophy: enabled by the prize clip once the trophy is
// presented; a touch that begins disables it and, when the leaderboard chest slot holds a chest,
// leaves the results and leaderboard pages and opens that chest (source FREE).
#include "engine/objects/Component.h"

class cLeaderboardTapToContinue : public engine::Component {
public:
    int m_nTaps = 0;
    void Awake() override { SetEnabled(false); }
    void Update() override;
};
