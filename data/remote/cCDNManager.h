#pragma once
// The remote configuration tables: where each can be downloaded (the table URL list),
// the copies stored by the last run (applied at the manager's first frame), fresh
// downloads whenever the maker's SDK delivers its configuration, and the storage of every
// accepted table text for the next start. The ten table components (cCDNData) sit on the
// manager's scene object. Registers itself in Main as CDNManager.
//
// The URL list in force comes from, each replacing the one before when it is a valid list:
// the built-in resource "Configurations/CDNConfiguration", the stored copy, the SDK's list
// (VmSDK::getCDNItemsConfiguration, stored when accepted). A JSON array of
// {"t": table type name (exact), "u": address}.
//
// Downloads are limited by m_DownloadTimeoutSeconds and m_MaxDownloadBytes (scene values);
// a failed one is logged and keeps the table's rows and stored text (see cCDNData).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/remote/cCDNData.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/JsonReader.h"
#include "engine/objects/Object.h"

class cCDNChestsLoot;
class cCDNIslandUpgrades;
class cCDNUpgradeLevels;
class cCDNDecksConfiguration;
class cCDNAiBehaviour;
class cCDNTrackDifficultyPattern;
class cCDNJetskiAbilities;
class cCDNJetskiStats;
class cCDNDailyPlayRewards;
class cCDNJetskiAwards;

class cCDNManager : public engine::Component {
public:
    static constexpr const char* BUILT_IN_URL_CONFIGURATION = "Configurations/CDNConfiguration";

    // Local-only switch: while set no remote cell writes into any target, and the tuning
    // table's app configuration does not apply. Set by the constructor, cleared at creation.
    bool m_OnlyUseLocalConfigurations = true;

    // Download limits (scene values).
    float m_DownloadTimeoutSeconds = cCDNData::DEFAULT_DOWNLOAD_TIMEOUT_SECONDS;
    std::int32_t m_MaxDownloadBytes = cCDNData::DEFAULT_MAX_DOWNLOAD_BYTES;

    // The table components of the manager's object, by class (null when the object has none).
    engine::ObjectRef<cCDNChestsLoot> ChestsLoot;
    engine::ObjectRef<cCDNIslandUpgrades> IslandUpgrades;
    engine::ObjectRef<cCDNUpgradeLevels> UpgradeLevels;
    engine::ObjectRef<cCDNDecksConfiguration> DecksConfiguration;
    engine::ObjectRef<cCDNAiBehaviour> AIBehaviour;
    engine::ObjectRef<cCDNTrackDifficultyPattern> TrackDifficultyPattern;
    engine::ObjectRef<cCDNJetskiAbilities> JetskiAbilities;
    engine::ObjectRef<cCDNJetskiStats> JetskiStats;
    engine::ObjectRef<cCDNDailyPlayRewards> DailyPlayRewards;
    engine::ObjectRef<cCDNJetskiAwards> JetskiAwards;

    // The URL list in force; not valid until a list was accepted.
    engine::JsonReader m_URLConfiguration;
    // Every table component of the manager's object, in component order.
    std::vector<engine::ObjectRef<cCDNData>> m_CDNDatas;

    // Registers in Main, finds the table components and clears the local-only switch.
    void Awake() override;
    // The first frame: LoadConfigurations (after the save data manager's first frame).
    void Start() override;

    // The built-in and stored URL lists and every stored table text; starts no download.
    void LoadConfigurations();
    // The SDK's configuration event: false when it arrived, true when the SDK's download failed
    // (the list in force is used then and nothing is stored). Downloads every listed table and
    // refreshes the consumers from the rows the tables hold now.
    void UpdateConfigurations(bool downloadError);
    // The consumers of the tables (chest data, island and track tuning, the jetski catalogue)
    // take the rows the tables hold now.
    void RefreshConsumers();
    // Accepts a URL list: an absent, unparsable or non-array text changes nothing.
    void ProcessCDNURLConfiguration(const std::string& text, bool save);
    // One download per entry of the list in force, in list order.
    void DownloadConfigurations();
    // Starts the download of one entry on its table's component; entries that name no table
    // are skipped.
    void DownloadCDNConfiguration(const engine::JsonReader& entry);
    // The first table component whose type name is `typeName` (exact); null when none.
    cCDNData* GetCDNData(std::string_view typeName) const;

    static void DeclareFields(engine::FieldTable<cCDNManager>& f);

private:
    void FindTables();
};
