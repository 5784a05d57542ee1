/*
 * Carries a coupon code from the entry popup to a stored reward. StartConversion parks the code
 * and shows the conversion page, the transition-in handler moves it to the awaiting slot and sends
 * it, and OnResponse empties that slot and appends a verified reward to the queue.
 * UpdateCouponConversionScreen watches the same slot to learn when the page can go. The queue in
 * memory is the working copy, and each change made here is followed by StoreQueue, which rewrites
 * the whole preference entry. Rewards join at the back and leave at the front, so they keep their
 * order of arrival.
 */
#include "progression/settings/cCouponHelper.h"

#include <nlohmann/json.hpp>

#include "core/flow/GameQueries.h"
#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/Localisation.h"
#include "data/save/cSaveDataManager.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/VmSDKSettings.h"
#include "platform/sdk/cSDKManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/Base64.h"
#include "platform/sdk/VmSDKValueConversion.h"
#include "progression/settings/CouponQueueConfig.h"

namespace {

// XOR with the same mask twice gives the bytes back, so encoding and decoding share this function.
// The modulo repeats the mask over longer texts: with a mask of n bytes, byte n meets mask byte 0
// again.
void Mask(std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ CouponQueueConfig::kMask[i % CouponQueueConfig::kMask.size()]);
}

}  // namespace

// The queue starts out empty, so both failure paths just leave it alone. An unreadable entry is
// not overwritten here; it stays until the next StoreQueue.
cCouponHelper::cCouponHelper() {
    const std::string stored = engine::PlayerPrefs::GetString(CouponQueueConfig::kPreferenceKey);
    if (stored.empty()) return;
    if (std::optional<std::deque<std::string>> queue = DecodeQueue(stored))
        m_RewardQueue = std::move(*queue);
    else
        engine::Log::Error("[Coupon] The stored coupon queue cannot be read; it starts empty");
}

// Masked bytes can take any value, so Base64 comes last to make them plain text for the preference
// string. DecodeQueue undoes the steps in reverse order.
std::string cCouponHelper::EncodeQueue(const std::deque<std::string>& queue) {
    std::string bytes = VmSDKValueConversion::serializeStringArray({queue.begin(), queue.end()});
    Mask(bytes);
    return engine::Base64::Encode(std::string_view(bytes));
}

std::optional<std::deque<std::string>> cCouponHelper::DecodeQueue(const std::string& stored) {
    std::optional<std::vector<std::uint8_t>> decoded = engine::Base64::Decode(stored);
    if (!decoded) return std::nullopt;
    std::string text(decoded->begin(), decoded->end());
    Mask(text);
    // The JSON reader refuses bytes that are not UTF-8 text.
    std::optional<std::vector<std::string>> entries;
    // Wrong bytes can make the reader throw or return nothing; both become nullopt, so the
    // constructor has one failure case to handle.
    try {
        entries = VmSDKValueConversion::deserializeAsStringArray(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (!entries) return std::nullopt;
    return std::deque<std::string>(entries->begin(), entries->end());
}

void cCouponHelper::StoreQueue() const { engine::PlayerPrefs::SetString(CouponQueueConfig::kPreferenceKey, EncodeQueue(m_RewardQueue)); }

// Does not test the reward itself: the caller must already have found the head unreadable, or a
// good reward is lost.
void cCouponHelper::DropUnreadableFirstReward() {
    if (m_RewardQueue.empty()) return;
    engine::Log::Error("[Coupon] The oldest queued coupon reward cannot be read; it is dropped");
    m_RewardQueue.pop_front();
    StoreQueue();
}

// A missing key or a value such as 1 or "true" counts as off. The type is tested before get<bool>,
// which throws on a value that is not a boolean.
bool cCouponHelper::SDKAllowsCouponEntry() {
    cSDKManager* sdk = Main::SDKManager.get();
    if (!sdk || !sdk->BackendConfigurationReady()) return false;
    const nlohmann::json& config = sdk->ApplicationConfig();
    if (!config.is_object()) return false;
    auto it = config.find(kRemoteSwitchKey);
    return it != config.end() && it->is_boolean() && it->get<bool>();
}

bool cCouponHelper::CouponEntryAvailable() const {
    // value_or evaluates its argument first, so the SDK manager is read even when the override is
    // set; the override still wins, also when it holds false.
    const bool sdk = m_SDKAllowsCouponEntry.value_or(SDKAllowsCouponEntry());
    return sdk && GameQueries::FTUEComplete(Enums::eFTUETypes::SELECT_NEW_JETSKI) &&
           engine::Localisation::CurrentLanguageName() == kCouponLanguage;
}

std::optional<std::string> cCouponHelper::GetFirstQueuedReward() const {
    if (m_RewardQueue.empty()) return std::nullopt;
    return m_RewardQueue.front();
}

void cCouponHelper::ConsumeFirstQueuedReward() {
    if (!m_RewardQueue.empty()) m_RewardQueue.pop_front();
    StoreQueue();
    if (auto* record = Main::SaveDataPlayer()) record->LocalAndCloudSave();
}

// The code must be in place before the page shows, because the transition-in handler sends nothing
// when it finds none. A second call before then replaces the waiting code.
void cCouponHelper::StartConversion(std::string code) {
    m_CodeToConvert = std::move(code);
    PageCalls::Show("cCouponHelper", cPage::COUPON_CONVERSION_SCREEN);
}

bool cCouponHelper::UpdateCouponConversionScreen() {
    cUIManager* ui = Main::UIManager.get();
    if (!ui || !ui->IsPageActive(cPage::COUPON_CONVERSION_SCREEN)) return false;
    // While the page moves in, the code is still in m_CodeToConvert and the awaiting slot is
    // empty. Without the transition test the page would be hidden before the code was sent.
    if (m_CodeAnticipatingConversion.empty() && !ui->IsTransitioning()) ui->HidePage(cPage::COUPON_CONVERSION_SCREEN);
    return true;
}

void cCouponHelper::OnCouponConversionTransitionInComplete() {
    if (!VmSDK::isOnline()) {
        PageCalls::Hide("cCouponHelper", cPage::COUPON_CONVERSION_SCREEN);
        PageCalls::Show("cCouponHelper", cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    if (m_CodeToConvert.empty()) return;
    // The awaiting slot is filled before the SDK call, so an answer arriving inside that call
    // still clears it and lets the page close.
    m_CodeAnticipatingConversion = std::move(m_CodeToConvert);
    // A moved-from string has no guaranteed content; clearing it makes the empty test above stop a
    // repeated send.
    m_CodeToConvert.clear();
    m_RedemptionRequests.push_back(m_CodeAnticipatingConversion);
    VmSDK::redeemCoupon(m_CodeAnticipatingConversion, VmSDKSettings::CouponSignature());
}

void cCouponHelper::OnResponse(VmSDK::CouponVerificationStatus status, const std::string& payload) {
    // Cleared before any early return, so that every outcome lets the conversion page close.
    m_CodeAnticipatingConversion.clear();
    if (status != VmSDK::CouponVerificationStatus::VERIFIED) return;
    if (payload.empty()) {
        engine::Log::Info("[Coupon] There payload string is null or empty! Will get ignored...");
        return;
    }
    // With exceptions turned off, bad text gives a discarded value, which is_object rejects like
    // any other non-object.
    const nlohmann::json reward = nlohmann::json::parse(payload, nullptr, false);
    if (!reward.is_object()) {
        engine::Log::Error("[Coupon] Unable to parse payload json! Payload: " + payload);
        return;
    }
    // dump writes no spaces and sorts the members by name: {"gems": 5, "coins": 10} is queued as
    // {"coins":10,"gems":5}.
    m_RewardQueue.push_back(reward.dump());
    StoreQueue();
    if (auto* saves = Main::SaveDataManager.get()) saves->SaveGame();
}
