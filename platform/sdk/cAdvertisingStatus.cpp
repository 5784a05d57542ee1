/*
 * Receives the advertising side's native messages as short coded texts and turns them into events
 * for the game. Awake registers four handlers for this object and OnDestroy removes them. AdEvent
 * and SoftPause read the ad type from the first letter and the event or state from the second, and
 * throw on codes they do not know. The other two handlers pass native ad data to the adverts
 * manager and the screen width to the player controller.
 */
#include "platform/sdk/cAdvertisingStatus.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/device/NativeMessages.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"
#include "publisher/ads/TessarADManager.h"
#include "publisher/common/Zo_DebugTest.h"
#include "race/racer/cPlayerController.h"

namespace VmSDKResponse {

void cAdvertisingStatus::Awake() {
    using engine::NativeMessages;
    // The handlers capture this, so they must not outlive the component; OnDestroy takes them out.
    NativeMessages::RegisterHandler(this, "AdEvent", [this](const std::string& text) { AdEvent(text); });
    NativeMessages::RegisterHandler(this, "SoftPause", [this](const std::string& text) { SoftPause(text); });
    NativeMessages::RegisterHandler(this, "_GetNativeAd", [this](const std::string& text) { _GetNativeAd(text); });
    NativeMessages::RegisterHandler(this, "_SetScreenResolution",
                                    [this](const std::string& text) { _SetScreenResolution(text); });
}

void cAdvertisingStatus::OnDestroy() { engine::NativeMessages::UnregisterHandlers(this); }

VmSDK::AdType cAdvertisingStatus::AdTypeFromLetter(char letter) {
    switch (letter) {
        case 'B': return VmSDK::AdType::BANNER;
        case 'I': return VmSDK::AdType::INTERSTITIAL;
        case 'R': return VmSDK::AdType::REWARDED;
        case 'G': return VmSDK::AdType::VIDEOGALLERY;
        default: throw std::invalid_argument("Ad type not recognised");
    }
}

void cAdvertisingStatus::AdEvent(const std::string& message) {
    // The type is decoded before the event, so even 'H', which does not use it, needs a valid
    // first letter. An empty message becomes '\0' and is refused.
    const VmSDK::AdType type = AdTypeFromLetter(message.empty() ? '\0' : message[0]);
    Zo_DebugTest::Zo_DebugError("message===" + message);
    // For "RRabc" the type is R, the event is R and the rest is "abc"; a two-letter message has no
    // rest.
    const VmSDK::Text rest = message.size() >= 3 ? VmSDK::Text(message.substr(2)) : std::nullopt;
    switch (message.size() >= 2 ? message[1] : '\0') {
        case 'C': onAdClosed.Raise(type); return;
        case 'F': onAdShowFail.Raise(type); return;
        case 'G':
            // Only this event catches what its listeners throw; from the other cases an exception
            // goes on to the caller.
            try {
                onAdLoadFail.Raise(type, rest);
            } catch (const std::exception& e) {
                Zo_DebugTest::Zo_DebugError(std::string("onAdLoadFail调用失败===") + e.what());
            }
            return;
        case 'H': onBannerAdHeightChanged.Raise(); return;
        case 'K': onAdClicked.Raise(type); return;
        case 'R':
            onRewardedVideoCompleted.Raise(rest);
            // Counted after the event, so listeners still see the old count, and an exception from
            // Raise leaves the video uncounted.
            CountRewardedVideo();
            return;
        case 'S': onAdShowSuccess.Raise(type); return;
        case 'T': onAdLoadSuccess.Raise(type); return;
        default: throw std::invalid_argument("Ad event type not recognised");
    }
}

void cAdvertisingStatus::CountRewardedVideo() {
    const int today = engine::Clock::Now().DayOfYear();
    // The default -1 matches no day of the year, so the first video ever also starts a fresh
    // count. After three videos on day 41, the first on day 42 sets the count to 0 and then to 1.
    if (engine::PlayerPrefs::GetInt(VIDEO_DAY_KEY, -1) != today) {
        engine::PlayerPrefs::SetInt(VIDEO_DAY_KEY, today);
        engine::PlayerPrefs::SetInt(VIDEO_COUNT_KEY, 0);
    }
    engine::PlayerPrefs::SetInt(VIDEO_COUNT_KEY, engine::PlayerPrefs::GetInt(VIDEO_COUNT_KEY, 0) + 1);
}

void cAdvertisingStatus::SoftPause(const std::string& message) {
    const VmSDK::AdType type = AdTypeFromLetter(message.empty() ? '\0' : message[0]);
    if (message.size() < 2) throw std::invalid_argument("Soft pause state not recognised");
    // "I1" raises true for an interstitial; a second character other than '1' gives false.
    onSoftPause.Raise(type, message[1] == '1');
}

void cAdvertisingStatus::_GetNativeAd(const std::string& message) {
    if (message.empty()) return;
    // Without an adverts manager the message is dropped.
    if (TessarADManager* ads = TessarADManager::Instance()) {
        ads->getADDataFromPlugin(message);
        // Set after the data has been handed over, so the flag is not raised if that call throws.
        ads->InterstitialShowReady = true;
    }
}

void cAdvertisingStatus::_SetScreenResolution(const std::string& message) {
    int width = 0, height = 0;
    const std::size_t bar = message.find('|');
    if (bar != std::string::npos) {
        const std::string_view text(message);
        const std::size_t end = text.find('|', bar + 1);
        const std::optional<int> w = engine::NumberText::ParseInt(text.substr(0, bar));
        // In "1080|1920|60" the bars are at 4 and 9, so the height takes 9-4-1=4 characters,
        // "1920". Without a second bar, npos as the length takes the rest of the text.
        const std::optional<int> h = engine::NumberText::ParseInt(text.substr(bar + 1, end == std::string::npos ? end : end - bar - 1));
        if (!w || !h) throw std::invalid_argument("Screen resolution is not a number");
        width = *w;
        height = *h;
    }
    engine::Log::Error("屏幕分辨率改变了===width=" + std::to_string(width) + ",height=" + std::to_string(height));
    // A message without a bar leaves both at 0 and so keeps the old width. The height is only
    // checked, not stored.
    if (width > 0 && height > 0) cPlayerController::m_nScreenWidth = width;
}

}  // namespace VmSDKResponse

JETRACE_COMPONENT_NAMED(VmSDKResponse::cAdvertisingStatus, "cAdvertisingStatus")
