/*
 * Counts race statistics in three parallel float sets indexed by eStats: the running race, the
 * previous race and the career totals. Events write to the temporary set. A commit adds the whole
 * part of each temporary value to the career set, and ResetTempStats then moves the temporary
 * values to the previous set and zeroes them, so the commit has to come before the reset. The
 * component's own methods forward to the record. After a load just the career totals and the
 * rate-me count carry over.
 */
#include "data/save/cSaveDataComponent_Stats.h"

#include <cmath>
#include <limits>

#include "core/Main.h"
#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "social/players/cSocialPlayerManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "engine/nrbf/Nrbf.h"

using Stats = cSaveDataComponent_Stats::cSaveDataStats;

namespace {

constexpr std::size_t kSlots = cSaveDataComponent_Stats::STAT_COUNT;

// Truncation toward zero that stays defined for every float (NaN reads 0, beyond the
// range of int the nearest end).
std::int32_t Truncate(float value) {
    // NaN fails both comparisons below, so it has to be caught before the cast, which is undefined
    // for it.
    if (std::isnan(value)) return 0;
    // The limit is 2^31 because a float cannot hold 2147483647 exactly. Values inside the range
    // lose their fraction: 3.9 gives 3 and -3.9 gives -3.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

bool StatInRange(std::int32_t stat, const std::vector<float>& set) {
    // Both limits are needed. A set read from a file may be shorter than 40, so stat 12 is refused
    // in a 10-slot set, and stat 40 is refused even in a longer one.
    return stat >= 0 && stat < static_cast<std::int32_t>(kSlots) && static_cast<std::size_t>(stat) < set.size();
}

void Grow(std::vector<float>& set) {
    // Grows but never shrinks: existing values stay, new slots start at 0, and entries beyond 40
    // are left as they are.
    if (set.size() < kSlots) set.resize(kSlots, 0.0f);
}

}  // namespace

Stats::cSaveDataStats() { ResetToDefault(); }

void Stats::ResetToDefault() {
    // Unlike Grow, assign drops the old content and length, so each set comes back to exactly 40
    // zeros.
    m_TempStats.assign(kSlots, 0.0f);
    m_PreviousTempStats.assign(kSlots, 0.0f);
    m_SaveStats.assign(kSlots, 0.0f);
    m_RateMeShowCount = 0;
}

void Stats::ResetTempStats(bool bResetPreviousTempStats) {
    // A set that a file left short or absent is brought to the full 40 slots first.
    Grow(m_TempStats);
    Grow(m_PreviousTempStats);
    for (std::size_t i = 0; i < kSlots; ++i) {
        // The copy must come before the zeroing. A temporary value of 7 becomes previous 7 and
        // temporary 0, or 0 and 0 with the flag set.
        m_PreviousTempStats[i] = bResetPreviousTempStats ? 0.0f : m_TempStats[i];
        m_TempStats[i] = 0.0f;
    }
}

void Stats::SetTempStat(eStats stat, std::int32_t value, bool bOverwriteSaveData) {
    // The cast selects the float overload; without it this method would call itself forever. Whole
    // numbers above 16777216 may be rounded by it.
    SetTempStat(stat, static_cast<float>(value), bOverwriteSaveData);
}

void Stats::SetTempStat(eStats stat, float value, bool bOverwriteSaveData) {
    // Both sets are checked before either is written, so a refused call never leaves one changed
    // without the other. The career set matters only when the flag asks for it.
    if (!StatInRange(stat, m_TempStats) || (bOverwriteSaveData && !StatInRange(stat, m_SaveStats))) {
        engine::Log::Error("Trying to access an out of bounds stat");
        return;
    }
    m_TempStats[stat] = value;
    // Replaces the career total, where a commit would add to it.
    if (bOverwriteSaveData) m_SaveStats[stat] = value;
}

float Stats::IncreaseTempStat(eStats stat, float amount) {
    if (!StatInRange(stat, m_TempStats)) {
        engine::Log::Error("Trying to access an out of bounds stat");
        return 0.0f;
    }
    // Fractions build up here and are cut only by an int read or a commit: three steps of 0.5
    // store 1.5, which then counts as 1.
    m_TempStats[stat] += amount;
    return m_TempStats[stat];
}

const std::vector<float>* Stats::Set(eStatType type) const {
    switch (type) {
        case TEMP_STAT: return &m_TempStats;
        case SAVE_STAT: return &m_SaveStats;
        case PREVIOUS_TEMP_STAT: return &m_PreviousTempStats;
    }
    // Reached only by a value outside the enum, such as a cast integer. GetStatAsFloat turns the
    // null into an error line and 0.
    return nullptr;
}

float Stats::GetStatAsFloat(eStats stat, eStatType type) const {
    const std::vector<float>* set = Set(type);
    if (!set) {
        engine::Log::Error("Trying to access an undefined stat: " + std::to_string(static_cast<std::int32_t>(stat)));
        return 0.0f;
    }
    if (!StatInRange(stat, *set)) {
        engine::Log::Error("Trying to access an out of bounds stat");
        return 0.0f;
    }
    return (*set)[stat];
}

std::int32_t Stats::GetStatAsInt(eStats stat, eStatType type) const { return Truncate(GetStatAsFloat(stat, type)); }

void Stats::CommitStatsToSaveData() {
    Grow(m_TempStats);
    // AfterLoad brings only the temporary and previous sets to full size, so a career set that a
    // file left short is extended here, before the loop indexes all 40 slots.
    Grow(m_SaveStats);
    // Each slot is truncated before it is added, so a total of 10 and a race value of 2.7 give 12.
    // The lost 0.7 is not carried into the next race.
    for (std::size_t i = 0; i < kSlots; ++i) m_SaveStats[i] += static_cast<float>(Truncate(m_TempStats[i]));
    // Has to follow the sum, since it empties the temporary set. A second commit straight after
    // this one therefore adds nothing.
    ResetTempStats(false);
    // Saving last means the stored record already has the new totals and an empty temporary set.
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

void Stats::CommitStatsToSaveDataWithAchievements() {
    Grow(m_TempStats);
    Grow(m_SaveStats);
    for (std::size_t i = 0; i < kSlots; ++i) m_SaveStats[i] += static_cast<float>(Truncate(m_TempStats[i]));
    // The race count lives on the player record and is skipped when there is none; the statistics
    // are committed regardless. Since no save is started here, both changes stay in memory until
    // something else saves.
    if (cSaveDataComponent_Player::cSaveDataPlayer* player = Main::SaveDataPlayer())
        player->SetNumberOfRaces(player->NumberOfRaces() + 1);
    ResetTempStats(false);
}

namespace {
// The collected and available counters of a power-up kind; false for other kinds.
bool PowerupStats(int objectType, cSaveDataComponent_Stats::eStats& collected,
                  cSaveDataComponent_Stats::eStats& available) {
    using S = cSaveDataComponent_Stats;
    // The outputs are written only for the five known kinds, so callers must test the result
    // before using them.
    switch (objectType) {
        case S::POWERUP_RANDOM_01: collected = S::RANDOM_COLLECTED; available = S::RANDOM_AVAILABLE; return true;
        case S::POWERUP_DOUBLE_COINS_01:
            collected = S::COIN_DOUBLER_COLLECTED;
            available = S::COIN_DOUBLER_AVAILABLE;
            return true;
        case S::POWERUP_GLIDER_01: collected = S::GLIDER_COLLECTED; available = S::GLIDER_AVAILABLE; return true;
        case S::POWERUP_MAGNET_01: collected = S::MAGNET_COLLECTED; available = S::MAGNET_AVAILABLE; return true;
        case S::POWERUP_SUBMARINE_01:
            collected = S::SUBMARINE_COLLECTED;
            available = S::SUBMARINE_AVAILABLE;
            return true;
        default: return false;
    }
}
}  // namespace

void Stats::PowerupCollected(int objectType) {
    eStats collected{}, available{};
    // Kind 30, the magnet, raises slot 21 by one here and slot 16 in PowerupAvailable. A kind
    // outside the table counts nothing and logs nothing.
    if (PowerupStats(objectType, collected, available)) IncreaseTempStat(collected, 1.0f);
}

void Stats::PowerupAvailable(int objectType) {
    eStats collected{}, available{};
    if (PowerupStats(objectType, collected, available)) IncreaseTempStat(available, 1.0f);
}

const engine::nrbf::RecordBinding<Stats>& Stats::NrbfBinding() {
    // The temporary and previous sets are stored too, although AfterLoad zeroes them again. The
    // quoted names are those of the save file and must stay when a member is renamed.
    static const engine::nrbf::RecordBinding<Stats> binding = [] {
        engine::nrbf::RecordBinding<Stats> b("cSaveDataComponent_Stats+cSaveDataStats", engine::nrbf::kGameLibraryName);
        b.Field("m_TempStats", &Stats::m_TempStats)
            .Field("m_PreviousTempStats", &Stats::m_PreviousTempStats)
            .Field("m_SaveStats", &Stats::m_SaveStats)
            .Field("m_RateMeShowCount", &Stats::m_RateMeShowCount);
        return b;
    }();
    return binding;
}

void Stats::RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry) { NrbfBinding().RegisterIn(registry); }

engine::nrbf::ObjectPtr Stats::ToNrbf() const { return NrbfBinding().ToObject(*this); }

bool Stats::FromNrbf(const engine::nrbf::ClassObject& object, Stats& record, std::string& error) {
    // The binding fills a copy, so a failed read leaves the current statistics whole.
    Stats copy = record;
    if (!NrbfBinding().FromObject(object, copy, error)) return false;
    record = std::move(copy);
    return true;
}

// ------------------------------------------------------------------ the component

cSaveDataComponent_Stats::cSaveDataComponent_Stats() { SetSaveData(std::make_shared<Stats>()); }

cSaveDataComponent_Stats::~cSaveDataComponent_Stats() = default;

void cSaveDataComponent_Stats::Awake() {
    Main::SaveDataComponentStats = this;
    Main::ClassInitialised(this);
}

// The unchecked cast holds because the constructor and both load paths supply Stats records.
Stats& cSaveDataComponent_Stats::GetSaveData() { return *static_cast<Stats*>(SaveData()); }

void cSaveDataComponent_Stats::ResetTempStats() { GetSaveData().ResetTempStats(false); }
void cSaveDataComponent_Stats::CommitStatsToSaveData() { GetSaveData().CommitStatsToSaveData(); }
void cSaveDataComponent_Stats::CommitStatsToSaveDataWithAchievements() {
    GetSaveData().CommitStatsToSaveDataWithAchievements();
}
void cSaveDataComponent_Stats::SetTempStat(eStats stat, std::int32_t value, bool bOverwriteSaveData) {
    GetSaveData().SetTempStat(stat, value, bOverwriteSaveData);
}
void cSaveDataComponent_Stats::SetTempStat(eStats stat, float value, bool bOverwriteSaveData) {
    GetSaveData().SetTempStat(stat, value, bOverwriteSaveData);
}
float cSaveDataComponent_Stats::IncreaseTempStat(eStats stat, std::int32_t amount) {
    return GetSaveData().IncreaseTempStat(stat, static_cast<float>(amount));
}
float cSaveDataComponent_Stats::IncreaseTempStat(eStats stat, float amount) {
    return GetSaveData().IncreaseTempStat(stat, amount);
}
std::int32_t cSaveDataComponent_Stats::GetStatAsInt(eStats stat, eStatType type) {
    return GetSaveData().GetStatAsInt(stat, type);
}
float cSaveDataComponent_Stats::GetStatAsFloat(eStats stat, eStatType type) {
    return GetSaveData().GetStatAsFloat(stat, type);
}

// Nothing is prepared, so a save during a race writes the running counts as they stand.
void cSaveDataComponent_Stats::BeforeSave() {}

// A record saved mid-race starts with empty temporary and previous sets.
void cSaveDataComponent_Stats::AfterLoad() { GetSaveData().ResetTempStats(true); }

// Clears the career totals and the rate-me count as well, not just the race sets.
void cSaveDataComponent_Stats::BeforeDelete() { GetSaveData().ResetToDefault(); }

void cSaveDataComponent_Stats::AfterDelete() {
    // Deleting the statistics also resets the data of the player that GetMe returns. Either the
    // manager or that player may be absent, and then this step is skipped.
    if (auto* social = Main::SocialPlayerManager.get())
        if (const auto& me = social->GetMe()) me->ResetAllData();
}

bool cSaveDataComponent_Stats::ObjectToSaveData(const engine::nrbf::Value& object) { return TakeRecord<Stats>(object); }

bool cSaveDataComponent_Stats::TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) {
    return TakeRecord<Stats>(object, report);
}

void cSaveDataComponent_Stats::RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const {
    Stats::RegisterNrbfClasses(registry);
}

JETRACE_COMPONENT(cSaveDataComponent_Stats)
