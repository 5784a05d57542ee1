// The remote configuration tables with their consumers: an input is a table text, its first
// byte choosing which of the ten tables of the game scene takes it. The table parses it and
// hands its rows to the consumer it notifies, then every consumer takes the rows the tables
// hold, as after the downloads of a start.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScene.h"
#include "data/remote/cCDNData.h"
#include "data/remote/cCDNManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadGameSceneOnce();
    if (size == 0) return 0;
    cCDNManager* manager = Main::CDNManager.get();
    if (!manager) std::abort();
    const auto type = static_cast<cCDNData::eType>(data[0] % cCDNData::TYPE_COUNT);
    cCDNData* table = manager->GetCDNData(cCDNData::TypeToName(type));
    if (!table) std::abort();
    table->ProcessConfiguration(std::string(reinterpret_cast<const char*>(data + 1), size - 1), false);
    manager->RefreshConsumers();
    return 0;
}
