/*
 * Runs the title page: its buttons, offers, tutorial prompts, vitality counter, island switching
 * and gift box. Refresh sets the buttons from the save record, while Update does what depends on
 * time; whichever first finds the page builds the run-time buttons, and m_bBuilt keeps that to
 * once. The page's objects are kept in references that stay empty until then, so users test them.
 * An island switch starts m_fTransitionTimer, which holds back most of Update until it runs out.
 * RefreshBossMode leaves the boss race due in the race manager, where Update reads it to settle
 * the play mode.
 */
#include "progression/title/cTitleScreen.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "activities/TessarDoubleDayData.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "core/ui/TutorialButtons.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"
#include "engine/utilities/Random.h"
#include "platform/adverts/cAdvertsManager.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraAnimations.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/chests/cChristmasChestScreen.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/islands/cIslandManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/TessarGameCommonMain.h"
#include "publisher/common/TessarSingleton.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/cRaceManager.h"

namespace {

using Enums::eFTUETypes;
using Enums::eIsland;
using Setting = cSaveDataComponent_Player::ePlayerSettings;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

constexpr const char* kVitalityTemplate = "Tessar/Prefabs/Vitalitys_Button";
constexpr const char* kGiftBoxHolderTemplate = "Tessar/Prefabs/TessarVideoADHolder";
constexpr const char* kGiftBoxStart = "giftBoxWithBalloon_Start";
constexpr const char* kGiftBoxLoop = "giftBoxWithBalloon_Loop2";
// The page's own frame: the scene paths below it name where the run-time buttons go.
constexpr const char* kPageFrame = "Content/SafeArea/";

// This asks for the object's own switch, so an object switched on under a hidden parent still
// counts as shown.
bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }

bool Complete(const Record& record, eFTUETypes step) { return record.IsFTUETypeComplete(step); }

// Offer buttons, automatic dialogs and the gift box come after the tutorial's second race and
// the races the daily reward waits for.
bool OffersUnlocked(const Record& record) {
    // Both conditions are needed. With a threshold of 5, a player who has done the tutorial race
    // but has 4 races in all gets no offers yet.
    return Complete(record, eFTUETypes::COMPETITIVE_RACING_02) &&
           record.NumberOfRaces() >= cTweakablesManager::RegisteredOrDefaults().m_NumberOfRacesBeforeDailyPlay;
}

using TutorialButtons::SetAttention;
using TutorialButtons::SetSorting;

void SetInteractable(engine::GameObject* button, bool on) {
    // The engine button is looked for on the object itself, not on its children; an object without
    // one is left alone.
    if (engine::ui::Button* b = button ? button->GetComponent<engine::ui::Button>() : nullptr) b->setInteractable(on);
}

// A date-time stored as text in the preferences, culture-free (ISO form). An unreadable text
// counts as absent and is logged.
std::optional<engine::DateTime> StoredDate(const char* key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key);
    // An unreadable text is not removed here. The caller replaces it, as LoadGiftBoxCount does by
    // storing the present time.
    if (std::optional<engine::DateTime> date = engine::DateTime::Parse(text)) return date;
    engine::Log::Warning(std::string("The date \"") + text + "\" stored under " + key + " is unreadable; it counts as none");
    return std::nullopt;
}

// StoredDate parses what is written here, so the two have to keep to the same text form.
void StoreDate(const char* key, const engine::DateTime& date) { engine::PlayerPrefs::SetString(key, date.ToIsoString()); }

}  // namespace

void cTitleScreen::Awake() {
    Main::TitleScreen = this;
    Main::ClassInitialised(this);
    // Ownership is both the condition and the result, so the grant happens once per save. The
    // unlock is marked as shown at the same time, so it counts as already announced.
    if (Record* record = Main::SaveDataPlayer(); record && !record->GetIslandOwned(eIsland::RUKO)) {
        record->SetCharacterOwned(true, Enums::eCharacter::RUKO);
        record->SetIslandOwned(true, eIsland::RUKO);
        record->SetIslandUnlockShown(true, eIsland::RUKO);
    }
    if (cGameManager* game = Main::GameManager.get()) m_bDisplayJetskiSelectCTA = game->FindJetskiReadyToUpgrade() != Enums::eJetski::NOT_SET;
    RecalculateNewJetskiViewedIcon();
}

// ---------------------------------------------------------------- the page and its buttons

cPage* cTitleScreen::Page() const {
    // Null until the UI manager exists and holds the page, so callers test the result before using
    // it.
    const cUIManager* ui = Main::UIManager.get();
    return ui ? ui->TryGetPage(cPage::TITLE_SCREEN) : nullptr;
}

engine::GameObject* cTitleScreen::FindOnPage(engine::ObjectRef<engine::GameObject>& found, const char* path) {
    // The reference is both cache and result: the search is repeated while it is empty and skipped
    // once it is filled. The path is taken from below kPageFrame.
    if (!found)
        if (const cPage* page = Page())
            if (engine::Transform* t = page->transform().Find(std::string(kPageFrame) + path)) found = &t->gameObject();
    return found.get();
}

engine::GameObject* cTitleScreen::PageButton(int buttonId) {
    // Searches the whole page, hidden buttons included, and takes the first with the id. Nothing
    // is cached here, so callers used often keep the result.
    if (const cPage* page = Page())
        for (cButton* b : page->GetComponentsInChildren<cButton>(true))
            if (static_cast<int>(b->m_Button) == buttonId) return &b->gameObject();
    return nullptr;
}

engine::GameObject* cTitleScreen::CharacterSelectPointer() {
    return FindOnPage(m_CharacterSelectPointer, "CharacterSelectEnterButton/FTUEPointer");
}

engine::GameObject* cTitleScreen::ChristmasButton() {
    if (!m_Christmas_ButtonGO) m_Christmas_ButtonGO = PageButton(cButton::CHRISTMAS_SCREEN_ENTER);
    return m_Christmas_ButtonGO.get();
}

cRaceTypeButton* cTitleScreen::RaceTypeButton() {
    if (!m_RaceTypeButton)
        if (const cPage* page = Page()) m_RaceTypeButton = page->GetComponentInChildren<cRaceTypeButton>(true);
    return m_RaceTypeButton.get();
}

// The run-time buttons, once the page exists. A missing template or place skips only its button.
void cTitleScreen::BuildRunTimeButtons(cPage& page) {
    // Set before the work, so a button whose template or place is missing is not tried again on
    // the next frame.
    m_bBuilt = true;
    engine::Transform& root = page.transform();
    // The parent is set before the sibling index, because the index counts among the new parent's
    // children. Rotation and scale are then reset, so the template's own values do not carry over.
    // A missing parent path gives null and leaves the button where it was.
    auto place = [&root](engine::GameObject& button, const char* parentPath, int sibling) -> engine::Transform* {
        engine::Transform* parent = root.Find(std::string(kPageFrame) + parentPath);
        if (!parent) return nullptr;
        button.transform().SetParent(parent, false);
        button.transform().SetSiblingIndex(sibling);
        button.transform().setLocalEulerAngles({0, 0, 0});
        button.transform().setLocalScale({1, 1, 1});
        return parent;
    };
    // The vitality counter, unless the channel plays without vitality.
    if (!ChannelInfo::INSTANCE().IS_Remove_Vitalitys())
        if (std::shared_ptr<const nlohmann::json> tree = engine::Resources::LoadJson(kVitalityTemplate))
            if (engine::GameObject* counter = engine::Prefab::Instantiate(*tree, nullptr, kVitalityTemplate)) {
                m_VitalityButtonGO = counter;
                place(*counter, "Frame/Top/Left", 2);
                auto text = [counter](const char* path) -> engine::ui::Text* {
                    engine::Transform* t = counter->transform().Find(path);
                    return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
                };
                // A text that is already set is kept; only an empty reference is filled from the
                // new counter.
                if (!remainVitalitysText) remainVitalitysText = text("Button_Sprite/Remain_Bg/Remain_Text");
                if (!Timer_Text) Timer_Text = text("Button_Sprite/Timer_BG/Timer_Text");
            }
    // The publisher's activity buttons go in the right column.
    if (TessarGameCommonMain* publisher = TessarGameCommonMain::Instance.get())
        if (engine::Transform* column = root.Find(std::string(kPageFrame) + "Frame/Top/Right/Vertical_Buttons")) {
            // Both sides get the same column, so the publisher's left-hand buttons land on the
            // right as well. The parents are handed over before AddBtn asks for the buttons that
            // go into them.
            if (TessarBtnManage* buttons = publisher->BtnManage()) {
                buttons->AddParentTransform(TessarBtnManage::LeftParent, *column);
                buttons->AddParentTransform(TessarBtnManage::RightParent, *column);
            }
            publisher->AddBtn("MainUI");
        }
    // The offer buttons and the mode switch are the page's own.
    freshmanGO = PageButton(cButton::FRESHMAN_SCREEN_ENTER);
    // Called for its cache: RefreshDoubleDayButton reads the stored reference alone and does
    // nothing while it is empty.
    ChristmasButton();
    m_NewYearBorun_ButtonGO = PageButton(cButton::NEWYEAR_SCREEN_BORUN);
    m_NewYearJetski_ButtionGO = PageButton(cButton::NEWYEAR_SCREEN_JETSKI);
    if (!m_InfiniteButtonGO) m_InfiniteButtonGO = PageButton(cButton::OPEN_INFINITE_MODE);
    if (!m_RaceButtonGO) m_RaceButtonGO = PageButton(cButton::OPEN_RACE_MODE);
    // The switch starts on the race half.
    isInfiniteMode = false;
    // This state lasts until Refresh gets as far as hiding both halves, which it does whenever
    // there is a record.
    engine::SetActive(m_InfiniteButtonGO.get(), false);
    engine::SetActive(m_RaceButtonGO.get(), true);
    m_PlayButton = PageButton(cButton::TITLE_SCREEN_PLAY);
    m_JetskiButton = PageButton(cButton::TITLE_TO_JETSKI_UPGRADES_ENTER);
    m_ChestButton = PageButton(cButton::CHESTS_SCREEN_ENTER);
    m_VideoButton = PageButton(cButton::VIDEO_GALLERY_SHOW);
    tessarVideoAD_ButtonGO = PageButton(cButton::TESSAR_VIDEO_AD_WATCH);
    // New-year packs not received: one of the two buttons at a time.
    const Record* record = Main::SaveDataPlayer();
    if (record && record->GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK)) engine::SetActive(m_NewYearBorun_ButtonGO.get(), false);
    if (record && record->GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK)) engine::SetActive(m_NewYearJetski_ButtionGO.get(), false);
    const bool borun = engine::Random::value() >= 0.5f;
    if (m_NewYearBorun_ButtonGO && m_NewYearJetski_ButtionGO) {
        engine::SetActive(m_NewYearBorun_ButtonGO.get(), borun);
        engine::SetActive(m_NewYearJetski_ButtionGO.get(), !borun);
    }
    engine::SetActive(tessarVideoAD_ButtonGO.get(), false);
    // The count has to be loaded before the test below: once the day's videos are used up, no gift
    // box is created.
    LoadGiftBoxCount();
    if (watchVideoADTimes < kVideosADay && !tessarVideoADHolderGO)
        if (std::shared_ptr<const nlohmann::json> tree = engine::Resources::LoadJson(kGiftBoxHolderTemplate))
            if (engine::GameObject* holder = engine::Prefab::Instantiate(*tree, nullptr, kGiftBoxHolderTemplate)) {
                tessarVideoADHolderGO = holder;
                videoADAnim = holder->GetComponentInChildren<engine::Animation>(true);
                // Hidden until UpdateGiftBox finds a video ready and brings it out.
                holder->SetActive(false);
            }
}

// The day's gift-box count: a new calendar day (a later year, or a later day of the year)
// starts it again at 0.
void cTitleScreen::LoadGiftBoxCount() {
    const engine::DateTime now = engine::Clock::Now();
    std::optional<engine::DateTime> stored = StoredDate(saveWatchVideoDateTimeKey);
    // With nothing stored, now becomes the stored date, so the test below finds no new day and the
    // count is read with its default of 0.
    if (!stored) {
        StoreDate(saveWatchVideoDateTimeKey, now);
        stored = now;
    }
    // The year is tested by itself because day 1 of a new year is not greater than day 365 of the
    // last. A clock set back to an earlier day of the same year keeps the count.
    if (now.Year() > stored->Year() || now.DayOfYear() > stored->DayOfYear()) {
        watchVideoADTimes = 0;
        engine::PlayerPrefs::SetInt(saveWatchVideoTimesKey, 0);
        StoreDate(saveWatchVideoDateTimeKey, now);
    }
    // Read last, so it picks up the 0 written for a new day.
    watchVideoADTimes = engine::PlayerPrefs::GetInt(saveWatchVideoTimesKey, 0);
}

// ---------------------------------------------------------------- tutorial prompts

void cTitleScreen::ClearFTUE() {
    // COUNT stands for no prompt at all, and Update accepts swipes in that state alone.
    m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    m_bPlayButtonHighlighted = false;
    for (engine::GameObject* button : {m_JetskiButton.get(), m_PlayButton.get()}) {
        SetSorting(button, false);
        SetAttention(button, false);
    }
}

void cTitleScreen::TurnOffWorldCTAs() { m_bWorldCTAsShown = false; }

namespace {
// Where an island switch leads. OWNED looks like PREVIOUS on screen: it uses the same camera
// animation and the same transition page.
enum class eSwitch { PREVIOUS, NEXT, OWNED };
}  // namespace

// The one sequence behind all three moves: change the island, start the camera's way out, drop the
// markers and the voice, show the transition page, and last start the timer that holds Update
// back. A missing manager or camera skips its own part and the rest still runs.
static void SwitchIsland(cTitleScreen& title, eSwitch to) {
    if (cIslandManager* islands = Main::IslandManager.get()) {
        if (to == eSwitch::NEXT)
            islands->MoveToNextTitleScreenIsland();
        else if (to == eSwitch::PREVIOUS)
            islands->MoveToPreviousTitleScreenIsland();
        else
            islands->MoveToPreviousUnlockedIsland();
    }
    const cCamera* camera = Main::Camera.get();
    if (cCameraAnimations* animations = camera ? camera->m_TitleCameraAnimation.get() : nullptr) {
        if (to == eSwitch::NEXT)
            animations->PlayTitleTransitionRightOut();
        else
            animations->PlayTitleTransitionLeftOut();
    }
    title.TurnOffWorldCTAs();
    if (cAudioManager* audio = Main::AudioManager.get()) audio->StopVO();
    if (cUIManager* ui = Main::UIManager.get())
        ui->ShowPage(to == eSwitch::NEXT ? cPage::TITLE_TRANSITION_REVERSE_SCREEN : cPage::TITLE_TRANSITION_SCREEN);
    // Until this runs out Update returns before it reads swipes, so a second swipe cannot start
    // another switch on top of this one.
    title.m_fTransitionTimer = title.m_fTimeoutDuration;
}

void cTitleScreen::MoveLeft() { SwitchIsland(*this, eSwitch::PREVIOUS); }
void cTitleScreen::MoveRight() { SwitchIsland(*this, eSwitch::NEXT); }
void cTitleScreen::MoveToUnlocked() { SwitchIsland(*this, eSwitch::OWNED); }

void cTitleScreen::ShowPlayButtonFTUE() {
    m_bPlayButtonHighlighted = true;
    SetSorting(m_PlayButton.get(), true);
    SetAttention(m_PlayButton.get(), true);
}

void cTitleScreen::ShowNewJetskiFTUE() {
    Record* record = Main::SaveDataPlayer();
    if (!record) return;
    // With another jetski than the first already equipped there is nothing to teach: the step is
    // completed at once and the play button is highlighted in place of the jetski button.
    if (record->JetskiEquipped() != Enums::eJetski::JETSKI_1) {
        ShowPlayButtonFTUE();
        record->SetFTUETypeComplete(eFTUETypes::SELECT_NEW_JETSKI, true);
        // The record gets the new loadout offset before the AI manager refreshes its score offset,
        // and the save comes after both changes to the record.
        record->SetAIJetskiLoadoutOffset(cTweakablesManager::RegisteredOrDefaults().m_AILoadoutAfterWin);
        if (cAIDifficultyManager* ai = Main::AIDifficultyManager.get()) ai->RefreshScoreOffset();
        if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
        return;
    }
    // An active prompt also switches off island swipes in Update.
    m_ActiveFTUE = eFTUETypes::SELECT_NEW_JETSKI;
    // All page buttons but the jetski one are locked, which leaves it as the way on. The game
    // objects are compared by address, so a jetski button that was not found would match none of
    // them.
    if (cPage* page = Page())
        for (cButton* b : page->GetComponentsInChildren<cButton>(true)) SetInteractable(&b->gameObject(), &b->gameObject() == m_JetskiButton.get());
    SetSorting(m_JetskiButton.get(), true);
    SetAttention(m_JetskiButton.get(), true);
}

void cTitleScreen::ShowInfiniteButtonFTUE() {
    // This locks the play button too, which is why ClearInfiniteModeButtonFTUEAndPlay has to make
    // it pressable again.
    if (cPage* page = Page())
        for (cButton* b : page->GetComponentsInChildren<cButton>(true)) SetInteractable(&b->gameObject(), false);
    isInfiniteMode = false;
    SetSorting(m_InfiniteButtonGO.get(), true);
    if (engine::GameObject* race = m_RaceButtonGO.get()) {
        SetInteractable(race, true);
        SetAttention(race, true);
    }
}

void cTitleScreen::ClearInfiniteModeButtonFTUEAndPlay() {
    // Only the infinite mode's own prompt is ended; another one that is active, such as
    // SELECT_NEW_JETSKI, keeps its state.
    if (m_ActiveFTUE == Enums::eFTUETypes::INFINITE_MODE_INTRODUCTION) m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    SetSorting(m_InfiniteButtonGO.get(), false);
    SetAttention(m_InfiniteButtonGO.get(), false);
    SetAttention(m_RaceButtonGO.get(), false);
    SetInteractable(m_PlayButton.get(), true);
    ShowPlayButtonFTUE();
}

void cTitleScreen::RecalculateNewJetskiViewedIcon() {
    const auto* record = Main::SaveDataPlayer();
    // Cleared before the record is tested, so without a record the marker is off rather than left
    // over.
    m_bDisplayJetskiSelectNEWCTA = false;
    if (!record) return;
    // Index 0 is not examined. The loop ends at the first jetski that is owned but not yet viewed,
    // since one is enough for the marker.
    for (int i = 1; i < static_cast<int>(Enums::eJetski::COUNT) && !m_bDisplayJetskiSelectNEWCTA; ++i) {
        const auto jetski = static_cast<Enums::eJetski>(i);
        m_bDisplayJetskiSelectNEWCTA = record->IsJetskiOwned(jetski) && !record->GetJetskiViewed(jetski);
    }
}

void cTitleScreen::SetPlayerButtonImage(bool isInfinite) { m_bPlayButtonShowsInfinite = isInfinite; }

// ---------------------------------------------------------------- refresh

void cTitleScreen::Refresh() {
    ++m_nRefreshCount;
    // Comes before the test of the record, so the page gets its buttons even when there is no save
    // record.
    if (cPage* page = Page(); page && !m_bBuilt) BuildRunTimeButtons(*page);
    Record* record = Main::SaveDataPlayer();
    if (!hasRefreshed) {
        hasRefreshed = true;
        // Runs once, before the count is first read for the text below.
        Main::InitVitalityData();
        if (record && remainVitalitysText)
            remainVitalitysText->setText(std::to_string(record->Vitalitys()) + "/" + std::to_string(record->MaxVitalitys()));
        m_nShownSeconds = -2;  // the next frame writes the count and countdown again
    }
    // RefreshOfferButtons and RefreshBossMode dereference the record without a test, so this
    // return is what guards them.
    if (!record) return;
    RefreshOfferButtons();
    // The mode switch stays hidden: the title offers no infinite mode.
    if (Complete(*record, eFTUETypes::COMPETITIVE_RACING_02) && !Complete(*record, eFTUETypes::INFINITE_MODE_INTRODUCTION))
        isInfiniteMode = false;
    engine::SetActive(m_InfiniteButtonGO.get(), false);
    engine::SetActive(m_RaceButtonGO.get(), false);
    // The step is marked done without having been shown, as both buttons of the mode switch have
    // just been hidden. The branch above no longer applies after that.
    record->SetFTUETypeComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION, true);
    // The character marker shows after a short delay while it has something to say.
    m_bShouldShowCharSelectCTA = false;
    const bool racing2 = Complete(*record, eFTUETypes::COMPETITIVE_RACING_02);
    const bool cta = record->CharacterSelectCTA();
    // Before the second race the record's own flag decides alone; after it the marker also shows
    // until CHARACTER_CTA is complete. 0.5 starts a half-second delay that Update counts down, and
    // -1 means no marker, because Update counts only values above 0.
    m_fCharSelectCTA_DelayTimer = (!racing2 && cta) || (racing2 && (!Complete(*record, eFTUETypes::CHARACTER_CTA) || cta)) ? 0.5f : -1.0f;
    cChestsScreen* chests = Main::ChestsScreen.get();
    // CheckChestMarker can turn the marker on but not off, so it goes off through this call, when
    // the chests screen no longer asks for it.
    SetChestButtonCTA(chests && chests->DisplayChestButtonCTA(), true);
    RefreshBossMode();
    engine::SetActive(m_VideoButton.get(), false);
    if (cChristmasChestScreen* christmas = Main::ChristmasChestScreen.get()) christmas->RefreshTitleBadge();
}

void cTitleScreen::RefreshOfferButtons() {
    Record& record = *Main::SaveDataPlayer();
    const bool starter = record.GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_STARTER_PACK);
    const bool nationalDay = record.GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK);
    // RefreshNewYearButtons makes the same test before it switches anything, otherwise it would
    // bring these buttons back on the next frame.
    if (!OffersUnlocked(record)) {
        engine::SetActive(freshmanGO.get(), false);
        engine::SetActive(m_NewYearBorun_ButtonGO.get(), false);
        engine::SetActive(m_NewYearJetski_ButtionGO.get(), false);
    } else {
        if (engine::GameObject* freshman = freshmanGO.get()) {
            // A failure while choosing the tip's picture is logged and goes no further, so the
            // button itself is still shown below.
            try {
                engine::Transform* tip = freshman->transform().Find("Button_Sprite/Tip/Button_Sprite");
                engine::ui::Image* image = tip ? tip->gameObject().GetComponent<engine::ui::Image>() : nullptr;
                const cNationaldayChestScreen* screen = Main::NationaldayChestScreen.get();
                // The picture depends on what has been received. Starter pack yes and national-day
                // pack no gives this one; starter pack no and no openings left over gives the
                // next. In the other cases the tip keeps the picture it had.
                if (image && starter && !nationalDay) image->setSprite("ui/dialogs/NationalDay/rm");
                if (image && !starter && screen && screen->SurplusOpenTimes() < 1) image->setSprite("Tessar/Textures/Freshman/th");
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(e.what()) + "设置新手礼包提示按钮出错");
            }
            engine::SetActive(freshman, true);
        }
        const bool newYearReceived = record.GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK) ||
                                     record.GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK);
        // One draw decides both buttons, so exactly one of them shows; RefreshNewYearButtons then
        // makes them take turns.
        if (!newYearReceived && m_NewYearBorun_ButtonGO && m_NewYearJetski_ButtionGO) {
            const float r = engine::Random::value();
            engine::SetActive(m_NewYearBorun_ButtonGO.get(), r <= 0.5f);
            engine::SetActive(m_NewYearJetski_ButtionGO.get(), r > 0.5f);
        }
    }
    // Has to come after the branches above, which show the button whatever has been received. With
    // both packs received it goes off again.
    if (starter && nationalDay) engine::SetActive(freshmanGO.get(), false);
}

void cTitleScreen::RefreshBossMode() {
    const Record& record = *Main::SaveDataPlayer();
    const eIsland island = record.TitleIslandSelected();
    const int i = static_cast<int>(island);
    // A boss is due when house and props of the shown island are both at level 4 and the next
    // island's boss is unbeaten: island 2 asks about boss 3. TAVI has no such boss, and the range
    // tests on i keep the cast below on a real island.
    const bool built = record.GetIslandHouseUpgradeLevel(island) == 4 && record.GetIslandPropsUpgradeLevel(island) == 4;
    const bool bossDue = built && island != eIsland::TAVI && i >= 0 && i + 1 < static_cast<int>(eIsland::COUNT) &&
                         !record.IsBossDefeated(static_cast<eIsland>(i + 1));
    cRaceManager* race = Main::RaceManager.get();
    cRaceTypeButton* button = RaceTypeButton();
    if (bossDue) {
        if (race) race->m_ActiveBossRace = static_cast<eIsland>(i + 1);
        isInfiniteMode = false;
        SetPlayerButtonImage(false);
        SetSorting(m_PlayButton.get(), true);
        SetAttention(m_PlayButton.get(), true);
        // The boss race is next: no special race type on offer.
        if (button) {
            // Called first because the countdown it is to find is read and hidden just below.
            button->FindParts();
            button->gameObject().SetActive(false);
            if (cRaceTypeCountdown* countdown = button->m_Countdown.get()) countdown->gameObject().SetActive(false);
        }
        return;
    }
    if (button) button->Refresh();
    // The play button is touched only on the way out of boss mode. If no boss race was set,
    // attention given to it by a tutorial prompt stays.
    if (race && race->m_ActiveBossRace != eIsland::NONE) {
        race->m_ActiveBossRace = eIsland::NONE;
        SetSorting(m_PlayButton.get(), true);
        SetAttention(m_PlayButton.get(), false);
    }
}

void cTitleScreen::SetChestButtonCTA(bool shown, bool attention) {
    // The marker and the raised state are kept apart: with shown true and attention false the
    // marker is on but the button is not raised above the page.
    m_bChestButtonCTAShown = shown;
    const bool raised = shown && attention;
    if (raised == m_bChestButtonRaised) return;  // the controller is swapped only on a change
    m_bChestButtonRaised = raised;
    SetSorting(m_ChestButton.get(), raised);
    SetAttention(m_ChestButton.get(), raised);
}

// ---------------------------------------------------------------- each frame

std::string cTitleScreen::CountdownText(float seconds) {
    // The argument is the time already passed, not the time left: 125.5 of 600 seconds leaves
    // 474.5, which is 7 whole minutes and 54 whole seconds, "07:54". Beyond the period the rest is
    // held at 0 and the text is "00:00".
    const double rem = std::max(0.0, kVitalityPeriod - static_cast<double>(seconds));
    const int m = static_cast<int>(std::floor(rem / 60.0));
    const int s = static_cast<int>(std::floor(std::fmod(rem, 60.0)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    return text;
}

// Adds the frame's seconds while vitality is below the maximum; at 600 a point is gained and
// stored with the time it came. True when a point came.
bool cTitleScreen::RegenerateVitality(float seconds) {
    Record* record = Main::SaveDataPlayer();
    if (!record) return false;
    // At full vitality the timer is held at 0, so the first point spent starts a whole period, not
    // one already partly used.
    if (record->Vitalitys() >= record->MaxVitalitys()) {
        cGlobalData::setVitalitysTimer(0.0f);
        return false;
    }
    const float t = cGlobalData::vitalitysTimer() + seconds;
    // A timer at 599.9 and a frame of 0.2 seconds pass 600: a point comes and the timer restarts
    // at 0, the extra 0.1 being dropped. One call gives one point at most, however many seconds it
    // is handed.
    if (t < static_cast<float>(kVitalityPeriod)) {
        cGlobalData::setVitalitysTimer(t);
        return false;
    }
    cGlobalData::setVitalitysTimer(0.0f);
    record->SetVitalitys(record->Vitalitys() + 1);
    // The count also goes into the preferences, beside the moment it changed. That moment is
    // universal time in Unix seconds, so a change of time zone does not shift it.
    engine::PlayerPrefs::SetInt(cGlobalData::saveVitalitysKey, record->Vitalitys());
    engine::PlayerPrefs::SetString(cGlobalData::reduceVitalityTimeKey, engine::NumberText::FormatDouble(engine::Clock::UtcNow().ToUnixSeconds()));
    return true;
}

void cTitleScreen::ShowVitality() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const bool full = record->Vitalitys() >= record->MaxVitalitys();
    // The texts change once a second: the rest of the frames write nothing.
    const int shown = full ? -1 : static_cast<int>(std::floor(kVitalityPeriod - cGlobalData::vitalitysTimer()));
    // Full vitality is written as -1 here, which no running countdown reaches. The count is
    // compared as well, because it can change within the same second. The -2 that Refresh stores
    // matches neither case and forces a rewrite.
    if (shown == m_nShownSeconds && record->Vitalitys() == m_nShownVitality) return;
    m_nShownSeconds = shown;
    m_nShownVitality = record->Vitalitys();
    if (engine::ui::Text* timer = Timer_Text.get()) {
        // The holder is the text's parent, the timer's background in the template, so both
        // disappear at full vitality. A text without a parent is hidden by itself.
        engine::GameObject* holder = timer->transform().parent() ? &timer->transform().parent()->gameObject() : &timer->gameObject();
        engine::SetActive(holder, !full);
        if (!full) timer->setText(CountdownText(cGlobalData::vitalitysTimer()));
    }
    // A full counter reads "满了" (full) in place of the two numbers.
    if (engine::ui::Text* count = remainVitalitysText.get())
        count->setText(full ? std::string("满了") : std::to_string(record->Vitalitys()) + "/" + std::to_string(record->MaxVitalitys()));
}

void cTitleScreen::CheckChestMarker(float seconds) {
    // The chests screen is asked every 2 seconds instead of each frame, and the answer can only
    // switch the marker on.
    m_fChestButtonCTATimer -= seconds;
    if (m_fChestButtonCTATimer <= 0.0f) {
        m_fChestButtonCTATimer = 2.0f;
        cChestsScreen* chests = Main::ChestsScreen.get();
        if (!m_bChestButtonCTAShown && chests && chests->DisplayChestButtonCTA()) m_bChestButtonCTAShown = true;
    }
    const Record* record = Main::SaveDataPlayer();
    // Runs each frame, yet touches the button only when its raised state changes. Before
    // SELECT_NEW_JETSKI is complete the marker can be on, but the button is not raised.
    SetChestButtonCTA(m_bChestButtonCTAShown, record && Complete(*record, eFTUETypes::SELECT_NEW_JETSKI));
}

void cTitleScreen::Update() {
    cUIManager* ui = Main::UIManager.get();
    cPage* page = Page();
    const bool active = ui && page && ui->IsPageActive(cPage::TITLE_SCREEN);
    if (!active) {
        // The page has gone while the gift box was up or still waiting, so both of its parts are
        // hidden. Clearing m_bWasActive makes the next visit arm it again.
        if (canRefreshAD || Shown(tessarVideoAD_ButtonGO.get()) || Shown(tessarVideoADHolderGO.get())) {
            engine::SetActive(tessarVideoAD_ButtonGO.get(), false);
            engine::SetActive(tessarVideoADHolderGO.get(), false);
            canRefreshAD = false;
            m_bWasActive = false;
        }
        // Nothing more to do until the page is shown again.
        if (ui && !canRefreshAD && !Shown(tessarVideoAD_ButtonGO.get()) && !Shown(tessarVideoADHolderGO.get()))
            ui->IdleUntilShown(*this, {cPage::TITLE_SCREEN});
        return;
    }
    if (!m_bWasActive) {
        m_bWasActive = true;
        // Arms one showing of the gift box; UpdateGiftBox takes it back when it uses it.
        canRefreshAD = true;
    }
    // This may run before the first Refresh, and the code below relies on the buttons having been
    // looked up.
    if (!m_bBuilt) BuildRunTimeButtons(*page);
    const float dt = engine::Time::deltaTime();
    CheckChestMarker(dt);
    // A timer set to -1 by Refresh does not enter here, so the character marker stays off.
    if (m_fCharSelectCTA_DelayTimer > 0.0f) {
        m_fCharSelectCTA_DelayTimer -= dt;
        if (m_fCharSelectCTA_DelayTimer <= 0.0f) m_bShouldShowCharSelectCTA = true;
    }
    // An island switch blocks the rest for a second.
    if (m_fTransitionTimer > 0.0f) {
        m_fTransitionTimer -= dt;
        return;
    }
    cGameManager* game = Main::GameManager.get();
    const bool transitioning = ui->IsTransitioning() || (game && game->IsTransitioning());
    // A swipe counts only with no prompt active, neither the UI nor the game in transition, and
    // the game in its title state.
    if (m_ActiveFTUE == eFTUETypes::COUNT && !transitioning && game && game->m_State == cGameManager::TITLE_SCREEN)
        if (cInputManager* input = Main::InputManager.get()) {
            const cInputManager::eSwipe swipe = input->GetHorizontalSwipe();
            if (swipe == cInputManager::RIGHT) MoveRight();
            else if (swipe == cInputManager::LEFT) MoveLeft();
        }
    // The timer was not running a few lines above, so if it is now, a swipe has just started a
    // switch; the rest of this frame is left out as well.
    if (m_fTransitionTimer > 0.0f) return;
    // Before ShowVitality, so a point gained now is on screen in the same frame.
    RegenerateVitality(dt);
    ShowVitality();
    const cRaceManager* race = Main::RaceManager.get();
    // A boss race hides both halves of the mode switch and forces race mode. Otherwise the half
    // that is visible sets the mode, and with both hidden it stays as it was.
    if (race && race->m_ActiveBossRace != eIsland::NONE) {
        isInfiniteMode = false;
        engine::SetActive(m_InfiniteButtonGO.get(), false);
        engine::SetActive(m_RaceButtonGO.get(), false);
    } else if (m_InfiniteButtonGO && m_InfiniteButtonGO->activeInHierarchy()) {
        isInfiniteMode = true;
    } else if (m_RaceButtonGO && m_RaceButtonGO->activeInHierarchy()) {
        isInfiniteMode = false;
    }
    TryOpenAutoDialog();
    TryOpenNationalDayChest();
    RefreshDoubleDayButton();
    Record* record = Main::SaveDataPlayer();
    // Owning JETSKI_27 counts as having received the pack, however it was obtained. It is recorded
    // before RefreshNewYearButtons, so the pack's button goes in the same frame.
    if (record && record->IsJetskiOwned(Enums::eJetski::JETSKI_27))
        record->SetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK, true);
    RefreshNewYearButtons(dt);
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) ui->ShowPage(cPage::WHATS_NEW_SCREEN);
    UpdateGiftBox();
}

void cTitleScreen::TryOpenAutoDialog() {
    cUIManager* ui = Main::UIManager.get();
    const Record* record = Main::SaveDataPlayer();
    if (!ui || !record || !OffersUnlocked(*record)) return;
    // The automatic dialog waits while one of these pages is open, so that it does not come up
    // over it.
    for (cPage::ePage p : {cPage::FRESHMAN_SCREEN, cPage::DAILY_BONUS_SCREEN, cPage::CELEBRATION_SCREEN, cPage::NATIONALDAY_CHEST_SCREEN})
        if (ui->IsPageActive(p)) return;
    TessarGameCommonMain* publisher = TessarGameCommonMain::Instance.get();
    if (!publisher) return;
    TessarBtnManage* buttons = publisher->BtnManage();
    if (!buttons) return;
    // An exception from the publisher's code costs this dialog, not the rest of the frame.
    try {
        // This is reached on ordinary frames of the title page, so CanAutoPop is what keeps the
        // dialog from opening again and again.
        if (buttons->CanAutoPop()) buttons->OpenAutoDialog();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The publisher's automatic dialog failed: ") + e.what());
    }
}

void cTitleScreen::TryOpenNationalDayChest() {
    cNationaldayChestScreen* screen = Main::NationaldayChestScreen.get();
    cUIManager* ui = Main::UIManager.get();
    const cGameManager* game = Main::GameManager.get();
    cMetagameManager* metagame = Main::MetagameManager.get();
    Record* record = Main::SaveDataPlayer();
    if (!screen || !ui || !metagame || !record || screen->SurplusOpenTimes() <= 0 || !screen->canOpenChest) return;
    // Nothing has been changed up to here, so a chest held back by a transition is simply tried
    // again on a later frame.
    if (ui->IsTransitioning() || (game && game->IsTransitioning())) return;
    // The chest is put in its slot before the slot is named as the one to open, and both are done
    // before the page appears.
    record->PutChestInSlot(Enums::eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, Enums::eChestType::PLATINUM, record->IslandSelected());
    metagame->SetSlotToOpen(Enums::eChestSlot::SLOT_NATIONALDAY_CHEST_PACK, Enums::eChestSource::BUY);
    ui->ShowPage(cPage::CELEBRATION_SCREEN);
    engine::Log::Error("-------");
}

void cTitleScreen::RefreshDoubleDayButton() {
    engine::GameObject* button = m_Christmas_ButtonGO.get();
    if (!button) return;
    try {
        const TessarDoubleDayData& data = TessarSingleton<TessarDoubleDayData>::Instance();
        const engine::DateTime now = engine::Clock::Now();
        // Both ends are excluded, so the button is off at the exact start and end times. If
        // reading them throws, the button keeps its last state.
        engine::SetActive(button, data.StartTime < now && now < data.EndTime);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("获得双旦开启时间错误 ") + e.what());
    }
}

void cTitleScreen::RefreshNewYearButtons(float seconds) {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const bool borunReceived = record->GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK);
    const bool jetskiReceived = record->GetPlayerSetting(Setting::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK);
    engine::GameObject* borun = m_NewYearBorun_ButtonGO.get();
    engine::GameObject* jetski = m_NewYearJetski_ButtionGO.get();
    if (!OffersUnlocked(*record)) return;  // withheld by the refresh
    // Once either pack is received the turns end and each button follows its own pack: with borun
    // received and jetski not, the jetski button stays on for good.
    if (borunReceived || jetskiReceived || !borun || !jetski) {
        engine::SetActive(borun, !borunReceived);
        engine::SetActive(jetski, !jetskiReceived);
        return;
    }
    changeTimer += seconds;
    if (changeTimer < eachChangeTime) return;
    changeTimer = 0.0f;
    // Both new states come from borun's state, read before it changes. Exactly one button is on
    // afterwards, even if both were on before.
    const bool borunVisible = borun->activeSelf();
    engine::SetActive(borun, !borunVisible);
    engine::SetActive(jetski, borunVisible);
}

void cTitleScreen::UpdateGiftBox() {
    const cAdvertsManager* adverts = Main::AdvertsManager.get();
    const bool ready = adverts && adverts->IsReadyToShowRewardedVideo(cAdvertsManager::VideoRewardItem::VIDEO_MAIN_OPEN);
    const bool usedUp = watchVideoADTimes >= kVideosADay;
    // An offer already on screen is withdrawn as soon as the day's videos are used up or no video
    // is ready; the holder gets the same test below.
    if (Shown(tessarVideoAD_ButtonGO.get()) && (usedUp || !ready)) engine::SetActive(tessarVideoAD_ButtonGO.get(), false);
    // When the start clip has ended the loop clip takes over. The flag keeps Play from being
    // called again on each later frame, and is cleared when the box is next shown.
    if (engine::Animation* anim = videoADAnim.get(); anim && !anim->IsPlaying(kGiftBoxStart) && !isPlayingLoop2) {
        anim->Play(kGiftBoxLoop);
        isPlayingLoop2 = true;
    }
    if (Shown(tessarVideoADHolderGO.get()) && (usedUp || !ready)) {
        engine::SetActive(tessarVideoADHolderGO.get(), false);
        engine::Log::Error("超过5次了或者没有视频数据");
    }
    // Waiting for a video leaves canRefreshAD set, so one that becomes ready later in the visit
    // still brings the box out.
    if (!canRefreshAD || usedUp || !tessarVideoADHolderGO || Shown(tessarVideoADHolderGO.get()) || !ready) return;
    // Taken back before the offers are tested, so a player who has none yet is checked once, not
    // on each frame.
    canRefreshAD = false;
    const Record* record = Main::SaveDataPlayer();
    if (!record || !OffersUnlocked(*record)) return;
    engine::SetActive(tessarVideoAD_ButtonGO.get(), true);
    engine::SetActive(tessarVideoADHolderGO.get(), true);
    if (engine::Animation* anim = videoADAnim.get()) anim->Play(kGiftBoxStart);
    // Lets the loop clip follow again when this run of the start clip has ended.
    isPlayingLoop2 = false;
}

JETRACE_COMPONENT(cTitleScreen)
