// The coupon reward queue in a real preference file: kept across a reload, masked on disk, and an
// unreadable stored text read as an empty queue.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/Base64.h"
#include "progression/settings/CouponQueueConfig.h"
#include "progression/settings/cCouponHelper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using Status = VmSDK::CouponVerificationStatus;

// Each test gets its own prefs.sqlite in a temporary directory. The file is opened after the world
// is set up and closed before it is torn down. Tests write through cCouponHelper or Store, then
// build a new helper to see what the preference holds.
class CouponQueueTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(File()));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        WorldFixture::TearDown();
    }
    std::filesystem::path File() const { return m_Dir.Path() / "prefs.sqlite"; }
    // The preference file closed and read again, as at the next launch.
    void Relaunch() {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(File()));
    }
    // Writes the text as given, past the helper's encoding, so a test can plant content the helper
    // would not produce itself.
    static void Store(const std::string& text) {
        engine::PlayerPrefs::SetString(CouponQueueConfig::kPreferenceKey, text);
        engine::PlayerPrefs::Save();
    }

    // Destroyed with the fixture, after TearDown has closed the file inside it.
    testing_support::TempDir m_Dir;
};

TEST_F(CouponQueueTest, VerifiedRewardsSurviveAReloadOldestFirst) {
    {
        cCouponHelper coupons;
        coupons.OnResponse(Status::VERIFIED, R"({"gems": 20, "coins": 500})");
        // An already verified coupon queues nothing: its 99 gems are absent from the queue read
        // back below.
        coupons.OnResponse(Status::FAIL_COUPON_ALREADY_VERIFIED, R"({"gems": 99})");
        coupons.OnResponse(Status::VERIFIED, R"({"gems":1})");
        engine::PlayerPrefs::Save();
    }
    Relaunch();
    const std::string stored = engine::PlayerPrefs::GetString(CouponQueueConfig::kPreferenceKey);
    EXPECT_EQ(stored.find("gems"), std::string::npos);
    // Guards the dereference on the next line, since Decode yields no value for text that is not
    // Base64.
    ASSERT_TRUE(engine::Base64::Decode(stored));
    EXPECT_NE(engine::Base64::Decode(stored)->front(), '[') << "the text is masked";

    cCouponHelper coupons;
    // The reward is stored as re-serialised JSON, not as the response text: the spaces are gone
    // and coins now precedes gems.
    EXPECT_EQ(coupons.m_RewardQueue, (std::deque<std::string>{R"({"coins":500,"gems":20})", R"({"gems":1})"}));
    coupons.ConsumeFirstQueuedReward();
    engine::PlayerPrefs::Save();
    Relaunch();
    EXPECT_EQ(cCouponHelper().m_RewardQueue, std::deque<std::string>{R"({"gems":1})"});
}

TEST_F(CouponQueueTest, AnUnreadableStoredQueueReadsEmptyAndIsLogged) {
    // Not Base64; a queue stored without the mask (garbage once unmasked); bytes that unmask to a
    // JSON object.
    std::string object = "{}";
    // XOR undoes itself, so masking each byte with the mask byte at the same index makes the
    // helper's unmasking give back "{}". That parses as JSON but is not an array.
    for (std::size_t i = 0; i < object.size(); ++i) object[i] = static_cast<char>(object[i] ^ CouponQueueConfig::kMask[i]);
    for (const std::string& text : {std::string("not base64 !"), engine::Base64::Encode(std::string_view("[\"plain\"]")),
                                    engine::Base64::Encode(std::string_view(object))}) {
        SCOPED_TRACE(text);
        Store(text);
        testing_support::LogCapture log;
        // The capture has to exist before this helper, because the queue is read and the error
        // logged while the helper is in use.
        EXPECT_TRUE(cCouponHelper().m_RewardQueue.empty());
        EXPECT_TRUE(log.Contains("[Coupon] The stored coupon queue cannot be read; it starts empty"));
    }
    EXPECT_EQ(cCouponHelper::DecodeQueue(cCouponHelper::EncodeQueue({"x", "y"})), (std::deque<std::string>{"x", "y"}));
}

TEST_F(CouponQueueTest, AnUnreadableHeadIsDroppedAndTheNextComesFirst) {
    cCouponHelper coupons;
    coupons.OnResponse(Status::VERIFIED, R"({"gems":20,"jetski":3})");
    coupons.OnResponse(Status::VERIFIED, R"({"gems":5})");
    testing_support::LogCapture log;
    coupons.DropUnreadableFirstReward();
    EXPECT_TRUE(log.Contains("cannot be read; it is dropped"));
    EXPECT_EQ(coupons.GetFirstQueuedReward(), std::optional<std::string>(R"({"gems":5})"));
    // A second helper reads the preference on its own, so a size of 1 shows the drop was written
    // without the test calling Save.
    EXPECT_EQ(cCouponHelper().m_RewardQueue.size(), 1u) << "the drop is stored";
}

}  // namespace
