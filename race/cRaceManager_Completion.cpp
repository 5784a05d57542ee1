// The race's completion: RaceComplete books what the race earned or changed, in a fixed order
// of steps, and the completing time that follows ends in the results.
#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/LiveCheck.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "presentation/camera/cCamera.h"
#include "presentation/scenery/cPhasedRender.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/cMetagameManager.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"
#include "social/leagues/cInfiniteLeaderboardScreen.h"
#include "social/leagues/cInfiniteLeagueJsonData.h"

namespace {

using Enums::eFTUETypes;
using eRaceStates = cRaceManager::eRaceStates;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

constexpr std::string_view kWho = "cRaceManager";

// The result may be null, so callers test it before use. The two names tell LiveCheck who asks and
// for what.
template <class T>
T* Need(const engine::ObjectRef<T>& ref, std::string_view neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}

using GameQueries::FTUEComplete;

void SaveGame() {
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

// The coin multiplier of an infinite-mode standing; 0 above 100 (the stored one stays). A
// standing below 1 (none could be had) pays no bonus.
float StandingMultiplier(int standing) {
    // The bands are tested from the best down and their upper ends are included: 10 gives 3, 11
    // gives 2.5, 100 gives 1 and 101 gives 0.
    if (standing < 1) return 1.0f;
    if (standing <= 10) return 3.0f;
    if (standing <= 25) return 2.5f;
    if (standing <= 50) return 2.0f;
    if (standing <= 75) return 1.5f;
    if (standing <= 100) return 1.0f;
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- the steps

void cRaceManager::RaceComplete(bool success) {
    // A race completes once, from RACING: a second end in the same race (another racer's death,
    // the finish line, the time-out) finds it completing already.
    if (m_RaceState != eRaceStates::RACING) return;
    // Set before the other steps, so that an end of race raised from inside one of them returns at
    // the check above.
    m_RaceState = eRaceStates::COMPLETING;
    ForceEndResume();
    if (cUIManager* ui = Need(Main::UIManager, "UIManager")) ui->HidePage(cPage::GAMEPLAY_SCREEN);
    if (cTrackManager* track = Need(Main::TrackManager, "TrackManager")) track->StopGeneratingTrack();
    StartCompletingTime(success);

    Record* record = GameQueries::NeedRecord(kWho);
    // Taken once, so that all the bookings below judge the race by the same place. 0 means no
    // finish.
    const int place = HumanFinishPlace();
    const bool infinite = GameQueries::TitleIsInfiniteMode();
    if (record) {
        // The steps up to the chest ask which tutorial races are complete. This race's own step is
        // booked last, so they all see the state from before the race.
        BookDifficultyAndResult(*record, place, success, infinite);
        if (!record->IsFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION)) {
            const std::vector<int>& prices = cTweakablesManager::RegisteredOrDefaults().m_RukoIslandHousePrice;
            // The introduction race has its coins replaced by the first house price plus a random
            // extra, so with a first price of 100 the player gets more than 100. This must precede
            // BookCoins, which pays m_nCoins into the record.
            SetCoins((prices.empty() ? 0 : prices.front()) + engine::Random::Range(15, 25));
        }
        // Has to come before BookCoins, since it multiplies the coins that BookCoins pays out.
        if (infinite) BookInfiniteStanding(*record);
        BookCoins(*record);
        BookFlags(*record, place, infinite);
        BookChest(*record, place, infinite);
    }
    if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(cPage::RACE_FINISH_SCREEN);
    if (record) {
        // Only a beaten boss returns true, having updated the league itself. A lost boss race
        // falls through to the league booking, by then with the island before the boss selected.
        if (!BookBossRace(*record, place, success)) BookLeagueStanding(*record, place, infinite);
        BookRacingTutorialStep(*record);
        // The tutorial step is the last change: it reaches the disk with the rest.
        SaveGame();
    }
    m_LastBooking.booked = true;
    // Lets BookRaceResults run once for this race. It is set without a record too, so the events
    // are still sent.
    m_bResultsBookingDue = true;
}

// Negative positions and a missing controller both become 0, so callers can test for a finish with
// 0 alone.
int cRaceManager::HumanFinishPlace() const {
    const cPlayerController* human = m_PlayerController.get();
    return human ? std::max(0, human->GetFinishPosition()) : 0;
}

// Sets the countdown that CompletingStep runs down. A survival race has one length for success and
// failure and plays no camera animation. In the other races a missing camera costs the animation
// but not the timer.
void cRaceManager::StartCompletingTime(bool success) {
    if (m_RaceType == Enums::eRaceTypes::SURVIVAL_RACE) {
        m_fCompletingTimer = m_fCompletingTime_Survival;
        return;
    }
    cCamera* camera = Need(Main::Camera, "Camera");
    if (success) {
        // Everything ahead is drawn at once for the finish-line camera.
        if (cPhasedRender* phased = Main::PhasedRender.get()) phased->SetBucketSize(INT_MAX);
        if (camera) camera->PlayFinishLineAnimation();
        m_fCompletingTimer = m_fCompletingTime_Success;
    } else {
        if (camera) camera->PlayDeathAnimation();
        m_fCompletingTimer = m_fCompletingTime_Fail;
    }
}

// Adjusts the track difficulty by streaks of finishes or of missed finishes, then stores the
// result. Nothing is booked, the success count included, until the second competitive tutorial
// race is complete. Infinite mode stores its place but leaves the streaks and the success count
// alone.
void cRaceManager::BookDifficultyAndResult(Record& record, int place, bool success, bool infinite) {
    if (!record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02)) return;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    // The last index of the pattern table: five patterns give 4. An empty table gives 0 instead of
    // -1.
    const int highest = std::max(0, static_cast<int>(tuning.m_TrackDifficultyPatterns.size()) - 1);
    int d = record.TrackDifficulty();
    if (!infinite) {
        // The place decides here, not success. Each outcome ends the other's streak.
        if (place != 0) {
            record.SetFinishesInARow(record.FinishesInARow() + 1);
            record.SetDNFInARow(0);
            // With a limit of 3, the third finish in a row raises difficulty 2 to 3 and starts the
            // streak again at 0. At the top the difficulty stays put, but the streak is still
            // reset.
            if (record.FinishesInARow() >= tuning.m_nFinishesForDifficultyIncrease) {
                d = std::min(d + 1, highest);
                record.SetFinishesInARow(0);
            }
        } else {
            record.SetDNFInARow(record.DNFInARow() + 1);
            record.SetFinishesInARow(0);
            if (record.DNFInARow() >= tuning.m_nDNFForDifficultyDecrease) {
                d = std::max(d - 1, 0);
                record.SetDNFInARow(0);
            }
        }
    }
    record.SetTrackDifficulty(d);
    record.SetRaceResult(place);
    // AdvanceRaceTypeBookkeeping later compares this count with its limit for special races.
    if (success && !infinite) record.SetNumberOfRaceSuccess(record.NumberOfRaceSuccess() + 1);
}

// Finds the new standing, records a run inside the top 99 and multiplies the race's coins.
void cRaceManager::BookInfiniteStanding(Record& record) {
    const Enums::eIsland island = record.IslandSelected();
    cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
    // A missing metagame manager gives 0, which records no run and pays the coins at a multiplier
    // of 1.
    const int standing = metagame ? metagame->m_InfiniteLeagueData.GetNewStanding(island) : 0;
    m_LastBooking.infiniteStanding = standing;
    cInfiniteLeaderboardScreen* page = Main::InfiniteLeaderboardScreen.get();
    // Standing 100 is not recorded as a run, yet it still has a multiplier of 1. Below 1 the
    // page's flag keeps its value.
    if (standing >= 1 && standing <= 99) {
        if (page) page->SetPlayer100Test(false);
        cInfiniteLeagueJsonData::GetInstance().RecordRun(island, standing, record.RaceDistance());
    } else if (standing >= 100) {
        if (page) page->SetPlayer100Test(true);
    }
    if (const float multiplier = StandingMultiplier(standing); multiplier > 0) record.SetCoinMultiple(multiplier);
    // Kept before the multiplication, so that the collected amount stays known beside the paid
    // one.
    record.SetPreviousCoins(m_nCoins);
    // A multiplier never set (no standing within 100 yet) pays the coins as collected.
    const float multiplier = record.CoinMultiple() > 0 ? record.CoinMultiple() : 1.0f;
    // Fractions are dropped: 37 coins at 2.5 make 92.5 and pay 92. The product is worked out in
    // double because a float cannot hold every large whole number.
    SetCoins(static_cast<int>(std::floor(static_cast<double>(m_nCoins) * multiplier)));
}


// Pays the race's final coins into the record, so every change to m_nCoins has to be made before
// this call.
void cRaceManager::BookCoins(Record& record) {
    record.SetCoins(record.Coins() + m_nCoins);
    m_LastBooking.coins = m_nCoins;
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_COINS, record.Coins(), false);
    const cPlayerController* human = m_PlayerController.get();
    const float seconds = human ? human->GetPirateSecondsReduced(m_nCoins) : 0.0f;
    // Added to what is already stored, so the reductions of several races build up.
    if (seconds > 0) record.SetMainChestSecondsReduction(record.MainChestSecondsReduction() + seconds);
}

// Adds the flags for the place to those already in m_nFlags and books as many as fit under the
// chest's limit. Without an available race chest, or before the second competitive tutorial race
// is complete, neither count changes.
void cRaceManager::BookFlags(Record& record, int place, bool infinite) {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    if (!metagame || !metagame->IsAnyRaceChestAvailable() || !record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02))
        return;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    if (!infinite) {
        // Places below third and a missed finish add nothing. Flags already held in m_nFlags are
        // booked all the same.
        if (place == 1) m_nFlags += tuning.m_RaceChestFlagsForFirstPlace;
        else if (place == 2) m_nFlags += tuning.m_RaceChestFlagsForSecondsPlace;
        else if (place == 3) m_nFlags += tuning.m_RaceChestFlagsForThirdPlace;
    }
    const int previous = record.Flags();
    // Handed over before the record changes, so the results screen has the count to start from.
    if (cResultsScreen* results = Main::ResultsScreen.get()) results->m_nPreviousFlags = previous;
    record.SetFlags(std::min(previous + m_nFlags, tuning.m_RaceChestFlagsForChest));
    // Reduced to what was really added: with 8 flags before, 5 earned and a limit of 10, the
    // record goes to 10 and m_nFlags to 2.
    m_nFlags = record.Flags() - previous;
    m_LastBooking.flags = m_nFlags;
}

void cRaceManager::BookChest(Record& record, int place, bool infinite) {
    // Cleared first, so that each early return below leaves no chest from an earlier race.
    m_AwardedChestType = Enums::eChestType::NOT_SET;
    if (!record.IsFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION) || place != 1 || infinite) return;
    if (const cChestsScreen* chests = Main::ChestsScreen.get(); chests && chests->AllChestSlotsFull()) return;
    cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
    if (!metagame) return;
    // The tutorial state picks the chest: the FTUE one until the first competitive race is
    // complete, bronze until the second is, and a random one from then on.
    Enums::eChestType chest = Enums::eChestType::BRONZE;
    if (!record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01)) chest = Enums::eChestType::FTUE;
    else if (record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02)) chest = metagame->GetRandomChest();
    // The slots are checked again as the chest goes in: a chest that finds no slot is not won.
    if (!metagame->TryPlaceChestInAnySlot(chest, record.IslandSelected())) return;
    m_AwardedChestType = chest;
    m_LastBooking.chest = chest;
}

// Returns true only for a beaten boss. On a loss the active boss race stays set; on a win it is
// cleared at the end.
bool cRaceManager::BookBossRace(Record& record, int place, bool success) {
    if (!IsBossRaceActive()) return false;
    const Enums::eIsland boss = m_ActiveBossRace;
    // The tuning table decides whether first place is needed or a successful finish is enough.
    const bool beaten = cTweakablesManager::RegisteredOrDefaults().m_bWinNeededToBeatBoss ? place == 1 : success;
    m_LastBooking.bossBeaten = beaten;
    if (!beaten) {
        // Moves the selection to the island before the boss's: a boss island of value 3 selects 2.
        record.SetIslandSelected(static_cast<Enums::eIsland>(static_cast<int>(boss) - 1));
        return false;
    }
    // The boss's island value is used as the character's value too, so the two enums must stay in
    // step.
    record.SetCharacterOwned(true, static_cast<Enums::eCharacter>(static_cast<int>(boss)));
    record.SetIslandOwned(true, boss);
    record.SetRecentDefeatedBoss(boss);
    record.SetBossDefeated(boss, true);
    if (cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager"))
        metagame->m_LeagueData.RecalculateLeagueStanding(boss, place);
    m_ActiveBossRace = Enums::eIsland::NONE;
    return true;
}

// An infinite standing is worked out from the island alone, a normal one from the island and the
// place.
void cRaceManager::BookLeagueStanding(Record& record, int place, bool infinite) {
    cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
    if (!metagame) return;
    if (infinite) metagame->m_InfiniteLeagueData.RecalculateLeagueStanding(record.IslandSelected());
    else metagame->m_LeagueData.RecalculateLeagueStanding(record.IslandSelected(), place);
}

// Completes at most one step per race, in tutorial order. The two competitive steps also need
// active AI players; the introduction does not.
void cRaceManager::BookRacingTutorialStep(Record& record) {
    // COUNT is only a starting value: each path below either picks a real step or returns.
    eFTUETypes step = eFTUETypes::COUNT;
    if (!record.IsFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION)) {
        step = eFTUETypes::RACING_INTRODUCTION;
    } else {
        const cAIManager* ai = Main::AIManager.get();
        if (!ai || ai->m_nActivePlayers <= 0) return;
        if (!record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01)) step = eFTUETypes::COMPETITIVE_RACING_01;
        else if (!record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02)) step = eFTUETypes::COMPETITIVE_RACING_02;
        else return;
    }
    if (cResultsScreen* results = Main::ResultsScreen.get()) results->m_LastCompletedRaceFTUE = step;
    record.SetFTUETypeComplete(step, true);
    m_LastBooking.tutorialStep = step;
}

// ---------------------------------------------------------------- the completing time

void cRaceManager::CompletingStep(float dt) {
    // Runs while the race is completing, so the player's race time keeps growing through the
    // finish or death animation.
    m_fPlayerRaceTime += dt;
    m_fCompletingTimer -= dt;
    // Ends on the first step that brings the timer to 0 or below: 0.01 left and a step of 0.016
    // end it.
    if (m_fCompletingTimer > 0) return;
    StopRacers();
    // Set before the calls below, so that whatever they start finds the race already finished.
    m_RaceState = eRaceStates::FINISHED;
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->StartState(cGameManager::LEVEL_COMPLETE);
    if (cAIDifficultyManager* difficulty = Need(Main::AIDifficultyManager, "AIDifficultyManager")) difficulty->OnRaceFinished();
}
