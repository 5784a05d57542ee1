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

bool cCouponHelper::SDKAllowsCouponEntry() {
    cSDKManager* sdk = Main::SDKManager.get();
    if (!sdk || !sdk->BackendConfigurationReady()) return false;
    const nlohmann::json& config = sdk->ApplicationConfig();
    if (!config.is_object()) return false;
    auto it = config.find(kRemoteSwitchKey);
    return it != config.end() && it->is_boolean() && it->get<bool>();
}

bool cCouponHelper::CouponEntryAvailable() const {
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
    if (auto* record = Main::SaveDataPlayer()) record->LocalAndCloudSave();
}

void cCouponHelper::OnCouponConversionTransitionInComplete() {
    if (!VmSDK::isOnline()) {
        PageCalls::Hide("cCouponHelper", cPage::COUPON_CONVERSION_SCREEN);
        PageCalls::Show("cCouponHelper", cPage::INTERNET_CONNECTION_SCREEN);
        return;
    }
    if (m_CodeToConvert.empty()) return;
    m_CodeAnticipatingConversion = std::move(m_CodeToConvert);
    m_CodeToConvert.clear();
    m_RedemptionRequests.push_back(m_CodeAnticipatingConversion);
    VmSDK::redeemCoupon(m_CodeAnticipatingConversion, VmSDKSettings::CouponSignature());
}

void cCouponHelper::OnResponse(VmSDK::CouponVerificationStatus status, const std::string& payload) {
    m_CodeAnticipatingConversion.clear();
    if (status != VmSDK::CouponVerificationStatus::VERIFIED) return;
    if (payload.empty()) {
        engine::Log::Info("[Coupon] There payload string is null or empty! Will get ignored...");
        return;
    }
    const nlohmann::json reward = nlohmann::json::parse(payload, nullptr, false);
    if (!reward.is_object()) {
        engine::Log::Error("[Coupon] Unable to parse payload json! Payload: " + payload);
        return;
    }
    m_RewardQueue.push_back(reward.dump());
    if (auto* saves = Main::SaveDataManager.get()) saves->SaveGame();
}
