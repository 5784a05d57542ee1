/*
 * Overwrites the fields of a tweakables manager with values from remote data, leaving the local
 * value wherever the remote one is absent or refused. App configuration text comes either from the
 * save (LoadConfigurations) or from the SDK (UpdateConfigurations); both pass it through
 * ProcessAppConfigurations, which parses it and hands the root to ApplyGroups, and then tell the
 * manager's observers. Text from the SDK may also be stored, so that the next load can apply it
 * again. UpdateIslandData and UpdateTrackDifficultyData work separately, copying rows of the CDN
 * tables into the price lists and difficulty patterns. The tuning state lives in the manager
 * passed in, so the order of calls decides which value stands.
 */
#include "data/tuning/cTweakablesRemoteConfig.h"

#include <string>

#include "core/Main.h"
#include "data/JsonValueRead.h"
#include "data/cContentBounds.h"
#include "data/remote/cCDNDataConverter.h"
#include "data/remote/cCDNIslandUpgrades.h"
#include "data/remote/cCDNManager.h"
#include "data/remote/cCDNTrackDifficultyPattern.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"

using R = cTweakablesRemoteConfig;

namespace {

// The entry's value read with `read` into the target; an absent entry leaves it, one that does
// not read is logged and leaves it.
template <class T, class Read>
void ReadInto(T& target, const engine::JsonReader& group, std::string_view entry, Read read) {
    if (!group.Has(entry)) return;
    if (auto parsed = JsonValueRead::OrLog(group.Get(entry), entry, read)) target = *parsed;
}

// The group of that name when it is an object; an empty reader otherwise (a member that is
// there but not an object is reported).
engine::JsonReader Group(const engine::JsonReader& root, std::string_view name) {
    if (!root.Has(name)) return engine::JsonReader();
    engine::JsonReader group = root.Get(name);
    if (!group.IsObject()) {
        engine::Log::Warning("App configuration group -" + std::string(name) + "- is not an object and was ignored: " +
                             JsonValueRead::Text(group));
        return engine::JsonReader();
    }
    // ApplyGroups uses the returned reader directly as an if condition, so each group is handled
    // on its own and a malformed one does not stop those after it.
    return group;
}

// A target the track is built to: a remote value beyond what a real track holds is refused and
// the value before it stays.
void KeepWithin(int& target, int before, int min, int max, std::string_view entry, std::string_view unit) {
    // The target has already been overwritten by the time this runs, so the caller must save the
    // old value before reading. With a range starting at 1, a remote 0 passes ReadCount but is put
    // back here to the earlier value, for example 1100. The value in "before" is not checked
    // itself.
    if (target >= min && target <= max) return;
    engine::Log::Error("Refused remote value " + std::to_string(target) + " for " + std::string(entry) + " (a track targets " +
                       std::to_string(min) + ".." + std::to_string(max) + " " + std::string(unit) + "); the local value stays");
    target = before;
}

}  // namespace

// ---------------------------------------------------------------- reading one key

void R::ReadValue(int& target, const engine::JsonReader& group, std::string_view entry) {
    // No sign check here: fields such as m_AILoadoutMinimum, -20 by default, need negative values.
    // Use ReadCount where a negative makes no sense.
    ReadInto(target, group, entry, &engine::JsonReader::AsInt);
}

void R::ReadValue(float& target, const engine::JsonReader& group, std::string_view entry) {
    ReadInto(target, group, entry, &engine::JsonReader::AsFloat);
}

void R::ReadValue(bool& target, const engine::JsonReader& group, std::string_view entry) {
    ReadInto(target, group, entry, &engine::JsonReader::AsBool);
}

// Reads into a copy so that a refused value never reaches the target. With a target of 12, a
// remote -3 is logged and 12 stays, while a remote 0 is accepted.
void R::ReadCount(int& target, const engine::JsonReader& group, std::string_view entry) {
    int value = target;
    ReadValue(value, group, entry);
    // An absent key, an unreadable value and an unchanged value all end here, since each leaves
    // the copy equal to the target. It also keeps a local value that is already negative from
    // being reported as a refused remote one.
    if (value == target) return;
    if (value < 0) {
        cCDNDataConverter::LogNegativeRefused(entry, value);
        return;
    }
    target = value;
}

// The float counterpart of ReadCount, with the same rule: zero is allowed, a negative is logged
// and the old value stays.
void R::ReadNonNegative(float& target, const engine::JsonReader& group, std::string_view entry) {
    float value = target;
    ReadValue(value, group, entry);
    if (value == target) return;
    if (value < 0) {
        cCDNDataConverter::LogNegativeRefused(entry, value);
        return;
    }
    target = value;
}

// Replaces the whole list, so its length follows the remote array and an empty array empties it.
// An element that does not read becomes 0 and keeps its place: 100, unreadable, 300 gives 100, 0,
// 300. Anything other than an array leaves the target alone.
void R::ReadValues(std::vector<int>& target, const engine::JsonReader& group, std::string_view entry) {
    engine::JsonReader array = group.Get(entry);
    if (!array.IsArray()) return;
    std::vector<int> values(array.Size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::optional<int> parsed = JsonValueRead::OrLog(array.At(i), entry, &engine::JsonReader::AsInt))
            values[i] = *parsed;
    target = std::move(values);
}

// Turns text that carries a literal backslash followed by n into text with real line breaks; a
// missing text becomes an empty one. Going byte by byte does not split UTF-8 characters, because
// the bytes of a multi-byte character never equal a tab, a backslash or an n.
std::string R::TranslateJsonString(const std::optional<std::string>& desc) {
    if (!desc || desc->empty()) return std::string();
    std::string out;
    out.reserve(desc->size());
    for (std::size_t i = 0; i < desc->size(); ++i) {
        const char c = (*desc)[i];
        if (c == '\t') {
            // One tab byte grows to six bytes here, so the result can outgrow the reserved size;
            // the string then simply reallocates.
            out += "\xC2\xA0\xC2\xA0\xC2\xA0";  // three U+00A0
        } else if (c == '\\' && i + 1 < desc->size() && (*desc)[i + 1] == 'n') {
            out += '\n';
            // Steps over the n that was just consumed. A backslash before any other character, or
            // at the very end, is copied unchanged by the branch below.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------- the groups

// Keys marked "count" (prices, counts, durations, weights, sizes, mode indexes) refuse negative
// values; the others take any value of their type.
void R::ApplyGroups(cTweakablesManager& t, const engine::JsonReader& root) {
    // Values are written straight into the manager as they are read, with no rollback: a bad entry
    // costs only its own field. Short keys are unique only within their group; "sP" is a price
    // under "sC" but a probability under "aISC".
    if (engine::JsonReader g = Group(root, "rMB")) {
        ReadCount(t.m_NumberOfHouseUpgradesForFirstRateMe, g, "uTFS");
        ReadCount(t.m_NumberOfHouseUpgradesForSecondRateMe, g, "uTSS");
    }
    if (engine::JsonReader g = Group(root, "cC")) {
        ReadNonNegative(t.m_FreeChestTimerSeconds, g, "fCT");
        ReadNonNegative(t.m_RaceChestTimerSeconds, g, "rCT");
        ReadCount(t.m_RaceChestFlagsForFirstPlace, g, "rCFFP");
        ReadCount(t.m_RaceChestFlagsForSecondsPlace, g, "rCFSP");
        ReadCount(t.m_RaceChestFlagsForThirdPlace, g, "rCFTP");
        ReadCount(t.m_RaceChestFlagsForChest, g, "rCFC");
        ReadCount(t.m_MaxJetskiTypesAwardedPerChest, g, "mJTAPC");
        ReadCount(t.m_AdditionalCardsPerIsland, g, "aCPI");
        ReadCount(t.m_NewJetskiAfterCards, g, "nJACs");
    }
    if (engine::JsonReader g = Group(root, "dSs")) ReadCount(t.m_nNumberOfRacesTracked, g, "nORCT");
    // These differences are added in either direction and are negative by default (-0.05 for
    // destructible hazards), so they must go through ReadValue; ReadCount and ReadNonNegative
    // would refuse them.
    if (engine::JsonReader g = Group(root, "gDAW")) {
        ReadValue(t.m_fDestructibleHazardDifferenceAfterWin, g, "dH");
        ReadValue(t.m_fIndestructibleHazardDifferenceAfterWin, g, "iH");
        ReadValue(t.m_fSlowdownHazardDifferenceAfterWin, g, "sH");
        ReadValue(t.m_fWobbleHazardIDifferencefterWin, g, "wH");
        ReadValue(t.m_fRewardDifferenceAfterWin, g, "r");
        ReadValue(t.m_fPowerupDifferenceAfterWin, g, "p");
    }
    if (engine::JsonReader g = Group(root, "gDAL")) {
        ReadValue(t.m_fDestructibleHazardDifferenceAfterLoss, g, "dH");
        ReadValue(t.m_fIndestructibleHazardDifferenceAfterLoss, g, "iH");
        ReadValue(t.m_fSlowdownHazardDifferenceAfterLoss, g, "sH");
        ReadValue(t.m_fWobbleHazardDifferenceAfterLoss, g, "wH");
        ReadValue(t.m_fRewardDifferenceAfterLoss, g, "r");
        ReadValue(t.m_fPowerupDifferenceAfterLoss, g, "p");
    }
    if (engine::JsonReader g = Group(root, "bRC")) ReadValue(t.m_bWinNeededToBeatBoss, g, "wNTBB");
    if (engine::JsonReader g = Group(root, "sC")) {
        ReadCount(t.m_SilverPrice, g, "sP");
        ReadCount(t.m_GoldPrice, g, "gP");
        ReadCount(t.m_PlatinumPrice, g, "pP");
    }
    if (engine::JsonReader g = Group(root, "sS")) {
        ReadValue(t.m_SpeedStart_EarlyBurnoutEventTime, g, "eBET");
        ReadValue(t.m_SpeedStart_GoodEventTime, g, "goET");
        ReadValue(t.m_SpeedStart_GreatEventTime, g, "gET");
        ReadValue(t.m_SpeedStart_LateEventTime, g, "lET");
        ReadValue(t.m_fGreatBoost, g, "gB");
        ReadValue(t.m_fGoodBoost, g, "goB");
    }
    // "goB" appears in "sS" as well, where it sets m_fGoodBoost; here it sets m_fAIGoodBoost.
    if (engine::JsonReader g = Group(root, "sSAIP")) {
        ReadValue(t.m_fHumanNormalAIGood, g, "hNAGo");
        ReadValue(t.m_fHumanNormalAIGreat, g, "hNAG");
        ReadValue(t.m_fHumanGoodAIGood, g, "hGoAGo");
        ReadValue(t.m_fHumanGoodAIGreat, g, "hGoAG");
        ReadValue(t.m_fHumanGreatAIGood, g, "hGAGo");
        ReadValue(t.m_fHumanGreatAIGreat, g, "hGAG");
        ReadValue(t.m_fAIGreatBoost, g, "aGB");
        ReadValue(t.m_fAIGoodBoost, g, "goB");
    }
    // The random power-up weights by race position (1st, 2nd, 3rd).
    auto powerups = [](const engine::JsonReader& g, std::array<int, 3>& submarine, std::array<int, 3>& glider,
                       std::array<int, 3>& magnet, std::array<int, 3>& doubleCoins) {
        // The rows must stay in the same order as the targets array below, because one index picks
        // both. Kind 3 with position 0 reads "dC1" into the first double-coins weight.
        static const char* const keys[4][3] = {
            {"s1", "s2", "s3"}, {"g1", "g2", "g3"}, {"m1", "m2", "m3"}, {"dC1", "dC2", "dC3"}};
        std::array<int, 3>* targets[4] = {&submarine, &glider, &magnet, &doubleCoins};
        for (int kind = 0; kind < 4; ++kind)
            for (int position = 0; position < 3; ++position)
                ReadCount((*targets[kind])[static_cast<std::size_t>(position)], g, keys[kind][position]);
    };
    // Both weight groups use the same twelve keys; only the group name decides whether the general
    // arrays or the AI arrays are filled.
    if (engine::JsonReader g = Group(root, "pRPCs"))
        powerups(g, t.m_nRandomPowerup_Submarine, t.m_nRandomPowerup_Glider, t.m_nRandomPowerup_Magnet,
                 t.m_nRandomPowerup_DoubleCoins);
    if (engine::JsonReader g = Group(root, "aRPCs"))
        powerups(g, t.m_nRandomPowerup_SubmarineAI, t.m_nRandomPowerup_GliderAI, t.m_nRandomPowerup_MagnetAI,
                 t.m_nRandomPowerup_DoubleCoinsAI);
    if (engine::JsonReader g = Group(root, "eRs")) ReadNonNegative(t.m_fGemsToCoins, g, "gTCs");
    if (engine::JsonReader g = Group(root, "aISC")) ReadValue(t.m_StuntProbability, g, "sP");
    // Loadout values are signed, with defaults such as -10 after a loss and -0.5 for the lose
    // time, so they are read without a sign check.
    if (engine::JsonReader g = Group(root, "aL")) {
        ReadValue(t.m_AILoadoutRandomness, g, "fAILR");
        ReadValue(t.m_AILoadoutAfterWin, g, "lAAW");
        ReadValue(t.m_AILoadoutAfterLoss, g, "lAAL");
        ReadValue(t.m_AILoadoutMinimum, g, "aLM");
        ReadValue(t.m_AILoadoutWinTime, g, "aLWT");
        ReadValue(t.m_AILoadoutLoseTime, g, "aLLT");
    }
    if (engine::JsonReader g = Group(root, "nC")) {
        // "nT" holds minutes; the field keeps hours.
        float minutes = t.m_fHoursUntilNotification * 60.0f;
        const float before = minutes;
        ReadNonNegative(minutes, g, "nT");
        // Converts back only when the remote value really changed the minutes, so an absent or
        // refused key does not push the field through a needless multiply and divide. The default
        // of 6 hours compares as 360 minutes; a remote 90 is stored as 1.5 hours.
        if (minutes != before) t.m_fHoursUntilNotification = minutes / 60.0f;
        ReadCount(t.m_nMinutesUntilMainChestEmptyReminder, g, "mCERT");
    }
    if (engine::JsonReader g = Group(root, "cBC")) {
        ReadCount(t.m_BronzeChestAmount, g, "bCs");
        ReadCount(t.m_SilverChestAmount, g, "sCs");
        ReadCount(t.m_GoldenChestAmount, g, "gCs");
    }
    if (engine::JsonReader g = Group(root, "gE")) {
        ReadValue(t.m_bRandomRaceIsland, g, "rRI");
        // Must be taken before the two reads below, since KeepWithin falls back to these values
        // when the new ones are out of range.
        const int trackLength = t.m_nTargetTrackLength, coinCount = t.m_nTargetCoinCount;
        ReadCount(t.m_nTargetTrackLength, g, "tTL");
        ReadCount(t.m_nTargetCoinCount, g, "tCC");
        // The length must be at least 1, whereas a coin target of 0 is accepted.
        KeepWithin(t.m_nTargetTrackLength, trackLength, 1, cContentBounds::MAX_TRACK_LENGTH, "tTL", "units");
        KeepWithin(t.m_nTargetCoinCount, coinCount, 0, cContentBounds::MAX_COIN_TARGET, "tCC", "coins");
        ReadCount(t.m_SpeedMode, g, "sM");
        ReadCount(t.m_CameraMode, g, "cM");
        // The clear-user-data pop-up texts: present or not, each is set whenever "gE" is there.
        engine::JsonReader first = g.Get("fPU");
        engine::JsonReader second = g.Get("sPU");
        ReadCount(t.titleTextSize_1, first, "tTS");
        ReadCount(t.mainTextSize_1, first, "mTS");
        // Texts behave differently from the sizes: a missing size keeps its old value, but a
        // missing text is assigned as empty and so clears what was there.
        t.titleText_1 = TranslateJsonString(first.GetText("tT"));
        t.mainText_1 = TranslateJsonString(first.GetText("mT"));
        ReadCount(t.titleTextSize_2, second, "tTS");
        ReadCount(t.mainTextSize_2, second, "mTS");
        t.titleText_2 = TranslateJsonString(second.GetText("tT"));
        t.mainText_2 = TranslateJsonString(second.GetText("mT"));
    }
    if (engine::JsonReader g = Group(root, "cs")) ReadValue(t.m_AICollectsCoins, g, "aCCs");
    if (engine::JsonReader g = Group(root, "dP")) {
        ReadCount(t.m_DailyPlayDay7DuplicateCards, g, "dPD7DCs");
        ReadCount(t.m_DailyPlayDay7Gems, g, "dPD7Gs");
        ReadCount(t.m_NumberOfRacesBeforeDailyPlay, g, "nORBDP");
    }
    if (engine::JsonReader g = Group(root, "dCs")) {
        ReadCount(t.m_nFinishesForDifficultyIncrease, g, "fFDI");
        ReadCount(t.m_nDNFForDifficultyDecrease, g, "dnfFDD");
    }
    if (engine::JsonReader g = Group(root, "rTs")) ReadCount(t.m_NormalRacesBeforeRaceType, g, "nRBRT");
}

void R::ProcessAppConfigurations(cTweakablesManager& tweakables, const std::string& appConfiguration, bool save) {
    // Either local-only switch, this one or the CDN manager's, ends the call before anything is
    // parsed or stored. Without a CDN manager only this one counts.
    if (tweakables.m_OnlyUseLocalConfigurations) return;
    if (const cCDNManager* cdn = Main::CDNManager.get(); cdn && cdn->m_OnlyUseLocalConfigurations) return;
    // Having no text is an ordinary case, such as nothing stored yet or nothing delivered by the
    // SDK, so it is not logged, and the stored copy is not overwritten with an empty one.
    if (appConfiguration.empty()) return;

    engine::JsonReader root = engine::JsonReader::Parse(appConfiguration);
    if (!root) {
        engine::Log::Error("Parsing app configurations failed...");
        engine::Log::Warning("The app configuration was not applied: " + root.Error());
        return;
    }
    // Text such as [1, 2] is valid JSON but has no named groups, so it is rejected without
    // touching a field or the save.
    if (!root.IsObject()) {
        engine::Log::Error("Parsing app configurations failed, JSON is not an Object.");
        return;
    }
    engine::Log::Info("App configuration:\n\n" + appConfiguration);
    // The readers log unreadable values without returning a failure, so the running count is
    // compared before and after to learn whether this pass met one.
    const unsigned long unreadableBefore = JsonValueRead::UnreadableCount();
    ApplyGroups(tweakables, root);
    if (save && JsonValueRead::UnreadableCount() != unreadableBefore) {
        engine::Log::Warning("The app configuration has unreadable values: applied where readable, the stored copy stays");
        return;
    }
    // The raw text is stored, not the resulting values, so a later LoadConfigurations parses it
    // and applies every check again. This comes last so that text which failed to parse or had
    // unreadable values does not replace the previous copy.
    if (save) {
        if (cSaveDataComponent_RemoteData* remote = Main::SaveDataComponentRemoteData.get())
            remote->GetSaveData().SetAppConfiguration(appConfiguration);
    }
}

// Only writes the SDK's event names to the log; no tuning value depends on them. Without a list
// the line is logged with no names.
void R::ProcessOnDemandEvents() {
    std::string list;
    if (std::optional<std::vector<std::string>> events = VmSDK::getOnDemandEventsList()) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            if (i) list += ", ";
            list += (*events)[i];
        }
    }
    engine::Log::Info("On demand events list:\n " + list);
}

// Passes false for save because the text came from the save data. Observers are told even when
// nothing was stored or applied, so they still get the current values.
void R::LoadConfigurations(cTweakablesManager& tweakables) {
    std::string stored;
    if (cSaveDataComponent_RemoteData* remote = Main::SaveDataComponentRemoteData.get())
        stored = remote->GetSaveData().GetAppConfiguration();
    ProcessAppConfigurations(tweakables, stored, false);
    tweakables.UpdateTweakables();
}

// The new values must be in place before UpdateTweakables, because observers read the manager when
// they are told. They are told even if the SDK had no configuration or it was rejected.
void R::UpdateConfigurations(cTweakablesManager& tweakables) {
    ProcessAppConfigurations(tweakables, VmSDK::getAppConfiguration().value_or(std::string()), true);
    ProcessOnDemandEvents();
    tweakables.UpdateTweakables();
}

// ---------------------------------------------------------------- the remote tables

const std::array<const char*, 10>& R::IslandUpgradeRowIds() {
    // The order matters: house then props for each island, so a row's index is twice the island's
    // number, plus one for props. UpdateIslandData computes the island back from that index.
    static const std::array<const char*, 10> ids = {"ruko_house",  "ruko_props",  "selva_house", "selva_props",
                                                    "borun_house", "borun_props", "pimlo_house", "pimlo_props",
                                                    "tavi_house",  "tavi_props"};
    return ids;
}

// Returns a pointer into the manager itself, not a copy: writing through it changes the prices in
// use, and it must not outlive the manager. Null means a value that is not one of the five
// islands.
std::vector<int>* R::IslandPrices(cTweakablesManager& t, Enums::eIsland island, bool props) {
    switch (island) {
        case Enums::eIsland::RUKO: return props ? &t.m_RukoIslandPropsPrice : &t.m_RukoIslandHousePrice;
        case Enums::eIsland::SELVA: return props ? &t.m_SelvaIslandPropsPrice : &t.m_SelvaIslandHousePrice;
        case Enums::eIsland::BORUN: return props ? &t.m_BorunIslandPropsPrice : &t.m_BorunIslandHousePrice;
        case Enums::eIsland::PIMLO: return props ? &t.m_PimloIslandPropsPrice : &t.m_PimloIslandHousePrice;
        case Enums::eIsland::TAVI: return props ? &t.m_TaviIslandPropsPrice : &t.m_TaviIslandHousePrice;
        default: return nullptr;
    }
}

const std::vector<int>* R::IslandPrices(const cTweakablesManager& t, Enums::eIsland island, bool props) {
    // The cast only lets both overloads share one switch. Nothing is written, and the result is
    // const again for the caller.
    return IslandPrices(const_cast<cTweakablesManager&>(t), island, props);
}

std::optional<int> R::TryGetIslandUpgradePrice(const cTweakablesManager& t, Enums::eIsland island, bool props,
                                               int level) {
    // The level is passed on to TryGetAt rather than used as an index, because remote data can
    // change the length of a price list.
    const std::vector<int>* prices = IslandPrices(t, island, props);
    if (!prices) return std::nullopt;
    return cCDNDataConverter::TryGetAt(*prices, level);
}

void R::UpdateIslandData(cTweakablesManager& tweakables) {
    const cCDNManager* manager = Main::CDNManager.get();
    const cCDNIslandUpgrades* table = manager ? manager->IslandUpgrades.get() : nullptr;
    if (!table) return;
    // Must run parallel to IslandUpgradeRowIds, since the same index picks the row and the field
    // name.
    static const char* const fields[10] = {
        "m_RukoIslandHousePrice",  "m_RukoIslandPropsPrice",  "m_SelvaIslandHousePrice", "m_SelvaIslandPropsPrice",
        "m_BorunIslandHousePrice", "m_BorunIslandPropsPrice", "m_PimloIslandHousePrice", "m_PimloIslandPropsPrice",
        "m_TaviIslandHousePrice",  "m_TaviIslandPropsPrice"};
    for (int i = 0; i < 10; ++i) {
        const cCDNIslandUpgrades::cData* row = table->GetData(IslandUpgradeRowIds()[static_cast<std::size_t>(i)]);
        // An island without a row keeps the prices it has; the other rows are still applied.
        if (!row) continue;
        // Relies on the island enum running from RUKO at 0 to TAVI at 4. Index 5 gives island 2
        // and props, matching row "borun_props" and m_BorunIslandPropsPrice.
        std::vector<int>* prices = IslandPrices(tweakables, static_cast<Enums::eIsland>(i / 2), i % 2 == 1);
        if (prices) row->coinPrices.GetCounts(*prices, fields[i]);
    }
}

void R::UpdateTrackDifficultyData(cTweakablesManager& tweakables) {
    const cCDNManager* manager = Main::CDNManager.get();
    const cCDNTrackDifficultyPattern* table = manager ? manager->TrackDifficultyPattern.get() : nullptr;
    if (!table) return;
    // The manager's own list sets the range: with three patterns, rows 0, 1 and 2 are looked up
    // and rows beyond them are ignored. A missing row leaves its pattern as it was, and the table
    // never adds or removes patterns. Observers are not told from here.
    for (std::size_t i = 0; i < tweakables.m_TrackDifficultyPatterns.size(); ++i) {
        if (const cCDNTrackDifficultyPattern::cData* row = table->GetData(static_cast<std::int32_t>(i)))
            row->UpdateData(tweakables.m_TrackDifficultyPatterns[i]);
    }
}
