/*
 * Decides what the player meets on arriving at the title. ConfigureTitleScreen tries the
 * presentations one after another until one answers true, then builds or hides the title pages and
 * reports an Outcome. The steps that hand out a chest fill its definition, put the chest in a slot
 * of the player's record and only then have that slot opened, so this order must be kept. The game
 * manager carries the state shared between visits: m_bTitleScreenfirstTimeThisSession and
 * isShowedLoginSummerGift.
 */
#include "core/flow/cTitleEntryChain.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/flow/GameQueries.h"
#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cOfferPageRotation.h"
#include "core/ui/cPage.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "platform/notifications/cUserNotificationManager.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/camera/cCamera.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/settings/cCouponValue.h"
#include "progression/store/cFreshmanScreen.h"
#include "progression/store/cIAPHelper.h"
#include "progression/islands/cIslandManager.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "progression/title/cTitleScreen.h"
#include "progression/islands/cUnlockedIslandScreen.h"
#include "social/profile/cPlayerSettingsHelper.h"

namespace {

using Enums::eChestSlot;
using Enums::eChestSource;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eIsland;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Settings = cSaveDataComponent_Player;

constexpr const char* kWho = "cGameManager";

template <class T>
T* Need(const engine::ObjectRef<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}
template <class T>
T* Need(const std::shared_ptr<T>& ptr, const char* neighbour) {
    return LiveCheck::Need(ptr, kWho, neighbour);
}
Record* NeedRecord() { return GameQueries::NeedRecord(kWho); }
using GameQueries::FTUEComplete;

void Show(cPage::ePage page) { PageCalls::Show(kWho, page); }
void Hide(cPage::ePage page) { PageCalls::Hide(kWho, page); }
bool Active(cPage::ePage page) { return PageCalls::Active(kWho, page); }

void SaveGame() {
    if (auto* save = Need(Main::SaveDataManager, "SaveDataManager")) save->SaveGame();
}

void TryColdStartCloudSave(Record* record) {
    if (record) record->TryColdStartCloudSave();
}

bool IsWaitingForSaveDataConflictPopup() { return GameQueries::WaitingForConflictPopup(kWho); }

void HideTitleAndBossBar() {
    Hide(cPage::TITLE_SCREEN);
    Hide(cPage::BOSS_BAR_SCREEN);
}

void ClearLastButton() {
    if (cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper")) helper->SetLastButton("");
}

int RacesBeforeDailyPlay() { return cTweakablesManager::RegisteredOrDefaults().m_NumberOfRacesBeforeDailyPlay; }

// Enough races for the daily rewards, and the tutorial's second competitive race done.
bool DailyRewardsUnlocked(const Record& record) {
    // Both conditions are needed, and both the summer gift and the daily play reward depend on
    // them. Finishing the tutorial race early does not help while the race count is below the
    // tuned number.
    return record.NumberOfRaces() >= RacesBeforeDailyPlay() && record.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02);
}

bool Setting(const Record& record, Settings::ePlayerSettings setting) { return record.GetPlayerSetting(setting); }

// The chest definition of a type; a missing one has been logged by the metagame manager.
cChestData* ChestData(cMetagameManager& metagame, eChestType type) { return metagame.GetChestData(type); }

// The id stem of an offer page's pack; empty when the page is not live.
template <class Screen, class Pack>
std::string OfferStem(const engine::ObjectRef<Screen>& screen, const char* neighbour, Pack Screen::*pack) {
    Screen* s = Need(screen, neighbour);
    return s ? (s->*pack).m_IDStem : std::string();
}

// The empty-stem test matters because OfferStem answers with an empty string when its page is not
// live; such a pack then matches no purchase and is treated as an ordinary one.
bool Matches(const std::string& id, const std::string& stem) { return !stem.empty() && cIAPHelper::ProductMatches(id, stem); }

// The New Year jetski pack: its own chest, opened at once. False when its definition or its
// chest definition is missing.
bool OpenNewYearJetskiChest(cGameManager& game, Record& record, cMetagameManager& metagame, cIAPHelper& iap,
                            const std::string& stem) {
    // Looked up by the pack's stem, not by the purchased id. The content is read afresh because
    // this pack fills its own NEWYEARJETSKI chest, separate from the JETSKI_PACK chest the caller
    // has already filled.
    const nlohmann::json* definition = iap.SearchForIAPuPack(stem);
    cPackValue::sContent content;
    if (!definition || !cPackValue::TryGetContent(*definition, content)) return false;
    cChestData* chest = ChestData(metagame, eChestType::NEWYEARJETSKI);
    if (!chest) {
        engine::Log::Error("The New Year jetski pack cannot be presented: no chest definition; the purchase stays pending");
        return false;
    }
    // The game state changes only after the definition, the content and the chest have all been
    // found, so a false answer leaves the state, the chest and the slot untouched.
    game.m_State = cGameManager::NEWYEARJETSKI;
    chest->SetCoinsAmount(content.coins);
    chest->SetGemsAmount(content.gems);
    chest->m_CardsAmount = 1;
    chest->m_Type = eChestType::NEWYEARJETSKI;
    record.PutChestInSlot(eChestSlot::SLOT_NEWYEARJETSKI, eChestType::NEWYEARJETSKI, record.IslandSelected());
    // With a live chests screen the chest is opened directly. Without one, the slot is left with
    // the metagame manager and the celebration page is shown, the same route the other packs take.
    // Either way the answer is true, because the chest is already in its slot.
    if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen")) {
        chests->OpenChest(eChestSlot::SLOT_NEWYEARJETSKI, eChestSource::BUY);
    } else {
        metagame.SetSlotToOpen(eChestSlot::SLOT_NEWYEARJETSKI, eChestSource::BUY);
        Hide(cPage::CHESTS_SCREEN);
        Show(cPage::CELEBRATION_SCREEN);
    }
    return true;
}

engine::Event<const cTitleEntryChain::Outcome&>& Observers() {
    // A function-local static is built on first use, so an observer can subscribe during start-up
    // without depending on the order in which globals are constructed.
    static engine::Event<const cTitleEntryChain::Outcome&> observers;
    return observers;
}

}  // namespace

engine::Subscription cTitleEntryChain::SetObserver(Observer observer) { return Observers().Scoped(std::move(observer)); }

// Runs the presentations inside a lambda, so that each can end the chain with a plain return while
// the build-or-hide step and the report to the observers still happen exactly once. The lambda's
// answer means "build the title", not "something was shown": the notification request is shown and
// still answers true.
void cTitleEntryChain::ConfigureTitleScreen(cGameManager& game) {
    Outcome outcome;
    // The one-off presentations, in order; the answer is whether the title is built after them.
    auto presentations = [&game, &outcome]() -> bool {
        // Answers true so that it can stand behind && in each condition: the name is recorded only
        // when the step before it succeeded, and the condition keeps that step's result.
        auto shown = [&outcome](const char* name) {
            outcome.presentation = name;
            return true;
        };
        if (TryShowPackPresentation(game) && shown("pack presentation")) return false;
        if (TryShowCouponRewardPresentation(game) && shown("coupon reward presentation")) return false;
        if (game.TryShowFreshman() && shown("offer page")) {
            // The time is stamped only when an offer page was really shown; a visit without one
            // leaves it as it was.
            cOfferPageRotation::StampColdTime();
            return false;
        }
        if (TryShowLoginSummerGift(game) && shown("summer login gift")) return false;
        if (TryShowGemPurchaseConfirmationScreen(game, true) && shown("gem purchase confirmation")) return false;
        // On the first title of a run the name entry popup stays above the built title.
        if (TryShowNameEntryFTUE(game) && shown("name entry")) return game.m_bTitleScreenfirstTimeThisSession;
        if (CanShowLocalNotificationRequestPopup(game) && shown("notification request")) {
            ClearLastButton();
            // This request goes with a built title on every visit, not just the first, so it does
            // not return false like its neighbours. It does keep the daily play reward from being
            // tried on this visit.
            return true;
        }
        if (TryShowDailyPlay(game) && shown("daily play")) return false;
        return true;
    };
    if (presentations()) {
        outcome.titleBuilt = true;
        outcome.titlePage = BuildTitlePages(game);
    } else {
        HideTitleAndBossBar();
    }
    // Raised last, so observers see the pages in their final state for this call. A title built
    // through BuildTitle alone raises nothing.
    Observers().Raise(outcome);
}

void cTitleEntryChain::FillPackChest(cChestData& chest, const std::vector<cPackValue::sContent>& contents) {
    // The definition is reused from one presentation to the next, and everything below adds to it.
    // Without the reset, a second presentation would also contain the first one's coins, gems and
    // cards. Within one call the sums are wanted: packs with 100 and 50 coins give one chest with
    // 150.
    chest.Reset();
    for (const cPackValue::sContent& content : contents) {
        chest.AddCoinsAmount(content.coins);
        chest.AddGemsAmount(content.gems);
        for (const std::array<int, 2>& pair : content.jetskiLevels) {
            const int jetski = pair[0];
            const int amount = pair[1];
            // Checked on the plain integer before the cast to eJetski, so that an id outside the
            // catalogue never becomes an enum value. A bad pair costs only itself; the pack's
            // other pairs, coins and gems are still added.
            if (jetski < 0 || jetski >= static_cast<int>(Enums::eJetski::COUNT)) {
                engine::Log::Error("Starter pack data corrupted -> jetski type = " + std::to_string(jetski));
                continue;
            }
            if (amount <= 0) {
                engine::Log::Error("Starter pack data corruped -> " + std::to_string(jetski) +
                                   " cards amount = " + std::to_string(amount));
                continue;
            }
            chest.AddJetskiCards(static_cast<Enums::eJetski>(jetski), amount);
        }
    }
}

// Gathers all pending pack purchases into one chest in SLOT_PACK, then lets a special pack put its
// own slot in front. Every check that can refuse comes before the chest is filled, so a false
// answer has changed nothing and the purchases can be tried again on a later visit. The
// celebration test keeps a running presentation from being started over.
bool cTitleEntryChain::TryShowPackPresentation(cGameManager& game) {
    if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02) || Active(cPage::CELEBRATION_SCREEN)) return false;
    cIAPHelper* iap = Need(Main::IAPHelper, "IAPHelper");
    if (!iap) return false;
    const std::vector<std::string> ids = iap->GetUnresolvedPackPurchases();
    if (ids.empty()) return false;

    std::vector<cPackValue::sContent> contents;
    for (const std::string& id : ids) {
        const nlohmann::json* definition = iap->SearchForIAPuPack(id);
        cPackValue::sContent content;
        // An id without a readable definition adds no content but stays in ids, so it still takes
        // part in choosing the special pack further down. Only when no id at all is readable does
        // the method give up.
        if (definition && cPackValue::TryGetContent(*definition, content)) contents.push_back(std::move(content));
    }
    if (contents.empty()) return false;

    // Nothing is placed unless the pack can be handed out: the purchase then stays pending.
    Record* record = NeedRecord();
    cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
    if (!record || !metagame) return false;
    cChestData* chest = ChestData(*metagame, eChestType::JETSKI_PACK);
    if (!chest) {
        engine::Log::Error("A bought pack cannot be presented: no chest definition; the purchase stays pending");
        return false;
    }
    FillPackChest(*chest, contents);
    const eIsland island = record->IslandSelected();
    // SLOT_PACK is filled whatever the pack is. The special packs below add a second chest and
    // call SetSlotToOpen again, which makes their slot the one named last.
    record->PutChestInSlot(eChestSlot::SLOT_PACK, eChestType::JETSKI_PACK, island);
    metagame->SetSlotToOpen(eChestSlot::SLOT_PACK, eChestSource::BUY);

    const std::string starterStem = OfferStem(Main::FreshmanScreen, "FreshmanScreen", &cFreshmanScreen::m_StarterPack);
    const std::string nationaldayStem = OfferStem(Main::NationaldayChestScreen, "NationaldayChestScreen",
                                                  &cNationaldayChestScreen::m_cNationaldayChestPack);
    const std::string newYearJetskiStem = OfferStem(Main::NewYearJetskiChestScreen, "NewYearJetskiChestScreen",
                                                    &cNewYearJetskiChestScreen::m_cNewYearJetskiChestPack);
    // With several pending purchases the last id decides which special pack is presented.
    bool starter = false;
    bool nationalday = false;
    bool newYearJetski = false;
    // Each pass overwrites all three flags. With the starter pack followed by an ordinary pack,
    // the second pass sets starter back to false, and the celebration page opens for SLOT_PACK
    // with the contents of both.
    for (const std::string& id : ids) {
        starter = Matches(id, starterStem);
        nationalday = Matches(id, nationaldayStem);
        newYearJetski = Matches(id, newYearJetskiStem);
    }

    bool presented = false;
    // The received settings are only read here. A starter pack bought again after it was received
    // skips this branch and is presented as an ordinary pack from SLOT_PACK.
    if (starter && !Setting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK)) {
        // The same JETSKI_PACK type as in SLOT_PACK, so this slot relies on the definition filled
        // by FillPackChest above.
        record->PutChestInSlot(eChestSlot::SLOT_STARTER_PACK, eChestType::JETSKI_PACK, island);
        metagame->SetSlotToOpen(eChestSlot::SLOT_STARTER_PACK, eChestSource::BUY);
        Show(cPage::CELEBRATION_SCREEN);
        presented = true;
    }
    // Needs the starter pack to have been received already. A national day pack bought without it
    // is not lost: no branch claims it, so it is presented from SLOT_PACK.
    if (nationalday && Setting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK) &&
        !Setting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK)) {
        if (cNationaldayChestScreen* screen = Need(Main::NationaldayChestScreen, "NationaldayChestScreen"))
            screen->SetSurplusOpenTimes(kNationaldaySurplusOpenTimes);
        // A PLATINUM chest, whose definition is not touched here; the pack's own coins, gems and
        // cards sit in the JETSKI_PACK chest. If the national day screen is not live, just the
        // surplus count is skipped and the chest is still placed.
        record->PutChestInSlot(eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, eChestType::PLATINUM, island);
        metagame->SetSlotToOpen(eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, eChestSource::BUY);
        Show(cPage::CELEBRATION_SCREEN);
        presented = true;
    }
    if (newYearJetski && !Setting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK))
        presented = OpenNewYearJetskiChest(game, *record, *metagame, *iap, newYearJetskiStem) || presented;
    // Any other pack is opened from its own slot: the title is hidden behind the celebration
    // page rather than leaving an empty screen.
    if (!presented) Show(cPage::CELEBRATION_SCREEN);
    // True even when no special pack was presented, since the chest in SLOT_PACK is placed and a
    // celebration page has been asked for in either case.
    return true;
}

bool cTitleEntryChain::TryShowCouponRewardPresentation(cGameManager&) {
    cCouponHelper* coupons = Main::CouponHelper.get();
    if (!coupons || !coupons->CouponEntryAvailable() || Active(cPage::CELEBRATION_SCREEN)) return false;
    // Only the front of the queue is read, and a successful presentation does not remove it here.
    // One coupon is handled per visit, however many are waiting.
    const std::optional<std::string> reward = coupons->GetFirstQueuedReward();
    cCouponValue::sContent content;
    if (!reward) return false;
    if (!cCouponValue::TryGetContent(*reward, content)) {
        // An unreadable reward is dropped so that it cannot block those queued behind it. The
        // answer is still false, so the chain goes on with the next presentation and the next
        // coupon has to wait for a later call.
        coupons->DropUnreadableFirstReward();
        return false;
    }

    Record* record = NeedRecord();
    cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
    if (!record || !metagame) return false;
    cChestData* chest = ChestData(*metagame, eChestType::COUPON);
    if (!chest) {
        engine::Log::Error("A coupon reward cannot be presented: no chest definition; the reward stays queued");
        return false;
    }
    // The amounts are set rather than added, so no reset is needed: whatever an earlier coupon
    // left in the definition's coins and gems is replaced.
    chest->SetCoinsAmount(content.coins);
    chest->SetGemsAmount(content.gems);
    record->PutChestInSlot(eChestSlot::SLOT_COUPON, eChestType::COUPON, record->IslandSelected());
    // The source is FREE here, where the bought packs pass BUY.
    metagame->SetSlotToOpen(eChestSlot::SLOT_COUPON, eChestSource::FREE);
    Show(cPage::CELEBRATION_SCREEN);
    return true;
}

bool cTitleEntryChain::TryShowLoginSummerGift(cGameManager& game) {
    // The flag limits the gift page to one showing per run, even if the player leaves it without
    // taking the gift; the stored preference tested below is what lasts beyond the run.
    if (Active(cPage::CELEBRATION_SCREEN) || game.isShowedLoginSummerGift) return false;
    const Record* record = NeedRecord();
    if (!record || !DailyRewardsUnlocked(*record)) return false;
    cUIManager* ui = PageCalls::UI(kWho);
    if (!ui || !ui->TryGetPage(cPage::LOGIN_SUMMER_GIFT_SCREEN)) return false;
    // A page that is already up counts as shown, which keeps the title from being built over it.
    // This comes before the preference test, so it holds even if the gift was taken while the page
    // is still open.
    if (ui->IsPageActive(cPage::LOGIN_SUMMER_GIFT_SCREEN)) return true;
    // A missing preference reads as "false", meaning not taken yet. Any other text counts as
    // taken, not just "true".
    if (engine::PlayerPrefs::GetString(kLoginSummerGiftKey, "false") != "false") return false;
    game.isShowedLoginSummerGift = true;
    Show(cPage::LOGIN_SUMMER_GIFT_SCREEN);
    return true;
}

bool cTitleEntryChain::TryShowGemPurchaseConfirmationScreen(cGameManager&, bool bTitleTransition) {
    const Record* record = NeedRecord();
    if (!record || record->UnconfirmedGems() <= 0) return false;
    // The page may appear over the shop, over the jetski selection or on the way to the title. The
    // title chain passes true for bTitleTransition because neither of those two pages needs to be
    // active at that moment.
    if (!Active(cPage::SHOP_SCREEN) && !bTitleTransition && !Active(cPage::JETSKI_SELECT_SCREEN)) return false;
    Show(cPage::GEMS_PURCHASE_SCREEN);
    return true;
}

bool cTitleEntryChain::WaitingForNameEntryFTUE(cGameManager&) {
    // Two separate conditions: the name step of the tutorial is still open, and the settings
    // helper allows the name to be edited. Without a live helper the answer is false, so the chain
    // never stops for a popup that could not accept a name.
    if (FTUEComplete(eFTUETypes::NAME_ENTRY)) return false;
    cPlayerSettingsHelper* settings = Main::PlayerSettings.get();
    return settings && settings->PlayerNameCanBeEdited();
}

bool cTitleEntryChain::TryShowNameEntryFTUE(cGameManager& game) {
    if (!WaitingForNameEntryFTUE(game)) return false;
    const Record* record = NeedRecord();
    if (!record) return false;
    const eIsland island = record->TitleIslandSelected();
    // The levels are added together, so the split does not matter: house 4 and props 3 make 7 and
    // the name is asked for, while house 4 and props 2 make 6 and it is not. The island is the one
    // selected for the title, which the record keeps apart from IslandSelected.
    if (record->GetIslandHouseUpgradeLevel(island) + record->GetIslandPropsUpgradeLevel(island) < kNameEntryUpgradeLevels)
        return false;
    ClearLastButton();
    Show(cPage::NAME_ENTRY_POPUP_SCREEN);
    return true;
}

bool cTitleEntryChain::CanShowLocalNotificationRequestPopup(cGameManager&) {
    Brakken::cUserNotificationManager* notifications = Main::UserNotificationManager.get();
    // The decision is left entirely to the notification manager, and no page is shown from this
    // class for it. Without a live manager the chain simply moves on to the daily play reward.
    return notifications && notifications->ShowLocalNotificationRequestPopup();
}

bool cTitleEntryChain::TryShowDailyPlay(cGameManager&) {
    const Record* record = NeedRecord();
    if (!record || !DailyRewardsUnlocked(*record)) return false;
    // FromBinary gives no value for a number that is not a valid date, which is why the result is
    // tested before it is compared.
    const std::int64_t stored = record->GetNextDailyPlayDate();
    const std::optional<engine::DateTime> next = engine::DateTime::FromBinary(stored);
    if (!next) {
        // An unreadable date would hold the reward back for good; the reward day stores a new one.
        engine::Log::Warning("The next daily play date is unreadable (" + engine::DateTime::BadBinaryMessage(stored) +
                             "); the daily play reward is due");
    } else if (!(*next < engine::Clock::Now())) {
        return false;
    }
    // Reached when the stored date is strictly in the past or unreadable; a date equal to the
    // present moment is not due yet. The date is not moved on here, so the reward stays due until
    // a new one is stored.
    Show(cPage::DAILY_BONUS_SCREEN);
    return true;
}

// Builds the title without trying the presentations first, and drops the name of the page it
// brought.
void cTitleEntryChain::BuildTitle(cGameManager& game) { BuildTitlePages(game); }

// Works in a fixed order: settle a beaten boss, bring the island and camera into place, try the
// cold-start cloud save, then show one of three pages and answer with its name. Without a player
// record the boss and cloud-save steps are skipped, but a page is still shown.
std::string cTitleEntryChain::BuildTitlePages(cGameManager& game) {
    Record* record = NeedRecord();

    // An island whose boss was just beaten: its unlock is shown once.
    bool unlock = false;
    if (record && record->RecentDefeatedBoss() != eIsland::NONE) {
        const eIsland island = record->RecentDefeatedBoss();
        // Read before SetIslandUnlockShown below turns it true; the island selection and the
        // choice of page both depend on the earlier value.
        const bool shown = record->GetIslandUnlockShown(island);
        if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
            islands->SetIslandSelected(island, !shown);
        record->SetIslandUnlockShown(true, island);
        record->SetTitleIslandSelected(island);
        // Cleared so that the next visit does not take this branch again. The island was copied
        // beforehand, and the save that follows stores the shown mark, the title island and the
        // cleared boss together, so a restart does not repeat the unlock.
        record->SetRecentDefeatedBoss(eIsland::NONE);
        SaveGame();
        unlock = !shown;
    }

    if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) islands->SetIslandEnabled(true);
    if (cCamera* camera = Need(Main::Camera, "Camera")) camera->MoveToIsland();
    // Cleared only now, after ConfigureTitleScreen has used it to decide whether the title goes
    // beneath the name entry popup.
    game.m_bTitleScreenfirstTimeThisSession = false;
    TryColdStartCloudSave(record);
    // Asked after the cold-start attempt. The conflict page does not end the build: the unlock
    // page or a title page is still shown below.
    if (IsWaitingForSaveDataConflictPopup()) Show(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);

    // The unlock page replaces the title for this visit, so both title pages are hidden and the
    // method returns early. An island whose unlock was already shown leaves unlock false and goes
    // straight to the normal title.
    if (unlock) {
        Hide(cPage::TITLE_SCREEN);
        Hide(cPage::BOSS_BAR_SCREEN);
        Show(cPage::ENVIRONMENT_UNLOCK_SCREEN);
        if (cUnlockedIslandScreen* unlocked = Need(Main::UnlockedIslandScreen, "UnlockedIslandScreen")) unlocked->Refresh();
        return cPage::PageName(cPage::ENVIRONMENT_UNLOCK_SCREEN);
    }
    if (FTUEComplete(eFTUETypes::UPGRADE_JETSKI)) {
        // Refreshed before it is shown, so the page comes up with current contents. A screen that
        // is not live misses its refresh, but its page is still asked for.
        if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->Refresh();
        if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
        Show(cPage::TITLE_SCREEN);
        Show(cPage::BOSS_BAR_SCREEN);
        return cPage::PageName(cPage::TITLE_SCREEN);
    }
    // The tutorial title, with the boss bar once the build tutorial is done.
    if (cTitleFTUEScreen* ftue = Need(Main::TitleFTUEScreen, "TitleFTUEScreen")) ftue->Refresh();
    Show(cPage::TITLE_FTUE_SCREEN);
    if (FTUEComplete(eFTUETypes::BUILD)) {
        if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
        Show(cPage::BOSS_BAR_SCREEN);
    } else {
        // Hidden explicitly, because the bar may still be up from an earlier page and the tutorial
        // title must not carry it before the build step is done.
        Hide(cPage::BOSS_BAR_SCREEN);
    }
    return cPage::PageName(cPage::TITLE_FTUE_SCREEN);
}
