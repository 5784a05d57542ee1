#pragma once
// Daily play rewards. Registers itself in Main when created; the reward days are built on this.
#include "engine/objects/Component.h"
#include "progression/cDailyPlayScreen.h"

class cDailyPlayManager : public engine::Component {
public:
    int m_nRewardsConsumed = 0;
    // The daily play reward page.
    cDailyPlayScreen m_DailyPlayScreen;

    void Awake() override;
    // The daily celebration is over: back to the title when the reward was collected (a chest
    // day advances the day and puts its chest into the daily-play slot).
    void RewardConsumed();
};
