// The dispatcher's id-to-action table: every button id has one action or is listed as having
// none, and the ids' names come from the one list.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/ui/cButton.h"
#include "core/ui/cButtonActions.h"
#include "engine/utilities/EnumNames.h"
#include "tests/support/LogCapture.h"

namespace {

// Holds the built action table against the ids themselves: each id between NOT_SET and COUNT must
// either be found in the table or appear in kWithoutAction, and each must convert to its name and
// back. This helper supplies the second half of that comparison by a linear search.
bool ListedWithoutAction(cButton::eButton id) {
    return std::find(std::begin(cButtonActions::kWithoutAction), std::end(cButtonActions::kWithoutAction), id) !=
           std::end(cButtonActions::kWithoutAction);
}

TEST(ButtonActions, EveryIdHasAnActionOrIsListedAsHavingNone) {
    testing_support::LogCapture log;
    const cButtonActions table = cButtonActions::Build();
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
    for (int i = cButton::NOT_SET + 1; i < cButton::COUNT; ++i) {
        const auto id = static_cast<cButton::eButton>(i);
        // Two booleans that must differ, so an id that has an action and is also listed as having
        // none fails just like an id with neither.
        EXPECT_NE(table.Find(id) != nullptr, ListedWithoutAction(id)) << cButton::ButtonName(id);
    }
    // Ids at or beyond either end have no entry and must give null.
    EXPECT_EQ(table.Find(cButton::NOT_SET), nullptr);
    EXPECT_EQ(table.Find(cButton::COUNT), nullptr);
    EXPECT_EQ(table.Find(static_cast<cButton::eButton>(-4)), nullptr);
}

TEST(ButtonActions, ASecondActionForAnIdIsRefused) {
    testing_support::LogCapture log;
    cButtonActions table;
    auto first = [](cButton&) {};
    auto second = [](cButton&) {};
    table.Add(cButton::TITLE_SCREEN_PLAY, first);
    table.Add(cButton::TITLE_SCREEN_PLAY, second);
    // A lambda without captures converts to a function pointer, so the action that was kept can be
    // compared by address.
    EXPECT_EQ(table.Find(cButton::TITLE_SCREEN_PLAY), static_cast<cButtonActions::Action>(first));
    EXPECT_TRUE(log.Contains("cButtonActions: button TITLE_SCREEN_PLAY has two actions; the first stays"));
}

TEST(ButtonActions, EveryIdHasItsName) {
    // The loop includes NOT_SET and COUNT, so both end markers need names too.
    for (int i = cButton::NOT_SET; i <= cButton::COUNT; ++i) {
        const auto id = static_cast<cButton::eButton>(i);
        const std::string name = cButton::ButtonName(id);
        EXPECT_EQ(engine::EnumParse<cButton::eButton>(name), id) << name;
    }
    EXPECT_EQ(cButton::ButtonName(cButton::TESSAR_THIRD_SHARE_LIST), "TESSAR_THIRD_SHARE_LIST");
}

}  // namespace
