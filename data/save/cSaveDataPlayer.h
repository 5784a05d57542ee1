#pragma once
// The player record: everything the player owns and has done. Owned by the save
// component cSaveDataComponent_Player and reached through Main::SaveDataPlayer;
// the start-up load replaces the record object as a whole, so fetch it at each use.
//
// Fields are kept in the order of the save file's member list. Arrays are vectors
// because a record read from an older file may lack an array (empty) or hold a
// shorter one; every indexed operation checks its index against the array it
// touches and, when the index is out of range, writes one error line and changes
// nothing (reads give a neutral value: false, 0 or -1 as stated per operation).
//
// A file of another build of the class loads (one log line per member that differs): a member
// the file lacks keeps the new record's default, except the arrays that FixSaveData builds when
// they are absent (league standings, race types used and viewed, packs, characters owned), which
// stay absent for it; a member the class lacks is skipped. Texts keep a null of the file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/nrbf/Grid.h"
#include "engine/nrbf/RecordBinding.h"
#include "engine/nrbf/SchemaRegistry.h"
#include "data/save/cSaveDataComponent_Player.h"

class cSaveDataComponent_Player::cSaveDataPlayer : public Brakken::SaveData::cSaveDataComponent::cSaveData {
public:
    using eIsland = Enums::eIsland;
    using eCharacter = Enums::eCharacter;
    using eJetski = Enums::eJetski;
    using eCustomisationType = Enums::eCustomisationType;
    using eCutomisationLevel = Enums::eCutomisationLevel;
    using eIslandUpgrade = Enums::eIslandUpgrade;
    using eChestSlot = Enums::eChestSlot;
    using eChestType = Enums::eChestType;
    using eChestTimer = Enums::eChestTimer;
    using eRaceTypes = Enums::eRaceTypes;
    using eFTUETypes = Enums::eFTUETypes;
    // One row per jetski, one column per customisation type (the C# int[64, 3]).
    using CustomisationGrid = engine::nrbf::Grid<std::int32_t>;

    // ---- constants ----
    static constexpr std::int32_t m_NumPlayerSettings = 20;
    static constexpr std::int32_t MAX_RACE_RESULTS = 3;
    static constexpr std::int32_t m_MaxVitalitys = 20;
    static constexpr std::string_view playerBestOfHistoryDistanceKey0 = "playerBestOfHistoryDistanceKey0";
    static constexpr std::string_view playerBestOfHistoryDistanceKey1 = "playerBestOfHistoryDistanceKey1";
    static constexpr std::string_view playerBestOfHistoryDistanceKey2 = "playerBestOfHistoryDistanceKey2";
    static constexpr std::string_view playerBestOfHistoryDistanceKey3 = "playerBestOfHistoryDistanceKey3";
    static constexpr std::string_view playerBestOfHistoryDistanceKey4 = "playerBestOfHistoryDistanceKey4";
    // Group and event ids of the publisher's tracking events, also preference keys of their counters.
    static constexpr std::string_view GroupID_Speed = "SpeedMode";
    static constexpr std::string_view GroupID_Normal = "NormalMode";
    static constexpr std::string_view SpeedStart_Time = "speedstart_time";
    static constexpr std::string_view SpeedEnd_Time = "speedend_time";
    static constexpr std::string_view SpeedStart = "speedstart";
    static constexpr std::string_view SpeedFinish = "speedfinish";
    static constexpr std::string_view SpeedGiveUp = "speedgiveup";
    static constexpr std::string_view SpeedRevive = "speedrevive";
    static constexpr std::string_view PerSpeedPoints = "perspeedpoints";
    static constexpr std::string_view PerSpeedGoldGet = "perspeedgoldget";
    static constexpr std::string_view NormalStart_Time = "normalstart_time";
    static constexpr std::string_view NormalEnd_Time = "normalend_time";
    static constexpr std::string_view NormalStart = "normalstart";
    static constexpr std::string_view NormalFinish = "normalfinish";
    static constexpr std::string_view NormalGiveUp = "normalgiveup";
    static constexpr std::string_view PerNormalGoldGet = "pernormalgoldget";

    // Array sizes of a new record.
    static constexpr std::int32_t kChestSlots = static_cast<std::int32_t>(eChestSlot::SAVE_DATA_COUNT);      // 32
    static constexpr std::int32_t kIslands = static_cast<std::int32_t>(eIsland::SAVE_DATA_COUNT);            // 16
    static constexpr std::int32_t kCharacters = static_cast<std::int32_t>(eCharacter::SAVE_DATA_COUNT);      // 16
    static constexpr std::int32_t kJetskis = static_cast<std::int32_t>(eJetski::SAVE_DATA_COUNT);            // 64
    static constexpr std::int32_t kCustomisationTypes = static_cast<std::int32_t>(eCustomisationType::SAVE_DATA_COUNT);
    static constexpr std::int32_t kIslandUnlockShown = 64;
    static constexpr std::int32_t kLeagues = 16;
    static constexpr std::int32_t kRaceTypeSlots = static_cast<std::int32_t>(eRaceTypes::SAVE_DATA_COUNT);   // 32
    static constexpr std::int32_t kMaxJetskiLevel = 7;

    // A new record: the defaults (the constructor ends with ResetToDefault).
    cSaveDataPlayer();

    // ---- defaults and time stamp ----
    void ResetToDefault();
    void CreateTimeStamp();  // m_TimeStamp = local now
    std::int64_t GetTimeStamp() const { return m_TimeStamp; }
    void SetTimeStamp(std::int64_t timeStamp) { m_TimeStamp = timeStamp; }

    // ---- repair after load ----
    void FixSaveData();
    void EnsureOwnedJetskiIsEquipped();

    // ---- currencies, vitality and race values ----
    std::int32_t Coins() const { return m_Coins; }
    void SetCoins(std::int32_t value);
    std::int32_t Gems() const { return m_Gems; }
    void SetGems(std::int32_t value);
    std::int32_t SprayCans() const { return m_SprayCans; }
    void SetSprayCans(std::int32_t value);
    std::int32_t Vitalitys() const;
    void SetVitalitys(std::int32_t value);
    std::int32_t MaxVitalitys() const { return m_MaxVitalitys; }
    std::int32_t UnconfirmedCoins() const { return m_nUnconfirmedPurchasedCoins; }
    void SetUnconfirmedCoins(std::int32_t value) { m_nUnconfirmedPurchasedCoins = value; }
    std::int32_t UnconfirmedGems() const { return m_nUnconfirmedPurchasedGems; }
    void SetUnconfirmedGems(std::int32_t value) { m_nUnconfirmedPurchasedGems = value; }
    std::int32_t GoldPopupAmount() const { return m_GoldPopupAmount; }
    void SetGoldPopupAmount(std::int32_t value) { m_GoldPopupAmount = value; }
    std::int32_t GemsPopupAmount() const { return m_GemsPopupAmount; }
    void SetGemsPopupAmount(std::int32_t value) { m_GemsPopupAmount = value; }
    eJetski JetskiPopupType() const { return static_cast<eJetski>(m_JetskiPopupType); }
    void SetJetskiPopupType(eJetski value) { m_JetskiPopupType = static_cast<std::int32_t>(value); }
    std::int32_t JetskiPopupAmount() const { return m_JetskiPopupAmount; }
    void SetJetskiPopupAmount(std::int32_t value) { m_JetskiPopupAmount = value; }
    const std::string& ResultCode() const { return TextOf(m_ResultCode); }
    void SetResultCode(std::string value) { m_ResultCode = std::move(value); }
    std::int32_t RaceDistance() const { return m_raceDistance; }
    void SetRaceDistance(std::int32_t value) { m_raceDistance = value; }
    float OriginVelocity() const { return m_originVelocity; }
    void SetOriginVelocity(float value) { m_originVelocity = value; }
    std::int32_t NeedGems();  // at least 2 (a lower stored value becomes 2)
    void SetNeedGems(std::int32_t value) { m_needGems = value; }
    float TimeRemain();  // never below 0 (a negative stored value becomes 0)
    void SetTimeRemain(float value) { m_timeRemain = value; }
    float CoinMultiple() const { return m_CoinMultiple; }
    void SetCoinMultiple(float value) { m_CoinMultiple = value; }
    std::int32_t PreviousCoins() const { return m_PreviousCoins; }
    void SetPreviousCoins(std::int32_t value) { m_PreviousCoins = value; }
    // Best infinite-mode distance per league 0-4, kept in the preference store (not in the record);
    // writing commits the preference store at once.
    static std::int32_t PlayerBestOfHistoryDistance0();
    static void SetPlayerBestOfHistoryDistance0(std::int32_t value);
    static std::int32_t PlayerBestOfHistoryDistance1();
    static void SetPlayerBestOfHistoryDistance1(std::int32_t value);
    static std::int32_t PlayerBestOfHistoryDistance2();
    static void SetPlayerBestOfHistoryDistance2(std::int32_t value);
    static std::int32_t PlayerBestOfHistoryDistance3();
    static void SetPlayerBestOfHistoryDistance3(std::int32_t value);
    static std::int32_t PlayerBestOfHistoryDistance4();
    static void SetPlayerBestOfHistoryDistance4(std::int32_t value);

    // ---- chests, cards, timers and daily play ----
    eChestType GetChestTypeFromSlot(eChestSlot slot) const;      // NOT_SET for a bad slot
    eIsland GetChestIslandFromSlot(eChestSlot slot) const;       // NONE for a bad slot
    void PutChestInSlot(eChestSlot slot, eChestType type, eIsland island);
    void RemoveChestFromSlot(eChestSlot slot);                   // type NOT_SET, island -1
    std::int64_t GetChestDate(eChestTimer timer) const;          // 0 for a bad timer (logged)
    void SetChestDate(eChestTimer timer, std::int64_t date);     // a bad timer is logged, nothing stored
    float MainChestSecondsReduction() const { return m_MainChestSecondsReduction; }
    void SetMainChestSecondsReduction(float value) { m_MainChestSecondsReduction = value; }
    void RemoveChestCard(eChestType type);  // GOLD, SILVER, BRONZE; counters may go below 0
    void GetChestCardsLeft(std::int32_t& bronze, std::int32_t& silver, std::int32_t& gold) const;
    void SetChestCardsLeft(std::int32_t bronze, std::int32_t silver, std::int32_t gold);
    std::int32_t GetCurrentCardIndex() const { return m_CurrentCardIndex; }
    void SetCurrentCardIndex(std::int32_t index) { m_CurrentCardIndex = index; }
    std::int32_t GetNewJetskiCardIndex() const { return m_NewJetskiCardIndex; }
    void SetNewJetskiCardIndex(std::int32_t index) { m_NewJetskiCardIndex = index; }
    std::int32_t Flags() const { return m_nFlags; }
    void SetFlags(std::int32_t value);  // capped at the tuning's flags per race chest
    std::int32_t GetDailyPlayDay() const { return m_DailyPlayDay; }
    void SetDailyPlayDay(std::int32_t day);  // 0-6; anything else stores 0
    std::int64_t GetNextDailyPlayDate() const { return m_NextDailyPlayDate; }
    void SetNextDailyPlayDate();                   // tomorrow 00:00 local time
    void SetNextDailyPlayDate(std::int64_t date) { m_NextDailyPlayDate = date; }
    std::int32_t LastMainChestEmptyNotificationIndex() const { return m_nLastMainChestEmptyNotificationIndex; }
    void SetLastMainChestEmptyNotificationIndex(std::int32_t v) { m_nLastMainChestEmptyNotificationIndex = v; }
    std::int32_t LastMainChestUnlockedNotificationIndex() const { return m_nLastMainChestUnlockedNotificationIndex; }
    void SetLastMainChestUnlockedNotificationIndex(std::int32_t v) { m_nLastMainChestUnlockedNotificationIndex = v; }
    std::int32_t LastMainChestWaitingNotificationIndex() const { return m_nLastMainChestWaitingNotificationIndex; }
    void SetLastMainChestWaitingNotificationIndex(std::int32_t v) { m_nLastMainChestWaitingNotificationIndex = v; }
    std::int32_t LastFreeChestUnlockedNotificationIndex() const { return m_nLastFreeChestUnlockedNotificationIndex; }
    void SetLastFreeChestUnlockedNotificationIndex(std::int32_t v) { m_nLastFreeChestUnlockedNotificationIndex = v; }
    std::int32_t LastFreeChestWaitingNotificationIndex() const { return m_nLastFreeChestWaitingNotificationIndex; }
    void SetLastFreeChestWaitingNotificationIndex(std::int32_t v) { m_nLastFreeChestWaitingNotificationIndex = v; }
    std::int32_t LastDefaultReengagementNotificationIndex() const { return m_nLastDefaultReengagmentNotificationIndex; }
    void SetLastDefaultReengagementNotificationIndex(std::int32_t v) { m_nLastDefaultReengagmentNotificationIndex = v; }

    // ---- islands ----
    bool GetIslandOwned(eIsland island) const;
    void SetIslandOwned(bool owned, eIsland island);
    bool GetIslanOwnedByFixedTessar(eCharacter character) const;  // island entry of the character's number
    bool GetIslandUnlockShown(eIsland island) const;
    void SetIslandUnlockShown(bool shown, eIsland island);
    std::int32_t GetIslandHouseUpgradeLevel(eIsland island) const;  // 0 for a bad island
    void SetIslandHouseUpgrade(eIsland island, eIslandUpgrade level);
    std::int32_t GetIslandPropsUpgradeLevel(eIsland island) const;  // 0 for a bad island
    void SetIslandPropsUpgrade(eIsland island, eIslandUpgrade level);
    eIsland IslandSelected() const { return static_cast<eIsland>(m_nIslandSelected); }
    void SetIslandSelected(eIsland island) { m_nIslandSelected = static_cast<std::int32_t>(island); }
    eIsland TitleIslandSelected() const { return static_cast<eIsland>(m_nTitleIslandSelected); }
    void SetTitleIslandSelected(eIsland island) { m_nTitleIslandSelected = static_cast<std::int32_t>(island); }

    // ---- bosses (bit = island modulo 32) ----
    bool IsBossDefeated(eIsland boss) const;
    void SetBossDefeated(eIsland boss, bool defeated);
    eIsland RecentDefeatedBoss() const { return static_cast<eIsland>(m_nRecentDefeatedBoss); }
    void SetRecentDefeatedBoss(eIsland boss) { m_nRecentDefeatedBoss = static_cast<std::int32_t>(boss); }

    // ---- characters ----
    bool GetCharacterOwned(eCharacter character) const;
    void SetCharacterOwned(bool owned, eCharacter character);
    bool CharacterSelectCTA() const { return m_bCTA_CharacterSelect; }
    void SetCharacterSelectCTA(bool value) { m_bCTA_CharacterSelect = value; }
    eCharacter LastUnlockedCharacter() const { return static_cast<eCharacter>(m_LastUnlockedCharacter); }
    void SetLastUnlockedCharacter(eCharacter c) { m_LastUnlockedCharacter = static_cast<std::int32_t>(c); }
    eCharacter CharacterEquipped() const { return static_cast<eCharacter>(m_nCharacterEquipped); }
    void SetCharacterEquipped(eCharacter c) { m_nCharacterEquipped = static_cast<std::int32_t>(c); }

    // ---- jetskis (owned = level 0 or more, highest level 7) ----
    eJetski JetskiEquipped() const { return static_cast<eJetski>(m_nJetskiEquipped); }
    void SetJetskiEquipped(eJetski jetski) { m_nJetskiEquipped = static_cast<std::int32_t>(jetski); }
    std::int32_t GetJetskiLevel(eJetski jetski) const;  // -1 when not owned or a bad jetski
    bool IsJetskiOwned(eJetski jetski) const;
    void SetJetskiLevel(eJetski jetski, std::int32_t level);  // 8 or more stores 7
    void IncreaseJetskiLevel(eJetski jetski);                 // +1, capped at 7
    void AddJetskiCard(eJetski jetski, std::int32_t cards);
    void RemoveJetskiCards(eJetski jetski, std::int32_t amount);
    std::int32_t GetJetskiCards(eJetski jetski) const;  // 0 for a bad jetski
    bool GetJetskiViewed(eJetski jetski) const;
    void SetJetskiViewed(eJetski jetski, bool viewed);
    std::int32_t GetJestkiCustomisationLevel(eJetski jetski, eCustomisationType type) const;
    // A level above the jetski's maximum for the type (CustomisationMaxLevel) is logged and
    // stored as that maximum.
    void SetJetskiCustomisationLevel(eJetski jetski, eCustomisationType type, eCutomisationLevel level);
    // The highest customisation level of the type for the jetski: the catalogue's
    // (cJetskiSetup::GetMaxLevel) through the metagame manager, or the built-in catalogue's
    // while no metagame manager is live.
    static std::int32_t CustomisationMaxLevel(eJetski jetski, eCustomisationType type);
    eCutomisationLevel GetEquippedJestkiCustomisation(eJetski jetski, eCustomisationType type) const;
    void SetEquippedJestkiCustomisation(eJetski jetski, eCustomisationType type, eCutomisationLevel level);
    std::int32_t AIJetskiLoadoutOffset() const { return m_AIJetskiLoadoutOffset; }
    void SetAIJetskiLoadoutOffset(std::int32_t value) { m_AIJetskiLoadoutOffset = value; }

    // ---- tutorial ----
    bool IsFTUETypeComplete(eFTUETypes type) const;
    void SetFTUETypeComplete(eFTUETypes type, bool complete);

    // ---- counters and results ----
    std::int32_t NumberOfRaces() const { return m_nNumberOfRaces; }
    void SetNumberOfRaces(std::int32_t value) { m_nNumberOfRaces = value; }
    std::int32_t NumberOfRaceSuccess() const { return m_nNumberOfRaceSuccess; }
    void SetNumberOfRaceSuccess(std::int32_t value) { m_nNumberOfRaceSuccess = value; }
    std::uint32_t GameTimeSeconds() const { return m_GameTimeSeconds; }
    void SetGameTimeSeconds(std::uint32_t value) { m_GameTimeSeconds = value; }
    std::int32_t TrackDifficulty() const { return m_TrackDifficulty; }
    void SetTrackDifficulty(std::int32_t value) { m_TrackDifficulty = value; }
    std::int32_t FinishesInARow() const { return m_FinishesInARow; }
    void SetFinishesInARow(std::int32_t value) { m_FinishesInARow = value; }
    std::int32_t DNFInARow() const { return m_DNFInARow; }
    void SetDNFInARow(std::int32_t value) { m_DNFInARow = value; }
    std::vector<std::int32_t>& GetRaceResults() { return m_RaceResults; }  // newest first
    const std::vector<std::int32_t>& GetRaceResults() const { return m_RaceResults; }
    std::int32_t GetLatestRaceResult() const;  // entry 0; -1 when there is none
    void SetRaceResult(std::int32_t result);
    std::int32_t GetLeagueStanding(eIsland league) const;  // -1 none (also for a bad league)
    std::int32_t SetLeagueStanding(eIsland league, std::int32_t standing);  // returns the standing

    // ---- race types (special types 0-5) ----
    eRaceTypes CurrentRaceType() const;
    eRaceTypes NextRaceType() const { return static_cast<eRaceTypes>(m_NextRaceType); }
    void SetNextRaceType(eRaceTypes type) { m_NextRaceType = static_cast<std::int32_t>(type); }
    std::int32_t RacesSinceNonNormalRaceType() const { return m_RacesSinceNonNormalRaceType; }
    void SetRacesSinceNonNormalRaceType(std::int32_t value) { m_RacesSinceNonNormalRaceType = value; }
    bool HasRaceTypeBeenViewed(eRaceTypes type) const;  // true outside 0-31
    void SetRaceTypeBeenViewed(eRaceTypes type);
    bool HasRaceTypeBeenUsed(eRaceTypes type) const;
    void UseRaceType(eRaceTypes type);
    void GetUnusedRaceTypes(std::vector<eRaceTypes>& list) const;
    void ResetRaceTypesUsed();

    // ---- settings (0-9 in use; changing one saves the player file at once) ----
    bool GetPlayerSetting(ePlayerSettings setting) const;
    void SetPlayerSetting(ePlayerSettings setting, bool value);

    // ---- packs ----
    bool HasPackBeenPurchased(std::string_view packID) const;
    void PackHasBeenPurcahsed(std::string_view packID);

    // ---- name, intro, what's new ----
    const std::string& EnteredPlayerName() const { return TextOf(m_PlayerName); }
    void SetEnteredPlayerName(std::string name) { m_PlayerName = std::move(name); }
    bool HasShownIntroScene() const { return m_bShownIntroScene; }
    void SetShownIntroScene();  // then a full save
    const std::string& WhatsNewVersion() const { return TextOf(m_WhatsNewVersion); }
    void SetWhatsNewVersion(std::string version) { m_WhatsNewVersion = std::move(version); }
    bool HasShownWhatsNew(std::string_view version) const;

    // ---- cloud save: the payload (data/cloud/cCloudSavePayload.cpp) ----
    // The 49 short-key records of the cloud payload, RS between records and US between key and
    // value (forms in data/cloud/cCloudSavePayload.h). Grows chest arrays shorter than 32 entries first.
    // Both builders write into the shared cCloudIncrementHelper::g_Builder and return a copy.
    std::string BuildPayloadWithSeparators();
    // The same keys with the values of a fresh start (after a data reset), keeping the player's
    // name and what's-new version.
    std::string TsrBuildPayloadWithSeparators();
    // The JSON form of a payload or increment: its records one member per line, then the play
    // time "gTSs" (0 while the fresh-start flag is set), "pU" (while the player has purchased or
    // nothing has been acknowledged) and the time stamp "ts".
    std::string PreparePayloadForTransmission(std::string_view payloadWithSeparators) const;
    // Reads a back-end JSON save into the record, key by key; missing or unreadable values keep
    // their field (one error line each), values that index arrays are range-checked, and an
    // equipped jetski that is not owned becomes jetski 0. An empty text changes nothing.
    void OverwriteSaveData(std::string_view jSONFile);

    // ---- cloud save: the local and cloud save step (data/save/cSaveDataPlayer_CloudSave.cpp) ----
    static constexpr std::string_view CLOUD_SAVE_ENDPOINT = "/brakken/aqua2/v1/users";
    // Settles the previous cloud request, sends the records changed since the back end's last
    // acknowledged copy (nothing while a request is under way) and always ends with a full local save.
    void LocalAndCloudSave();
    // When nothing has been acknowledged in this run: refills the timed chest slots and saves.
    void TryColdStartCloudSave();
    // Sends the current increment with an overwrite mode ("NONE", "NEW", "MASTER", "RESTORED").
    void StartTransmission(std::string_view forceOverwriteMode);
    // Races run since the payload the back end last acknowledged.
    std::int32_t NumberOfRacesSinceAcknowledgedCloudSave() const;
    // A diagnostic hook; does nothing.
    void LogSaveContents(std::int32_t responseCode, std::string_view context, std::string_view builderContents) const;

    // ---- the save file's class (MS-NRBF) ----
    // Class "cSaveDataComponent_Player+cSaveDataPlayer" of the game's library; its members are
    // the saved fields below in declaration order (the C# field types: int, bool, float, long,
    // uint, string, their arrays, int[,], and the enumeration Enums+eJetski of the popup jetski).
    static const engine::nrbf::RecordBinding<cSaveDataPlayer>& NrbfBinding();
    // The members that hold a date as the 64-bit binary form of engine::DateTime.
    static constexpr std::array<std::string_view, 5> kDateMembers = {
        "m_MainChestDateBinary", "m_FreeChestDateBinary", "m_RaceChestDateBinary", "m_TimeStamp", "m_NextDailyPlayDate"};
    // Adds the record's class and the classes it refers to (the enumeration) to a reader's registry.
    static void RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry);
    // The record as an object of the stream's graph, and back. FromNrbf leaves `record` untouched
    // and names the member in `error` when the object is not a player record.
    engine::nrbf::ObjectPtr ToNrbf() const override;
    static bool FromNrbf(const engine::nrbf::ClassObject& object, cSaveDataPlayer& record, std::string& error);

    // ---- fields, in the save file's member order (not-saved ones marked) ----
    std::optional<std::string> m_AcknowledgedPayload;  // not saved
    std::int32_t m_AcknowledgedNumberOfRaces = 0;       // not saved
    std::optional<std::string> m_PayloadIncrement;     // not saved
    std::int32_t m_PayloadNumberOfRaces = 0;            // not saved
    std::vector<bool> m_PlayerSettings;
    std::int32_t m_Coins = 0;
    std::int32_t m_Gems = 0;
    bool m_bGemsModified = false;  // not saved
    std::int32_t m_GoldPopupAmount = 0;
    std::int32_t m_GemsPopupAmount = 0;
    std::int32_t m_JetskiPopupType = -1;
    std::int32_t m_JetskiPopupAmount = 0;
    std::optional<std::string> m_ResultCode;  // texts keep a null of the file (none) through load and save
    std::int32_t m_raceDistance = 0;
    float m_originVelocity = 0.0f;
    std::int32_t m_Vitalitys = 30;
    bool m_bVitalitysModified = false;  // not saved
    std::int32_t m_needGems = 0;
    float m_timeRemain = 0.0f;
    std::int32_t m_SprayCans = 0;
    bool m_bSprayCansModified = false;  // not saved
    std::vector<std::int32_t> m_ChestSlotTypes;
    std::vector<std::int32_t> m_ChestSlotIslands;
    std::int32_t m_nJetskiEquipped = 0;
    std::int64_t m_MainChestDateBinary = 0;
    std::int64_t m_FreeChestDateBinary = 0;
    std::int64_t m_RaceChestDateBinary = 0;
    std::vector<bool> m_bIslandOwned;
    std::vector<std::int32_t> m_nIslandHouseUpgrades;
    std::vector<std::int32_t> m_nIslandPropsUpgrades;
    std::int64_t m_TimeStamp = 0;
    std::int32_t m_nIslandSelected = 0;
    std::int32_t m_nFlags = 0;
    std::int32_t m_nCharacterEquipped = 0;
    CustomisationGrid m_JetskiCustomisationLevel;
    CustomisationGrid m_JetskiCustomisationEquipped;
    std::int32_t m_nDefeatedBossesFlags = 0;
    std::int32_t m_nRecentDefeatedBoss = -1;
    bool m_bCTA_CharacterSelect = false;
    std::int32_t m_nFTUEFlags = 0;
    std::int32_t m_LastUnlockedCharacter = -1;
    std::int32_t m_nBronzeChestLeft = 0;
    std::int32_t m_nSilverChestLeft = 0;
    std::int32_t m_nGoldenChestLeft = 0;
    std::optional<std::string> m_PlayerName;
    std::uint32_t m_GameTimeSeconds = 0;
    std::int32_t m_nNumberOfRaces = 0;
    std::int32_t m_JetskiCardsDeckType = -1;
    std::vector<std::int32_t> m_JetskiLevel;
    std::vector<std::int32_t> m_JetskiCardsOwned;
    std::int32_t m_DuplicateJetskiCommonCards = 0;
    std::int32_t m_DuplicateJetskiRareCards = 0;
    std::int32_t m_DuplicateJetskiEpicCards = 0;
    std::int32_t m_NewJetskiCommonCards = 0;
    std::int32_t m_NewJetskiRareCards = 0;
    std::int32_t m_NewJetskiEpicCards = 0;
    bool m_bShownIntroScene = false;
    std::vector<bool> m_JetskiViewed;
    std::vector<bool> m_bIslandUnlockShown;
    std::int32_t m_AIJetskiLoadoutOffset = 0;
    std::vector<std::int32_t> m_RaceResults;
    std::vector<std::int32_t> m_LeagueStandings;
    std::int32_t m_CurrentCardIndex = 0;
    std::int32_t m_NewJetskiCardIndex = 0;
    std::int32_t m_nTitleIslandSelected = 0;
    std::int32_t m_DailyPlayDay = 0;
    std::int64_t m_NextDailyPlayDate = 0;
    std::int32_t m_TrackDifficulty = 0;
    std::int32_t m_nNumberOfRaceSuccess = 0;
    std::int32_t m_nUnconfirmedPurchasedGems = 0;
    std::int32_t m_nLastMainChestEmptyNotificationIndex = 0;
    std::int32_t m_nLastMainChestUnlockedNotificationIndex = 0;
    std::int32_t m_nLastMainChestWaitingNotificationIndex = 0;
    std::int32_t m_nLastFreeChestUnlockedNotificationIndex = 0;
    std::int32_t m_nLastFreeChestWaitingNotificationIndex = 0;
    std::int32_t m_nLastDefaultReengagmentNotificationIndex = 0;
    std::int32_t m_nUnconfirmedPurchasedCoins = 0;
    float m_MainChestSecondsReduction = 0.0f;
    std::int32_t m_NextRaceType = -1;
    std::int32_t m_RacesSinceNonNormalRaceType = 0;
    std::vector<std::int32_t> m_UsedRaceTypes;
    std::vector<bool> m_ViewedRaceTypes;
    std::vector<std::optional<std::string>> m_PurchasedPacks;  // none or empty: a free entry
    std::int32_t m_FinishesInARow = 0;
    std::int32_t m_DNFInARow = 0;
    std::optional<std::string> m_WhatsNewVersion;
    std::vector<bool> m_bCharacterOwned;
    float m_CoinMultiple = 0.0f;      // stored field of the property CoinMultiple
    std::int32_t m_PreviousCoins = 0;  // stored field of the property PreviousCoins
    std::vector<std::int32_t> new_m_ChestSlotIslands;
    std::vector<std::int32_t> new_m_ChestSlotTypes;

private:
    // The text, or the empty text for none.
    static const std::string& TextOf(const std::optional<std::string>& text);
    void PlaySpendSoundIfLower(std::int32_t stored, std::int32_t value) const;
};
