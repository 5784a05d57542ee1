#pragma once
// A world with the social layer as the game scene carries it: one object "Social" with the
// social player manager (the leaderboard "Main" and a weekly tournament "Weekly" of three
// weeks, the default avatar) and, when asked, the game-service agent, registered as the agent.
// Preferences start empty; the plug-in stand-in sends to "Social".
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "social/players/FakeNativeSocialService.h"
#include "social/players/cGameCenterManager.h"
#include "social/players/cNativeSocial.h"
#include "social/players/cSocialPlayerManager.h"
#include "tests/support/WorldFixture.h"

namespace social_test {

using namespace Brakken::BKSocial;
using Description = cSocialPlayerManager::Description;

inline nlohmann::json SocialObject(bool withAgent) {
    nlohmann::json object = nlohmann::json::parse(R"({"name": "Social", "components": [
        {"type": "cSocialPlayerManager", "fields": {
            "m_LeaderboardModes": [{"m_LeaderboardName": "Main"},
                                   {"m_LeaderboardName": "Weekly", "m_IsWeeklyTournament": true, "m_HistoryLength": 3}],
            "m_DefaultPlayerTexture": "Textures/DefaultAvatar"}}]})");
    if (withAgent) object["components"].push_back({{"type", "cGameCenterManager"}});
    return object;
}

class SocialFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        WorldFixture::TearDown();
    }
    // The manager alone, or with the agent registered as the agent.
    cSocialPlayerManager& Social(bool withAgent = false) {
        engine::GameObject* object = engine::Prefab::Instantiate(SocialObject(withAgent));
        if (withAgent) object->GetComponent<cGameCenterManager>()->becomeAgent();
        return *object->GetComponent<cSocialPlayerManager>();
    }
    cGameCenterManager& Agent() { return *Main::GameCenterManager.get(); }
    // The agent with a friends and a global definition of "Main" ("main.friends", "main.global").
    cGameCenterManager& AgentWithLeaderboards() {
        cGameCenterManager& agent = Agent();
        agent.AddLeaderboard("main.friends", "Main", cNativeSocialManager::eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY,
                             cNativeSocialManager::eLeaderboardTimeScope::SCORE_ALL_TIME);
        agent.AddLeaderboard("main.global", "Main", cNativeSocialManager::eLeaderboardPlayerScope::COLLECTION_GLOBAL,
                             cNativeSocialManager::eLeaderboardTimeScope::SCORE_ALL_TIME);
        return agent;
    }
    // Delivers what the stand-in sent (the next frame does the same).
    static void Deliver() { engine::NativeMessages::DeliverPending(); }

    FakeNativeSocialService m_Service{"Social"};
};

}  // namespace social_test
