/*
 * Follows the race state frame by frame and turns a finished, booked race into one story line.
 * Frame notes the island and the results page's refresh count as a race begins; Take copies the
 * race's figures when the state turns FINISHED; Print adds what the results page shows. m_bPending
 * joins the two halves: Take sets it and Print clears it, so a race taken is counted at most once.
 */
#include "app/RaceLedger.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "app/Story.h"
#include "app/StoryWords.h"
#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/EnumNames.h"
#include "presentation/results/cResultsScreen.h"
#include "race/ai/cAIManager.h"
#include "progression/title/cTitleScreen.h"
#include "race/racer/cPlayerController.h"
#include "social/leagues/cLeaderboardScreen.h"

namespace app {
namespace {

using eRaceStates = cRaceManager::eRaceStates;

// False as well when there is no UI manager or no such page, so callers need no checks of their
// own.
bool ResultsShown() {
    const cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(cPage::RESULTS_SCREEN) : nullptr;
    return page && page->IsPageActive();
}

}  // namespace

void RaceLedger::Frame() {
    const cRaceManager* race = Main::RaceManager.get();
    if (!race) return;
    const eRaceStates state = race->m_RaceState;
    if (state != m_State) {
        // A race begins with its countdown, or with RACING when none came before. RACING after
        // ON_YOUR_MARKS is the same race and must not reset its figures.
        if (state == eRaceStates::ON_YOUR_MARKS || (state == eRaceStates::RACING && m_State != eRaceStates::ON_YOUR_MARKS)) {
            const auto* record = Main::SaveDataPlayer();
            m_Island = record ? record->IslandSelected() : Enums::eIsland::NONE;
            m_FinishZ = -1;
            // The results of this race are the page's next refresh (it may come in the frame the
            // race finishes).
            const cResultsScreen* results = Main::ResultsScreen.get();
            m_RefreshesBefore = results ? results->m_nRefreshes : 0;
        }
        // The race's own figures are taken as it finishes: the results page clears the race.
        if (state == eRaceStates::FINISHED && race->m_LastBooking.booked) Take(*race);
        m_State = state;
    }
    // The first crossing seen is kept, since m_FinishZ is then no longer negative. Take runs above
    // this step, so it uses a crossing noted on an earlier frame.
    if (m_FinishZ < 0 && (state == eRaceStates::RACING || state == eRaceStates::COMPLETING))
        if (const cPlayerController* human = race->m_PlayerController.get(); human && human->m_bCrossedFinishLine)
            m_FinishZ = human->transform().localPosition().z;
    if (!m_bPending) return;
    const cResultsScreen* results = Main::ResultsScreen.get();
    if (!results) return;
    const bool shown = ResultsShown();
    // With 3 refreshes noted at the race's start, only a fourth belongs to this race; a page still
    // showing older results does not count.
    const bool counted = shown && results->m_nRefreshes > m_RefreshesBefore;
    // The second case is a page left before its counts were done. It needs m_bResultsSeen from
    // earlier frames, which is why the flag is updated after this test.
    if ((counted && results->CountsDone()) || (m_bResultsSeen && !shown)) Print(*results);
    m_bResultsSeen = m_bResultsSeen || counted;
}

void RaceLedger::Take(const cRaceManager& race) {
    m_bPending = true;
    m_bResultsSeen = false;
    // A crossing at 1124.6 is told as 1125 m.
    const int track = m_FinishZ >= 0 ? static_cast<int>(std::lround(m_FinishZ)) : race.m_nTrackLength;
    m_Line = engine::EnumToString(race.m_RaceType) + " on " + engine::EnumToString(m_Island) + ", track " +
             std::to_string(track) + " m, seed " + std::to_string(m_Seed) + ":";
    const cAIManager* ai = Main::AIManager.get();
    const int opponents = ai ? ai->m_nActivePlayers : 0;
    // The finishers hold the first places; a racer still on the course follows them by the time
    // its pace gives it; one whose race a hazard ended did not finish.
    struct Entry {
        Enums::eAIPlayers who;
        int place = 0;        // 0: did not finish
        float time = 0;
        bool estimated = false;
    };
    std::vector<Entry> entries;
    int finishers = 0;
    // Slot 0 is the player, known as NOT_SET, and slot n is the opponent with enum value n - 1.
    // With one opponent the loop takes slots 0 and 1.
    for (int slot = 0; slot < cRaceManager::RACERS && slot <= opponents; ++slot) {
        Entry entry{slot == 0 ? Enums::eAIPlayers::NOT_SET : static_cast<Enums::eAIPlayers>(slot - 1)};
        for (int i = 0; i < cRaceManager::RACERS; ++i)
            if (race.m_FinalRacePositions[static_cast<size_t>(i)] == entry.who) entry.place = i + 1;
        if (entry.place > 0) {
            entry.time = race.GetFinalRaceTime(entry.who);
            ++finishers;
        } else if (const cPlayerController* racer = race.Racer(entry.who); racer && racer->GetFinishPosition() < 0) {
            // An estimate of zero leaves the place at 0, which is told as not finished.
            entry.time = race.EstimatedRaceTime(entry.who);
            entry.estimated = entry.time > 0;
        }
        entries.push_back(entry);
    }
    // These pointers reach into entries, so nothing may be added to it from here on. Only the
    // pointers are sorted: the line keeps the slot order.
    std::vector<Entry*> onCourse;
    for (Entry& entry : entries)
        if (entry.estimated) onCourse.push_back(&entry);
    std::stable_sort(onCourse.begin(), onCourse.end(), [](const Entry* a, const Entry* b) { return a->time < b->time; });
    // With one finisher and estimates of 52 s for AI_1 and 49 s for AI_2, AI_2 gets place 2 and
    // AI_1 place 3.
    for (Entry* entry : onCourse) entry->place = ++finishers;
    const char* separator = " ";
    for (const Entry& entry : entries) {
        m_Line += separator + words::Racer(entry.who);
        separator = ", ";
        if (entry.place == 0) m_Line += " did not finish";
        else
            m_Line += " " + words::Place(entry.place) + (entry.estimated ? " by its estimated " : " in ") +
                      words::Seconds(entry.time);
    }
    m_Flags = race.m_nFlags;
    m_Standing = race.m_LastBooking.infiniteStanding;
    // The island league's move, as the completion handed it to the leaderboard page.
    m_League.clear();
    const cLeaderboardScreen* league = Main::LeaderboardScreen.get();
    const cTitleScreen* title = Main::TitleScreen.get();
    if (league && league->m_League != Enums::eIsland::NONE && !(title && title->isInfiniteMode)) {
        m_League = "league " + std::to_string(league->m_nOldLeaguePosition) + " → " + std::to_string(league->m_nNewLeaguePosition) +
                   " on " + engine::EnumToString(league->m_League);
        if (league->m_b1stPlaceLeaderboardSequence) m_League += ", first place: PLATINUM chest";
    }
}

void RaceLedger::Print(const cResultsScreen& results) {
    // The race is counted before the story is asked whether it is told, so races() is right in a
    // silent run too.
    m_bPending = false;
    ++m_Races;
    if (!m_Story.told()) return;
    std::ostream& out = m_Story.Text();
    out << "race " << m_Races << ": " << m_Line << "; results: " << words::Count(results.m_nCoinsShown, "coin") << ", "
        << words::Count(m_Flags, "flag") << ", "
        << (results.m_ChestFlown == Enums::eChestType::NOT_SET ? std::string("no chest")
                                                               : "a " + engine::EnumToString(results.m_ChestFlown) + " chest");
    if (m_Standing > 0) out << ", standing " << m_Standing;
    if (!m_League.empty()) out << ", " << m_League;
    out << "\n";
}

}  // namespace app
