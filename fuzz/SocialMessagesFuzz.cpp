// The native social plug-in's messages: an input is lines of messages, each line's first byte
// picking what it is (one of the agent's message handlers with the rest of the line as its
// text, a sign-in whose picture is the rest of the input's bytes, or the start of a friends or
// a global scores request). They go to a fresh social player manager and game-service agent;
// afterwards the local player is still there and the players can be sorted and shown.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/World.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Log.h"
#include "social/players/cGameCenterManager.h"
#include "social/players/cSocialPlayerManager.h"

using namespace Brakken::BKSocial;
using Scope = cNativeSocialManager::eLeaderboardPlayerScope;
using TimeScope = cNativeSocialManager::eLeaderboardTimeScope;

namespace {

const nlohmann::json& SocialTree() {
    static const nlohmann::json tree = nlohmann::json::parse(R"({"name": "Social", "components": [
        {"type": "cSocialPlayerManager", "fields": {
            "m_LeaderboardModes": [{"m_LeaderboardName": "Main"},
                                   {"m_LeaderboardName": "Weekly", "m_IsWeeklyTournament": true, "m_HistoryLength": 3}],
            "m_DefaultPlayerTexture": "Textures/DefaultAvatar"}},
        {"type": "cGameCenterManager"}]})");
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetEcho(false);
        engine::World::Get().SetDeterministic(true, 1.0f / 60.0f);
        return true;
    }();
    (void)ready;
    engine::GameObject* object = engine::Prefab::Instantiate(SocialTree());
    auto* agent = object->GetComponent<cGameCenterManager>();
    auto* social = object->GetComponent<cSocialPlayerManager>();
    if (!agent || !social) std::abort();
    agent->AddLeaderboard("main.friends", "Main", Scope::COLLECTION_FRIENDS_ONLY, TimeScope::SCORE_ALL_TIME);
    agent->AddLeaderboard("main.global", "Main", Scope::COLLECTION_GLOBAL, TimeScope::SCORE_ALL_TIME);
    agent->AddLeaderboard("weekly.friends", "Weekly", Scope::COLLECTION_FRIENDS_ONLY, TimeScope::SCOPE_THIS_WEEK);

    const auto& handlers = cGameCenterManager::MessageHandlers();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::uint8_t pick = static_cast<std::uint8_t>(input.front());
        input.remove_prefix(1);
        const size_t end = input.find('\n');
        const std::string text(input.substr(0, end));
        const size_t choice = pick % (handlers.size() + 3);
        if (choice < handlers.size()) {
            (agent->*handlers[choice].handle)(text);
        } else if (choice == handlers.size()) {
            agent->onAuthenticationSuccess("G:picture,Pic,false," + engine::Base64::Encode(input));
            break;  // the picture took the rest
        } else {
            const bool global = choice == handlers.size() + 2;
            agent->GetGCLeaderboardScores(agent->GetGCLeaderboardWithName(global ? "main.global" : "main.friends", true,
                                                                           global ? Scope::COLLECTION_GLOBAL
                                                                                  : Scope::COLLECTION_FRIENDS_ONLY));
        }
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }

    if (!social->GetMe() || !social->GetMe()->IsConnectedToSocialService(eSocialType::SOCIAL_SELF)) std::abort();
    social->SortListByAllTimeHighScore("Main", eEqualResult::ME_FIRST);
    social->SortListByScore("Weekly", 0, eEqualResult::ME_FIRST);
    bool atEnd = false;
    const int global = social->GetNumberOfGlobalNativeSocialPlayers(atEnd);
    for (int i = 0; i < global; ++i)
        if (!social->GetPlayerAtIndexForGlobalNativeService(i)) std::abort();
    for (int i = 0; i < social->GetNumberOfSocialPlayers(); ++i) {
        std::shared_ptr<engine::Texture> picture;
        social->GetPlayerAtIndex(i)->GetAvatar(eSocialType::SOCIAL_NATIVE, picture);
        if (picture && (picture->width() > cSocialPlayerManager::kAvatarLimits.maxSide ||
                        picture->height() > cSocialPlayerManager::kAvatarLimits.maxSide))
            std::abort();
    }
    engine::DestroyImmediate(object);
    return 0;
}
