// The plug-in's text messages: checked in full, then turned into social players and scores.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/Main.h"
#include "core/utilities/LiveCheck.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/Log.h"
#include "social/players/cGameCenterManager.h"
#include "social/players/cSocialPlayerManager.h"

namespace Brakken::BKSocial {

namespace {

// Splits at every separator and keeps empty fields, so the field count is the number of separators
// plus one: "a,,b" gives "a", "" and "b", and an empty text gives one empty field. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + 1);
    }
}

// A decimal integer in range: an optional "-" and digits, nothing else.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    // from_chars skips no blanks, takes no "+" and stops at the first character that does not fit.
    // Comparing end with the end of the text is therefore what rejects "12x", while ec catches a
    // text without digits and a value that does not fit an int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A rank: -1 (none) or 1 and above.
std::optional<int> Rank(std::string_view text) {
    const std::optional<int> rank = Integer(text);
    // 0 and -2 are valid integers but are refused here.
    if (!rank || (*rank != -1 && *rank < 1)) return std::nullopt;
    return rank;
}

// Checks only the spelling, in any letter case: "True" passes, "yes" does not. The unsigned char
// parameter matters because std::tolower is undefined for negative char values other than EOF.
bool IsFlag(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true" || lower == "false" || lower == "1" || lower == "0";
}

// id and username are views into the message text, so a record is valid only as long as that text.
struct ScoreRecord {
    std::string_view id, username;
    int score = 0, rank = -1, additionalData = -1;
};

}  // namespace

const std::vector<cGameCenterManager::MessageHandler>& cGameCenterManager::MessageHandlers() {
    // Built on the first call and shared by later ones. The entries hold member pointers, so the
    // caller supplies the object to run them on.
    static const std::vector<MessageHandler> handlers = {
        {"onAuthenticationSuccess", &cGameCenterManager::onAuthenticationSuccess},
        {"onAuthenticationFailed", &cGameCenterManager::onAuthenticationFailed},
        {"onGCViewDismissed", &cGameCenterManager::onGCViewDismissed},
        {"onGetFriendsSuccess", &cGameCenterManager::onGetFriendsSuccess},
        {"onGetFriendsError", &cGameCenterManager::onGetFriendsError},
        {"onGetPlayerDataSuccess", &cGameCenterManager::onGetPlayerDataSuccess},
        {"onGetPlayerDataFailed", &cGameCenterManager::onGetPlayerDataFailed},
        {"onGetScoresSuccess", &cGameCenterManager::onGetScoresSuccess},
        {"onGetScoresFailed", &cGameCenterManager::onGetScoresFailed},
        {"onSubmitScoreSuccess", &cGameCenterManager::onSubmitScoreSuccess},
        {"onSubmitScoreFailed", &cGameCenterManager::onSubmitScoreFailed},
        {"onAchievementProgressChanged", &cGameCenterManager::onAchievementProgressChanged},
        {"onAchievementsReset", &cGameCenterManager::onAchievementsReset},
        {"onAchievementsResetFailed", &cGameCenterManager::onAchievementsResetFailed},
        {"onCreateChallengeSuccess", &cGameCenterManager::onCreateChallengeSuccess},
        {"onCreateChallengeFailed", &cGameCenterManager::onCreateChallengeFailed},
    };
    return handlers;
}

// Only logs: the caller has to return by itself, and onGetScoresSuccess also has to end its
// request.
void cGameCenterManager::Ignore(const char* handler, const std::string& reason) const {
    engine::Log::Warning(std::string("cGameCenterManager: ") + handler + ": " + reason + "; the message is ignored");
}

// All checks come before the first change, so a refused message leaves m_Players and the social
// players as they were. A comma inside the user name makes five fields and refuses the message,
// while an empty user name or picture is accepted.
bool cGameCenterManager::AddNativePlayer(const char* handler, const std::string& text, bool isMe) {
    const std::vector<std::string_view> f = Split(text, ',');
    if (f.size() != 4) {
        Ignore(handler, std::to_string(f.size()) + " fields where 4 (id, user name, underage, picture) are expected");
        return false;
    }
    if (f[0].empty()) {
        Ignore(handler, "the player id is empty");
        return false;
    }
    if (!IsFlag(f[2])) {
        Ignore(handler, "the underage field is not a flag");
        return false;
    }
    const std::string id(f[0]);
    if (std::find(m_Players.begin(), m_Players.end(), id) == m_Players.end()) m_Players.push_back(id);
    // Without a social player manager the id is still recorded and the result is still true, so a
    // sign-in counts even then.
    if (auto* players = LiveCheck::Need(Main::SocialPlayerManager, "cGameCenterManager", "SocialPlayerManager"))
        players->AddSocialPlayer(eSocialType::SOCIAL_NATIVE,
                                 {{"id", id}, {"username", std::string(f[1])}, {"underage", std::string(f[2])},
                                  {"avatar", std::string(f[3])}},
                                 isMe);
    return true;
}

void cGameCenterManager::onAuthenticationSuccess(const std::string& text) {
    if (!AddNativePlayer("onAuthenticationSuccess", text, true)) return;
    // Set before the events below, so a listener that asks IsLoggedIn() already gets true. A
    // malformed message never gets here and leaves the flag unchanged.
    m_bSignedIn = true;
    if (engine::PlayerPrefs::GetInt(m_GCFirstTimeKey, 0) == 0) {
        // Stored before the event is raised; a later sign-in that finds the key set raises only
        // OnAuthenticatedSuccess.
        engine::PlayerPrefs::SetInt(m_GCFirstTimeKey, 1);
        OnFirstEverAuthenticatedSuccess.Raise();
    }
    OnAuthenticatedSuccess.Raise();
    if (m_AutoGetFriends) m_Wrapper.GetGameCenterFriends();
    if (m_AutoGetScores) GetAllLeaderboardScores();
}

void cGameCenterManager::onAuthenticationFailed(const std::string&) {
    m_bSignedIn = false;
    OnAuthenticatedFailed.Raise();
}

void cGameCenterManager::onGCViewDismissed(const std::string&) { OnGCViewDismissed.Raise(); }

void cGameCenterManager::onGetFriendsSuccess(const std::string& text) {
    // Split would turn an empty text into one empty id, which the check below would log and
    // refuse. An empty list is passed over silently instead, without the event.
    if (text.empty()) return;
    const std::vector<std::string_view> ids = Split(text, '|');
    // One empty id, as in "a||b", refuses the whole list before any id is stored.
    if (std::any_of(ids.begin(), ids.end(), [](std::string_view id) { return id.empty(); })) {
        Ignore("onGetFriendsSuccess", "an empty friend id");
        return;
    }
    // Only the ids are recorded; the message carries no names, and no social player is created
    // here.
    for (std::string_view id : ids)
        if (std::find(m_Players.begin(), m_Players.end(), id) == m_Players.end()) m_Players.emplace_back(id);
    OnGetFriendsSuccess.Raise();
}

void cGameCenterManager::onGetFriendsError(const std::string&) { OnGetFriendsError.Raise(); }

void cGameCenterManager::onGetPlayerDataSuccess(const std::string& text) {
    if (AddNativePlayer("onGetPlayerDataSuccess", text, false)) OnGetPlayerDataSuccess.Raise();
}

void cGameCenterManager::onGetPlayerDataFailed(const std::string&) { OnGetPlayerDataFailed.Raise(); }

void cGameCenterManager::onGetScoresSuccess(const std::string& text) {
    constexpr const char* kHandler = "onGetScoresSuccess";
    // Refusing a scores reply also has to return the status to idle, or IsBusy() would go on
    // reporting a request whose answer has already come.
    const auto ignore = [&](const std::string& reason) {
        Ignore(kHandler, reason);
        SetLeaderboardStatus(eLeaderboardStatus::STATE_IDLE);
    };
    const std::vector<std::string_view> f = Split(text, ',');
    // The size is compared with 4 first because size_t is unsigned and 3 - 4 would wrap to a huge
    // number. Two records make 4 + 2 * 5 = 14 fields; 12 fields leave a remainder of 3 and are
    // refused; 4 alone is a valid reply without records.
    if (f.size() < 4 || (f.size() - 4) % 5 != 0) {
        ignore(std::to_string(f.size()) + " fields where 4 and 5 per record are expected");
        return;
    }
    if (f[0].empty()) {
        ignore("the leaderboard id is empty");
        return;
    }
    const std::optional<int> myRank = Rank(f[3]);
    if (!myRank) {
        ignore("the player's rank is not -1 or a rank");
        return;
    }
    // All records are parsed before any is booked, so a bad last record cannot leave the earlier
    // ones half applied.
    std::vector<ScoreRecord> records;
    for (size_t at = 4; at < f.size(); at += 5) {
        const std::optional<int> score = Integer(f[at + 2]), rank = Rank(f[at + 3]), data = Integer(f[at + 4]);
        // Counted from 1 for the log: the record starting at field 9 is (9 - 4) / 5 + 1 = record
        // 2.
        const std::string which = "record " + std::to_string((at - 4) / 5 + 1);
        if (f[at].empty()) return ignore(which + " has no player id");
        if (!score) return ignore(which + ": the score is not an integer");
        if (!rank) return ignore(which + ": the rank is not -1 or a rank");
        if (!data) return ignore(which + ": the additional data is not an integer");
        records.push_back({f[at], f[at + 1], *score, *rank, *data});
    }
    // The reply does not say which scope was asked for, so the scope comes from the request state.
    // It has to be read before the status goes back to idle; any state but STATE_REQUESTING_GLOBAL
    // counts as friends.
    const bool global = m_LeaderboardStatus == eLeaderboardStatus::STATE_REQUESTING_GLOBAL;
    const eLeaderboardPlayerScope scope =
        global ? eLeaderboardPlayerScope::COLLECTION_GLOBAL : eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY;
    const std::string serviceId(f[0]);
    const Definition leaderboard = GetGCLeaderboardWithName(serviceId, true, scope);
    if (!leaderboard) {
        ignore("no " + std::string(global ? "global" : "friends") + " leaderboard is defined as " + serviceId);
        return;
    }
    if (auto* players = LiveCheck::Need(Main::SocialPlayerManager, "cGameCenterManager", "SocialPlayerManager")) {
        // Global replies go through AddNativeGlobalPlayer with the name from the record, while
        // friends replies only look players up: an id without a social player is skipped. Scores
        // are booked under the definition's m_LinkToLeaderboardName, not under the service id from
        // the message.
        for (const ScoreRecord& r : records) {
            const std::string id(r.id);
            const std::shared_ptr<cSocialPlayer> player =
                global ? players->AddNativeGlobalPlayer(id, std::string(r.username))
                       : players->GetSocialPlayerWithID(id, eSocialType::SOCIAL_NATIVE);
            if (player)
                player->SetScoreFromExternalSource(r.score, leaderboard->m_LinkToLeaderboardName, 0, r.additionalData,
                                                   r.rank, true, !global);
        }
        if (global) players->SetMyGlobalRank(*myRank);
    }
    MarkLeaderboardAsLoaded(serviceId, scope);
    SetLeaderboardStatus(eLeaderboardStatus::STATE_IDLE);
    OnGetScoreSuccess.Raise();
}

void cGameCenterManager::onGetScoresFailed(const std::string& text) {
    SetLeaderboardStatus(eLeaderboardStatus::STATE_IDLE);
    // An empty text names no leaderboard, so only the request is ended and the event raised.
    if (!text.empty()) MarkLeaderboardAsLoaded(text, eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY);
    OnGetScoreFailed.Raise();
}

void cGameCenterManager::onSubmitScoreSuccess(const std::string&) { OnSubmitScoreSuccess.Raise(); }
void cGameCenterManager::onSubmitScoreFailed(const std::string&) { OnSubmitScoreFailed.Raise(); }
void cGameCenterManager::onAchievementProgressChanged(const std::string&) { OnAchievementProgressChanged.Raise(); }
void cGameCenterManager::onAchievementsReset(const std::string&) { OnAchievementsResetSuccess.Raise(); }
void cGameCenterManager::onAchievementsResetFailed(const std::string&) { OnAchievementsResetFailed.Raise(); }
void cGameCenterManager::onCreateChallengeSuccess(const std::string&) {}
// A failed challenge falls back on the game service's own view; a created one needs no action.
void cGameCenterManager::onCreateChallengeFailed(const std::string&) { ShowGame(); }

}  // namespace Brakken::BKSocial
