// The contents roll of an opened chest on a small catalogue: a table of the roll's rules, the
// openings refused before anything is granted, the analytics events, and over many seeds the
// limits of the draw and a record that gains exactly what the roll reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/RandomGenerator.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "tests/progression/ChestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace chest_test;
using Opened = cCelebrationScreen::sOpenedChest;
using Card = cCelebrationScreen::sJetskiCard;
using testing_support::LogCapture;

// Loops cast every index below this to eJetski, so they rely on the enum running from 0 without
// gaps up to COUNT.
constexpr int kJetskis = static_cast<int>(eJetski::COUNT);
// The small catalogue's cards: one per level, so a jetski is full at 7 cards in all.
constexpr int kFullCards = 7;
// Its cards between new jetskis, by unlock group.
const std::vector<int> kNewJetskiCards = {6, 10};

// Jetskis are numbered from 1 while enum values start at 0, so J(1) is value 0 and J(9) is value
// 8.
eJetski J(int number) { return static_cast<eJetski>(number - 1); }

// Cards here are those held on top of the level already reached. On the small catalogue {2, 6, 1}
// means jetski 2 at level 6 with one card in hand, which is 7 cards in all and therefore full.
struct Owned {
    int number;  // JETSKI_<number>
    int level;
    int cards = 0;
};

// The record owns exactly these jetskis.
void Own(Record& r, const std::vector<Owned>& owned) {
    // Everything is cleared first because AddJetskiCard adds to the cards already held. Without
    // this the veteran's cards, or those of the previous seed, would leak into the new setup.
    // Level -1 means not owned.
    for (int i = 0; i < kJetskis; ++i) {
        r.SetJetskiLevel(static_cast<eJetski>(i), -1);
        r.RemoveJetskiCards(static_cast<eJetski>(i), r.GetJetskiCards(static_cast<eJetski>(i)));
    }
    for (const Owned& o : owned) {
        r.SetJetskiLevel(J(o.number), o.level);
        r.AddJetskiCard(J(o.number), o.cards);
    }
}

// Counts one card per level reached plus the cards in hand, so it is only right while every level
// costs one card. An unowned jetski has level -1, which is raised to 0: level 3 with 2 cards gives
// 5, and an unowned one without cards gives 0.
int CardTotal(const Record& r, eJetski jetski) {
    return std::max(r.GetJetskiLevel(jetski), 0) + r.GetJetskiCards(jetski);
}

// Returns the first entry for the jetski and 0 when it has none. If the roll listed a jetski
// twice, the second entry would be missed and the comparison with the record's gain would fail.
int CardsOf(const Opened& opened, eJetski jetski) {
    for (const Card& c : opened.cards)
        if (c.type == jetski) return c.amount;
    return 0;
}

// The card that unlocks a new jetski counts here like any other, so the sum can be compared with
// the chest's card amount.
int AllCards(const Opened& opened) {
    int n = 0;
    for (const Card& c : opened.cards) n += c.amount;
    return n;
}

// Shared ground for all tests here: StartRoll builds the record and catalogue, Define sets a
// chest's contents, and OpenIn places the chest, opens it and returns the report received through
// OnChestOpened. StartRoll must come first, as it makes the subscription that fills `opened`.
class ChestContents : public ChestFixture {
protected:
    // OnChestOpened is static and its handler captures this fixture, so the handler has to go
    // before the fixture does.
    void TearDown() override {
        cCelebrationScreen::OnChestOpened.Unsubscribe(m_Token);
        ChestFixture::TearDown();
    }

    // A veteran on the small catalogue (equal loadout points by level for every jetski), the
    // new-jetski index already seeded far away; `prepare` adjusts record and definitions.
    void StartRoll(const std::function<void(Record&, cMetagameManager&)>& prepare = {}) {
        // At 100 no new jetski is due in a small chest, since each card drawn lowers the index by
        // one. Cases that want a new jetski set a low index in their `prepare`.
        Start([](Record& r) {
            Veteran(r);
            r.SetNewJetskiCardIndex(100);
        });
        // This key marks the index as already seeded. Without it the first opening would replace
        // the 100 set above with a freshly drawn value.
        engine::PlayerPrefs::SetInt(cCelebrationScreen::PREFS_KEY_NEW_JETSKI_INDEX, 1);
        cJetskiData& catalogue = metagame->GetJetskiData();
        catalogue.m_JetskiToNextLevel.assign(cJetskiData::MAX_JETSKI_LEVEL, 1);
        catalogue.m_UnlockGroupNewJetskiCards = kNewJetskiCards;
        // Eight values cover levels 0 to 7. As they are the same for every jetski, the level alone
        // decides which jetski leads.
        for (cJetskiSetup& setup : catalogue.m_JetskiSetup) setup.m_PointValue = {0, 10, 20, 30, 40, 50, 60, 70};
        // Runs after the catalogue defaults so that a case can override them, for example by
        // raising the cards needed per level.
        if (prepare) prepare(Player(), *metagame);
        // A test may call StartRoll several times. Dropping the earlier subscription keeps one
        // opening from being recorded twice.
        cCelebrationScreen::OnChestOpened.Unsubscribe(m_Token);
        m_Token = cCelebrationScreen::OnChestOpened.Subscribe([this](const Opened& o) { opened.push_back(o); });
        // Cleared last, so the journal holds only what the opening itself sends and not events
        // from the setup.
        FakeMakerSdk::ClearJournal();
    }
    // A chest of the type with these contents (the first definition, the one lookups find).
    cChestData& Define(eChestType type, int coins, int gems, int cards, std::vector<eJetski> fixed = {}) {
        // The lookup is dereferenced unchecked, so the type must have a definition. The changes
        // are written straight into the metagame's data and stay there for later openings in the
        // same test.
        cChestData& chest = *metagame->GetChestData(type);
        chest.SetCoinsAmount(coins);
        chest.SetGemsAmount(gems);
        chest.m_CardsAmount = cards;
        chest.m_JetskiCards = std::move(fixed);
        return chest;
    }
    // Puts the chest in the slot itself, so callers need not prepare one. The result refers to the
    // last element of `opened` and may dangle after the next opening, when the vector grows.
    const Opened& OpenIn(eChestType type, eChestSlot slot = eChestSlot::SLOT_SHOP, eChestSource source = eChestSource::BUY) {
        Player().PutChestInSlot(slot, type, eIsland::RUKO);
        Open(slot, source);
        EXPECT_FALSE(opened.empty());
        // ASSERT macros need a void function, so a missing report is only recorded as a failure
        // above. This static object then gives the caller something valid to refer to instead of
        // calling back() on an empty vector.
        static const Opened none;
        return opened.empty() ? none : opened.back();
    }

    // Reports pile up in order over all openings of a test; the newest is at the back.
    std::vector<Opened> opened;
    int m_Token = 0;
};

// ---------------------------------------------------------------- the roll's rules

// The chest a row opens: its type and fixed contents, and the slot it is opened from.
struct Chest {
    eChestType type;
    int coins, gems, cards;
    // Jetskis granted by name, one card for each entry, as opposed to the randomly drawn `cards`.
    std::vector<eJetski> fixed = {};
};

// One row of the table. `prepare` may be left empty because StartRoll tests it, but `check` is
// called unconditionally and must be set.
struct RollCase {
    const char* name;
    std::function<void(Record&, cMetagameManager&)> prepare;
    Chest chest;
    eChestSlot slot;
    // The record before and after, and what the opening reported.
    std::function<void(const Record& before, const Record& after, const Opened&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name; otherwise
// it would dump the bytes of the struct.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class Roll : public ChestContents, public testing::WithParamInterface<RollCase> {};

TEST_P(Roll, GrantsWhatTheRulesDraw) {
    const RollCase& c = GetParam();
    StartRoll(c.prepare);
    Define(c.chest.type, c.chest.coins, c.chest.gems, c.chest.cards, c.chest.fixed);
    // A copy, not a reference, taken after the setup and before OpenIn places the chest, so any
    // difference in currency or cards comes from the opening.
    const Record before = Player();
    const Opened& o = OpenIn(c.chest.type, c.slot);
    EXPECT_EQ(o.type, c.chest.type);
    // A successful opening must also empty the slot it used.
    EXPECT_EQ(Player().GetChestTypeFromSlot(c.slot), eChestType::NOT_SET);
    c.check(before, Player(), o);
}

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, Roll,
    testing::Values(
        RollCase{"APackOfOneUnownedJetskiUnlocksItAndDrawsNothingElse",
                 [](Record& r, cMetagameManager&) { Own(r, {{1, 2}}); }, Chest{eChestType::JETSKI_PACK, 0, 0, 5, {J(9)}},
                 eChestSlot::SLOT_PACK,
                 [](const Record&, const Record& after, const Opened& o) {
                     // Although the chest also asks for 5 cards, the unowned jetski is all it
                     // yields. Its single card is spent on unlocking, moving the level from -1 to
                     // 0 and leaving none in hand.
                     EXPECT_EQ(o.cards, (std::vector<Card>{{J(9), true, 1}}));
                     EXPECT_EQ(after.GetJetskiLevel(J(9)), 0);
                     EXPECT_EQ(after.GetJetskiCards(J(1)), 0);
                 }},
        RollCase{"TenCardsOverFiveOwnedJetskisGoToThreeAtMost",
                 [](Record& r, cMetagameManager& m) {
                     Own(r, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
                     // At 5 cards per level a jetski has room for 35, so the limit of three
                     // jetskis is tested without any of them filling up.
                     m.GetJetskiData().m_JetskiToNextLevel.assign(cJetskiData::MAX_JETSKI_LEVEL, 5);  // room for every card
                 },
                 Chest{eChestType::SILVER, 0, 0, 10}, eChestSlot::SLOT_SHOP,
                 [](const Record&, const Record&, const Opened& o) {
                     EXPECT_EQ(AllCards(o), 10);
                     EXPECT_LE(o.cards.size(), 3u);
                 }},
        RollCase{"FullJetskisAndNoNewJetskiDueGrantNoCard",
                 [](Record& r, cMetagameManager&) { Own(r, {{1, 7}, {2, 6, 1}}); }, Chest{eChestType::BRONZE, 100, 0, 4},
                 eChestSlot::SLOT_SHOP,
                 [](const Record& before, const Record& after, const Opened& o) {
                     // Both owned jetskis stand at 7 cards (7 + 0 and 6 + 1) and the index of 100
                     // brings no new one, so the 4 cards have nowhere to go. They are dropped
                     // without compensation: the coins rise by the chest's own 100 and no more.
                     EXPECT_TRUE(o.cards.empty());
                     EXPECT_EQ(after.GetJetskiCards(J(2)), before.GetJetskiCards(J(2)));
                     EXPECT_EQ(after.Coins(), before.Coins() + 100);
                 }},
        RollCase{"ASchoolOpeningChestOfOneCardGrantsOneCardOfItsJetski",
                 [](Record& r, cMetagameManager&) { Own(r, {{1, 1}, {2, 1}}); }, Chest{eChestType::SCHOOLOPEN, 0, 0, 1},
                 eChestSlot::SLOT_FREE_2,
                 [](const Record&, const Record& after, const Opened& o) {
                     // Comparing the whole list also proves that owned jetskis 1 and 2 receive
                     // nothing from this chest.
                     EXPECT_EQ(o.cards, (std::vector<Card>{{eJetski::JETSKI_26, true, 1}}));
                     EXPECT_EQ(after.GetJetskiLevel(eJetski::JETSKI_26), 0);
                 }},
        RollCase{"AChristmasChestGrantsCurrencyOnly",
                 [](Record& r, cMetagameManager&) { Own(r, {{1, 1}}); }, Chest{eChestType::CHRISTMAS_B, 0, 3, 5},
                 eChestSlot::SLOT_CHRISTMAS,
                 [](const Record& before, const Record& after, const Opened& o) {
                     // The definition asks for 5 cards, yet none are drawn; only the 3 gems
                     // arrive.
                     EXPECT_TRUE(o.cards.empty());
                     EXPECT_EQ(after.Gems(), before.Gems() + 3);
                 }},
        RollCase{"ADueNewJetskiComesFromTheLowestUnlockGroupBesideOwnedCards",
                 [](Record& r, cMetagameManager&) {
                     Own(r, {{1, 0}, {2, 0}, {3, 0}});
                     // With 2 left on the index and 5 cards in the chest, the new jetski falls due
                     // inside this opening.
                     r.SetNewJetskiCardIndex(2);
                 },
                 Chest{eChestType::WOODEN, 0, 0, 5}, eChestSlot::SLOT_SHOP,
                 [](const Record&, const Record& after, const Opened& o) {
                     // The new jetski's card is one of the five, not an extra. A fatal assertion
                     // works here because the lambda returns void.
                     ASSERT_EQ(AllCards(o), 5);
                     int fresh = 0;
                     for (const Card& c : o.cards) {
                         if (!c.isNew) continue;
                         ++fresh;
                         // Group 0 consists of jetskis 1 to 5, and the first three are owned, so
                         // only 4 and 5 can be the new one.
                         EXPECT_TRUE(c.type == J(4) || c.type == J(5)) << engine::EnumToString(c.type);
                         EXPECT_EQ(c.amount, 1);
                     }
                     EXPECT_EQ(fresh, 1);
                     // The index starts again at r + N - c: N = 6 (group 0), c = 5 cards on from 0.
                     EXPECT_EQ(after.GetCurrentCardIndex(), 5);
                     // The two bounds let r run from 0 to 6, which puts the restarted index
                     // between 1 and 7.
                     EXPECT_GE(after.GetNewJetskiCardIndex(), 6 - 5);
                     EXPECT_LE(after.GetNewJetskiCardIndex(), 12 - 5);
                 }},
        RollCase{"TheCardIndexRunsRoundTheCardsBetweenNewJetskis",
                 [](Record& r, cMetagameManager&) {
                     Own(r, {{1, 0}, {2, 0}, {3, 0}});
                     r.SetCurrentCardIndex(5);
                 },
                 Chest{eChestType::GOLD, 0, 0, 10}, eChestSlot::SLOT_SHOP,
                 [](const Record&, const Record& after, const Opened&) {
                     // Group 0 still lacks jetskis 4 and 5, so the cycle is 6 cards long: 5 + 10 =
                     // 15 wraps to 3. The new-jetski index does not wrap and simply falls from 100
                     // to 90.
                     EXPECT_EQ(after.GetCurrentCardIndex(), (5 + 10) % 6);
                     EXPECT_EQ(after.GetNewJetskiCardIndex(), 100 - 10);
                 }},
        RollCase{"TheLeaderGetsNoRandomCardsWhileOthersCatchUp",
                 [](Record& r, cMetagameManager&) { Own(r, {{1, 3}, {2, 1}, {3, 1}}); }, Chest{eChestType::BRONZE, 0, 0, 4},
                 eChestSlot::SLOT_SHOP,
                 [](const Record&, const Record&, const Opened& o) {
                     // Jetski 1 has 30 points against 10 for each of the others. They have room
                     // for 6 cards each, so all 4 can be granted without the leader.
                     EXPECT_EQ(AllCards(o), 4);
                     EXPECT_EQ(CardsOf(o, J(1)), 0);
                 }},
        RollCase{"ALoneJetskiIsNeverHeldBack",
                 [](Record& r, cMetagameManager&) { Own(r, {{1, 3}}); }, Chest{eChestType::BRONZE, 0, 0, 4}, eChestSlot::SLOT_SHOP,
                 [](const Record&, const Record&, const Opened& o) { EXPECT_EQ(CardsOf(o, J(1)), 4); }},
        RollCase{"BeforeTheUpgradeTutorialTheFirstCommonJetskiGetsACard",
                 [](Record& r, cMetagameManager&) {
                     // Jetski 9 is owned as well, so the check shows that the guaranteed card goes
                     // to jetski 2 and not just to any owned jetski.
                     Own(r, {{9, 0}, {2, 0}});
                     r.SetFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI, false);
                     r.SetFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI, false);
                     r.SetNewJetskiCardIndex(0);  // no new jetski before the tutorial
                 },
                 Chest{eChestType::FTUE, 0, 0, 3}, eChestSlot::SLOT_MAIN,
                 [](const Record&, const Record& after, const Opened& o) {
                     EXPECT_GE(CardsOf(o, J(2)), 1);
                     EXPECT_EQ(AllCards(o), 3);
                     // An index of 0 would normally make a new jetski due. The unfinished upgrade
                     // tutorial holds it back, and WIN_NEW_JETSKI must stay open for a later
                     // chest.
                     for (const Card& c : o.cards) EXPECT_FALSE(c.isNew);
                     EXPECT_FALSE(after.IsFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI));
                 }},
        RollCase{"AfterTheUpgradeTutorialTheNextChestBringsTheTutorialJetski",
                 [](Record& r, cMetagameManager&) {
                     Own(r, {{1, 1}});
                     // Only this step is reopened; the upgrade tutorial stays as the veteran
                     // record has it. The index is still 100, so the new jetski can come from the
                     // tutorial alone.
                     r.SetFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI, false);
                 },
                 Chest{eChestType::BRONZE, 0, 0, 4}, eChestSlot::SLOT_1,
                 [](const Record&, const Record& after, const Opened& o) {
                     EXPECT_EQ(AllCards(o), 4);
                     // The tutorial jetski takes one of the four cards, and the opening itself
                     // marks the step complete so that it happens once.
                     EXPECT_EQ(CardsOf(o, eJetski::JETSKI_5), 1);
                     EXPECT_EQ(after.GetJetskiLevel(eJetski::JETSKI_5), 0);
                     EXPECT_TRUE(after.IsFTUETypeComplete(eFTUETypes::WIN_NEW_JETSKI));
                 }},
        RollCase{"AGiftCodesJetskiFillsTheGiftChestOfTheSecondFreeSlot",
                 [](Record& r, cMetagameManager&) {
                     Own(r, {{1, 1}});
                     r.SetJetskiPopupType(eJetski::JETSKI_12);
                 },
                 Chest{eChestType::GIFT, 0, 0, 3}, eChestSlot::SLOT_FREE_2,
                 [](const Record&, const Record& after, const Opened& o) {
                     // All 3 cards go to the gift jetski: the first unlocks it and the other 2
                     // remain in hand.
                     EXPECT_EQ(o.cards, (std::vector<Card>{{eJetski::JETSKI_12, true, 3}}));
                     EXPECT_EQ(after.GetJetskiCards(eJetski::JETSKI_12), 2);
                 }},
        RollCase{"AGiftCodesJetskiLeavesAnyOtherChestAlone",
                 [](Record& r, cMetagameManager&) {
                     Own(r, {{1, 1}});
                     r.SetJetskiPopupType(eJetski::JETSKI_12);
                 },
                 Chest{eChestType::WOODEN, 0, 0, 2}, eChestSlot::SLOT_SHOP,
                 [](const Record&, const Record&, const Opened& o) {
                     // The same pending gift is ignored for this type and slot, and both cards go
                     // to the one owned jetski.
                     EXPECT_EQ(CardsOf(o, eJetski::JETSKI_12), 0);
                     EXPECT_EQ(CardsOf(o, J(1)), 2);
                 }}),
    [](const testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- refused openings

TEST_F(ChestContents, AChestThatCannotBeOpenedIsLoggedAndGrantsNothing) {
    struct Case {
        const char* name;
        std::function<void(Record&, cMetagameManager&)> prepare;
        const char* logged;
    };
    const Case cases[] = {
        {"no slot chosen", [](Record&, cMetagameManager& m) { m.SetSlotToOpen(eChestSlot::NOT_AVAILABLE, eChestSource::BUY); },
         "OpenChest: no chest slot was chosen to open; nothing is granted"},
        {"an empty slot", [](Record&, cMetagameManager& m) { m.SetSlotToOpen(eChestSlot::SLOT_SHOP, eChestSource::BUY); },
         "OpenChest: SLOT_SHOP holds no chest; nothing is granted"},
        {"a type without a definition",
         [](Record& r, cMetagameManager& m) {
             // Every GOLD definition has to go, since a lookup would otherwise find the next one.
             // The slot is then filled so that the opening gets past the empty-slot check and
             // fails on the definition.
             std::erase_if(m.m_AllChestData, [](const cChestData& d) { return d.m_Type == eChestType::GOLD; });
             r.PutChestInSlot(eChestSlot::SLOT_SHOP, eChestType::GOLD, eIsland::TAVI);
             m.SetSlotToOpen(eChestSlot::SLOT_SHOP, eChestSource::BUY);
         },
         "OpenChest: the GOLD chest in SLOT_SHOP has no definition; nothing is granted and the chest stays"},
    };
    for (const Case& c : cases) {
        StartRoll(c.prepare);
        // Taken after `prepare`, so in the last case the snapshot already contains the GOLD chest
        // and the slot comparison below proves that it stays.
        const Record before = Player();
        const int saved = saves->count;
        LogCapture log;
        // Called directly because OpenIn would fill the slot and expect a report, which are the
        // very things these cases lack.
        celebration->OpenChest();
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_TRUE(FakeMakerSdk::Events().empty()) << c.name;
        EXPECT_EQ(saves->count, saved) << c.name;
        EXPECT_EQ(Player().Coins(), before.Coins()) << c.name;
        EXPECT_EQ(Player().m_ChestSlotTypes, before.m_ChestSlotTypes) << c.name;
        EXPECT_EQ(Player().m_JetskiCardsOwned, before.m_JetskiCardsOwned) << c.name;
        Forget();
    }
}

TEST_F(ChestContents, TheCardsBetweenNewJetskisFollowTheUnlockGroupThatComesNext) {
    struct Case {
        const char* name;
        std::vector<Owned> owned;
        int expected;
    };
    // The third row gives 10, the last of the two entries, even though group 0 still lacks jetskis
    // 2 to 5: owning jetski 18 is enough to move on.
    const Case cases[] = {
        {"group 0 still has jetskis to win", {{1, 0}}, kNewJetskiCards[0]},
        {"group 0 is complete: group 1", {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, kNewJetskiCards[1]},
        {"a group beyond the list takes its last entry", {{1, 0}, {18, 0}}, kNewJetskiCards.back()},
    };
    for (const Case& c : cases) {
        StartRoll([&c](Record& r, cMetagameManager&) { Own(r, c.owned); });
        EXPECT_EQ(celebration->GetNumberOfCardsForNewJetski(), c.expected) << c.name;
        Forget();
    }
    // With an empty list there is no last entry to fall back on, so the default of 12 applies.
    // Comparing all error lines also proves that exactly one is logged.
    metagame->GetJetskiData().m_UnlockGroupNewJetskiCards.clear();
    LogCapture log;
    EXPECT_EQ(celebration->GetNumberOfCardsForNewJetski(), 12);
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              std::vector<std::string>{"Couldn't get number of cards for next jetski (jetski data m_UnlockGroupNewJetskiCards "
                                       "count = 0), default value will be used -> 12"});
}

// ---------------------------------------------------------------- seeding and events

TEST_F(ChestContents, TheFirstChestOnADeviceSeedsTheNewJetskiIndexOnce) {
    StartRoll([](Record& r, cMetagameManager&) { Own(r, {{1, 1}}); });
    // Must follow StartRoll, which sets the key to keep other tests from seeding.
    engine::PlayerPrefs::DeleteKey(cCelebrationScreen::PREFS_KEY_NEW_JETSKI_INDEX);
    // No cards, so drawing cannot move the index and the value read afterwards is exactly the
    // seeded one.
    Define(eChestType::WOODEN, 1, 0, 0);
    OpenIn(eChestType::WOODEN);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cCelebrationScreen::PREFS_KEY_NEW_JETSKI_INDEX), 1);
    // The marker must be written out during the opening; if it stayed pending and were lost, the
    // next start would seed again.
    EXPECT_FALSE(engine::PlayerPrefs::HasPendingChanges());
    // From 4 up to, not including, the cards between new jetskis of group 0.
    EXPECT_GE(Player().GetNewJetskiCardIndex(), 4);
    // With 6 cards for group 0 the seed can only be 4 or 5.
    EXPECT_LT(Player().GetNewJetskiCardIndex(), kNewJetskiCards[0]);
    Player().SetNewJetskiCardIndex(50);
    OpenIn(eChestType::WOODEN);
    // The second opening finds the key and leaves the index alone; a new seed would have put it
    // back below 6.
    EXPECT_EQ(Player().GetNewJetskiCardIndex(), 50);
}

TEST_F(ChestContents, AnOpeningSendsItsCurrencyAndCardEvents) {
    StartRoll([](Record& r, cMetagameManager&) {
        Own(r, {{1, 1}});
        // Known balances make the totals in the events predictable: 40 + 100 = 140 coins and 2 + 3
        // = 5 gems.
        r.SetCoins(40);
        r.SetGems(2);
    });
    Define(eChestType::JETSKI_PACK, 100, 3, 0, {J(2), J(1)});
    OpenIn(eChestType::JETSKI_PACK, eChestSlot::SLOT_PACK, eChestSource::SKIP);
    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events();
    // Fatal, because the lines below index the events directly.
    ASSERT_EQ(events.size(), 4u);
    auto expect = [](const FakeMakerSdk::AnalyticsEvent& e, const char* eid, const char* gid, std::optional<std::string> p1,
                     std::optional<std::string> p2, std::optional<std::int64_t> p3, std::optional<std::int64_t> p4,
                     std::optional<std::string> p5) {
        EXPECT_EQ(e.eid, eid);
        EXPECT_EQ(e.gid, gid);
        EXPECT_EQ(e.p1, p1) << eid;
        EXPECT_EQ(e.p2, p2) << eid;
        EXPECT_EQ(e.p3, p3) << eid;
        EXPECT_EQ(e.p4, p4) << eid;
        EXPECT_EQ(e.p5, p5) << eid;
        EXPECT_EQ(e.res, std::nullopt) << eid;
        EXPECT_EQ(e.data, std::nullopt) << eid;
        EXPECT_FALSE(e.isOnDemand) << eid;
        EXPECT_FALSE(e.sentAtOnce) << eid;
    };
    // The third parameter is the amount granted and the fourth the balance afterwards. An opening
    // with source SKIP is reported as "buy".
    expect(events[0], "chest", "gc", "coins", "buy", 100, 140, std::nullopt);
    expect(events[1], "chest", "gc", "gems", "buy", 3, 5, std::nullopt);
    // The cards go from the end of the list: jetski 1, owned, then jetski 2, new.
    expect(events[2], "card-received", "cards", "JETSKI_1", std::nullopt, 1, 1, "1");
    // An unlocking card sends this event in place of "card-received" and carries the chest type
    // instead of counts.
    expect(events[3], "card-unlocked", "cards", "JETSKI_2", "JETSKI_PACK", std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(opened.back().cards, (std::vector<Card>{{J(1), false, 1}, {J(2), true, 1}}));
    EXPECT_STREQ(cCelebrationScreen::ChestSourceToString(eChestSource::TIMEOUT), "timeout");
    EXPECT_STREQ(cCelebrationScreen::ChestSourceToString(eChestSource::RACE), "race");
}

// ---------------------------------------------------------------- over many seeds

TEST_F(ChestContents, OverManySeedsNoJetskiPassesItsTopLevelAndTheRecordGainsWhatTheRollReports) {
    StartRoll();
    const eChestType types[] = {eChestType::WOODEN, eChestType::BRONZE, eChestType::SILVER, eChestType::GOLD,
                                eChestType::PLATINUM, eChestType::FREE, eChestType::RACE, eChestType::DAILY_PLAY};
    for (int seed = 1; seed <= 120; ++seed) {
        // The setup has its own generator, apart from the global engine::Random that is seeded
        // just before the opening. A change in how the setup draws therefore does not shift the
        // random sequence used by the roll.
        engine::RandomGenerator setup(seed);
        std::vector<Owned> owned;
        for (int number = 1; number <= kJetskis; ++number) {
            if (setup.Next(0, 3) == 0) continue;
            // The upper bound of Next is exclusive, so levels run from 0 to 7. The cards are then
            // limited to what is still missing: level 5 draws 0 to 2 and level 7 always 0, so no
            // jetski starts above 7.
            const int level = setup.Next(0, 8);
            owned.push_back({number, level, setup.Next(0, kFullCards - level + 1)});
        }
        Own(Player(), owned);
        // Covers -3 to 7, so some seeds start with a new jetski already overdue and others reach
        // it during the chest or not at all.
        Player().SetNewJetskiCardIndex(setup.Next(-3, 8));
        const eChestType type = types[setup.Next(0, static_cast<int>(std::size(types)))];
        const Record before = Player();
        engine::Random::InitState(seed);
        const Opened& o = OpenIn(type);
        const std::string at = "seed " + std::to_string(seed) + ", " + engine::EnumToString(type);

        EXPECT_EQ(Player().Coins(), before.Coins() + o.coins) << at;
        EXPECT_EQ(Player().Gems(), before.Gems() + o.gems) << at;
        for (int i = 0; i < kJetskis; ++i) {
            const eJetski jetski = static_cast<eJetski>(i);
            EXPECT_LE(CardTotal(Player(), jetski), kFullCards) << at << ", " << engine::EnumToString(jetski);
            const int granted = CardsOf(o, jetski);
            if (!before.IsJetskiOwned(jetski)) {
                // The first card of an unowned jetski is used up by the unlock: 3 granted give
                // level 0 and 2 in hand, while 0 granted leave level -1 and no cards.
                EXPECT_EQ(Player().GetJetskiLevel(jetski), granted > 0 ? 0 : -1) << at;
                EXPECT_EQ(Player().GetJetskiCards(jetski), std::max(granted - 1, 0)) << at;
            } else {
                // Opening a chest never raises a level, even when enough cards are in hand; it
                // only adds cards.
                EXPECT_EQ(Player().GetJetskiLevel(jetski), before.GetJetskiLevel(jetski)) << at;
                EXPECT_EQ(Player().GetJetskiCards(jetski), before.GetJetskiCards(jetski) + granted) << at;
            }
        }
        // Stops at the first failing seed, whose number is in the message, instead of repeating
        // similar failures for the rest.
        if (HasFailure()) break;
    }
}

}  // namespace
