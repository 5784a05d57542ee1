#pragma once
// The consumers of the remote configuration tables that live in other subsystems and
// do not offer their operation yet.
//
// Each has a hook (a test, or the consumer once it exists, sets it) and a dispatcher
// that the tables and the remote-table manager call: the hook when it is set, otherwise
// nothing (the behaviour of "that consumer is not registered"). The tables keep their
// rows either way, so a consumer built later picks them up at its next refresh.
//
//   cMetagameManager::UpdateChestData   -> UpdateChestData      (chest definitions take
//                                          their rows through cCDNChestsLoot::ApplyToChest)
//   cDailyPlayManager::UpdateRewards    -> UpdateDailyPlayRewards (the reward list comes from
//                                          cCDNDailyPlayRewards::BuildRewardList)
//   cMetagameManager::GetJetskiData     -> JetskiData          (the catalogue that
//                                          cJetskiDataRemoteUpdate updates)
//
// The AI racers read the AI behaviour table themselves at every reset
// (cCDNAiBehaviour::ApplyToAI); the decks table has no reader.
//
// Main thread only.
#include <functional>

class cJetskiData;

struct cCDNConsumerHooks {
    static inline std::function<void()> UpdateChestData;
    static inline std::function<void()> UpdateDailyPlayRewards;
    static inline std::function<cJetskiData*()> JetskiData;

    static void CallUpdateChestData();
    static void CallUpdateDailyPlayRewards();
    // The catalogue of the metagame manager; null while there is none.
    static cJetskiData* GetJetskiData();

    // Clears every hook (tests).
    static void Reset();
};
