#pragma once
// One person on the social leaderboards, the local player or a friend: one account per social
// service, a score history per leaderboard (the weeks of a weekly tournament, or one slot), an
// all-time high score per leaderboard and a little game data. Scores only improve: the rules
// by which a score is taken, for the local player and for figures a service reports, are here.
//
// A player belongs to the social player manager that made it: it reads the leaderboard modes,
// the default picture, the cipher and who the local player is from there. Players are shared
// (std::shared_ptr) between the manager's lists and the displays that show them.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/rendering/Texture.h"
#include "social/players/cSocialPlayerData.h"
#include "social/players/cSocialPlayerGameData.h"
#include "social/players/cSocialPlayerScores.h"
#include "social/players/eSocialType.h"

namespace Brakken::BKSocial {

class cSocialPlayerManager;

// The result of every score write.
enum class eSetScoreResult : int { NO_CHANGE = 0, SCORE_UPDATED = 1, HIGHSCORE_UPDATED = 2 };
// The tie rule of the sorts.
enum class eEqualResult : int { FIRST_FOUND = 0, ME_FIRST = 1, ME_LAST = 2 };
// Comparison results: RETURN_X puts the first argument first.
enum class eSortResult : int { RETURN_X = -1, RETURN_EQUAL = 0, RETURN_Y = 1 };

class cSocialPlayer {
public:
    using AccountList = std::vector<std::pair<eSocialType, std::shared_ptr<cSocialPlayerData>>>;
    using ScoreTable = std::vector<std::pair<std::string, std::vector<cSocialPlayerScores>>>;
    using HighscoreTable = std::vector<std::pair<std::string, cSocialPlayerScores>>;

    // Empty tables and one account; the owner (may be null) fills the score tables from its
    // leaderboard modes.
    cSocialPlayer(cSocialPlayerManager* owner, eSocialType type, const std::string& id, const std::string& firstName,
                  const std::string& lastName, std::shared_ptr<engine::Texture> avatar, bool underage = false);

    // ---- accounts ----
    // Adds an account unless the player has one of that service (which then stays as it is).
    void AddSocialAccount(eSocialType type, const std::string& id, const std::string& firstName,
                          const std::string& lastName, std::shared_ptr<engine::Texture> avatar, bool underage = false);
    // Never removes the SOCIAL_SELF account.
    void RemoveSocialAccount(eSocialType type);
    bool IsConnectedToSocialService(eSocialType type) const;
    bool IsConnectedToSocialService(std::span<const eSocialType> types) const;  // any of them
    int GetNumberOfSocialServices() const { return static_cast<int>(m_PlayerData.size()); }
    // The account of that service; null when the player has none.
    const cSocialPlayerData* GetAccount(eSocialType type) const;
    // The first account whose id is `id`; null when none.
    const cSocialPlayerData* GetPlayerDataForID(const std::string& id) const;
    void GetAllPlayerData(const AccountList*& playerData, const ScoreTable*& playerScores,
                          const HighscoreTable*& playerHighscores) const;
    // Adds, as they are (shared), the given accounts of the services this player lacks.
    void AddPlayerDataToPlayer(const AccountList& playerData);
    bool CheckForID(const std::string& id) const;
    bool CheckForAdditionalID(const std::string& id) const;
    // Lists `id` as associated id on every account whose own id differs.
    void AddAdditionalSocialID(const std::string& id);
    // Each account lists the ids of the player's other accounts.
    void ResolveAdditionalIDs();
    // The associated ids of that account; null when the player has none of that service.
    const std::vector<std::string>* GetAdditionalIDsForService(eSocialType type) const;
    // Stores a further id on the account whose id is `socialId`.
    void AddSoomlaUID(const std::string& socialId, const std::string& soomlaUID);

    // ---- names and pictures (empty or false for a service the player lacks) ----
    std::string GetId(eSocialType type) const;
    std::string GetFirstName(eSocialType type) const;
    std::string GetLastName(eSocialType type) const;
    std::string GetFullName(eSocialType type) const;
    bool HasAvatar(eSocialType type) const;
    // False without an account of `type`; else the account's picture, or the owner's default
    // picture when the account has none (false when there is no default either).
    bool GetAvatar(eSocialType type, std::shared_ptr<engine::Texture>& texture) const;
    void UpdateAvatar(bool /*force*/) {}

    // ---- scores (0 for a leaderboard or slot that does not exist) ----
    int GetScore(const std::string& leaderboardName, int historyIndex) const;
    int GetRank(const std::string& leaderboardName, int historyIndex) const;
    int GetHighscore(const std::string& leaderboardName) const;
    int GetScore_Highscore(const std::string& leaderboardName) const { return GetHighscore(leaderboardName); }
    // Takes a better score, additional data or rank into the slot. With ignoreIfWeeklyLeaderboard
    // a weekly tournament's slot is frozen: a change is reported but not stored.
    eSetScoreResult SetScore(int score, const std::string& leaderboardName, int historyIndex, int additionalData,
                             int nativeRank, bool updateHighscore, bool ignoreIfWeeklyLeaderboard);
    // As SetScore for the local player; for anyone else the slot is never frozen.
    eSetScoreResult SetScoreFromExternalSource(int score, const std::string& leaderboardName, int historyIndex,
                                               int additionalData, int nativeRank, bool updateHighscore,
                                               bool ignoreIfWeeklyLeaderboard);
    // HIGHSCORE_UPDATED when anything was written, else NO_CHANGE. A stored rank of -1 is never
    // replaced here.
    eSetScoreResult SetHighscore(int score, const std::string& leaderboardName, int additionalData, int nativeRank);
    eSetScoreResult SetScore_Highscore(int score, const std::string& leaderboardName, int additionalData,
                                       int nativeRank) {
        return SetHighscore(score, leaderboardName, additionalData, nativeRank);
    }
    void ForceScoreUpdate(int score, const std::string& leaderboardName, int historyIndex, int additionalData,
                          int nativeRank);
    void ForceHighScoreUpdate(int score, const std::string& leaderboardName, int additionalData, int nativeRank);
    // Moves the history one slot along for every week from the last processed week up to
    // currentWeek - 1 (slot 0 starts afresh); the caller sets the last processed week.
    void MoveAlongWeeklyScores(const std::string& leaderboardName, int currentWeek);
    // Level 0, every slot and high score back to score 0, no additional data, no rank.
    void ResetAllData();

    // ---- other ----
    cSocialPlayerGameData& GetPlayerGameData() { return m_PlayerGameData; }
    const cSocialPlayerGameData& GetPlayerGameData() const { return m_PlayerGameData; }
    int GetLastProcessedWeek() const { return m_LastProcessedWeek; }
    void SetLastProcessedWeek(int week) { m_LastProcessedWeek = week; }
    // For every account but SOCIAL_SELF and SOCIAL_INVALID: the service's name -> the id (or its
    // encrypted form). A key already in `ids` is left as it is, with an error line.
    void GetConnectedServicesIDs(std::map<std::string, std::string>& ids, bool useEncryption,
                                 bool includeFacebookID) const;
    // Whether this is the owner's local player.
    bool IsMe() const;
    // Ordering is done with the comparers below; this answers -1 whatever the other player.
    int CompareTo(const cSocialPlayer& /*other*/) const { return -1; }

    // Comparers for the manager's sorts: -1 puts x first, 1 puts y first, 0 is a tie.
    struct SortByLeaderboardScoreHelper {
        std::string m_SortLeaderboardName = "Main";
        int m_SortHistoryIndex = 0;
        eEqualResult m_SortEqualResolver = eEqualResult::ME_FIRST;
        bool m_SortDescending = true;
        int Compare(const cSocialPlayer& x, const cSocialPlayer& y) const;
    };
    struct SortByAllTimeHighscoreHelper {
        std::string m_SortLeaderboardName = "Main";
        eEqualResult m_SortEqualResolver = eEqualResult::ME_FIRST;
        bool m_SortDescending = true;
        int Compare(const cSocialPlayer& x, const cSocialPlayer& y) const;
    };
    static SortByLeaderboardScoreHelper SortByLeaderboardScore(std::string leaderboardName, int historyIndex,
                                                               eEqualResult equalResolver, bool descending) {
        return {std::move(leaderboardName), historyIndex, equalResolver, descending};
    }
    static SortByAllTimeHighscoreHelper SortByAllTimeHighscore(std::string leaderboardName, eEqualResult equalResolver,
                                                               bool descending) {
        return {std::move(leaderboardName), equalResolver, descending};
    }

private:
    std::shared_ptr<cSocialPlayerData> Account(eSocialType type) const;
    std::vector<cSocialPlayerScores>* History(const std::string& leaderboardName);
    const std::vector<cSocialPlayerScores>* History(const std::string& leaderboardName) const;
    cSocialPlayerScores* Highscore(const std::string& leaderboardName);
    const cSocialPlayerScores* Highscore(const std::string& leaderboardName) const;
    // The three comparisons of a score write; writes the better values unless frozen.
    eSetScoreResult TakeScore(cSocialPlayerScores& slot, int score, const std::string& leaderboardName,
                              int additionalData, int nativeRank, bool updateHighscore, bool frozen);

    engine::ObjectRef<cSocialPlayerManager> m_Owner;
    AccountList m_PlayerData;             // in the order added
    ScoreTable m_PlayerScores;            // per leaderboard name; slot 0 is the current week
    HighscoreTable m_PlayerHighscores;    // per leaderboard name
    int m_LastProcessedWeek = 0;
    cSocialPlayerGameData m_PlayerGameData;
};

}  // namespace Brakken::BKSocial
