/*
 * Implements the player's save record: its defaults, its repair after a load, the accessors the
 * game works through and the table that maps members to the save file. ResetToDefault fills a new
 * record, FromNrbf takes over a decoded object, and FixSaveData supplies what a load left empty.
 * The array accessors use enum values as indexes and check them against the stored array's real
 * size, since a loaded array need not have the expected length. Some setters reach further, to the
 * sound manager, the interface, the preferences or the save manager.
 */
#include "data/save/cSaveDataPlayer.h"

#include <algorithm>

#include "core/Main.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/ProductId.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/nrbf/Nrbf.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/cMetagameManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "race/cRaceManager.h"

using Record = cSaveDataComponent_Player::cSaveDataPlayer;

namespace {

// The record stores enum values as 32-bit integers; this is the conversion used for storing them
// and for indexing arrays with them.
template <class E>
constexpr std::int32_t I(E value) {
    return static_cast<std::int32_t>(value);
}

// True when index lies inside an array of `size` entries; otherwise one error line naming the
// operation, and false.
bool InRange(const char* operation, const char* what, std::int64_t index, std::size_t size) {
    // An index equal to the size already fails: with 7 entries, 6 is accepted and 7 is logged as
    // "out of range 0-6".
    if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
    std::string line = std::string("cSaveDataPlayer::") + operation + ": " + what + " " + std::to_string(index) +
                       " is out of range";
    // An empty array gets its own wording, because size - 1 would wrap to a huge unsigned number.
    line += size == 0 ? std::string(" (no entries)") : " 0-" + std::to_string(size - 1);
    engine::Log::Error(line);
    return false;
}

// Keeps the low five bits of the value, since shifting a 32-bit number by 32 or more is undefined.
// Value 3 gives 8, 33 gives the same bit as 1, and -1 gives bit 31.
std::uint32_t BitOf(std::int32_t value) { return 1u << (static_cast<std::uint32_t>(value) & 31u); }

// Exactly one day after the present moment, time of day included, whereas SetNextDailyPlayDate
// goes to the start of the next day.
std::int64_t LocalNowPlusOneDay() { return engine::Clock::Now().AddDays(1.0).ToBinary(); }

}  // namespace

Record::cSaveDataPlayer() {
    // These three arrays are sized here because ResetToDefault does not touch them. A later reset
    // therefore keeps the viewed marks and the contents of the two new_m_ arrays.
    m_JetskiViewed.assign(kJetskis, false);
    new_m_ChestSlotIslands.assign(kChestSlots, 0);
    new_m_ChestSlotTypes.assign(kChestSlots, 0);
    m_PlayerName = "Player";
    ResetToDefault();
}

// Restores the members listed here and leaves the others alone; m_Vitalitys, m_JetskiViewed and
// m_nUnconfirmedPurchasedCoins, for example, keep their values. A new member that should start
// over on a reset needs a line in this method.
void Record::ResetToDefault() {
    m_PlayerSettings.assign(m_NumPlayerSettings, false);

    m_DailyPlayDay = 0;
    m_TrackDifficulty = 0;
    m_NextDailyPlayDate = LocalNowPlusOneDay();

    m_GameTimeSeconds = 0;
    m_nNumberOfRaces = 0;
    m_nNumberOfRaceSuccess = 0;
    m_nFlags = 0;
    m_nCharacterEquipped = 0;
    m_nJetskiEquipped = 0;
    m_nIslandSelected = 0;
    m_nTitleIslandSelected = 0;

    m_nDefeatedBossesFlags = 0;
    // -1 stands for "none yet" here and in the next line, because 0 is itself a valid index.
    m_nRecentDefeatedBoss = -1;
    m_LastUnlockedCharacter = -1;

    m_nBronzeChestLeft = 0;
    m_nSilverChestLeft = 0;
    m_nGoldenChestLeft = 0;

    m_PlayerName = std::string();
    m_TimeStamp = 0;
    m_bCTA_CharacterSelect = false;
    m_nFTUEFlags = 0;
    m_AIJetskiLoadoutOffset = 0;
    m_CurrentCardIndex = 0;
    m_NewJetskiCardIndex = 0;
    m_nUnconfirmedPurchasedGems = 0;

    m_AcknowledgedPayload.reset();
    m_AcknowledgedNumberOfRaces = 0;

    // -1 marks an unused entry and is also what GetLatestRaceResult returns when the array is
    // empty.
    m_RaceResults.assign(MAX_RACE_RESULTS, -1);

    m_ChestSlotTypes.assign(kChestSlots, I(eChestType::NOT_SET));
    m_ChestSlotIslands.assign(kChestSlots, I(eIsland::NONE));

    // A level below 0 means "not owned", which is the test IsJetskiOwned makes. Jetski 0 gets
    // level 0 and is owned from the start, matching m_nJetskiEquipped = 0 above.
    m_JetskiLevel.assign(kJetskis, -1);
    m_JetskiLevel[0] = 0;
    m_JetskiCardsOwned.assign(kJetskis, 0);
    m_JetskiCustomisationLevel = CustomisationGrid(kJetskis, kCustomisationTypes, 0);
    m_JetskiCustomisationEquipped = CustomisationGrid(kJetskis, kCustomisationTypes, 0);

    m_bIslandOwned.assign(kIslands, false);
    // Island 0 is owned from the start because it is also the one selected by default; character 0
    // is treated the same way below.
    m_bIslandOwned[0] = true;
    m_nIslandHouseUpgrades.assign(kIslands, 0);
    m_nIslandPropsUpgrades.assign(kIslands, 0);
    // Only the entries of the islands are reset; the rest of the 64 keep their value.
    if (m_bIslandUnlockShown.size() < static_cast<std::size_t>(kIslandUnlockShown))
        m_bIslandUnlockShown.resize(kIslandUnlockShown, false);
    // The resize above guarantees that these writes stay inside the array. Island 0 counts as
    // already shown, since it is owned from the start.
    for (std::int32_t i = 0; i < kIslands; ++i) m_bIslandUnlockShown[i] = (i == 0);

    m_bCharacterOwned.assign(kCharacters, false);
    m_bCharacterOwned[0] = true;

    m_LeagueStandings.assign(kLeagues, -1);

    m_NextRaceType = I(eRaceTypes::NORMAL);
    m_RacesSinceNonNormalRaceType = 0;
    // -1 marks a free slot, which is what UseRaceType searches for. A fill of 0 would read as race
    // type 0 already used.
    m_UsedRaceTypes.assign(kRaceTypeSlots, -1);
    m_ViewedRaceTypes.assign(kRaceTypeSlots, false);

    m_Coins = 0;
    m_Gems = 0;
    m_SprayCans = 0;

    m_bShownIntroScene = false;

    m_MainChestDateBinary = 0;
    m_FreeChestDateBinary = 0;
    m_RaceChestDateBinary = 0;

    // Empty strings are the free entries that PackHasBeenPurcahsed fills from the front.
    m_PurchasedPacks.assign(MAX_PACKS, std::string());

    m_FinishesInARow = 0;
    m_DNFInARow = 0;
    m_WhatsNewVersion = std::string();
}

// Treats an absent text like an empty one. The static string gives the returned reference
// something to point to after the call has ended.
const std::string& Record::TextOf(const std::optional<std::string>& text) {
    static const std::string empty;
    return text ? *text : empty;
}

void Record::CreateTimeStamp() { m_TimeStamp = engine::Clock::Now().ToBinary(); }

// ------------------------------------------------------------------ repair after load

void Record::FixSaveData() {
    // The five arrays tested for emptiness in this method are the five marked AbsentWhenMissing in
    // NrbfBinding. Keep the two lists in step when a member of this kind is added.
    if (m_LeagueStandings.empty()) m_LeagueStandings.assign(kLeagues, -1);
    if (m_NextDailyPlayDate == 0) m_NextDailyPlayDate = LocalNowPlusOneDay();
    if (m_UsedRaceTypes.empty()) {
        // The next race type and the list of used ones belong to one cycle, so they start over
        // together.
        m_NextRaceType = I(eRaceTypes::NORMAL);
        m_UsedRaceTypes.assign(kRaceTypeSlots, -1);
    }
    if (m_ViewedRaceTypes.empty()) m_ViewedRaceTypes.assign(kRaceTypeSlots, false);
    // Has to come before the starter pack line below, which needs a free entry to write into.
    if (m_PurchasedPacks.empty()) m_PurchasedPacks.assign(MAX_PACKS, std::string());

    // Carries the starter pack from the player setting over to the pack list. Repeating it at each
    // load does no harm, because a pack already listed is not added again.
    if (GetPlayerSetting(PLAYER_HAS_RECEIVED_STARTER_PACK)) PackHasBeenPurcahsed(STARTER_PACK_PURCHASE_ID);

    // Until this tutorial step is complete the running version is stored as the one shown, so
    // HasShownWhatsNew answers true for it.
    if (!IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02)) m_WhatsNewVersion = VmSDK::getAppVersion();

    // Without character data, ownership is derived from the islands: character i is owned when
    // island i is. Islands {true, true, false} give characters 0 and 1. The size test covers an
    // island array shorter than the number of characters, whose missing entries count as not
    // owned.
    if (m_bCharacterOwned.empty()) {
        m_bCharacterOwned.assign(kCharacters, false);
        for (std::int32_t i = 0; i < kCharacters; ++i) {
            bool owned = static_cast<std::size_t>(i) < m_bIslandOwned.size() && m_bIslandOwned[i];
            m_bCharacterOwned[i] = owned;
            engine::Log::Info("CHARACTER UNLOCKED " + std::to_string(i) + " " + (owned ? "True" : "False"));
        }
    }

    // Runs once the arrays have been repaired and brings the equipped index back to a usable one.
    EnsureOwnedJetskiIsEquipped();
}

void Record::EnsureOwnedJetskiIsEquipped() {
    // An index outside the jetski array (a damaged or foreign save) cannot be equipped either.
    std::size_t jetskis = std::min(m_JetskiLevel.size(), static_cast<std::size_t>(kJetskis));
    // The limit is the smaller of the loaded array and the number of jetskis the game knows, so an
    // index is refused if either does not cover it. This also protects the array access below.
    if (!InRange("EnsureOwnedJetskiIsEquipped", "equipped jetski", m_nJetskiEquipped, jetskis)) {
        engine::Log::Info("cSaveDataPlayer::EnsureOwnedJetskiIsEquipped: jetski 0 equipped");
        m_nJetskiEquipped = I(eJetski::JETSKI_1);
        return;
    }
    // An equipped jetski with a negative level is not owned, so the first one takes its place.
    if (m_JetskiLevel[m_nJetskiEquipped] < 0) m_nJetskiEquipped = I(eJetski::JETSKI_1);
}

// ------------------------------------------------------------------ currencies, vitality, race values

void Record::PlaySpendSoundIfLower(std::int32_t stored, std::int32_t value) const {
    // Must be called before the member is overwritten, because it compares the stored amount with
    // the new one. Going from 100 to 80 plays the sound; 100 to 100 or 120 is silent. Without a
    // registered audio manager nothing is played.
    if (value >= stored) return;
    if (cAudioManager* audio = Main::AudioManager.get())
        audio->TryPlaySound(cAudioManager::SPEND, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
}

void Record::SetCoins(std::int32_t value) {
    PlaySpendSoundIfLower(m_Coins, value);
    m_Coins = value;
}

void Record::SetGems(std::int32_t value) {
    PlaySpendSoundIfLower(m_Gems, value);
    m_Gems = value;
}

void Record::SetSprayCans(std::int32_t value) {
    PlaySpendSoundIfLower(m_SprayCans, value);
    m_SprayCans = value;
}

// Limits the value on reading and leaves the stored one as it is: with a maximum of 5, a stored 9
// reads as 5 and -1 as 0. The fixed 4 of the channel switch comes after both tests, so it applies
// to stored values already within range.
std::int32_t Record::Vitalitys() const {
    if (m_Vitalitys < 0) return 0;
    if (m_Vitalitys > m_MaxVitalitys) return m_MaxVitalitys;
    if (ChannelInfo::INSTANCE().IS_Remove_Vitalitys()) return 4;
    return m_Vitalitys;
}

void Record::SetVitalitys(std::int32_t value) {
    // With the channel switch on, the call has no effect at all: no sound, no text update, no
    // stored value and no modified mark.
    if (ChannelInfo::INSTANCE().IS_Remove_Vitalitys()) return;
    PlaySpendSoundIfLower(m_Vitalitys, value);
    // The interface receives the value as passed in, without the limits that Vitalitys() applies
    // on reading.
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_VITALITYS, value, false);
    m_Vitalitys = value;
    // Set on each call that gets this far, even if the new value equals the old one.
    m_bVitalitysModified = true;
}

// A getter that writes: values below 2 are raised to 2 in the member itself, which is part of the
// save file. A stored 0 returns 2 and stays 2, while 5 is returned unchanged.
std::int32_t Record::NeedGems() {
    if (m_needGems >= 2) return m_needGems;
    m_needGems = 2;
    return 2;
}

float Record::TimeRemain() {
    // Writes the lower limit back into the member, so a negative remainder is not kept for later
    // reads or saves.
    if (m_timeRemain < 0.0f) m_timeRemain = 0.0f;
    return m_timeRemain;
}

namespace {
// The best distances live in the preferences and not in the record, so ResetToDefault and FromNrbf
// leave them alone. A key that was not stored yet reads as 0.
std::int32_t ReadBest(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }
void WriteBest(std::string_view key, std::int32_t value) {
    // Stores the value without comparing it with the old one, so the caller decides whether it is
    // a new best. The preferences are saved straight away, independently of the save file.
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}
}  // namespace

// There are five distances, numbered 0 to 4, each under its own preference key. The pairs below
// differ in nothing but the key.
std::int32_t Record::PlayerBestOfHistoryDistance0() { return ReadBest(playerBestOfHistoryDistanceKey0); }
void Record::SetPlayerBestOfHistoryDistance0(std::int32_t v) { WriteBest(playerBestOfHistoryDistanceKey0, v); }
std::int32_t Record::PlayerBestOfHistoryDistance1() { return ReadBest(playerBestOfHistoryDistanceKey1); }
void Record::SetPlayerBestOfHistoryDistance1(std::int32_t v) { WriteBest(playerBestOfHistoryDistanceKey1, v); }
std::int32_t Record::PlayerBestOfHistoryDistance2() { return ReadBest(playerBestOfHistoryDistanceKey2); }
void Record::SetPlayerBestOfHistoryDistance2(std::int32_t v) { WriteBest(playerBestOfHistoryDistanceKey2, v); }
std::int32_t Record::PlayerBestOfHistoryDistance3() { return ReadBest(playerBestOfHistoryDistanceKey3); }
void Record::SetPlayerBestOfHistoryDistance3(std::int32_t v) { WriteBest(playerBestOfHistoryDistanceKey3, v); }
std::int32_t Record::PlayerBestOfHistoryDistance4() { return ReadBest(playerBestOfHistoryDistanceKey4); }
void Record::SetPlayerBestOfHistoryDistance4(std::int32_t v) { WriteBest(playerBestOfHistoryDistanceKey4, v); }

// ------------------------------------------------------------------ chests, cards, timers, daily play

Record::eChestType Record::GetChestTypeFromSlot(eChestSlot slot) const {
    // A slot outside the array reads as empty, with the same value that RemoveChestFromSlot
    // stores.
    if (!InRange("GetChestTypeFromSlot", "chest slot", I(slot), m_ChestSlotTypes.size())) return eChestType::NOT_SET;
    return static_cast<eChestType>(m_ChestSlotTypes[I(slot)]);
}

Record::eIsland Record::GetChestIslandFromSlot(eChestSlot slot) const {
    if (!InRange("GetChestIslandFromSlot", "chest slot", I(slot), m_ChestSlotIslands.size())) return eIsland::NONE;
    return static_cast<eIsland>(m_ChestSlotIslands[I(slot)]);
}

void Record::PutChestInSlot(eChestSlot slot, eChestType type, eIsland island) {
    // Type and island of a slot are written together, so the slot has to exist in both arrays.
    // With 4 types and 3 islands loaded, slot 3 is refused and the pair cannot get out of step.
    if (!InRange("PutChestInSlot", "chest slot", I(slot),
                 std::min(m_ChestSlotTypes.size(), m_ChestSlotIslands.size())))
        return;
    m_ChestSlotTypes[I(slot)] = I(type);
    m_ChestSlotIslands[I(slot)] = I(island);
}

// An empty slot is the pair NOT_SET and NONE, as after ResetToDefault. The range check is left to
// PutChestInSlot, so an error line names that operation.
void Record::RemoveChestFromSlot(eChestSlot slot) {
    PutChestInSlot(slot, eChestType::NOT_SET, eIsland::NONE);
}

std::int64_t Record::GetChestDate(eChestTimer timer) const {
    switch (timer) {
        case eChestTimer::MAIN: return m_MainChestDateBinary;
        case eChestTimer::FREE: return m_FreeChestDateBinary;
        case eChestTimer::RACE: return m_RaceChestDateBinary;
        default: break;
    }
    engine::Log::Error("cSaveDataPlayer::GetChestDate: chest timer " + std::to_string(I(timer)) +
                       " is not implemented");
    // 0 is also the reset value of the three dates, so a caller cannot tell an unknown timer from
    // an unset date by the result; the log line makes the difference.
    return 0;
}

void Record::SetChestDate(eChestTimer timer, std::int64_t date) {
    switch (timer) {
        case eChestTimer::MAIN: m_MainChestDateBinary = date; return;
        case eChestTimer::FREE: m_FreeChestDateBinary = date; return;
        case eChestTimer::RACE: m_RaceChestDateBinary = date; return;
        default: break;
    }
    // Reached for a timer without a stored date; the three existing dates are left unchanged.
    engine::Log::Error("cSaveDataPlayer::SetChestDate: chest timer " + std::to_string(I(timer)) +
                       " is not implemented");
}

void Record::RemoveChestCard(eChestType type) {
    switch (type) {
        case eChestType::GOLD: --m_nGoldenChestLeft; break;
        case eChestType::SILVER: --m_nSilverChestLeft; break;
        case eChestType::BRONZE: --m_nBronzeChestLeft; break;
        // Chest types outside the three counted ones leave the counters as they are.
        default: break;
    }
}

void Record::GetChestCardsLeft(std::int32_t& bronze, std::int32_t& silver, std::int32_t& gold) const {
    bronze = m_nBronzeChestLeft;
    silver = m_nSilverChestLeft;
    gold = m_nGoldenChestLeft;
}

// Replaces the three counters as a set; the values are stored exactly as given.
void Record::SetChestCardsLeft(std::int32_t bronze, std::int32_t silver, std::int32_t gold) {
    m_nBronzeChestLeft = bronze;
    m_nSilverChestLeft = silver;
    m_nGoldenChestLeft = gold;
}

void Record::SetFlags(std::int32_t value) {
    m_nFlags = value;
    // The cap comes from the tuning data and is applied on each call, so a changed cap takes
    // effect at the next set. With a cap of 10, 12 is stored as 10; there is no lower limit.
    const std::int32_t cap = cTweakablesManager::RegisteredOrDefaults().m_RaceChestFlagsForChest;
    if (m_nFlags > cap) m_nFlags = cap;
}

// Days run from 0 to 6 and anything else starts again at 0. Passing 7 after the last day gives 0,
// but 9 also gives 0 and not 2.
void Record::SetDailyPlayDay(std::int32_t day) { m_DailyPlayDay = (day >= 0 && day <= 6) ? day : 0; }

void Record::SetNextDailyPlayDate() {
    engine::DateTime now = engine::Clock::Now();
    // Adds a day and takes off the time of day, which lands on the next midnight. From 15:30 on
    // the 3rd this goes to 15:30 on the 4th and then to 00:00 on the 4th. The clock is read once,
    // so both steps use the same moment.
    m_NextDailyPlayDate = now.AddDays(1.0).AddTicks(-now.TimeOfDayTicks()).ToBinary();
}

// ------------------------------------------------------------------ islands

bool Record::GetIslandOwned(eIsland island) const {
    // An island outside the array counts as not owned.
    if (!InRange("GetIslandOwned", "island", I(island), m_bIslandOwned.size())) return false;
    return m_bIslandOwned[I(island)];
}

void Record::SetIslandOwned(bool owned, eIsland island) {
    if (!InRange("SetIslandOwned", "island", I(island), m_bIslandOwned.size())) return;
    m_bIslandOwned[I(island)] = owned;
}

bool Record::GetIslanOwnedByFixedTessar(eCharacter character) const {
    if (!InRange("GetIslanOwnedByFixedTessar", "character", I(character), m_bIslandOwned.size())) return false;
    // Uses the character's number as an island index: the answer comes from m_bIslandOwned, not
    // from m_bCharacterOwned. FixSaveData pairs the two in the same way.
    return m_bIslandOwned[I(character)];
}

bool Record::GetIslandUnlockShown(eIsland island) const {
    // This array is longer than the number of islands, so the check follows the array and not the
    // island count.
    if (!InRange("GetIslandUnlockShown", "island", I(island), m_bIslandUnlockShown.size())) return false;
    return m_bIslandUnlockShown[I(island)];
}

void Record::SetIslandUnlockShown(bool shown, eIsland island) {
    if (!InRange("SetIslandUnlockShown", "island", I(island), m_bIslandUnlockShown.size())) return;
    m_bIslandUnlockShown[I(island)] = shown;
}

std::int32_t Record::GetIslandHouseUpgradeLevel(eIsland island) const {
    // 0 is the reset level, so an unknown island looks like one without upgrades; the same holds
    // for the props below.
    if (!InRange("GetIslandHouseUpgradeLevel", "island", I(island), m_nIslandHouseUpgrades.size())) return 0;
    return m_nIslandHouseUpgrades[I(island)];
}

void Record::SetIslandHouseUpgrade(eIsland island, eIslandUpgrade level) {
    if (!InRange("SetIslandHouseUpgrade", "island", I(island), m_nIslandHouseUpgrades.size())) return;
    // The level is kept as the number of its enum value, and the getter returns that plain number.
    m_nIslandHouseUpgrades[I(island)] = I(level);
}

std::int32_t Record::GetIslandPropsUpgradeLevel(eIsland island) const {
    if (!InRange("GetIslandPropsUpgradeLevel", "island", I(island), m_nIslandPropsUpgrades.size())) return 0;
    return m_nIslandPropsUpgrades[I(island)];
}

void Record::SetIslandPropsUpgrade(eIsland island, eIslandUpgrade level) {
    if (!InRange("SetIslandPropsUpgrade", "island", I(island), m_nIslandPropsUpgrades.size())) return;
    m_nIslandPropsUpgrades[I(island)] = I(level);
}

// ------------------------------------------------------------------ bosses

bool Record::IsBossDefeated(eIsland boss) const {
    // One bit per island in a single stored integer. The work is done unsigned so that bit 31 does
    // not meet signed arithmetic.
    return (static_cast<std::uint32_t>(m_nDefeatedBossesFlags) & BitOf(I(boss))) != 0;
}

void Record::SetBossDefeated(eIsland boss, bool defeated) {
    std::uint32_t mask = static_cast<std::uint32_t>(m_nDefeatedBossesFlags);
    // Changes one bit and keeps the others. With flags 5, which is bits 0 and 2, setting island 1
    // gives 7 and clearing island 2 gives 1.
    mask = defeated ? (mask | BitOf(I(boss))) : (mask & ~BitOf(I(boss)));
    m_nDefeatedBossesFlags = static_cast<std::int32_t>(mask);
}

// ------------------------------------------------------------------ characters

bool Record::GetCharacterOwned(eCharacter character) const {
    if (!InRange("GetCharacterOwned", "character", I(character), m_bCharacterOwned.size())) return false;
    return m_bCharacterOwned[I(character)];
}

void Record::SetCharacterOwned(bool owned, eCharacter character) {
    if (!InRange("SetCharacterOwned", "character", I(character), m_bCharacterOwned.size())) return;
    m_bCharacterOwned[I(character)] = owned;
    // Removing ownership, or granting this one character, changes the ownership entry and nothing
    // more.
    if (character == eCharacter::RUKO || !owned) return;
    // A character without a template counts as not sold for real money.
    const cCharacterManager* characters = Main::CharacterManager.get();
    // Either missing manager or missing template ends in null here, which the next line treats as
    // not premium.
    const cCharacter* data = characters ? characters->GetCharacterData(character) : nullptr;
    // A premium character does not set the select-screen flag but still becomes the last unlocked
    // one below. Granting a character that is already owned goes through both steps again.
    if (!data || !data->IsPremium()) m_bCTA_CharacterSelect = true;
    m_LastUnlockedCharacter = I(character);
}

// ------------------------------------------------------------------ jetskis

std::int32_t Record::GetJetskiLevel(eJetski jetski) const {
    // -1 is the "not owned" level, so IsJetskiOwned answers false for an unknown jetski without a
    // test of its own.
    if (!InRange("GetJetskiLevel", "jetski", I(jetski), m_JetskiLevel.size())) return -1;
    return m_JetskiLevel[I(jetski)];
}

bool Record::IsJetskiOwned(eJetski jetski) const { return GetJetskiLevel(jetski) >= 0; }

void Record::SetJetskiLevel(eJetski jetski, std::int32_t level) {
    if (!InRange("SetJetskiLevel", "jetski", I(jetski), m_JetskiLevel.size())) return;
    // Limits the level at the top only; passing -1 is how a jetski becomes not owned again.
    m_JetskiLevel[I(jetski)] = std::min(level, kMaxJetskiLevel);
}

void Record::IncreaseJetskiLevel(eJetski jetski) {
    if (!InRange("IncreaseJetskiLevel", "jetski", I(jetski), m_JetskiLevel.size())) return;
    std::int32_t& level = m_JetskiLevel[I(jetski)];
    // The first increase takes an unowned jetski from -1 to 0 and thereby makes it owned.
    if (level < kMaxJetskiLevel) ++level;
    // Brings a level that was already above the maximum, for instance from a loaded file, back
    // down to it.
    if (level > kMaxJetskiLevel) level = kMaxJetskiLevel;
}

void Record::AddJetskiCard(eJetski jetski, std::int32_t cards) {
    if (!InRange("AddJetskiCard", "jetski", I(jetski), m_JetskiCardsOwned.size())) return;
    m_JetskiCardsOwned[I(jetski)] += cards;
}

void Record::RemoveJetskiCards(eJetski jetski, std::int32_t amount) {
    if (!InRange("RemoveJetskiCards", "jetski", I(jetski), m_JetskiCardsOwned.size())) return;
    // The count is not held at 0, so enough cards must be present before the call; GetJetskiCards
    // gives the balance.
    m_JetskiCardsOwned[I(jetski)] -= amount;
}

std::int32_t Record::GetJetskiCards(eJetski jetski) const {
    if (!InRange("GetJetskiCards", "jetski", I(jetski), m_JetskiCardsOwned.size())) return 0;
    return m_JetskiCardsOwned[I(jetski)];
}

bool Record::GetJetskiViewed(eJetski jetski) const {
    // An unknown jetski reads as not viewed.
    if (!InRange("GetJetskiViewed", "jetski", I(jetski), m_JetskiViewed.size())) return false;
    return m_JetskiViewed[I(jetski)];
}

void Record::SetJetskiViewed(eJetski jetski, bool viewed) {
    if (!InRange("SetJetskiViewed", "jetski", I(jetski), m_JetskiViewed.size())) return;
    m_JetskiViewed[I(jetski)] = viewed;
}

namespace {
bool GridCell(const char* operation, const Record::CustomisationGrid& grid, std::int32_t jetski, std::int32_t type) {
    // Negative dimensions are taken as 0, because the cast would otherwise turn them into a huge
    // size that lets wrong indexes through. The type is checked after the jetski has passed, so a
    // bad cell logs one line even if both indexes are wrong.
    return InRange(operation, "jetski", jetski, static_cast<std::size_t>(std::max(grid.rows, 0))) &&
           InRange(operation, "customisation type", type, static_cast<std::size_t>(std::max(grid.cols, 0)));
}
}  // namespace

std::int32_t Record::GetJestkiCustomisationLevel(eJetski jetski, eCustomisationType type) const {
    if (!GridCell("GetJestkiCustomisationLevel", m_JetskiCustomisationLevel, I(jetski), I(type))) return 0;
    return m_JetskiCustomisationLevel.at(I(jetski), I(type));
}

void Record::SetJetskiCustomisationLevel(eJetski jetski, eCustomisationType type, eCutomisationLevel level) {
    // The check comes before the catalogue lookup, so an index outside the grid does not reach it.
    if (!GridCell("SetJetskiCustomisationLevel", m_JetskiCustomisationLevel, I(jetski), I(type))) return;
    const std::int32_t max = CustomisationMaxLevel(jetski, type);
    std::int32_t value = I(level);
    if (value > max) {
        engine::Log::Error("Trying to increase jetski " + engine::EnumToString(type) + " level above max level! -> " +
                           engine::EnumToString(jetski));
        // A level that is too high is logged and stored as the maximum: with a maximum of 3, a
        // request for 5 stores 3.
        value = max;
    }
    m_JetskiCustomisationLevel.at(I(jetski), I(type)) = value;
}

std::int32_t Record::CustomisationMaxLevel(eJetski jetski, eCustomisationType type) {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    // The built-in catalogue stands in while no metagame manager is registered, so a limit is
    // available at that time too.
    const cJetskiData& catalogue = metagame ? metagame->GetJetskiData() : cJetskiData::BuiltIn();
    return catalogue.GetJetskiSetup(jetski).GetMaxLevel(type);
}

Record::eCutomisationLevel Record::GetEquippedJestkiCustomisation(eJetski jetski, eCustomisationType type) const {
    // An invalid cell answers with the lowest-numbered customisation named here instead of reading
    // outside the grid.
    if (!GridCell("GetEquippedJestkiCustomisation", m_JetskiCustomisationEquipped, I(jetski), I(type)))
        return eCutomisationLevel::LEVEL_1;
    return static_cast<eCutomisationLevel>(m_JetskiCustomisationEquipped.at(I(jetski), I(type)));
}

void Record::SetEquippedJestkiCustomisation(eJetski jetski, eCustomisationType type, eCutomisationLevel level) {
    if (!GridCell("SetEquippedJestkiCustomisation", m_JetskiCustomisationEquipped, I(jetski), I(type))) return;
    // Stores the choice as given, without comparing it with the level reached in
    // m_JetskiCustomisationLevel.
    m_JetskiCustomisationEquipped.at(I(jetski), I(type)) = I(level);
}

// ------------------------------------------------------------------ tutorial

bool Record::IsFTUETypeComplete(eFTUETypes type) const {
    // Tutorial steps use the same one-bit-per-value scheme as the defeated bosses, in their own
    // integer.
    return (static_cast<std::uint32_t>(m_nFTUEFlags) & BitOf(I(type))) != 0;
}

void Record::SetFTUETypeComplete(eFTUETypes type, bool complete) {
    std::uint32_t mask = static_cast<std::uint32_t>(m_nFTUEFlags);
    // Sets or clears the bit of this step and leaves the other steps alone.
    mask = complete ? (mask | BitOf(I(type))) : (mask & ~BitOf(I(type)));
    m_nFTUEFlags = static_cast<std::int32_t>(mask);
}

// ------------------------------------------------------------------ counters and results

std::int32_t Record::GetLatestRaceResult() const {
    // Index 0 holds the newest result, so this checks that the array has an entry at all.
    if (!InRange("GetLatestRaceResult", "race result", 0, m_RaceResults.size())) return -1;
    return m_RaceResults[0];
}

void Record::SetRaceResult(std::int32_t result) {
    if (!InRange("SetRaceResult", "race result", 0, m_RaceResults.size())) return;
    const std::int32_t tracked = cTweakablesManager::RegisteredOrDefaults().m_nNumberOfRacesTracked;
    // The tuning value is forced between 1 and the maximum, then limited to the array that was
    // actually loaded. A setting of 0 therefore still keeps the newest result.
    std::int32_t n = std::clamp(tracked, 1, MAX_RACE_RESULTS);
    n = std::min(n, static_cast<std::int32_t>(m_RaceResults.size()));
    // Moves the entries from the back, so that each is copied before it is overwritten. With n =
    // 3, {5, 2, 9} and a new result 1 become {1, 5, 2}; entries beyond n are not moved.
    for (std::int32_t i = n - 1; i >= 1; --i) m_RaceResults[i] = m_RaceResults[i - 1];
    m_RaceResults[0] = result;
}

std::int32_t Record::GetLeagueStanding(eIsland league) const {
    // -1 means that no standing is stored and is also the answer for an unknown league.
    if (!InRange("GetLeagueStanding", "league", I(league), m_LeagueStandings.size())) return -1;
    return m_LeagueStandings[I(league)];
}

std::int32_t Record::SetLeagueStanding(eIsland league, std::int32_t standing) {
    if (InRange("SetLeagueStanding", "league", I(league), m_LeagueStandings.size()))
        m_LeagueStandings[I(league)] = standing;
    // Returns the value passed in, even when the league was out of range and nothing was stored.
    return standing;
}

// ------------------------------------------------------------------ race types

Record::eRaceTypes Record::CurrentRaceType() const {
    // The count of the registered record, as the race-type cycle keeps it there.
    const Record* registered = Main::SaveDataPlayer();
    // Without a registered record this one's own count is used. The count may thus come from
    // another record, while the type returned at the end is this record's.
    const std::int32_t races = (registered ? registered : this)->m_RacesSinceNonNormalRaceType;
    const std::int32_t normalBefore = cTweakablesManager::RegisteredOrDefaults().m_NormalRacesBeforeRaceType;
    const cRaceManager* race = Main::RaceManager.get();
    // With normalBefore = 3, counts 0, 1 and 2 give a normal race and from 3 on the next special
    // type is due. An active boss race is normal whatever the count.
    if (races < normalBefore || (race && race->IsBossRaceActive())) return eRaceTypes::NORMAL;
    return NextRaceType();
}

bool Record::HasRaceTypeBeenViewed(eRaceTypes type) const {
    // A number that is no race type counts as viewed, without a log line. The check below does
    // log, as it reports an array that is shorter than it should be.
    if (I(type) < 0 || I(type) >= kRaceTypeSlots) return true;
    if (!InRange("HasRaceTypeBeenViewed", "race type", I(type), m_ViewedRaceTypes.size())) return true;
    return m_ViewedRaceTypes[I(type)];
}

void Record::SetRaceTypeBeenViewed(eRaceTypes type) {
    // Limited by both the loaded array and the number of slots, so a longer array does not widen
    // the accepted range.
    if (!InRange("SetRaceTypeBeenViewed", "race type", I(type),
                 std::min(m_ViewedRaceTypes.size(), static_cast<std::size_t>(kRaceTypeSlots))))
        return;
    m_ViewedRaceTypes[I(type)] = true;
}

bool Record::HasRaceTypeBeenUsed(eRaceTypes type) const {
    // Position in the list carries no meaning here; the type may sit in any slot.
    return std::find(m_UsedRaceTypes.begin(), m_UsedRaceTypes.end(), I(type)) != m_UsedRaceTypes.end();
}

void Record::UseRaceType(eRaceTypes type) {
    if (HasRaceTypeBeenUsed(type)) return;
    // Takes the first free slot, so {0, -1, -1} becomes {0, 2, -1} for type 2. A type already
    // present was sorted out above, which keeps the list free of duplicates.
    auto free = std::find(m_UsedRaceTypes.begin(), m_UsedRaceTypes.end(), -1);
    if (free != m_UsedRaceTypes.end()) *free = I(type);
}

void Record::GetUnusedRaceTypes(std::vector<eRaceTypes>& list) const {
    // Drops what the caller's list held before, then collects the types from 0 up to COUNT - 1 in
    // ascending order.
    list.clear();
    for (std::int32_t t = 0; t < I(eRaceTypes::COUNT); ++t)
        if (!HasRaceTypeBeenUsed(static_cast<eRaceTypes>(t))) list.push_back(static_cast<eRaceTypes>(t));
}

void Record::ResetRaceTypesUsed() {
    // A short array is enlarged first and a longer one keeps its length. The zeros added by the
    // resize do not survive, as the fill turns them into -1.
    if (m_UsedRaceTypes.size() < static_cast<std::size_t>(kRaceTypeSlots)) m_UsedRaceTypes.resize(kRaceTypeSlots);
    std::fill(m_UsedRaceTypes.begin(), m_UsedRaceTypes.end(), -1);
}

// ------------------------------------------------------------------ settings

bool Record::GetPlayerSetting(ePlayerSettings setting) const {
    std::int32_t s = I(setting);
    // A number that is no setting is answered silently with false; a setting missing from a short
    // array is logged by the next check.
    if (s < 0 || s >= I(PLAYER_SETTINGS_COUNT)) return false;
    if (!InRange("GetPlayerSetting", "setting", s, m_PlayerSettings.size())) return false;
    return m_PlayerSettings[s];
}

void Record::SetPlayerSetting(ePlayerSettings setting, bool value) {
    std::int32_t s = I(setting);
    if (s < 0 || s >= I(PLAYER_SETTINGS_COUNT)) return;
    if (!InRange("SetPlayerSetting", "setting", s, m_PlayerSettings.size())) return;
    m_PlayerSettings[s] = value;
    auto* manager = Main::SaveDataManager.get();
    cSaveDataComponent_Player* player = Main::SaveDataComponentPlayer.get();
    // Each accepted change is written at once, through the save of a single component. It saves
    // the registered player component and is skipped while either object is not registered.
    if (manager && player) manager->SaveGame(player);
}

// ------------------------------------------------------------------ packs

bool Record::HasPackBeenPurchased(std::string_view packID) const {
    // Compares through ProductId::Matches instead of plain equality, and passes over free entries
    // so that they are not offered as identifiers.
    for (const std::optional<std::string>& entry : m_PurchasedPacks)
        if (entry && !entry->empty() && ProductId::Matches(*entry, packID)) return true;
    return false;
}

void Record::PackHasBeenPurcahsed(std::string_view packID) {
    // Keeps a pack from taking a second entry when its purchase is reported again.
    if (HasPackBeenPurchased(packID)) return;
    for (std::optional<std::string>& entry : m_PurchasedPacks) {
        // Both an absent and an empty text count as free; the first such entry takes the
        // identifier.
        if (!entry || entry->empty()) {
            entry = std::string(packID);
            return;
        }
    }
}

// ------------------------------------------------------------------ name, intro, what's new

void Record::SetShownIntroScene() {
    // Set before the save, because the records are encoded during that call. Here the full save is
    // used, not the single-component one of SetPlayerSetting.
    m_bShownIntroScene = true;
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

// Tests for an exact match, so any other version text, older or newer, counts as not shown.
bool Record::HasShownWhatsNew(std::string_view version) const { return WhatsNewVersion() == version; }

// ------------------------------------------------------------------ the save file's class

namespace {

// One description, built on first use, serves the field in the binding, the values written for it
// and the registration below.
const engine::nrbf::ClassSchema& JetskiEnumSchema() {
    static const engine::nrbf::ClassSchema schema =
        engine::nrbf::ClassSchema::Enum("Enums+eJetski", engine::nrbf::kGameLibraryName);
    return schema;
}

}  // namespace

// The table is built once and drives both directions, ToNrbf and FromNrbf. The strings are the
// member names in the save file: renaming a C++ member is free, but changing a string cuts the
// link to files already written. A member without an entry, such as m_MaxVitalitys, is not saved.
const engine::nrbf::RecordBinding<Record>& Record::NrbfBinding() {
    namespace nrbf = engine::nrbf;
    static const nrbf::RecordBinding<Record> binding = [] {
        nrbf::RecordBinding<Record> b("cSaveDataComponent_Player+cSaveDataPlayer", nrbf::kGameLibraryName);
        // The two grids are declared with their dimensions, while the flat arrays carry no size
        // here and are checked by the accessors at run time.
        b.Field("m_PlayerSettings", &Record::m_PlayerSettings)
            .Field("m_Coins", &Record::m_Coins)
            .Field("m_Gems", &Record::m_Gems)
            .Field("m_GoldPopupAmount", &Record::m_GoldPopupAmount)
            .Field("m_GemsPopupAmount", &Record::m_GemsPopupAmount)
            .Custom(
                "m_JetskiPopupType", nrbf::MemberType::Class(JetskiEnumSchema()),
                [](const Record& r) {
                    // The file holds this enum as an object whose number sits in a member named
                    // value__, so writing wraps the integer in such an object.
                    auto value = nrbf::ClassObject::Make(std::make_shared<const nrbf::ClassSchema>(JetskiEnumSchema()));
                    (*value)["value__"] = nrbf::Value(r.m_JetskiPopupType);
                    return nrbf::Value(value);
                },
                [](Record& r, const nrbf::Value& v) {
                    if (const nrbf::ClassObject* o = v.AsObject()) {
                        const nrbf::Value* inner = o->Find("value__");
                        // An object without a 32-bit value__ is refused before the number is
                        // dereferenced, and the record's value stays as it was.
                        if (!inner || !inner->Get<std::int32_t>()) return false;
                        r.m_JetskiPopupType = *inner->Get<std::int32_t>();
                        return true;
                    }
                    // A plain integer is accepted as well as the wrapped form; anything else makes
                    // the field fail.
                    if (const std::int32_t* i = v.Get<std::int32_t>()) {
                        r.m_JetskiPopupType = *i;
                        return true;
                    }
                    return false;
                })
            .Field("m_JetskiPopupAmount", &Record::m_JetskiPopupAmount)
            .Field("m_ResultCode", &Record::m_ResultCode)
            .Field("m_raceDistance", &Record::m_raceDistance)
            .Field("m_originVelocity", &Record::m_originVelocity)
            .Field("m_Vitalitys", &Record::m_Vitalitys)
            .Field("m_needGems", &Record::m_needGems)
            .Field("m_timeRemain", &Record::m_timeRemain)
            .Field("m_SprayCans", &Record::m_SprayCans)
            .Field("m_ChestSlotTypes", &Record::m_ChestSlotTypes)
            .Field("m_ChestSlotIslands", &Record::m_ChestSlotIslands)
            .Field("m_nJetskiEquipped", &Record::m_nJetskiEquipped)
            .Field("m_MainChestDateBinary", &Record::m_MainChestDateBinary)
            .Field("m_FreeChestDateBinary", &Record::m_FreeChestDateBinary)
            .Field("m_RaceChestDateBinary", &Record::m_RaceChestDateBinary)
            .Field("m_bIslandOwned", &Record::m_bIslandOwned)
            .Field("m_nIslandHouseUpgrades", &Record::m_nIslandHouseUpgrades)
            .Field("m_nIslandPropsUpgrades", &Record::m_nIslandPropsUpgrades)
            .Field("m_TimeStamp", &Record::m_TimeStamp)
            .Field("m_nIslandSelected", &Record::m_nIslandSelected)
            .Field("m_nFlags", &Record::m_nFlags)
            .Field("m_nCharacterEquipped", &Record::m_nCharacterEquipped)
            .Field("m_JetskiCustomisationLevel", &Record::m_JetskiCustomisationLevel, kJetskis, kCustomisationTypes)
            .Field("m_JetskiCustomisationEquipped", &Record::m_JetskiCustomisationEquipped, kJetskis,
                   kCustomisationTypes)
            .Field("m_nDefeatedBossesFlags", &Record::m_nDefeatedBossesFlags)
            .Field("m_nRecentDefeatedBoss", &Record::m_nRecentDefeatedBoss)
            .Field("m_bCTA_CharacterSelect", &Record::m_bCTA_CharacterSelect)
            .Field("m_nFTUEFlags", &Record::m_nFTUEFlags)
            .Field("m_LastUnlockedCharacter", &Record::m_LastUnlockedCharacter)
            .Field("m_nBronzeChestLeft", &Record::m_nBronzeChestLeft)
            .Field("m_nSilverChestLeft", &Record::m_nSilverChestLeft)
            .Field("m_nGoldenChestLeft", &Record::m_nGoldenChestLeft)
            .Field("m_PlayerName", &Record::m_PlayerName)
            .Field("m_GameTimeSeconds", &Record::m_GameTimeSeconds)
            .Field("m_nNumberOfRaces", &Record::m_nNumberOfRaces)
            .Field("m_JetskiCardsDeckType", &Record::m_JetskiCardsDeckType)
            .Field("m_JetskiLevel", &Record::m_JetskiLevel)
            .Field("m_JetskiCardsOwned", &Record::m_JetskiCardsOwned)
            .Field("m_DuplicateJetskiCommonCards", &Record::m_DuplicateJetskiCommonCards)
            .Field("m_DuplicateJetskiRareCards", &Record::m_DuplicateJetskiRareCards)
            .Field("m_DuplicateJetskiEpicCards", &Record::m_DuplicateJetskiEpicCards)
            .Field("m_NewJetskiCommonCards", &Record::m_NewJetskiCommonCards)
            .Field("m_NewJetskiRareCards", &Record::m_NewJetskiRareCards)
            .Field("m_NewJetskiEpicCards", &Record::m_NewJetskiEpicCards)
            .Field("m_bShownIntroScene", &Record::m_bShownIntroScene)
            .Field("m_JetskiViewed", &Record::m_JetskiViewed)
            .Field("m_bIslandUnlockShown", &Record::m_bIslandUnlockShown)
            .Field("m_AIJetskiLoadoutOffset", &Record::m_AIJetskiLoadoutOffset)
            .Field("m_RaceResults", &Record::m_RaceResults)
            .Field("m_LeagueStandings", &Record::m_LeagueStandings)
            .AbsentWhenMissing()
            .Field("m_CurrentCardIndex", &Record::m_CurrentCardIndex)
            .Field("m_NewJetskiCardIndex", &Record::m_NewJetskiCardIndex)
            .Field("m_nTitleIslandSelected", &Record::m_nTitleIslandSelected)
            .Field("m_DailyPlayDay", &Record::m_DailyPlayDay)
            .Field("m_NextDailyPlayDate", &Record::m_NextDailyPlayDate)
            .Field("m_TrackDifficulty", &Record::m_TrackDifficulty)
            .Field("m_nNumberOfRaceSuccess", &Record::m_nNumberOfRaceSuccess)
            .Field("m_nUnconfirmedPurchasedGems", &Record::m_nUnconfirmedPurchasedGems)
            .Field("m_nLastMainChestEmptyNotificationIndex", &Record::m_nLastMainChestEmptyNotificationIndex)
            .Field("m_nLastMainChestUnlockedNotificationIndex", &Record::m_nLastMainChestUnlockedNotificationIndex)
            .Field("m_nLastMainChestWaitingNotificationIndex", &Record::m_nLastMainChestWaitingNotificationIndex)
            .Field("m_nLastFreeChestUnlockedNotificationIndex", &Record::m_nLastFreeChestUnlockedNotificationIndex)
            .Field("m_nLastFreeChestWaitingNotificationIndex", &Record::m_nLastFreeChestWaitingNotificationIndex)
            .Field("m_nLastDefaultReengagmentNotificationIndex", &Record::m_nLastDefaultReengagmentNotificationIndex)
            .Field("m_nUnconfirmedPurchasedCoins", &Record::m_nUnconfirmedPurchasedCoins)
            .Field("m_MainChestSecondsReduction", &Record::m_MainChestSecondsReduction)
            .Field("m_NextRaceType", &Record::m_NextRaceType)
            .Field("m_RacesSinceNonNormalRaceType", &Record::m_RacesSinceNonNormalRaceType)
            .Field("m_UsedRaceTypes", &Record::m_UsedRaceTypes)
            .AbsentWhenMissing()
            .Field("m_ViewedRaceTypes", &Record::m_ViewedRaceTypes)
            .AbsentWhenMissing()
            .Field("m_PurchasedPacks", &Record::m_PurchasedPacks)
            .AbsentWhenMissing()
            .Field("m_FinishesInARow", &Record::m_FinishesInARow)
            .Field("m_DNFInARow", &Record::m_DNFInARow)
            .Field("m_WhatsNewVersion", &Record::m_WhatsNewVersion)
            .Field("m_bCharacterOwned", &Record::m_bCharacterOwned)
            .AbsentWhenMissing()
            // The two properties keep their values in compiler-named fields.
            .Field("<CoinMultiple>k__BackingField", &Record::m_CoinMultiple)
            .Field("<PreviousCoins>k__BackingField", &Record::m_PreviousCoins)
            .Field("new_m_ChestSlotIslands", &Record::new_m_ChestSlotIslands)
            .Field("new_m_ChestSlotTypes", &Record::new_m_ChestSlotTypes);
        return b;
    }();
    return binding;
}

void Record::RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry) {
    // Registers the record's class through the binding and the enum on its own, using the same
    // descriptions that writing uses.
    NrbfBinding().RegisterIn(registry);
    registry.Add(JetskiEnumSchema());
}

engine::nrbf::ObjectPtr Record::ToNrbf() const { return NrbfBinding().ToObject(*this); }

bool Record::FromNrbf(const engine::nrbf::ClassObject& object, Record& record, std::string& error) {
    // Reading works on a copy, so a failure halfway leaves the caller's record untouched. The copy
    // starts from the present record and not from defaults, which preserves members outside the
    // binding.
    Record copy = record;
    if (!NrbfBinding().FromObject(object, copy, error)) return false;
    // Replaces the record in one step after the whole object was taken up; error is for the caller
    // when false was returned above.
    record = std::move(copy);
    return true;
}
