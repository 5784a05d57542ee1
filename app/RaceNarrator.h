#pragma once
// The race as a watcher follows it: the race set up, the countdown's start windows, the start,
// every few seconds of race time each racer's distance and place, each finish, the end. It reads
// the race manager once a frame (a few fields); it formats only what it tells.
#include "core/Enums.h"
#include "race/cRaceManager.h"

namespace app {

class Story;

class RaceNarrator {
public:
    static constexpr float kReportEverySeconds = 5.0f;

    explicit RaceNarrator(Story& story) : m_Story(story) {}
    void Frame();

private:
    void Report(const cRaceManager& race);

    Story& m_Story;
    cRaceManager::eRaceStates m_State = cRaceManager::eRaceStates::NONE;
    Enums::eSpeedStartStates m_Window = Enums::eSpeedStartStates::NOT_REGISTERING_INPUT;
    float m_NextReport = kReportEverySeconds;
    int m_Finished = 0;
};

}  // namespace app
