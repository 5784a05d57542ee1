#include "social/profile/cPlayerSettingsHelper.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"

void cPlayerSettingsHelper::Start() {}

std::string cPlayerSettingsHelper::PlayerName() const {
    const auto* record = Main::SaveDataPlayer();
    return record ? record->EnteredPlayerName() : std::string();
}
