#pragma once
// Coupon redemption and the queue of verified coupon rewards: a plain object that the SDK
// manager creates at its creation and keeps in Main::CouponHelper.
//
// It decides whether coupon entry is offered, holds the reward queue as the title reads it, runs
// the step of the conversion page once it has moved in (the code goes to the SDK with the
// coupon signature of VmSDKSettings) and takes the SDK's answer. The queue is kept in the
// preference entry of CouponQueueConfig (read at creation, written after every change): the
// Base64 text of the queue's JSON array of strings, its UTF-8 bytes combined with the mask. The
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

    // Reads the stored queue (an absent, empty or unreadable entry gives an empty queue; an
    // unreadable one is logged).
    cCouponHelper();

    // The queue as stored, and the queue of a stored text (nullopt: not Base64, or the unmasked
    // bytes are not UTF-8 text of a JSON array of strings).
    static std::string EncodeQueue(const std::deque<std::string>& queue);
    static std::optional<std::deque<std::string>> DecodeQueue(const std::string& stored);
    // Writes the queue to its preference entry (saved with the preferences' next save).
    void StoreQueue() const;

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
    // A head that cannot be read is dropped (it would otherwise block every later reward).
    void DropUnreadableFirstReward();

    // Remembers the code and shows the conversion page, which sends it once it has moved in.
    void StartConversion(std::string code);
    // False when the conversion page is not shown; when it is, true, and the page is hidden once
    // no code is awaited and no page transition runs (called each frame by the coupon popup and
    // the settings page).
    bool UpdateCouponConversionScreen();

    // The conversion page has moved in: online, the waiting code is sent for redemption and
    // remembered as awaiting its answer; offline, the conversion page makes way for the
    // no-connection page.
    void OnCouponConversionTransitionInComplete();

    // The SDK's answer (through the SDK manager): the awaited code is cleared; a verified
    // answer whose payload is a JSON object queues that object's compact text and saves; any
    // other status does nothing more; an empty or unparsable payload is logged.
    void OnResponse(VmSDK::CouponVerificationStatus status, const std::string& payload);
};
