/*
 * Keeps the game's static table of service fields and, beside it, a map from runtime type to the
 * instance registered last. Components enter the map through ClassInitialised, which then informs
 * the observers; a save wipe takes entries out again, through the fields first and then by
 * sweeping dead handles. Field definitions, counting, state listing and reset expand from one
 * macro list, so a field added there reaches all four. Vitality travels as a pair of preferences,
 * a count and a start time: StoreVitalityPreferences writes the pair, and InitVitalityData turns
 * the time since that start into points plus a remainder.
 */
#include "core/Main.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/utilities/cGlobalData.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/Component.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Event.h"
#include "engine/utilities/NumberText.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"

// The managers and screens that the wipe touches.
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPopupManager.h"
#include "core/flow/cTimeManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/sdk/cSDKManager.h"
#include "platform/adverts/cUpdateBannerScreen.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/camera/cCamera.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/hud/cPickupManager.h"
#include "presentation/hud/cRaceFinishScreen.h"
#include "presentation/results/cResultsScreen.h"
#include "presentation/hud/cSchoolOpenNoticeScreen.h"
#include "presentation/scenery/cSharedMaterialDipping.h"
#include "presentation/scenery/cSharedMaterialTimeProperty.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/chests/cChestPreviewPopup.h"
#include "progression/chests/cChestRewardScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/chests/cChristmasChestScreen.h"
#include "progression/settings/cCouponEntryScreen.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/store/cFreshmanScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/jetskis/cJetskiCustomisationScreen.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/islands/cLockedIslandScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewRolesChestScreen.h"
#include "progression/chests/cNewYearBorunChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "progression/store/cNotEnoughVitalitysPopup.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/store/cShopScreen.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "progression/title/cTitleScreen.h"
#include "progression/islands/cUnlockedIslandScreen.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/ai/cAIManager.h"
#include "race/track/cObjectPooling.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"
#include "social/profile/cCountryFlagManager.h"
#include "social/leagues/cInfiniteLeaderboardScreen.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/leagues/cMultiplayerManager.h"
#include "social/profile/cNameEntryScreen.h"

// The save records behind the accessors.
#include "data/save/cSaveDataComponent_Achievements.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataPlayer.h"

namespace {

// A starting reservation, not a limit: the maps still grow beyond it, but up to this many entries
// they need no rehash.
constexpr std::size_t kRegistryCapacity = 64;
constexpr double kVitalityPointSeconds = 600.0;

// Builds a map with its buckets already reserved, so the static members can be initialised in a
// single expression.
template <class V>
std::unordered_map<std::type_index, V> MakeRegistryMap() {
    std::unordered_map<std::type_index, V> map;
    map.reserve(kRegistryCapacity);
    return map;
}

// The function-local static is built on first use, so code running during static initialisation
// can reach it too. ResetForTests does not touch it, so observers stay subscribed across a reset.
engine::Event<engine::Component&, bool>& Observers() {
    static engine::Event<engine::Component&, bool> observers;
    return observers;
}

// The live check comes before the ToString call, so a destroyed or null component gives plain text
// instead of being dereferenced.
std::string TextForm(const engine::Component* instance) {
    return engine::IsLive(instance) ? instance->ToString() : std::string("null");
}

// A reset world has no components left: the registry starts empty with it.
[[maybe_unused]] const bool g_ResetWithWorld = [] {
    // Runs during static initialisation; the bool exists just to give this lambda a place to
    // execute. The hook captures nothing and calls a static method, so it depends on no object's
    // lifetime.
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { Main::ResetForTests(); });
    return true;
}();

// Whether a registry field holds something: a component handle that was ever assigned, or a
// helper object that exists. (Neither needs the field's type to be complete.)
template <class T>
bool IsFilled(const engine::ObjectRef<T>& field) {
    return field.WasAssigned();
}
template <class T>
bool IsFilled(const std::shared_ptr<T>& field) {
    return static_cast<bool>(field);
}

// Each list entry expands to +1, so three entries would give 0 +1 +1 +1 = 3 at compile time.
#define JETRACE_COUNT_FIELD(kind, type, name) +1
constexpr std::size_t kFieldCount = 0 JETRACE_MAIN_FIELDS(JETRACE_COUNT_FIELD);
#undef JETRACE_COUNT_FIELD

}  // namespace

// ---- fields ----
#define JETRACE_DEFINE_FIELD(kind, type, name) Main::kind<type> Main::name;
JETRACE_MAIN_FIELDS(JETRACE_DEFINE_FIELD)
#undef JETRACE_DEFINE_FIELD

std::unordered_map<std::type_index, engine::ObjectRef<engine::Component>> Main::m_InitialisedClasses =
    MakeRegistryMap<engine::ObjectRef<engine::Component>>();
std::unordered_map<std::type_index, std::string> Main::m_ScriptExecutionDebugMessage = MakeRegistryMap<std::string>();

// ---- the type registry ----

void Main::ClassInitialised(engine::Component* instance) {
    if (!instance) return;
    // typeid on the dereferenced pointer yields the most derived type, so a manager passed as a
    // Component is filed under its own class.
    const std::type_index type(typeid(*instance));
    auto it = m_InitialisedClasses.find(type);
    if (it == m_InitialisedClasses.end()) {
        m_InitialisedClasses.emplace(type, engine::ObjectRef<engine::Component>(instance));
        // Raised after the map is updated, so an observer that looks the type up finds the new
        // instance.
        Observers().Raise(*instance, false);
        return;
    }
    engine::Component* previous = it->second.get();
    const std::string previousText = TextForm(previous);
    // The entry is overwritten even when the same instance registers twice; that case also logs
    // the error and reports a replacement.
    it->second = instance;
    engine::Log::Error("Class " + instance->ToString() + " already initialised -> " + previousText);
    Observers().Raise(*instance, true);
}

// Matches by type, not by address: passing any instance of a type removes that type's entry,
// whichever instance it holds.
void Main::RemoveClassFromList(const engine::Component* instance) {
    if (!instance) return;
    m_InitialisedClasses.erase(std::type_index(typeid(*instance)));
}

void Main::WipeSaveData() {
    // Both notifications come before the removals, so the two managers are told while the map
    // still has its entries.
    if (cSDKManager* sdk = SDKManager.get()) sdk->GameWillBeWiped();
    if (CountryFlags) CountryFlags->GameWillBeWiped();
#define JETRACE_WIPE_FIELD(name) RemoveClassFromList(name.get());
    // Passing these pointers as Component needs the complete classes, which is why the screen and
    // manager headers are included above. Adding a type to the wiped list means including its
    // header here.
    JETRACE_WIPED_FIELDS(JETRACE_WIPE_FIELD)
#undef JETRACE_WIPE_FIELD
    RemoveDestroyedClasses();
}

// Goes through the map's own handles rather than the fields, so it also reaches entries whose
// field is null or now points to another instance.
void Main::RemoveDestroyedClasses() {
    std::erase_if(m_InitialisedClasses, [](const auto& entry) { return !entry.second.IsLive(); });
}

// ---- vitality ----

void Main::InitVitalityData() {
    cSaveDataComponent_Player::cSaveDataPlayer* record = SaveDataPlayer();
    if (!record) {
        engine::Log::Warning("InitVitalityData: no player record is registered; vitality left as it is");
        return;
    }
    const int maxVitalitys = record->MaxVitalitys();
    // The stored count replaces the record's current one before points are added, so repeated
    // calls start from the stored pair and do not pile up. With no stored count the maximum is
    // used, which ends in the full case below.
    record->SetVitalitys(engine::PlayerPrefs::GetInt(cGlobalData::saveVitalitysKey, maxVitalitys));
    // At full vitality no period is running, so the timer goes to zero and the stored start is not
    // read.
    if (record->Vitalitys() >= maxVitalitys) {
        cGlobalData::setVitalitysTimer(0.0f);
        return;
    }

    const std::string stored = engine::PlayerPrefs::GetString(cGlobalData::reduceVitalityTimeKey, "0");
    const std::optional<double> start = engine::NumberText::ParseDouble(stored);
    if (!start) {
        engine::Log::Error("Unable to read the vitality start time \"" + stored + "\" (" +
                           std::string(cGlobalData::reduceVitalityTimeKey) + "); no vitality regenerated");
        return;
    }
    // The default "0" ends here with the timer unchanged. Written as a negated comparison so that
    // NaN would be rejected as well.
    if (!(*start > 0.0)) return;

    const double elapsed = engine::Clock::UtcNow().ToUnixSeconds() - *start;
    cGlobalData::setVitalitysTimer(static_cast<float>(elapsed));

    // With a stored count of 2, a maximum of 5 and 1500 s elapsed, 1500 / 600 = 2.5 gives 2 points
    // and a count of 4. Below 600 s there are no points and the timer keeps the whole elapsed
    // time.
    const int points = static_cast<int>(std::floor(cGlobalData::vitalitysTimer() / kVitalityPointSeconds));
    if (points <= 0) return;

    record->SetVitalitys(record->Vitalitys() + points);
    if (record->Vitalitys() > maxVitalitys) record->SetVitalitys(maxVitalitys);

    // Takes out just the seconds that became points, so progress towards the next one survives:
    // 1500 - 2 * 600 leaves 300. The remainder is kept even when the cap cut the points short.
    float timer = cGlobalData::vitalitysTimer() - static_cast<float>(points * kVitalityPointSeconds);
    if (timer < 0.0f) timer = 0.0f;
    cGlobalData::setVitalitysTimer(timer);
}

void Main::StoreVitalityPreferences() {
    cSaveDataComponent_Player::cSaveDataPlayer* record = SaveDataPlayer();
    if (!record) {
        engine::Log::Warning("StoreVitalityPreferences: no player record is registered; nothing stored");
        return;
    }
    // Backdating the start by the timer preserves partial progress. With a timer of 300 at time
    // 10000, 9700 is stored; a read at 10400 finds 700 s, which is one point and 100 s left over.
    const double start = engine::Clock::UtcNow().ToUnixSeconds() - static_cast<double>(cGlobalData::vitalitysTimer());
    engine::PlayerPrefs::SetString(cGlobalData::reduceVitalityTimeKey, engine::NumberText::FormatDouble(start));
    engine::PlayerPrefs::SetInt(cGlobalData::saveVitalitysKey, record->Vitalitys());
}

// ---- save records ----

template <class C>
typename C::cSaveDataPlayer* Main::SaveDataPlayer() {
    // The handle gives null for a destroyed component, so callers must test the result before
    // using it.
    C* component = SaveDataComponentPlayer.get();
    return component ? &component->GetSaveData() : nullptr;
}

template <class C>
typename C::cSaveDataStats* Main::SaveDataStats() {
    C* component = SaveDataComponentStats.get();
    return component ? &component->GetSaveData() : nullptr;
}

template <class C>
typename C::cSaveDataAchievements* Main::SaveDataAchievements() {
    C* component = SaveDataComponentAchievements.get();
    return component ? &component->GetSaveData() : nullptr;
}

// The accessor templates are defined in this source file, so other sources can link to them just
// for the types instantiated here. Another component type needs its own line.
template cSaveDataComponent_Player::cSaveDataPlayer* Main::SaveDataPlayer<cSaveDataComponent_Player>();
template cSaveDataComponent_Stats::cSaveDataStats* Main::SaveDataStats<cSaveDataComponent_Stats>();
template Brakken::SaveData::cSaveDataComponent_Achievements::cSaveDataAchievements*
Main::SaveDataAchievements<Brakken::SaveData::cSaveDataComponent_Achievements>();

// ---- debugging and tools ----

void Main::ShowScriptExecutionDebugMessage() {
    std::string text;
    // Texts are joined without a separator and in the map's unspecified order.
    for (const auto& [type, message] : m_ScriptExecutionDebugMessage) text += message;
    engine::Log::Info(text);
}

std::vector<std::pair<const char*, bool>> Main::FieldStates() {
    std::vector<std::pair<const char*, bool>> out;
    out.reserve(kFieldCount);
// The names are string literals made from the field identifiers, so the returned pointers stay
// valid for the whole run.
#define JETRACE_FIELD_STATE(kind, type, name) out.emplace_back(#name, IsFilled(name));
    JETRACE_MAIN_FIELDS(JETRACE_FIELD_STATE)
#undef JETRACE_FIELD_STATE
    return out;
}

engine::Subscription Main::SetRegistrationObserver(RegistrationObserver observer) {
    return Observers().Scoped(std::move(observer));
}

void Main::ResetForTests() {
    m_InitialisedClasses.clear();
    m_ScriptExecutionDebugMessage.clear();
// Assigning an empty value drops this table's share of a helper object, which is destroyed if
// nobody else holds it; component fields are just handles and own nothing.
#define JETRACE_RESET_FIELD(kind, type, name) name = {};
    JETRACE_MAIN_FIELDS(JETRACE_RESET_FIELD)
#undef JETRACE_RESET_FIELD
}
