// Flying pickup icons and the boss bar in the game scene: the launch split, the amount in the air,
// the arrival sound and spin, pool growth, the shipped icon content, and the boss bar's refresh
// and fill animation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/GameSceneFixture.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/hud/cPickup.h"
#include "presentation/hud/cPickupDestination.h"
#include "presentation/hud/cPickupManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Type = cPickupManager::ePickupType;
using eIsland = Enums::eIsland;

// Each test boots the game scene in SetUp and then works on the live manager behind
// Main::PickupManager, writing its fields in place. Flying finds the icons of a launch, and
// RunUntilLanded lets that launch end so that the next one starts with nothing in the air.
class PickupIcons : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
    }
    // Dereferences the pointer without a check, so it may be called only once SetUp has booted the
    // scene.
    static cPickupManager& Pickups() { return *Main::PickupManager; }
    // Two lookups: m_Pickups turns the kind into an index, and m_AllPickups holds the pool at that
    // index. The result is a reference, so a test that sets m_MaxSpawn on it changes what the next
    // launch reads.
    static cPickupManager::cPickupData& Coins() {
        return Pickups().m_AllPickups[static_cast<size_t>(Pickups().m_Pickups[static_cast<size_t>(Type::COINS)])];
    }
    // The icons of the type that are not DEAD, in pool order.
    static std::vector<cPickup*> Flying(Type type) {
        std::vector<cPickup*> out;
        auto& data = Pickups().m_AllPickups[static_cast<size_t>(Pickups().m_Pickups[static_cast<size_t>(type)])];
        // Empty links are skipped. Pool order is kept because the launch test takes element 0 as
        // the first icon launched and derives each delay from the position.
        for (auto& ref : data.m_Instances)
            if (cPickup* icon = ref.get(); icon && icon->m_State != cPickup::eState::DEAD) out.push_back(icon);
        return out;
    }
    // Frames until no icon of the type is in the air, at most `seconds`.
    void RunUntilLanded(Type type, double seconds = 5) {
        // The time is counted as 1/60 s a frame, so the default of 5 s is about 300 frames. On a
        // timeout it returns without a failure; a caller that needs the landing checks the amount
        // afterwards.
        for (double t = 0; t < seconds && Pickups().IconsInFlight(type) > 0; t += 1.0 / 60.0) RunFrames(1);
    }
};

TEST_F(PickupIcons, ALaunchSplitsTheAmountOverAtMostMaxSpawnIcons) {
    // The share is rounded up: 7 over 3 icons is 2.33, so 3 each, while 6 over 3 is exactly 2.
    // With 0 icons the answer is 0 instead of a division by zero.
    EXPECT_EQ(cPickupManager::PerPickup(7, 3), 3);
    EXPECT_EQ(cPickupManager::PerPickup(6, 3), 2);
    EXPECT_EQ(cPickupManager::PerPickup(1, 1), 1);
    EXPECT_EQ(cPickupManager::PerPickup(5, 0), 0);

    // The icon count is the smaller of amount and maxSpawn: 2 coins with room for 5 make 2 icons
    // of 1, and 10 coins make 5 icons of 2. Zero and negative amounts launch nothing.
    const struct {
        int amount, maxSpawn, icons, perIcon;
    } cases[] = {{7, 3, 3, 3}, {2, 5, 2, 1}, {10, 5, 5, 2}, {1, 5, 1, 1}, {0, 5, 0, 0}, {-3, 5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " coins, at most " + std::to_string(c.maxSpawn));
        Coins().m_MaxSpawn = c.maxSpawn;
        Pickups().SpawnPickup(Type::COINS, {0, 0, 0}, c.amount, true, 0.2f);
        const std::vector<cPickup*> icons = Flying(Type::COINS);
        // A wrong count ends the test here, before the expectations for single icons are compared
        // with a launch of another size.
        ASSERT_EQ(static_cast<int>(icons.size()), c.icons);
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->m_nPerPickup, c.perIcon);
            EXPECT_EQ(icons[i]->m_bFirst, i == 0);
            // The icons leave one after another: the first waits the 0.2 s passed in, the third
            // 0.2 s plus two steps of m_DelayPerPickup.
            EXPECT_FLOAT_EQ(icons[i]->m_fDelayTime, 0.2f + static_cast<float>(i) * Pickups().m_DelayPerPickup);
        }
        // The amount in the air is the amount launched, not icons times share: 7 coins on 3 icons
        // of 3 count as 7, not 9. A negative launch counts as 0.
        EXPECT_EQ(Pickups().GetPickupAmount(Type::COINS), c.amount > 0 ? c.amount : 0);
        // The icons must land before the next case, or Flying would return them together with the
        // new ones.
        RunUntilLanded(Type::COINS);
        EXPECT_EQ(Pickups().GetPickupAmount(Type::COINS), 0);
    }
    // Unknown kinds and amounts are ignored.
    Pickups().AddPickupAmount(Type::NOT_SET, 5);
    // COUNT is not a kind of icon either, and asking for its amount gives 0 instead of an index
    // past the end.
    EXPECT_EQ(Pickups().GetPickupAmount(Type::COUNT), 0);
}

TEST_F(PickupIcons, TheAmountInTheAirFallsAsEachIconLandsAndNeverBelowZero) {
    Coins().m_MaxSpawn = 3;
    Pickups().SpawnPickup(Type::COINS, {0, 0, 0}, 7, true, 0);
    // The whole amount counts as in the air from the launch itself, before a frame has run, so the
    // record starts at 7.
    std::vector<int> seen{Pickups().GetPickupAmount(Type::COINS)};
    // The cap of 600 frames turns an icon that never lands into a failed comparison below instead
    // of an endless loop.
    for (int f = 0; f < 600 && Pickups().IconsInFlight(Type::COINS) > 0; ++f) {
        RunFrames(1);
        // Only changes are recorded, so the result does not depend on how many frames pass between
        // two landings.
        if (Pickups().GetPickupAmount(Type::COINS) != seen.back()) seen.push_back(Pickups().GetPickupAmount(Type::COINS));
    }
    // Each of the three icons carries 3: 7 - 3 = 4, 4 - 3 = 1, and the last takes the remaining 1
    // and stops at 0 instead of -2.
    EXPECT_EQ(seen, (std::vector<int>{7, 4, 1, 0}));
    // The coin counter of the race shows the race's coins less the amount in the air.
    Pickups().RemovePickupAmount(Type::COINS, 5);
    // Taking 5 from an empty air leaves 0. A negative amount here would make the coin counter show
    // more coins than the race has.
    EXPECT_EQ(Pickups().GetPickupAmount(Type::COINS), 0);
}

TEST_F(PickupIcons, AnIconIsSeenOnlyBetweenItsBurstAndItsArrival) {
    // With a single icon, the one at position 0 is the whole launch and can be followed through
    // all its states.
    Coins().m_MaxSpawn = 1;
    Pickups().SpawnPickup(Type::COINS, {100, 50, 0}, 1, true, 0.1f);
    // The pointer is taken while the icon is still in the air, since Flying leaves out DEAD icons
    // and could not find it later. at() throws if nothing was launched.
    cPickup* icon = Flying(Type::COINS).at(0);
    EXPECT_EQ(icon->m_State, cPickup::eState::DELAY);
    EXPECT_FALSE(icon->m_bVisible);
    std::vector<cPickup::eState> states{icon->m_State};
    for (int f = 0; f < 300 && icon->m_State != cPickup::eState::DEAD; ++f) {
        RunFrames(1);
        // The state is sampled once a frame, so the expected list also requires each state to last
        // until the end of at least one frame.
        if (icon->m_State != states.back()) states.push_back(icon->m_State);
        const bool between = icon->m_State == cPickup::eState::EXPLODE || icon->m_State == cPickup::eState::WAIT ||
                             icon->m_State == cPickup::eState::FLIGHT;
        // Checked on every frame, so the icon must be hidden on the very frame it becomes DEAD,
        // not one frame later.
        EXPECT_EQ(icon->m_bVisible, between);
    }
    using S = cPickup::eState;
    EXPECT_EQ(states, (std::vector<S>{S::DELAY, S::EXPLODE, S::WAIT, S::FLIGHT, S::DEAD}));
    // Landing switches the object off but does not destroy it: the pointer is still valid, and the
    // icon stays in the pool.
    EXPECT_FALSE(icon->gameObject().activeSelf());
    // The burst point lies within the burst radius of the source.
    EXPECT_LE((icon->m_ExplodePosition - icon->m_SourcePosition).magnitude(), icon->m_fExplodeRadius + 1e-3f);
}

TEST_F(PickupIcons, OnlyTheFirstIconSoundsAndEachArrivalSpinsTheCounter) {
    // Sound is limited to the first icon while effects are not, so the two rules can be told
    // apart: two arrivals must give one sound but two turns.
    Coins().m_MaxSpawn = 3;
    Coins().m_SoundOnlyOnFirst = true;
    Coins().m_EffectsOnlyOnFirst = false;
    cPickupDestination* counter = Pickups().m_PickupDestinations[static_cast<size_t>(Type::COINS)].get();
    ASSERT_NE(counter, nullptr);
    // Set up before the first arrival, so that the count further down covers both of them.
    testing_support::AudioFeed feed;
    // The counter's arrivals are driven by hand: its page is not shown.
    counter->m_RotationsPerPickup = 1;
    counter->m_DurationPerPickup = 0.4f;
    // The first arrival takes the counter from rest into ROTATE for the 0.4 s of one pickup.
    Pickups().PickupKilled(cPickupManager::ePickupDestination::COINS, Type::COINS, 3, true);
    EXPECT_EQ(counter->m_State, cPickupDestination::eState::ROTATE);
    EXPECT_FLOAT_EQ(counter->m_fDuration, 0.4f);
    counter->Step(0.1f);
    // This arrives in the middle of the spin, with 0.1 s already used. It must lengthen the
    // running spin, not restart it.
    Pickups().PickupKilled(cPickupManager::ePickupDestination::COINS, Type::COINS, 3, false);
    EXPECT_FLOAT_EQ(counter->m_fDuration, 0.7f);  // 0.3 left + 0.4
    // Two arrivals at one turn each make 2 * 360 = 720 degrees, measured from the angle at which
    // the spin began.
    EXPECT_FLOAT_EQ(counter->m_fCurrentRotation, counter->m_fStartingRotation + 720);
    EXPECT_EQ(feed.Count(cAudioManager::TICKUP), 1);
    // Ten steps of 0.1 s make 1 s, more than the 0.7 s left, so the spin ends and the counter goes
    // back to swaying.
    for (int i = 0; i < 10; ++i) counter->Step(0.1f);
    EXPECT_EQ(counter->m_State, cPickupDestination::eState::IDLE);
    // The two particle objects change places with the state: the sway one is on at rest, and the
    // rotation one is off again.
    EXPECT_TRUE(counter->m_SwayParticles.get()->activeSelf());
    EXPECT_FALSE(counter->m_RotationParticles.get()->activeSelf());
    // Swaying: a zero duration is no division by zero.
    counter->m_SwayDuration = 0;
    counter->Step(0.1f);
    // isfinite rejects both infinity and NaN, the two results a float division by zero can give.
    EXPECT_TRUE(std::isfinite(counter->Rotation()));
    // The next spin turns once, not once more for every earlier arrival.
    Pickups().PickupKilled(cPickupManager::ePickupDestination::COINS, Type::COINS, 3, true);
    // The count of arrivals starts again once a spin has ended. If it were kept, this third
    // arrival would give 3 * 360 = 1080.
    EXPECT_FLOAT_EQ(counter->m_fCurrentRotation, counter->m_fStartingRotation + 360);
}

TEST_F(PickupIcons, APoolTooSmallGrowsWithAWarningPerIcon) {
    const int before = Pickups().PoolSize(Type::COINS);
    // One coin for each icon and three icons more than the pool holds: the launch uses up the
    // whole pool and has to create exactly three.
    Coins().m_MaxSpawn = before + 3;
    // The capture must exist before the launch, because the warnings are expected from within
    // SpawnPickup.
    testing_support::LogCapture log;
    Pickups().SpawnPickup(Type::COINS, {0, 0, 0}, before + 3, true, 0);
    EXPECT_EQ(log.Count("Having to instantiate a new COINS pickup. Maybe up the m_StartingCapacity for it?"), 3);
    EXPECT_EQ(Pickups().PoolSize(Type::COINS), before + 3);
    RunUntilLanded(Type::COINS);
    // The added icons stay in the pool after landing, so a later launch of the same size finds
    // them there.
    EXPECT_EQ(Pickups().PoolSize(Type::COINS), before + 3);
}

TEST_F(PickupIcons, TheShippedIconsAreSoundAndABrokenOneIsNamed) {
    for (Type type : {Type::COINS, Type::BUILD_BAR}) {
        const cPickupManager::cPickupData* data = Pickups().Data(type);
        ASSERT_NE(data, nullptr) << engine::EnumToString(type);
        // A lower bound only, since a pool can grow beyond its starting capacity but does not
        // start below it.
        EXPECT_GE(Pickups().PoolSize(type), data->m_StartingCapacity);
        EXPECT_TRUE(data->m_Instances.front()->Validate().empty()) << data->m_PickupPrefab;
        EXPECT_NE(Pickups().m_PickupDestinations[static_cast<size_t>(data->m_PickupDestination)].get(), nullptr);
    }
    // The bare component borrows three good curves from a shipped icon. That leaves exactly two
    // faults, the flight time and the movement curve, for Validate to name.
    cPickup& broken = *engine::GameObject::Create("Broken")->AddComponent<cPickup>();
    const cPickup& shipped = *Coins().m_Instances.front();
    broken.m_ExplodeMovementCurve = shipped.m_ExplodeMovementCurve;
    broken.m_ExplodeScaleCurve = shipped.m_ExplodeScaleCurve;
    broken.m_FlightScaleCurve = shipped.m_FlightScaleCurve;
    broken.m_fFlightTime = 0;
    // This curve ends at 0.5, so an icon following it would stop halfway to its destination.
    broken.m_FlightMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    const std::vector<std::string> problems = broken.Validate();
    // Ends the test on a wrong count, since the next two lines index the list. They also fix the
    // order: the flight time is named before the curve.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "m_fFlightTime: must be above 0");
    EXPECT_EQ(problems[1], "m_FlightMovementCurve: must reach 1 at 1");
}

// ---------------------------------------------------------------- the boss bar

class BossBar : public PickupIcons {
protected:
    static cBossBarScreen& Bar() { return *Main::BossBarScreen; }
    // Sets the two upgrades that the bar adds up and then selects the island, so the bar has this
    // island to show. Each level counts one eighth: house 4 and props 4 make a full bar.
    static void Build(eIsland island, int house, int props) {
        Player().SetIslandHouseUpgrade(island, static_cast<Enums::eIslandUpgrade>(house));
        Player().SetIslandPropsUpgrade(island, static_cast<Enums::eIslandUpgrade>(props));
        Player().SetTitleIslandSelected(island);
    }
    // An empty link counts as not shown.
    static bool Shown(engine::ui::ObjectLink<engine::GameObject>& link) { return link.get() && link.get()->activeSelf(); }
};

TEST_F(BossBar, RefreshShowsTheBuildTheBossAndTheCompleteBar) {
    // The cases share one booted scene and run in order. The second relies on this: its padlock is
    // on because the first case left it on.
    const struct {
        const char* name;
        eIsland island;
        int house, props;
        bool bossBeaten;
        bool bar, complete, padlock, portrait;
    } cases[] = {
        {"half built", eIsland::SELVA, 2, 2, false, true, false, true, true},
        // Fully built, no unlock asked for yet: the padlock stays as it was.
        {"fully built, boss to race", eIsland::SELVA, 4, 4, false, true, false, true, true},
        {"last island, half built", eIsland::TAVI, 2, 1, false, true, false, false, false},
        {"last island, fully built", eIsland::TAVI, 4, 4, false, false, true, false, false},
        {"fully built, boss beaten", eIsland::SELVA, 4, 4, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.island, c.house, c.props);
        // The defeat is recorded under the enum value after the built island, so that is the entry
        // to set for the island's boss.
        Player().SetBossDefeated(static_cast<eIsland>(static_cast<int>(c.island) + 1), c.bossBeaten);
        Bar().Refresh();
        // Levels 2 and 2 give 4 * 0.125 = 0.5, and 4 and 4 give 1.
        EXPECT_FLOAT_EQ(Bar().m_fProgress, 0.125f * static_cast<float>(c.house + c.props));
        EXPECT_EQ(Shown(Bar().m_BossProgressBar), c.bar);
        EXPECT_EQ(Shown(Bar().m_CompleteBar), c.complete);
        // Padlock and portrait are compared only while the progress bar is on; once the complete
        // bar has replaced it, their state is left open.
        if (c.bar) {
            EXPECT_EQ(Shown(Bar().m_Padlock), c.padlock);
            EXPECT_EQ(Bar().m_BossImage.get()->gameObject().activeSelf(), c.portrait);
        }
        // A full build alone does not start the effect; it also needs a request, and none of these
        // cases makes one.
        EXPECT_FALSE(Bar().UnlockEffectOn());
    }
    EXPECT_EQ(Bar().m_BossImage.get()->sprite(), "CharacterIcons/BORUN");  // SELVA's boss
}

TEST_F(BossBar, TheUnlockEffectPlaysOnceAndTheNextRefreshAfterItOpensThePadlock) {
    Build(eIsland::RUKO, 4, 4);
    Player().SetBossDefeated(eIsland::SELVA, false);
    // The request only sets a flag. The next Refresh starts the effect and clears the flag, so one
    // request plays the effect once.
    Bar().RequestBossBarUnlockAnimation();
    Bar().Refresh();
    EXPECT_TRUE(Bar().UnlockEffectOn());
    EXPECT_TRUE(Shown(Bar().m_Padlock));
    EXPECT_FALSE(Bar().m_bBossBarUnlockAnimation);
    Bar().Refresh();  // still playing: nothing changes
    EXPECT_TRUE(Shown(Bar().m_Padlock));
    // Moves the clip past its end by hand. The padlock does not open by itself at that point: the
    // Refresh that follows sees the finished clip and hides it.
    Bar().m_FullBar_FX.get()->Step(5);  // the clip ends
    Bar().Refresh();
    EXPECT_FALSE(Bar().UnlockEffectOn());
    EXPECT_FALSE(Shown(Bar().m_Padlock));
}

TEST_F(BossBar, ABuildIconArrivingAnimatesTheLastEighth) {
    // One level of eight is built, so the fill has to run from 0 to 0.125.
    Build(eIsland::RUKO, 1, 0);
    testing_support::AudioFeed feed;
    Pickups().PickupKilled(cPickupManager::ePickupDestination::BUILD_BAR, Type::BUILD_BAR, 1, true);
    EXPECT_TRUE(Bar().m_bUpdatingBar);
    EXPECT_FLOAT_EQ(Bar().m_fProgressFrom, 0);
    EXPECT_FLOAT_EQ(Bar().m_fProgressTo, 0.125f);
    EXPECT_EQ(feed.Count(cAudioManager::RISING_TONE), 1);
    Bar().Step(0.375f);
    // Half of the eighth after 0.375 s, which fits an even fill over 0.75 s. The next step brings
    // the total to 0.775 s, past the end.
    EXPECT_FLOAT_EQ(Bar().m_fFillShown, 0.0625f);
    // Read before the last step, to show that the end of the fill brings exactly one refresh.
    const int refreshes = Bar().m_nRefreshCount;
    Bar().Step(0.4f);
    EXPECT_FALSE(Bar().m_bUpdatingBar);
    EXPECT_EQ(Bar().m_nRefreshCount, refreshes + 1);
    EXPECT_FLOAT_EQ(Bar().m_fFillShown, 0.125f);
}

TEST_F(BossBar, HidingThePageStopsTheRisingTone) {
    Build(eIsland::RUKO, 1, 0);
    UI().ShowPage(cPage::BOSS_BAR_SCREEN);
    RunFrames(30);
    // The page has to be really open first, since the test is about what closing it does to the
    // tone.
    ASSERT_TRUE(UI().IsPageActive(cPage::BOSS_BAR_SCREEN));
    Bar().UpdateBar();
    RunSeconds(1);  // the fill is done; the tone plays on
    EXPECT_FALSE(Bar().m_bUpdatingBar);
    EXPECT_TRUE(Main::AudioManager->IsSoundPlaying(cAudioManager::RISING_TONE));
    UI().HidePage(cPage::BOSS_BAR_SCREEN);
    // Hiding takes some frames, so the loop waits for the page to go inactive, 60 frames at most,
    // before the tone is checked.
    for (int i = 0; i < 60 && UI().IsPageActive(cPage::BOSS_BAR_SCREEN); ++i) RunFrames(1);
    ASSERT_FALSE(UI().IsPageActive(cPage::BOSS_BAR_SCREEN));
    EXPECT_FALSE(Main::AudioManager->IsSoundPlaying(cAudioManager::RISING_TONE));
}

}  // namespace
