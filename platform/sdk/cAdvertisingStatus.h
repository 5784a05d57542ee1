#pragma once
// The advertising status: the adverts' answers, as native messages.
//   "AdEvent"               char 0 the ad type (B banner, I interstitial, R rewarded, G video
//                           gallery), char 1 the event, from char 2 on an optional text:
//                           C closed, F failed to show, G failed to load (the text, or none
//                           below 3 characters), H banner height changed, K clicked, R rewarded
//                           video completed (the provider's id or none; counts one rewarded
//                           video for today), S shown, T loaded
//   "SoftPause"             char 0 the ad type, char 1 '1' to pause or anything else
//   "_GetNativeAd"          a publisher native ad, handed to the native-ad manager
//   "_SetScreenResolution"  "<width>|<height>": logged, and the width stored for the racer
//                           controller when both are positive
// A message that does not read is refused with an error and raises nothing: an unknown ad type
// ("Ad type not recognised", also for an empty text), an unknown or missing event letter ("Ad
// event type not recognised"), a SoftPause without its flag, a resolution part that is not a
// 32-bit decimal number. Only the raising of onAdLoadFail is guarded against a failing
// subscriber. cAdvertisingMonitor adds the registration with the advertising relay.
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"
#include "platform/sdk/VmSDK.h"

namespace VmSDKResponse {

class cAdvertisingStatus : public engine::Component {
public:
    // The preference integers of the daily rewarded-video count (the island-upgrade page offers
    // its video while it is below 3).
    static constexpr const char* VIDEO_DAY_KEY = "SaveADVideoCurrentDayKey";
    static constexpr const char* VIDEO_COUNT_KEY = "SaveAdVideoLimit3Key";

    engine::Event<VmSDK::AdType, bool> onSoftPause;
    engine::Event<VmSDK::AdType> onAdShowSuccess;
    engine::Event<VmSDK::AdType> onAdShowFail;
    engine::Event<VmSDK::AdType> onAdLoadSuccess;
    engine::Event<VmSDK::AdType, const VmSDK::Text&> onAdLoadFail;
    engine::Event<VmSDK::AdType> onAdClosed;
    engine::Event<VmSDK::AdType> onAdClicked;
    engine::Event<const VmSDK::Text&> onRewardedVideoCompleted;
    engine::Event<> onBannerAdHeightChanged;

    void Awake() override;
    void OnDestroy() override;

    void AdEvent(const std::string& message);
    void SoftPause(const std::string& message);
    void _GetNativeAd(const std::string& message);
    void _SetScreenResolution(const std::string& message);

    // The ad type of a letter; any other is refused ("Ad type not recognised").
    static VmSDK::AdType AdTypeFromLetter(char letter);

private:
    static void CountRewardedVideo();
};

}  // namespace VmSDKResponse
