/*
 * Keeps achievement progress as percentages in a save record and passes changes on to the native
 * social service. SetAchievementProgress stores a value and flags its index; SubmitAchievements
 * collects the flagged entries, clears the flags and sends them together. The flags live only in
 * the component and not in the record, so they do not survive a restart. The record's binding
 * describes its class and member names for both writing and reading.
 */
#include "data/save/cSaveDataComponent_Achievements.h"

#include <cmath>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "engine/nrbf/Nrbf.h"
#include "social/players/cNativeSocial.h"

namespace Brakken::SaveData {

using Record = cSaveDataComponent_Achievements::cSaveDataAchievements;

const std::vector<std::string> cSaveDataComponent_Achievements::cAchievements::achievementIDs_iOS = {
    "achievement_1_ID", "achievement_2_ID", "achievement_3_ID", "invalid"};

// ------------------------------------------------------------------ the record

const engine::nrbf::RecordBinding<Record>& Record::NrbfBinding() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid; C++ makes this initialisation thread-safe.
    static const engine::nrbf::RecordBinding<Record> binding = [] {
        // This name is written to the file and compared by TakeRecord when loading, so changing it
        // makes existing save files be refused.
        engine::nrbf::RecordBinding<Record> b("Brakken.SaveData.cSaveDataComponent_Achievements+cSaveDataAchievements",
                                              engine::nrbf::kGameLibraryName);
        b.Field("m_AchievementProgressData", &Record::m_AchievementProgressData);
        return b;
    }();
    return binding;
}

void Record::RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry) { NrbfBinding().RegisterIn(registry); }

engine::nrbf::ObjectPtr Record::ToNrbf() const { return NrbfBinding().ToObject(*this); }

bool Record::FromNrbf(const engine::nrbf::ClassObject& object, Record& record, std::string& error) {
    // The object is read into a copy, so a failure halfway leaves the caller's record untouched.
    Record copy = record;
    if (!NrbfBinding().FromObject(object, copy, error)) return false;
    record = std::move(copy);
    return true;
}

// ------------------------------------------------------------------ the component

cSaveDataComponent_Achievements::cSaveDataComponent_Achievements() { Load(); }

cSaveDataComponent_Achievements::~cSaveDataComponent_Achievements() = default;

void cSaveDataComponent_Achievements::Awake() {
    Main::SaveDataComponentAchievements = this;
    Main::ClassInitialised(this);
    // Progress held before this point counts as already known; only later changes are flagged for
    // submission.
    m_bAchievementChanged.fill(false);
    Load();
}

// Reads no file: it creates a record with default values if there is none and keeps an existing
// one, so repeated calls are harmless.
void cSaveDataComponent_Achievements::Load() {
    if (!SaveData()) SetSaveData(std::make_shared<Record>());
}

Record& cSaveDataComponent_Achievements::GetSaveData() {
    Load();
    // The unchecked cast relies on SetSaveData being given nothing but this record type, as Load
    // and TakeRecord do here.
    return *static_cast<Record*>(SaveData());
}

// Takes a fraction and stores a percentage: 0.25 becomes 25, while 1.5 becomes 150 and is cut to
// 100. Returns true only if the stored value changed. A lower value replaces a higher one. A
// rejected index returns before forceSubmit is looked at, so nothing is sent then.
bool cSaveDataComponent_Achievements::SetAchievementProgress(cAchievements::eAchievements achievement, float progress,
                                                             bool forceSubmit) {
    const std::int32_t index = achievement;
    std::vector<float>& data = GetSaveData().m_AchievementProgressData;
    if (index < 0 || index >= cAchievements::ACHIEVEMENT_COUNT) return false;
    // Checked apart from the enum range, because a loaded record may hold fewer entries than there
    // are achievements.
    if (static_cast<std::size_t>(index) >= data.size()) {
        engine::Log::Error("cSaveDataComponent_Achievements::SetAchievementProgress: achievement " +
                           std::to_string(index) + " has no progress entry (" + std::to_string(data.size()) +
                           " entries)");
        return false;
    }
    // A progress that is not a number counts as none.
    float percent = std::isnan(progress) ? 0.0f : progress * 100.0f;
    if (percent > 100.0f) percent = 100.0f;
    if (percent <= 0.0f) percent = 0.0f;
    bool changed = false;
    // The exact comparison works because equal input gives equal results. A stored NaN would
    // differ from itself and flag a change on each call, which the check above prevents.
    if (data[index] != percent) {
        data[index] = percent;
        m_bAchievementChanged[index] = true;
        changed = true;
    }
    if (forceSubmit) SubmitAchievements();
    return changed;
}

void cSaveDataComponent_Achievements::SubmitAchievements() {
    m_AchievementsDictionary.clear();
    const std::vector<float>& data = GetSaveData().m_AchievementProgressData;
    const std::vector<std::string>& ids = cAchievements::achievementIDs();
    // The flag index selects both the id and the progress, so the id list and the record must keep
    // the same order. A flagged index without an id or entry is skipped, but its flag is cleared
    // too.
    for (std::size_t i = 0; i < m_bAchievementChanged.size(); ++i) {
        if (!m_bAchievementChanged[i]) continue;
        if (i < ids.size() && i < data.size()) m_AchievementsDictionary[ids[i]] = data[i];
        m_bAchievementChanged[i] = false;
    }
    // With no flagged entry the service is not called.
    if (!m_AchievementsDictionary.empty()) cNativeSocial::Agent().SubmitAchievements(m_AchievementsDictionary, true);
}

// Works from the stored record and neither reads nor clears the change flags, so entries can be
// sent again although nothing changed in this session.
void cSaveDataComponent_Achievements::ResubmitCompletedAchievements() {
    m_AchievementsDictionary.clear();
    const std::vector<float>& data = GetSaveData().m_AchievementProgressData;
    const std::vector<std::string>& ids = cAchievements::achievementIDs();
    for (std::size_t i = 0; i < ids.size() && i < data.size(); ++i)
        if (data[i] >= 1.0f) m_AchievementsDictionary[ids[i]] = data[i];
    if (!m_AchievementsDictionary.empty()) cNativeSocial::Agent().SubmitAchievements(m_AchievementsDictionary, true);
}

bool cSaveDataComponent_Achievements::ObjectToSaveData(const engine::nrbf::Value& object) {
    return TakeRecord<Record>(object);
}

// Overridden as well so that LoadFile receives the exact reason and the notes; ObjectToSaveData
// discards them.
bool cSaveDataComponent_Achievements::TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) {
    return TakeRecord<Record>(object, report);
}

void cSaveDataComponent_Achievements::RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const {
    Record::RegisterNrbfClasses(registry);
}

}  // namespace Brakken::SaveData

// The name given here lacks the namespace and must begin with cSaveDataComponent, since
// RegisterAllRecordClasses selects types by that prefix.
JETRACE_COMPONENT_NAMED(Brakken::SaveData::cSaveDataComponent_Achievements, "cSaveDataComponent_Achievements")
