#pragma once
// The infinite-mode leaderboard page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cInfiniteLeaderboardScreen : public engine::Component {
public:
    void Awake() override;

    // True: the player is at place 100 or beyond (the panel shows the "100+" text instead of
    // the place); false the reverse.
    void SetPlayer100Test(bool last) { m_bPlayerAt100OrBeyond = last; }
    bool m_bPlayerAt100OrBeyond = false;
    // The standings the page animates between after an infinite-mode run.
    int m_nOldStanding = 0;
    int m_nNewStanding = 0;
};
