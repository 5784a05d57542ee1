// What the race manager reports after a race: the race analytics texts and events, the
// special-race-type bookkeeping, the statistics commit and the automatic cloud save.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/EnumNames.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cSDKManager.h"
#include "race/cRaceManager.h"
#include "race/types/cRaceTypeManager.h"

namespace {

using Stats = cSaveDataComponent_Stats;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// Without a statistics component the count reads 0, so a race event still goes out with zeros in
// it.
int TempStat(Stats::eStats stat) {
    Stats* stats = Main::SaveDataComponentStats.get();
    return stats ? stats->GetStatAsInt(stat, Stats::TEMP_STAT) : 0;
}

// Read afresh for every event text as its RACE_ID. The commit that ends ProcessTelemetryEvents
// raises the count, so events sent before it share one id.
int NumberOfRaces() {
    const Record* record = Main::SaveDataPlayer();
    return record ? record->NumberOfRaces() : 0;
}

std::int64_t CoinBalance() {
    const Record* record = Main::SaveDataPlayer();
    return record ? record->Coins() : 0;
}

void AppendTo(std::string& text, std::string_view piece) { text += piece; }
void AppendTo(std::string& text, int number) { text += std::to_string(number); }

}  // namespace

// Multiplies the race's count by the reward and appends the product to m_EventData. The entry
// starts with a comma, so the caller must already have written the RACE_ID entry. A count of 3 at
// a multiplier of 50 appends , "FRUIT" : 150 and returns 150. A product of 0 is left out of the
// text.
int cRaceManager::ProcessEvent(int stat, std::string_view trickName, int multiplier) {
    const int value = multiplier * TempStat(static_cast<Stats::eStats>(stat));
    if (value > 0) {
        AppendTo(m_EventData, ", \"");
        AppendTo(m_EventData, trickName);
        AppendTo(m_EventData, "\" : ");
        AppendTo(m_EventData, value);
    }
    return value;
}

// Sends the race's events in a fixed order around two changes to the record. The race type is
// copied before the bookkeeping can change it, and the statistics are committed last because every
// event reads the temporary counts and the race number. Each text is built in the shared
// m_EventData, which is cleared before the next one.
void cRaceManager::ProcessTelemetryEvents(bool success) {
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    // The race just run, before the bookkeeping below moves the record on to the next one.
    const Enums::eRaceTypes raceType = m_RaceType;

    // 1. The bonus coins, entry by entry.
    struct Bonus {
        Stats::eStats stat;
        const char* name;
        int multiplier;
    };
    // The order here is the order of the entries in the text. A multiplier of 1 reports the stat
    // as it stands, while the others take their reward from the tuning table.
    const Bonus bonuses[] = {
        {Stats::LUGGAGE_DESTROYED_COINS, "LUGGAGE", t.m_nLuggageLiftersReward},
        {Stats::FRUIT_DESTROYED_COINS, "FRUIT", t.m_nFruitPunchReward},
        {Stats::INFLATABLE_DESTROYED_COINS, "INFLATABLE", t.m_nRubberRampageReward},
        {Stats::AIR_TIME_COINS, "AIR_TIME", t.m_nAirTimeReward},
        {Stats::STUNTS_COINS, "STUNT", t.m_nStuntContestReward},
        {Stats::SPEED_DEMONS_COINS, "SPEED_DEMONS", t.m_nSpeedDemonsReward},
        {Stats::PICKPOCKET_UPGRADE_COINS, "PICKPOCKET", 1},
        {Stats::LUGGAGE_UPGRADE_COINS, "CASE_CRACKER", 1},
        {Stats::FRUIT_UPGRADE_COINS, "FRUIT_JUICER", 1},
        {Stats::INFLATABLE_UPGRADE_COINS, "RUBBER_RECYCLER", 1},
    };
    m_EventData.clear();
    AppendTo(m_EventData, "{ \"RACE_ID\" : ");
    AppendTo(m_EventData, NumberOfRaces());
    std::int64_t bonusSum = 0;
    // ProcessEvent both extends the text and returns the amount, so the event's total comes from
    // the same pass as its entries.
    for (const Bonus& b : bonuses) bonusSum += ProcessEvent(b.stat, b.name, b.multiplier);
    AppendTo(m_EventData, " }");
    VmSDK::addEvent("race-bonuses", "gc", "coins", std::nullopt, bonusSum, CoinBalance(), std::nullopt, std::nullopt,
                    m_EventData, false);

    // 2 and 3. Coins picked up and flags won.
    m_EventData.clear();
    AppendTo(m_EventData, "{ \"RACE_ID\" : ");
    AppendTo(m_EventData, NumberOfRaces());
    AppendTo(m_EventData, " }");
    // Copied out because the coins and the flags event carry the same text, while
    // SendRaceFinishedEvent later clears m_EventData.
    const std::string raceText = m_EventData;
    // When this runs through BookRaceResults, BookCoins has already paid the race, so the balance
    // sent includes its coins.
    VmSDK::addEvent("race", "gc", "coins", std::nullopt, m_nCoinsPickedUp, CoinBalance(), std::nullopt, std::nullopt, raceText,
                    false);
    const Record* record = Main::SaveDataPlayer();
    // Once BookFlags has booked flags, m_nFlags holds those really added after the cap, not those
    // earned.
    VmSDK::addEvent("race", "gc", "flags", std::nullopt, m_nFlags, record ? record->Flags() : 0, std::nullopt, std::nullopt,
                    raceText, false);

    // 4. The special race types.
    AdvanceRaceTypeBookkeeping();

    // 5. The finish.
    if (success) SendRaceFinishedEvent(std::nullopt, raceType, HumanFinishPlace());
    else SendRaceFinishedEvent("crashed", raceType, std::nullopt);

    // 6. The race's statistics join the career's (and the race count grows).
    if (Stats* stats = Main::SaveDataComponentStats.get()) stats->CommitStatsToSaveDataWithAchievements();
}

// RaceComplete sets the flag, and it is cleared before any work, so a second call for the same
// race sends and commits nothing. Success here means that the human has a finish place above 0.
// The cloud save check comes after the commit, so that it looks at the record with this race's
// statistics in it.
void cRaceManager::BookRaceResults() {
    if (!m_bResultsBookingDue) return;
    m_bResultsBookingDue = false;
    ProcessTelemetryEvents(HumanFinishPlace() > 0);
    ProcessCloudSaveCriteria();
}

// Counts the races since the last special one. RaceComplete has already added this race to the
// successes, so it counts towards the limit tested below.
void cRaceManager::AdvanceRaceTypeBookkeeping() {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    if (record->CurrentRaceType() != Enums::eRaceTypes::NORMAL) {
        if (cRaceTypeManager* types = Main::RaceTypeManager.get()) types->SetupNextRaceType(false);
        // The step below adds 1, so a special race ends with the count at 0: -1 + 1 when the
        // successes are above the limit, a plain 0 otherwise.
        record->SetRacesSinceNonNormalRaceType(-1);
        if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
    }
    // The limit must be exceeded: with a limit of 5, counting begins at 6 successes. Until then
    // the count is held at 0.
    if (record->NumberOfRaceSuccess() > cTweakablesManager::RegisteredOrDefaults().m_nSuccessfulRacesForRaceTypes)
        record->SetRacesSinceNonNormalRaceType(record->RacesSinceNonNormalRaceType() + 1);
    else
        record->SetRacesSinceNonNormalRaceType(0);
}

// Builds the finish text piece by piece, then sends it with the equipment, the island and the
// time. The race type comes in as an argument because the bookkeeping has run by now and the
// record may name the next race's type.
void cRaceManager::SendRaceFinishedEvent(std::optional<std::string> result, Enums::eRaceTypes raceType,
                                         std::optional<int> position) {
    m_EventData.clear();
    AppendTo(m_EventData, "{ \"RACE_ID\" : ");
    AppendTo(m_EventData, NumberOfRaces());
    AppendTo(m_EventData, ", \"RACE_TYPE\" : ");
    AppendTo(m_EventData, engine::EnumToString(raceType));
    AppendTo(m_EventData, ",");
    // Writes one block of five counts under the given heading. It ends in a comma, so another
    // entry has to follow it; "slowdowns" is the entry that closes the text.
    auto powerUps = [this](const char* heading, Stats::eStats submarine, Stats::eStats glider, Stats::eStats magnet,
                           Stats::eStats doubler, Stats::eStats random) {
        AppendTo(m_EventData, heading);
        AppendTo(m_EventData, "[\"SUBMARINE\" : ");
        AppendTo(m_EventData, TempStat(submarine));
        AppendTo(m_EventData, "], [\"GLIDER\" : ");
        AppendTo(m_EventData, TempStat(glider));
        AppendTo(m_EventData, "], [\"MAGNET\" : ");
        AppendTo(m_EventData, TempStat(magnet));
        AppendTo(m_EventData, "], [\"COIN DOUBLER\" : ");
        AppendTo(m_EventData, TempStat(doubler));
        AppendTo(m_EventData, "],[\"RANDOM\" : ");
        AppendTo(m_EventData, TempStat(random));
        AppendTo(m_EventData, "]],");
    };
    powerUps("\"collected\" : [", Stats::SUBMARINE_COLLECTED, Stats::GLIDER_COLLECTED, Stats::MAGNET_COLLECTED,
             Stats::COIN_DOUBLER_COLLECTED, Stats::RANDOM_COLLECTED);
    powerUps("\"available\" : [", Stats::SUBMARINE_AVAILABLE, Stats::GLIDER_AVAILABLE, Stats::MAGNET_AVAILABLE,
             Stats::COIN_DOUBLER_AVAILABLE, Stats::RANDOM_AVAILABLE);
    for (int opponent = 1; opponent <= 2; ++opponent) {
        const float time = m_FinalRaceTime[static_cast<size_t>(opponent)];
        // A time of 0 or less gives no entry, so the text may name both opponents, one or neither.
        if (time <= 0) continue;
        AppendTo(m_EventData, "\"opponent ");
        AppendTo(m_EventData, opponent);
        AppendTo(m_EventData, "\" : ");
        // Scaled by 1000 and cut to a whole number: 61.25 is written as 61250.
        AppendTo(m_EventData, static_cast<int>(time * 1000.0f));
        AppendTo(m_EventData, ",");
    }
    AppendTo(m_EventData, "\"slowdowns\" : ");
    AppendTo(m_EventData, TempStat(Stats::DESTRUCTIBLES_HIT));
    AppendTo(m_EventData, " }");

    // A non-empty result wins over the place. Without one, place 1 gives "win" and anything else,
    // a missing place included, gives "lose".
    const std::string resultText = result && !result->empty() ? *result : (position && *position == 1 ? "win" : "lose");
    const Record* record = Main::SaveDataPlayer();
    const std::string character = record ? engine::EnumToString(record->CharacterEquipped()) : std::string();
    // Shifted by one so that 0 is left to mean no record; the jetski with value 0 is sent as 1.
    const std::int64_t jetski = record ? static_cast<std::int64_t>(record->JetskiEquipped()) + 1 : 0;
    const std::string island = record ? engine::EnumToString(record->IslandSelected()) : std::string();
    std::optional<std::int64_t> place;
    // A missing position stays missing in the event instead of turning into place 0.
    if (position) place = *position;
    VmSDK::addEvent("finish", "race", character, resultText, jetski, place, island, static_cast<std::int64_t>(m_fRacingTime),
                    m_EventData, false);
}

// The limit is looked up at each check, so a configuration that arrives between two races counts
// from the next check on.
void cRaceManager::ProcessCloudSaveCriteria() {
    Record* record = Main::SaveDataPlayer();
    if (record && record->NumberOfRacesSinceAcknowledgedCloudSave() >= LookupRacesBeforeAutomaticCloudSave())
        record->LocalAndCloudSave();
}

// Without an SDK manager the limit is 1, the same answer as for a configuration that is not ready.
int cRaceManager::LookupRacesBeforeAutomaticCloudSave() {
    const cSDKManager* sdk = Main::SDKManager.get();
    if (!sdk) return 1;
    return RacesBeforeAutomaticCloudSave(sdk->BackendConfigurationReady(), sdk->ApplicationConfig());
}

// Works from its arguments alone and returns a value from 1 to INT_MAX. A missing, unreadable or
// too small setting gives 1, so a bad configuration leads to more frequent cloud saves, not to
// none.
int cRaceManager::RacesBeforeAutomaticCloudSave(bool configurationReady, const nlohmann::json& config) {
    if (!configurationReady || !config.is_object()) return 1;
    const auto it = config.find("uSSR");
    if (it == config.end()) return 1;
    std::int64_t value = 1;
    if (it->is_number_integer()) {
        value = it->get<std::int64_t>();
    } else if (it->is_number()) {
        // Clamped before the cast, since casting a double outside the integer's range is
        // undefined. 2.7 becomes 2, and a large negative number becomes -1, which ends as 1 below.
        value = static_cast<std::int64_t>(std::clamp(it->get<double>(), -1.0, static_cast<double>(INT_MAX)));
    } else if (it->is_string()) {
        try {
            // stoll reads the leading number, so "5 races" gives 5. It throws on text without a
            // number and on one too large, and both end in 1.
            value = std::stoll(it->get<std::string>());
        } catch (...) {
            return 1;
        }
    } else {
        return 1;
    }
    // 0 or less would mean "never enough races"; it means a cloud save after every race.
    if (value < 1) return 1;
    // A larger setting is capped, because a plain cast to int would not keep its value.
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
