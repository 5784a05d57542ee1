#pragma once
// The remote configuration of the tuning table (cTweakablesManager): the app configuration
// that the maker's SDK delivers (one JSON object of short-named groups of tuning values),
// stored by the remote-data component and applied again at the next start, and the two
// remote tables that replace the island upgrade prices and the track difficulty patterns.
//
// The operations take the tuning table they work on. The tuning table's operations of the same
// names are these with itself:
//   LoadConfigurations(table)     at the tuning table's first frame (after the save load)
//   UpdateConfigurations(table)   when the SDK's configuration arrives (cSDKManager)
//   UpdateIslandData(table), UpdateTrackDifficultyData(table)   when those remote tables change
//                                 (the tables and cCDNManager call them)
//
// Beyond the plain rules:
//   - prices, counts, durations, weights, sizes and mode indexes are refused when negative
//     (one error line per key, the field keeps its value; see the table in the source);
//   - a text that parses but is not a JSON object is refused with an error line and not stored;
//   - a group that is not an object is ignored with a warning line;
//   - a text with unreadable values is applied where readable but not stored (the stored copy
//     stays, so the next start does not lose the values it held).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/utilities/JsonReader.h"

class cTweakablesManager;

class cTweakablesRemoteConfig {
public:
    // ProcessAppConfigurations(stored app configuration, save = false), then the observers.
    static void LoadConfigurations(cTweakablesManager& tweakables);
    // ProcessAppConfigurations(the SDK's app configuration, save = true), the on-demand event
    // list, then the observers.
    static void UpdateConfigurations(cTweakablesManager& tweakables);
    // Applies one configuration text; with `save` the whole text is stored unchanged.
    static void ProcessAppConfigurations(cTweakablesManager& tweakables, const std::string& appConfiguration, bool save);

    // When the group has the member: the member parsed into the target; a text that does not
    // parse or fit leaves the target and logs
    // "Unable to read -<entry>- from jSON save data file, value read: <text>".
    static void ReadValue(int& target, const engine::JsonReader& group, std::string_view entry);
    static void ReadValue(float& target, const engine::JsonReader& group, std::string_view entry);
    static void ReadValue(bool& target, const engine::JsonReader& group, std::string_view entry);
    // When the member is an array: a new array of its length from the parsed members (a member
    // that does not parse stays 0 and is logged).
    static void ReadValues(std::vector<int>& target, const engine::JsonReader& group, std::string_view entry);
    // Empty for an absent or empty text; tabs become three no-break spaces, the two characters
    // backslash and n a line break.
    static std::string TranslateJsonString(const std::optional<std::string>& desc);
    // Logs the SDK's list of on-demand events.
    static void ProcessOnDemandEvents();

    // The island-upgrade rows into the ten price arrays (missing rows leave their arrays).
    static void UpdateIslandData(cTweakablesManager& tweakables);
    // The track-difficulty rows into the patterns with those numbers; the list never grows.
    static void UpdateTrackDifficultyData(cTweakablesManager& tweakables);

    // The ids of the island-upgrade rows, in the order they are applied.
    static const std::array<const char*, 10>& IslandUpgradeRowIds();
    // The price list of an island's house (or props) upgrades.
    static const std::vector<int>* IslandPrices(const cTweakablesManager& tweakables, Enums::eIsland island, bool props);
    static std::vector<int>* IslandPrices(cTweakablesManager& tweakables, Enums::eIsland island, bool props);
    // Bounds-checked price of upgrade `level` of an island's house or props (remote lists may
    // have changed the arrays' lengths): none for an unknown island or a level outside the list.
    static std::optional<int> TryGetIslandUpgradePrice(const cTweakablesManager& tweakables, Enums::eIsland island,
                                                       bool props, int level);

private:
    // ReadValue that refuses a negative value (logged; the target keeps its value).
    static void ReadCount(int& target, const engine::JsonReader& group, std::string_view entry);
    static void ReadNonNegative(float& target, const engine::JsonReader& group, std::string_view entry);
    static void ApplyGroups(cTweakablesManager& t, const engine::JsonReader& root);
};
