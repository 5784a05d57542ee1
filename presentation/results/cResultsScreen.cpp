/*
 * Runs the page shown after a race as a set of small state machines advanced by Update. Refresh
 * resets them, borrows the character and chest models from their pools and chooses the buttons;
 * the coin count, flag count and two chest flights then run on their own timers. The flag count
 * can start the race chest's flight, and the end of either count tries to open the leaderboard.
 * Infinite mode replaces the coin count with a two-phase one that waits for canPlayCoinAnim.
 * OnDisable gives back the character and the won chest and restores the coin window.
 */
#include "presentation/results/cResultsScreen.h"

#include <cmath>

#include "core/Main.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "core/ui/cProgressBar.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/utilities/Log.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cRaceFinishScreen.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/chests/cChestInstance.h"
#include "progression/chests/cChestRewardScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/cMetagameManager.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/types/cRaceTypeCountdown.h"
#include "social/leagues/cInfiniteLeagueJsonData.h"

JETRACE_COMPONENT(cResultsScreen)

namespace {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eFTUETypes;
using eAnimState = cResultsScreen::eAnimState;

constexpr int kRaisedSorting = 1000;  // a canvas raised above the tutorial dimmer

// A missing save record counts as an incomplete step, so whatever depends on the step stays off.
bool Complete(eFTUETypes step) {
    const Record* record = Main::SaveDataPlayer();
    return record && record->IsFTUETypeComplete(step);
}
bool Infinite() {
    const cTitleScreen* title = Main::TitleScreen.get();
    return title && title->isInfiniteMode;
}
// Gives 0 when there is no race or no human racer, which can never be taken for first place.
int HumanPlace() {
    const cRaceManager* race = Main::RaceManager.get();
    const cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    return human ? human->GetFinishPosition() : 0;
}
bool IsShown(const engine::GameObject* g) { return g && g->activeSelf(); }
void SetLayerRecursively(engine::GameObject& g, int layer) {
    // A negative layer means the name was not found; the whole subtree then keeps the layers it
    // has.
    if (layer < 0) return;
    g.setLayer(layer);
    engine::Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}
void Track(const char* group, const char* name, long long value) {
    TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent(group, name, value);
}
cAudioManager* Audio() { return Main::AudioManager.get(); }

}  // namespace

// The trigger names are hashed once here; FireCharacterTrigger works with the hashes.
cResultsScreen::cResultsScreen()
    : m_nFTUEAnimation(engine::Animator::StringToHash("LookDown")),
      m_nHappyAnim(engine::Animator::StringToHash("Happy")),
      m_nSadAnim(engine::Animator::StringToHash("Sad")) {}

// Ties each configurable member to the text name the field table knows it by. Members that only
// hold running state, such as the timers and animation states, are not declared.
void cResultsScreen::DeclareFields(engine::FieldTable<cResultsScreen>& f) {
    using S = cResultsScreen;
    f.Add("m_CoinsText", &S::m_CoinsText);
    f.Add("m_RaceChestProgressText", &S::m_RaceChestProgressText);
    f.Add("m_RaceChestFlagImage", &S::m_RaceChestFlagImage);
    f.Add("m_ProgressBar", &S::m_ProgressBar);
    f.Add("m_ScoreAnimatingCurve", &S::m_ScoreAnimatingCurve);
    f.Add("m_CharacterHolder", &S::m_CharacterHolder);
    f.Add("m_fCoinsStart", &S::m_fCoinsStart);
    f.Add("m_fCoinsEnd", &S::m_fCoinsEnd);
    f.Add("m_fFlagsStart", &S::m_fFlagsStart);
    f.Add("m_fFlagsDuration", &S::m_fFlagsDuration);
    f.Add("m_ChestButton", &S::m_ChestButton);
    f.Add("m_ChestButtonComponent", &S::m_ChestButtonComponent);
    f.Add("m_ChestButton_CTA", &S::m_ChestButton_CTA);
    f.Add("m_ChestButton_MaxCTA", &S::m_ChestButton_MaxCTA);
    f.Add("m_ChestFTUEPointer", &S::m_ChestFTUEPointer);
    f.Add("m_BuildFTUEPointer", &S::m_BuildFTUEPointer);
    f.Add("m_JetskiFTUEPointer", &S::m_JetskiFTUEPointer);
    f.Add("m_BuildButton", &S::m_BuildButton);
    f.Add("m_BuildButtonComponent", &S::m_BuildButtonComponent);
    f.Add("m_BuildButton_CTA", &S::m_BuildButton_CTA);
    f.Add("m_JetskiButton", &S::m_JetskiButton);
    f.Add("m_JetskiButtonComponent", &S::m_JetskiButtonComponent);
    f.Add("m_JetskiButton_CTA", &S::m_JetskiButton_CTA);
    f.Add("m_JetskiButton_NewCTA", &S::m_JetskiButton_NewCTA);
    f.Add("m_PlayButton", &S::m_PlayButton);
    f.Add("m_ContinueButton", &S::m_ContinueButton);
    f.Add("m_RetryButton", &S::m_RetryButton);
    f.Add("m_CloseButton", &S::m_CloseButton);
    f.Add("m_BossFace", &S::m_BossFace);
    f.Add("m_Coin", &S::m_Coin);
    f.Add("m_fCoinEffectScale", &S::m_fCoinEffectScale);
    f.Add("m_fCoinEffectFrequency", &S::m_fCoinEffectFrequency);
    f.Add("m_CoinEffectCurve", &S::m_CoinEffectCurve);
    f.Add("m_FirstPlaceEffect", &S::m_FirstPlaceEffect);
    f.Add("m_RaceTypeButton", &S::m_RaceTypeButton);
    f.Add("m_RotatingChestHolder", &S::m_RotatingChestHolder);
    f.Add("m_InitialChestHolder", &S::m_InitialChestHolder);
    f.Add("m_FinalChestHolder", &S::m_FinalChestHolder);
    f.Add("m_fChestStart", &S::m_fChestStart);
    f.Add("m_fChestEnd", &S::m_fChestEnd);
    f.Add("m_ChestPositionXCurve", &S::m_ChestPositionXCurve);
    f.Add("m_ChestPositionYCurve", &S::m_ChestPositionYCurve);
    f.Add("m_ChestPositionYCurve_Addition", &S::m_ChestPositionYCurve_Addition);
    f.Add("m_ChestScaleXCurve", &S::m_ChestScaleXCurve);
    f.Add("m_ChestScaleXCurve_Addition", &S::m_ChestScaleXCurve_Addition);
    f.Add("m_ChestScaleYCurve", &S::m_ChestScaleYCurve);
    f.Add("m_ChestScaleYCurve_Addition", &S::m_ChestScaleYCurve_Addition);
    f.Add("m_ChestScaleZCurve", &S::m_ChestScaleZCurve);
    f.Add("m_ChestScaleZCurve_Addition", &S::m_ChestScaleZCurve_Addition);
    f.Add("m_RotatingRaceChestHolder", &S::m_RotatingRaceChestHolder);
    f.Add("m_InitialRaceChestHolder", &S::m_InitialRaceChestHolder);
    f.Add("m_RaceChestDuration", &S::m_RaceChestDuration);
    f.Add("m_CoinHolderAnimation", &S::m_CoinHolderAnimation);
    f.Add("m_FlagHolderAnimation", &S::m_FlagHolderAnimation);
    f.Add("m_RaceChestFlagAnimation", &S::m_RaceChestFlagAnimation);
    f.Add("m_ChestButtonAnimation", &S::m_ChestButtonAnimation);
    f.Add("m_BuildButtonFTUEAnimation", &S::m_BuildButtonFTUEAnimation);
    f.Add("m_HorizontalLayoutGroup", &S::m_HorizontalLayoutGroup);
    f.Add("m_Foreground", &S::m_Foreground);
    f.Add("waitTime", &S::waitTime);
}

// ---------------------------------------------------------------- creation

void cResultsScreen::Awake() { Initialise(); }
void cResultsScreen::OnAwake() { Initialise(); }

// Awake, OnAwake and OnEnable all come here, and whichever is first does the work. The guard
// matters because the coin text is moved relative to its present position: a second pass would
// shift it again.
void cResultsScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::ResultsScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    const engine::World& world = engine::World::Get();
    // An unknown "UI" layer stays negative and SetLayerRecursively then does nothing, while an
    // unknown "Default" becomes layer 0, so a returned character always gets a layer.
    m_UILayer = world.NameToLayer("UI");
    m_DefaultLayer = std::max(0, world.NameToLayer("Default"));
    if (cProgressBar* bar = m_ProgressBar.Get(self)) bar->Initialise();
    // Finds the button's own canvas or adds one, because SetButtonAnimator raises a button by
    // overriding the sorting of its canvas. A button that cannot be found gives null, which
    // SetButtonAnimator accepts.
    auto canvasOf = [&](Link& button) -> engine::ui::Canvas* {
        engine::GameObject* g = button.Get(self);
        if (!g) return nullptr;
        engine::ui::Canvas* canvas = g->GetComponent<engine::ui::Canvas>();
        return canvas ? canvas : g->AddComponent<engine::ui::Canvas>();
    };
    m_BuildButtonCanvas = canvasOf(m_BuildButton);
    m_ChestButtonCanvas = canvasOf(m_ChestButton);
    // A flag animation that is not linked is taken from the flag icon's own object.
    if (!m_RaceChestFlagAnimation.get())
        if (engine::GameObject* icon = m_RaceChestFlagImage.Get(self))
            m_RaceChestFlagAnimation.Set(icon->GetComponent<engine::Animation>());
    // Remembered before any flight moves the holder; Refresh puts it back here for each won chest.
    if (engine::GameObject* holder = m_RotatingChestHolder.Get(self))
        m_RotatingChestHolder_StartPosition = holder->transform().localPosition();
    if (engine::ui::Text* coins = m_CoinsText.Get(self))
        if (auto* rect = coins->gameObject().GetComponent<engine::ui::RectTransform>()) {
            const engine::Vector2 at = rect->anchoredPosition();
            rect->setAnchoredPosition({at.x - COINS_TEXT_SHIFT, at.y});
        }
    // Every other link is resolved now, while the page's tree is whole.
    for (Link* link : {&m_CharacterHolder, &m_ChestButton_CTA, &m_ChestButton_MaxCTA, &m_ChestFTUEPointer, &m_BuildFTUEPointer,
                       &m_JetskiFTUEPointer, &m_BuildButton_CTA, &m_JetskiButton, &m_JetskiButton_CTA, &m_JetskiButton_NewCTA,
                       &m_PlayButton, &m_ContinueButton, &m_RetryButton, &m_CloseButton, &m_Coin, &m_FirstPlaceEffect,
                       &m_InitialChestHolder, &m_FinalChestHolder, &m_RotatingRaceChestHolder, &m_InitialRaceChestHolder,
                       &m_Foreground})
        link->Get(self);
    for (AnimationLink* link : {&m_CoinHolderAnimation, &m_FlagHolderAnimation, &m_ChestButtonAnimation, &m_BuildButtonFTUEAnimation})
        link->Get(self);
    m_RaceChestProgressText.Get(self);
    m_ChestButtonComponent.Get(self);
    m_BuildButtonComponent.Get(self);
    m_JetskiButtonComponent.Get(self);
    m_BossFace.Get(self);
    m_RaceTypeButton.Get(self);
    m_HorizontalLayoutGroup.Get(self);
    // COUNT stands for "no tutorial race was just completed".
    m_LastCompletedRaceFTUE = eFTUETypes::COUNT;
    for (const std::string& problem : CheckConfiguration()) engine::Log::Error("Pages/ResultsPage: cResultsScreen." + problem);
}

// Lists the settings that break the page's timing rules. Problems are only reported: no value is
// changed, so the timing code still has to cope with windows of no length. Each condition is
// written as what must hold, so a value that is not a number fails it and is reported too.
std::vector<std::string> cResultsScreen::CheckConfiguration() const {
    std::vector<std::string> problems;
    auto check = [&](bool ok, const char* what) {
        if (!ok) problems.emplace_back(what);
    };
    check(m_fCoinsStart >= 0 && m_fCoinsEnd >= m_fCoinsStart, "m_fCoinsEnd: the coin window must not end before it starts (a window of no length counts at once)");
    check(m_fFlagsStart >= 0 && m_fFlagsDuration >= 0, "m_fFlagsDuration: the flag fill needs a start and a duration of 0 or more");
    check(m_fChestStart >= 0 && m_fChestEnd >= m_fChestStart, "m_fChestEnd: the won chest's flight must not end before it starts");
    check(m_RaceChestDuration >= 0, "m_RaceChestDuration: must be 0 or more");
    check(m_fCoinEffectFrequency >= 0, "m_fCoinEffectFrequency: must be 0 (no pulse) or more");
    check(waitTime >= 0, "waitTime: must be 0 or more");
    check(!m_ScoreAnimatingCurve.keys().empty(), "m_ScoreAnimatingCurve: the curve has no keys");
    return problems;
}

// ---------------------------------------------------------------- showing and hiding

void cResultsScreen::Shown() {
    if (cRaceManager* race = Main::RaceManager.get()) race->BookRaceResults();
}

void cResultsScreen::OnEnable() {
    // Enabling may come before the other entry points have run, and everything below needs the
    // resolved links.
    Initialise();
    // While the layout ticker is still counting down, the refresh is left to Update, which runs it
    // when the ticker drops below zero.
    if (m_nDisableLayoutGroupTicker < 0) Refresh();
    if (cAudioManager* audio = Audio()) {
        audio->TryPlaySound(cAudioManager::RESULTS);
        audio->PlayMusic(cAudioManager::eMusic::MENU);
        audio->StopVO();
    }
    engine::SetActive(m_FirstPlaceEffect.get(), HumanPlace() == 1);
    engine::GameObject* flagPanel = FlagPanel();
    engine::GameObject* coinPanel = CoinPanel();
    engine::Transform* spinner = transform().Find(SPINNER);
    if (Infinite()) {
        ShowInfiniteScore();
        engine::SetActive(flagPanel, false);
        const Record* record = Main::SaveDataPlayer();
        const Enums::eIsland island = record ? record->IslandSelected() : Enums::eIsland::RUKO;
        int standing = 0;
        if (cMetagameManager* metagame = Main::MetagameManager.get()) standing = metagame->m_InfiniteLeagueData.GetNewStanding(island);
        const auto& leagues = cInfiniteLeagueJsonData::GetInstance().leagueRoles;
        // The island's number is the index into the league tables. A negative one is raised to 0,
        // and an island past the end falls back to the standard row count.
        const size_t i = static_cast<size_t>(std::max(0, static_cast<int>(island)));
        const int ranked = i < leagues.size() ? static_cast<int>(leagues[i].scores.size()) : cInfiniteLeagueJsonData::ROWS_PER_LEAGUE;
        // A standing beyond the last ranked row, for example 101 with 100 rows, lets the coin
        // count start at once. A standing of 100 is in the table, so the coin panel stays hidden
        // until DelayPlayCoinAnim is called.
        if (standing > ranked) {
            TryOpenLeaderboardScreen();
            DelayPlayCoinAnim();
        } else {
            engine::SetActive(coinPanel, false);
        }
        engine::SetActive(m_CharacterHolder.get(), false);
        if (spinner) spinner->gameObject().SetActive(false);
    } else {
        engine::SetActive(flagPanel, true);
        // The infinite-mode objects are kept after use, so a normal race has to hide whatever an
        // earlier infinite run created.
        engine::SetActive(InfiniteScoreGO.get(), false);
        engine::SetActive(CoinMultipleGO.get(), false);
        engine::SetActive(coinPanel, true);
        engine::SetActive(m_CharacterHolder.get(), true);
        if (spinner) spinner->gameObject().SetActive(true);
    }
    // Keeps the configured coin window, because the second infinite-mode phase overwrites
    // m_fCoinsStart and m_fCoinsEnd. The end of that phase or OnDisable copies these values back.
    coinTimerStart = m_fCoinsStart;
    coinTimerEnd = m_fCoinsEnd;
}

void cResultsScreen::ShowInfiniteScore() {
    engine::GameObject* flagPanel = FlagPanel();
    // The score panel takes the flag panel's place in the tree; without a flag panel it hangs from
    // the page itself at the origin.
    engine::Transform* parent = flagPanel ? flagPanel->transform().parent() : &transform();
    const engine::Vector3 at = flagPanel ? flagPanel->transform().localPosition() : engine::Vector3::zero();
    auto place = [&](engine::GameObject& g, float x, float y) {
        engine::Transform& t = g.transform();
        t.setLocalPosition({x, y, 0});
        t.setLocalScale(engine::Vector3::one());
        t.setLocalRotation(engine::Quaternion::identity());
        if (auto* rect = g.GetComponent<engine::ui::RectTransform>()) rect->setAnchoredPosition({x, y});
    };
    // Created on the first infinite result and reused afterwards; only the text changes from run
    // to run.
    if (!InfiniteScoreGO) {
        InfiniteScoreGO = engine::Prefab::Instantiate(std::string(SCORE_PANEL_TEMPLATE), parent);
        if (engine::GameObject* score = InfiniteScoreGO.get()) place(*score, at.x, at.y + SCORE_PANEL_RAISE);
    }
    const Record* record = Main::SaveDataPlayer();
    const int distance = record ? record->RaceDistance() : 0;
    if (engine::GameObject* score = InfiniteScoreGO.get()) {
        score->SetActive(true);
        if (engine::Transform* t = score->transform().Find(SCORE_TEXT))
            if (auto* text = t->gameObject().GetComponent<engine::ui::Text>()) text->setText("得分: " + std::to_string(distance));
    }
    Track("SpeedMode", "perspeedpoints", distance);
    // The run's score is information, not a fault: it never reaches the first-error report.
    engine::Log::Info("N，单次极速模式结算界面分数===" + std::to_string(distance));
    if (!CoinMultipleGO) {
        CoinMultipleGO = engine::Prefab::Instantiate(std::string(BADGE_TEMPLATE), parent);
        if (engine::GameObject* badge = CoinMultipleGO.get()) {
            place(*badge, at.x + BADGE_OFFSET_X, at.y + BADGE_OFFSET_Y);
            // The badge starts hidden; UpdateInfiniteCoins shows it during the second count.
            badge->SetActive(false);
        }
    }
}

void cResultsScreen::OnDisable() {
    // Both models are on loan from pools. The return methods clear the reference, so a page hidden
    // before it took a model, or hidden twice, returns nothing.
    ReturnCharacter();
    ReturnChest(m_ChestInstance);
    // The counts stop advancing when the page is hidden, so a tick still sounding has to be ended
    // here.
    StopTickUp();
    // A page hidden in the second infinite-mode phase gets its configured coin window back.
    if (coinTimerAdd && coinTimerEnd > 0) {
        m_fCoinsStart = coinTimerStart;
        m_fCoinsEnd = coinTimerEnd;
    }
    // The saved window is cleared only after it has been copied back above; the next OnEnable
    // fills it again.
    coinTimerStart = coinTimerEnd = 0;
    coinTimerAdd = false;
    canPlayCoinAnim = false;
}

// ---------------------------------------------------------------- the refresh

void cResultsScreen::Refresh() {
    ++m_nRefreshes;
    const Record* record = Main::SaveDataPlayer();
    const cTweakablesManager& tweakables = cTweakablesManager::RegisteredOrDefaults();

    // A tutorial prompt left up from the last showing.
    if (IsShown(m_Foreground.get())) {
        engine::SetActive(m_Foreground.get(), false);
        engine::SetActive(m_ChestFTUEPointer.get(), false);
        engine::SetActive(m_BuildFTUEPointer.get(), false);
        // The button goes back to its shared controller and normal sorting, otherwise it would
        // stay raised with no dimmer beneath it.
        SetButtonAnimator(m_BuildButtonComponent.get(), m_BuildButtonCanvas.get(), false, m_bBuildButtonTutorialAnimator);
        SetButtonAnimator(m_ChestButtonComponent.get(), m_ChestButtonCanvas.get(), false, m_bChestButtonTutorialAnimator);
    }

    bool continueShown = false;
    // Has to run before m_LastCompletedRaceFTUE is reset further down, since that value picks the
    // button row.
    RefreshButtons(continueShown);

    // Coins and flags.
    m_CoinAnimState = m_FlagAnimState = eAnimState::IDLE;
    // Both timers run from this moment, so the configured coin times are measured from the refresh
    // and not from when the panel appears.
    m_fCoinAnimationTimer = m_fFlagAnimationTimer = 0;
    const cRaceManager* race = Main::RaceManager.get();
    m_nCoins = race ? race->Coins() : 0;
    ShowCoins(0);
    m_nFlagsForChest = tweakables.m_RaceChestFlagsForChest;
    m_nCurrentFlags = record ? record->Flags() : 0;
    // The bar starts at the old flag count, so that UpdateFlags has something to fill.
    if (cProgressBar* bar = m_ProgressBar.get()) bar->UpdateBar(m_nPreviousFlags, m_nFlagsForChest);

    // The race chest: it flies only when this race's flags complete it from one short.
    ReturnChest(m_RaceChestInstance);
    // NONE keeps the chests button from wobbling until the coming flight sets DONE. With 10 flags
    // needed, going from 9 to 10 gives NONE; going from 7 to 8, or staying at 10, gives DONE.
    m_RaceChestAnimState = m_nPreviousFlags == m_nFlagsForChest - 1 && m_nCurrentFlags == m_nFlagsForChest ? eAnimState::NONE
                                                                                                            : eAnimState::DONE;

    // The won chest, handed over by the chest reward page.
    ReturnChest(m_ChestInstance);
    m_ChestFlown = Enums::eChestType::NOT_SET;
    cChestRewardScreen* reward = Main::ChestRewardScreen.get();
    engine::GameObject* holder = m_RotatingChestHolder.get();
    // The chest flies only if one was won, the chests button it flies to is visible and there is a
    // holder to move.
    if (reward && reward->GetChest() != Enums::eChestType::NOT_SET && IsShown(m_ChestButton.get()) && holder) {
        engine::Transform& t = holder->transform();
        // The last flight left the holder under the final chest holder, so it is moved back to the
        // start first. Without an initial holder it keeps the parent it has.
        t.SetParent(m_InitialChestHolder.get() ? &m_InitialChestHolder.get()->transform() : t.parent(), false);
        t.setLocalPosition(m_RotatingChestHolder_StartPosition);
        t.setLocalScale(engine::Vector3::one());
        t.setRotation(engine::Quaternion::Euler(reward->GetChestHolderRotation()));
        if (cChestInstance* chest = reward->PassThroughChestInstance()) {
            m_ChestInstance = chest;
            chest->transform().SetParent(&t, false);
            chest->transform().setLocalPosition(engine::Vector3::zero());
            chest->transform().setLocalScale(engine::Vector3::one());
            chest->gameObject().SetActive(true);
        }
        // Set even when no chest model was handed over: the empty holder then runs through the
        // flight and the button still plays its animation at the end.
        m_ChestFlown = reward->GetChest();
        m_ChestAnimState = eAnimState::IDLE;
    } else {
        m_ChestAnimState = eAnimState::DONE;
    }
    m_fChestAnimationTimer = 0;
    // Must follow the reads above, which take the chest's type, rotation and model from the reward
    // page.
    if (reward) reward->ClearChest();

    // The character.
    TakeCharacter();
    const bool tutorialRace =
        m_LastCompletedRaceFTUE == eFTUETypes::RACING_INTRODUCTION || m_LastCompletedRaceFTUE == eFTUETypes::COMPETITIVE_RACING_01;
    if (tutorialRace) {
        m_nCharacterFidgetAnimName = m_nFTUEAnimation;
        m_fFidgetTime = m_fFidgetTimer = FIDGET_PERIOD_TUTORIAL;
        // Needs the character taken above; with no model the trigger is dropped.
        FireCharacterTrigger(m_nCharacterFidgetAnimName);
        m_bFidgetEnabled = true;
    } else {
        // The equipped character's number indexes m_Animations. A number outside the list, such as
        // that of no character, gives the hash 0 in place of a read past the end.
        const int c = static_cast<int>(m_Character);
        m_nCharacterFidgetAnimName =
            c >= 0 && c < static_cast<int>(m_Animations.size()) ? engine::Animator::StringToHash(m_Animations[static_cast<size_t>(c)]) : 0;
        m_fFidgetTime = m_fFidgetTimer = FIDGET_PERIOD;
        // An ordinary result starts without fidgets; PlayCharacterNeutral, or a happy or sad
        // reaction, turns them on.
        m_bFidgetEnabled = false;
    }

    // The panels wait for their animations.
    SetPanelShown(m_CoinHolderAnimation, 0, false);
    SetPanelShown(m_FlagHolderAnimation, 0, false);

    // The race-chest flag icon.
    engine::GameObject* flagIcon = m_RaceChestFlagImage.get();
    if (m_LastCompletedRaceFTUE != eFTUETypes::COUNT) {
        // After a tutorial race the flag count is skipped. In normal mode the leaderboard still
        // waits for the coins, whose state was set to IDLE above.
        m_FlagAnimState = eAnimState::DONE;
        TryOpenLeaderboardScreen();
        engine::SetActive(flagIcon, false);
    } else {
        const cMetagameManager* metagame = Main::MetagameManager.get();
        const bool raceChest = metagame && metagame->IsAnyRaceChestAvailable();
        if (flagIcon) {
            flagIcon->SetActive(raceChest);
            if (raceChest) flagIcon->transform().setLocalScale(engine::Vector3::one());
        }
    }
    // Used up by this refresh: the next one is treated as an ordinary race unless the value is set
    // again.
    m_LastCompletedRaceFTUE = eFTUETypes::COUNT;

    if (Infinite()) Track("SpeedMode", "perspeedgoldget", m_nCoins);
    else Track("NormalMode", "pernormalgoldget", m_nCoins);

    // The race-type button: not beside Continue, nor when the boss race is next.
    if (cRaceTypeButton* button = m_RaceTypeButton.get()) {
        bool bossNext = false;
        if (record) {
            const Enums::eIsland island = record->TitleIslandSelected();
            const int i = static_cast<int>(island);
            // The boss is next when the house and props levels are both exactly 4 and the
            // following island's boss is undefeated. On island number 1 that is boss 2. TAVI and
            // the last island are ruled out before the number is raised, so the cast stays inside
            // the enum.
            bossNext = record->GetIslandHouseUpgradeLevel(island) == 4 && record->GetIslandPropsUpgradeLevel(island) == 4 &&
                       island != Enums::eIsland::TAVI && i >= 0 && i + 1 < static_cast<int>(Enums::eIsland::COUNT) &&
                       !record->IsBossDefeated(static_cast<Enums::eIsland>(i + 1));
        }
        if (continueShown) {
            button->gameObject().SetActive(false);
        } else if (bossNext) {
            button->gameObject().SetActive(false);
            // The countdown is hidden separately here as well as the button.
            if (cRaceTypeCountdown* countdown = button->m_Countdown.get()) countdown->gameObject().SetActive(false);
        } else {
            button->Refresh();
        }
    }
}

// Chooses which buttons this result offers, then sets their markers. The output tells Refresh
// whether Continue is shown, because the race-type button must not stand beside it.
void cResultsScreen::RefreshButtons(bool& continueShown) {
    const Record* record = Main::SaveDataPlayer();
    const cRaceManager* race = Main::RaceManager.get();
    const bool bossDefeated = record && record->RecentDefeatedBoss() != Enums::eIsland::NONE;
    const bool bossActive = race && race->IsBossRaceActive();
    // One flag may drive two buttons: chests and build appear together, and so do jetski and
    // close.
    struct Row {
        bool play, chestsAndBuild, jetskiAndClose, continue_, retry;
    };
    Row row{};
    // The order is the priority. A tutorial race beats a defeated boss, and a defeated boss beats
    // a boss race still marked active, so winning against a boss shows Continue alone. An active
    // boss race that was not won replaces Play with Retry.
    if (m_LastCompletedRaceFTUE == eFTUETypes::COMPETITIVE_RACING_01) row = {true, true, false, false, false};
    else if (m_LastCompletedRaceFTUE == eFTUETypes::RACING_INTRODUCTION) row = {true, false, false, false, false};
    else if (bossDefeated) row = {false, false, false, true, false};
    else if (!bossActive) row = {true, true, true, false, false};
    else row = {false, true, true, false, true};
    engine::SetActive(m_PlayButton.get(), row.play);
    engine::SetActive(m_ChestButton.get(), row.chestsAndBuild);
    engine::SetActive(m_BuildButton.get(), row.chestsAndBuild);
    engine::SetActive(m_JetskiButton.get(), row.jetskiAndClose);
    engine::SetActive(m_CloseButton.get(), row.jetskiAndClose);
    engine::SetActive(m_ContinueButton.get(), row.continue_);
    engine::SetActive(m_RetryButton.get(), row.retry);
    continueShown = row.continue_;

    // The two tutorial races set their markers to fixed values and do not ask the chest and island
    // managers, so the player is pointed at a single button.
    if (m_LastCompletedRaceFTUE == eFTUETypes::COMPETITIVE_RACING_01) {
        engine::SetActive(m_BuildButton_CTA.get(), false);
        engine::SetActive(m_ChestButton_MaxCTA.get(), false);
        engine::SetActive(m_ChestButton_CTA.get(), true);
    } else if (m_LastCompletedRaceFTUE == eFTUETypes::RACING_INTRODUCTION) {
        engine::SetActive(m_BuildButton_CTA.get(), true);
    } else if (!bossDefeated) {
        RefreshMarkers();
        // Outside boss races the raised look is only taken off here; UpdateChestButtonCTA may put
        // it back at its next check. In a boss race, or after the second competitive tutorial
        // race, the button follows its marker at once.
        if (!bossActive && m_LastCompletedRaceFTUE != eFTUETypes::COMPETITIVE_RACING_02) {
            if (m_bChestButtonTutorialAnimator)
                SetButtonAnimator(m_ChestButtonComponent.get(), m_ChestButtonCanvas.get(), false, m_bChestButtonTutorialAnimator);
        } else {
            TryWobbleChestButton();
        }
        RefreshJetskiMarkers();
        // An active boss race implies that race is not null. The boss race's number is used
        // directly as a character number, so the two enums must stay numbered alike.
        if (bossActive)
            if (engine::ui::Image* face = m_BossFace.get())
                face->setSprite(cCharacterManager::GetCharacterIcon(static_cast<Enums::eCharacter>(static_cast<int>(race->m_ActiveBossRace))));
    }
}

// A manager that is missing hides its marker, so a leftover marker from an earlier showing cannot
// remain.
void cResultsScreen::RefreshMarkers() {
    const cIslandManager* islands = Main::IslandManager.get();
    engine::SetActive(m_BuildButton_CTA.get(), islands && islands->IsCurrentIslandUpgradeAvailable());
    cChestsScreen* chests = Main::ChestsScreen.get();
    engine::SetActive(m_ChestButton_MaxCTA.get(), chests && chests->AllChestSlotsFull());
    engine::SetActive(m_ChestButton_CTA.get(), chests && chests->DisplayChestButtonCTA());
}

void cResultsScreen::RefreshJetskiMarkers() {
    const cTitleScreen* title = Main::TitleScreen.get();
    engine::SetActive(m_JetskiButton_NewCTA.get(), title && title->m_bDisplayJetskiSelectNEWCTA);
    engine::SetActive(m_JetskiButton_CTA.get(), title && title->m_bDisplayJetskiSelectCTA);
}

void cResultsScreen::TakeCharacter() {
    // The earlier model goes back first; otherwise its only reference here would be overwritten
    // and it would never return to the pool.
    ReturnCharacter();
    const Record* record = Main::SaveDataPlayer();
    cCharacterManager* characters = Main::CharacterManager.get();
    engine::GameObject* holder = m_CharacterHolder.get();
    // Set before the early exits, because Refresh picks the fidget animation by this value even
    // when no model could be taken.
    m_Character = record ? record->CharacterEquipped() : Enums::eCharacter::NONE;
    if (!characters || !holder || m_Character == Enums::eCharacter::NONE) return;
    cCharacter* model = characters->GetCharacterFromPool(m_Character);
    if (!model) return;
    m_CharacterObject = model;
    engine::Transform& t = model->transform();
    // The pooled model arrives with whatever pose its last user left, so its position, rotation
    // and scale are all reset under the new parent.
    t.SetParent(&holder->transform(), false);
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale(engine::Vector3::one());
    model->SetResultsAnimator();
    model->gameObject().SetActive(true);
    // The layer is applied to all children too, and ReturnCharacter undoes it before the model
    // goes back to the pool.
    SetLayerRecursively(model->gameObject(), m_UILayer);
}

// Clears the reference before anything else, so repeated calls return the model once. The default
// layer is restored first because the pool's next user may not be this page.
void cResultsScreen::ReturnCharacter() {
    cCharacter* model = m_CharacterObject.get();
    m_CharacterObject = nullptr;
    if (!model) return;
    SetLayerRecursively(model->gameObject(), m_DefaultLayer);
    if (cCharacterManager* characters = Main::CharacterManager.get()) characters->ReturnCharacterToPool(model);
}

// Takes the reference itself, not the model, so that it can clear it: the won chest and the race
// chest share this code and neither can be returned twice.
void cResultsScreen::ReturnChest(engine::ObjectRef<cChestInstance>& chest) {
    cChestInstance* model = chest.get();
    chest = nullptr;
    if (!model) return;
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->ReturnChestToPool(model, false);
}

// The counter and the last trigger change only when there is a model, even if that model has no
// animator to receive the trigger.
void cResultsScreen::FireCharacterTrigger(int hash) {
    cCharacter* model = m_CharacterObject.get();
    if (!model) return;
    ++m_nCharacterTriggers;
    m_nLastCharacterTrigger = hash;
    if (engine::Animator* animator = model->m_Animator.get()) animator->SetTrigger(hash);
}

// ---------------------------------------------------------------- per frame

void cResultsScreen::Update() {
    const float dt = engine::Time::deltaTime();
    bool run = m_nDisableLayoutGroupTicker < 0;
    // Holds the page back until the ticker falls below zero. From 2 it goes to 1, then 0, then -1,
    // so the refresh comes on the third frame, and the animations run in that same frame.
    if (!run) {
        --m_nDisableLayoutGroupTicker;
        if (m_nDisableLayoutGroupTicker < 0) {
            const engine::ui::HorizontalLayoutGroup* row = m_HorizontalLayoutGroup.get();
            if (!row || row->enabled()) {
                Refresh();
                run = true;
            }
        }
    }
    // The race chest is advanced before the flags. A flight started by UpdateFlags is therefore
    // first picked up on the next frame.
    if (run) {
        UpdateChestButtonCTA(dt);
        UpdateWonChest(dt);
        UpdateRaceChest(dt);
        UpdateCoins(dt);
        UpdateFlags(dt);
    }
    // Fidgets run even while the layout ticker holds back the counts. The timer is reloaded after
    // each trigger, so they repeat once per m_fFidgetTime.
    if (m_CharacterObject && m_bFidgetEnabled) {
        m_fFidgetTimer -= dt;
        if (m_fFidgetTimer <= 0) {
            FireCharacterTrigger(m_nCharacterFidgetAnimName);
            m_fFidgetTimer = m_fFidgetTime;
        }
    }
}

// ---------------------------------------------------------------- chests button

void cResultsScreen::UpdateChestButtonCTA(float dt) {
    // Checked at intervals and not every frame, since it asks the chests screen about its state.
    m_fChestButtonCTATimer -= dt;
    if (m_fChestButtonCTATimer > 0) return;
    m_fChestButtonCTATimer = CHEST_BUTTON_CTA_INTERVAL;
    if (!IsShown(m_ChestButton.get())) return;
    engine::GameObject* marker = m_ChestButton_CTA.get();
    // This check can only turn the marker on. Turning it off is left to RefreshMarkers and
    // PlayChestButtonAnimation.
    if (marker && !marker->activeSelf())
        if (cChestsScreen* chests = Main::ChestsScreen.get(); chests && chests->DisplayChestButtonCTA()) marker->SetActive(true);
    // The wobble waits for the chest tutorial and for both flights, so the button does not switch
    // controllers while a chest is still flying to it.
    if (Complete(eFTUETypes::CHEST) && m_ChestAnimState == eAnimState::DONE && m_RaceChestAnimState == eAnimState::DONE)
        TryWobbleChestButton();
}

// Brings the button's raised look into line with its marker. It acts only when the two differ, so
// the regular checks do not load the controller again and again.
void cResultsScreen::TryWobbleChestButton() {
    const bool marker = IsShown(m_ChestButton_CTA.get());
    if (marker && !m_bChestButtonTutorialAnimator)
        SetButtonAnimator(m_ChestButtonComponent.get(), m_ChestButtonCanvas.get(), true, m_bChestButtonTutorialAnimator);
    else if (!marker && m_bChestButtonTutorialAnimator)
        SetButtonAnimator(m_ChestButtonComponent.get(), m_ChestButtonCanvas.get(), false, m_bChestButtonTutorialAnimator);
}

// Called at the end of either chest flight. The markers are read again here so that they change as
// the chest lands.
void cResultsScreen::PlayChestButtonAnimation() {
    ++m_nChestButtonAnimations;
    if (engine::Animation* a = m_ChestButtonAnimation.get()) a->Play();
    cChestsScreen* chests = Main::ChestsScreen.get();
    engine::SetActive(m_ChestButton_MaxCTA.get(), chests && chests->AllChestSlotsFull());
    engine::SetActive(m_ChestButton_CTA.get(), chests && chests->DisplayChestButtonCTA());
}

// Switches a button between the tutorial and the shared look. The state is a reference to the
// caller's flag and is set even if the button or canvas is missing, so callers can rely on it for
// the look last asked for.
void cResultsScreen::SetButtonAnimator(cButton* button, engine::ui::Canvas* canvas, bool tutorial, bool& state) {
    state = tutorial;
    if (canvas) {
        canvas->setOverrideSorting(tutorial);
        // The order is written only when raising; with the override off it is not needed.
        if (tutorial) canvas->setSortingOrder(kRaisedSorting);
    }
    if (!button) return;
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    const std::string& path = tutorial ? t.m_FTUEButtonController : t.m_SharedButtonController;
    // With no path configured, or a controller that fails to load, the button keeps the one it
    // has, though its sorting has already changed.
    if (path.empty()) return;
    if (engine::Animator* animator = button->GetComponent<engine::Animator>())
        if (auto controller = engine::AnimatorController::Load(path)) animator->setRuntimeAnimatorController(controller);
}

void cResultsScreen::ShowChestFTUE() {
    // Every button on the page is disabled first and the chests button enabled afterwards. The
    // other way round, the page-wide call would disable it again.
    if (cUIManager* ui = Main::UIManager.get())
        if (cPage* page = ui->TryGetPage(cPage::RESULTS_SCREEN)) page->SetButtonsInteractable(false);
    if (cButton* button = m_ChestButtonComponent.get()) {
        if (engine::ui::Button* b = button->m_ButtonComponent.get()) b->setInteractable(true);
    }
    SetButtonAnimator(m_ChestButtonComponent.get(), m_ChestButtonCanvas.get(), true, m_bChestButtonTutorialAnimator);
    engine::SetActive(m_ChestFTUEPointer.get(), true);
    engine::SetActive(m_Foreground.get(), true);
}

void cResultsScreen::ShowBuildFTUE() {
    if (cUIManager* ui = Main::UIManager.get())
        if (cPage* page = ui->TryGetPage(cPage::RESULTS_SCREEN)) page->SetButtonsInteractable(false);
    // The build button may be hidden at this point, as it is after the introduction race, so the
    // tutorial shows it explicitly.
    engine::SetActive(m_BuildButton.get(), true);
    if (cButton* button = m_BuildButtonComponent.get()) {
        if (engine::ui::Button* b = button->m_ButtonComponent.get()) b->setInteractable(true);
    }
    SetButtonAnimator(m_BuildButtonComponent.get(), m_BuildButtonCanvas.get(), true, m_bBuildButtonTutorialAnimator);
    if (engine::Animation* a = m_BuildButtonFTUEAnimation.get()) a->Play();
    engine::SetActive(m_BuildFTUEPointer.get(), true);
    engine::SetActive(m_Foreground.get(), true);
}

// ---------------------------------------------------------------- chest flights

void cResultsScreen::FlyAlongCurves(engine::Transform& holder, const engine::Vector3& position, const engine::Vector3& scale, float t) {
    using engine::Mathf::Lerp;
    // Each curve gives how much of the way to zero has been covered, and the addition curves lay
    // an extra offset on top. From x = 200 a curve value of 0.25 gives 150. Depth has no curve, so
    // z is kept as it was.
    const engine::Vector3 at = holder.localPosition();
    holder.setLocalPosition({Lerp(position.x, 0, m_ChestPositionXCurve.Evaluate(t)),
                             Lerp(position.y, 0, m_ChestPositionYCurve.Evaluate(t)) + m_ChestPositionYCurve_Addition.Evaluate(t), at.z});
    holder.setLocalScale({Lerp(scale.x, 0, m_ChestScaleXCurve.Evaluate(t)) + m_ChestScaleXCurve_Addition.Evaluate(t),
                          Lerp(scale.y, 0, m_ChestScaleYCurve.Evaluate(t)) + m_ChestScaleYCurve_Addition.Evaluate(t),
                          Lerp(scale.z, 0, m_ChestScaleZCurve.Evaluate(t)) + m_ChestScaleZCurve_Addition.Evaluate(t)});
}

// Waits until m_fChestStart, flies until m_fChestEnd and then plays the button's animation. One
// timer runs through both states, so both times count from the refresh.
void cResultsScreen::UpdateWonChest(float dt) {
    engine::GameObject* holder = m_RotatingChestHolder.get();
    if (m_ChestAnimState == eAnimState::IDLE) {
        m_fChestAnimationTimer += dt;
        if (m_fChestAnimationTimer < m_fChestStart) return;
        if (holder) {
            if (engine::GameObject* end = m_FinalChestHolder.get()) holder->transform().SetParent(&end->transform(), true);
            // Read after the change of parent, so the pose is relative to the final holder and the
            // flight can end at zero.
            m_RotatingChestInitialPosition = holder->transform().localPosition();
            m_RotatingChestInitialScale = holder->transform().localScale();
        }
        m_ChestAnimState = eAnimState::IN_PROGRESS;
    } else if (m_ChestAnimState == eAnimState::IN_PROGRESS) {
        m_fChestAnimationTimer += dt;
        const float length = m_fChestEnd - m_fChestStart;
        const bool done = m_fChestAnimationTimer >= m_fChestEnd;
        // With a start of 1 and an end of 3, a timer of 2 gives 0.5. The last frame uses exactly 1
        // however late it comes, and a window of no length never reaches the division.
        const float t = done || length <= 0 ? 1.0f : engine::Mathf::Clamp01((m_fChestAnimationTimer - m_fChestStart) / length);
        if (holder) FlyAlongCurves(holder->transform(), m_RotatingChestInitialPosition, m_RotatingChestInitialScale, t);
        if (done) {
            m_ChestAnimState = eAnimState::DONE;
            PlayChestButtonAnimation();
        }
    }
}

void cResultsScreen::StartRaceChestFlight() {
    engine::GameObject* holder = m_RotatingRaceChestHolder.get();
    // A race chest still held from an earlier flight goes back before another is taken.
    ReturnChest(m_RaceChestInstance);
    if (holder) {
        engine::Transform& t = holder->transform();
        if (engine::GameObject* start = m_InitialRaceChestHolder.get()) t.SetParent(&start->transform(), false);
        t.setLocalPosition(engine::Vector3::zero());
        // The holder is scaled, not the chest: it starts at nothing and grows to full size on the
        // way to the centre.
        t.setLocalScale(engine::Vector3::zero());
        if (cMetagameManager* metagame = Main::MetagameManager.get())
            if (cChestInstance* chest = metagame->GetChestFromPool(Enums::eChestType::RACE, false)) {
                m_RaceChestInstance = chest;
                chest->transform().SetParent(&t, false);
                chest->transform().setLocalPosition(engine::Vector3::zero());
                chest->transform().setLocalScale(engine::Vector3::one());
                chest->gameObject().SetActive(true);
            }
    }
    // The states are set even without a holder or a pooled chest. The flight then passes unseen
    // but still reaches DONE, which the chests button waits for.
    m_bRaceChestMovingToCentre = true;
    m_RaceChestAnimState = eAnimState::IDLE;
    m_fRaceChestAnimationTimer = 0;
}

// The flight has two legs that share IN_PROGRESS: to the centre, then after a pause to the chests
// button. m_bRaceChestMovingToCentre tells them apart. The order is IDLE, first leg, WAITING,
// second leg, DONE.
void cResultsScreen::UpdateRaceChest(float dt) {
    engine::GameObject* holder = m_RotatingRaceChestHolder.get();
    engine::Transform* t = holder ? &holder->transform() : nullptr;
    const float length = m_RaceChestDuration;
    switch (m_RaceChestAnimState) {
        case eAnimState::IDLE:
            if (t) {
                if (engine::GameObject* centre = m_InitialChestHolder.get()) t->SetParent(&centre->transform(), true);
                // Measured under the centre holder, so the first leg can move straight to zero.
                m_RotatingRaceChestInitialPosition = t->localPosition();
            }
            m_RaceChestAnimState = eAnimState::IN_PROGRESS;
            break;
        case eAnimState::WAITING:
            m_fRaceChestAnimationTimer += dt;
            if (m_fRaceChestAnimationTimer >= RACE_CHEST_PAUSE) {
                m_RaceChestAnimState = eAnimState::IN_PROGRESS;
                // The pause and each leg start their time from zero, so the second leg gets the
                // full m_RaceChestDuration.
                m_fRaceChestAnimationTimer = 0;
            }
            break;
        case eAnimState::IN_PROGRESS: {
            m_fRaceChestAnimationTimer += dt;
            const bool done = m_fRaceChestAnimationTimer >= length;
            // A duration of 0 finishes the leg on its first frame without dividing by it.
            const float f = done || length <= 0 ? 1.0f : engine::Mathf::Clamp01(m_fRaceChestAnimationTimer / length);
            if (m_bRaceChestMovingToCentre) {
                if (t) {
                    t->setLocalPosition(engine::Vector3::Lerp(m_RotatingRaceChestInitialPosition, engine::Vector3::zero(), f));
                    t->setLocalScale(engine::Vector3::Lerp(engine::Vector3::zero(), engine::Vector3::one(), f));
                }
                if (done) {
                    if (t) {
                        if (engine::GameObject* end = m_FinalChestHolder.get()) t->SetParent(&end->transform(), true);
                        // The start of the second leg is recorded again after the change of
                        // parent, because the curves work toward the final holder's origin.
                        m_RotatingRaceChestInitialPosition = t->localPosition();
                        m_RotatingRaceChestInitialScale = t->localScale();
                    }
                    m_bRaceChestMovingToCentre = false;
                    m_RaceChestAnimState = eAnimState::WAITING;
                    m_fRaceChestAnimationTimer = 0;
                }
            } else {
                if (t) FlyAlongCurves(*t, m_RotatingRaceChestInitialPosition, m_RotatingRaceChestInitialScale, f);
                if (done) {
                    m_RaceChestAnimState = eAnimState::DONE;
                    PlayChestButtonAnimation();
                }
            }
            break;
        }
        // NONE waits here for the flags to complete the chest; DONE has nothing left to move.
        default:
            break;
    }
}

// ---------------------------------------------------------------- coins and flags

float cResultsScreen::CountProgress(float timer, float start, float end) const {
    // Turns the timer into the share of the window passed: from 1 to 3, a timer of 1.5 gives 0.25.
    // A window of no length jumps from 0 to 1 at its start. The curve then shapes this share.
    const float f = end > start ? engine::Mathf::Clamp01((timer - start) / (end - start)) : (timer >= start ? 1.0f : 0.0f);
    return m_ScoreAnimatingCurve.Evaluate(f);
}

// Picks the picture for the smallest step that is not below the multiple, so 1.2 shows x15 while
// exactly 2 shows x2.
const char* cResultsScreen::MultiplierSprite(float multiple) {
    if (multiple <= 1.0f) return "Tessar/Textures/x1";
    if (multiple <= 1.5f) return "Tessar/Textures/x15";
    if (multiple <= 2.0f) return "Tessar/Textures/x2";
    if (multiple <= 2.5f) return "Tessar/Textures/x25";
    if (multiple <= 3.0f) return "Tessar/Textures/x3";
    return "";
}

void cResultsScreen::ShowCoins(int coins) {
    m_nCoinsShown = coins;
    cGlobalData::SetFormattedNumber(m_CoinsText.get(), coins);
}

// Scales the coin icon as the count advances, so the pulses follow the count's progress and slow
// down or speed up with its curve.
void cResultsScreen::PulseCoin(float a) {
    engine::GameObject* coin = m_Coin.get();
    if (!coin) return;
    float scale = 1;
    // The frequency is in fact the share of the count taken by one pulse. At 0.25 there are four
    // pulses, and progress 0.6 lies 0.1 into the third, which is 0.4 of the way along the pulse
    // curve. Zero is excluded because it is a divisor.
    if (m_fCoinEffectFrequency > 0)
        scale = engine::Mathf::Lerp(1, m_fCoinEffectScale,
                                    m_CoinEffectCurve.Evaluate(std::fmod(a, m_fCoinEffectFrequency) / m_fCoinEffectFrequency));
    coin->transform().setLocalScale({scale, scale, scale});
}

// Asked every frame of a count: the short tick starts again as soon as the last one has ended,
// and never twice at once.
void cResultsScreen::TickUp() {
    m_bTickingUp = true;
    if (cAudioManager* audio = Audio()) audio->TryPlaySound(cAudioManager::TICKUP, std::nullopt, false);
}

void cResultsScreen::StopTickUp() {
    // Only a tick that this page asked for is stopped, which lets OnDisable call this freely.
    if (!m_bTickingUp) return;
    m_bTickingUp = false;
    if (cAudioManager* audio = Audio()) audio->StopSound(cAudioManager::TICKUP);
}

void cResultsScreen::SetPanelShown(AnimationLink& panel, float alpha, bool play) {
    engine::Animation* a = panel.get();
    if (!a) return;
    if (play) a->Play();
    else a->Stop();
    // The panel's clip fades it in; nothing is drawn here, so the opacity is set as it starts.
    if (auto* group = a->gameObject().GetComponent<engine::ui::CanvasGroup>()) group->setAlpha(alpha);
}

// Waits for the start of the window, shows the panel, and counts from the next frame on. Infinite
// mode shares the wait and then goes its own way.
void cResultsScreen::UpdateCoins(float dt) {
    if (m_CoinAnimState == eAnimState::IDLE) {
        m_fCoinAnimationTimer += dt;
        if (m_fCoinAnimationTimer >= m_fCoinsStart) {
            SetPanelShown(m_CoinHolderAnimation, 1, true);
            m_CoinAnimState = eAnimState::IN_PROGRESS;
        }
        return;
    }
    if (m_CoinAnimState != eAnimState::IN_PROGRESS) return;
    if (Infinite()) {
        UpdateInfiniteCoins(dt);
        return;
    }
    m_fCoinAnimationTimer += dt;
    const bool done = m_fCoinAnimationTimer >= m_fCoinsEnd;
    // Pinning the timer to the end makes the last frame evaluate the curve at its full share,
    // however long that frame was.
    if (done) m_fCoinAnimationTimer = m_fCoinsEnd;
    // A result of no coins counts in silence and, below, brings no reaction from the character.
    if (!done && m_nCoins > 0) TickUp();
    const float a = CountProgress(m_fCoinAnimationTimer, m_fCoinsStart, m_fCoinsEnd);
    PulseCoin(a);
    // Fractions are dropped, so 7 coins at half progress show as 3.
    ShowCoins(static_cast<int>(a * static_cast<float>(m_nCoins)));
    if (done) {
        if (m_nCoins > 0) FireCharacterTrigger(m_nCharacterFidgetAnimName);
        // Has to be set before the leaderboard is tried, because in normal mode that call refuses
        // until both counts are DONE.
        m_CoinAnimState = eAnimState::DONE;
        TryOpenLeaderboardScreen();
        StopTickUp();
    }
}

// Counts twice: first up to the coins before the multiplier, then on to the final total with the
// badge shown. Both phases use one running timer, and coinTimerAdd tells which is under way.
void cResultsScreen::UpdateInfiniteCoins(float dt) {
    // The count is on hold until DelayPlayCoinAnim allows it. The timer does not advance
    // meanwhile, and the leaderboard is tried each frame because a page transition may have
    // blocked the last attempt.
    if (!canPlayCoinAnim) {
        TryOpenLeaderboardScreen();
        return;
    }
    const Record* record = Main::SaveDataPlayer();
    const int previous = record ? record->PreviousCoins() : 0;
    const float multiple = record ? record->CoinMultiple() : 1;
    m_fCoinAnimationTimer += dt;
    float a = CountProgress(m_fCoinAnimationTimer, m_fCoinsStart, m_fCoinsEnd);
    if (!coinTimerAdd) {
        // The margin lets frames just past the end still show the full first amount, since a frame
        // rarely falls exactly on the end.
        if (m_fCoinAnimationTimer <= coinTimerEnd + INFINITE_PHASE_MARGIN) {
            if (m_nCoins > 0) TickUp();
            ShowCoins(static_cast<int>(static_cast<float>(previous) * engine::Mathf::Clamp01(a)));
        } else {
            StopTickUp();
            if (m_fCoinAnimationTimer >= m_fCoinsEnd + waitTime) {
                coinTimerAdd = true;
                // Moves the window on for the second count. With a window from 1 to 2 and a wait
                // of 0.5, the switch comes at 2.5 and the new window runs from 2.5 to 4.5, twice
                // as long as the first.
                m_fCoinsStart = 2 * m_fCoinsStart + waitTime;
                m_fCoinsEnd = 2 * m_fCoinsEnd + waitTime;
                // The progress was worked out for the old window, so it is set to 0 for this
                // frame's pulse.
                a = 0;
            }
        }
    } else if (m_fCoinAnimationTimer >= m_fCoinsEnd + INFINITE_PHASE_MARGIN) {
        if (m_nCoins > 0) FireCharacterTrigger(m_nCharacterFidgetAnimName);
        m_CoinAnimState = eAnimState::DONE;
        StopTickUp();
        coinTimerAdd = false;
        // The configured window is put back, or the next showing would start from the shifted one.
        m_fCoinsStart = coinTimerStart;
        m_fCoinsEnd = coinTimerEnd;
        canPlayCoinAnim = false;
    } else if (static_cast<int>(a * static_cast<float>(m_nCoins)) >= previous) {
        // The number holds at the first amount until the second count catches up with it, so it
        // never drops. With 100 before and 200 in total, it stays at 100 until progress reaches
        // 0.5. The tick is silent during that hold.
        if (m_nCoins > 0 && multiple > 1) TickUp();
        if (engine::GameObject* badge = CoinMultipleGO.get()) {
            badge->SetActive(true);
            if (const char* sprite = MultiplierSprite(multiple); *sprite) {
                m_BadgeSprite = sprite;
                if (auto* image = badge->GetComponent<engine::ui::Image>()) image->setSprite(m_BadgeSprite);
            }
        }
        ShowCoins(static_cast<int>(static_cast<float>(m_nCoins) * engine::Mathf::Clamp01(a)));
    }
    PulseCoin(a);
}

void cResultsScreen::SetFlagBar(float shown) {
    cProgressBar* bar = m_ProgressBar.get();
    if (!bar) return;
    // The fill keeps the fraction while the printed number drops it: 7.6 of 10 flags fills 0.76
    // and prints 7. If no flags are needed, any flag at all fills the bar.
    const float progress = m_nFlagsForChest > 0 ? shown / static_cast<float>(m_nFlagsForChest) : (shown > 0 ? 1.0f : 0.0f);
    bar->UpdateBar(progress, static_cast<int>(shown), m_nFlagsForChest);
}

// The count does not start by itself. IDLE asks the finish screen to send its flags and goes to
// WAITING; OnFlagExit then starts it. With no new flags, or no race chest available, it goes
// straight to DONE.
void cResultsScreen::UpdateFlags(float dt) {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    const bool raceChest = metagame && metagame->IsAnyRaceChestAvailable();
    engine::GameObject* flagIcon = m_RaceChestFlagImage.get();
    switch (m_FlagAnimState) {
        case eAnimState::IDLE:
            m_fFlagAnimationTimer += dt;
            if (m_fFlagAnimationTimer < m_fFlagsStart) return;
            if (m_nPreviousFlags < m_nCurrentFlags && raceChest) {
                if (cRaceFinishScreen* finish = Main::RaceFinishScreen.get()) finish->TriggerFlagExit();
                m_FlagAnimState = eAnimState::WAITING;
            } else {
                m_FlagAnimState = eAnimState::DONE;
                TryOpenLeaderboardScreen();
            }
            SetPanelShown(m_FlagHolderAnimation, 1, true);
            return;
        case eAnimState::IN_PROGRESS: {
            m_fFlagAnimationTimer += dt;
            const bool done = m_fFlagAnimationTimer >= m_fFlagsDuration;
            // As with the coins, the last frame lands exactly on the end of the curve.
            if (done) m_fFlagAnimationTimer = m_fFlagsDuration;
            const float a = m_ScoreAnimatingCurve.Evaluate(
                m_fFlagsDuration > 0 ? engine::Mathf::Clamp01(m_fFlagAnimationTimer / m_fFlagsDuration) : 1.0f);
            // From 4 to 7 flags, a curve value of 0.5 shows 5.5. The unclamped form lets a curve
            // above 1 carry the bar past its target for a moment.
            const float shown = engine::Mathf::LerpUnclamped(static_cast<float>(m_nPreviousFlags), static_cast<float>(m_nCurrentFlags), a);
            // A hidden icon means the race chest's remaining time is on display, which the flag
            // number must not overwrite.
            if (IsShown(flagIcon) || !flagIcon) SetFlagBar(shown);
            if (done) {
                // Set first, as TryOpenLeaderboardScreen reads this state.
                m_FlagAnimState = eAnimState::DONE;
                TryOpenLeaderboardScreen();
                if (m_nCurrentFlags == m_nFlagsForChest) StartRaceChestFlight();
            }
            break;
        }
        case eAnimState::DONE:
            break;
        default:
            // While WAITING, the icon and the time text are left alone too.
            return;
    }
    // From the count on, a hidden flag icon shows the race chest's time left until a race chest
    // waits again.
    if (flagIcon && !flagIcon->activeSelf()) {
        if (raceChest) {
            flagIcon->SetActive(true);
            if (cProgressBar* bar = m_ProgressBar.get()) bar->UpdateBar(m_nPreviousFlags, m_nFlagsForChest);
        } else if (engine::ui::Text* text = m_RaceChestProgressText.get()) {
            // Without a metagame manager the time left is shown as zero.
            const float left = metagame ? metagame->GetChestTimeLeft(Enums::eChestType::RACE) : 0.0f;
            cGlobalData::SetFormattedTime(text, left, Enums::eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
        }
    }
}

// ---------------------------------------------------------------- outside calls

void cResultsScreen::OnFlagExit(int) {
    ++m_nFlagsArrived;
    // Only the first flag starts the count. Later ones find it running or done and just play the
    // icon's animation, so the bar is not restarted.
    if (m_FlagAnimState == eAnimState::WAITING) {
        m_fFlagAnimationTimer = 0;
        m_FlagAnimState = eAnimState::IN_PROGRESS;
    }
    if (engine::Animation* a = m_RaceChestFlagAnimation.get()) a->Play();
}

void cResultsScreen::PlayCharacterHappy() {
    FireCharacterTrigger(m_nHappyAnim);
    // Starts a full fidget period, so no fidget cuts into the reaction just triggered. It also
    // records NEUTRAL, which is why the reaction is set after it; PlayCharacterSad keeps the same
    // order.
    PlayCharacterNeutral();
    m_LastReaction = eReaction::HAPPY;
}

void cResultsScreen::PlayCharacterSad() {
    FireCharacterTrigger(m_nSadAnim);
    PlayCharacterNeutral();
    m_LastReaction = eReaction::SAD;
}

void cResultsScreen::PlayCharacterNeutral() {
    m_bFidgetEnabled = true;
    // The wait is reloaded, so the first fidget comes one whole period from now.
    m_fFidgetTimer = m_fFidgetTime;
    m_LastReaction = eReaction::NEUTRAL;
}

// Releases the infinite-mode count rather than delaying it. The panel is set to full opacity here
// because the page may have hidden it or left it transparent while the count was on hold.
void cResultsScreen::DelayPlayCoinAnim() {
    if (engine::GameObject* panel = CoinPanel()) {
        panel->SetActive(true);
        if (auto* group = panel->GetComponent<engine::ui::CanvasGroup>()) group->setAlpha(1);
    }
    canPlayCoinAnim = true;
}

// The coin panel has no link of its own; it is taken to be the parent of the coin text.
engine::GameObject* cResultsScreen::CoinPanel() const {
    const engine::ui::Text* text = m_CoinsText.get();
    engine::Transform* panel = text ? text->gameObject().transform().parent() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

engine::GameObject* cResultsScreen::FlagPanel() const {
    engine::Animation* a = m_FlagHolderAnimation.get();
    return a ? &a->gameObject() : nullptr;
}

// May be called as often as needed: it does nothing until its conditions hold. Before the second
// competitive tutorial race is complete it never opens.
void cResultsScreen::TryOpenLeaderboardScreen() {
    if (!Complete(eFTUETypes::COMPETITIVE_RACING_02)) return;
    cPage::ePage target;
    if (Infinite()) {
        const cRaceManager* race = Main::RaceManager.get();
        const Record* record = Main::SaveDataPlayer();
        // In infinite mode neither count is waited for, but a boss race or a boss just defeated
        // keeps the player on this page.
        if ((race && race->IsBossRaceActive()) || (record && record->RecentDefeatedBoss() != Enums::eIsland::NONE)) return;
        target = cPage::INFINITE_LEADER_BOARD_SCREEN;
    } else {
        // Whichever of the two counts ends last gets past this test; the earlier one is turned
        // away.
        if (m_FlagAnimState != eAnimState::DONE || m_CoinAnimState != eAnimState::DONE) return;
        target = cPage::LEADER_BOARD_SCREEN;
    }
    cUIManager* ui = Main::UIManager.get();
    // The results page must be the one showing and no transition may be running. The check on the
    // target stops repeated calls from opening it twice.
    if (!ui || !ui->IsPageActive(cPage::RESULTS_SCREEN) || ui->IsTransitioning() || ui->IsPageActive(target)) return;
    ++m_nLeaderboardOpenings;
    ui->ShowPage(target);
    ui->HidePage(cPage::RACE_FINISH_SCREEN);
}
