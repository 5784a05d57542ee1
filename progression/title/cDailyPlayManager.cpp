/*
 * Keeps the list of daily rewards and turns the player's stored day into a reward. Awake puts the
 * manager in Main and pads a short list, while UpdateRewards replaces the list with the remote
 * table. GetDailyPlayReward may change both the list and the save record, whereas
 * FindDailyPlayReward changes neither. RewardConsumed ends a day: it either returns to the title,
 * or advances the record, fills the chest slot and shows the page that opens it.
 */
#include "progression/title/cDailyPlayManager.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "core/utilities/LiveCheck.h"
#include "data/remote/cCDNDailyPlayRewards.h"
#include "data/remote/cCDNManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "progression/cMetagameManager.h"
#include "progression/title/cDailyPlayScreen.h"

namespace {
constexpr const char* kWho = "cDailyPlayManager";
}

// A key that is absent leaves its member as it was, so {"type": "COINS"} read into a fresh reward
// gives COINS with amount 0. A failure on the amount comes after the type has already been
// written.
bool engine::JsonField<cDailyPlayManager::sReward>::Read(const nlohmann::json& j, cDailyPlayManager::sReward& out, std::string& err) {
    if (!j.is_object()) {
        err = "expected a daily play reward object";
        return false;
    }
    if (j.contains("type") && !JsonField<cDailyPlayManager::eRewardType>::Read(j["type"], out.type, err)) return false;
    if (j.contains("amount") && !JsonField<int>::Read(j["amount"], out.amount, err)) return false;
    return true;
}

void cDailyPlayManager::DeclareFields(engine::FieldTable<cDailyPlayManager>& f) {
    f.Add("m_DailyPlayRewards", &cDailyPlayManager::m_DailyPlayRewards);
}

void cDailyPlayManager::Awake() {
    Main::DailyPlayManager = this;
    Main::ClassInitialised(this);
    SetupDefaultRewards();
}

void cDailyPlayManager::SetupDefaultRewards() {
    const std::size_t count = m_DailyPlayRewards.size();
    if (count == kDays) return;
    engine::Log::Error("Daily play rewards list contains too many/few days -> " + std::to_string(count));
    // Padding starts at the first missing index: a list of 5 keeps its days 0 to 4 and gains
    // defaults 5 and 6.
    for (std::size_t day = count; day < kDays; ++day) m_DailyPlayRewards.push_back(m_DefaultRewards[day]);
}

cDailyPlayManager::sReward cDailyPlayManager::GetDailyPlayReward(int day) {
    // UpdateRewards can leave the list empty. Filling it here also guarantees that element 0
    // exists for the fallback below.
    if (m_DailyPlayRewards.empty()) SetupDefaultRewards();
    if (day >= 0 && static_cast<std::size_t>(day) < m_DailyPlayRewards.size()) return m_DailyPlayRewards[static_cast<std::size_t>(day)];
    engine::Log::Error("Daily play day is out of bounds ->" + std::to_string(day));
    if (auto* record = Main::SaveDataPlayer()) record->SetDailyPlayDay(0);
    return m_DailyPlayRewards[0];
}

std::optional<cDailyPlayManager::sReward> cDailyPlayManager::FindDailyPlayReward(int day) const {
    if (day < 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(day);
    if (m_DailyPlayRewards.empty()) return index < kDays ? std::optional(m_DefaultRewards[index]) : std::nullopt;
    if (index < m_DailyPlayRewards.size()) return m_DailyPlayRewards[index];
    return std::nullopt;
}

void cDailyPlayManager::UpdateRewards() {
    // Cleared before the table is looked up, so no rewards from an earlier table survive when
    // there is none now.
    m_DailyPlayRewards.clear();
    cCDNManager* cdn = Main::CDNManager.get();
    const cCDNDailyPlayRewards* table = cdn ? cdn->DailyPlayRewards.get() : nullptr;
    if (!table) return;
    for (const auto& [type, amount] : table->BuildRewardList(eRewardType::CHEST)) m_DailyPlayRewards.push_back({type, amount});
}

Enums::eChestType cDailyPlayManager::ChestTypeForNextDay(int nextDay) {
    switch (nextDay) {
        case 2: return Enums::eChestType::BRONZE;
        case 4: return Enums::eChestType::SILVER;
        case 0: return Enums::eChestType::GOLD;
        default: return Enums::eChestType::BRONZE;
    }
}

void cDailyPlayManager::RewardConsumed() {
    if (const cDailyPlayScreen* screen = m_DailyPlayScreen.get(); screen && screen->m_bRewardCollected) {
        if (cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager")) game->StartState(cGameManager::TITLE_SCREEN);
        return;
    }
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    // This lookup resets an out-of-range stored day to 0, so the day must be read from the record
    // again afterwards. A currency day not yet collected stops here with nothing booked.
    if (GetDailyPlayReward(record->GetDailyPlayDay()).type != eRewardType::CHEST) return;
    cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, kWho, "MetagameManager");
    if (!metagame) return;  // the chest stays due: nothing is booked without a page to open it
    record->SetNextDailyPlayDate();
    record->SetDailyPlayDay(record->GetDailyPlayDay() + 1);
    // Uses the day after the advance, as ChestTypeForNextDay expects: a chest on day 1 moves the
    // record to 2 and gives BRONZE, one on day 3 moves it to 4 and gives SILVER.
    const Enums::eChestType chest = ChestTypeForNextDay(record->GetDailyPlayDay());
    // The slot gets this day's chest whatever it held, so the opening page never opens an empty
    // or a left-over slot.
    record->PutChestInSlot(Enums::eChestSlot::SLOT_DAILY_PLAY, chest, record->IslandSelected());
    // The slot is filled and named as the one to open before the page is shown.
    metagame->SetSlotToOpen(Enums::eChestSlot::SLOT_DAILY_PLAY, Enums::eChestSource::FREE);
    PageCalls::Show(kWho, cPage::CELEBRATION_SCREEN);
}

JETRACE_COMPONENT(cDailyPlayManager)
