#pragma once
// Small questions about the player and the title that the state machine and the button
// actions both ask, each reaching its answer through Main.
#include <string_view>

#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "progression/title/cTitleScreen.h"
#include "race/cRaceManager.h"

namespace GameQueries {

// The player record, or null with the missing-neighbour warning for `caller`.
inline cSaveDataComponent_Player::cSaveDataPlayer* NeedRecord(std::string_view caller) {
    auto* record = Main::SaveDataPlayer();
    if (!record) LiveCheck::ReportMissing(caller, "SaveDataPlayer");
    return record;
}

inline bool FTUEComplete(Enums::eFTUETypes step) {
    auto* record = Main::SaveDataPlayer();
    return record && record->IsFTUETypeComplete(step);
}

// Whether a cloud-save conflict waits for its page; a missing cloud-save manager is reported
// for `caller` and counts as none.
inline bool WaitingForConflictPopup(std::string_view caller) {
    cCloudSaveDataManager* cloud = LiveCheck::Need(Main::CloudSaveDataManager, caller, "CloudSaveDataManager");
    return cloud && cloud->IsWaitingForSaveDataConflictPopup();
}

// A boss race is active (cRaceManager::m_ActiveBossRace set); false without a race manager.
inline bool BossRaceActive() {
    cRaceManager* race = Main::RaceManager.get();
    return race && race->IsBossRaceActive();
}

inline bool TitleIsInfiniteMode() {
    cTitleScreen* title = Main::TitleScreen.get();
    return title && title->isInfiniteMode;
}

}  // namespace GameQueries
