#pragma once
// Chest slots and timers, the random chest draw, the score multiplier and the speed and camera
// modes put in force before each race. Registers itself in Main when created.
#include <vector>

#include "core/Enums.h"
#include "core/eChestSource.h"
#include "engine/objects/Component.h"
#include "data/catalogue/cJetskiData.h"
#include "data/catalogue/cJetskiOffset.h"
#include "engine/objects/Object.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestInstance.h"
#include "race/track/cSpeedMode.h"
#include "social/leagues/cInfiniteLeagueData.h"
#include "social/leagues/cLeagueData.h"

class cMetagameManager : public engine::Component {
public:
    // The chest the celebration page opens next.
    Enums::eChestSlot m_SlotToOpen = Enums::eChestSlot::NOT_AVAILABLE;
    Enums::eChestSource m_SourceToOpen = Enums::eChestSource::NOT_SET;
    // The speed modes (from their content file at creation, when none are set).
    std::vector<cSpeedMode> m_SpeedModes;
    // How many speed and camera modes the lists hold (no camera modes are authored).
    int m_nSpeedModeCount = 0;
    int m_nCameraModeCount = 0;
    // The modes put in force last (-1: none).
    int m_nSpeedModeInForce = -1;
    int m_nCameraModeInForce = -1;

    // The chest definitions, one per chest type (filled at creation when empty).
    std::vector<cChestData> m_AllChestData;
    // The jetski catalogue, read from its file ("Data/JetskiData") at creation, and the display
    // offsets of the jetski models the chest celebration shows ("Data/JetskiOffset").
    cJetskiData m_JetskiData;
    cJetskiOffset m_JetskiOffset;
    // How often the timed chest slots were stabilised.
    int m_nChestSlotsStabilized = 0;
    // The island leagues (read from their file, "Data/LeagueData", at creation) and the
    // infinite-mode league.
    cLeagueData m_LeagueData;
    cInfiniteLeagueData m_InfiniteLeagueData;

    void Awake() override;

    cJetskiData& GetJetskiData() { return m_JetskiData; }
    const cJetskiData& GetJetskiData() const { return m_JetskiData; }
    const cJetskiOffset& GetJetskiOffset() const { return m_JetskiOffset; }
    // The catalogue entry of a jetski (cJetskiData::GetJetskiSetup).
    const cJetskiData::cJetskiSetup& GetJetskiSetup(Enums::eJetski jetski) const {
        return m_JetskiData.GetJetskiSetup(jetski);
    }

    // The movement record of a racer's jetski at its level: the player's equipped jetski for the
    // human (NOT_SET, AI_3), the opponent's jetski and level from the race opponent data for AI_1
    // and AI_2, in the tutorial model while COMPETITIVE_RACING_02 is not complete.
    cJetskiData::sJetskiMovement GetJetskiMovement(Enums::eAIPlayers player) const;
    // The ability of that same jetski.
    Enums::eJetskiAbilities GetPlayerJetskiAbility(Enums::eAIPlayers player) const;

    // The definition of a chest type (the first match); logs "No chest data available for" and
    // gives null when there is none. The pointer is valid until the list changes.
    cChestData* GetChestData(Enums::eChestType type);

    // The catalogue of the registered metagame manager; null without one.
    static cJetskiData* RegisteredJetskiData();
    // Re-applies the remote chest-loot table to every chest definition, in list order.
    void UpdateChestData();
    // Runs the refill step of the timed chest slots once. The manager keeps no chest timers, so
    // the step refills nothing; the call is counted.
    void StabilizeChestSlots() { ++m_nChestSlotsStabilized; }

    // Draws a race chest quality (BRONZE, SILVER or GOLD) from the record's remaining chest
    // cards by weight, refilling the deck from the tuning when it is empty, and removes the
    // drawn card. BRONZE without a record.
    Enums::eChestType GetRandomChest();
    // Puts the chest with its island into the first empty waiting slot (SLOT_1, SLOT_2, SLOT_3)
    // and saves; false when all three are occupied (or there is no record).
    bool TryPlaceChestInAnySlot(Enums::eChestType chest, Enums::eIsland island);
    // True when SLOT_RACE_1 or SLOT_RACE_2 holds a chest.
    bool IsAnyRaceChestAvailable() const;

    // The time left on the chest timer of a type in seconds, never below 0. The manager keeps no
    // chest timers yet: every timer has run out (0).
    float GetChestTimeLeft(Enums::eChestType type) const;
    // A chest model of the type from the chest-opening pool (true) or the results pool (false),
    // made when none of the type is free; inactive, under this manager until placed.
    cChestInstance* GetChestFromPool(Enums::eChestType type, bool bChestOpeningScreen);
    // Back to its pool: under this manager, inactive, its chest animations off. A missing model
    // is ignored.
    void ReturnChestToPool(cChestInstance* chest, bool bChestOpeningScreen);
    // Every chest model each pool made, free or lent.
    std::vector<engine::ObjectRef<cChestInstance>> m_ChestOpeningPool, m_ResultsPool;

    // Records the slot and source of the chest the celebration page opens next.
    void SetSlotToOpen(Enums::eChestSlot slot, Enums::eChestSource source);
    // Puts a speed mode in force: forceIndex when it is 0 or more, else mode 1 for a super-speed
    // race and the tuning table's m_SpeedMode otherwise; an index beyond the list uses mode 0.
    // The mode's values are copied into the jetski catalogue, the tuning table and the race
    // manager.
    void UpdateSpeedModeSettings(int forceIndex);
    // Puts a camera mode in force: forceIndex when it is 0 or more, else the tuning table's
    // m_CameraMode; an index beyond the list uses mode 0.
    void UpdateCameraModeSettings(int forceIndex);
};
