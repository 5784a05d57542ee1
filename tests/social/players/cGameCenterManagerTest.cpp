// The game-service agent: its definitions and the refresh throttle, the queue, and the plug-in's
// messages as they arrive through the engine's native messages from the scripted stand-in,
// well formed and malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utilities/Clock.h"
#include "tests/social/players/SocialFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestImages.h"

namespace {

using namespace social_test;
using testing_support::LogCapture;
using Status = cNativeSocialManager::eLeaderboardStatus;
using Scope = cNativeSocialManager::eLeaderboardPlayerScope;
using Record = FakeNativeSocialService::ScoreRecord;

// These tests send the agent the plug-in's messages as text and check what it makes of them.
// m_Service queues a message, Deliver hands it to the agent, and the result is read from the
// agent's queue and status, the social manager's players and the counted events. Requests going
// the other way are recorded as strings in m_Wrapper.m_Calls. SetUp fixes the clock, creates the
// manager with the agent, defines the two "Main" leaderboards and runs a frame before it
// subscribes, so the counts start at zero after the agent's start.
class GameCenterTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // With a fixed clock the refresh interval passes only when a test calls Clock::Advance, so
        // the throttle can be checked to the exact second.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12, 0, 0)->Ticks(), 0);
        // Social(true) has to come before AgentWithLeaderboards, which reaches the agent through
        // the Main::GameCenterManager registration made there.
        social = &Social(true);
        agent = &AgentWithLeaderboards();
        RunFrames(1);  // the agent's start
        for (engine::Event<>* e : {&cNativeSocialManager::OnAuthenticatedSuccess,
                                   &cNativeSocialManager::OnFirstEverAuthenticatedSuccess,
                                   &cGameCenterManager::OnGetFriendsSuccess, &cGameCenterManager::OnGetPlayerDataSuccess,
                                   &cGameCenterManager::OnGetScoreSuccess, &cGameCenterManager::OnGetScoreFailed}) {
            const size_t slot = events.size();
            events.push_back(0);
            // The handler keeps the slot number and not a reference to the counter, because later
            // push_back calls may move the vector's elements.
            e->Subscribe([this, slot] { ++events[slot]; });
        }
    }
    // The system clock comes back here, so the fixed time does not carry over into tests that run
    // later in the same process.
    void TearDown() override {
        engine::Clock::UseSystem();
        SocialFixture::TearDown();
    }
    // The values are indexes into events and must keep the order of the list in SetUp:
    // OnGetScoreFailed is the sixth event there, so SCORES_FAILED is 5. A new event needs the same
    // place in both.
    enum Raised { SIGNED_IN, FIRST_SIGN_IN, FRIENDS, PLAYER_DATA, SCORES, SCORES_FAILED };
    int Count(Raised e) const { return events[static_cast<size_t>(e)]; }
    void SignInAsKai() {
        m_Service.SignIn("G:me", "Kai", false);
        Deliver();
    }
    const std::shared_ptr<cSocialPlayer>& Me() const { return social->GetMe(); }

    cSocialPlayerManager* social = nullptr;
    cGameCenterManager* agent = nullptr;
    std::vector<int> events;
};

TEST_F(GameCenterTest, RegistersAndWritesTheFirstSignInFlag) {
    EXPECT_EQ(Main::GameCenterManager.get(), agent);
    // The default of -1 tells a missing key from a written 0. The fixture empties the preferences
    // first, so the 0 was written by the agent when it started.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GC_Logged_In_Before", -1), 0);
    EXPECT_EQ(cGameCenterManager::MessageHandlers().size(), 16u);
    EXPECT_FALSE(agent->IsLoggedIn());
    EXPECT_FALSE(agent->IsBusy());
}

TEST_F(GameCenterTest, ASignInWithAnEmptyPictureGivesTheLocalPlayerANativeAccount) {
    SignInAsKai();
    ASSERT_TRUE(Me()->IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE));
    EXPECT_EQ(Me()->GetFullName(eSocialType::SOCIAL_NATIVE), "Kai");
    std::shared_ptr<engine::Texture> picture;
    ASSERT_TRUE(Me()->GetAvatar(eSocialType::SOCIAL_NATIVE, picture));
    // The same texture object as the manager's default, not a copy: an empty picture field falls
    // back to it.
    EXPECT_EQ(picture, social->GetDefaultTexture());
    // The sign-in adds an account to the local player who is already there, so the number of
    // players stays at 1.
    EXPECT_EQ(social->GetNumberOfSocialPlayers(), 1);
    EXPECT_EQ(agent->m_Players, (std::vector<std::string>{"G:me"}));
    EXPECT_TRUE(agent->IsLoggedIn());
    // The first sign-in on the device raises both events; it asked for the friends and queued
    // both leaderboards.
    EXPECT_EQ(Count(FIRST_SIGN_IN), 1);
    EXPECT_EQ(Count(SIGNED_IN), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GC_Logged_In_Before"), 1);
    // Only the request for friends has gone out. The two leaderboards are still in the queue, as
    // Deliver runs no frame.
    EXPECT_EQ(agent->m_Wrapper.m_Calls, (std::vector<std::string>{"GetGameCenterFriends"}));
    EXPECT_EQ(agent->m_LeaderboardQueue.size(), 2u);

    // Later sign-ins raise only the second.
    SignInAsKai();
    EXPECT_EQ(Count(FIRST_SIGN_IN), 1);
    EXPECT_EQ(Count(SIGNED_IN), 2);
    // The second sign-in with the same id adds no second entry.
    EXPECT_EQ(agent->m_Players.size(), 1u);

    m_Service.SignInFailed();
    Deliver();
    EXPECT_FALSE(agent->IsLoggedIn());
}

TEST_F(GameCenterTest, ASignInWithAPictureShowsIt) {
    m_Service.SignIn("G:me", "Kai", true, testing_support::TestImage("avatar_64x64_rgba.png"));
    Deliver();
    std::shared_ptr<engine::Texture> picture;
    ASSERT_TRUE(Me()->GetAvatar(eSocialType::SOCIAL_NATIVE, picture));
    EXPECT_EQ(picture->width(), 64);
    // The flag comes from the third argument of SignIn, which is false in SignInAsKai.
    EXPECT_TRUE(Me()->GetAccount(eSocialType::SOCIAL_NATIVE)->Underage());
}

TEST_F(GameCenterTest, FriendsAreIdsUntilTheirPlayerDataArrives) {
    SignInAsKai();
    m_Service.Friends({"G:1", "G:2", "G:1", "G:me"});
    Deliver();
    // Four ids arrive and two are new: the repeated G:1 and the local player's own G:me are
    // dropped, and the rest keep their order of arrival.
    EXPECT_EQ(agent->m_Players, (std::vector<std::string>{"G:me", "G:1", "G:2"}));
    EXPECT_EQ(Count(FRIENDS), 1);
    // An id alone makes no player. Ann is counted only once her player data has come in below.
    EXPECT_EQ(social->GetNumberOfSocialPlayers(), 1);
    m_Service.Send("onGetFriendsSuccess", "");  // nothing, not even the event
    Deliver();
    EXPECT_EQ(Count(FRIENDS), 1);

    m_Service.PlayerData("G:1", "Ann", false);
    Deliver();
    EXPECT_EQ(Count(PLAYER_DATA), 1);
    ASSERT_EQ(social->GetNumberOfSocialPlayers(), 2);
    EXPECT_EQ(social->GetSocialPlayerWithID("G:1", eSocialType::SOCIAL_NATIVE)->GetFullName(eSocialType::SOCIAL_NATIVE), "Ann");
}

TEST_F(GameCenterTest, AGlobalScoresReplyBooksTheServicesPlayers) {
    SignInAsKai();
    // With false the name is taken as the service's id, and the scope does not narrow the search:
    // the global definition is found although the friends scope is passed. With true, as in the
    // interval test, the name is "Main" and the scope chooses between the two definitions.
    agent->GetGCLeaderboardScores(agent->GetGCLeaderboardWithName("main.global", false, Scope::COLLECTION_FRIENDS_ONLY));
    // The status follows the scope of the definition requested. A friends leaderboard gives
    // STATE_REQUESTING instead, and the status decides how the reply is read.
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_REQUESTING_GLOBAL);
    EXPECT_TRUE(agent->IsBusy());
    EXPECT_TRUE(social->WaitingForServiceRefresh(eSocialType::SOCIAL_NATIVE));
    EXPECT_EQ(agent->m_Wrapper.m_Calls.back(), "GetGameCenterScores main.global 1-100");

    m_Service.Scores("main.global", 7, {{"G:10", "Top", 9000, 1, 3}, {"G:11", "Next", 8000, 2, -1}});
    Deliver();
    ASSERT_EQ(social->GlobalSocialPlayers().size(), 2u);
    const auto& top = social->GlobalSocialPlayers()[0];
    EXPECT_EQ(top->GetFullName(eSocialType::SOCIAL_NATIVE), "Top");
    // A single record fills three places: 9000 as the score in slot 0 and as the high score, and 1
    // as the rank.
    EXPECT_EQ(top->GetScore("Main", 0), 9000);
    EXPECT_EQ(top->GetRank("Main", 0), 1);
    EXPECT_EQ(top->GetHighscore("Main"), 9000);
    EXPECT_EQ(social->GetMyGlobalRank(), 7);
    EXPECT_EQ(social->GetNumberOfSocialPlayers(), 1);  // friends are another list
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE);
    EXPECT_EQ(Count(SCORES), 1);
    const auto global = agent->GetGCLeaderboardWithName("main.global", false, Scope::COLLECTION_FRIENDS_ONLY);
    // A loaded reply counts as a refresh, puts the definition among the loaded ones and takes it
    // out of the queue, where the sign-in had placed it.
    EXPECT_EQ(global->m_TimesRefreshed, 1);
    EXPECT_EQ(agent->m_LeaderboardsLoaded, (std::vector<cGameCenterManager::Definition>{global}));
    EXPECT_EQ(std::count(agent->m_LeaderboardQueue.begin(), agent->m_LeaderboardQueue.end(), global), 0);
    agent->ClearGlobalLoadedLeaderboards();
    EXPECT_TRUE(agent->m_LeaderboardsLoaded.empty());
}

TEST_F(GameCenterTest, AGlobalReplyWithoutANativeAccountBooksNothingButEndsTheRequest) {
    // No sign-in comes first here, so the local player has no native account. The two records are
    // dropped, but the rank of 4 is still taken and the request still ends.
    agent->GetGCLeaderboardScores(agent->GetGCLeaderboardWithName("main.global", false, Scope::COLLECTION_FRIENDS_ONLY));
    m_Service.Scores("main.global", 4, {{"G:10", "Top", 9000, 1, 3}, {"G:11", "Next", 8000, 2, -1}});
    Deliver();
    EXPECT_TRUE(social->GlobalSocialPlayers().empty());
    EXPECT_EQ(social->GetMyGlobalRank(), 4);
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE);
}

TEST_F(GameCenterTest, AFriendsReplyBooksKnownPlayersUnderTheWeeklyFreeze) {
    agent->AddLeaderboard("weekly.friends", "Weekly", Scope::COLLECTION_FRIENDS_ONLY,
                          cNativeSocialManager::eLeaderboardTimeScope::SCOPE_THIS_WEEK);
    SignInAsKai();
    m_Service.PlayerData("G:1", "Ann", false);
    Deliver();
    agent->GetLeaderboardScores(agent->GetLeaderboardWithName("Weekly", false, Scope::COLLECTION_FRIENDS_ONLY));
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_REQUESTING);
    // The three records take three paths: Ann is a known friend, G:me is the local player, and G:9
    // is an id for which no player data has come.
    m_Service.Scores("weekly.friends", 2, {{"G:1", "Ann", 500, 1, -1}, {"G:me", "Kai", 300, 2, -1}, {"G:9", "?", 1, 3, -1}});
    Deliver();
    const auto ann = social->GetSocialPlayerWithID("G:1", eSocialType::SOCIAL_NATIVE);
    EXPECT_EQ(ann->GetScore("Weekly", 0), 500);
    // The local player's weekly slot is frozen against the service's figure; the high score is not.
    EXPECT_EQ(Me()->GetScore("Weekly", 0), 0);
    EXPECT_EQ(Me()->GetHighscore("Weekly"), 300);
    EXPECT_EQ(social->GetNumberOfSocialPlayers(), 2);  // the unknown id is skipped
    EXPECT_EQ(social->GetMyGlobalRank(), 1);           // a friends reply leaves the global rank
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE);
}

TEST_F(GameCenterTest, MalformedMessagesAreLoggedIgnoredAndEndTheRequest) {
    SignInAsKai();
    m_Service.PlayerData("G:1", "Ann", false);
    Deliver();
    const auto ann = social->GetSocialPlayerWithID("G:1", eSocialType::SOCIAL_NATIVE);
    struct Case {
        const char* method;
        std::string text;
        const char* reason;
    };
    // A scores message has 4 fields and 5 more for each record, so 4, 9 or 14 fields are well
    // formed while 3 and 7 are not. In the case with 99999999999, a value beyond a 32-bit integer,
    // record 1 is valid and record 2 is not. Nothing of record 1 may be booked, so the whole
    // message has to be checked before any of it is used.
    const std::vector<Case> cases = {
        {"onAuthenticationSuccess", "G:2,Bo,false", "3 fields where 4"},
        {"onAuthenticationSuccess", "G:2,Bo,false,,extra", "5 fields where 4"},
        {"onAuthenticationSuccess", ",Bo,false,", "the player id is empty"},
        {"onAuthenticationSuccess", "G:2,Bo,maybe,", "the underage field is not a flag"},
        {"onGetPlayerDataSuccess", "G:2", "1 fields where 4"},
        {"onGetFriendsSuccess", "G:2||G:3", "an empty friend id"},
        {"onGetFriendsSuccess", "G:2|", "an empty friend id"},
        {"onGetScoresSuccess", "main.friends,,", "3 fields where 4 and 5 per record"},
        {"onGetScoresSuccess", "main.friends,,,1,G:1,Ann,100", "7 fields"},
        {"onGetScoresSuccess", ",,,1", "the leaderboard id is empty"},
        {"onGetScoresSuccess", "main.friends,,,first", "the player's rank"},
        {"onGetScoresSuccess", "main.friends,,,0", "the player's rank"},
        {"onGetScoresSuccess", "main.friends,,,1,G:1,Ann,lots,1,0", "record 1: the score is not an integer"},
        {"onGetScoresSuccess", "main.friends,,,1,G:1,Ann,100,1,0,G:1,Ann,99999999999,1,0", "record 2: the score"},
        {"onGetScoresSuccess", "main.friends,,,1,G:1,Ann, 100,1,0", "record 1: the score"},
        {"onGetScoresSuccess", "main.friends,,,1,G:1,Ann,100,-5,0", "record 1: the rank"},
        {"onGetScoresSuccess", "main.friends,,,1,G:1,Ann,100,1,x", "record 1: the additional data"},
        {"onGetScoresSuccess", "main.friends,,,1,,Ann,100,1,0", "record 1 has no player id"},
        {"onGetScoresSuccess", "unknown.board,,,1,G:1,Ann,100,1,0", "no friends leaderboard is defined as unknown.board"},
        {"onGetScoresSuccess", "main.global,,,1,G:1,Ann,100,1,0", "no friends leaderboard is defined as main.global"},
    };
    for (const Case& c : cases) {
        // Set again for each case, since a bad scores message ends the request and the next case
        // must begin with one running. It also makes the agent look for a friends leaderboard,
        // which is why the existing id main.global is refused in the last case.
        agent->SetLeaderboardStatus(Status::STATE_REQUESTING);
        // A new capture for each case, so exactly one warning can be demanded. That check is an
        // ASSERT because the next line reads element 0.
        LogCapture log;
        m_Service.Send(c.method, c.text);
        Deliver();
        ASSERT_EQ(log.Lines(engine::LogType::Warning).size(), 1u) << c.method << " " << c.text;
        const std::string line = log.Lines(engine::LogType::Warning)[0];
        EXPECT_NE(line.find(std::string("cGameCenterManager: ") + c.method + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("the message is ignored"), std::string::npos) << line;
        // Only a scores message answers the leaderboard request; for the other methods the status
        // is not checked.
        if (std::string(c.method) == "onGetScoresSuccess") {
            EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE) << c.text;
        }
    }
    // Nothing was booked.
    EXPECT_EQ(social->GetNumberOfSocialPlayers(), 2);
    // "G:2||G:3" and "G:2|" start with a usable id, yet G:2 is not here: a friends message with
    // one empty id is dropped whole.
    EXPECT_EQ(agent->m_Players, (std::vector<std::string>{"G:me", "G:1"}));
    EXPECT_EQ(ann->GetScore("Main", 0), 0);
    EXPECT_EQ(Count(SCORES), 0);
    EXPECT_EQ(Count(FRIENDS), 0);
    // The single event is Ann's valid data from the start of the test, as the one sign-in below is
    // Kai's.
    EXPECT_EQ(Count(PLAYER_DATA), 1);
    EXPECT_EQ(Count(SIGNED_IN), 1);
}

TEST_F(GameCenterTest, AFailedRequestEndsAndIsThrottledLikeALoadedOne) {
    const auto friends = agent->GetGCLeaderboardWithName("main.friends", false, Scope::COLLECTION_FRIENDS_ONLY);
    agent->GetGCLeaderboardScores(friends);
    m_Service.ScoresFailed("main.friends");
    Deliver();
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE);
    EXPECT_EQ(Count(SCORES_FAILED), 1);
    // The failure is counted like a successful load and starts the same waiting time. The clock
    // has not moved since, so the request by name that follows leaves the queue empty.
    EXPECT_EQ(friends->m_TimesRefreshed, 1);
    agent->GetLeaderboardScoreWithName("Main");
    EXPECT_TRUE(agent->m_LeaderboardQueue.empty());
    // A failure of nothing in particular, or of an unknown id, only ends the request.
    agent->GetGCLeaderboardScores(friends);
    // An empty text and an unknown id each raise the event, which with the first failure makes
    // three. The second arrives when the status is already idle, and that does no harm to the
    // count.
    for (const char* text : {"", "unknown,,,"}) {
        m_Service.ScoresFailed(text);
        Deliver();
    }
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE);
    EXPECT_EQ(Count(SCORES_FAILED), 3);
}

TEST_F(GameCenterTest, ARefreshedLeaderboardWaitsItsIntervalUnlessForced) {
    const auto friends = agent->GetGCLeaderboardWithName("Main", true, Scope::COLLECTION_FRIENDS_ONLY);
    ASSERT_EQ(friends->m_TimeBetweenRefreshes, 120);
    // A definition that has not been loaded yet has no interval to wait for.
    EXPECT_TRUE(friends->CanLeaderboardBeRefreshed());
    agent->MarkLeaderboardAsLoaded("Main", Scope::COLLECTION_FRIENDS_ONLY);
    // 100 s of the 120 have passed, so the queue refuses the leaderboard without a message. The 20
    // s added below reach exactly 120, and the comparison is strict, so it is refused again.
    engine::Clock::Advance(100);
    agent->AddLeaderboardToQueue(friends);
    EXPECT_TRUE(agent->m_LeaderboardQueue.empty());
    engine::Clock::Advance(20);  // exactly the interval: not more
    agent->AddLeaderboardToQueue(friends);
    EXPECT_TRUE(agent->m_LeaderboardQueue.empty());

    agent->MarkLeaderboardAsLoaded("Main", Scope::COLLECTION_FRIENDS_ONLY);
    // Forcing removes the interval but not the comparison: more than zero time must have passed
    // since the load. That is why 0.001 s is enough below and no time at all is not.
    friends->ForceAllowRefresh();
    agent->AddLeaderboardToQueue(friends);
    EXPECT_TRUE(agent->m_LeaderboardQueue.empty()) << "no time has passed since";
    engine::Clock::Advance(0.001);
    agent->AddLeaderboardToQueue(friends);
    // Queued a second time on purpose: a definition already waiting is not entered twice.
    agent->AddLeaderboardToQueue(friends);
    EXPECT_EQ(agent->m_LeaderboardQueue, (std::vector<cGameCenterManager::Definition>{friends}));

    // Reloading a loaded leaderboard queues it without the throttle.
    agent->MarkLeaderboardAsLoaded("Main", Scope::COLLECTION_FRIENDS_ONLY);
    // Marking the leaderboard as loaded also takes it out of the queue.
    EXPECT_TRUE(agent->m_LeaderboardQueue.empty());
    // No time has passed since the load, so the throttle would refuse this leaderboard. Clearing
    // it with true queues it directly and removes it from the loaded ones.
    agent->ClearLoadedLeaderboard("Main", true);
    EXPECT_EQ(agent->m_LeaderboardQueue.size(), 1u);
    EXPECT_TRUE(agent->m_LeaderboardsLoaded.empty());
}

TEST_F(GameCenterTest, DefinitionsAndTheRequestsThatReachThePlugIn) {
    // The service's id identifies a definition. A second one for main.friends is ignored, even
    // with another name, scope and time, and the count stays at two.
    agent->AddLeaderboard("main.friends", "Other", Scope::COLLECTION_GLOBAL,
                          cNativeSocialManager::eLeaderboardTimeScope::SCOPE_TODAY);
    EXPECT_EQ(agent->m_GCLeaderboardDefinitions.size(), 2u);
    EXPECT_EQ(agent->GetGCLeaderboardWithName("Main", true, Scope::COLLECTION_GLOBAL)->m_Name, "main.global");
    EXPECT_EQ(agent->GetGCLeaderboardWithName("Nope", false, Scope::COLLECTION_GLOBAL), nullptr);
    std::string gc, socialName;
    agent->ResolveLeaderboardNames("main.global", gc, socialName);
    EXPECT_EQ(gc + "/" + socialName, "main.global/Main");
    // Both strings still hold the names found before, so an unknown name has to empty them and not
    // just leave them alone.
    agent->ResolveLeaderboardNames("Nope", gc, socialName);
    EXPECT_EQ(gc + socialName, "");

    agent->ShowAchievements();  // idle: a sign-in
    // Off idle, the same call as above reaches the plug-in as ShowAchievements instead of
    // Authenticate.
    agent->SetLeaderboardStatus(Status::STATE_REQUESTING);
    agent->ShowAchievements();
    // "Main" has two definitions, and both this call and the score below go out under the friends
    // one, main.friends.
    agent->ShowLeaderboard("Main");
    agent->SubmitScore("Main", 120, 4);
    agent->SubmitAchievements({{"achievement_1_ID", 50}}, true);
    // This failure message makes the agent launch the service's own screen, recorded last as
    // LaunchGameCenter_Game.
    m_Service.Send("onCreateChallengeFailed", "");
    Deliver();
    EXPECT_EQ(agent->m_Wrapper.m_Calls,
              (std::vector<std::string>{"Authenticate", "ShowAchievements", "ShowLeaderboard main.friends",
                                        "SubmitGameCenterScore main.friends 120 4",
                                        "SubmitAchievements achievement_1_ID=50 shown", "LaunchGameCenter_Game"}));
}

TEST_F(GameCenterTest, ARequestWithoutAnswerIsGivenUpAfterTheTimeOut) {
    LogCapture log;
    agent->GetGCLeaderboardScores(agent->GetGCLeaderboardWithName("main.friends", false, Scope::COLLECTION_FRIENDS_ONLY));
    // Half a second short of the 30 s limit; the extra second takes the wait to 30.5 s and past
    // it. Giving up raises the same failure event as a reply from the service would.
    RunSeconds(29.5);
    EXPECT_TRUE(agent->IsBusy());
    RunSeconds(1);
    EXPECT_FALSE(agent->IsBusy());
    EXPECT_EQ(Count(SCORES_FAILED), 1);
    EXPECT_EQ(log.Lines(engine::LogType::Warning),
              (std::vector<std::string>{"cGameCenterManager: the leaderboard request got no answer in 30 s; it is given up"}));
}

TEST_F(GameCenterTest, ResetToDefaultForgetsTheNativePlayers) {
    SignInAsKai();
    m_Service.Friends({"G:1"});
    // Sent together with the friends and delivered in one go, in the order sent, so G:1 is a full
    // player with a name before the reset.
    m_Service.PlayerData("G:1", "Ann", false);
    Deliver();
    // Puts a request in progress, so the idle status checked below must come from the reset.
    agent->SetLeaderboardStatus(Status::STATE_REQUESTING);
    agent->ResetToDefault();
    // The local player remains, but without the native account, as the next check shows.
    EXPECT_EQ(social->GetNumberOfSocialPlayers(), 1);
    EXPECT_FALSE(social->IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE));
    EXPECT_TRUE(agent->m_Players.empty());
    EXPECT_TRUE(agent->m_LeaderboardQueue.empty());
    EXPECT_EQ(agent->m_LeaderboardStatus, Status::STATE_IDLE);
    EXPECT_FALSE(agent->IsLoggedIn());
}

}  // namespace
