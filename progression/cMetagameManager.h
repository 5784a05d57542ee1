#pragma once
// The chest model of the game and its long-lived metagame data. Registers itself in Main when
// created.
//
// Chests: the slots of the player record, the three timers that unlock SLOT_MAIN and refill the
// free and race slots (on the wall clock, so a slot also fills while the game is closed), the
// race-chest deck, the chest definitions and the two pools of chest models. Opening any chest
// goes one way: the caller records slot and source (SetSlotToOpen), the chest-opening page rolls
// and grants the contents (cCelebrationScreen::OpenChest), and ChestContentsConsumed empties the
// slot, restarts its timer, settles what was bought and saves.
//
// Metagame data: the jetski catalogue, the island and infinite-mode leagues, the score
// multiplier of the islands' upgrades, and the speed and camera modes put in force before each
// race.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/eChestSource.h"
#include "core/flow/IResumeGame.h"
#include "core/utilities/sTimer.h"
#include "data/catalogue/cJetskiData.h"
#include "data/catalogue/cJetskiOffset.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestInstance.h"
#include "race/track/cSpeedMode.h"
#include "social/leagues/cInfiniteLeagueData.h"
#include "social/leagues/cLeagueData.h"

class cMetagameManager : public engine::Component, public IResumeGame {
public:
    using eChestSlot = Enums::eChestSlot;
    using eChestType = Enums::eChestType;
    using eChestTimer = Enums::eChestTimer;
    using eChestSource = Enums::eChestSource;
    using eIsland = Enums::eIsland;

    // ---- chests ----
    // The timers by eChestTimer. The player record's dates are their truth: a timer is rebuilt
    // from its stored date whenever that differs from the one it was built from (a loaded,
    // restored or wiped record); a date of 0 (never set) reads as now.
    mutable std::array<sTimer, static_cast<int>(eChestTimer::COUNT)> m_ChestTimers;
    // Each definition twice (the two passes that fill the model pools); lookups take the first.
    std::vector<cChestData> m_AllChestData;
    // The chest the opening page opens next.
    eChestSlot m_OpenChestFromSlot = eChestSlot::NOT_AVAILABLE;
    eChestSource m_OpenChestFromSource = eChestSource::BUY;
    // The free chest models of the results and reward pages, and of the chest-opening page.
    std::vector<engine::ObjectRef<cChestInstance>> m_ChestInstancesResults, m_ChestInstancesCelebration;
    // Seconds toward the next whole second of game time.
    float m_fGameTime = 0;

    // ---- metagame data ----
    // The speed modes (from their content file at creation, when none are set).
    std::vector<cSpeedMode> m_SpeedModes;
    // How many speed and camera modes the lists hold.
    int m_nSpeedModeCount = 0;
    int m_nCameraModeCount = 0;
    // The modes put in force last (-1: none).
    int m_nSpeedModeInForce = -1;
    int m_nCameraModeInForce = -1;
    // The jetski catalogue, read from its file ("Data/JetskiData") at creation, and the display
    // offsets of the jetski models the chest celebration shows ("Data/JetskiOffset").
    cJetskiData m_JetskiData;
    cJetskiOffset m_JetskiOffset;
    // 1 + the house and props levels of the owned islands.
    int m_nScoreMultiplier = 1;
    // The island leagues (read from their file, "Data/LeagueData", at creation) and the
    // infinite-mode league.
    cLeagueData m_LeagueData;
    cInfiniteLeagueData m_InfiniteLeagueData;

    // Loads the chest definitions and fills both model pools, the catalogue and the leagues.
    void Awake() override;
    // Stores a date of 0 as now for each timer, registers for resumes and computes the score
    // multiplier (the saved game is loaded by then).
    void Start() override;
    // Refills the free and race slots whose timers ran out, and counts the game time.
    void Update() override;
    // Refreshes the chests page when it is shown.
    void ResumeGame() override;
    void RegisterResumeComponent() override;

    // --- slots ---
    // Fills SLOT_MAIN (its timer set to the chest's time to open, the reduction cleared) or a
    // timed slot (its timer extended by one duration from the old target); false for slot -1 or
    // a slot already holding a chest.
    bool TryPlaceChestInSlot(eChestType chest, eIsland island, eChestSlot slot, bool bSaveGame);
    // Puts the chest in the first empty waiting slot (SLOT_1, SLOT_2, SLOT_3) and saves; false,
    // with nothing changed or saved, when all three are full (or there is no record).
    bool TryPlaceChestInAnySlot(eChestType chest, eIsland island);
    // The first empty waiting slot, or NOT_AVAILABLE.
    eChestSlot GetChestSlotAvailable() const;
    // SLOT_MAIN: MAIN; SLOT_FREE_1, SLOT_FREE_2: FREE; SLOT_RACE_1, SLOT_RACE_2: RACE; another slot
    // logs "Could not get timer for slot: " and gives COUNT.
    static eChestTimer GetTimerForSlot(eChestSlot slot);
    // Slots 4 to 7.
    static bool IsSlotTimed(eChestSlot slot);
    bool IsMainSlotFull() const;
    // SLOT_MAIN holds a chest whose time left (the reduction taken off) is 0.
    bool IsChestUnlocked() const;
    bool IsAnyFreeChestAvailable() const;
    bool IsFreeChestAvailable(eChestSlot slot) const;
    bool IsAnyRaceChestAvailable() const;
    bool IsRaceChestAvailable(eChestSlot slot) const;
    // Runs the refill step once (before the first cloud save of a fresh install).
    void StabilizeChestSlots();

    // --- timers ---
    // Full: the target becomes now + the duration; partial: the duration is added to the target.
    // Stores the date and refreshes the chests page when it is shown.
    void ResetChestTimer(eChestTimer timerType, bool fullReset);
    // The FREE or RACE duration from the tuning; another timer is logged and gives 0.
    static float GetChestOpeningTime(eChestTimer timer);
    // Seconds, never below 0: the RACE or FREE timer's for those types, else the MAIN timer's
    // minus the main-chest seconds reduction.
    float GetChestTimeLeft(eChestType type) const;
    // The definition's m_TimeToOpenInSeconds (0 without a definition, logged).
    float GetChestTimeToOpen(eChestType type);

    // --- definitions ---
    // The first definition of the type; logs "No chest data available for" and gives null when
    // there is none. The pointer is valid until the list changes.
    cChestData* GetChestData(eChestType type);
    // Re-applies the remote chest-loot table to every definition.
    void UpdateChestData();

    // --- opening ---
    void SetSlotToOpen(eChestSlot slot, eChestSource source);
    eChestSource GetChestSource() const { return m_OpenChestFromSource; }
    eChestType GetChestTypeToOpen() const;
    eIsland GetChestIslandToOpen() const;
    // Opens SLOT_RACE_2 when it holds a chest, else SLOT_RACE_1, with source RACE; logs when
    // neither holds one.
    void OpenRaceChest();
    // After the opening page granted the contents: restarts a timed slot's timer (and clears the
    // flags of a race slot), empties the slot, settles the purchase or reward behind a staging
    // slot, saves locally and to the cloud, and refreshes the chests page when it is shown.
    void ChestContentsConsumed();

    // Draws a race chest quality (BRONZE, SILVER or GOLD) from the record's remaining chest
    // cards by weight, refilling the deck from the tuning when it is empty (negative counters
    // count as 0), and removes the drawn card. BRONZE without a record.
    eChestType GetRandomChest();

    // --- models ---
    // A chest model of the type from the chest-opening pool (true) or the results pool (false),
    // made from the definition's template when the pool has none; inactive, under this manager.
    cChestInstance* GetChestFromPool(eChestType type, bool bChestOpeningScreen);
    // Back to its pool: under this manager, inactive, its chest animations off. A missing model
    // is ignored, and one already in the pool is not added twice.
    void ReturnChestToPool(cChestInstance* chest, bool bChestOpeningScreen);

    // ---- metagame data ----
    cJetskiData& GetJetskiData() { return m_JetskiData; }
    const cJetskiData& GetJetskiData() const { return m_JetskiData; }
    const cJetskiOffset& GetJetskiOffset() const { return m_JetskiOffset; }
    // The catalogue entry of a jetski (cJetskiData::GetJetskiSetup).
    const cJetskiData::cJetskiSetup& GetJetskiSetup(Enums::eJetski jetski) const {
        return m_JetskiData.GetJetskiSetup(jetski);
    }
    // The catalogue of the registered metagame manager; null without one.
    static cJetskiData* RegisteredJetskiData();

    int GetScoreMultiplier() const { return m_nScoreMultiplier; }
    // 1 + the house and props levels of the owned islands RUKO to TAVI, written into every
    // SCORE_MULTIPLIER text.
    void RecalculateScoreMultiplier();

    // The movement record of a racer's jetski at its level: the player's equipped jetski for the
    // human (NOT_SET, AI_3), the opponent's jetski and level from the race opponent data for AI_1
    // and AI_2, in the tutorial model while COMPETITIVE_RACING_02 is not complete.
    cJetskiData::sJetskiMovement GetJetskiMovement(Enums::eAIPlayers player) const;
    // The ability of that same jetski.
    Enums::eJetskiAbilities GetPlayerJetskiAbility(Enums::eAIPlayers player) const;
    // Puts a speed mode in force: forceIndex when it is 0 or more, else mode 1 for a super-speed
    // race and the tuning table's m_SpeedMode otherwise; an index beyond the list uses mode 0.
    // The mode's values are copied into the jetski catalogue, the tuning table and the race
    // manager.
    void UpdateSpeedModeSettings(int forceIndex);
    // Puts a camera mode in force: forceIndex when it is 0 or more, else the tuning table's
    // m_CameraMode; an index beyond the list uses mode 0.
    void UpdateCameraModeSettings(int forceIndex);

private:
    // The timer of the record's stored date (see m_ChestTimers).
    const sTimer& ChestTimer(eChestTimer timer) const;
    void StoreChestTimer(eChestTimer timer, const engine::DateTime& target);
    // The refill of a timed slot; the second race slot fills behind the first.
    void ProcessTimer(eChestTimer timer, eChestSlot slot, eChestType type);
    // A model of the definition's template, parked under this manager.
    cChestInstance* MakeChestModel(eChestType type, const cChestData* definition);
    void RefreshChestsPageWhenShown() const;

    mutable std::array<std::int64_t, static_cast<int>(eChestTimer::COUNT)> m_ChestTimerDates{};
    mutable std::array<bool, static_cast<int>(eChestTimer::COUNT)> m_bChestTimerBuilt{};
};
