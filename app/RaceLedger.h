#pragma once
// One line per race, read from its results page once the page has counted the race up (or as
// the page is left): what it was, how each racer placed, and the coins, flags and chest the
// results showed (the standing too in infinite mode, the island league's move otherwise):
//   race 2: NORMAL on RUKO, track 1125 m, seed 7: the player 1st in 45.65 s, AI_1 2nd by its estimated
//   49.10 s, AI_2 did not finish; results: ...
// The track's length is where the player crossed the finish line (a tutorial track grows as it
// is raced), or the generated length when the player did not finish. It reads the race manager
// and the results page once a frame (a few fields).
#include <string>

#include "core/Enums.h"
#include "race/cRaceManager.h"

class cResultsScreen;

namespace app {

class Story;

class RaceLedger {
public:
    RaceLedger(Story& story, int seed) : m_Story(story), m_Seed(seed) {}
    void Frame();
    // Races whose results were counted up.
    int races() const { return m_Races; }

private:
    void Take(const cRaceManager& race);
    void Print(const cResultsScreen& results);

    Story& m_Story;
    int m_Seed;
    int m_Races = 0;
    cRaceManager::eRaceStates m_State = cRaceManager::eRaceStates::NONE;
    Enums::eIsland m_Island = Enums::eIsland::NONE;
    bool m_bPending = false, m_bResultsSeen = false;
    int m_RefreshesBefore = 0;
    // Where the player crossed the finish line in the race being run (< 0: not yet).
    float m_FinishZ = -1;
    std::string m_Line;
    std::string m_League;  // "league 12 → 9 on RUKO" (and the first place's chest); empty in infinite mode
    int m_Flags = 0, m_Standing = 0;
};

}  // namespace app
