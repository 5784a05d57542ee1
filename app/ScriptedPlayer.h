#pragma once
// The scripted player of `jetrace play`: it plays a session as a person would, by pressing the
// buttons the game shows.
//
// Out of a race it acts on the uppermost page it knows (a table of page rules: the buttons it
// presses there, or a handler that decides): on the title it goes to the chests page whenever
// the chests button calls for attention, goes to the build page once a session while a level of
// the title island is affordable and buys the cheaper open track there (on the build tutorial, the
// house level it points to), waiting for the build to end (a returning player then visits the
// character carousel once: one spot right, one back, and it keeps the rider
// it rides, the story naming each rider spotlighted) and then presses play while races remain (it
// stops when there is no energy); it leaves the results once they have counted the race up and the
// leaderboard is still (tapping a first place's trophy, which opens the leaderboard chest), takes
// the chest it won, opens and starts chests on the chests page
// (ChestsPagePlayer), taps through each opening (ChestOpeningPlayer), and leaves every page the
// title chain can show. It looks at the pages only when something it waits for
// can have changed: a game state entered, a page moving, a press of its own, a transition or a
// count it waits out; it learns each page's buttons once. Before the title only a race the
// intro led to is carried through.
//
// In a race its finger presses when the countdown's great window opens and lets go once the
// race runs, where the autopilot steers; on the autopilot of the first race it holds the screen
// as long as the tutorial asks, which gives it the racer.
#include <array>
#include <string>
#include <vector>

#include "app/ChestOpeningPlayer.h"
#include "app/ChestsPagePlayer.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "engine/objects/Object.h"

class cUIManager;

namespace app {

class Story;

class ScriptedPlayer {
public:
    // Why it stopped before its races were played.
    enum class eStop { NONE, NO_ENERGY, STUCK };
    // Game time without anything to press (out of a race) after which a player that has races
    // to play gives up.
    static constexpr double kStuckSeconds = 120.0;

    // `races`: whole races to play from the title (a race the intro leads to counts); 0 plays
    // one race from the title and then whatever the session's time allows.
    // `visitCharacters`: the carousel is visited once, after the build page.
    ScriptedPlayer(Story& story, int races, bool visitCharacters = false);

    // What the session observes. Each can change what the player waits for: it looks again.
    void TitleChainRan();
    void StateEntered(cGameManager::eState state);
    void PageMoved();

    // Once a frame, after the world's tick.
    void Frame();

    int racesStarted() const { return m_RacesStarted; }
    eStop stop() const { return m_Stop; }
    // Where it stood when it stopped, in words.
    const std::string& stopReason() const { return m_StopReason; }

private:
    enum class eLook { NOTHING, WAIT, PRESSED };
    struct PageRule {
        cPage::ePage page;
        // What it does there; null: press the first of `presses` that can be pressed.
        eLook (ScriptedPlayer::*handle)(const PageRule& rule) = nullptr;
        std::array<cButton::eButton, 4> presses{};  // NOT_SET ends the list
    };
    static const PageRule kRules[];

    void Look();
    void Learn(cUIManager& ui);
    eLook PressFirst(const PageRule& rule);
    eLook OnTitle(const PageRule& rule);
    eLook OnResults(const PageRule& rule);
    eLook OnLeaderboard(const PageRule& rule);
    eLook OnChests(const PageRule& rule);
    eLook OnChestOpening(const PageRule& rule);
    eLook OnBuild(const PageRule& rule);
    eLook OnNotEnoughCoins(const PageRule& rule);
    // Buys a level of the title island's house (or props) track with its button.
    eLook BuyLevel(const PageRule& rule, bool house);
    // A line once the level it bought is booked.
    void ReportBuild();
    eLook OnCharacters(const PageRule& rule);
    eLook OnAgeGate(const PageRule& rule);
    eLook OnGarage(const PageRule& rule);
    cButton* Pressable(cPage::ePage page, cButton::eButton id) const;
    void Press(cButton& button);
    void Stop(eStop why, const std::string& reason);
    // The game's state and the pages on screen, in words.
    std::string WhereItStands() const;
    bool WantsToPlay() const;
    eLook OnDailyPlay(const PageRule& rule);
    eLook WaitForEnergy(const PageRule& rule, int vitality, int maxVitality);
    void Finger();

    Story& m_Story;
    int m_Races;
    int m_TitleEntries = 0;
    int m_RacesStarted = 0;
    int m_TitlePlays = 0;
    // The build page once a session while a level is affordable (then its cheaper open track is
    // bought), and the level it bought: the track, the level before and the price (-1: none).
    bool m_bLookedAtBuild = false;
    bool m_bTryBuild = false;
    bool m_bBuildHouse = true;
    int m_BuildFrom = -1;
    int m_BuildPrice = 0;
    // The carousel visit: whether it is still to come, how far it went, the spot last told.
    bool m_bVisitCharacters = false;
    int m_CharacterStep = 0;
    int m_ToldSpot = -1;
    // The age gate's question last told, and whether the wheel was moved for this one.
    int m_AgeGateQuestion = 0;
    bool m_bWheelTapped = false;
    bool m_bLook = true;
    double m_LastProgress = 0;  // game time of the last press, state or page movement
    cButton::eButton m_LastPressed = cButton::NOT_SET;
    double m_LastPressTime = 0;
    bool m_bMovedSincePress = true;
    eStop m_Stop = eStop::NONE;
    // Out of energy on the title: waiting for the next point since this game time.
    bool m_bWaitingForEnergy = false;
    int m_ToldTutorialTitle = -1;  // the title entry whose tutorial title was told
    double m_WaitStart = 0;
    static constexpr double kEnergyWaitSeconds = 660.0;  // a point's 600 s and some
    std::string m_StopReason;

    // The buttons of each page it has a rule for, learnt once per scene, and the rules in the
    // pages' draw order, uppermost first.
    engine::ObjectRef<cUIManager> m_LearntUI;
    std::array<std::vector<engine::ObjectRef<cButton>>, cPage::PAGE_COUNT> m_Buttons;
    std::vector<const PageRule*> m_Order;

    // The chests page and the chest-opening page.
    ChestsPagePlayer m_Chests;
    ChestOpeningPlayer m_ChestOpening;

    // The finger in a race.
    bool m_bFingerDown = false;
    bool m_bFingerLifted = false;  // lifted this frame: the racer sees it at the next
    bool m_bAutopilotGiven = false;
    int m_RaceState = -1;
};

}  // namespace app
