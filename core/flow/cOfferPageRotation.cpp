#include "core/flow/cOfferPageRotation.h"

#include <string>

#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/Random.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cScreenEventHelper.h"

namespace {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Settings = cSaveDataComponent_Player;

constexpr const char* kWho = "cOfferPageRotation";

constexpr int kOrders[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};

bool Setting(const Record& record, Settings::ePlayerSettings setting) { return record.GetPlayerSetting(setting); }

bool AllPacksReceived() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return false;
    return Setting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK) &&
           Setting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK) &&
           Setting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK) &&
           Setting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK);
}

// The player has raced enough, and finished the tutorial's second competitive race.
bool OffersUnlocked() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) {
        LiveCheck::ReportMissing(kWho, "SaveDataPlayer");
        return false;
    }
    const int minimum = cTweakablesManager::RegisteredOrDefaults().m_NumberOfRacesBeforeDailyPlay;
    return record->NumberOfRaces() >= minimum && record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02);
}

bool AnyShown(const cGameManager& game) {
    return game.isShowedFreshmanPage || game.isShowedBorunPage || game.isShowedJetskiPage;
}

// The pages of the title area that an offer page replaces.
void HideTitleArea() {
    PageCalls::Hide(kWho, cPage::TITLE_SCREEN);
    PageCalls::Hide(kWho, cPage::BOSS_BAR_SCREEN);
    PageCalls::Hide(kWho, cPage::CHESTS_SCREEN);
    PageCalls::Hide(kWho, cPage::CHARACTER_SELECT_SCREEN);
    PageCalls::Hide(kWho, cPage::JETSKI_SELECT_SCREEN);
}

bool& ShownFlag(cGameManager& game, int page) {
    switch (page) {
        case 1: return game.isShowedFreshmanPage;
        case 2: return game.isShowedBorunPage;
        default: return game.isShowedJetskiPage;
    }
}

bool ShowNumbered(int page) {
    switch (page) {
        case 1: return cOfferPageRotation::ShowFreshmanPage();
        case 2: return cOfferPageRotation::ShowNewYearBorunPage();
        default: return cOfferPageRotation::ShowNewYearJetskiPage();
    }
}

}  // namespace

const int* cOfferPageRotation::Order(int randomShow) {
    if (randomShow < 0 || randomShow > 5) randomShow = 0;
    return kOrders[randomShow];
}

namespace {
std::int64_t UnixSecondsNow() {
    return (engine::Clock::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerSecond;
}
}  // namespace

void cOfferPageRotation::StampColdTime() {
    engine::PlayerPrefs::SetString(kColdTimeShowedKey, std::to_string(UnixSecondsNow()));
    engine::PlayerPrefs::Save();
}

std::int64_t cOfferPageRotation::SecondsSinceColdTime() {
    const std::string stored = engine::PlayerPrefs::GetString(kColdTimeShowedKey, "0");
    const std::optional<std::int64_t> last = engine::NumberText::ParseInt64(stored);
    if (!last) engine::Log::Warning("The time of the last offer does not read (\"" + stored + "\"); taken as 0");
    return UnixSecondsNow() - last.value_or(0);
}

bool cOfferPageRotation::TryShowAfterJetskiSelect(cGameManager& game) {
    if (SecondsSinceColdTime() < kColdTimeSeconds || PageCalls::Active(kWho, cPage::SHOP_SCREEN)) return false;
    if (!RandomShowRewardPage(game)) return false;
    StampColdTime();
    return true;
}

std::string cOfferPageRotation::TodayText() { return engine::Clock::Now().ToString(); }

bool cOfferPageRotation::ShownToday(std::string_view storedDate) {
    const std::optional<engine::DateTime> last = engine::DateTime::Parse(storedDate);
    if (!last) return false;
    // The stored text is a local wall-clock time; compare calendar dates only.
    return last->Date().Ticks() == engine::Clock::Now().Date().Ticks();
}

bool cOfferPageRotation::TryShowFreshman(cGameManager& game) {
    if (PageCalls::Active(kWho, cPage::CELEBRATION_SCREEN)) return false;
    if (!OffersUnlocked()) return false;

    const std::string stored =
        engine::PlayerPrefs::GetString(kFreshmanDialogKey, engine::DateTime::MinValue().ToString());
    if (ShownToday(stored)) return false;

    cScreenEventHelper* helper = Main::ScreenEventHelper.get();
    const cPage::ePage lastPage = helper ? helper->LastPage : cPage::NOT_SET;
    VmSDK::addEvent("screen-enter", "screen-iap", std::nullopt, engine::EnumToString(lastPage), std::nullopt,
                    std::nullopt, std::string("FRESHMAN_SCREEN_ENTER/NEWYEARBORUN/NEWYEARJETSKI"), std::nullopt,
                    std::nullopt, false);

    ShuffleOpenPage(game);

    if (const Record* record = Main::SaveDataPlayer(); record && !record->GetCharacterOwned(Enums::eCharacter::TAVI_IRON))
        PageCalls::Show(kWho, cPage::TAVI_IRON_CHEST_SCREEN);

    if (!AnyShown(game)) return false;

    engine::PlayerPrefs::SetString(kFreshmanDialogKey, TodayText());
    engine::PlayerPrefs::Save();
    return true;
}

bool cOfferPageRotation::RandomShowRewardPage(cGameManager& game) {
    if (!OffersUnlocked()) return false;
    ShuffleOpenPage(game);
    return AnyShown(game);
}

void cOfferPageRotation::ShuffleOpenPage(cGameManager& game) {
    for (int cycle = 0; cycle < kMaxCyclesPerCall; ++cycle) {
        if (PageCalls::Active(kWho, cPage::CELEBRATION_SCREEN)) return;
        if (!game.refreshAllPage) {
            game.isShowedFreshmanPage = false;
            game.isShowedBorunPage = false;
            game.isShowedJetskiPage = false;
            game.refreshAllPage = true;
            cGameManager::randomShow = engine::Random::Range(0, 6);
        }
        const int* order = Order(cGameManager::randomShow);
        for (int i = 0; i < 3; ++i) {
            bool& shown = ShownFlag(game, order[i]);
            if (shown) continue;
            if (ShowNumbered(order[i])) {
                shown = true;
                return;
            }
        }
        // The cycle is used up (or its remaining packs were bought).
        game.refreshAllPage = false;
        if (AllPacksReceived()) return;
    }
    engine::Log::Warning(std::string(kWho) + ": no offer page could be shown in " +
                         std::to_string(kMaxCyclesPerCall) + " cycles");
}

bool cOfferPageRotation::ShowFreshmanPage() {
    cPage::ePage page = cPage::FRESHMAN_SCREEN;
    const Record* record = Main::SaveDataPlayer();
    if (record && Setting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK)) {
        if (Setting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK)) return false;
        page = cPage::NATIONALDAY_CHEST_SCREEN;
    }
    HideTitleArea();
    PageCalls::Show(kWho, page);
    return true;
}

bool cOfferPageRotation::ShowNewYearBorunPage() {
    const Record* record = Main::SaveDataPlayer();
    if (record && Setting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK)) return false;
    HideTitleArea();
    if (!PageCalls::Active(kWho, cPage::CHARACTER_SELECT_SCREEN)) PageCalls::Show(kWho, cPage::CHARACTER_SELECT_SCREEN);
    PageCalls::Show(kWho, cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
    return true;
}

bool cOfferPageRotation::ShowNewYearJetskiPage() {
    const Record* record = Main::SaveDataPlayer();
    if (record && Setting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK)) return false;
    HideTitleArea();
    PageCalls::Show(kWho, cPage::NEW_YEAR_JETSKI_CHEST_SCREEN);
    return true;
}
