// Coins on the shipped coin template: the look by value with the pop, and the magnet catching and
// pulling coins under the fixed step with the physics running.
#include <gtest/gtest.h>

#include <cmath>

#include "core/utilities/cGlobalData.h"
#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/objects/cCoin.h"
#include "race/racer/cMagnet.h"
#include "race/track/cSpawnableObject.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;
using T = eObjectTypes;

namespace {

// Fixture for coins on a built track with the racers placed at 0. The cases call SetCoinValue
// directly, while the magnet tests run real frames so that the trigger volume can catch the coins.
class Coins : public TrackObjectsFixture {
protected:
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects();
        PlaceRacers(0);
    }
    // The spawned piece is dereferenced at once, so the track must be able to supply a gold coin
    // when this is called.
    static cSpawnableObject& Coin(engine::Vector3 at) { return *Track().SpawnFurniturePiece(T::PICKUP_GOLD_COIN_01, at); }
    // Reads the look's own active flag (activeSelf), so an inactive parent does not change the
    // answer. The look must name an existing child of Body, since the found transform is
    // dereferenced unchecked.
    static bool Shows(cCoin& coin, const char* look) { return coin.transform().Find(std::string("Body/") + look)->gameObject().activeSelf(); }
    // The human racer's magnet: a kinematic trigger box 25 long reaching 20 ahead.
    static cMagnet& GiveMagnet() {
        auto* g = engine::GameObject::Create("Magnet", &Racer(0).transform());
        // Kept inactive until the body, the box and the layer name are in place, so the magnet is
        // switched on complete rather than half built.
        g->SetActive(false);
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({24, 10, 25});
        // With a length of 25 centred at 7.5, the box runs from 7.5 - 12.5 = -5 behind the racer
        // to 7.5 + 12.5 = 20 ahead. Coins spawned at 10, 12 and 15 therefore start inside it.
        box->setCenter({0, 0, 7.5f});
        auto* magnet = g->AddComponent<cMagnet>();
        magnet->m_MagnetCoinLayer = "Coins_Magnet_Player";
        g->SetActive(true);
        return *magnet;
    }
};

// One row: the three flags go to SetCoinValue in this order, look is the child of Body that must
// show, and pops says whether the animation must be running afterwards.
struct LookCase {
    const char* name;
    bool doubler, investor, spawning;
    const char* look;
    bool pops;
};

class Looks : public Coins, public testing::WithParamInterface<LookCase> {};

}  // namespace

// Checks all three looks on each row, so a coin that shows its new look without hiding the old one
// fails too. The despawn at the end must stop a pop that is still running.
TEST_P(Looks, ACoinShowsItsValueAndPopsWhenItChangesOnTheTrack) {
    const LookCase& c = GetParam();
    cCoin& coin = *Coin({0, 0, 30}).m_Coin;
    coin.SetCoinValue(c.doubler, c.investor, c.spawning);
    for (const char* look : {"Single", "Double", "Quad"}) EXPECT_EQ(Shows(coin, look), std::string(look) == c.look) << look;
    EXPECT_EQ(coin.m_Animation.Get(coin.gameObject())->isPlaying(), c.pops);
    coin.GetComponent<cSpawnableObject>()->Despawn();
    EXPECT_FALSE(coin.m_Animation.Get(coin.gameObject())->isPlaying());
}

// The doubler and the investor each double the value: neither gives Single, either one Double,
// both together 2 x 2, Quad. The doubler appears twice because the spawning flag changes the pop
// but not the look.
INSTANTIATE_TEST_SUITE_P(Table, Looks,
                         testing::Values(LookCase{"Plain", false, false, false, "Single", false},
                                         LookCase{"DoublerOnTheTrack", true, false, false, "Double", true},
                                         LookCase{"DoublerWhilePlaced", true, false, true, "Double", false},
                                         LookCase{"Investor", false, true, false, "Double", true},
                                         LookCase{"DoublerAndInvestor", true, true, false, "Quad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coins, TheMagnetPullsACaughtCoinOntoTheRacerWithoutEverPassingIt) {
    // The pull falls with distance: 1 at 2, about 0.517 at 10 (1 - 7 / 14.5) and 0 at 20, the far
    // end of the box.
    EXPECT_NEAR(cMagnet::InitialPull(10), 1 - 7 / 14.5f, 1e-5f);
    EXPECT_EQ(cMagnet::InitialPull(2), 1);
    EXPECT_EQ(cMagnet::InitialPull(20), 0);
    cMagnet& magnet = GiveMagnet();
    cSpawnableObject& coin = Coin({0.5f, 0, 10});
    RunFrames(3);
    ASSERT_EQ(magnet.m_CoinsAttracted.size(), 1u);
    // A caught coin leaves the common coin layer for the player's own, and both collecting and
    // despawning must put it back.
    EXPECT_EQ(coin.gameObject().layer(), cGlobalData::Layer_Coins_Player);
    EXPECT_TRUE(coin.m_Coin->HasMagnet());
    // It closes in every frame and never goes past the racer, until it snaps onto it.
    const engine::Vector3 racer = Racer(0).transform().localPosition();
    float last = (coin.transform().localPosition() - racer).magnitude();
    // The cap of 600 frames lets a coin that stalls fail the check after the loop instead of
    // hanging the test.
    for (int frame = 0; frame < 600 && last > 1e-4f; ++frame) {
        RunFrames(1);
        const engine::Vector3 at = coin.transform().localPosition();
        const float d = (at - racer).magnitude();
        EXPECT_LE(d, last);
        // Distance alone would miss a pass: a coin going from 0.5 ahead to 0.3 behind still gets
        // closer. The coin starts ahead, so its z must not drop below the racer's.
        EXPECT_GE(at.z, racer.z - 1e-4f);
        last = d;
    }
    EXPECT_LT(last, 1e-4f);
    // Collected: back on the coin layer, dropped from the lists at the next frame.
    coin.PlayAllCollisionEffects();
    EXPECT_EQ(coin.gameObject().layer(), cGlobalData::Layer_Coins);
    RunFrames(1);
    EXPECT_TRUE(magnet.m_CoinsAttracted.empty());
    // The power-up ends: the volume goes off and the magnet with it once nothing is pulled.
    magnet.m_Collider->SetEnabled(false);
    // The magnet switches its own object off in a later frame, once its collider is disabled and
    // its list is empty. That is why the coin is collected first.
    RunFrames(1);
    EXPECT_FALSE(magnet.gameObject().activeSelf());
}

// Despawning restores the coin's layer at once, but the magnet's list drops the coin when the next
// frame runs. Deactivating the magnet empties the list immediately, with no frame between.
TEST_F(Coins, ACoinDespawnedWhileBeingPulledIsDroppedAndCaughtAgainLater) {
    cMagnet& magnet = GiveMagnet();
    cSpawnableObject& coin = Coin({0, 0, 15});
    RunFrames(2);
    ASSERT_EQ(magnet.m_CoinsAttracted.size(), 1u);
    coin.Despawn();
    EXPECT_EQ(coin.gameObject().layer(), cGlobalData::Layer_Coins);
    RunFrames(1);
    EXPECT_TRUE(magnet.m_CoinsAttracted.empty());
    // Switched off, the magnet forgets everything.
    Coin({0, 0, 12});
    RunFrames(2);
    // A count of one, not two, shows that the despawned coin left no entry behind.
    EXPECT_EQ(magnet.m_CoinsAttracted.size(), 1u);
    magnet.gameObject().SetActive(false);
    EXPECT_TRUE(magnet.m_CoinsAttracted.empty());
}
