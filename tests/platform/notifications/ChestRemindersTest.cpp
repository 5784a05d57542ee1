// The chest and re-engagement reminders the game sets as it goes to the background, read from
// the device's alarm service; the chest slots and timers are the metagame manager's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "platform/notifications/LocalNotificationAgent.h"
#include "platform/notifications/cLocalNotifications.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cChestPreviewPopup.h"
#include "tests/platform/notifications/NotificationFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using notifications_test::Held;
using notifications_test::HeldAlarm;
using notifications_test::NotificationFixture;
using Enums::eChestSlot;
using Enums::eChestTimer;
using Enums::eChestType;

// Sets chests and timers, plays a trip to the background and compares the alarms the device then
// holds. Each test first arranges the slots with FreeChestIn, MainChestIn or the player's own slot
// calls, then calls Pause, which returns the alarms in id order and keeps the manager's
// notifications in m_Sent. Lines turns the alarms into short strings of seconds and term. The
// slots are emptied in SetUp, so only the chests a test places can shape its reminders.
class ChestReminders : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        Notifications().m_LocalNotificationSchedule.clear();  // the authored schedules have cases of their own
        for (eChestSlot slot : {eChestSlot::SLOT_MAIN, eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3,
                                eChestSlot::SLOT_FREE_1, eChestSlot::SLOT_FREE_2})
            Player().RemoveChestFromSlot(slot);
    }
    static cMetagameManager& Metagame() { return *Main::MetagameManager; }
    // The free chest comes in `seconds`.
    static void FreeChestIn(double seconds) {
        // The timer starts afresh and the clock then moves to `seconds` before its end. As this
        // moves the clock all cases share, the test that uses both helpers calls it before
        // MainChestIn.
        Metagame().ResetChestTimer(eChestTimer::FREE, true);
        engine::Clock::Advance(cMetagameManager::GetChestOpeningTime(eChestTimer::FREE) - seconds);
    }
    // A silver chest in the main slot unlocking in `seconds`.
    static void MainChestIn(double seconds) {
        // ASSERT_TRUE leaves only this helper when the placing fails; the calling test goes on.
        // The reduction is the full opening time less `seconds`, so exactly `seconds` remain.
        ASSERT_TRUE(Metagame().TryPlaceChestInSlot(eChestType::SILVER, Enums::eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
        Player().SetMainChestSecondsReduction(static_cast<float>(Metagame().GetChestTimeToOpen(eChestType::SILVER) - seconds));
    }
    // The alarms held as the app pauses (and what the game handed over, in m_Sent); then back.
    std::vector<HeldAlarm> Pause() {
        // Both lists are copied between the pause and the return, so neither depends on what
        // coming back does to the alarms or to the manager's list.
        engine::World::Get().SetApplicationPaused(true);
        std::vector<HeldAlarm> held = Held();
        m_Sent = Notifications().m_ScheduledNotifications;
        engine::World::Get().SetApplicationPaused(false);
        return held;
    }
    std::vector<LocalNotification> m_Sent;
    static cLocalNotifications& Reminders() { return *Notifications().GetComponent<cLocalNotifications>(); }
};

// "<seconds> <term without Notifications/>" for each alarm.
std::vector<std::string> Lines(const std::vector<HeldAlarm>& held) {
    std::vector<std::string> lines;
    for (const HeldAlarm& h : held) {
        std::string text = h.text;
        // The prefix is 14 characters long, and a text without it stays whole. The last character
        // is then dropped, so "Notifications/free_chest2" becomes "free_chest". The text must not
        // be empty, and the set's number must be a single digit.
        if (text.rfind("Notifications/", 0) == 0) text.erase(0, 14);
        text.pop_back();  // the set's number
        lines.push_back(std::to_string(h.secondsAhead) + " " + text);
    }
    return lines;
}

TEST_F(ChestReminders, AnUnlockingMainChestAndAComingFreeChestGiveTheirAlarmsThenTheRounds) {
    FreeChestIn(100);
    MainChestIn(3600);
    const std::vector<HeldAlarm> held = Pause();
    std::vector<std::string> expected = {"3600 main_cooldown", "100 free_cooldown"};
    // A round is three reminders six hours apart, and the next round starts 64800 s after the
    // last. The starts run from 21600 to 604800, which makes ten rounds, the last "default" coming
    // at 648000.
    for (int round = 21600; round <= 604800; round += 3 * 21600) {
        expected.push_back(std::to_string(round) + " main_chest");
        expected.push_back(std::to_string(round + 21600) + " free_chest");
        expected.push_back(std::to_string(round + 43200) + " default");
    }
    EXPECT_EQ(Lines(held), expected);
    const auto& sent = m_Sent;
    // Two chest alarms and ten rounds of three make 32. Only the two chest alarms carry a badge,
    // the second one higher than the first; the rounds carry 0.
    ASSERT_EQ(sent.size(), 32u);
    EXPECT_GT(sent[0].applicationIconBadgeNumber, 0);
    EXPECT_EQ(sent[1].applicationIconBadgeNumber, sent[0].applicationIconBadgeNumber + 1);
    for (std::size_t i = 2; i < sent.size(); ++i) EXPECT_EQ(sent[i].applicationIconBadgeNumber, 0) << i;
}

TEST_F(ChestReminders, AnEmptyMainSlotWithChestsWaitingStartsEveryRoundWithTheEmptySlot) {
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::BRONZE, Enums::eIsland::RUKO);
    Player().PutChestInSlot(eChestSlot::SLOT_2, eChestType::SILVER, Enums::eIsland::RUKO);
    Player().PutChestInSlot(eChestSlot::SLOT_3, eChestType::GOLD, Enums::eIsland::RUKO);
    Player().PutChestInSlot(eChestSlot::SLOT_FREE_1, eChestType::FREE, Enums::eIsland::RUKO);
    const std::vector<std::string> lines = Lines(Pause());
    ASSERT_GE(lines.size(), 4u);
    // The reminder at 120 s comes on top of the rounds. These keep their usual times, with
    // main_empty in the place of main_chest, so the second round starts at 21600 + 64800 = 86400.
    EXPECT_EQ(lines[0], "120 main_empty");
    EXPECT_EQ(lines[1], "21600 main_empty");
    EXPECT_EQ(lines[2], "43200 free_chest") << "a free chest waits";
    EXPECT_EQ(lines[3], "64800 default");
    EXPECT_EQ(lines[4], "86400 main_empty");
    ASSERT_FALSE(m_Sent.empty());
    EXPECT_GT(m_Sent[0].applicationIconBadgeNumber, 0) << "the first with a badge";
    EXPECT_EQ(m_Sent[1].applicationIconBadgeNumber, 0);
}

TEST_F(ChestReminders, TheUnlockedTextsRotateOverPausesAndTheThirdIsSentAsItIs) {
    Reminders().m_MainChestUnlocked = {"one {0}", "two {0}", "three {0}"};
    // The index moves on before a text is taken, so -1 makes the first pause use text 0. Four
    // pauses use 0, 1, 2 and 0 again, which leaves the index at 0.
    Player().SetLastMainChestUnlockedNotificationIndex(-1);
    MainChestIn(3600);
    const std::string chest = cChestPreviewPopup::GetTranslatedChestName(eChestType::SILVER, false);
    std::vector<std::string> first;
    for (int pause = 0; pause < 4; ++pause) {
        const std::vector<HeldAlarm> held = Pause();
        ASSERT_FALSE(held.empty());
        first.push_back(held[0].text);
    }
    EXPECT_EQ(first, (std::vector<std::string>{"one " + chest, "two " + chest, "three {0}", "one " + chest}));
    EXPECT_EQ(Player().LastMainChestUnlockedNotificationIndex(), 0);

    // Without push nothing is set, but the texts still move on.
    FakeMakerSdk::SetSubscribedToPush(false);
    EXPECT_TRUE(Pause().empty());
    EXPECT_EQ(Player().LastMainChestUnlockedNotificationIndex(), 1);
}

TEST_F(ChestReminders, ARightToLeftLanguageSendsTheFixedText) {
    ASSERT_TRUE(engine::Localisation::SetLanguage("ar"));
    const std::string a = "\xD8\xA7", b = "\xD8\xA8";  // alef, beh
    Reminders().m_MainChestUnlocked = {a + b + " 1", "two", "three"};
    Player().SetLastMainChestUnlockedNotificationIndex(-1);
    MainChestIn(3600);
    const std::vector<HeldAlarm> held = Pause();
    // The language must still be Arabic during the pause, when the text is made. It is reset
    // before the assertions, so a failing one can't leave Arabic set for later tests.
    engine::Localisation::Reset();
    ASSERT_FALSE(held.empty());
    // The text is turned round letter by letter, not byte by byte: "alef beh 1" becomes "1 beh
    // alef", and each letter keeps its two UTF-8 bytes in order.
    EXPECT_EQ(held[0].text, "1 " + b + a);
}

TEST_F(ChestReminders, ABridgeFullOfAlarmsEndsThePassWithOneErrorLine) {
    // At six hours the rounds alone give 30 alarms. One hour packs them far closer, so the pass
    // runs into the limit of 64.
    Main::TweakablesManager->m_fHoursUntilNotification = 1;
    MainChestIn(3600);
    testing_support::LogCapture log;
    const std::vector<HeldAlarm> held = Pause();
    EXPECT_EQ(held.size(), 64u);
    // A count of 1 shows that the pass stops at the first refusal; going on would log a line for
    // each further alarm.
    EXPECT_EQ(log.Count("More local notifications set up than anticipated"), 1);
    // The tweakables are reached through Main, so the six hours the other cases reckon with are
    // put back. The checks above are EXPECTs, and a failing one still reaches this line.
    Main::TweakablesManager->m_fHoursUntilNotification = 6;
}

}  // namespace
