// The purchase layer on its own: the store's product list and its event, consumption only of what
// is unresolved, and a bought pack granted in order (telemetry, content, the caller's step, the
// save) without ever lowering a jetski.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeStore.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cShopScreen.h"
#include "progression/store/cPackValue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Enums::eJetski;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// Runs cIAPHelper and cPackValue against the fake store and SDK, with a bare player record in
// place of the game scene. Main's shared pointers are cleared before and after each test, so a
// test sees just the objects it creates.
class PurchaseLayer : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        record = &engine::GameObject::Create("Player")->AddComponent<cSaveDataComponent_Player>()->GetSaveData();
    }
    void TearDown() override {
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    // Points into the component on the "Player" object, which belongs to the world and must not be
    // used after TearDown.
    Record* record = nullptr;
};

TEST_F(PurchaseLayer, OnlyAChangedProductListReplacesTheListAndIsAnnounced) {
    cIAPHelper iap;
    int changes = 0;
    // The subscription lasts until the end of the test. It is declared after changes, so it is
    // destroyed before the counter it refers to.
    engine::Subscription counting = iap.OnAvailableProductsChanged.Scoped([&changes] { ++changes; });
    iap.OnBillingBecomesAvailable(std::vector<std::string>{"a", "b"});
    iap.OnBillingBecomesAvailable(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(changes, 1) << "the same ids in the same order";
    iap.OnBillingBecomesAvailable(std::vector<std::string>{"b", "a"});
    EXPECT_EQ(changes, 2) << "another order";
    testing_support::LogCapture log;
    // A missing list is an error and not an empty list, so the known products stay. It and the
    // empty purchase id below account for the two logged errors.
    iap.OnBillingBecomesAvailable(std::nullopt);
    iap.OnPurchaseSuccess("");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(iap.m_AvailableProducts, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(iap.m_UnresolvedPurchases.empty());
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
}

TEST_F(PurchaseLayer, OnlyAnUnresolvedPurchaseIsConsumedAndOnlyWhenConsumable) {
    // The flag marks whether a product is consumable: com.a is, com.b is not.
    FakeStore::Install({{"com.a", "1", true}, {"com.b", "1", false}});
    cIAPHelper iap;
    iap.m_UnresolvedPurchases = {"com.a", "com.b"};
    // Neither com.c nor the empty id is in the unresolved list, so nothing is consumed for them.
    iap.ConsumeUnresolvedPurchase("com.c");
    iap.ConsumeUnresolvedPurchase("");
    // A product that is not consumable still leaves the unresolved list, but the store is not
    // asked to consume it.
    iap.ConsumeUnresolvedPurchase("com.b");
    iap.ConsumeUnresolvedPurchase("com.a");
    // The first call already removed com.a, so the repeat does not reach the store and Consumed
    // holds it once.
    iap.ConsumeUnresolvedPurchase("com.a");
    EXPECT_TRUE(iap.m_UnresolvedPurchases.empty());
    EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{"com.a"});
}

TEST_F(PurchaseLayer, APackIsGrantedAfterItsTelemetryAndNeverLowersAJetski) {
    record->SetGems(10);
    record->SetCoins(5);
    // The record counts levels from 0 and the pack from 1, so a pack level of 3 is stored as 2.
    // JETSKI_5 keeps its 4, being above 2, and JETSKI_6 rises from 0 to 2.
    record->SetJetskiLevel(eJetski::JETSKI_5, 4);
    record->SetJetskiLevel(eJetski::JETSKI_6, 0);
    cPackValue::sContent content;
    content.gems = 50;
    content.coins = 500;
    content.jetskiLevels = {{static_cast<int>(eJetski::JETSKI_5), 3}, {static_cast<int>(eJetski::JETSKI_6), 3},
                            {static_cast<int>(eJetski::JETSKI_7), 1}};
    // Stays -1 if the caller's step never runs, which the check below would show. Otherwise it
    // reads 10 + 50 = 60.
    int gemsBeforeTheSave = -1;
    cPackValue::GiveContentDueToIAP(content, "com.gems", [&] { gemsBeforeTheSave = record->Gems(); });
    EXPECT_EQ(gemsBeforeTheSave, 60) << "the caller's step sees the content granted";
    EXPECT_EQ(record->Coins(), 505);
    EXPECT_EQ(record->GetJetskiLevel(eJetski::JETSKI_5), 4) << "never lowered";
    EXPECT_EQ(record->GetJetskiLevel(eJetski::JETSKI_6), 2);
    EXPECT_EQ(record->GetJetskiLevel(eJetski::JETSKI_7), 0) << "raised to level 1, counted from 0";
    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events("iap");
    // One event for gems and one for coins; the jetski levels add none under this name.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].gid, "gc");
    EXPECT_EQ(events[0].p1, "gems");
    EXPECT_EQ(events[0].p2, "com.gems");
    EXPECT_EQ(events[0].p3, 50);
    // p3 is the amount granted and p4 the balance with the grant counted in, here 10 + 50.
    EXPECT_EQ(events[0].p4, 60);
    EXPECT_EQ(events[1].p1, "coins");
    EXPECT_EQ(events[1].p3, 500);
    EXPECT_EQ(events[1].p4, 505);
    EXPECT_FALSE(events[0].p5.has_value());
    EXPECT_FALSE(events[0].res.has_value());
}

TEST_F(PurchaseLayer, CharacterPacksAreLeftToTheCharacterPageWhichConsumesWhatItDelivered) {
    FakeStore::Install({{"com.c.borun", "1", true}, {"com.c.starter", "1", true}});
    auto* shop = engine::GameObject::Create("Shop")->AddComponent<cShopScreen>();
    // The shop lists both stems, so leaving com.c.borun out of the pack purchases depends on the
    // character manager claiming it.
    shop->m_PackIDStems = {"com.c.starter", "com.c.borun"};
    auto* characters = engine::GameObject::Create("Characters")->AddComponent<cCharacterManager>();
    characters->m_PurchaseIDStems = {"com.c.borun"};
    // Main owns the helper, and the reference taken below stays valid until TearDown resets Main.
    Main::IAPHelper = std::make_shared<cIAPHelper>();
    cIAPHelper& iap = *Main::IAPHelper;
    // The id com.c.borun_1 has a suffix and is matched to the character stem com.c.borun.
    iap.m_UnresolvedPurchases = {"com.c.borun_1", "com.c.starter"};
    EXPECT_EQ(iap.GetUnresolvedPackPurchases(), std::vector<std::string>{"com.c.starter"});
    EXPECT_EQ(iap.GetUnresolvedCharacterPurchases(), std::vector<std::string>{"com.c.borun_1"});
    iap.ConsumeCharacterPurchase(iap.GetUnresolvedCharacterPurchases());
    EXPECT_FALSE(iap.HasAnyUnresolvedCharacterPurchases());
    // The purchase is recorded under the stem, without the suffix of the id that was bought.
    EXPECT_TRUE(record->HasPackBeenPurchased("com.c.borun"));
    // The shop's purchase stays unresolved, as consuming the character's purchase does not touch
    // it.
    EXPECT_EQ(iap.m_UnresolvedPurchases, std::vector<std::string>{"com.c.starter"});
}

}  // namespace
