// The definitions' social rules, on the social players (Main::SocialPlayerManager, may be absent).
#include <memory>

#include "core/Main.h"
#include "platform/notifications/cUserNotificationManager.h"
#include "social/players/cSocialPlayerManager.h"

namespace Brakken {
namespace {

using BKSocial::cSocialPlayer;
using BKSocial::cSocialPlayerManager;
using BKSocial::eSocialType;
using Rule = cUserNotificationManager::eNotificationRule;
using Player = std::shared_ptr<cSocialPlayer>;

constexpr eSocialType kFacebook = eSocialType::SOCIAL_FACEBOOK;
constexpr eSocialType kNative = eSocialType::SOCIAL_NATIVE;

// Accepts null, so a missing runner-up simply counts as having no usable name.
bool OnFacebookOrNative(const Player& p) {
    return p && (p->IsConnectedToSocialService(kFacebook) || p->IsConnectedToSocialService(kNative));
}

// The player's first name on Facebook, else on the native service.
std::string FacebookOrNativeName(const cSocialPlayer& p) {
    // Facebook wins when both services are connected. The native name is also the fallback when
    // neither is, so callers test OnFacebookOrNative first.
    return p.GetFirstName(p.IsConnectedToSocialService(kFacebook) ? kFacebook : kNative);
}

}  // namespace

int cUserNotificationManager::cNotificationRule::GetNumberOfConnectedServices() {
    const cSocialPlayerManager* social = Main::SocialPlayerManager.get();
    const Player me = social ? social->GetMe() : nullptr;
    return me ? me->GetNumberOfSocialServices() : 0;
}

// The names are in-out: a rule writes only the name it is about, so several rules checked in turn
// can fill both, and a later one may overwrite an earlier one's.
bool cUserNotificationManager::cNotificationRule::PassRule(const std::string& leaderboardName, std::string& playerName,
                                                           std::string& friendName) const {
    cSocialPlayerManager* social = Main::SocialPlayerManager.get();
    const Player me = social ? social->GetMe() : nullptr;
    // The rules about friends and the leaderboard need the manager and the leaderboard's mode.
    const bool board = social && social->GetLeaderboardMode(leaderboardName) != nullptr;
    // Dereferences the manager unchecked, so it may run only after the board test. The index
    // look-ups below rely on this order, and ME_FIRST lets a player tied for first place count as
    // top.
    auto sorted = [&] { social->SortListByScore(leaderboardName, 0, cSocialPlayerManager::eEqualResult::ME_FIRST); };
    switch (m_Rules) {
        // Without a manager nobody is logged in, so this rule passes where the next one fails.
        case Rule::REQUIRE_NO_FACEBOOK_LOGIN: return !social || !social->IsConnetedToFacebook();
        case Rule::REQUIRE_FACEBOOK_LOGIN:
            if (!social || !social->IsConnetedToFacebook()) return false;
            if (me) playerName = me->GetFirstName(kFacebook);
            return true;
        case Rule::REQUIRE_ANY_SOCIAL_LOGIN:
            // The player's own entry already counts as one service: alone gives 1, with Facebook
            // added 2.
            if (GetNumberOfConnectedServices() < 2) return false;
            // A player connected only to some other service still passes, but the name is emptied,
            // even one set by an earlier rule.
            playerName = me && OnFacebookOrNative(me) ? FacebookOrNativeName(*me) : std::string();
            return true;
        case Rule::REQUIRE_NO_SOCIAL_LOGIN: return GetNumberOfConnectedServices() < 2;
        case Rule::REQUIRE_WEEKLY_TOURNAMENT: return board && social->GetLeaderboardMode(leaderboardName)->m_IsWeeklyTournament;
        // The count includes the player, so exactly 1 means no friends. A count of 0 fails both
        // this rule and the next.
        case Rule::REQUIRE_NO_FRIENDS_ON_FACEBOOK: return board && social->GetNumberOfSocialPlayersForSocialService(kFacebook) == 1;
        case Rule::REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND: return board && social->GetNumberOfSocialPlayersForSocialService(kFacebook) > 1;
        // The exact opposite of the next rule, so unlike the Facebook variant it passes when the
        // manager or the leaderboard's mode is absent.
        case Rule::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE: return !(board && social->GetNumberOfSocialPlayers() > 1);
        case Rule::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE: return board && social->GetNumberOfSocialPlayers() > 1;
        case Rule::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD: {
            if (!board) return false;
            sorted();
            // Being alone on the list is not being top: there must be somebody to be ahead of.
            if (social->GetNumberOfSocialPlayersForSocialService(kFacebook) <= 1) return false;
            // Players are compared by pointer, not by id or name.
            if (social->GetPlayerAtIndexForSocialService(0, kFacebook) != me) return false;
            // A missing second entry does not fail the rule; friendName then keeps its former
            // value.
            if (const Player second = social->GetPlayerAtIndexForSocialService(1, kFacebook))
                friendName = second->GetFirstName(kFacebook);
            return true;
        }
        case Rule::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD: {
            if (!board) return false;
            sorted();
            const Player first = social->GetPlayerAtIndexForSocialService(0, kFacebook);
            if (!first || first == me) return false;
            friendName = first->GetFirstName(kFacebook);
            return true;
        }
        case Rule::REQUIRE_TOP_OF_LEADEROARD: {
            if (!board) return false;
            sorted();
            if (social->GetNumberOfSocialPlayers() <= 1 || social->GetPlayerAtIndex(0) != me) return false;
            const Player second = social->GetPlayerAtIndex(1);
            // Stricter than the Facebook variant: a runner-up without a Facebook or native name
            // fails the rule.
            if (!OnFacebookOrNative(second)) return false;
            friendName = FacebookOrNativeName(*second);
            return true;
        }
        case Rule::REQUIRE_NOT_TOP_OF_LEADERBOARD: {
            if (!board) return false;
            sorted();
            const Player first = social->GetPlayerAtIndex(0);
            // All tests come before the assignment, so a failing rule leaves friendName untouched.
            if (!first || first == me || !OnFacebookOrNative(first)) return false;
            friendName = FacebookOrNativeName(*first);
            return true;
        }
    }
    return true;  // a value beyond the list passes
}

}  // namespace Brakken
