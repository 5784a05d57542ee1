#pragma once
// The hub of the social players: the list of the local player ("Me", entry 0 at creation) and
// the friends the social services report, the players of the native global leaderboard, the
// leaderboard modes every player keeps scores for, the default picture and the cipher for
// associated ids. Registers itself in Main when created.
//
// Scene fields: "m_LeaderboardModes" (cLeaderboardModes records; names unique, also ignoring
// letter case: a nameless or repeated mode is an error line and left out),
// "m_DefaultPlayerTexture" (a texture resource path), "m_SyncToDatabaseOnGameSave".
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/PngDecoder.h"
#include "engine/rendering/Texture.h"
#include "social/players/SimplerAES.h"
#include "social/players/cLeaderboardModes.h"
#include "social/players/cSocialPlayer.h"
#include "social/players/eSocialType.h"

namespace Brakken::BKSocial {

class cSocialPlayerManager : public engine::Component {
public:
    using eEqualResult = BKSocial::eEqualResult;
    using eSortResult = BKSocial::eSortResult;
    using eSetScoreResult = BKSocial::eSetScoreResult;
    using PlayerList = std::vector<std::shared_ptr<cSocialPlayer>>;
    // A service's description of a player ("id", "username", "avatar", ... as text).
    using Description = std::map<std::string, std::string>;

    // A player's previous score, for callers that remember one.
    struct sPreviousResultScores {
        std::shared_ptr<cSocialPlayer> m_Player;
        int m_Score = 0;
    };

    static constexpr const char* m_DatabaseKeyName = "scores";
    static constexpr const char* m_NewWeeklyScoreKey = "NewWeeklyScoreAchievedKey";
    static constexpr const char* m_NewWeeklyScoreTime = "NewWeeklyScoreAchieveTimeKey";
    // Pictures a service sends are decoded within these bounds; one of at most 8 x 8 pixels
    // (the size a failed decode gives on the device) counts as none.
    static constexpr engine::PngDecoder::Limits kAvatarLimits{1u << 20, 1024};
    static constexpr int kSmallestAvatarSide = 8;

    // ---- scene settings ----
    std::shared_ptr<engine::Texture> m_DefaultPlayerTexture;
    std::vector<cLeaderboardModes> m_LeaderboardModes;
    bool m_EncryptAssociatedIDs = false;  // forced off at creation
    bool m_SyncToDatabaseOnGameSave = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldTable<cSocialPlayerManager>& f);

    // ---- the local player ----
    const std::shared_ptr<cSocialPlayer>& GetMe() const { return m_Me; }
    bool IsConnetedToFacebook() const { return IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK); }
    bool FacebookIsConnected() const { return IsConnetedToFacebook(); }
    bool IsConnectedToSocialService(eSocialType type) const;
    bool GetIsConnectedToSocialService(eSocialType type) const { return IsConnectedToSocialService(type); }

    // ---- the list, in the order of the last sort ----
    int GetNumberOfSocialPlayers() const { return static_cast<int>(m_SocialPlayers.size()); }
    std::shared_ptr<cSocialPlayer> GetPlayerAtIndex(int index) const;
    int GetNumberOfSocialPlayersForSocialService(eSocialType type) const;
    int GetNumberOfSocialPlayersForSocialService(std::span<const eSocialType> types) const;
    // The index-th player (from 0) among those with an account of any of the services.
    std::shared_ptr<cSocialPlayer> GetPlayerAtIndexForSocialService(int index, eSocialType type) const;
    std::shared_ptr<cSocialPlayer> GetPlayerAtIndexForSocialService(int index, std::span<const eSocialType> types) const;
    // The first player with an account of `type` and an account whose id is `id`.
    std::shared_ptr<cSocialPlayer> GetSocialPlayerWithID(const std::string& id, eSocialType type) const;
    // The first player of the list (the manager's list for null) with an account id `id`, or
    // else, with searchAdditionalIDs, the first one listing it as associated id.
    std::shared_ptr<cSocialPlayer> GetSocialPlayerWithID(const std::string& id, bool searchAdditionalIDs,
                                                         const PlayerList* socialPlayers) const;
    std::vector<std::string> GetSocialPlayerIds(eSocialType type, bool excludeMe) const;

    // ---- the native global leaderboard ----
    // Null while the local player has no native account; else the global player of that id,
    // made when new.
    std::shared_ptr<cSocialPlayer> AddNativeGlobalPlayer(const std::string& id, const std::string& username);
    // The players to show; needToAddMeAtEnd when the local player comes after them.
    int GetNumberOfGlobalNativeSocialPlayers(bool& needToAddMeAtEnd) const;
    // Index = the global count gives the local player.
    std::shared_ptr<cSocialPlayer> GetPlayerAtIndexForGlobalNativeService(int index) const;
    // Asks the agent to forget its loaded global leaderboards; the list stays.
    void ClearGlobalNativePlayers();
    void SetMyGlobalRank(int rank) { m_MyGlobalNativeRank = rank; }
    int GetMyGlobalRank() const { return m_MyGlobalNativeRank; }
    void SortGlobalListByScore(const std::string& leaderboardName, int historyIndex, eEqualResult equalResult);
    void SortGlobalListByAllTimeHighScore(const std::string& leaderboardName, eEqualResult equalResult);

    // ---- leaderboard modes ----
    // The first mode of that name ignoring letter case; null when none.
    const cLeaderboardModes* GetLeaderboardMode(const std::string& leaderboardName) const;
    int GetNumberOfLeaderboardModes() const { return static_cast<int>(m_LeaderboardModes.size()); }
    // Fills a new player's tables: per mode a history of fresh slots and a fresh high score.
    void BuildLeaderboards(cSocialPlayer::ScoreTable& scores, cSocialPlayer::HighscoreTable& highscores) const;

    // ---- sorts (descending, in place) ----
    void SortListByScore(const std::string& leaderboardName, int historyIndex, eEqualResult equalResult);
    void SortListByAllTimeHighScore(const std::string& leaderboardName, eEqualResult equalResult);
    // Sorts the global list, as SortGlobalListByAllTimeHighScore.
    void SortListByScore_Highscore(const std::string& leaderboardName, eEqualResult equalResult) {
        SortGlobalListByAllTimeHighScore(leaderboardName, equalResult);
    }

    // ---- adding and removing ----
    // A native description: "id", "username", "avatar" (Base64 PNG bytes, may be empty),
    // "underage"; a Facebook one: "id", "first_name", "last_name", "installed" (taken only when
    // "True", any letter case, unless isMe). The player known by that id or associated id gains
    // the account (an account it has of the service stays as it is); unknown ids make a new
    // player, or give the account to the local player with isMe. Other services are ignored.
    void AddSocialPlayer(eSocialType type, const Description& description, bool isMe);
    void RemoveSocialPlayer(const std::shared_ptr<cSocialPlayer>& player);
    // The first player with that account id loses that account (never SOCIAL_SELF), and leaves
    // the list when it has none left.
    void RemoveSocialPlayer(eSocialType type, const std::string& id);
    void RemoveAllSocialPlayersWithService(eSocialType type);
    // The player whose account id is `additionalId` takes over p1's accounts and scores.
    void MergeSocialPlayer(const std::shared_ptr<cSocialPlayer>& p1, const std::string& additionalId, bool& bRemove);
    void HasDownloadedDataFromDatabase();

    // ---- scores ----
    // The local player's SetScore; a change is submitted to the agent while the local player
    // has a native account.
    eSetScoreResult UpdateMyScore(int score, const std::string& leaderboardName, int historyIndex, int additionalData);
    void ResetAllScores();
    void AlignFriendsScores();
    void SetHasReceivedNewWeeklyHighscore(const std::shared_ptr<cSocialPlayer>& player, int score);
    void ResetReceivedNewWeeklyHighscore(const std::shared_ptr<cSocialPlayer>& /*player*/) {}

    // ---- pictures ----
    bool HasDefaultTexture() const { return m_DefaultPlayerTexture != nullptr; }
    const std::shared_ptr<engine::Texture>& GetDefaultTexture() const { return m_DefaultPlayerTexture; }
    void RefreshAllAvatars(bool force);
    void RefreshAllAvatarsForSocialService(eSocialType type, bool force);
    // The picture of a Base64 PNG text; the default picture when the text is empty, not
    // Base64, not a PNG within kAvatarLimits, or at most 8 x 8 pixels.
    std::shared_ptr<engine::Texture> DecodeAvatar(const std::string& base64, const std::string& playerId) const;

    // ---- service state ----
    // True only for SOCIAL_NATIVE while the agent is logged in and busy.
    bool WaitingForServiceRefresh(eSocialType type) const;
    bool IsWaitingForServiceRefresh(eSocialType type) const { return WaitingForServiceRefresh(type); }

    // ---- the score database and invitable friends: no service behind them ----
    void RequestDatabaseUpload() {}
    void ReceiveScoresFromDBSync(const nlohmann::json& /*scores*/) {}
    bool HasGotInvitableFriends() const { return false; }
    bool IsDownloadingListOfInvitableFriends() const { return false; }
    int GetNumberOfInvitableFriends() const { return 0; }
    void DownloadInvitableFriends() {}
    bool ShareStory(const std::string&, const std::string&, const std::string&, const std::string&) { return false; }

    const SimplerAES& GetSimplerAESEncryption() const { return *m_SimplerAESEncryption; }
    const PlayerList& SocialPlayers() const { return m_SocialPlayers; }
    const PlayerList& GlobalSocialPlayers() const { return m_GlobalSocialPlayers; }

private:
    void CheckLeaderboardModes();
    std::shared_ptr<cSocialPlayer> MakePlayer(eSocialType type, const std::string& id, const std::string& firstName,
                                              const std::string& lastName, std::shared_ptr<engine::Texture> avatar,
                                              bool underage = false);

    std::unique_ptr<SimplerAES> m_SimplerAESEncryption;
    PlayerList m_SocialPlayers;
    PlayerList m_GlobalSocialPlayers;  // separate records, never m_Me itself
    int m_MyGlobalNativeRank = 1;
    std::shared_ptr<cSocialPlayer> m_Me;
    int m_SaveToken = 0;
};

}  // namespace Brakken::BKSocial
