#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/Story.h"
#include "app/StoryWords.h"
#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/utilities/EnumNames.h"
#include "platform/framework/cAgeGateScreen.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradesScreen.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/cMetagameManager.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/title/cDailyPlayScreen.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "progression/title/cTitleScreen.h"
#include "core/utilities/cGlobalData.h"
#include "data/catalogue/cJetskiData.h"
#include "race/cRaceManager.h"
#include "race/racer/cPlayerController.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/leagues/cLeaderboardTapToContinue.h"

namespace app {
namespace {

using B = cButton;
using eRaceStates = cRaceManager::eRaceStates;
constexpr int kFinger = 0;

engine::Vector2 ScreenCentre() {
    return {0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())};
}

}  // namespace

// The pages the scripted player knows and what it does on each. A page a later part of the game
// brings (the garage, the build page's upgrades) adds its line here.
const ScriptedPlayer::PageRule ScriptedPlayer::kRules[] = {
    // The title: a look at the build page, then the races.
    {cPage::TITLE_SCREEN, &ScriptedPlayer::OnTitle},
    // The age gate (before the intro too): a birth year, a gender and the consent.
    {cPage::AGE_GATE_SCREEN, &ScriptedPlayer::OnAgeGate},
    {cPage::TITLE_FTUE_SCREEN, &ScriptedPlayer::OnTitle},
    {cPage::BUILD_SCREEN, &ScriptedPlayer::OnBuild, {B::BUILD_LEAVE}},
    // A build short of coins: gems converted when it has them (the build goes on), else declined.
    {cPage::NOT_ENOUGH_COINS_SCREEN, &ScriptedPlayer::OnNotEnoughCoins, {B::NOT_ENOUGH_COINS_CLOSE}},
    {cPage::NOT_ENOUGH_GEMS_SCREEN, nullptr, {B::NOT_ENOUGH_GEMS_CLOSE}},
    {cPage::INTERNET_CONNECTION_SCREEN, nullptr, {B::INTERNET_CONNECTION_CLOSE}},
    {cPage::CHARACTER_SELECT_SCREEN, &ScriptedPlayer::OnCharacters},
    // The garage: level-ups while cards and coins suffice, then the jetski it rides.
    {cPage::JETSKI_SELECT_SCREEN, &ScriptedPlayer::OnGarage},
    // A race's end: the announcement of a special race, the chest won, the results (which lead
    // back to the title; in the tutorial through the build or chests page they point to).
    {cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN, nullptr, {B::RACE_TYPE_ANNOUNCEMENT_CLOSE}},
    {cPage::CHEST_REWARD_SCREEN, nullptr, {B::CHEST_REWARD_CLOSE}},
    {cPage::LEADER_BOARD_SCREEN, &ScriptedPlayer::OnLeaderboard},
    {cPage::RESULTS_SCREEN, &ScriptedPlayer::OnResults,
     {B::RESULTS_CONTINUE, B::RESULTS_CLOSE, B::RESULTS_BUILD_ENTER, B::RESULTS_CHESTS_ENTER}},
    // The chests page, and the chest-opening page its chests (and the title chain's) open on.
    {cPage::CHESTS_SCREEN, &ScriptedPlayer::OnChests},
    {cPage::CELEBRATION_SCREEN, &ScriptedPlayer::OnChestOpening},
    // What the title chain shows on the way to the title, each declined.
    {cPage::FRESHMAN_SCREEN, nullptr, {B::FRESHMAN_SCREEN_LEAVE}},
    {cPage::NATIONALDAY_CHEST_SCREEN, nullptr, {B::FRESHMAN_SCREEN_LEAVE}},
    {cPage::NEW_YEAR_BORUN_CHEST_SCREEN, nullptr, {B::NEWYEAR_SCREEN_BORUN_CLOSE}},
    {cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, nullptr, {B::NEWYEAR_SCREEN_JETSKI_CLOSE}},
    {cPage::SELVA_PRINCESS_CHEST_SCREEN, nullptr, {B::NEWROLES_SCREEN_CLOSE}},
    {cPage::TAVI_IRON_CHEST_SCREEN, nullptr, {B::NEWROLES_IRENTAVI_SCREEN_CLOSE}},
    {cPage::CHRISTMAS_CHEST_SCREEN, nullptr, {B::CHRISTMAS_SCREEN_CLOSE}},
    {cPage::LOGIN_SUMMER_GIFT_SCREEN, nullptr, {B::TESSAR_LOGIN_SUMMER_GIFT_LEAVE}},
    {cPage::GEMS_PURCHASE_SCREEN, nullptr, {B::GEMS_PURCHASE_CLOSE}},
    {cPage::NAME_ENTRY_POPUP_SCREEN, nullptr, {B::NAME_ENTRY_CLOSE}},
    {cPage::ALLOW_NOTIFICATIONS_SCREEN, nullptr, {B::ALLOW_NOTIFICATIONS_LATER}},
    {cPage::DAILY_BONUS_SCREEN, &ScriptedPlayer::OnDailyPlay, {B::DAILY_PLAY_OK}},
    {cPage::CREATE_CLOUD_SAVE_DATA_SCREEN, nullptr, {B::CLOUD_SAVE_CONTINUE}},
    // The news and prompts of the title, each declined.
    {cPage::WHATS_NEW_SCREEN, nullptr, {B::WHATS_NEW_CLOSE}},
    {cPage::NEWS_SCREEN, nullptr, {B::NEWS_CLOSE}},
    {cPage::RATE_ME_SCREEN, nullptr, {B::RATE_ME_SCREEN_LATER}},
    {cPage::UPGRADE_PROMPT_POPUP_SCREEN, nullptr, {B::UPGRADE_PROMPT_CLOSE}},
};

ScriptedPlayer::ScriptedPlayer(Story& story, int races, bool visitCharacters)
    : m_Story(story), m_Races(races), m_bVisitCharacters(visitCharacters) {}

void ScriptedPlayer::TitleChainRan() {
    ++m_TitleEntries;
    PageMoved();
}

void ScriptedPlayer::StateEntered(cGameManager::eState state) {
    // A race the intro leads to: before any title.
    if (state == cGameManager::PREPARING_RACE && m_TitleEntries == 0) ++m_RacesStarted;
    PageMoved();
}

void ScriptedPlayer::PageMoved() {
    m_bLook = true;
    m_bMovedSincePress = true;
    m_LastProgress = engine::Time::realtimeSinceStartup();
}

void ScriptedPlayer::Frame() {
    if (m_Stop != eStop::NONE) return;
    Finger();
    if (m_bLook) {
        m_bLook = false;
        Look();
    }
    // With races to play, nothing pressed and nothing moving out of a race for long: a last
    // look, and it gives up when that presses nothing either.
    if (m_Races == 0 || m_Stop != eStop::NONE) return;
    const double now = engine::Time::realtimeSinceStartup();
    if (const cRaceManager* race = Main::RaceManager.get(); race && race->IsRacing()) m_LastProgress = now;
    if (now - m_LastProgress < kStuckSeconds) return;
    Look();
    if (now - m_LastProgress < kStuckSeconds || m_Stop != eStop::NONE) return;
    Stop(eStop::STUCK, "found nothing to press for " + words::Seconds(kStuckSeconds) + " of game time, " + WhereItStands());
}

void ScriptedPlayer::Look() {
    cGameManager* game = Main::GameManager.get();
    cUIManager* ui = Main::UIManager.get();
    if (!game || !ui) return;
    // Before the title only a race the intro led to is carried through (to the title).
    // Before the title only a race the intro led to is carried through, and the age gate.
    const cPage* gate = ui->TryGetPage(cPage::AGE_GATE_SCREEN);
    if (m_TitleEntries == 0 && m_RacesStarted == 0 && !(gate && gate->IsPageActive())) return;
    if (game->IsTransitioning() || ui->IsTransitioning()) {
        m_bLook = true;  // a transition is waited out
        return;
    }
    if (m_LearntUI.get() != ui) Learn(*ui);
    for (const PageRule* rule : m_Order) {
        const cPage* page = ui->TryGetPage(rule->page);
        if (!page || !page->IsPageActive()) continue;
        const eLook look = rule->handle ? (this->*rule->handle)(*rule) : PressFirst(*rule);
        if (look == eLook::NOTHING) continue;
        m_bLook = true;  // what it pressed or waits for is looked at again on the next frame
        return;
    }
}

void ScriptedPlayer::Learn(cUIManager& ui) {
    m_LearntUI = &ui;
    for (auto& buttons : m_Buttons) buttons.clear();
    std::vector<std::pair<int, const PageRule*>> order;
    const auto& drawOrder = ui.GetPageDrawOrder();
    for (const PageRule& rule : kRules) {
        if (cPage* page = ui.TryGetPage(rule.page); page && m_Buttons[static_cast<size_t>(rule.page)].empty())
            for (cButton* button : page->GetComponentsInChildren<cButton>(true))
                m_Buttons[static_cast<size_t>(rule.page)].emplace_back(button);
        const auto at = std::find_if(drawOrder.begin(), drawOrder.end(), [&](const auto& r) { return r.m_Type == rule.page; });
        order.emplace_back(static_cast<int>(at - drawOrder.begin()), &rule);
    }
    // Uppermost first: a page drawn later lies above the ones before it.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    m_Order.clear();
    for (const auto& [position, rule] : order) m_Order.push_back(rule);
}

cButton* ScriptedPlayer::Pressable(cPage::ePage page, cButton::eButton id) const {
    for (const engine::ObjectRef<cButton>& ref : m_Buttons[static_cast<size_t>(page)]) {
        cButton* button = ref.get();
        if (!button || button->m_Button != id) continue;
        const engine::ui::Button* component = button->m_ButtonComponent.get();
        if (component && component->IsInteractable() && button->gameObject().activeInHierarchy()) return button;
    }
    return nullptr;
}

ScriptedPlayer::eLook ScriptedPlayer::PressFirst(const PageRule& rule) {
    for (cButton::eButton id : rule.presses) {
        if (id == cButton::NOT_SET) break;
        // A press that moved nothing is not made again until something moves.
        if (id == m_LastPressed && !m_bMovedSincePress) continue;
        if (cButton* button = Pressable(rule.page, id)) {
            Press(*button);
            return eLook::PRESSED;
        }
    }
    return eLook::NOTHING;
}

void ScriptedPlayer::Press(cButton& button) {
    m_Story.Line() << "the scripted player presses " << engine::EnumToString(button.m_Button) << "\n";
    if (button.m_Button == cButton::TITLE_SCREEN_PLAY) {
        ++m_RacesStarted;
        ++m_TitlePlays;
    }
    m_LastPressed = button.m_Button;
    m_LastPressTime = engine::Time::realtimeSinceStartup();
    m_bMovedSincePress = false;
    m_LastProgress = engine::Time::realtimeSinceStartup();
    button.m_ButtonComponent->Press();
}

ScriptedPlayer::eLook ScriptedPlayer::OnAgeGate(const PageRule& rule) {
    using Gate = cAgeGateScreen::eGate;
    cAgeGateScreen* screen = Main::AgeGateScreen.get();
    if (!screen || screen->m_CurrentGate == Gate::NONE) return eLook::WAIT;
    const Gate gate = screen->m_CurrentGate;
    if (static_cast<int>(gate) != m_AgeGateQuestion) {
        m_AgeGateQuestion = static_cast<int>(gate);
        m_bWheelTapped = false;
        m_Story.Line() << "the age gate asks "
                       << (gate == Gate::AGE      ? "for the birth year"
                           : gate == Gate::GENDER ? "for the gender"
                           : gate == Gate::IBA    ? "for consent to personalised adverts"
                                                  : "for consent to personalised adverts again, the providers having changed")
                       << "\n";
    }
    cButton::eButton answer = cButton::GDPR_CONSENT_YES;
    if (gate == Gate::GENDER) answer = cButton::GENDER_SELECT_FEMALE;
    if (gate == Gate::AGE) {
        // The wheel opens on the marker between the adult and the minor years: a tap down moves it
        // to the first adult year, which is confirmed once the wheel has come to rest.
        if (!m_bWheelTapped) {
            m_bWheelTapped = true;
            screen->OnDownButtonPressed();
            screen->OnDownButtonReleased();
            return eLook::WAIT;
        }
        const engine::ui::RectTransform* content = screen->m_Content.get();
        if (!content || std::abs(content->anchoredPosition().y - screen->m_fTargetScroll) > 1.0f || screen->SelectedYear() == -1)
            return eLook::WAIT;
        answer = cButton::AGEGATE_SELECT;
        if (Pressable(rule.page, answer)) m_Story.Line() << "the scripted player gives the birth year " << screen->SelectedYear() << "\n";
    }
    cButton* button = Pressable(rule.page, answer);
    if (!button) return eLook::WAIT;
    Press(*button);
    return eLook::PRESSED;
}

bool ScriptedPlayer::WantsToPlay() const { return m_Races > 0 ? m_RacesStarted < m_Races : m_TitlePlays == 0; }

ScriptedPlayer::eLook ScriptedPlayer::OnTitle(const PageRule& rule) {
    if (rule.page == cPage::TITLE_FTUE_SCREEN && m_ToldTutorialTitle != m_TitleEntries) {
        m_ToldTutorialTitle = m_TitleEntries;
        const std::optional<Enums::eFTUETypes> step = cTitleFTUEScreen::FirstIncompleteStep();
        std::string shown;
        for (const engine::ObjectRef<cButton>& b : m_Buttons[static_cast<size_t>(rule.page)])
            if (b && b->gameObject().activeInHierarchy()) shown += (shown.empty() ? "" : ", ") + std::string(cButton::ButtonName(b->m_Button));
        m_Story.Line() << "the tutorial title at step " << (step ? engine::EnumToString(*step) : std::string("none")) << " shows "
                       << (shown.empty() ? std::string("no button") : shown) << "\n";
    }
    // The chests button calling for attention takes it to the chests page, once a title entry.
    const cGameManager* title = Main::GameManager.get();
    if (title && title->m_State == cGameManager::TITLE_SCREEN && m_Chests.WantsToEnter(m_TitleEntries))
        if (cButton* chests = Pressable(rule.page, cButton::CHESTS_SCREEN_ENTER)) {
            m_Chests.Entered(m_TitleEntries);
            m_Story.Line() << "the chests button calls for attention\n";
            Press(*chests);
            return eLook::PRESSED;
        }
    // The garage when the title calls for it: a jetski is ready to level up, the new-jetski
    // tutorial leaves only its button pressable, or the tutorial title is at its jetski step.
    const cTitleScreen* titlePage = Main::TitleScreen.get();
    const bool garageCalled =
        (titlePage && (titlePage->m_bDisplayJetskiSelectCTA || titlePage->m_ActiveFTUE == Enums::eFTUETypes::SELECT_NEW_JETSKI)) ||
        (rule.page == cPage::TITLE_FTUE_SCREEN && cTitleFTUEScreen::FirstIncompleteStep() == Enums::eFTUETypes::UPGRADE_JETSKI);
    if (garageCalled && title && title->m_State == cGameManager::TITLE_SCREEN)
        if (cButton* garage = Pressable(rule.page, cButton::TITLE_TO_JETSKI_UPGRADES_ENTER)) {
            Press(*garage);
            return eLook::PRESSED;
        }
    // The build page once a session, while a level is affordable (the title chain runs again on
    // the way back).
    const cIslandManager* islands = Main::IslandManager.get();
    const bool affordable = islands && islands->IsCurrentIslandUpgradeAvailable();
    if (!m_bLookedAtBuild && affordable) {
        if (cButton* build = Pressable(rule.page, cButton::TITLE_BUILD_ENTER)) {
            m_bLookedAtBuild = true;
            m_bTryBuild = true;
            Press(*build);
            return eLook::PRESSED;
        }
    }
    // Then the characters, once.
    if (m_bVisitCharacters && (m_bLookedAtBuild || !affordable) && title && title->m_State == cGameManager::TITLE_SCREEN)
        if (cButton* characters = Pressable(rule.page, cButton::CHARACTER_SELECT_ENTER)) {
            m_bVisitCharacters = false;
            m_CharacterStep = 0;
            m_ToldSpot = -1;
            Press(*characters);
            return eLook::PRESSED;
        }
    const cGameManager* game = Main::GameManager.get();
    if (!WantsToPlay() || !game || game->m_State != cGameManager::TITLE_SCREEN) return eLook::NOTHING;
    cButton* play = Pressable(rule.page, cButton::TITLE_SCREEN_PLAY);
    const auto* record = Main::SaveDataPlayer();
    if (!play || !record) return eLook::NOTHING;
    if (record->Vitalitys() < 1) return WaitForEnergy(rule, record->Vitalitys(), record->MaxVitalitys());
    if (m_bWaitingForEnergy) {
        m_bWaitingForEnergy = false;
        m_Story.Line() << "the title shows " << record->Vitalitys() << "/" << record->MaxVitalitys() << ": a point came back\n";
    }
    Press(*play);
    return eLook::PRESSED;
}

// Out of energy: the full title gives a point back each 600 s it shows, so the player waits there
// (looking each frame); the tutorial title gives none back, and a wait past the session's patience
// ends it.
ScriptedPlayer::eLook ScriptedPlayer::WaitForEnergy(const PageRule& rule, int vitality, int maxVitality) {
    const cTitleScreen* title = Main::TitleScreen.get();
    const double now = engine::Time::realtimeSinceStartup();
    const bool regenerates = rule.page == cPage::TITLE_SCREEN && title;
    if (regenerates && !m_bWaitingForEnergy) {
        m_bWaitingForEnergy = true;
        m_WaitStart = now;
        const std::string next = title->Timer_Text ? title->Timer_Text->text() : cTitleScreen::CountdownText(cGlobalData::vitalitysTimer());
        m_Story.Line() << "the title shows " << vitality << "/" << maxVitality << ", next point in " << next << "\n";
    }
    if (!regenerates || now - m_WaitStart > kEnergyWaitSeconds) {
        Stop(eStop::NO_ENERGY, "has no energy for race " + std::to_string(m_RacesStarted + 1) + " (" +
                                   std::to_string(vitality) + " of " + std::to_string(maxVitality) + "); " +
                                   (regenerates ? "it waited " + words::Seconds(kEnergyWaitSeconds) + " of game time on the title for it"
                                                : "the tutorial's title gives none back"));
        return eLook::WAIT;
    }
    m_LastProgress = now;
    m_bLook = true;
    return eLook::WAIT;
}

// The daily bonus page: the day's reward told once, then OK (a chest day's chest opens next).
ScriptedPlayer::eLook ScriptedPlayer::OnDailyPlay(const PageRule& rule) {
    const cDailyPlayManager* daily = Main::DailyPlayManager.get();
    const auto* record = Main::SaveDataPlayer();
    cButton* ok = Pressable(rule.page, B::DAILY_PLAY_OK);
    if (!daily || !record || !ok) return eLook::WAIT;
    // A paid currency day has moved the ladder on already.
    const cDailyPlayScreen* screen = daily->m_DailyPlayScreen.get();
    const bool paid = screen && screen->m_bRewardCollected;
    const int day = paid ? (record->GetDailyPlayDay() + 6) % 7 : record->GetDailyPlayDay();
    std::string reward = "nothing";
    if (const std::optional<cDailyPlayManager::sReward> r = daily->FindDailyPlayReward(day)) {
        using T = cDailyPlayManager::eRewardType;
        if (r->type == T::COINS) reward = words::Count(r->amount, "coin");
        else if (r->type == T::GEMS) reward = words::Count(r->amount, "gem");
        else if (r->type == T::CHEST) reward = engine::EnumToString(cDailyPlayManager::ChestTypeForNextDay((day + 1) % 7)) + " chest";
    }
    m_Story.Line() << "daily play day " << day + 1 << ": " << reward << "\n";
    Press(*ok);
    return eLook::PRESSED;
}

ScriptedPlayer::eLook ScriptedPlayer::OnResults(const PageRule& rule) {
    // The results are left once they have counted the race up (and handed over to the
    // leaderboard when they do); the count is watched until then.
    const cResultsScreen* results = Main::ResultsScreen.get();
    if (results && !results->CountsDone()) return eLook::WAIT;
    return PressFirst(rule);
}

ScriptedPlayer::eLook ScriptedPlayer::OnLeaderboard(const PageRule&) {
    // The move is watched until the column is still; a first place's trophy is tapped once it is
    // presented, which opens the leaderboard chest. A still column leaves the results to press.
    const cLeaderboardScreen* page = Main::LeaderboardScreen.get();
    if (!page) return eLook::NOTHING;
    using State = cLeaderboardScreenBase::eLeaderboardStates;
    if (page->m_State == State::NONE) return eLook::NOTHING;
    if (page->m_State != State::PRIZE) return eLook::WAIT;
    const cLeaderboardTapToContinue* tap = page->m_TapToContinue.get();
    if (!tap || !tap->enabled()) return eLook::WAIT;
    m_Story.Line() << "the scripted player taps the first-place trophy\n";
    engine::InputInjector::Tap(ScreenCentre());
    m_LastProgress = engine::Time::realtimeSinceStartup();
    return eLook::PRESSED;
}

ScriptedPlayer::eLook ScriptedPlayer::OnChests(const PageRule& rule) {
    const cGameManager* game = Main::GameManager.get();
    if (!game || game->m_State != cGameManager::CHESTS_SCREEN) return eLook::NOTHING;
    if (!m_Chests.Frame(Pressable(rule.page, cButton::CHESTS_SCREEN_LEAVE), m_Story)) return eLook::WAIT;
    m_LastProgress = engine::Time::realtimeSinceStartup();
    return eLook::PRESSED;
}

ScriptedPlayer::eLook ScriptedPlayer::OnChestOpening(const PageRule&) {
    m_ChestOpening.Frame(m_Story);
    m_LastProgress = engine::Time::realtimeSinceStartup();
    return eLook::WAIT;
}

ScriptedPlayer::eLook ScriptedPlayer::OnBuild(const PageRule& rule) {
    const auto* record = Main::SaveDataPlayer();
    const cIslandUpgradesScreen* screen = cIslandManager::BuildScreen();
    // A level being built is waited for: the page comes back for another level, or the title.
    if (!record || (screen && screen->m_bCurrentlyUpgrading)) return eLook::WAIT;
    // The build tutorial points at the house level.
    if (!record->IsFTUETypeComplete(Enums::eFTUETypes::BUILD)) return BuyLevel(rule, true);
    if (m_bTryBuild) {
        m_bTryBuild = false;
        const Enums::eIsland island = record->TitleIslandSelected();
        const int house = record->GetIslandHouseUpgradeLevel(island), props = record->GetIslandPropsUpgradeLevel(island);
        constexpr int kTop = cIslandManager::kMaxLevel;
        const bool houseCheaper =
            props == kTop || (house < kTop && cIslandManager::GetHouseUpgradePrice(island, house) <= cIslandManager::GetPropsUpgradePrice(island, props));
        if (house < kTop || props < kTop) return BuyLevel(rule, houseCheaper);
    }
    return PressFirst(rule);
}

ScriptedPlayer::eLook ScriptedPlayer::BuyLevel(const PageRule& rule, bool house) {
    const auto* record = Main::SaveDataPlayer();
    cButton* buy = Pressable(rule.page, house ? cButton::BUILD_BUY_HOUSE : cButton::BUILD_BUY_PROPS);
    if (!record || !buy) return eLook::WAIT;
    const Enums::eIsland island = record->TitleIslandSelected();
    m_bBuildHouse = house;
    m_BuildFrom = house ? record->GetIslandHouseUpgradeLevel(island) : record->GetIslandPropsUpgradeLevel(island);
    m_BuildPrice = house ? cIslandManager::GetHouseUpgradePrice(island, m_BuildFrom) : cIslandManager::GetPropsUpgradePrice(island, m_BuildFrom);
    Press(*buy);
    ReportBuild();
    return eLook::PRESSED;
}

ScriptedPlayer::eLook ScriptedPlayer::OnNotEnoughCoins(const PageRule& rule) {
    const cNotEnoughCoinsPopup* popup = Main::NotEnoughCoinsPopup.get();
    const auto* record = Main::SaveDataPlayer();
    cButton* convert = Pressable(rule.page, cButton::NOT_ENOUGH_COINS_PURCHASE);
    if (!popup || !record || !convert) return PressFirst(rule);
    m_Story.Line() << "not enough coins: " << popup->m_Coins << " for " << popup->m_Gems << " gems\n";
    if (record->Gems() < popup->m_Gems) return PressFirst(rule);
    Press(*convert);
    ReportBuild();
    return eLook::PRESSED;
}

void ScriptedPlayer::ReportBuild() {
    const auto* record = Main::SaveDataPlayer();
    if (!record || m_BuildFrom < 0) return;
    const Enums::eIsland island = record->TitleIslandSelected();
    const int level = m_bBuildHouse ? record->GetIslandHouseUpgradeLevel(island) : record->GetIslandPropsUpgradeLevel(island);
    if (level <= m_BuildFrom) return;
    m_Story.Line() << "built " << (m_bBuildHouse ? "HOUSE" : "PROPS") << " level " << level << " on " << engine::EnumToString(island)
                   << " for " << m_BuildPrice << " coins (coins " << record->Coins() << ")\n";
    m_BuildFrom = -1;
}

ScriptedPlayer::eLook ScriptedPlayer::OnCharacters(const PageRule& rule) {
    const cCharacterSelectScreen* select = Main::CharacterSelectScreen.get();
    if (!select) return eLook::NOTHING;
    // The carousel is waited for until it has come in and stands still.
    if (!select->m_bTransitionedIn || select->m_fTravelProgress < 1) return eLook::WAIT;
    const Enums::eCharacter rider = select->GetSelectedCharacter();
    if (select->GetSpotlightIndex() != m_ToldSpot) {
        m_ToldSpot = select->GetSpotlightIndex();
        std::ostream& line = m_Story.Line();
        line << "the carousel spotlights " << engine::EnumToString(rider) << ": ";
        switch (select->SpotlightOffer()) {
            case cCharacterSelectScreen::eOffer::OWNED: line << "owned\n"; break;
            case cCharacterSelectScreen::eOffer::LOCKED:
                line << "locked, " << cCharacterSelectScreen::GetUnlockPrice(rider) << " gems to unlock\n";
                break;
            case cCharacterSelectScreen::eOffer::STORE: line << "sold in the store\n"; break;
        }
    }
    // One spot right, one back, then the rider it rides.
    static constexpr cButton::eButton kSteps[] = {B::CHARACTER_SELECT_RIGHT, B::CHARACTER_SELECT_LEFT};
    if (m_CharacterStep < 2) {
        cButton* button = Pressable(rule.page, kSteps[m_CharacterStep]);
        if (!button) return eLook::WAIT;
        ++m_CharacterStep;
        Press(*button);
        return eLook::PRESSED;
    }
    if (m_CharacterStep > 2) return eLook::WAIT;
    cButton* choose = Pressable(rule.page, B::CHARACTER_SELECT);
    cButton* leave = choose ? choose : Pressable(rule.page, B::CHARACTER_SELECT_LEAVE);
    if (!leave) return eLook::WAIT;
    m_CharacterStep = 3;
    if (!choose) m_Story.Line() << "the scripted player keeps " << engine::EnumToString(rider) << ", the rider it rides\n";
    Press(*leave);
    return eLook::PRESSED;
}

ScriptedPlayer::eLook ScriptedPlayer::OnGarage(const PageRule& rule) {
    const cJetskiSelectScreen* garage = Main::JetskiSelectScreen.get();
    const cGameManager* game = Main::GameManager.get();
    const auto* record = Main::SaveDataPlayer();
    const cJetskiData* catalogue = cMetagameManager::RegisteredJetskiData();
    if (!garage || !record || !catalogue || !game || game->m_State != cGameManager::JETSKI_SELECT) return eLook::NOTHING;
    // A level-up's clip is watched to its end.
    if (garage->IsLocked()) return eLook::WAIT;
    // The new-jetski tutorial's pointer on the right arrow is followed.
    const engine::GameObject* rightPointer = garage->m_FTUE_RightArrowPointer.get();
    if (rightPointer && rightPointer->activeInHierarchy()) {
        cButton* right = Pressable(rule.page, B::JETSKI_SELECT_RIGHT);
        if (!right || (m_LastPressed == B::JETSKI_SELECT_RIGHT && !m_bMovedSincePress)) return eLook::WAIT;
        Press(*right);
        return eLook::PRESSED;
    }
    const cJetskiSelectScreen::sScrollJetski* slot = garage->Highlighted();
    if (slot && slot->m_bOwns && slot->m_Type == record->JetskiEquipped() && slot->CanLevelUp())
        if (cButton* upgrade = Pressable(rule.page, B::JETSKI_SELECT_UPGRADE)) {
            const int cost = catalogue->GetUpgradeCostToNextLevel(slot->m_nLevel);
            if (record->Coins() >= cost) {
                m_Story.Line() << "the scripted player levels " << engine::EnumToString(slot->m_Type) << " up to level "
                               << slot->m_nLevel + 2 << " for " << cost << " coins and "
                               << catalogue->GetJetskiCardsToNextLevel(slot->m_nLevel) << " cards\n";
                Press(*upgrade);
                return eLook::PRESSED;
            }
        }
    cButton* select = Pressable(rule.page, B::JETSKI_SELECT_SELECT);
    cButton* leave = select ? select : Pressable(rule.page, B::JETSKI_SELECT_CLOSE);
    if (!leave || (leave->m_Button == m_LastPressed && !m_bMovedSincePress)) return eLook::WAIT;
    Press(*leave);
    return eLook::PRESSED;
}

void ScriptedPlayer::Stop(eStop why, const std::string& reason) {
    m_Stop = why;
    m_StopReason = reason;
    m_Story.Line() << "the scripted player stops: it " << reason << "\n";
}

std::string ScriptedPlayer::WhereItStands() const {
    const cGameManager* game = Main::GameManager.get();
    std::string text = "in game state " + (game ? engine::EnumToString(game->m_State) : std::string("none"));
    std::string pages;
    if (const cUIManager* ui = Main::UIManager.get())
        for (int id = 0; id < cPage::PAGE_COUNT; ++id)
            if (const cPage* page = ui->TryGetPage(static_cast<cPage::ePage>(id)); page && page->IsPageActive())
                pages += (pages.empty() ? "" : ", ") + cPage::PageName(static_cast<cPage::ePage>(id));
    text += pages.empty() ? ", no page on screen" : ", on screen: " + pages;
    std::string moving;
    if (const cUIManager* ui = Main::UIManager.get())
        for (int id = 0; id < cPage::PAGE_COUNT; ++id)
            if (const cPage* page = ui->TryGetPage(static_cast<cPage::ePage>(id)); page && page->IsInTransition())
                moving += (moving.empty() ? "" : ", ") + cPage::PageName(static_cast<cPage::ePage>(id));
    if (!moving.empty()) text += ", still moving: " + moving;
    if (game && game->IsTransitioning()) text += ", the game state still changing";
    if (m_LastPressed != cButton::NOT_SET)
        text += "; its last press: " + engine::EnumToString(m_LastPressed) + " at " + words::Seconds(m_LastPressTime);
    return text;
}

void ScriptedPlayer::Finger() {
    const cRaceManager* race = Main::RaceManager.get();
    cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    if (!human) return;
    const int state = static_cast<int>(race->m_RaceState);
    if (state != m_RaceState) {
        if (race->m_RaceState == eRaceStates::ON_YOUR_MARKS || race->m_RaceState == eRaceStates::RACING)
            if (m_RaceState != static_cast<int>(eRaceStates::ON_YOUR_MARKS)) m_bAutopilotGiven = false;
        m_RaceState = state;
        m_LastProgress = engine::Time::realtimeSinceStartup();
    }
    const bool countdownGreat = race->m_RaceState == eRaceStates::ON_YOUR_MARKS &&
                                human->m_CurrentSpeedStartState == Enums::eSpeedStartStates::GREAT &&
                                !human->m_bSpeedStartInputRecieved;
    const bool tutorialHold = race->IsRacing() && human->m_bFTUE_RacingIntroductionInputRequired;
    const bool lifted = m_bFingerLifted;
    m_bFingerLifted = false;
    if (!m_bFingerDown && (countdownGreat || tutorialHold)) {
        m_bFingerDown = true;
        engine::InputInjector::TouchDown(kFinger, ScreenCentre());
        m_Story.Line() << "the scripted player "
                       << (countdownGreat ? "presses in the great window" : "holds the screen, as the tutorial asks") << "\n";
    } else if (m_bFingerDown && !countdownGreat && !tutorialHold && race->m_RaceState != eRaceStates::ON_YOUR_MARKS) {
        m_bFingerDown = false;
        m_bFingerLifted = true;
        engine::InputInjector::TouchUp(kFinger);
    }
    // The finger does not steer: once the race runs, the autopilot steers the player's racer
    // round the hazards. It is given with the finger off the screen (a finger on it takes the
    // racer back from the autopilot).
    if (race->IsRacing() && race->m_fRacingTime > 0.5f && !m_bFingerDown && !lifted && !m_bFingerLifted &&
        human->m_AIPlayer == Enums::eAIPlayers::NOT_SET && !human->m_bFTUE_RacingIntroductionInputRequired) {
        human->AddAiComponent();
        if (!m_bAutopilotGiven) m_Story.Line() << "the scripted player lets the autopilot steer\n";
        m_bAutopilotGiven = true;
    }
}

}  // namespace app
