#pragma once
// Coupon redemption and the queue of verified coupon rewards: a plain object that the SDK
// manager creates at its creation and keeps in Main::CouponHelper.
//
// It decides whether coupon entry is offered, holds the reward queue as the title reads it, runs
// the step of the conversion page once it has moved in (the code goes to the SDK with the
// coupon signature of VmSDKSettings) and takes the SDK's answer. It keeps no stored queue: the
// queue and the codes are public so that tools can fill and observe them.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/VmSDK.h"

class cCouponHelper {
public:
    // The language in which coupon entry is offered (the localisation's language name).
    static constexpr const char* kCouponLanguage = "Chinese (Simplified)";
    // The application configuration key of the remote switch.
    static constexpr const char* kRemoteSwitchKey = "rCE";

    cCouponHelper() = default;

    // Verified rewards, oldest first: each the compact JSON text of one reward object.
    std::deque<std::string> m_RewardQueue;
    // The code waiting for the conversion page to finish its transition in.
    std::string m_CodeToConvert;
    // The code sent for redemption and not answered yet.
    std::string m_CodeAnticipatingConversion;
    // Every code handed to the SDK's redemption, in order (the codes go no further).
    std::vector<std::string> m_RedemptionRequests;
    // The SDK's side of the entry rule (back-end configuration ready and the remote switch on)
    // when set; otherwise it is read from the SDK manager. For runs without the maker's SDK.
    std::optional<bool> m_SDKAllowsCouponEntry;

    // Coupon entry is offered only when the back-end configuration is ready, the remote switch
    // "rCE" is true, the tutorial step SELECT_NEW_JETSKI is complete and the language is
    // Simplified Chinese.
    bool CouponEntryAvailable() const;
    // The SDK's side of the rule as the SDK manager reports it.
    static bool SDKAllowsCouponEntry();

    // The oldest queued reward, or none; the queue is not changed.
    std::optional<std::string> GetFirstQueuedReward() const;

    // After the chest of SLOT_COUPON was opened: the oldest reward leaves the queue, and the
    // player record is saved locally and to the cloud.
    void ConsumeFirstQueuedReward();

    // The conversion page has moved in: online, the waiting code is sent for redemption and
    // remembered as awaiting its answer; offline, the conversion page makes way for the
    // no-connection page.
    void OnCouponConversionTransitionInComplete();

    // The SDK's answer (through the SDK manager): the awaited code is cleared; a verified
    // answer whose payload is a JSON object queues that object's compact text and saves; any
    // other status does nothing more; an empty or unparsable payload is logged.
    void OnResponse(VmSDK::CouponVerificationStatus status, const std::string& payload);
};
