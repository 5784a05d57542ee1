#pragma once
// The agent for the platform's game service: leaderboard definitions, the refresh queue and
// the native player ids seen; requests go to the plug-in through cGameCenterWrapper, and the
// plug-in's text messages (sign-in, friends, player data, scores, failures), delivered to this
// object through engine::NativeMessages, become social players and scores. Registers itself in
// Main when created; it becomes the agent only through becomeAgent().
//
// Every message is checked before anything is booked: a message with the wrong number of
// fields, an empty id, a number that is not a decimal integer or a rank that is neither -1
// (none) nor 1 or more is logged as a warning and ignored, and a scores reply that is ignored
// ends its request.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/utilities/Event.h"
#include "social/players/NativeSocialAgent.h"
#include "social/players/cNativeSocialLeaderboard.h"
#include "social/players/cNativeSocialManager.h"

namespace Brakken::BKSocial {

class cGameCenterManager : public cNativeSocialManager, public NativeSocialAgent {
public:
    // The plug-in boundary. The plug-in is not part of this edition: every call does nothing but
    // note what was asked in m_Calls ("Authenticate", "GetGameCenterScores <id> 1-100", ...).
    class cGameCenterWrapper {
    public:
        explicit cGameCenterWrapper(cGameCenterManager* manager) : m_GameCenterManager(manager) {}

        bool IsAuthenticated(bool /*force*/) const { return false; }
        void LaunchGameCenter_Account() { Note("LaunchGameCenter_Account"); }
        void LaunchGameCenter_Game() { Note("LaunchGameCenter_Game"); }
        void Authenticate() { Note("Authenticate"); }
        void GetGameCenterFriends() { Note("GetGameCenterFriends"); }
        void GetGameCenterScores(const cGameCenterLeaderboard& leaderboard, int rangeMin, int rangeMax);
        // Submits under the definition's service id (the name may be its id or its social name).
        void SubmitGameCenterScore(const std::string& leaderboardName, int playerScore, int additionalData);
        void SubmitAchievement(const std::string& achievementId, double percentageComplete, bool showGCNotification);
        void SubmitAchievements(const std::map<std::string, double>& progress, bool showGCNotification);
        void ResetAchievements() { Note("ResetAchievements"); }
        void CreateLeaderboardChallenge(const std::string& leaderboardId, const std::string& message,
                                        const std::vector<std::string>& playerIds);
        void CreateAchievementChallenge(const std::string& achievementId, const std::string& message,
                                        const std::vector<std::string>& playerIds);
        void ShowLeaderboard(const std::string& leaderboard);
        void ShowAchievements() { Note("ShowAchievements"); }

        std::vector<std::string> m_Calls;

    private:
        void Note(std::string call) { m_Calls.push_back(std::move(call)); }
        engine::ObjectRef<cGameCenterManager> m_GameCenterManager;
    };

    using eLeaderboardStatus = cNativeSocialManager::eLeaderboardStatus;
    using eLeaderboardPlayerScope = cNativeSocialManager::eLeaderboardPlayerScope;
    using eLeaderboardTimeScope = cNativeSocialManager::eLeaderboardTimeScope;
    using Definition = std::shared_ptr<cGameCenterLeaderboard>;

    static constexpr const char* m_GCFirstTimeKey = "GC_Logged_In_Before";
    // The rank range of a scores request.
    static constexpr int kScoresRangeMin = 1, kScoresRangeMax = 100;

    static inline engine::Event<> OnGCViewDismissed;
    static inline engine::Event<> OnGetFriendsSuccess;
    static inline engine::Event<> OnGetFriendsError;
    static inline engine::Event<> OnGetPlayerDataSuccess;
    static inline engine::Event<> OnGetPlayerDataFailed;
    static inline engine::Event<> OnGetScoreSuccess;
    static inline engine::Event<> OnGetScoreFailed;

    // ---- scene settings ----
    bool m_AuthenticateOnReturningFromBackground = true;
    float m_TimeTillAuthenticate = 0;

    cGameCenterWrapper m_Wrapper{this};
    std::vector<Definition> m_GCLeaderboardDefinitions;
    std::vector<Definition> m_LeaderboardQueue;    // waiting for a scores request
    std::vector<Definition> m_LeaderboardsLoaded;  // their scores arrived
    std::vector<std::string> m_Players;            // native player ids seen
    eLeaderboardStatus m_LeaderboardStatus = eLeaderboardStatus::STATE_IDLE;

    void Awake() override;
    void Start() override;
    // Ends a scores request that got no answer within m_TimeOutPeriod seconds.
    void Update() override;
    static void DeclareFields(engine::FieldTable<cGameCenterManager>& f);

    // ---- NativeSocialAgent ----
    std::string SocialName() const override { return "GameCenter"; }
    // Signed in: the last sign-in message was a success.
    bool IsLoggedIn() override { return m_bSignedIn; }
    bool IsBusy() override { return m_LeaderboardStatus != eLeaderboardStatus::STATE_IDLE; }
    void DoLogInButtonAction() override {}
    void DoLogOutButtonAction() override {}
    void ShowGame() override { m_Wrapper.LaunchGameCenter_Game(); }
    void ShowLeaderboard(const std::string& leaderboard) override { m_Wrapper.ShowLeaderboard(leaderboard); }
    // Idle: asks for a sign-in; while a request runs: the achievements view.
    void ShowAchievements() override;
    void ClearAllLoadedLeaderboards() override { m_LeaderboardsLoaded.clear(); }
    void ClearGlobalLoadedLeaderboards() override;
    void ClearLoadedLeaderboard(const std::string& name, bool reload) override;
    std::shared_ptr<cNativeSocialLeaderboard> GetLeaderboardWithName(const std::string& name, bool useScopeFilter,
                                                                     eLeaderboardPlayerScope scopeFilter) override {
        return GetGCLeaderboardWithName(name, useScopeFilter, scopeFilter);
    }
    void GetLeaderboardScores(const std::shared_ptr<cNativeSocialLeaderboard>& leaderboard) override;
    void SubmitScore(const std::string& name, int score, int additionalData) override {
        m_Wrapper.SubmitGameCenterScore(name, score, additionalData);
    }
    void SubmitAchievement(const std::string& achievementId, double percentageComplete, bool showNotification) override {
        m_Wrapper.SubmitAchievement(achievementId, percentageComplete, showNotification);
    }
    void SubmitAchievements(const std::map<std::string, double>& achievementProgress, bool showNotification) override {
        m_Wrapper.SubmitAchievements(achievementProgress, showNotification);
    }
    void ResetAchievements() override { m_Wrapper.ResetAchievements(); }

    // ---- definitions, queue and requests ----
    // Nothing when a definition of that service id exists.
    void AddLeaderboard(const std::string& gc_leaderboardName, const std::string& social_leaderboardName,
                        eLeaderboardPlayerScope playerScope, eLeaderboardTimeScope timeScope);
    // The service id and social name of the first definition whose id or social name is `name`;
    // both empty when none.
    void ResolveLeaderboardNames(const std::string& name, std::string& gc_leaderboardName,
                                 std::string& social_leaderboardName) const;
    Definition GetGCLeaderboardWithName(const std::string& name, bool useScopeFilter,
                                        eLeaderboardPlayerScope scopeFilter) const;
    void GetGCLeaderboardScores(const Definition& leaderboard);
    // Queued when not queued yet and refreshable.
    void AddLeaderboardToQueue(const Definition& leaderboard);
    void GetAllLeaderboardScores();
    void GetLeaderboardScoreWithName(const std::string& name);
    void MarkLeaderboardAsLoaded(const std::string& name, eLeaderboardPlayerScope scope);
    void SetLeaderboardStatus(eLeaderboardStatus status);
    // Forgets the native players, the loaded list and the queue; the request state is idle.
    void ResetToDefault();
    void Authenticate() { m_Wrapper.Authenticate(); }
    void LaunchGameCenter_Account() { m_Wrapper.LaunchGameCenter_Account(); }
    void CreateLeaderboardChallenge(const std::string& leaderboardId, const std::string& message,
                                    const std::string& playerId) {
        m_Wrapper.CreateLeaderboardChallenge(leaderboardId, message, {playerId});
    }
    void CreateLeaderboardChallenge(const std::string& leaderboardId, const std::string& message,
                                    const std::vector<std::string>& playerIds) {
        m_Wrapper.CreateLeaderboardChallenge(leaderboardId, message, playerIds);
    }
    void CreateLeaderboardChallenge(const std::string& leaderboardId, const std::string& message) {
        m_Wrapper.CreateLeaderboardChallenge(leaderboardId, message, {});
    }
    void CreateAchievementChallenge(const std::string& achievementId, const std::string& message,
                                    const std::string& playerId) {
        m_Wrapper.CreateAchievementChallenge(achievementId, message, {playerId});
    }
    void CreateAchievementChallenge(const std::string& achievementId, const std::string& message,
                                    const std::vector<std::string>& playerIds) {
        m_Wrapper.CreateAchievementChallenge(achievementId, message, playerIds);
    }
    void CreateAchievementChallenge(const std::string& achievementId, const std::string& message) {
        m_Wrapper.CreateAchievementChallenge(achievementId, message, {});
    }

    // ---- the plug-in's messages (one text each) ----
    void onAuthenticationSuccess(const std::string& text);  // "id,username,underage,avatarBase64"
    void onAuthenticationFailed(const std::string& text);
    void onGCViewDismissed(const std::string& text);
    void onGetFriendsSuccess(const std::string& text);      // "id1|id2|..."
    void onGetFriendsError(const std::string& text);
    void onGetPlayerDataSuccess(const std::string& text);   // as the sign-in
    void onGetPlayerDataFailed(const std::string& text);
    // "serviceId,_,_,myRank" then "id,username,score,rank,additionalData" per record.
    void onGetScoresSuccess(const std::string& text);
    void onGetScoresFailed(const std::string& text);        // the leaderboard's service id
    void onSubmitScoreSuccess(const std::string& text);
    void onSubmitScoreFailed(const std::string& text);
    void onAchievementProgressChanged(const std::string& text);
    void onAchievementsReset(const std::string& text);
    void onAchievementsResetFailed(const std::string& text);
    void onCreateChallengeSuccess(const std::string& text);
    void onCreateChallengeFailed(const std::string& text);

    // The message names the plug-in sends, with their handlers.
    struct MessageHandler {
        const char* name;
        void (cGameCenterManager::*handle)(const std::string&);
    };
    static const std::vector<MessageHandler>& MessageHandlers();

private:
    // A sign-in or player-data message to the social players; false (logged) when malformed.
    bool AddNativePlayer(const char* handler, const std::string& text, bool isMe);
    void Ignore(const char* handler, const std::string& reason) const;

    bool m_bSignedIn = false;
};

}  // namespace Brakken::BKSocial
