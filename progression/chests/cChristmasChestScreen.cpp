/*
 * Works out what the page shows and grants from preference keys. RefreshDay clears stale keys,
 * ReadPreferences copies them into the member arrays, and CanTake judges from those copies, so the
 * three have to run in that order. IsAnyChestCanGet follows it to drive the title badge, and
 * TakeChest follows it to check a press again before it marks the chest taken and hands it to the
 * chest-opening screen. OnEnable fills the chest definitions, runs the same refresh and paints the
 * four chests; OnDisable brings the title badge up to date.
 */
#include "progression/chests/cChristmasChestScreen.h"

#include <exception>
#include <string>

#include "activities/TessarDoubleDayData.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "core/utilities/LiveCheck.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/common/TessarSingleton.h"
#include "race/track/cTrackManager.h"

JETRACE_COMPONENT(cChristmasChestScreen)

using Enums::eChestType;

// The array index is the chest number used by the methods below, with A as 0. Both key arrays must
// keep the same order, because the reset and the read walk them with one index.
const std::array<const char*, cChristmasChestScreen::CHEST_COUNT> cChristmasChestScreen::kPieceKeys = {
    cTrackManager::saveJigsawAKey, cTrackManager::saveJigsawBKey, cTrackManager::saveJigsawCKey, cTrackManager::saveJigsawDKey};
const std::array<const char*, cChristmasChestScreen::CHEST_COUNT> cChristmasChestScreen::kTakenKeys = {
    saveGotRewardAKey, saveGotRewardBKey, saveGotRewardCKey, saveGotRewardDKey};

namespace {

constexpr const char* kWho = "cChristmasChestScreen";
constexpr const char* kLetters = "ABCD";

// Relies on the Christmas values of eChestType being consecutive: chest 2 becomes CHRISTMAS_A + 2.
eChestType ChestType(int chest) { return static_cast<eChestType>(static_cast<int>(eChestType::CHRISTMAS_A) + chest); }


// The day a moment belongs to: the days run from 05:00 to 05:00.
engine::DateTime GameDay(const engine::DateTime& t) {
    // 04:59 on the 10th shifts to 23:59 on the 9th and still counts as the 9th; 05:00 shifts to
    // midnight and starts the 10th.
    return t.AddTicks(-cChristmasChestScreen::RESET_HOUR * engine::DateTime::TicksPerHour).Date();
}

}  // namespace

void cChristmasChestScreen::DeclareFields(engine::FieldTable<cChristmasChestScreen>& f) {
    using S = cChristmasChestScreen;
    // The JSON names are built from the letter, so index 1 reads JigsawBImg, ChestBText,
    // ChestBImage and ChestBButton into slot 1 of the four arrays. The readers capture i by value
    // and so keep their own index however late they are called.
    for (int i = 0; i < CHEST_COUNT; ++i) {
        const std::string letter(1, kLetters[i]);
        f.Custom("Jigsaw" + letter + "Img", [i](S& s, const nlohmann::json& j, std::string& e) {
            return engine::JsonField<engine::ui::ObjectLink<engine::GameObject>>::Read(j, s.m_JigsawImg[static_cast<size_t>(i)], e);
        });
        f.Custom("Chest" + letter + "Text", [i](S& s, const nlohmann::json& j, std::string& e) {
            return engine::JsonField<engine::ui::ObjectLink<engine::ui::Text>>::Read(j, s.m_ChestText[static_cast<size_t>(i)], e);
        });
        f.Custom("Chest" + letter + "Image", [i](S& s, const nlohmann::json& j, std::string& e) {
            return engine::JsonField<engine::ui::ObjectLink<engine::ui::Image>>::Read(j, s.m_ChestImage[static_cast<size_t>(i)], e);
        });
        f.Custom("Chest" + letter + "Button", [i](S& s, const nlohmann::json& j, std::string& e) {
            return engine::JsonField<engine::ui::ObjectLink<engine::GameObject>>::Read(j, s.m_ChestButton[static_cast<size_t>(i)], e);
        });
    }
}

void cChristmasChestScreen::Initialise() {
    // Awake, OnAwake and OnEnable all lead here; the flag lets the registration and the link
    // lookup run once, whichever comes first.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::ChristmasChestScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    for (size_t i = 0; i < CHEST_COUNT; ++i) {
        // Links are resolved against the page's object up front; OnEnable and ShowChest then read
        // them through get(), which is given no object to resolve from.
        m_JigsawImg[i].Get(self);
        m_ChestText[i].Get(self);
        m_ChestImage[i].Get(self);
        m_ChestButton[i].Get(self);
    }
}

// ---------------------------------------------------------------- the day

void cChristmasChestScreen::ResetJigsawData() {
    // Writes the zeros without saving them; RefreshDay calls Save once the new date is stored too.
    for (size_t i = 0; i < CHEST_COUNT; ++i) {
        engine::PlayerPrefs::SetInt(kPieceKeys[i], 0);
        engine::PlayerPrefs::SetInt(kTakenKeys[i], 0);
    }
}

void cChristmasChestScreen::RefreshDay() {
    const engine::DateTime now = engine::Clock::Now();
    const std::string stored = engine::PlayerPrefs::GetString(saveHasRefreshedTimeOneDayKey, "");
    if (stored.empty()) {
        // The first look ever: the day starts now, nothing is cleared.
        engine::PlayerPrefs::SetString(saveHasRefreshedTimeOneDayKey, now.ToIsoString());
        engine::PlayerPrefs::Save();
        return;
    }
    const std::optional<engine::DateTime> last = engine::DateTime::Parse(stored);
    // An unreadable date (also one stored by an older build as locale text) means a new day.
    if (last && GameDay(*last) == GameDay(now)) return;
    // With the last reset stored at 03:00 on the 10th (day 9) and now at 06:00 on the 10th (day
    // 10), the calendar date is the same but the keys are cleared.
    ResetJigsawData();
    // Storing the moment itself is enough: GameDay reduces it to its day, so the next reset falls
    // due at the next 05:00 and not 24 hours from now.
    engine::PlayerPrefs::SetString(saveHasRefreshedTimeOneDayKey, now.ToIsoString());
    engine::PlayerPrefs::Save();
}

// Pieces counts different kinds, and which letters they are does not matter: with A and D it is 2,
// so chests 0 and 1 can be taken and chest 2, which needs 3, cannot.
bool cChristmasChestScreen::CanTake(int chest, int pieces, int taken) { return taken <= 0 && pieces >= chest + 1; }

void cChristmasChestScreen::ReadPreferences() {
    gotJigsawSum = 0;
    for (size_t i = 0; i < CHEST_COUNT; ++i) {
        getJigsawType[i] = engine::PlayerPrefs::GetInt(kPieceKeys[i], 0);
        gotReward[i] = engine::PlayerPrefs::GetInt(kTakenKeys[i], 0);
        // A kind adds one however high its stored value is: A at 3 and C at 1 give a sum of 2.
        if (getJigsawType[i] > 0) ++gotJigsawSum;
    }
}

bool cChristmasChestScreen::IsAnyChestCanGet() {
    // The reset comes before the read; the other way round, yesterday's pieces would still be in
    // the members and could light the badge.
    RefreshDay();
    ReadPreferences();
    for (int i = 0; i < CHEST_COUNT; ++i)
        if (CanTake(i, gotJigsawSum, gotReward[static_cast<size_t>(i)])) return true;
    return false;
}

void cChristmasChestScreen::RefreshTitleBadge() {
    cTitleScreen* title = Main::TitleScreen.get();
    engine::GameObject* button = title ? title->ChristmasButton() : nullptr;
    engine::Transform* badge = button ? button->transform().Find("Button_Sprite/CTA_Sprite") : nullptr;
    // The check runs only when a badge was found, so without the title's button this call neither
    // resets the day nor refreshes the members.
    if (badge) engine::SetActive(&badge->gameObject(), IsAnyChestCanGet());
}

// ---------------------------------------------------------------- the page

void cChristmasChestScreen::ShowChest(int chest, bool taken, bool canTake) {
    const auto i = static_cast<size_t>(chest);
    engine::ui::Image* image = m_ChestImage[i].get();
    engine::SetActive(m_ChestButton[i].get(), !taken && canTake);
    if (taken) {
        if (image) image->setColor(GREY);
        if (engine::ui::Text* text = m_ChestText[i].get()) text->setText(TAKEN_TEXT);
        return;
    }
    if (image) image->setColor(canTake ? originalColor : GREY);
    // The count shown is capped at what the chest needs: with 3 kinds collected, chest 1 reads 2/2
    // and chest 3 reads 3/4.
    const int needed = chest + 1;
    if (engine::ui::Text* text = m_ChestText[i].get())
        text->setText(std::to_string(std::min(gotJigsawSum, needed)) + "/" + std::to_string(needed));
}

void cChristmasChestScreen::OnEnable() {
    Initialise();
    gotJigsawSum = 0;
    for (auto& image : m_JigsawImg) engine::SetActive(image.get(), false);
    // An earlier showing may have left chest A grey. Remembering that grey would make chests that
    // can be taken look locked, so only another colour is kept. Chest A's colour serves all four.
    if (const engine::ui::Image* a = m_ChestImage[0].get(); a && a->color() != GREY) originalColor = a->color();
    FillChestDefinitions();
    RefreshDay();
    ReadPreferences();
    for (size_t i = 0; i < CHEST_COUNT; ++i) engine::SetActive(m_JigsawImg[i].get(), getJigsawType[i] > 0);
    for (int i = 0; i < CHEST_COUNT; ++i) {
        const int taken = gotReward[static_cast<size_t>(i)];
        // A chest marked taken without enough pieces is shown with its progress, grey and with its
        // button off. The button ends up active under the same condition that CanTake tests.
        const bool enough = gotJigsawSum >= i + 1;
        ShowChest(i, enough && taken > 0, enough);
    }
}

void cChristmasChestScreen::OnDisable() { RefreshTitleBadge(); }

void cChristmasChestScreen::FillChestDefinitions() {
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (!metagame) return;
    try {
        const auto& rows = TessarSingleton<TessarDoubleDayData>::Instance().CusumeData();
        if (rows.size() < CHEST_COUNT) return;
        for (int i = 0; i < CHEST_COUNT; ++i) {
            cChestData* chest = metagame->GetChestData(ChestType(i));
            if (!chest) continue;
            const TessarDoubleDayData::TessarDoubleDayLoginData& row = rows[static_cast<size_t>(i)];
            if (row.type == TessarPurchaseType::Coins) {
                chest->SetCoinsAmount(row.count);
                // The other currency is zeroed so that a definition that held gems before does not
                // pay both.
                chest->SetGemsAmount(0);
            } else if (row.type == TessarPurchaseType::Diamonds) {
                chest->SetGemsAmount(row.count);
                chest->SetCoinsAmount(0);
            }
            // This also runs for a row that is neither coins nor diamonds: such a chest keeps the
            // amounts it had but still loses its cards.
            chest->m_CardsAmount = 0;
            chest->m_Type = ChestType(i);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + "===SetChesetData错误 ");
    }
}

bool cChristmasChestScreen::TakeChest(int chest) {
    if (chest < 0 || chest >= CHEST_COUNT) return false;
    RefreshDay();
    ReadPreferences();
    // All the objects needed for the opening are fetched before anything is written, so a missing
    // one leaves the chest untaken.
    auto* record = Main::SaveDataPlayer();
    cChestsScreen* chests = LiveCheck::Need(Main::ChestsScreen, kWho, "ChestsScreen");
    cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager");
    // The button may be pressed twice before the page hides, or on a page shown before the day
    // turned: the chest is granted only when it can still be taken.
    if (!CanTake(chest, gotJigsawSum, gotReward[static_cast<size_t>(chest)]) || !record || !chests || !game) return false;
    // Written before the page is hidden, because OnDisable recomputes the badge from these keys
    // and must find this chest taken. The stored value runs from 1 to 4, but readers only test
    // whether it is above 0.
    engine::PlayerPrefs::SetInt(kTakenKeys[static_cast<size_t>(chest)], chest + 1);
    engine::PlayerPrefs::Save();
    if (PageCalls::Active(kWho, cPage::CHRISTMAS_CHEST_SCREEN)) PageCalls::Hide(kWho, cPage::CHRISTMAS_CHEST_SCREEN);
    game->m_State = cGameManager::CHRISTMAS_SCREEN;
    // OpenChest is told the slot and not the chest, so the chest has to be in the slot first.
    record->PutChestInSlot(Enums::eChestSlot::SLOT_CHRISTMAS, ChestType(chest), record->IslandSelected());
    chests->OpenChest(Enums::eChestSlot::SLOT_CHRISTMAS, Enums::eChestSource::BUY);
    return true;
}
