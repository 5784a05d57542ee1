#include "app/PlaySession.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cTitleEntryChain.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/device/Screen.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/FakeUserStateService.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cCelebrationScreen.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "update/screen/RvkUpdateBehaviour.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Brakken::SaveData::cSaveDataManager;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kProgressEverySeconds = 60.0;
constexpr const char* kPrefsFileName = "prefs.sqlite";
constexpr const char* kStartUpScene = "Loading";

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

// "1 error", "2 errors".
std::string Count(int n, std::string_view thing) {
    return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

// What a game state means to a person watching; empty where the name says enough.
std::string_view StateWords(cGameManager::eState state) {
    switch (state) {
        case cGameManager::LOADING: return "the game starts";
        case cGameManager::SHOWING_POPUP: return "a popup is open";
        case cGameManager::TRANSITION: return "moving to the next screen";
        case cGameManager::INTRO_SCENE: return "the intro of a new player plays";
        case cGameManager::TITLE_SCREEN: return "the title";
        case cGameManager::PREPARING_RACE: return "the race is being set up";
        case cGameManager::LEVEL_STARTING: return "the race's start";
        case cGameManager::PLAYING: return "racing";
        case cGameManager::LEVEL_COMPLETE: return "the race is over";
        case cGameManager::JETSKI_SELECT: return "choosing a jetski";
        case cGameManager::CHESTS_SCREEN: return "the chests";
        case cGameManager::BUILD_SCREEN: return "the build page, where islands are upgraded";
        case cGameManager::RESULTS_SCREEN: return "the race results";
        case cGameManager::JETSKI_CUSTOMISATION: return "customising a jetski";
        default: return {};
    }
}

// Why the title chain shows each of its one-off presentations.
std::string_view PresentationReason(std::string_view presentation) {
    static constexpr std::pair<std::string_view, std::string_view> kReasons[] = {
        {"pack presentation", "a bought pack waits to be handed out"},
        {"coupon reward presentation", "the reward of a redeemed coupon waits"},
        {"offer page", "an offer is due"},
        {"summer login gift", "the summer login gift has not been taken"},
        {"gem purchase confirmation", "bought gems wait to be confirmed"},
        {"name entry", "the player has no name yet"},
        {"notification request", "the game may ask to send notifications"},
        {"daily play", "a daily play reward is due"},
    };
    for (const auto& [name, reason] : kReasons)
        if (name == presentation) return reason;
    return {};
}

std::string_view TitlePageWords(std::string_view page) {
    if (page == "TITLE_SCREEN") return "the title page";
    if (page == "TITLE_FTUE_SCREEN") return "the tutorial's title page, as the tutorial is not done";
    if (page == "ENVIRONMENT_UNLOCK_SCREEN") return "the unlock page of the island a defeated boss opened";
    return "the page";
}

// One run of the title chain in plain words: what was shown, and why.
std::string TitleChainWords(const cTitleEntryChain::Outcome& outcome) {
    std::string text;
    if (!outcome.presentation.empty()) {
        text = "shows the " + outcome.presentation;
        if (std::string_view reason = PresentationReason(outcome.presentation); !reason.empty())
            text += " (" + std::string(reason) + ")";
        if (outcome.titleBuilt) text += ", above the title: ";
    } else if (outcome.titleBuilt) {
        text = "nothing one-off is due, so it builds the title: ";
    }
    if (outcome.titleBuilt) text += std::string(TitlePageWords(outcome.titlePage)) + " (" + outcome.titlePage + ")";
    return text.empty() ? "shows nothing" : text;
}

// Counts the log lines by level while it lives.
class LogTally {
public:
    LogTally() {
        m_Token = engine::Log::Subscribe([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Warning) ++warnings;
            else if (e.type != engine::LogType::Log) ++errors;
        });
    }
    ~LogTally() { engine::Log::Unsubscribe(m_Token); }
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;
    int warnings = 0, errors = 0;

private:
    int m_Token;
};

// Counts the saves that left a record unwritten while it lives.
class FailedSaves {
public:
    FailedSaves() { m_Token = cSaveDataManager::OnGameDataSaveFailed.Subscribe([this] { ++count; }); }
    ~FailedSaves() { cSaveDataManager::OnGameDataSaveFailed.Unsubscribe(m_Token); }
    FailedSaves(const FailedSaves&) = delete;
    FailedSaves& operator=(const FailedSaves&) = delete;
    int count = 0;

private:
    int m_Token;
};

// What the player has, read from the player record as a session ends.
struct PlayerFigures {
    int coins = 0, gems = 0, vitality = 0, maxVitality = 0, races = 0;
};

struct SessionResult {
    bool loaded = false;
    bool quit = false;  // the game asked to quit
    double gameTime = 0;
    long frames = 0;
    std::string endState = "no game state";
    std::optional<PlayerFigures> player;
    std::string chests;  // the chests line of the summary (empty without a record)
};

// The chest in a slot of the record ("-" when empty).
std::string SlotText(const cSaveDataComponent_Player::cSaveDataPlayer& record, Enums::eChestSlot slot) {
    const Enums::eChestType type = record.GetChestTypeFromSlot(slot);
    return type == Enums::eChestType::NOT_SET ? "-" : engine::EnumToString(type);
}

// The chest slots as a session ends: the waiting slots, the main slot with its time left, the
// free slot, the two race slots and the race flags.
std::string ChestsText(const cSaveDataComponent_Player::cSaveDataPlayer& record) {
    using Enums::eChestSlot;
    std::string text = "waiting " + SlotText(record, eChestSlot::SLOT_1) + ", " + SlotText(record, eChestSlot::SLOT_2) + ", " +
                       SlotText(record, eChestSlot::SLOT_3) + "; main " + SlotText(record, eChestSlot::SLOT_MAIN);
    if (const cMetagameManager* metagame = Main::MetagameManager.get();
        metagame && record.GetChestTypeFromSlot(eChestSlot::SLOT_MAIN) != Enums::eChestType::NOT_SET) {
        char left[32];
        std::snprintf(left, sizeof left, " %.0f s left",
                      metagame->GetChestTimeLeft(record.GetChestTypeFromSlot(eChestSlot::SLOT_MAIN)));
        text += left;
    }
    text += "; free " + SlotText(record, eChestSlot::SLOT_FREE_1) + "; race " + SlotText(record, eChestSlot::SLOT_RACE_1) +
            ", " + SlotText(record, eChestSlot::SLOT_RACE_2) + "; flags " + std::to_string(record.Flags()) + " of " +
            std::to_string(cTweakablesManager::RegisteredOrDefaults().m_RaceChestFlagsForChest);
    return text;
}

// One line per chest opened: what it was, where it came from and what it granted.
std::string ChestLine(int number, const cCelebrationScreen::sOpenedChest& chest) {
    std::string line = "chest " + std::to_string(number) + ": " + engine::EnumToString(chest.type) + " from " +
                       engine::EnumToString(chest.slot) + " by " + engine::EnumToString(chest.source) + ": " +
                       Count(chest.coins, "coin") + ", " + Count(chest.gems, "gem") + ", ";
    if (chest.cards.empty()) return line + "no cards";
    line += "cards";
    const char* separator = " ";
    for (const cCelebrationScreen::sJetskiCard& card : chest.cards) {
        line += separator + engine::EnumToString(card.type) + " x" + std::to_string(card.amount) + (card.isNew ? " new" : "");
        separator = ", ";
    }
    return line;
}

// Whether a page of the scene's UI is shown (false without the page: the start-up scene has none).
bool PageShown(cUIManager& ui, cPage::ePage page) {
    const cPage* p = ui.TryGetPage(page);
    return p && p->IsPageActive();
}

// The start-up update screen's hand-over in one line: the switch, the requests, the dynamic
// bundles and the frame the publisher's back end was started in.
std::string UpdateLine(const RvkUpdateBehaviour::HandOver& handOver) {
    return std::string("update: ") + (handOver.updatesOff ? "switched off" : "switched on") +
           (handOver.remoteChecks == 0 ? ", no request" : ", " + Count(handOver.remoteChecks, "check") + " with the update server") +
           "; " + std::to_string(handOver.bundlesWanted) + " dynamic bundles (" +
           (handOver.bundlesLoaded == 0 ? std::string("none") : std::to_string(handOver.bundlesLoaded)) +
           " loaded); publisher back end started at frame " + std::to_string(handOver.backEndFrame);
}

// A racer as the story names it.
std::string RacerName(Enums::eAIPlayers who) {
    return who == Enums::eAIPlayers::NOT_SET || who == Enums::eAIPlayers::AI_3 ? "the player" : engine::EnumToString(who);
}

std::string PlaceName(int place) {
    static constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
    return place >= 1 && place <= 3 ? kPlaces[place - 1] : std::to_string(place) + "th";
}

// Opponents in the race being run.
int RaceOpponents() {
    const cAIManager* ai = Main::AIManager.get();
    return ai ? ai->m_nActivePlayers : 0;
}

// One line per race, read from its results page once the page has counted the race up (or as
// the page is left): what it was, how each racer placed, and the coins, flags and chest the
// results showed (the standing too in infinite mode).
class RaceLedger {
public:
    void Frame(std::ostream& out) {
        const cRaceManager* race = Main::RaceManager.get();
        if (!race) return;
        using eRaceStates = cRaceManager::eRaceStates;
        const eRaceStates state = race->m_RaceState;
        if (state != m_State) {
            if (state == eRaceStates::ON_YOUR_MARKS || (state == eRaceStates::RACING && m_State != eRaceStates::ON_YOUR_MARKS)) {
                const auto* record = Main::SaveDataPlayer();
                m_Island = record ? record->IslandSelected() : Enums::eIsland::NONE;
                // The results of this race are the page's next refresh (it may come in the
                // frame the race finishes).
                const cResultsScreen* results = Main::ResultsScreen.get();
                m_RefreshesBefore = results ? results->m_nRefreshes : 0;
            }
            // The race's own figures are taken as it finishes: the results page clears the race.
            if (state == eRaceStates::FINISHED && race->m_LastBooking.booked) Take(*race);
            m_State = state;
        }
        if (!m_Pending) return;
        cUIManager* ui = Main::UIManager.get();
        const cResultsScreen* results = Main::ResultsScreen.get();
        const bool shown = ui && results && PageShown(*ui, cPage::RESULTS_SCREEN);
        if (shown && results->m_nRefreshes > m_RefreshesBefore && results->CountsDone()) Print(out, *results);
        else if (m_ResultsSeen && !shown && results) Print(out, *results);
        m_ResultsSeen = m_ResultsSeen || (shown && results->m_nRefreshes > m_RefreshesBefore);
    }
    int races = 0;

private:
    void Take(const cRaceManager& race) {
        m_Pending = true;
        m_ResultsSeen = false;
        m_Line.clear();
        m_Line += engine::EnumToString(race.m_RaceType) + " on " + engine::EnumToString(m_Island) + ", track " +
                  std::to_string(race.m_nTrackLength) + " m:";
        const char* separator = " ";
        for (int slot = 0; slot < cRaceManager::RACERS && slot <= RaceOpponents(); ++slot) {
            const Enums::eAIPlayers who = slot == 0 ? Enums::eAIPlayers::NOT_SET : static_cast<Enums::eAIPlayers>(slot - 1);
            m_Line += separator + RacerName(who);
            separator = ", ";
            int place = 0;
            for (int i = 0; i < cRaceManager::RACERS; ++i)
                if (race.m_FinalRacePositions[static_cast<size_t>(i)] == who) place = i + 1;
            if (place == 0) m_Line += " did not finish";
            else m_Line += " " + PlaceName(place) + " in " + Seconds(race.GetFinalRaceTime(who));
        }
        m_Flags = race.m_nFlags;
        m_Standing = race.m_LastBooking.infiniteStanding;
    }
    void Print(std::ostream& out, const cResultsScreen& results) {
        m_Pending = false;
        ++races;
        out << "race " << races << ": " << m_Line << "; results: " << Count(results.m_nCoinsShown, "coin") << ", "
            << Count(m_Flags, "flag") << ", "
            << (results.m_ChestFlown == Enums::eChestType::NOT_SET ? std::string("no chest")
                                                                   : "a " + engine::EnumToString(results.m_ChestFlown) + " chest");
        if (m_Standing > 0) out << ", standing " << m_Standing;
        out << "\n";
    }

    cRaceManager::eRaceStates m_State = cRaceManager::eRaceStates::NONE;
    Enums::eIsland m_Island = Enums::eIsland::NONE;
    bool m_Pending = false, m_ResultsSeen = false;
    int m_RefreshesBefore = 0;
    std::string m_Line;
    int m_Flags = 0, m_Standing = 0;
};

// The race as a watcher follows it: the race set up, the countdown's start windows, the start,
// every few seconds of race time each racer's distance and place, each finish, the end.
class RaceNarrator {
public:
    static constexpr float kReportEverySeconds = 5.0f;

    void Frame(std::ostream& story, const std::string& stamp) {
        const cRaceManager* race = Main::RaceManager.get();
        if (!race) return;
        using eRaceStates = cRaceManager::eRaceStates;
        const eRaceStates state = race->m_RaceState;
        const cPlayerController* human = race->m_PlayerController.get();
        if (state != m_State) {
            if (state == eRaceStates::ON_YOUR_MARKS) {
                story << stamp << "race set up: " << Count(Opponents(), "opponent") << ", the finish "
                      << race->m_nTrackLength << " m ahead; the countdown runs\n";
                m_Window = Enums::eSpeedStartStates::NOT_REGISTERING_INPUT;
                m_NextReport = kReportEverySeconds;
                m_Finished = 0;
            } else if (state == eRaceStates::RACING) {
                story << stamp << "the race starts" << (m_State == eRaceStates::ON_YOUR_MARKS ? "" : " at once, without a countdown")
                      << "\n";
                if (m_State != eRaceStates::ON_YOUR_MARKS) {
                    m_NextReport = kReportEverySeconds;
                    m_Finished = 0;
                }
            } else if (state == eRaceStates::COMPLETING) {
                story << stamp << "the race is complete after " << Seconds(race->m_fRacingTime) << " of racing\n";
            }
            m_State = state;
        }
        if (state == eRaceStates::ON_YOUR_MARKS && human && human->m_CurrentSpeedStartState != m_Window) {
            m_Window = human->m_CurrentSpeedStartState;
            if (std::string_view words = WindowWords(m_Window); !words.empty())
                story << stamp << "countdown: " << words << "\n";
        }
        if (state != eRaceStates::RACING && state != eRaceStates::COMPLETING) return;
        for (; m_Finished < cRaceManager::RACERS; ++m_Finished) {
            const Enums::eAIPlayers who = race->m_FinalRacePositions[static_cast<size_t>(m_Finished)];
            if (who == cRaceManager::FREE_FINISH_SLOT) break;
            story << stamp << Name(who) << " finishes " << Place(m_Finished + 1) << " after "
                  << Seconds(race->GetFinalRaceTime(who)) << "\n";
        }
        if (state != eRaceStates::RACING || race->m_fRacingTime < m_NextReport) return;
        m_NextReport += kReportEverySeconds;
        story << stamp << "race " << Seconds(race->m_fRacingTime) << ":";
        const char* separator = " ";
        for (int slot = 0; slot < cRaceManager::RACERS; ++slot) {
            const cPlayerController* racer = race->m_PlayerControllers[static_cast<size_t>(slot)].get();
            if (!racer || !TakesPart(slot)) continue;
            const Enums::eAIPlayers who = slot == 0 ? Enums::eAIPlayers::NOT_SET : static_cast<Enums::eAIPlayers>(slot - 1);
            char distance[32];
            std::snprintf(distance, sizeof distance, "%.1f m", racer->transform().localPosition().z);
            story << separator << Name(who) << " " << distance << " " << Place(race->GetCurrentPosition(who));
            separator = ", ";
        }
        story << "\n";
    }

private:
    static int Opponents() { return RaceOpponents(); }
    // The human always; an opponent when the race has that many.
    static bool TakesPart(int slot) { return slot == 0 || slot <= Opponents(); }
    static std::string Name(Enums::eAIPlayers who) { return RacerName(who); }
    static std::string Place(int place) { return PlaceName(place); }
    static std::string_view WindowWords(Enums::eSpeedStartStates window) {
        switch (window) {
            case Enums::eSpeedStartStates::EARLY_BURNOUT: return "too early: a press now burns out";
            case Enums::eSpeedStartStates::GOOD: return "a press now gives a good start";
            case Enums::eSpeedStartStates::GREAT: return "a press now gives a great start";
            case Enums::eSpeedStartStates::TOO_LATE: return "too late for a start boost";
            default: return {};
        }
    }

    cRaceManager::eRaceStates m_State = cRaceManager::eRaceStates::NONE;
    Enums::eSpeedStartStates m_Window = Enums::eSpeedStartStates::NOT_REGISTERING_INPUT;
    float m_NextReport = kReportEverySeconds;
    int m_Finished = 0;
};

// The scripted player's finger in a race: it presses when the countdown's great window opens and
// lets go once the race runs, where the autopilot steers; on the autopilot of the first race it
// holds the screen as long as the tutorial asks, which gives it the racer.
class RacingFinger {
public:
    void Frame(std::ostream& story, const std::string& stamp) {
        const cRaceManager* race = Main::RaceManager.get();
        cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
        if (!human) return;
        // The finger does not steer: once the race runs, the autopilot steers the player's racer
        // round the hazards.
        if (race->IsRacing() && race->m_fRacingTime > 0.5f && human->m_AIPlayer == Enums::eAIPlayers::NOT_SET &&
            !human->m_bFTUE_RacingIntroductionInputRequired) {
            human->AddAiComponent();
            story << stamp << "the scripted player lets the autopilot steer\n";
        }
        const bool countdownGreat = race->m_RaceState == cRaceManager::eRaceStates::ON_YOUR_MARKS &&
                                    human->m_CurrentSpeedStartState == Enums::eSpeedStartStates::GREAT &&
                                    !human->m_bSpeedStartInputRecieved;
        const bool tutorialHold = race->IsRacing() && human->m_bFTUE_RacingIntroductionInputRequired;
        if (!m_bDown && (countdownGreat || tutorialHold)) {
            m_bDown = true;
            engine::InputInjector::TouchDown(kFinger, Centre());
            story << stamp << "the scripted player "
                  << (countdownGreat ? "presses in the great window" : "holds the screen, as the tutorial asks") << "\n";
        } else if (m_bDown && !countdownGreat && !tutorialHold && race->m_RaceState != cRaceManager::eRaceStates::ON_YOUR_MARKS) {
            m_bDown = false;
            engine::InputInjector::TouchUp(kFinger);
        }
    }

private:
    static constexpr int kFinger = 0;
    static engine::Vector2 Centre() {
        return {0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())};
    }
    bool m_bDown = false;
};

// The buttons of the pages on screen.
std::vector<cButton*> ActiveButtons(const cUIManager& ui) {
    std::vector<cButton*> out;
    for (int page = 0; page < cPage::PAGE_COUNT; ++page) {
        cPage* p = ui.TryGetPage(static_cast<cPage::ePage>(page));
        if (!p || !p->gameObject().activeInHierarchy()) continue;
        for (cButton* b : p->GetComponentsInChildren<cButton>()) out.push_back(b);
    }
    return out;
}

// The scripted player's presses: a look at the build page and back to the title (which runs
// the title chain again), then the play button.
// The intro seen, every tutorial step done and this version's news read.
void MakeReturningPlayer(cSaveDataComponent_Player::cSaveDataPlayer& record) {
    if (!record.HasShownIntroScene()) record.SetShownIntroScene();
    for (int i = 0; i < static_cast<int>(Enums::eFTUETypes::COUNT); ++i)
        record.SetFTUETypeComplete(static_cast<Enums::eFTUETypes>(i), true);
    record.SetWhatsNewVersion(VmSDK::getAppVersion());
}

constexpr cButton::eButton kScript[] = {cButton::TITLE_BUILD_ENTER, cButton::BUILD_LEAVE, cButton::TITLE_SCREEN_PLAY};
// After its script, the presses that carry a race through its end: the announcement of a
// special race, the chest won, a daily reward, the results, which lead back to the title (in
// the tutorial by the build or chests page the results point to, which it leaves at once), and
// there the offers, news and prompts the title chain shows, each declined.
constexpr cButton::eButton kAfterRace[] = {
    cButton::RACE_TYPE_ANNOUNCEMENT_CLOSE, cButton::CHEST_REWARD_CLOSE,          cButton::DAILY_PLAY_COLLECT,
    cButton::DAILY_PLAY_OK,                cButton::RESULTS_CONTINUE,            cButton::RESULTS_CLOSE,
    cButton::RESULTS_BUILD_ENTER,          cButton::RESULTS_CHESTS_ENTER,        cButton::BUILD_LEAVE,
    cButton::CHESTS_SCREEN_LEAVE,          cButton::FRESHMAN_SCREEN_LEAVE,
    cButton::NEWYEAR_SCREEN_BORUN_CLOSE,   cButton::NEWYEAR_SCREEN_JETSKI_CLOSE, cButton::NEWROLES_IRENTAVI_SCREEN_CLOSE,
    cButton::NEWROLES_SCREEN_CLOSE,        cButton::CHRISTMAS_SCREEN_CLOSE,      cButton::NEWS_CLOSE,
    cButton::WHATS_NEW_CLOSE,              cButton::RATE_ME_SCREEN_LATER,        cButton::UPGRADE_PROMPT_CLOSE};
// The longest a whole race may take in a --races session (with the wait for energy).
constexpr double kSecondsPerRaceAtMost = 900.0;

// The registry as the session ends: types registered, fields set, the fields not set.
void PrintRegistry(std::ostream& out) {
    const auto fields = Main::FieldStates();
    int filled = 0;
    std::string empty;
    for (const auto& [name, isFilled] : fields) {
        if (isFilled) {
            ++filled;
        } else {
            if (!empty.empty()) empty += ", ";
            empty += name;
        }
    }
    int live = 0;
    for (const auto& [type, ref] : Main::m_InitialisedClasses)
        if (ref.IsLive()) ++live;
    out << "  registry: " << live << " types registered, " << filled << " of " << fields.size() << " fields set\n";
    if (!empty.empty()) out << "  not set: " << empty << "\n";
}

// One launch of the app on the data folder: what it does from launch to close (or until the
// game asks to quit). `story` receives what happens, `detail` the registrations.
SessionResult RunSession(const PlayOptions& options, std::ostream& story, std::ostream& detail, std::ostream& races) {
    using engine::World;
    SessionResult result;

    World& world = World::Get();
    world.Reset();
    world.SetDeterministic(true, kFrameSeconds);
    // The maker's back end is a stand-in that answers "offline" (the Java runtime forgets it at
    // every reset).
    FakeUserStateService::Install();

    // A returning player's record: set as the game data starts, whether loaded or new.
    int pastTutorialToken = 0;
    if (options.pastTutorial)
        pastTutorialToken = cSaveDataManager::OnGameDataStart.Subscribe([] {
            if (auto* record = Main::SaveDataPlayer()) MakeReturningPlayer(*record);
        });

    int registrations = 0;
    const engine::Subscription registrationWatch = Main::SetRegistrationObserver([&](engine::Component& instance, bool replaced) {
        ++registrations;
        char index[16];
        std::snprintf(index, sizeof index, "%3d", registrations);
        detail << "  " << index << (replaced ? " replaced   " : " registered ") << instance.ToString() << "\n";
    });

    auto stamp = [] { return "[" + Seconds(engine::Time::realtimeSinceStartup()) + "] "; };
    // Every chest opened prints its line with the races' lines.
    int chestsOpened = 0;
    const engine::Subscription chestWatch = cCelebrationScreen::OnChestOpened.Scoped(
        [&](const cCelebrationScreen::sOpenedChest& chest) { races << ChestLine(++chestsOpened, chest) << "\n"; });
    int titleEntries = 0;
    const engine::Subscription titleWatch = cTitleEntryChain::SetObserver([&](const cTitleEntryChain::Outcome& outcome) {
        ++titleEntries;
        story << stamp() << "title chain, " << (titleEntries == 1 ? "first" : "later")
              << " title entry of the session: " << TitleChainWords(outcome) << "\n";
    });

    // The app starts as on the device: the start-up scene's loading screen loads the game scene
    // in the background and lets it take over once it is loaded and 5 s have passed.
    const engine::Subscription updateWatch = RvkUpdateBehaviour::OnHandedOver.Scoped(
        [&](const RvkUpdateBehaviour::HandOver& handOver) { story << stamp() << UpdateLine(handOver) << "\n"; });
    story << "loading scene " << kStartUpScene << "\n";
    if (!world.LoadScene(kStartUpScene)) {
        if (options.pastTutorial) cSaveDataManager::OnGameDataStart.Unsubscribe(pastTutorialToken);
        return result;
    }
    result.loaded = true;
    std::string sceneOnScreen = kStartUpScene;

    // Races started: by the title's play button, and the first race a new player's intro leads to.
    int racesStarted = 0;
    bool haveState = false;
    cGameManager::eState lastState = cGameManager::LOADING;
    auto printState = [&](cGameManager::eState state) {
        haveState = true;
        lastState = state;
        story << stamp() << "game state " << engine::EnumToString(state);
        if (std::string_view words = StateWords(state); !words.empty()) story << ": " << words;
        story << "\n";
    };
    // Every state the machine enters (two may be entered in one frame), and direct writes of
    // the state seen between frames.
    const engine::Subscription stateWatch = cGameManager::SetStateObserver([&](cGameManager::eState, cGameManager::eState to) {
        printState(to);
        if (to == cGameManager::PREPARING_RACE && titleEntries == 0) ++racesStarted;
    });
    auto reportState = [&] {
        cGameManager* game = Main::GameManager.get();
        if (game && (!haveState || game->m_State != lastState)) printState(game->m_State);
    };
    reportState();

    // The scripted player presses the next button of its script that is on screen whenever the
    // game is still (no state or page transition running), once the title was reached; then it
    // carries each race through its end (the intro's race too), and with --races starts the next
    // one from the title.
    RaceLedger ledger;
    std::size_t nextPress = 0;
    bool waitingForEnergy = false;
    auto onScreen = [](const cUIManager& ui, cButton::eButton id) -> cButton* {
        for (cButton* button : ActiveButtons(ui))
            if (button->m_Button == id && button->m_ButtonComponent) return button;
        return nullptr;
    };
    auto press = [&](cButton& button) {
        story << stamp() << "the scripted player presses " << engine::EnumToString(button.m_Button) << "\n";
        if (button.m_Button == cButton::TITLE_SCREEN_PLAY) ++racesStarted;
        button.m_ButtonComponent->Press();
    };
    auto scriptedPlayer = [&] {
        cGameManager* game = Main::GameManager.get();
        cUIManager* ui = Main::UIManager.get();
        if (!game || !ui || game->IsTransitioning() || ui->IsTransitioning()) return;
        // Before the title only a race the intro led to is carried through (to the title).
        if (titleEntries == 0 && racesStarted == 0) return;
        if (titleEntries > 0 && nextPress < std::size(kScript)) {
            if (cButton* button = onScreen(*ui, kScript[nextPress])) {
                ++nextPress;
                press(*button);
            }
            return;
        }
        // The results are left once they have counted the race up (and handed over to the
        // leaderboard when they do).
        const cResultsScreen* results = Main::ResultsScreen.get();
        const bool resultsCounting = results && PageShown(*ui, cPage::RESULTS_SCREEN) && !results->CountsDone();
        for (cButton::eButton id : kAfterRace) {
            if (resultsCounting && (id == cButton::RESULTS_CONTINUE || id == cButton::RESULTS_CLOSE ||
                                    id == cButton::RESULTS_BUILD_ENTER || id == cButton::RESULTS_CHESTS_ENTER))
                continue;
            // Only what the page lets a player press (a tutorial leaves one button live).
            if (cButton* button = onScreen(*ui, id); button && button->m_ButtonComponent->IsInteractable()) {
                press(*button);
                return;
            }
        }
        if (racesStarted >= options.races || game->m_State != cGameManager::TITLE_SCREEN) return;
        cButton* play = onScreen(*ui, cButton::TITLE_SCREEN_PLAY);
        const auto* record = Main::SaveDataPlayer();
        if (!play || !record) return;
        if (record->Vitalitys() < 1) {
            if (!waitingForEnergy)
                story << stamp() << "the scripted player waits on the title for energy to come back (" << record->Vitalitys()
                      << " of " << record->MaxVitalitys() << ")\n";
            waitingForEnergy = true;
            return;
        }
        waitingForEnergy = false;
        press(*play);
    };
    // With --races the session ends on the title once the last race's results were left.
    auto racesDone = [&] {
        const cGameManager* game = Main::GameManager.get();
        return options.races > 0 && ledger.races >= options.races && game && game->m_State == cGameManager::TITLE_SCREEN &&
               !game->IsTransitioning();
    };

    // The pages that close the race loop, as they come up: the results and the leaderboard.
    bool resultsShown = false, leaderboardShown = false;
    auto watchPages = [&] {
        cUIManager* ui = Main::UIManager.get();
        if (!ui) return;
        const bool results = PageShown(*ui, cPage::RESULTS_SCREEN);
        const bool leaderboard = PageShown(*ui, cPage::LEADER_BOARD_SCREEN) || PageShown(*ui, cPage::INFINITE_LEADER_BOARD_SCREEN);
        if (results && !resultsShown) story << stamp() << "the results page counts the race up\n";
        if (leaderboard && !leaderboardShown) story << stamp() << "the results hand over to the league leaderboard\n";
        resultsShown = results;
        leaderboardShown = leaderboard;
    };

    RaceNarrator narrator;
    RacingFinger finger;
    const double seconds = options.races > 0 ? std::max(options.seconds, options.races * kSecondsPerRaceAtMost) : options.seconds;
    const long frames = std::lround(seconds / kFrameSeconds);
    double nextProgress = kProgressEverySeconds;
    for (long i = 0; i < frames; ++i) {
        world.Tick();
        if (world.activeScene().name() != sceneOnScreen) {
            sceneOnScreen = world.activeScene().name();
            story << stamp() << "scene " << sceneOnScreen << " takes over\n";
        }
        reportState();
        narrator.Frame(story, stamp());
        ledger.Frame(races);
        watchPages();
        finger.Frame(story, stamp());
        if (engine::Application::quitRequested()) {
            story << stamp() << "the game quits\n";
            result.quit = true;
            break;
        }
        scriptedPlayer();
        if (racesDone()) {
            story << stamp() << "the scripted player has run its " << Count(options.races, "race") << "\n";
            break;
        }
        if (engine::Time::realtimeSinceStartup() >= nextProgress) {
            detail << stamp() << "running, frame " << engine::Time::frameCount() << "\n";
            nextProgress += kProgressEverySeconds;
        }
    }

    if (auto* record = Main::SaveDataPlayer()) {
        result.player = PlayerFigures{record->Coins(), record->Gems(), record->Vitalitys(), record->MaxVitalitys(),
                                      record->NumberOfRaces()};
        result.chests = ChestsText(*record);
    }
    result.gameTime = engine::Time::realtimeSinceStartup();
    result.frames = engine::Time::frameCount();
    if (haveState) result.endState = engine::EnumToString(lastState);
    PrintRegistry(detail);

    if (options.pastTutorial) cSaveDataManager::OnGameDataStart.Unsubscribe(pastTutorialToken);
    // Closing the app: the scene goes, with everything it holds.
    world.Reset();
    return result;
}

// The reason a file cannot be created and written in the folder, or nothing when it can.
std::optional<std::string> WriteProblem(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    const fs::path probe = folder / ".jetrace-write-check";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    ::unlink(probe.c_str());
    if (!written || !closed)
        return "cannot write a file in " + folder.string() + ": " + std::strerror(written ? closeError : writeError);
    return std::nullopt;
}

// --fresh: empties the data folder. Only a folder that jetrace wrote (it holds the preference
// file) or an empty one is touched, so a mistyped --data-dir cannot wipe another folder.
std::optional<std::string> EmptyDataFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return ec ? std::optional<std::string>(folder.string() + ": " + ec.message()) : std::nullopt;
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    fs::directory_iterator entries(folder, ec);
    if (ec) return "cannot list " + folder.string() + ": " + ec.message();
    if (entries != fs::directory_iterator() && !fs::is_regular_file(folder / kPrefsFileName, ec))
        return "will not empty " + folder.string() + ": it holds no " + kPrefsFileName +
               ", so it is not a data folder of jetrace";
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : entries) paths.push_back(entry.path());
    for (const fs::path& path : paths) {
        fs::remove_all(path, ec);
        if (ec) return "cannot remove " + path.string() + ": " + ec.message();
    }
    return std::nullopt;
}

}  // namespace

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    std::ostream none(nullptr);  // what this run's detail level leaves out
    std::ostream& story = options.detail == PlayOptions::Detail::Summary ? none : out;
    std::ostream& detail = options.detail == PlayOptions::Detail::Everything ? out : none;

    if (options.fresh) {
        if (std::optional<std::string> problem = EmptyDataFolder(options.dataDir)) {
            err << "jetrace play: --fresh: " << *problem << "\n";
            return 1;
        }
    }
    // Saves must be possible before anything is played: the preferences go into the data
    // folder, the save files into its save folder.
    std::optional<std::string> problem = WriteProblem(options.dataDir);
    if (!problem) {
        engine::Application::SetDataPath(options.dataDir);
        problem = WriteProblem(Brakken::BrakkenApp::ReliablePersistentDataPath());
    }
    if (problem) {
        err << "jetrace play: cannot save in the data folder " << options.dataDir.string() << ": " << *problem << "\n";
        return 1;
    }
    const fs::path prefsFile = options.dataDir / kPrefsFileName;
    const fs::path saveFolder = Brakken::BrakkenApp::ReliablePersistentDataPath();

    // Engine lines below warnings stay quiet (they go to standard error); this run prints its own.
    engine::Log::SetEchoMinimum(engine::LogType::Warning);

    // The wall clock starts at the real time and then moves with the frames only, through
    // every session.
    const std::int64_t offsetMinutes = engine::Clock::TimeZoneOffsetTicks() / engine::DateTime::TicksPerMinute;
    engine::Clock::UseFixed(engine::Clock::UtcNow().Ticks(), static_cast<int>(offsetMinutes));

    story << "jetrace play: " << Count(options.sessions, "session") << " of "
          << (options.races > 0 ? Count(options.races, "race") : Seconds(options.seconds) + " of game time")
          << (options.sessions == 1 ? "" : " each") << ", data folder " << options.dataDir.string() << "\n"
          << "The player is scripted: once the title is up, it looks at the build page, goes back and presses "
             "play; in a race it presses in the countdown's great window and then lets the autopilot steer, and "
             "on the first race's autopilot it holds the screen as the tutorial asks. After a race it takes the "
             "chest it won and leaves the results for the title"
          << (options.races > 0 ? ", where it plays the next race (waiting for energy when it has none)" : "") << ".\n";
    if (options.pastTutorial) story << "The player is a returning one: the intro seen and the whole tutorial done.\n";

    FailedSaves failedSaves;
    bool prefsWritten = true;
    int sessionsRun = 0, warnings = 0, errors = 0;
    double gameTime = 0;
    std::optional<PlayerFigures> player;
    std::string chests;
    for (int session = 1; session <= options.sessions; ++session) {
        story << "session " << session << " of " << options.sessions << "\n";
        LogTally tally;  // the session's log, from opening the preferences to writing them
        // Each session is a launch of the app: the preferences are opened afresh.
        prefsWritten = engine::PlayerPrefs::Open(prefsFile) && prefsWritten;
        const SessionResult result = RunSession(options, story, detail, out);
        prefsWritten = engine::PlayerPrefs::Save() && prefsWritten;
        engine::PlayerPrefs::Close();
        if (!result.loaded) {
            err << "jetrace play: the start-up scene " << kStartUpScene << " could not be loaded from "
                << engine::Application::AssetsPath().string() << "\n";
            return 1;
        }
        story << "session " << session << " ends after " << Seconds(result.gameTime) << " of game time ("
              << result.frames << " frames), in " << result.endState << "; log: " << Count(tally.warnings, "warning")
              << ", " << Count(tally.errors, "error") << "\n";
        warnings += tally.warnings;
        errors += tally.errors;
        ++sessionsRun;
        gameTime += result.gameTime;
        if (result.player) player = result.player;
        if (!result.chests.empty()) chests = result.chests;
        // The player closed the game: no further session is started.
        if (result.quit) break;
    }

    out << "summary: " << Count(sessionsRun, "session") << ", " << Seconds(gameTime) << " of game time\n";
    if (player) {
        out << "  coins        " << player->coins << "\n"
            << "  gems         " << player->gems << "\n"
            << "  vitality     " << player->vitality << " of " << player->maxVitality << "\n"
            << "  races run    " << player->races << "\n";
        if (!chests.empty()) out << "  chests       " << chests << "\n";
    } else {
        out << "  player       no player record\n";
    }
    out << "  log          " << Count(warnings, "warning") << ", " << Count(errors, "error") << "\n";
    out << "  save files   " << saveFolder.string()
        << (failedSaves.count ? " (" + Count(failedSaves.count, "save") + " failed)" : std::string()) << "\n";
    out << "  preferences  " << prefsFile.string() << (prefsWritten ? "" : " (not written)") << "\n";
    out.flush();

    if (failedSaves.count)
        err << "jetrace play: " << Count(failedSaves.count, "save") << " of the game failed; the save files in "
            << saveFolder.string() << " may not hold the latest progress\n";
    if (!prefsWritten) err << "jetrace play: the preferences could not be written to " << prefsFile.string() << "\n";
    return failedSaves.count || !prefsWritten ? 1 : 0;
}

}  // namespace app
