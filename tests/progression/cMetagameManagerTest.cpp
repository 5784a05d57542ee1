// The chest slots on the wall clock: the first start, time away, the main chest and its
// reduction, the game time, the race-chest deck, the waiting slots, the consume with a cloud
// reply pending, the logged misuses, the model pools and the score multiplier.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeStore.h"
#include "core/ui/cTextUpdater.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Log.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearBorunChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cShopScreen.h"
#include "tests/progression/ChestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace chest_test;
using engine::Clock;
using testing_support::LogCapture;

// Lengths in seconds: four hours, twelve hours and one day. The expected dates below are built
// from these, so a changed chest duration in the game shows up here as a failed comparison.
constexpr double kFree = 14400, kRace = 43200, kDay = 86400;

// Reads the file in binary mode, so no newline translation can hide a difference. A file that
// cannot be opened gives an empty string, not an error.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ChestSlots : public ChestFixture {};

// ---------------------------------------------------------------- timers

TEST_F(ChestSlots, TheFirstStartStoresNowAndFillsTheFreeAndRaceSlots) {
    struct Case {
        const char* name;
        // Decides how many race chests the first start places. While it is false, the second race
        // slot is filled too.
        bool competitiveRaceDone;
        eChestType secondRaceSlot;
        double raceTimer;  // after the start, in seconds
    };
    // Placing a race chest moves the race date on by one duration from the stored start. Two
    // chests give 2 * 43200 = 86400 s and one gives 43200 s. The free slot gets one chest in both
    // rows, so its date is 14400 s on.
    const Case cases[] = {
        {"a new player: both race chests wait", false, eChestType::RACE, 2 * kRace},
        {"past the first competitive race: one", true, eChestType::NOT_SET, kRace},
    };
    for (const Case& c : cases) {
        Start([&](Record& r) { r.SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01, c.competitiveRaceDone); });
        // The first frame stored the three dates as its own now; MAIN still shows it.
        const engine::DateTime start = Date(eChestTimer::MAIN);
        EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_FREE_1), eChestType::FREE) << c.name;
        EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_1), eChestType::RACE) << c.name;
        EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_2), c.secondRaceSlot) << c.name;
        EXPECT_EQ(Player().GetChestIslandFromSlot(eChestSlot::SLOT_FREE_1), eIsland::RUKO) << c.name;
        // Exact equality is possible because both dates come from the same stored now. Reading the
        // clock a second time would add the frame time in between.
        EXPECT_DOUBLE_EQ(Date(eChestTimer::FREE).SecondsSince(start), kFree) << c.name;
        EXPECT_DOUBLE_EQ(Date(eChestTimer::RACE).SecondsSince(start), c.raceTimer) << c.name;
        // The first start leaves the main slot empty. That chest has to be placed, and its date
        // still holds the start time until then.
        EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), eChestType::NOT_SET) << c.name;
        // The dates are in the save file: a relaunch refills nothing more.
        Load();
        EXPECT_DOUBLE_EQ(Date(eChestTimer::RACE).SecondsSince(start), c.raceTimer) << c.name;
        // The loops in these tests pair a case's Start with a Forget at the end of the pass, so
        // that the next case begins from its own record.
        Forget();
    }
}

TEST_F(ChestSlots, AfterThreeDaysAwayTheSlotsAreFullAndOpeningARaceChestRestartsOnlyItsTimer) {
    Start([](Record& r) {
        Veteran(r);
        // All three dates go 3 * 86400 = 259200 s into the past. That is longer than the two race
        // durations together, so both race slots can fill at once and their timer is still run
        // out.
        const std::int64_t away = Clock::Now().AddSeconds(-3 * kDay).ToBinary();
        for (eChestTimer timer : {eChestTimer::MAIN, eChestTimer::FREE, eChestTimer::RACE}) r.SetChestDate(timer, away);
        // Any value other than 0 serves here: the check after the opening expects 0, which would
        // prove nothing if the flags had started there.
        r.SetFlags(12);
    });
    RunFrames(3);
    for (eChestSlot slot : {eChestSlot::SLOT_FREE_1, eChestSlot::SLOT_RACE_1, eChestSlot::SLOT_RACE_2})
        EXPECT_NE(Player().GetChestTypeFromSlot(slot), eChestType::NOT_SET) << engine::EnumToString(slot);
    // One duration further for each chest placed: both timers have still run out.
    EXPECT_NEAR(SecondsFromNow(eChestTimer::RACE), -3 * kDay + 2 * kRace - 4.0 / 60, 1e-3);
    // The date lies two days in the past, yet the time left is 0 and not a negative number.
    // Callers can use it without clamping it themselves.
    EXPECT_EQ(metagame->GetChestTimeLeft(eChestType::RACE), 0.0f);
    EXPECT_EQ(metagame->GetChestTimeLeft(eChestType::FREE), 0.0f);

    LogCapture log;  // no chests page is shown: the page calls report the missing UI
    // With both race slots filled the second is opened first; the first follows once the second is
    // empty, as the last check of this test shows. At this point the chest is just staged: its
    // slot is noted, and the timer and the slot are still untouched.
    metagame->OpenRaceChest();
    EXPECT_EQ(metagame->m_OpenChestFromSlot, eChestSlot::SLOT_RACE_2);
    EXPECT_EQ(metagame->GetChestSource(), eChestSource::RACE);
    // This is the step that consumes the staged chest. It empties the slot, restarts the race
    // timer, clears the flags and resets the staged slot to NOT_AVAILABLE.
    celebration->OpenChest();
    // The restart counts from now and not from the old date. Adding 43200 s to a date two days
    // past would leave the timer run out, and the emptied slot would refill at once.
    EXPECT_DOUBLE_EQ(SecondsFromNow(eChestTimer::RACE), kRace);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_1), eChestType::RACE);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_2), eChestType::NOT_SET);
    EXPECT_EQ(Player().Flags(), 0);
    EXPECT_EQ(metagame->m_OpenChestFromSlot, eChestSlot::NOT_AVAILABLE);
    // The race slot waits for the restarted timer.
    RunFrames(10);
    // Ten frames are a fraction of a second against the 43200 s of the timer, so a chest here
    // would mean that the refill ignores the restarted date.
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_2), eChestType::NOT_SET);
    metagame->OpenRaceChest();
    EXPECT_EQ(metagame->m_OpenChestFromSlot, eChestSlot::SLOT_RACE_1);
}

TEST_F(ChestSlots, TheMainChestUnlocksOnItsTimeLessTheReduction) {
    Start(Veteran);
    // A reduction left over from an earlier chest. The placement has to clear it without using it:
    // the new chest gets its full opening time, and the 40 s do not carry over.
    Player().SetMainChestSecondsReduction(40);
    ASSERT_TRUE(metagame->TryPlaceChestInSlot(eChestType::BRONZE, eIsland::SELVA, eChestSlot::SLOT_MAIN, false));
    EXPECT_DOUBLE_EQ(SecondsFromNow(eChestTimer::MAIN), metagame->GetChestTimeToOpen(eChestType::BRONZE));
    EXPECT_EQ(Player().MainChestSecondsReduction(), 0.0f);
    // Two refusals: the main slot already holds the bronze chest, and NOT_AVAILABLE is no slot to
    // put a chest in. Neither may throw away the chest that is already waiting.
    EXPECT_FALSE(metagame->TryPlaceChestInSlot(eChestType::GOLD, eIsland::SELVA, eChestSlot::SLOT_MAIN, false));
    EXPECT_FALSE(metagame->TryPlaceChestInSlot(eChestType::GOLD, eIsland::SELVA, eChestSlot::NOT_AVAILABLE, false));

    struct Case {
        double left;
        float reduction;
        float expected;
        bool unlocked;
    };
    // Time left is the date's distance less the reduction, and never below 0. So 100 - 150 gives 0
    // and unlocks, 100 - 40 leaves 60 s and stays locked, and a date 5 s in the past gives 0 and
    // unlocks.
    for (const Case& c : {Case{100, 150, 0, true}, Case{100, 40, 60, false}, Case{-5, 0, 0, true}}) {
        Player().SetChestDate(eChestTimer::MAIN, Clock::Now().AddSeconds(c.left).ToBinary());
        Player().SetMainChestSecondsReduction(c.reduction);
        // NOT_SET and the type of the chest in the main slot have to give the same answer, here
        // for the bronze chest placed above.
        EXPECT_FLOAT_EQ(metagame->GetChestTimeLeft(eChestType::NOT_SET), c.expected) << c.left << " - " << c.reduction;
        EXPECT_FLOAT_EQ(metagame->GetChestTimeLeft(eChestType::BRONZE), c.expected) << c.left << " - " << c.reduction;
        EXPECT_EQ(metagame->IsChestUnlocked(), c.unlocked) << c.left << " - " << c.reduction;
    }
}

TEST_F(ChestSlots, AFrameCountsAtMostOneSecondOfGameTime) {
    Start(Veteran);
    // Drops the fraction of a second that the start's frames left in the accumulator. Without this
    // the remainders below would not come out as exact numbers.
    metagame->m_fGameTime = 0;
    const std::uint32_t before = Player().GameTimeSeconds();
    // The long frame adds 3.5 to the accumulator, but one whole second is taken out: the player's
    // time grows by 1 and 2.5 stays for later frames.
    engine::World::Get().Tick(3.5f);
    EXPECT_EQ(Player().GameTimeSeconds(), before + 1);
    EXPECT_FLOAT_EQ(metagame->m_fGameTime, 2.5f);
    // The next frames count one second each until the accumulator is at most 1.
    engine::World::Get().Tick(0.0f);
    // Frames of zero length still work off the backlog: 2.5 becomes 1.5 and then 0.5, which makes
    // three counted seconds in all.
    engine::World::Get().Tick(0.0f);
    EXPECT_EQ(Player().GameTimeSeconds(), before + 3);
    EXPECT_FLOAT_EQ(metagame->m_fGameTime, 0.5f);
    engine::World::Get().Tick(0.0f);
    EXPECT_EQ(Player().GameTimeSeconds(), before + 3);
    // Exactly 1.0 is not yet a second.
    engine::World::Get().Tick(0.5f);
    // 0.5 + 0.5 makes exactly 1.0, and the comparison is strict, so the second is held back until
    // a later frame takes the sum above 1.
    EXPECT_EQ(Player().GameTimeSeconds(), before + 3);
}

// ---------------------------------------------------------------- the deck and the slots

TEST_F(ChestSlots, TheDeckDealsSevenTwoOneOverTenDrawsAndTheEleventhRefills) {
    Start(Veteran);
    std::map<eChestType, int> dealt;
    // A type not dealt before starts at 0 in the map. The order of the draws is random, so the
    // test relies on the totals alone.
    for (int draw = 0; draw < 10; ++draw) ++dealt[metagame->GetRandomChest()];
    // Comparing whole maps also catches a draw of some other type, which would appear as an
    // additional entry.
    EXPECT_EQ(dealt, (std::map<eChestType, int>{{eChestType::BRONZE, 7}, {eChestType::SILVER, 2}, {eChestType::GOLD, 1}}));
    // Started at -1 so that outputs the call failed to write could not pass for an empty deck: the
    // sum would be -3 and not 0.
    std::int32_t bronze = -1, silver = -1, gold = -1;
    Player().GetChestCardsLeft(bronze, silver, gold);
    EXPECT_EQ(bronze + silver + gold, 0);
    // The empty deck is refilled to ten cards and one of them is dealt in the same call, which
    // leaves 9.
    metagame->GetRandomChest();
    Player().GetChestCardsLeft(bronze, silver, gold);
    EXPECT_EQ(bronze + silver + gold, 9);
    // Counters below 0 count as 0.
    Player().SetChestCardsLeft(-3, 0, 1);
    EXPECT_EQ(metagame->GetRandomChest(), eChestType::GOLD);
}

TEST_F(ChestSlots, AWonChestTakesTheFirstEmptyWaitingSlotAndAFullRowSavesNothing) {
    struct Case {
        std::vector<eChestSlot> taken;
        eChestSlot expected;
    };
    // There are three waiting slots, tried in order. With all three taken the answer is
    // NOT_AVAILABLE; the chest does not spill over into slots of another kind.
    const Case cases[] = {
        {{}, eChestSlot::SLOT_1},
        {{eChestSlot::SLOT_1}, eChestSlot::SLOT_2},
        {{eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3}, eChestSlot::NOT_AVAILABLE},
    };
    for (const Case& c : cases) {
        Start([&](Record& r) {
            for (eChestSlot slot : c.taken) r.PutChestInSlot(slot, eChestType::GOLD, eIsland::RUKO);
        });
        // Writes the file before it is measured, so that it exists and matches the record. A later
        // change can then come from the placement alone.
        saves->manager->SaveGame();
        const auto file = saves->File(*saves->player);
        const auto time = std::filesystem::last_write_time(file);
        const std::string bytes = Bytes(file);
        // The save count, the write time and the bytes back each other up. Coarse file times can
        // miss a quick rewrite, and equal bytes can hide a rewrite of the same content.
        const int count = saves->count;
        const std::string name = std::to_string(c.taken.size()) + " taken";

        EXPECT_EQ(metagame->GetChestSlotAvailable(), c.expected) << name;
        const bool placed = metagame->TryPlaceChestInAnySlot(eChestType::SILVER, eIsland::BORUN);
        EXPECT_EQ(placed, c.expected != eChestSlot::NOT_AVAILABLE) << name;
        if (placed) {
            EXPECT_EQ(Player().GetChestTypeFromSlot(c.expected), eChestType::SILVER) << name;
            EXPECT_EQ(Player().GetChestIslandFromSlot(c.expected), eIsland::BORUN) << name;
            // A placement saves exactly once. No save would lose the chest on a quit, and a second
            // one would be a needless write.
            EXPECT_EQ(saves->count, count + 1) << name;
        } else {
            EXPECT_EQ(saves->count, count) << name;
            EXPECT_EQ(std::filesystem::last_write_time(file), time) << name;
            EXPECT_EQ(Bytes(file), bytes) << name;
        }
        Forget();
    }
}

TEST_F(ChestSlots, WithACloudReplyPendingTheSaveFileHoldsTheGrantAndTheEmptySlot) {
    Start(Veteran);
    // Marks a cloud reply as still due. The flag is checked again after the opening, so the file
    // that Load reads was written while the reply was outstanding.
    Main::CloudSaveDataManager->SetResponseExpected(true);
    cChestData& shop = *metagame->GetChestData(eChestType::GOLD);
    // Sets known contents on the gold definition, so the grant can be checked to the coin: 250
    // coins and 7 gems on top of the balance noted before the opening.
    shop.SetCoinsAmount(250);
    shop.SetGemsAmount(7);
    Player().PutChestInSlot(eChestSlot::SLOT_SHOP, eChestType::GOLD, eIsland::RUKO);
    const int coins = Player().Coins(), gems = Player().Gems();
    Open(eChestSlot::SLOT_SHOP);
    EXPECT_TRUE(Main::CloudSaveDataManager->ResponseExpected());

    // Reads the record back from the file. The grant and the empty slot have to be there together:
    // the grant alone would let the chest pay twice, and the empty slot alone would lose its
    // contents.
    Load();
    EXPECT_EQ(Player().Coins(), coins + 250);
    EXPECT_EQ(Player().Gems(), gems + 7);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_SHOP), eChestType::NOT_SET);
    EXPECT_EQ(Player().GetChestIslandFromSlot(eChestSlot::SLOT_SHOP), eIsland::NONE);
}

TEST_F(ChestSlots, OpeningAStagedChestSettlesWhatPaidForIt) {
    using Settings = cSaveDataComponent_Player;
    struct Case {
        eChestSlot slot;
        eChestType chest;
        const char* product;                       // the unresolved purchase it settles (none: a coupon)
        std::optional<Settings::ePlayerSettings> received;  // the record's note of the pack
    };
    // The slot, not the chest type, decides what gets settled: the first two rows hold the same
    // JETSKI_PACK chest but settle different products.
    const Case cases[] = {
        {eChestSlot::SLOT_PACK, eChestType::JETSKI_PACK, "com.brakken.aqua2.unlock.stingray.pack_2", std::nullopt},
        {eChestSlot::SLOT_STARTER_PACK, eChestType::JETSKI_PACK, "com.brakken.aqua2.starter.pack_1",
         Settings::PLAYER_HAS_RECEIVED_STARTER_PACK},
        {eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, eChestType::PLATINUM, "com.brakken.aqua2.upgrade.PlatinumChest.pack",
         Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK},
        {eChestSlot::SLOT_NEWYEARJETSKI, eChestType::NEWYEARJETSKI, "com.brakken.aqua2.unlock.jouster.pack.v2",
         Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK},
        {eChestSlot::SLOT_NEWYEARBORUN, eChestType::NEWYEARBORUN, "com.brakken.aqua2.unlock.kungfuborun.pack",
         Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK},
        {eChestSlot::SLOT_COUPON, eChestType::COUPON, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        Start(Veteran);
        auto* shop = data_test::Register<cShopScreen>("Shop");
        data_test::Register<cNationaldayChestScreen>("Nationalday");
        data_test::Register<cNewYearJetskiChestScreen>("NewYearJetski");
        data_test::Register<cNewYearBorunChestScreen>("NewYearBorun");
        Main::IAPHelper = std::make_shared<cIAPHelper>();
        Main::CouponHelper = std::make_shared<cCouponHelper>();
        // The stem is the product identifier without its ending "_2". The opening has to find the
        // unresolved purchase from the stem.
        if (c.slot == eChestSlot::SLOT_PACK) shop->m_PackIDStems = {"com.brakken.aqua2.unlock.stingray.pack"};
        if (c.product) {
            // The second purchase has nothing to do with the chest. It must stay unresolved and
            // unconsumed, or the player would lose something paid for and not yet delivered.
            Main::IAPHelper->m_UnresolvedPurchases = {c.product, "com.brakken.aqua2.other"};
            FakeStore::Install({{c.product, "¥1", true}, {"com.brakken.aqua2.other", "¥1", true}});
            // Cleared after the setup, so the consumed list checked below holds the calls of the
            // opening itself.
            FakeMakerSdk::ClearJournal();
        }
        // Two rewards wait in the queue. Opening the coupon chest removes the front one, while a
        // chest paid for with a product leaves both in place.
        Main::CouponHelper->m_RewardQueue = {"{\"first\":1}", "{\"second\":2}"};
        const std::string name = engine::EnumToString(c.slot);

        Player().PutChestInSlot(c.slot, c.chest, eIsland::RUKO);
        Open(c.slot);
        EXPECT_EQ(Player().GetChestTypeFromSlot(c.slot), eChestType::NOT_SET) << name;
        if (c.product) {
            EXPECT_EQ(Main::IAPHelper->m_UnresolvedPurchases, std::vector<std::string>{"com.brakken.aqua2.other"}) << name;
            EXPECT_EQ(FakeStore::Consumed(), std::vector<std::string>{c.product}) << name;
            EXPECT_EQ(Main::CouponHelper->m_RewardQueue.size(), 2u) << name;
        } else {
            EXPECT_EQ(Main::CouponHelper->m_RewardQueue, std::deque<std::string>{"{\"second\":2}"}) << name;
        }
        if (c.received) {
            EXPECT_TRUE(Player().GetPlayerSetting(*c.received)) << name;
        }
        // This row has no received note. Its pack is remembered by product identifier instead, so
        // it needs a check of its own.
        if (c.slot == eChestSlot::SLOT_PACK) {
            EXPECT_TRUE(Player().HasPackBeenPurchased(c.product)) << name;
        }
        // Settled and saved together: the save file holds both.
        Load();
        EXPECT_EQ(Player().GetChestTypeFromSlot(c.slot), eChestType::NOT_SET) << name;
        if (c.received) {
            EXPECT_TRUE(Player().GetPlayerSetting(*c.received)) << name;
        }
        // The helpers hang on the global Main and would outlive the pass. Dropping them keeps one
        // case's purchases and coupons out of the next.
        Main::IAPHelper.reset();
        Main::CouponHelper.reset();
        Forget();
    }
}

// ---------------------------------------------------------------- logged misuses

TEST_F(ChestSlots, QueriesOutsideTheirSlotsAreLoggedAndAnswerNo) {
    Start(Veteran);
    struct Case {
        // Returns true if the misuse was accepted as a valid query, so the loop expects false from
        // each row.
        std::function<bool()> call;
        const char* logged;
    };
    const Case cases[] = {
        {[] { return cMetagameManager::GetTimerForSlot(eChestSlot::SLOT_2) != eChestTimer::COUNT; },
         "Could not get timer for slot: SLOT_2"},
        {[] { return cMetagameManager::GetChestOpeningTime(eChestTimer::MAIN) != 0; },
         "This method shouldn't be used for chest type MAIN"},
        {[this] { return metagame->IsFreeChestAvailable(eChestSlot::SLOT_RACE_1); },
         "Trying to check if free chest in slot SLOT_RACE_1 is available!"},
        {[this] { return metagame->IsRaceChestAvailable(eChestSlot::SLOT_FREE_1); },
         "Trying to check if race chest in slot SLOT_FREE_1 is available!"},
        {[this] { return metagame->GetChestData(eChestType::NOT_SET) != nullptr; }, "No chest data available for NOT_SET"},
        {[this] {
             // Empties both race slots first, so there is nothing to open. This changes the record
             // for whatever runs later, which does no harm in the last row.
             Player().RemoveChestFromSlot(eChestSlot::SLOT_RACE_1);
             Player().RemoveChestFromSlot(eChestSlot::SLOT_RACE_2);
             metagame->OpenRaceChest();
             return metagame->m_OpenChestFromSlot != eChestSlot::NOT_AVAILABLE;
         },
         "trying to open race chest, but it's not available!"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case. The comparison is with the whole list of errors, so a
        // second message fails as well as a missing one.
        LogCapture log;
        EXPECT_FALSE(c.call()) << c.logged;
        EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{c.logged});
    }
    // The counterpart to the misuses: both slots belong to the free chests. The first was filled
    // by the start and answers yes, the second holds nothing and answers no.
    EXPECT_TRUE(metagame->IsFreeChestAvailable(eChestSlot::SLOT_FREE_1));
    EXPECT_FALSE(metagame->IsFreeChestAvailable(eChestSlot::SLOT_FREE_2));
}

// ---------------------------------------------------------------- models

TEST_F(ChestSlots, ChestModelsComeFromTheirPoolRestingAndGoBack) {
    Start(Veteran);
    const size_t definitions = cChestData::TYPE_COUNT;
    // Twice the number of definitions, which is as many as the two pools checked next hold
    // together: one model of each type for the celebration and one for the results.
    ASSERT_EQ(metagame->m_AllChestData.size(), 2 * definitions);
    EXPECT_EQ(metagame->m_ChestInstancesCelebration.size(), definitions);
    EXPECT_EQ(metagame->m_ChestInstancesResults.size(), definitions);

    // The flag true selects the celebration pool, whose size drops by one below. The same flag has
    // to go with the return, or the model would end up in the other pool.
    cChestInstance* gold = metagame->GetChestFromPool(eChestType::GOLD, true);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->m_Type, eChestType::GOLD);
    // A model leaves the pool still inactive and still under the manager. Reset is what moves it
    // under its new parent and shows it.
    EXPECT_FALSE(gold->gameObject().activeSelf());
    EXPECT_EQ(gold->transform().parent(), &metagame->transform());
    EXPECT_EQ(metagame->m_ChestInstancesCelebration.size(), definitions - 1);
    ASSERT_NE(gold->m_Animator.get(), nullptr);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    gold->Reset(&holder->transform(), true, true);
    EXPECT_TRUE(gold->gameObject().activeSelf());
    EXPECT_TRUE(gold->m_Animator->GetBool(engine::Animator::StringToHash(cChestInstance::USE_CHEST_ANIMATIONS)));
    const engine::Vector3 euler = gold->transform().localRotation().eulerAngles();
    // Angles are reported from 0 to 360, so a turn of -90 degrees reads as 270. The tolerance
    // covers the rounding on the way through a quaternion.
    EXPECT_NEAR(euler.x, 270.0f, 0.05f);
    // Moves the model off its rest position, so that the zero found after the return proves that
    // the pool has reset it.
    gold->transform().setLocalPosition({1, 2, 3});
    metagame->ReturnChestToPool(gold, true);
    metagame->ReturnChestToPool(gold, true);  // once is enough
    metagame->ReturnChestToPool(nullptr, true);
    // The second return and the null add nothing. A model listed twice could be handed to two
    // owners at the same time.
    EXPECT_EQ(metagame->m_ChestInstancesCelebration.size(), definitions);
    EXPECT_FALSE(gold->gameObject().activeSelf());
    EXPECT_EQ(gold->transform().localPosition(), engine::Vector3::zero());

    // A second model of a type is made when the pool has none left.
    cChestInstance* first = metagame->GetChestFromPool(eChestType::RACE, false);
    cChestInstance* second = metagame->GetChestFromPool(eChestType::RACE, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->m_Type, eChestType::RACE);
}

// ---------------------------------------------------------------- the score multiplier

TEST_F(ChestSlots, TheScoreMultiplierCountsTheUpgradesOfTheOwnedIslands) {
    using Level = Enums::eIslandUpgrade;
    struct Island {
        eIsland island;
        bool owned;
        Level house, props;
    };
    struct Case {
        const char* name;
        std::vector<Island> islands;
        int expected;
    };
    // The expected value is 1 plus the levels above UPGRADE_1 of house and props on the owned
    // islands. The third row gives 1 + (2 + 1) + (1 + 0) = 5. In the last row, TAVI's 4 + 4 would
    // make 10 if ownership were ignored.
    const Case cases[] = {
        {"a new player", {}, 1},
        {"one house level", {{eIsland::RUKO, true, Level::UPGRADE_2, Level::UPGRADE_1}}, 2},
        {"(2, 1) and (1, 0)",
         {{eIsland::RUKO, true, Level::UPGRADE_3, Level::UPGRADE_2}, {eIsland::SELVA, true, Level::UPGRADE_2, Level::UPGRADE_1}},
         5},
        {"an island not owned counts nothing",
         {{eIsland::RUKO, true, Level::UPGRADE_2, Level::UPGRADE_1}, {eIsland::TAVI, false, Level::UPGRADE_5, Level::UPGRADE_5}},
         2},
    };
    for (const Case& c : cases) {
        Start([&](Record& r) {
            for (const Island& i : c.islands) {
                // Mind the argument order: the ownership setter takes the flag before the island,
                // while both upgrade setters take the island first.
                r.SetIslandOwned(i.owned, i.island);
                r.SetIslandHouseUpgrade(i.island, i.house);
                r.SetIslandPropsUpgrade(i.island, i.props);
            }
        });
        EXPECT_EQ(metagame->GetScoreMultiplier(), c.expected) << c.name;
        engine::ui::Text* text = data_test::RegisteredText(cTextUpdater::SCORE_MULTIPLIER);
        // The text is hidden before the recalculation, which has to write the new number all the
        // same. Otherwise the display would show an old value when it appears again.
        text->gameObject().SetActive(false);
        metagame->RecalculateScoreMultiplier();
        EXPECT_EQ(text->text(), std::to_string(c.expected)) << c.name;
        Forget();
    }
}

}  // namespace
