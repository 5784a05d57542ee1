#pragma once
// The remote configuration objects of the game scene for the tests of the remote tables:
// the tuning table from its template and the remote-table manager with its ten tables.
#include "core/Main.h"
#include "data/remote/cCDNAiBehaviour.h"
#include "data/remote/cCDNChestsLoot.h"
#include "data/remote/cCDNDailyPlayRewards.h"
#include "data/remote/cCDNDecksConfiguration.h"
#include "data/remote/cCDNIslandUpgrades.h"
#include "data/remote/cCDNJetskiAbilities.h"
#include "data/remote/cCDNJetskiAwards.h"
#include "data/remote/cCDNJetskiStats.h"
#include "data/remote/cCDNManager.h"
#include "data/remote/cCDNTrackDifficultyPattern.h"
#include "data/remote/cCDNUpgradeLevels.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"

namespace cdn_test {

// The manager's object with one table component per type (tables first, so that the manager
// finds them at its creation).
inline cCDNManager* CreateRemoteConfiguration() {
    auto* go = engine::GameObject::Create("RemoteConfiguration");
    go->AddComponent<cCDNChestsLoot>();
    go->AddComponent<cCDNIslandUpgrades>();
    go->AddComponent<cCDNUpgradeLevels>();
    go->AddComponent<cCDNDecksConfiguration>();
    go->AddComponent<cCDNAiBehaviour>();
    go->AddComponent<cCDNTrackDifficultyPattern>();
    go->AddComponent<cCDNJetskiAbilities>();
    go->AddComponent<cCDNJetskiStats>();
    go->AddComponent<cCDNDailyPlayRewards>();
    go->AddComponent<cCDNJetskiAwards>();
    return go->AddComponent<cCDNManager>();
}

// The tuning table built from its template (the scene values of the game).
inline cTweakablesManager* CreateTweakables() { return cTweakablesManager::CreateFromPrefab(); }

}  // namespace cdn_test
