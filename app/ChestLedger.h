#pragma once
// One line per chest opened in a session, printed with the races' lines, what it was, where it
// came from and what it granted:
//   chest 1: FTUE from SLOT_1 by FREE: 120 coins, 0 gems, cards JETSKI_1 x2, JETSKI_5 x1 new
// and the chest slots as the session ends, for the summary:
//   waiting FTUE, -, -; main SILVER 3600 s left; free FREE; race RACE, -; flags 2 of 10
#include <string>

#include "data/save/cSaveDataComponent_Player.h"
#include "engine/utilities/Subscription.h"

namespace app {

class Story;

class ChestLedger {
public:
    explicit ChestLedger(Story& story);
    ChestLedger(const ChestLedger&) = delete;
    ChestLedger& operator=(const ChestLedger&) = delete;

    // The chest slots of the record (the main chest's time left read from the metagame manager).
    static std::string SlotsText(const cSaveDataComponent_Player::cSaveDataPlayer& record);

private:
    Story& m_Story;
    int m_Opened = 0;
    engine::Subscription m_Watch;
};

}  // namespace app
