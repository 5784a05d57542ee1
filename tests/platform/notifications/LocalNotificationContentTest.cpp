// The authored notification schedules: the shipped file reads without an error, and each bad
// entry is an error line naming the file and the entry, and is left out while the others stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/notifications/cLocalNotificationContent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Brakken::cLocalNotificationContent;

// Reads notification content from the shipped file or from JSON built by File, and checks the
// entries that remain against the error lines logged. Load takes the shipped file, while Read
// takes a name for the messages, the text and the set of known terms. File places one bad entry
// behind a good one, so a test can tell whether just the bad one was dropped.
class LocalNotificationContent : public testing_support::WorldFixture {};

TEST_F(LocalNotificationContent, TheShippedFileReadsWithoutAnError) {
    // The capture has to exist before Load runs, because the errors are logged while the file is
    // read.
    testing_support::LogCapture log;
    const cLocalNotificationContent content = cLocalNotificationContent::Load();
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{});
    EXPECT_FALSE(content.m_LocalNotificationSchedule.empty());
    EXPECT_FALSE(content.m_LocalNotifications.empty());
}

// A file of one good definition and schedule, and the bad entry `bad` added to `list`.
std::string File(const std::string& list, const std::string& bad, const std::string& hours = "") {
    const std::string definition =
        R"({"m_NotificationGroupName": "G", "m_TextOptions": [{"m_NotificationBody": "Notifications/default1"}]})";
    const std::string schedule = R"({"m_ScheduleName": "Good", "m_ChooseFromGroups": ["G"], "m_Days": 1})";
    // The bad entry follows the good one, which gives it index 1 in its list; the expected
    // messages rely on that. A `list` that is neither "definitions" nor "schedules" adds nothing.
    // `hours` is placed directly before the first key, so when given it must end in a comma.
    return "{" + hours + R"("m_LocalNotifications": [)" + definition + (list == "definitions" ? ", " + bad : "") +
           R"(], "m_LocalNotificationSchedule": [)" + schedule + (list == "schedules" ? ", " + bad : "") + "]}";
}

TEST_F(LocalNotificationContent, ABadEntryIsNamedAndLeftOut) {
    // This is the one term the reader knows here. The good definition uses it, and "Nope/term"
    // fails because it is not in the set.
    const cLocalNotificationContent::Terms terms = {"Notifications/default1"};
    // Each row breaks one thing. In the definitions these are an unknown term, an unknown rule and
    // an empty option list; in the schedules an unknown time, an unknown rule, an end that comes
    // before the start and a group without a definition. Some expected strings stop at the path,
    // which leaves the rest of the message open.
    const struct {
        const char* list;
        std::string entry;
        std::string error;  // the first error line
    } cases[] = {
        {"definitions", R"({"m_NotificationGroupName": "H", "m_TextOptions": [{"m_NotificationBody": "Nope/term"}]})",
         "f: m_LocalNotifications[1].m_TextOptions[0].m_NotificationBody: unknown text term 'Nope/term'"},
        {"definitions", R"({"m_NotificationGroupName": "H", "m_TextOptions": [{"m_NotificationBody": "Notifications/default1"}],
                            "m_Rules": [{"m_Rules": "REQUIRE_NOTHING"}]})",
         "f: m_LocalNotifications[1].m_Rules[0].m_Rules"},
        {"definitions", R"({"m_NotificationGroupName": "H", "m_TextOptions": []})", "f: m_LocalNotifications[1].m_TextOptions: no text options"},
        {"schedules", R"({"m_ScheduleName": "Bad", "m_ChooseFromGroups": ["G"], "m_Rules": [{"m_Rule": "DONT_SHOW_BEFORE", "m_Time": "_2500"}]})",
         "f: m_LocalNotificationSchedule[1].m_Rules[0].m_Time"},
        {"schedules", R"({"m_ScheduleName": "Bad", "m_ChooseFromGroups": ["G"], "m_Rules": [{"m_Rule": "SHOW_ALWAYS", "m_Time": "_1000"}]})",
         "f: m_LocalNotificationSchedule[1].m_Rules[0].m_Rule"},
        {"schedules", R"({"m_ScheduleName": "Bad", "m_ChooseFromGroups": ["G"], "m_Rules": [{"m_Rule": "DONT_SHOW_BEFORE", "m_Time": "_2000"},
                                                                                        {"m_Rule": "DONT_SHOW_AFTER", "m_Time": "_1000"}]})",
         "f: m_LocalNotificationSchedule[1].m_Rules: DONT_SHOW_AFTER _1000 does not come after DONT_SHOW_BEFORE _2000"},
        {"schedules", R"({"m_ScheduleName": "Bad", "m_ChooseFromGroups": ["Unknown"]})",
         "f: m_LocalNotificationSchedule[1].m_ChooseFromGroups[0]: no definition of the group 'Unknown'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        testing_support::LogCapture log;
        const cLocalNotificationContent content = cLocalNotificationContent::Read("f", File(c.list, c.entry), terms);
        const std::vector<std::string> errors = log.Lines(engine::LogType::Error);
        // A bad entry leads to at least two error lines. Only the first is compared, so the line
        // that names the fault must be logged first.
        ASSERT_GE(errors.size(), 2u);
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        // Both lists keep their good entry whichever of them held the bad one, so a fault in one
        // list must not empty the other.
        EXPECT_EQ(content.m_LocalNotifications.size(), 1u);
        EXPECT_EQ(content.m_LocalNotificationSchedule.size(), 1u);
    }
}

TEST_F(LocalNotificationContent, AnHourOutsideTheDayIsNoLimit) {
    testing_support::LogCapture log;
    // The empty list name matches neither list, so the text holds only good entries and the hours
    // are all that can be complained of.
    const cLocalNotificationContent content = cLocalNotificationContent::Read(
        "f", File("", "", R"("m_EarliestHourToShow": 9, "m_LatestHourToShow": 24, )"), {"Notifications/default1"});
    EXPECT_EQ(content.m_EarliestHourToShow, 9);
    // The 24 becomes -1, which stands for no limit, while the 9 next to it is kept: each hour is
    // judged by itself.
    EXPECT_EQ(content.m_LatestHourToShow, -1);
    EXPECT_TRUE(log.Contains("f: m_LatestHourToShow is left out: no limit"));
}

}  // namespace
