/*
 * Schedules the game's own chest messages and general reminders when the application is paused.
 * Awake fills the six text lists, which must happen before the first pause because NextText
 * indexes into them. On a pause, ScheduleAll reads the chest state and picks kinds and times,
 * while NextText moves each set one text on and saves that position in the player record. The eSet
 * values index the array from TextSets, so both must keep the same order.
 */
#include "platform/notifications/cLocalNotifications.h"

#include <cmath>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "platform/notifications/LocalNotificationAgent.h"
#include "platform/notifications/cUserNotificationManager.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cChestPreviewPopup.h"

namespace {

using Enums::eChestSlot;
using Enums::eChestType;
using Record = cLocalNotifications::Record;

// The sets in the order of TextSets().
enum eSet : int { MAIN_EMPTY, MAIN_UNLOCKED, MAIN_WAITING, FREE_UNLOCKED, FREE_WAITING, DEFAULT_REENGAGEMENT };
// The main-chest-unlocked text sent as it is.
constexpr int kUnformattedUnlockedText = 2;

// The chest's name in place of the placeholder {0}.
std::string Formatted(std::string text, const std::string& chestName) {
    // The search goes on behind the inserted name, so a name that itself contains {0} cannot loop
    // forever. With "Open {0}!" and "Gold" the match is at 5 and the search resumes at 9.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + chestName.size()))
        text.replace(at, 3, chestName);
    return text;
}

}  // namespace

// Each row ties a text list to its term prefix, its number of terms and the record's getter and
// setter, so Awake and NextText can treat all sets alike. The table is built once, on the first
// call.
const std::array<cLocalNotifications::TextSet, 6>& cLocalNotifications::TextSets() {
    static const std::array<TextSet, 6> sets{{
        {&cLocalNotifications::m_MainChestEmpty, "Notifications/main_empty", 3, &Record::LastMainChestEmptyNotificationIndex,
         &Record::SetLastMainChestEmptyNotificationIndex},
        {&cLocalNotifications::m_MainChestUnlocked, "Notifications/main_cooldown", 3,
         &Record::LastMainChestUnlockedNotificationIndex, &Record::SetLastMainChestUnlockedNotificationIndex},
        {&cLocalNotifications::m_MainChestWaiting, "Notifications/main_chest", 5, &Record::LastMainChestWaitingNotificationIndex,
         &Record::SetLastMainChestWaitingNotificationIndex},
        {&cLocalNotifications::m_FreeChestUnlocked, "Notifications/free_cooldown", 3,
         &Record::LastFreeChestUnlockedNotificationIndex, &Record::SetLastFreeChestUnlockedNotificationIndex},
        {&cLocalNotifications::m_FreeChestWaiting, "Notifications/free_chest", 5, &Record::LastFreeChestWaitingNotificationIndex,
         &Record::SetLastFreeChestWaitingNotificationIndex},
        {&cLocalNotifications::m_DefaultReengagement, "Notifications/default", 4,
         &Record::LastDefaultReengagementNotificationIndex, &Record::SetLastDefaultReengagementNotificationIndex},
    }};
    return sets;
}

void cLocalNotifications::Awake() {
    for (const TextSet& set : TextSets()) {
        std::vector<std::string>& texts = this->*set.texts;
        // Clearing first keeps a repeated Awake from doubling the list.
        texts.clear();
        // Terms count from 1 but the list from 0, so index 2, the unlocked text sent as it is, is
        // the term ending in 3.
        for (int i = 1; i <= set.count; ++i)
            texts.emplace_back(engine::Localisation::GetTerm(std::string(set.term) + std::to_string(i)));
    }
}

// The position is stored before anyone knows whether the text can be scheduled, so a refused
// request uses up its text too. The returned reference points into the set's list and holds until
// Awake refills it.
const std::string& cLocalNotifications::NextText(const TextSet& set, Record& record, int* index) const {
    const std::vector<std::string>& texts = this->*set.texts;
    int next = (record.*set.lastIndex)() + 1;
    // With three texts, a stored 1 gives 2, a stored 2 gives 3 and wraps to 0, and a stored 7 or
    // -5 also ends at 0.
    if (next < 0 || next >= static_cast<int>(texts.size())) next = 0;
    (record.*set.setLastIndex)(next);
    if (auto* saves = Main::SaveDataManager.get()) saves->SaveGame();
    if (index) *index = next;
    return texts[static_cast<std::size_t>(next)];
}

void cLocalNotifications::OnApplicationPause(bool paused) {
    // ScheduleAll dereferences both managers without a test of its own, so this check has to come
    // first.
    if (!paused || !Main::MetagameManager || !Main::UserNotificationManager) return;
    if (Record* record = Main::SaveDataPlayer()) ScheduleAll(*record);
}

// Sends first the single messages that fit the present chest state, then rounds of reminders up to
// the time limit. The badge is asked for only in the first part.
void cLocalNotifications::ScheduleAll(Record& record) {
    const cMetagameManager& metagame = *Main::MetagameManager;
    Brakken::cUserNotificationManager& notifications = *Main::UserNotificationManager;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const auto& sets = TextSets();

    const std::string title(engine::Localisation::GetTerm(kTitleTerm));
    const std::string chestName = cChestPreviewPopup::GetTranslatedChestName(record.GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), false);
    const bool mainFull = metagame.IsMainSlotFull();
    const double mainLeft = metagame.GetChestTimeLeft(eChestType::NOT_SET);
    bool othersHeld = false;
    for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
        othersHeld = othersHeld || record.GetChestTypeFromSlot(slot) != eChestType::NOT_SET;
    // Once the alarm bridge is full the pass ends: the requests left are not made.
    bool full = false;
    auto send = [&](const std::string& text, int seconds, bool badge) {
        // A refusal can also come from the hour limits or a missing subscription. Only a used-up
        // range of notification ids sets full, so the other refusals let the pass go on.
        if (!notifications.ScheduleNotification(title, engine::Localisation::FixRightToLeft(text), seconds, badge))
            full = LocalNotificationAgent::nextNotificationId() >= LocalNotificationAgent::maxNotifications;
        return !full;
    };
    const int reminder = tuning.m_nMinutesUntilMainChestEmptyReminder * 60;

    // The conditions stand before the send because && stops early: NextText must not advance a set
    // whose message does not apply. At most one of the three main-chest messages goes out, as
    // their conditions exclude each other.
    if (mainFull && mainLeft == 0 && !send(Formatted(NextText(sets[MAIN_WAITING], record), chestName), reminder, true)) return;
    if (othersHeld && !mainFull && !send(Formatted(NextText(sets[MAIN_EMPTY], record), chestName), reminder, true)) return;
    if (mainFull && mainLeft > 0) {
        int index = 0;
        const std::string& text = NextText(sets[MAIN_UNLOCKED], record, &index);
        // The cast drops the fraction, so 90.7 s left becomes 90.
        if (!send(index == kUnformattedUnlockedText ? text : Formatted(text, chestName), static_cast<int>(mainLeft), true)) return;
    }
    const bool freeAvailable = metagame.IsAnyFreeChestAvailable();
    const double freeLeft = metagame.GetChestTimeLeft(eChestType::FREE);
    if (freeLeft > 0 && !freeAvailable && !send(NextText(sets[FREE_UNLOCKED], record), static_cast<int>(freeLeft), true)) return;

    // The reminders: one round after another, a step apart, while a round starts within the limit.
    // The step in whole seconds (truncated; the float error of an hours value read from minutes,
    // 100 / 60 h giving 5999.9998 s, is not a second short).
    const double stepSeconds = std::floor(static_cast<double>(tuning.m_fHoursUntilNotification) * 3600.0 + 1e-3);
    // Written as a negation so that NaN is refused along with zero and negative steps, which would
    // keep the loop below from ever ending. The upper bound also keeps the cast to int in range.
    if (!(stepSeconds >= 1) || stepSeconds > m_nNotificationTimeLimit) return;
    const int step = static_cast<int>(stepSeconds);
    // Each reminder moves t on, so no two share a time, and the limit is tested only at the head
    // of a round. With a step of one day and all three kinds applying, rounds start on days 1, 4
    // and 7, and the last one still runs to day 9.
    for (int t = step; t <= m_nNotificationTimeLimit;) {
        if (!mainFull) {
            if (othersHeld) {
                if (!send(Formatted(NextText(sets[MAIN_EMPTY], record), chestName), t, false)) return;
                t += step;
            }
        } else if (t > mainLeft) {
            if (!send(Formatted(NextText(sets[MAIN_WAITING], record), chestName), t, false)) return;
            t += step;
        }
        // Here t may already have moved past a main-chest reminder. With a step of 3600 and 5000 s
        // left, the first round skips the free chest at 3600 but includes it at 7200.
        if (freeAvailable || t > freeLeft) {
            if (!send(NextText(sets[FREE_WAITING], record), t, false)) return;
            t += step;
        }
        // Goes out in each round whatever the chests do, which guarantees that t grows and the
        // loop ends.
        if (!send(NextText(sets[DEFAULT_REENGAGEMENT], record), t, false)) return;
        t += step;
    }
}

JETRACE_COMPONENT(cLocalNotifications)
