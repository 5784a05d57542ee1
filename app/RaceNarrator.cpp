/*
 * Tells a race by comparing the race manager's fields with what was last told. Frame handles a
 * change of state first, then the countdown's window, then new finishes and last the timed report,
 * so the lines of one frame come out in that order. m_Finished and m_NextReport start afresh with
 * the countdown, or with the start when no countdown was seen.
 */
#include "app/RaceNarrator.h"

#include <cstdio>
#include <ostream>
#include <string_view>

#include "app/Story.h"
#include "app/StoryWords.h"
#include "core/Main.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "social/leagues/cMultiplayerManager.h"

namespace app {
namespace {

using eRaceStates = cRaceManager::eRaceStates;

int Opponents() {
    const cAIManager* ai = Main::AIManager.get();
    return ai ? ai->m_nActivePlayers : 0;
}

// An empty text means the window is not worth a line; Frame checks for it but still remembers the
// window.
std::string_view WindowWords(Enums::eSpeedStartStates window) {
    switch (window) {
        case Enums::eSpeedStartStates::EARLY_BURNOUT: return "too early: a press now burns out";
        case Enums::eSpeedStartStates::GOOD: return "a press now gives a good start";
        case Enums::eSpeedStartStates::GREAT: return "a press now gives a great start";
        case Enums::eSpeedStartStates::TOO_LATE: return "too late for a start boost";
        default: return {};
    }
}

}  // namespace

void RaceNarrator::Frame() {
    const cRaceManager* race = Main::RaceManager.get();
    if (!race || !m_Story.told()) return;
    const eRaceStates state = race->m_RaceState;
    const cPlayerController* human = race->m_PlayerController.get();
    if (state != m_State) {
        if (state == eRaceStates::ON_YOUR_MARKS) {
            std::ostream& line = m_Story.Line() << "race set up: " << words::Count(Opponents(), "opponent");
            // The opponents by name and country code.
            if (const cMultiplayerManager* players = Main::MultiplayerManager.get(); players && Opponents() > 0) {
                const char* separator = " (";
                for (auto who : {Enums::eAIPlayers::AI_1, Enums::eAIPlayers::AI_2}) {
                    // The enum value is compared with the number of opponents, so the list ends at
                    // the first one this race does not have.
                    if (static_cast<int>(who) >= Opponents()) break;
                    const auto& data = players->GetPlayerData(who);
                    line << separator << words::Racer(who) << " " << data.name << " of " << data.countryCode;
                    separator = ", ";
                }
                line << ")";
            }
            line << ", a track of " << race->m_nTrackLength << " m; the countdown runs\n";
            // Without this, a window left over from the last race could equal the first one of
            // this countdown, which would then go untold.
            m_Window = Enums::eSpeedStartStates::NOT_REGISTERING_INPUT;
            m_NextReport = kReportEverySeconds;
            m_Finished = 0;
        } else if (state == eRaceStates::RACING) {
            const bool counted = m_State == eRaceStates::ON_YOUR_MARKS;
            m_Story.Line() << "the race starts" << (counted ? "" : " at once, without a countdown") << "\n";
            // After a countdown these two were already reset when the race was set up.
            if (!counted) {
                m_NextReport = kReportEverySeconds;
                m_Finished = 0;
            }
        } else if (state == eRaceStates::COMPLETING) {
            m_Story.Line() << "the race is complete after " << words::Seconds(race->m_fRacingTime) << " of racing\n";
        }
        m_State = state;
    }
    if (state == eRaceStates::ON_YOUR_MARKS && human && human->m_CurrentSpeedStartState != m_Window) {
        m_Window = human->m_CurrentSpeedStartState;
        if (std::string_view text = WindowWords(m_Window); !text.empty()) m_Story.Line() << "countdown: " << text << "\n";
    }
    if (state != eRaceStates::RACING && state != eRaceStates::COMPLETING) return;
    // m_Finished is both the number of finishes told and the next slot to look at. The loop goes
    // on until a free slot, so two racers finishing in one frame both get their line, the first as
    // place m_Finished + 1. COMPLETING is included so that finishes first seen in that state are
    // told too.
    for (; m_Finished < cRaceManager::RACERS; ++m_Finished) {
        const Enums::eAIPlayers who = race->m_FinalRacePositions[static_cast<size_t>(m_Finished)];
        if (who == cRaceManager::FREE_FINISH_SLOT) break;
        m_Story.Line() << words::Racer(who) << " finishes " << words::Place(m_Finished + 1) << " after "
                       << words::Seconds(race->GetFinalRaceTime(who)) << "\n";
    }
    if (state == eRaceStates::RACING && race->m_fRacingTime >= m_NextReport) Report(*race);
}

void RaceNarrator::Report(const cRaceManager& race) {
    // Counted from the time the report was due, not from now: a report at 5.02 s puts the next at
    // 10 s, so the small delays do not add up.
    m_NextReport += kReportEverySeconds;
    std::ostream& line = m_Story.Line() << "race " << words::Seconds(race.m_fRacingTime) << ":";
    const char* separator = " ";
    for (int slot = 0; slot < cRaceManager::RACERS; ++slot) {
        const cPlayerController* racer = race.m_PlayerControllers[static_cast<size_t>(slot)].get();
        // The human always; an opponent when the race has that many.
        if (!racer || (slot > 0 && slot > Opponents())) continue;
        const Enums::eAIPlayers who = slot == 0 ? Enums::eAIPlayers::NOT_SET : static_cast<Enums::eAIPlayers>(slot - 1);
        char distance[32];
        // Formatted apart, so the story's stream keeps its own number format.
        std::snprintf(distance, sizeof distance, "%.1f m", racer->transform().localPosition().z);
        line << separator << words::Racer(who) << " " << distance << " " << words::Place(race.GetCurrentPosition(who));
        separator = ", ";
    }
    line << "\n";
}

}  // namespace app
