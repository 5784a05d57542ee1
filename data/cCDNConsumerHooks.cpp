/*
 * Forwards each request to its hook when one is set, and otherwise does nothing or returns null
 * for the catalogue.
 */
#include "data/cCDNConsumerHooks.h"

void cCDNConsumerHooks::CallUpdateChestData() {
    if (UpdateChestData) UpdateChestData();
}

void cCDNConsumerHooks::CallUpdateDailyPlayRewards() {
    if (UpdateDailyPlayRewards) UpdateDailyPlayRewards();
}

cJetskiData* cCDNConsumerHooks::GetJetskiData() { return JetskiData ? JetskiData() : nullptr; }

void cCDNConsumerHooks::Reset() {
    UpdateChestData = nullptr;
    UpdateDailyPlayRewards = nullptr;
    JetskiData = nullptr;
}
