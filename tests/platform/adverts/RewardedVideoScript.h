#pragma once
// Rewarded videos on the SDK stand-in, as the maker's native side would play them: the back-end
// configuration reported ready, a video loaded ("AdEvent" "RT"), and a requested video shown,
// completed and closed ("RS", "RR", "RC").
#include <string>

#include "core/Main.h"
#include "engine/java/JavaValue.h"
#include "engine/objects/World.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cSDKManager.h"

namespace rewarded_video {

// The SDK reports its configuration ready, with that remote application configuration.
inline void ConfigurationReady(const std::string& appConfiguration = "{}") {
    FakeMakerSdk::SetAnswer(VmSDKJava::eClass::SDK, "getExtConfig", engine::JavaValue(appConfiguration));
    FakeMakerSdk::Send("BackendConfiguration", "0");
    engine::World::Get().RunFrames(2);
}

// A video is loaded: the configuration is ready, the manager has fetched, and the SDK says so.
inline void Loaded() {
    if (!Main::SDKManager || !Main::SDKManager->BackendConfigurationReady()) ConfigurationReady();
    FakeMakerSdk::Send("AdEvent", "RT");
    engine::World::Get().RunFrames(1);
}

// A video that was asked for: frames until the loading page is in and the SDK was asked (at
// most 3 s), then the SDK shows it, the player watches it to the end and it closes. False when
// the SDK was never asked.
inline bool Plays(const std::string& providerId = "") {
    cAdvertsManager* adverts = Main::AdvertsManager.get();
    for (int frame = 0; frame < 180 && adverts && !cAdvertsManager::testFlag(adverts->m_AnticipatingFlags, 2); ++frame)
        engine::World::Get().RunFrames(1);
    if (!adverts || !cAdvertsManager::testFlag(adverts->m_AnticipatingFlags, 2)) return false;
    FakeMakerSdk::Send("AdEvent", "RS");
    FakeMakerSdk::Send("AdEvent", "RR" + providerId);
    FakeMakerSdk::Send("AdEvent", "RC");
    engine::World::Get().RunFrames(1);
    return true;
}

}  // namespace rewarded_video
