// The top-up popups: the gem price of the missing coins or energy, rounded up, and the purchase
// that spends it; without a tuning table the table's default rates apply.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cNotEnoughVitalitysPopup.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// The component sits alone on a new object of its own. The caller gets a plain pointer to use, and
// no test here deletes it.
template <class T>
T* Register(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

struct RateCase {
    const char* name;
    std::optional<float> registeredRate;  // none: no tuning table
    float rate;                           // the rate charged
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

// A player with 1000 gems, and a tuning table registered with the case's rates, or none.
class TopUpPopups : public testing_support::WorldFixture, public testing::WithParamInterface<RateCase> {
protected:
    // The order matters: Main is reset before anything registers with it, and the player record
    // exists before a popup is shown. The tuning table is created only for a case that carries a
    // rate, and both rates get the same value, so one Price serves the coin and the energy tests.
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        FakeMakerSdk::SetOnline(true);
        // Points into the component's own save data, so it is usable only while that component
        // lives.
        record = &Register<cSaveDataComponent_Player>("Player")->GetSaveData();
        record->SetGems(1000);
        if (const std::optional<float> rate = GetParam().registeredRate) {
            cTweakablesManager* tuning = cTweakablesManager::CreateFromPrefab();
            ASSERT_NE(tuning, nullptr);
            tuning->m_fGemsToCoins = *rate;
            tuning->m_fGemsToVitalitys = *rate;
        }
        // Guards the premise of each case: a table left over from elsewhere, or one that failed to
        // register, would make the test charge the wrong rate.
        ASSERT_EQ(static_cast<bool>(Main::TweakablesManager), GetParam().registeredRate.has_value());
    }
    void TearDown() override {
        FakeMakerSdk::SetOnline(false);
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    // The gem price of `missing` at the case's rate.
    static int Price(int missing) { return static_cast<int>(std::ceil(static_cast<float>(missing) * GetParam().rate)); }

    Record* record = nullptr;
};

TEST_P(TopUpPopups, TheMissingCoinsCostTheirGemsAtTheRate) {
    record->SetCoins(40);
    auto* popup = Register<cNotEnoughCoinsPopup>("NotEnoughCoinsPopup");
    // Counts the calls of the callback handed to Show. It must run exactly once, after the
    // purchase has filled up the coins.
    int resumed = 0;
    popup->Show(7, [&resumed] { ++resumed; });
    // With the default rate 7 coins cost 70 gems, leaving 930. At 2.5 they cost 17.5, charged 18,
    // and at 0.05 they cost 0.35, charged 1.
    EXPECT_EQ(popup->m_Gems, Price(7));
    popup->Purchase();
    EXPECT_EQ(record->Gems(), 1000 - Price(7));
    EXPECT_EQ(record->Coins(), 47);
    EXPECT_EQ(resumed, 1);
}

TEST_P(TopUpPopups, TheMissingEnergyCostsItsGemsAtTheRate) {
    // Three below the maximum, so Show needs no amount: the popup works out the shortfall from the
    // record. At 2.5 that is 7.5 gems, charged 8.
    record->SetVitalitys(record->MaxVitalitys() - 3);
    auto* popup = Register<cNotEnoughVitalitysPopup>("NotEnoughVitalitysPopup");
    popup->Show();
    EXPECT_EQ(popup->m_Gems, Price(3));
    popup->Purchase();
    EXPECT_EQ(record->Gems(), 1000 - Price(3));
    EXPECT_EQ(record->Vitalitys(), record->MaxVitalitys());
}

TEST_P(TopUpPopups, TheMissingCoinsOfTheExampleCostTheirRoundedUpGems) {
    auto* popup = Register<cNotEnoughCoinsPopup>("NotEnoughCoinsPopup");
    // Only the price is checked and nothing is bought: at the default rate the 2500 gems would
    // exceed the 1000 in the record.
    popup->Show(250, {});
    EXPECT_EQ(popup->m_Gems, Price(250));
}

INSTANTIATE_TEST_SUITE_P(Rates, TopUpPopups,
                         testing::Values(RateCase{"NoTuningTableChargesTheTablesDefault", std::nullopt, 10},
                                         RateCase{"ARegisteredTableChargesItsRate", 2.5f, 2.5f},
                                         // The remote example ("gTCs" 0.05): 250 coins cost 12.5, charged 13.
                                         RateCase{"AFractionalRemoteRateIsRoundedUp", 0.05f, 0.05f}),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

}  // namespace
