#pragma once
// The remote updates of the jetski catalogue (cJetskiData::UpdateJetskiStats,
// UpdateUpgradeLevels, UpdateAbilityModifiers, UpdateJetskiAwards and
// cJetskiSetup::UpdateFromRemoteData): the rows of the registered remote-table manager's
// tables written into a catalogue. Every value goes through the cells' apply rules (read,
// local-only switch off; lists replace whole arrays, length changes logged).
//
// Beyond the plain rules: negative card counts and coin costs are refused (logged, the
// local value stays); a rarity or ability outside the enumeration's real members (COUNT) is
// refused; an award row whose card count is missing, unreadable or negative ends the growth
// of the list instead of appending 0.
//
// Without a registered manager (or without the table) nothing changes.
#include "core/Enums.h"

class cJetskiData;
class cJetskiSetup;

class cJetskiDataRemoteUpdate {
public:
    static void UpdateJetskiStats(cJetskiData& data);
    static void UpdateFromRemoteData(cJetskiSetup& setup);
    static void UpdateUpgradeLevels(cJetskiData& data);
    static void UpdateAbilityModifiers(cJetskiData& data);
    static void UpdateJetskiAwards(cJetskiData& data);
};
