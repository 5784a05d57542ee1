#pragma once
// The daily play reward page. The reward days are built with the daily play manager; this
// keeps what the page was asked to do.
class cDailyPlayScreen {
public:
    // Collect animations started (each grants today's reward).
    int m_nCollectAnimations = 0;

    // Grants today's daily play reward and plays its collect animation.
    void StartCollectAnimation() { ++m_nCollectAnimations; }
};
