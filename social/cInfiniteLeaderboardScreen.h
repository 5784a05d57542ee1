#pragma once
// The infinite-mode leaderboard page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cInfiniteLeaderboardScreen : public engine::Component {
public:
    void Awake() override;
};
