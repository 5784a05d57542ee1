// The chest model of the metagame manager: slots, timers, the race-chest deck, opening and
// consuming, and the chest model pools.
#include <algorithm>
#include <string>
#include <utility>

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/store/cIAPHelper.h"

using Enums::eChestSlot;
using Enums::eChestTimer;
using Enums::eChestType;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

namespace {

// The order is the filling order: GetChestSlotAvailable returns the first empty slot from the
// left.
constexpr eChestSlot kWaitingSlots[] = {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3};

// The staging slots whose chest a purchase paid for, and how the purchase is settled.
constexpr std::pair<eChestSlot, void (cIAPHelper::*)()> kPurchaseSlots[] = {
    {eChestSlot::SLOT_PACK, &cIAPHelper::ConsumePackPurchase},
    {eChestSlot::SLOT_STARTER_PACK, &cIAPHelper::ConsumeStarterPackPurchase},
    {eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, &cIAPHelper::ConsumenNationalDayChestPackPurchase},
    {eChestSlot::SLOT_NEWYEARJETSKI, &cIAPHelper::ConsumenNewYearJetskiChestPackPurchase},
    {eChestSlot::SLOT_NEWYEARBORUN, &cIAPHelper::ConsumenNewYearBorunChestPackPurchase},
};

int Index(eChestTimer timer) { return static_cast<int>(timer); }

bool Holds(const Record& record, eChestSlot slot) { return record.GetChestTypeFromSlot(slot) != eChestType::NOT_SET; }

void SaveGame() {
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

// Whether the slot, one of the kind's two, holds a chest; another slot is logged.
bool HoldsChestOfKind(eChestSlot slot, eChestSlot first, eChestSlot second, const char* kind) {
    // A slot of another kind is a caller's mistake, so it is logged and answered with false. A
    // missing record also gives false, but without a log.
    if (slot != first && slot != second) {
        engine::Log::Error(std::string("Trying to check if ") + kind + " chest in slot " + engine::EnumToString(slot) +
                           " is available!");
        return false;
    }
    const Record* record = Main::SaveDataPlayer();
    return record && Holds(*record, slot);
}

// A random owned island, drawn by the island manager (RUKO without one).
Enums::eIsland RandomOwnedIsland() {
    // The draw is made for each placed chest, so two race chests placed in one step can come from
    // different islands.
    cIslandManager* islands = Main::IslandManager.get();
    return islands ? islands->GetRandomUnlockedIsland() : Enums::eIsland::RUKO;
}

}  // namespace

// ---------------------------------------------------------------- timers

const sTimer& cMetagameManager::ChestTimer(eChestTimer timer) const {
    const int i = Index(timer);
    const auto* record = Main::SaveDataPlayer();
    const std::int64_t date = record ? record->GetChestDate(timer) : 0;
    // The built flag is needed because the cached dates start at 0, which would otherwise match a
    // record whose date was never set and leave the timer unbuilt. Once built from 0, the timer
    // keeps that first "now" until the stored date changes, so it doesn't slide forward with each
    // call.
    if (!m_bChestTimerBuilt[i] || m_ChestTimerDates[i] != date) {
        if (date == 0) {
            m_ChestTimers[i].m_TargetDate = engine::Clock::Now();
        } else {
            m_ChestTimers[i] = sTimer(date);
        }
        m_ChestTimerDates[i] = date;
        m_bChestTimerBuilt[i] = true;
    }
    return m_ChestTimers[i];
}

void cMetagameManager::StoreChestTimer(eChestTimer timer, const engine::DateTime& target) {
    const int i = Index(timer);
    m_ChestTimers[i].m_TargetDate = target;
    // The cached date and the record get the same value, so the next ChestTimer call finds them
    // equal and keeps this timer. Without a record that call reads 0, sees a difference and starts
    // again from now.
    m_ChestTimerDates[i] = target.ToBinary();
    m_bChestTimerBuilt[i] = true;
    if (auto* record = Main::SaveDataPlayer()) record->SetChestDate(timer, m_ChestTimerDates[i]);
}

eChestTimer cMetagameManager::GetTimerForSlot(eChestSlot slot) {
    switch (slot) {
        case eChestSlot::SLOT_MAIN: return eChestTimer::MAIN;
        case eChestSlot::SLOT_FREE_1:
        case eChestSlot::SLOT_FREE_2: return eChestTimer::FREE;
        case eChestSlot::SLOT_RACE_1:
        case eChestSlot::SLOT_RACE_2: return eChestTimer::RACE;
        default: break;
    }
    engine::Log::Error("Could not get timer for slot: " + engine::EnumToString(slot));
    return eChestTimer::COUNT;
}

bool cMetagameManager::IsSlotTimed(eChestSlot slot) {
    const int i = static_cast<int>(slot);
    // This relies on the two free and two race slots being consecutive in the enum; a slot
    // inserted between them would count as timed as well.
    return i >= static_cast<int>(eChestSlot::SLOT_FREE_1) && i <= static_cast<int>(eChestSlot::SLOT_RACE_2);
}

float cMetagameManager::GetChestOpeningTime(eChestTimer timer) {
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    if (timer == eChestTimer::FREE) return tuning.m_FreeChestTimerSeconds;
    if (timer == eChestTimer::RACE) return tuning.m_RaceChestTimerSeconds;
    engine::Log::Error("This method shouldn't be used for chest type " + engine::EnumToString(timer));
    return 0;
}

void cMetagameManager::ResetChestTimer(eChestTimer timerType, bool fullReset) {
    // The type is used as an array index further down, so COUNT, which GetTimerForSlot returns for
    // a slot without a timer, has to be stopped here.
    if (Index(timerType) < 0 || timerType >= eChestTimer::COUNT) {
        engine::Log::Error("ResetChestTimer: there is no chest timer " + std::to_string(Index(timerType)));
        return;
    }
    const double duration = GetChestOpeningTime(timerType);
    // A partial reset builds on the old target, so time that passed after it still counts. With a
    // duration of 4 hours and a target of 8:00, a refill at 10:00 sets 12:00, while a full reset
    // would set 14:00.
    const engine::DateTime from = fullReset ? engine::Clock::Now() : ChestTimer(timerType).GetTargetDate();
    StoreChestTimer(timerType, from.AddSeconds(duration));
    RefreshChestsPageWhenShown();
}

float cMetagameManager::GetChestTimeLeft(eChestType type) const {
    float left = 0;
    if (type == eChestType::RACE) {
        left = ChestTimer(eChestTimer::RACE).TimeLeftSeconds();
    } else if (type == eChestType::FREE) {
        left = ChestTimer(eChestTimer::FREE).TimeLeftSeconds();
    } else {
        const auto* record = Main::SaveDataPlayer();
        // The reduction is subtracted on reading and the stored target stays as it was. With 3600
        // seconds left and a reduction of 600 this gives 3000; with 300 left the result is
        // negative and the clamp below makes it 0.
        left = ChestTimer(eChestTimer::MAIN).TimeLeftSeconds() - (record ? record->MainChestSecondsReduction() : 0.0f);
    }
    return std::max(left, 0.0f);
}

float cMetagameManager::GetChestTimeToOpen(eChestType type) {
    const cChestData* data = GetChestData(type);
    return data ? data->m_TimeToOpenInSeconds : 0.0f;
}

// ---------------------------------------------------------------- the frame

void cMetagameManager::Update() {
    auto* record = Main::SaveDataPlayer();
    // Without a record there are no slots to fill and nowhere to count, so the game-time fraction
    // stands still too.
    if (!record) return;
    ProcessTimer(eChestTimer::FREE, eChestSlot::SLOT_FREE_1, eChestType::FREE);
    ProcessTimer(eChestTimer::RACE, eChestSlot::SLOT_RACE_1, eChestType::RACE);
    // At most one second of game time a frame.
    m_fGameTime += engine::Time::unscaledDeltaTime();
    // The remainder is carried over: 0.98 + 0.05 leaves 0.03 and adds one second. After a 3.5
    // second frame, 2.5 remain and are paid out over the following frames.
    if (m_fGameTime > 1.0f) {
        m_fGameTime -= 1.0f;
        record->SetGameTimeSeconds(record->GameTimeSeconds() + 1);
    }
}

void cMetagameManager::StabilizeChestSlots() {
    // One step places at most one free chest and one race chest, or two race chests before the
    // first competitive race. A longer absence is caught up by the later steps in Update.
    ProcessTimer(eChestTimer::FREE, eChestSlot::SLOT_FREE_1, eChestType::FREE);
    ProcessTimer(eChestTimer::RACE, eChestSlot::SLOT_RACE_1, eChestType::RACE);
}

void cMetagameManager::ProcessTimer(eChestTimer timer, eChestSlot slot, eChestType type) {
    const Record* record = Main::SaveDataPlayer();
    // Each placement extends the timer by one duration from its old target. If the race target T
    // passed 2.5 durations ago and both slots are empty, one step fills SLOT_RACE_1 and moves the
    // target to T + 1; that is still past, so the next step fills SLOT_RACE_2 and moves it to T +
    // 2. With both slots full the timer stays run out and nothing is placed until a slot is
    // emptied.
    if (!record || ChestTimer(timer).IsActive()) return;
    if (!Holds(*record, slot)) {
        TryPlaceChestInSlot(type, RandomOwnedIsland(), slot, true);
    } else if (slot == eChestSlot::SLOT_RACE_1 && !Holds(*record, eChestSlot::SLOT_RACE_2)) {
        TryPlaceChestInSlot(type, RandomOwnedIsland(), eChestSlot::SLOT_RACE_2, true);
    }
    // Before the first competitive race both race chests wait.
    if (slot == eChestSlot::SLOT_RACE_1 && !record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_01) &&
        !Holds(*record, eChestSlot::SLOT_RACE_2))
        TryPlaceChestInSlot(eChestType::RACE, RandomOwnedIsland(), eChestSlot::SLOT_RACE_2, true);
}

// ---------------------------------------------------------------- slots

bool cMetagameManager::TryPlaceChestInSlot(eChestType chest, eIsland island, eChestSlot slot, bool bSaveGame) {
    auto* record = Main::SaveDataPlayer();
    // All refusals come before the first change, so false means that record, timers and save are
    // untouched.
    if (!record || slot == eChestSlot::NOT_AVAILABLE || Holds(*record, slot)) return false;
    record->PutChestInSlot(slot, chest, island);
    if (slot == eChestSlot::SLOT_MAIN) {
        // The target depends on the chest's own definition. A type without one gives 0 seconds, so
        // its target is now. The old reduction must be cleared, or it would shorten the wait for
        // the new chest as well.
        StoreChestTimer(eChestTimer::MAIN, engine::Clock::Now().AddSeconds(GetChestTimeToOpen(chest)));
        record->SetMainChestSecondsReduction(0);
    } else if (const eChestTimer timer = GetTimerForSlot(slot); timer != eChestTimer::COUNT) {
        // The partial reset is what lets ProcessTimer catch up on missed durations; a full reset
        // would drop the time already passed.
        ResetChestTimer(timer, false);
    }
    if (bSaveGame) SaveGame();
    return true;
}

bool cMetagameManager::TryPlaceChestInAnySlot(eChestType chest, eIsland island) {
    auto* record = Main::SaveDataPlayer();
    // NOT_AVAILABLE covers both a missing record and three full slots. No timer is touched, since
    // chests in waiting slots don't count down.
    const eChestSlot slot = GetChestSlotAvailable();
    if (!record || slot == eChestSlot::NOT_AVAILABLE) return false;
    record->PutChestInSlot(slot, chest, island);
    SaveGame();
    return true;
}

eChestSlot cMetagameManager::GetChestSlotAvailable() const {
    if (const Record* record = Main::SaveDataPlayer())
        for (eChestSlot slot : kWaitingSlots)
            if (!Holds(*record, slot)) return slot;
    return eChestSlot::NOT_AVAILABLE;
}

bool cMetagameManager::IsMainSlotFull() const {
    const Record* record = Main::SaveDataPlayer();
    return record && Holds(*record, eChestSlot::SLOT_MAIN);
}

bool cMetagameManager::IsChestUnlocked() const {
    const Record* record = Main::SaveDataPlayer();
    // The main slot must be checked first, because an empty slot can also have no time left.
    return record && Holds(*record, eChestSlot::SLOT_MAIN) &&
           GetChestTimeLeft(record->GetChestTypeFromSlot(eChestSlot::SLOT_MAIN)) <= 0;
}

bool cMetagameManager::IsAnyFreeChestAvailable() const {
    const Record* record = Main::SaveDataPlayer();
    // Looking at the first slot is enough for refilled chests, as ProcessTimer puts free chests in
    // SLOT_FREE_1 alone.
    return record && Holds(*record, eChestSlot::SLOT_FREE_1);
}

bool cMetagameManager::IsFreeChestAvailable(eChestSlot slot) const {
    return HoldsChestOfKind(slot, eChestSlot::SLOT_FREE_1, eChestSlot::SLOT_FREE_2, "free");
}

bool cMetagameManager::IsAnyRaceChestAvailable() const {
    const Record* record = Main::SaveDataPlayer();
    return record && (Holds(*record, eChestSlot::SLOT_RACE_1) || Holds(*record, eChestSlot::SLOT_RACE_2));
}

bool cMetagameManager::IsRaceChestAvailable(eChestSlot slot) const {
    return HoldsChestOfKind(slot, eChestSlot::SLOT_RACE_1, eChestSlot::SLOT_RACE_2, "race");
}

// ---------------------------------------------------------------- definitions

cChestData* cMetagameManager::GetChestData(eChestType type) {
    // Each type is stored twice, and the search stops at the first copy. A change made through the
    // returned pointer therefore doesn't reach the second one.
    for (cChestData& data : m_AllChestData)
        if (data.m_Type == type) return &data;
    engine::Log::Error("No chest data available for " + engine::EnumToString(type));
    return nullptr;
}

void cMetagameManager::UpdateChestData() {
    // Both copies of each definition are updated, which keeps them alike.
    for (cChestData& data : m_AllChestData) data.UpdateData();
}

// ---------------------------------------------------------------- opening

void cMetagameManager::SetSlotToOpen(eChestSlot slot, eChestSource source) {
    // The choice stays in force until ChestContentsConsumed clears the slot. The type and island
    // getters read the record through it, so it must be set before the celebration page needs
    // them.
    m_OpenChestFromSlot = slot;
    m_OpenChestFromSource = source;
}

eChestType cMetagameManager::GetChestTypeToOpen() const {
    const Record* record = Main::SaveDataPlayer();
    return record ? record->GetChestTypeFromSlot(m_OpenChestFromSlot) : eChestType::NOT_SET;
}

Enums::eIsland cMetagameManager::GetChestIslandToOpen() const {
    const Record* record = Main::SaveDataPlayer();
    return record ? record->GetChestIslandFromSlot(m_OpenChestFromSlot) : eIsland::NONE;
}

void cMetagameManager::OpenRaceChest() {
    const Record* record = Main::SaveDataPlayer();
    eChestSlot slot = eChestSlot::NOT_AVAILABLE;
    // The second slot goes first, so SLOT_RACE_1 stays full and the next refill goes back into
    // SLOT_RACE_2.
    if (record && Holds(*record, eChestSlot::SLOT_RACE_2)) slot = eChestSlot::SLOT_RACE_2;
    else if (record && Holds(*record, eChestSlot::SLOT_RACE_1)) slot = eChestSlot::SLOT_RACE_1;
    if (slot == eChestSlot::NOT_AVAILABLE) {
        engine::Log::Error("trying to open race chest, but it's not available!");
        return;
    }
    SetSlotToOpen(slot, eChestSource::RACE);
    PageCalls::Hide("cMetagameManager", cPage::CHESTS_SCREEN);
    PageCalls::Show("cMetagameManager", cPage::CELEBRATION_SCREEN);
}

void cMetagameManager::ChestContentsConsumed() {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // The slot is copied because the member is cleared below, while the settlement still has to
    // know which slot was opened.
    const eChestSlot slot = m_OpenChestFromSlot;
    if (IsSlotTimed(slot)) {
        // The full reset starts the wait at the moment of opening. It also refreshes the page
        // while the slot still holds its chest, so the refresh at the end is needed to show the
        // slot empty.
        ResetChestTimer(GetTimerForSlot(slot), true);
        if (slot == eChestSlot::SLOT_RACE_1 || slot == eChestSlot::SLOT_RACE_2) record->SetFlags(0);
    }
    if (slot != eChestSlot::NOT_AVAILABLE) record->RemoveChestFromSlot(slot);
    // Clearing the choice keeps a second call from emptying the slot or settling the purchase
    // again.
    m_OpenChestFromSlot = eChestSlot::NOT_AVAILABLE;

    // What was bought or redeemed behind a staging slot is settled with the grant it paid for.
    if (slot == eChestSlot::SLOT_COUPON) {
        if (cCouponHelper* coupons = LiveCheck::Need(Main::CouponHelper, "cMetagameManager", "CouponHelper"))
            coupons->ConsumeFirstQueuedReward();
    }
    // Each staging slot appears once in the table, so at most one purchase is settled; for a slot
    // not listed the loop does nothing.
    for (const auto& [staging, consume] : kPurchaseSlots)
        if (slot == staging)
            if (cIAPHelper* iap = LiveCheck::Need(Main::IAPHelper, "cMetagameManager", "IAPHelper")) (iap->*consume)();
    // The save comes after the slot is emptied and the timer restarted, so the stored record holds
    // both changes.
    record->LocalAndCloudSave();
    RefreshChestsPageWhenShown();
}

void cMetagameManager::RefreshChestsPageWhenShown() const {
    cChestsScreen* chests = Main::ChestsScreen.get();
    cUIManager* ui = Main::UIManager.get();
    // Without the page check, each timer reset would refresh a page that isn't shown.
    if (chests && ui && ui->IsPageActive(cPage::CHESTS_SCREEN)) chests->RefreshElements();
}

// ---------------------------------------------------------------- the race-chest deck

eChestType cMetagameManager::GetRandomChest() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return eChestType::BRONZE;
    std::int32_t bronze = 0, silver = 0, gold = 0;
    record->GetChestCardsLeft(bronze, silver, gold);
    // Clamping comes before the sum, so a negative counter can't hide cards of another quality:
    // -2, 1 and 1 count as 2 cards, not 0.
    bronze = std::max(bronze, 0);
    silver = std::max(silver, 0);
    gold = std::max(gold, 0);
    if (bronze + silver + gold <= 0) {
        const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
        bronze = std::max(tuning.m_BronzeChestAmount, 0);
        silver = std::max(tuning.m_SilverChestAmount, 0);
        gold = std::max(tuning.m_GoldenChestAmount, 0);
        // If the tuning gives no cards either, one bronze card keeps the draw range from being
        // empty.
        if (bronze + silver + gold <= 0) bronze = 1;
    }
    // The draw is a position in a row of bronze, then silver, then gold cards. With 3, 2 and 1
    // cards, 0 to 2 is bronze, 3 and 4 are silver and 5 is gold. Drawing silver leaves 3, 1 and 1,
    // so the odds shift with each chest until the deck is empty.
    const int draw = engine::Random::Range(0, bronze + silver + gold);
    eChestType chest = eChestType::BRONZE;
    if (draw < bronze) {
        --bronze;
    } else if (draw < bronze + silver) {
        --silver;
        chest = eChestType::SILVER;
    } else {
        --gold;
        chest = eChestType::GOLD;
    }
    // The clamped or refilled counts are written back along with the drawn card's removal, but the
    // save is left to the caller.
    record->SetChestCardsLeft(bronze, silver, gold);
    return chest;
}

// ---------------------------------------------------------------- models

cChestInstance* cMetagameManager::MakeChestModel(eChestType type, const cChestData* definition) {
    engine::GameObject* object = nullptr;
    if (definition && !definition->m_ChestObject.empty()) object = engine::Prefab::Instantiate(definition->m_ChestObject, &transform());
    // With no definition, no template name or a failed instantiation, a bare object stands in, so
    // callers still get a model.
    if (!object) object = engine::GameObject::Create("Chest_" + engine::EnumToString(type), &transform());
    cChestInstance* chest = object->GetComponent<cChestInstance>();
    // A template may lack the component, so it is added here and the type below can be set in
    // either case.
    if (!chest) chest = object->AddComponent<cChestInstance>();
    chest->m_Type = type;
    chest->Reset(&transform(), false, false);
    return chest;
}

cChestInstance* cMetagameManager::GetChestFromPool(eChestType type, bool bChestOpeningScreen) {
    auto& pool = bChestOpeningScreen ? m_ChestInstancesCelebration : m_ChestInstancesResults;
    // References to destroyed models are dropped first, so the loop can use each pointer without a
    // null check.
    std::erase_if(pool, [](const engine::ObjectRef<cChestInstance>& ref) { return !ref.get(); });
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        cChestInstance* chest = it->get();
        if (chest->m_Type != type) continue;
        // Taking the model out of the pool keeps it from being handed out twice. The caller has it
        // until ReturnChestToPool, which must get the same flag or the model ends up in the other
        // pool.
        pool.erase(it);
        return chest;
    }
    return MakeChestModel(type, GetChestData(type));
}

void cMetagameManager::ReturnChestToPool(cChestInstance* chest, bool bChestOpeningScreen) {
    if (!engine::IsLive(chest)) return;
    chest->Reset(&transform(), false, false);
    auto& pool = bChestOpeningScreen ? m_ChestInstancesCelebration : m_ChestInstancesResults;
    // The model is reset even when it is already pooled; the search just prevents a second entry,
    // through which two callers could receive the same model.
    for (const auto& ref : pool)
        if (ref.get() == chest) return;
    pool.emplace_back(chest);
}
