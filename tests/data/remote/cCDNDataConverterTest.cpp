// The typed cells of the remote tables: reading (numbers as numbers or strings, unreadable
// values, lists with bad elements), the apply rules (read cells only, the local-only switch,
// enums by name, the list rule with its logged length change) and the refusal of negative
// prices and counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Main.h"
#include "data/remote/cCDNDataConverter.h"
#include "data/remote/cCDNManager.h"
#include "engine/utilities/JsonReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/data/remote/CDNTestScene.h"

using C = cCDNDataConverter;
using engine::JsonReader;
using testing_support::LogCapture;

namespace {

// Main is reset both before and after a test, so a manager created in one test cannot switch
// remote values off or on in another. Tests that build a cell by hand must also set initialised
// themselves.
class CDNCells : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
    }
    void TearDown() override {
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    static JsonReader Row(const std::string& text) { return JsonReader::Parse(text); }
    // One capture serves the whole test. A check that a line is absent therefore needs a Clear
    // first, or a message from an earlier step would decide the result.
    LogCapture log;
};

TEST_F(CDNCells, NumbersReadTheSameAsNumbersOrAsStrings) {
    struct Case {
        const char* row;
        bool read;
        int value;
    };
    // 12abc is refused as a whole instead of being cut to 12, 1.5 is not rounded, and 3000000000
    // is refused because it is above 2147483647, the largest 32-bit int.
    for (const Case& c : std::vector<Case>{{R"({"k": 12})", true, 12},
                                           {R"({"k": "12"})", true, 12},
                                           {R"({"k": -3})", true, -3},
                                           {R"({"k": "12abc"})", false, 0},
                                           {R"({"k": 1.5})", false, 0},
                                           {R"({"k": 3000000000})", false, 0},
                                           {R"({"other": 1})", false, 0}}) {
        // The cell starts at 99 so that a failed read shows: value goes back to 0 for a missing
        // key as well as for bad text. A 0 in value thus says nothing by itself; initialised tells
        // whether it was read.
        C::intValue cell(99);
        C::ReadValue(cell, Row(c.row), "k");
        EXPECT_EQ(cell.initialised, c.read) << c.row;
        EXPECT_EQ(cell.value, c.value) << c.row;
    }
    C::floatValue f;
    C::ReadValue(f, Row(R"({"k": "2.5"})"), "k");
    EXPECT_TRUE(f.initialised);
    EXPECT_FLOAT_EQ(f.value, 2.5f);
    C::boolValue b;
    C::ReadValue(b, Row(R"({"k": "TRUE"})"), "k");
    EXPECT_TRUE(b.initialised);
    EXPECT_TRUE(b.value);
}

TEST_F(CDNCells, AnUnreadableValueIsLoggedAndLeavesTheTarget) {
    C::floatValue cell;
    C::ReadValue(cell, Row(R"({"tTO": "abc"})"), "tTO");
    EXPECT_FALSE(cell.initialised);
    EXPECT_TRUE(log.Contains("Unable to read -tTO- from jSON save data file, value read: abc"));
    // The target already holds the local value when GetValue is called. An unread cell must not
    // write its own 0 over it.
    float target = 14400;
    cell.GetValue(target);
    EXPECT_EQ(target, 14400);

    // The failed read above has logged an error, so the capture is emptied before checking that a
    // missing key logs none.
    log.Clear();
    C::intValue missing;
    C::ReadValue(missing, Row(R"({"x": 1})"), "tTO");
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << "a missing key is not an error";
}

// A list is read whole or not at all. Dropping just the bad element would move 300 from index 2 to
// index 1, and a price would land on the wrong level.
TEST_F(CDNCells, AListWithAnUnreadableElementIsNotUsed) {
    C::intList cell;
    C::ReadValues(cell, Row(R"({"cPs": [100, "lots", 300]})"), "cPs");
    EXPECT_FALSE(cell.initialised);
    EXPECT_EQ(log.Count("Unable to read -cPs- from jSON save data file, value read: lots"), 1);
    std::vector<int> prices{1000, 2000, 3000, 4000};
    cell.GetValues(prices, "m_RukoIslandHousePrice");
    EXPECT_EQ(prices, (std::vector<int>{1000, 2000, 3000, 4000})) << "300 does not become the price of level 1";

    C::floatList speeds;
    C::ReadValues(speeds, Row(R"({"ss": [0.1, "0.2", 0.3]})"), "ss");
    // This has to be an ASSERT, since the next line dereferences values, which is of use only
    // after a successful read.
    ASSERT_TRUE(speeds.initialised);
    EXPECT_EQ(*speeds.values, (std::vector<float>{0.1f, 0.2f, 0.3f}));

    // An empty array counts as read, unlike a missing key or a single number in place of a list.
    C::intList empty;
    C::ReadValues(empty, Row(R"({"cPs": []})"), "cPs");
    EXPECT_TRUE(empty.initialised);

    log.Clear();
    C::intList notAList;
    C::ReadValues(notAList, Row(R"({"cPs": 5})"), "cPs");
    EXPECT_FALSE(notAList.initialised);
    EXPECT_TRUE(log.Contains("Unable to read -cPs- from jSON save data file, value read: 5"));
}

// The target takes the length of the remote list. Positions that the old array did not have are
// filled with 0 and not with the remote entry: five values over {7, 8, 9} give {1, 2, 3, 0, 0}. A
// shorter list cuts the target, and an equal length logs nothing.
TEST_F(CDNCells, TheListRuleReplacesTheArrayAndLogsALengthChange) {
    struct Case {
        std::vector<int> list;
        std::vector<int> before;
        std::vector<int> after;
        bool lengthLogged;
    };
    for (const Case& c : std::vector<Case>{{{1, 2, 3, 4, 5}, {7, 8, 9}, {1, 2, 3, 0, 0}, true},
                                           {{100, 300}, {1000, 2000, 3000, 4000}, {100, 300}, true},
                                           {{5, 6, 7, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}, false}}) {
        log.Clear();
        C::intList cell(c.list);
        // Building a cell from a value does not mark it as read. Without this line GetValues would
        // leave the target alone.
        cell.initialised = true;
        std::vector<int> target = c.before;
        cell.GetValues(target, "m_Prices");
        EXPECT_EQ(target, c.after);
        EXPECT_EQ(log.Contains("Remote list for m_Prices changes its length from " + std::to_string(c.before.size()) +
                               " to " + std::to_string(c.list.size())),
                  c.lengthLogged);
    }
}

TEST_F(CDNCells, NegativePricesAndCountsAreRefusedAndTheLocalValueStays) {
    C::intValue price;
    C::ReadValue(price, Row(R"({"sC": -40})"), "sC");
    int target = 25;
    price.GetPrice(target, "GOLD chest skip price");
    EXPECT_EQ(target, 25);
    EXPECT_TRUE(log.Contains("Refused negative remote value -40 for GOLD chest skip price; the local value stays"));

    // One negative element refuses the complete list, so 100 and 300 are not applied either.
    C::intList prices(std::vector<int>{100, -1, 300});
    prices.initialised = true;
    std::vector<int> array{1000, 2000, 3000, 4000};
    prices.GetCounts(array, "m_RukoIslandHousePrice");
    EXPECT_EQ(array, (std::vector<int>{1000, 2000, 3000, 4000}));
    EXPECT_TRUE(log.Contains("Refused negative remote value -1 for m_RukoIslandHousePrice"));

    // The target still holds 25 from the refused price, so the 0 below proves that the write took
    // place.
    C::intValue zero(0);
    zero.initialised = true;
    zero.GetCount(target, "cards");
    EXPECT_EQ(target, 0) << "zero is a valid count";
}

TEST_F(CDNCells, EnumsMatchNamesIgnoringLetterCaseAndTheBoundedFormRefusesCount) {
    Enums::eJetskiRarity rarity = Enums::eJetskiRarity::COMMON;
    C::enumValue cell("epic");
    cell.initialised = true;
    cell.GetValue(rarity);
    EXPECT_EQ(rarity, Enums::eJetskiRarity::EPIC);

    // A name that matches no enumerator leaves the target at EPIC, the value set by the step
    // before.
    C::enumValue unknown("LEGENDARY");
    unknown.initialised = true;
    unknown.GetValue(rarity);
    EXPECT_EQ(rarity, Enums::eJetskiRarity::EPIC);

    // COUNT lies outside the range COMMON to EPIC passed below. The bounded form refuses it and
    // puts the caller's label in the log line.
    C::enumValue count("COUNT");
    count.initialised = true;
    count.GetValue(rarity, Enums::eJetskiRarity::COMMON, Enums::eJetskiRarity::EPIC, "JETSKI_3 rarity");
    EXPECT_EQ(rarity, Enums::eJetskiRarity::EPIC);
    EXPECT_TRUE(log.Contains("Refused remote value -COUNT- for JETSKI_3 rarity"));
}

TEST_F(CDNCells, NothingAppliesWhileTheLocalOnlySwitchIsOnOrTheCellWasNotRead) {
    cCDNManager* manager = cdn_test::CreateRemoteConfiguration();
    EXPECT_FALSE(manager->m_OnlyUseLocalConfigurations) << "cleared at creation";
    C::intValue read(5);
    read.initialised = true;
    // The unread cell is tried while the switch is still off, so its missing initialised flag is
    // the one thing that can hold it back.
    C::intValue unread(6);
    int target = 1;
    unread.GetValue(target);
    EXPECT_EQ(target, 1);
    manager->m_OnlyUseLocalConfigurations = true;
    read.GetValue(target);
    EXPECT_EQ(target, 1);
    // The same cell is applied once the switch is cleared, which shows that the switch is
    // consulted at each GetValue call and not when the cell is read.
    manager->m_OnlyUseLocalConfigurations = false;
    read.GetValue(target);
    EXPECT_EQ(target, 5);
}

// Index 2 equals the size of the list and is the first one past the end. The caller gets an empty
// optional there instead of a made-up price such as 0.
TEST_F(CDNCells, BoundsCheckedReadsSayNotAvailablePastEitherEnd) {
    const std::vector<int> prices{100, 300};
    EXPECT_EQ(C::TryGetAt(prices, 1), 300);
    EXPECT_EQ(C::TryGetAt(prices, 2), std::nullopt);
    EXPECT_EQ(C::TryGetAt(prices, -1), std::nullopt);
}

}  // namespace
