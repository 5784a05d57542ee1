// The social displays on their authored templates: the leaderboard list (sorting, ranks, the
// log-in prompt, the scroll target, waiting for a busy service, the refresh event), the global
// list, the avatar item's texts and the log-in label following a sign-in from the stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "social/players/cLeaderboardDisplay_GlobalNative.h"
#include "social/players/cNativeSocialLoginStatusDisplay.h"
#include "tests/social/players/SocialFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace social_test;
using testing_support::LogCapture;

// These tests build the social displays from their authored JSON templates under one "UI" canvas
// and read the result from the active flags and Text components of child objects. Each test first
// creates the social manager with Social(), with or without the agent, then books players and
// scores, then builds the display. A list goes through MakeList, which leaves it inactive, then
// Show, then some frames, because rows are filled by a later check and not by the enabling itself.
// Service replies come from m_Service and reach the components when a frame runs or Deliver is
// called.
class SocialDisplaysTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        canvas = engine::GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    // A list from the authored template, built inactive so a test can set it up first.
    template <class List = cLeaderboardDisplay>
    List& MakeList(const char* type = "cLeaderboardDisplay") {
        // The tree is a copy, so the changes to type and active below stay with this one list.
        // Replacing only the type string lets a derived list run on the same template with the
        // same authored fields.
        nlohmann::json tree = *engine::Resources::LoadJson("Social/SocialLeaderboard");
        for (auto& c : tree["components"])
            if (c["type"] == "cLeaderboardDisplay") c["type"] = type;
        // Inactive from the start, so that nothing is enabled while the prefab is still being
        // instantiated.
        tree["active"] = false;
        engine::GameObject* object = engine::Prefab::Instantiate(tree, &canvas->transform());
        object->SetActive(true);  // created and enabled: a refresh is requested
        // Switched off again before a frame runs, so the refresh just requested does not complete.
        // Handlers a test subscribes afterwards miss this first enabling and count from Show
        // onwards.
        object->SetActive(false);
        return *object->GetComponent<List>();
    }
    static void Show(cLeaderboardDisplay& list) { list.gameObject().SetActive(true); }
    // The child must exist under the item and carry a Text; neither lookup is checked here.
    static std::string TextOf(const cAvatarDisplay& item, const char* child) {
        return item.transform().Find(child)->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    // Keeps the pool's order, so index 0 is the top row, and leaves out the pooled items that are
    // switched off. It reads each item's own flag, so rows still count when the list object itself
    // is inactive. The pointers belong to the list's pool.
    static std::vector<cAvatarDisplay*> Shown(const cLeaderboardDisplay& list) {
        std::vector<cAvatarDisplay*> shown;
        for (const auto& item : list.m_LeaderboardItems)
            if (item->gameObject().activeSelf()) shown.push_back(item.get());
        return shown;
    }
    static bool Active(const cLeaderboardDisplay& list, const char* path) {
        return list.transform().Find(path)->gameObject().activeSelf();
    }
    // Adds somebody other than the local player (the last argument is false), then fetches the
    // player by id to book the score. The figure goes in as the high score of "Main"; the periodic
    // score slots stay as they were, which the weekly case of the avatar test relies on.
    std::shared_ptr<cSocialPlayer> AddFriend(cSocialPlayerManager& social, const std::string& id, const std::string& name,
                                             int highscore) {
        social.AddSocialPlayer(eSocialType::SOCIAL_NATIVE, {{"id", id}, {"username", name}}, false);
        auto player = social.GetSocialPlayerWithID(id, eSocialType::SOCIAL_NATIVE);
        player->ForceHighScoreUpdate(highscore, "Main", -1, -1);
        return player;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(SocialDisplaysTest, TheTemplatesLoadWithoutALogLine) {
    Social();
    // Capturing starts after Social(), so only lines from the templates count. The two frames
    // further down run inside the capture and bring in what the components would log when they
    // start and update.
    LogCapture log;
    for (const char* path : {"Social/AvatarItem", "Social/SocialLeaderboard", "Social/LoginStatusLabel"}) {
        engine::GameObject* made = engine::Prefab::Instantiate(std::string(path), &canvas->transform());
        EXPECT_NE(made, nullptr) << path;
    }
    RunFrames(2);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(SocialDisplaysTest, WithOnlyTheLocalPlayerTheListShowsMeAndTheLogInPrompt) {
    cSocialPlayerManager& social = Social();
    social.GetMe()->ForceHighScoreUpdate(1234567, "Main", -1, -1);
    cLeaderboardDisplay& list = MakeList();
    // The pool of 20 exists before Show, because MakeList has already enabled the list once. The
    // names count from zero, so index 3 is leaderboard_item_3.
    EXPECT_EQ(list.m_LeaderboardItems.size(), 20u);
    EXPECT_EQ(list.m_LeaderboardItems[3]->gameObject().name(), "leaderboard_item_3");
    Show(list);
    EXPECT_TRUE(Active(list, "Refreshing"));
    RunFrames(1);  // a forced refresh checks at the next frame
    EXPECT_FALSE(Active(list, "Refreshing"));
    const std::vector<cAvatarDisplay*> shown = Shown(list);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(TextOf(*shown[0], "Rank"), "1");
    EXPECT_EQ(TextOf(*shown[0], "Name"), "Me");
    EXPECT_EQ(TextOf(*shown[0], "Score"), "1,234,567");
    EXPECT_TRUE(shown[0]->transform().Find("MeBackground")->gameObject().activeSelf());
    EXPECT_FALSE(shown[0]->transform().Find("FriendBackground")->gameObject().activeSelf());
    // The prompt comes after the first item; the list scrolls to the local player's place.
    engine::Transform& prompt = *list.transform().Find("Viewport/Content/LogInPrompt");
    EXPECT_TRUE(prompt.gameObject().activeSelf());
    // One item at index 0 and the prompt at index 1 make the two active children counted next; the
    // other 19 pooled items are inactive and do not count.
    EXPECT_EQ(prompt.GetSiblingIndex(), 1);
    EXPECT_EQ(list.GetNumberOfActiveChildren(), 2);
    EXPECT_EQ(list.m_MyPosition, 0);
    EXPECT_EQ(list.m_NormalisedScrollPos, 1.0f);
    RunSeconds(1.1);
    EXPECT_FALSE(list.m_IsScrolling);
}

TEST_F(SocialDisplaysTest, ThreePlayersAreRankedWithTheLocalPlayerSecond) {
    cSocialPlayerManager& social = Social();
    // The last argument, true, gives the local player this native account instead of adding a
    // second player. The row further down still reads "Me" and not "Kai", since the item's own
    // name for the local player goes before the account's.
    social.AddSocialPlayer(eSocialType::SOCIAL_NATIVE, {{"id", "G:me"}, {"username", "Kai"}}, true);
    social.GetMe()->ForceHighScoreUpdate(500, "Main", -1, -1);
    // The scores are booked in the order 500, 100, 900 and expected as 900, 500, 100, so neither
    // the order of adding nor its reverse would pass.
    AddFriend(social, "G:2", "Bo", 100);
    AddFriend(social, "G:1", "Ann", 900);
    cLeaderboardDisplay& list = MakeList();
    Show(list);
    RunFrames(1);
    const std::vector<cAvatarDisplay*> shown = Shown(list);
    ASSERT_EQ(shown.size(), 3u);
    std::vector<std::string> rows;
    for (const cAvatarDisplay* item : shown)
        rows.push_back(TextOf(*item, "Rank") + " " + TextOf(*item, "Name") + " " + TextOf(*item, "Score"));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Ann 900", "2 Me 500", "3 Bo 100"}));
    EXPECT_EQ(shown[1]->m_SocialType, eSocialType::SOCIAL_NATIVE);  // a listed service before SOCIAL_SELF
    EXPECT_TRUE(shown[0]->transform().Find("FriendBackground")->gameObject().activeSelf());
    EXPECT_EQ(list.m_MyPosition, 1);
    EXPECT_FLOAT_EQ(list.m_NormalisedScrollPos, 1.0f / 3.0f);
    // Signed in: no prompt.
    EXPECT_FALSE(Active(list, "Viewport/Content/LogInPrompt"));
    // Items are placed one item height apart.
    EXPECT_FLOAT_EQ(shown[0]->transform().localPosition().y - shown[1]->transform().localPosition().y, 100.0f);
}

TEST_F(SocialDisplaysTest, TheListWaitsWhileTheSignedInServiceIsBusy) {
    cSocialPlayerManager& social = Social(true);
    cGameCenterManager& agent = AgentWithLeaderboards();
    m_Service.SignIn("G:me", "Kai", false);
    m_Service.PlayerData("G:1", "Ann", false);
    Deliver();
    cLeaderboardDisplay& list = MakeList();
    // The sign-in and the enabling inside MakeList may already have made requests. Going back to
    // idle lets Show make its own, and clearing the calls keeps the sign-in's
    // "GetGameCenterFriends" out of the exact comparison below.
    agent.SetLeaderboardStatus(cNativeSocialManager::eLeaderboardStatus::STATE_IDLE);
    agent.m_Wrapper.m_Calls.clear();
    Show(list);  // the refresh asks the service for "Main": busy from now on
    EXPECT_EQ(agent.m_Wrapper.m_Calls, (std::vector<std::string>{"GetGameCenterScores main.friends 1-100"}));
    EXPECT_TRUE(social.WaitingForServiceRefresh(eSocialType::SOCIAL_NATIVE));
    // Four seconds cover at least two of the list's 1.5 s checks and stay well under the agent's
    // 30 s time-out, so the service is still busy at each of them.
    RunSeconds(4);
    EXPECT_TRUE(Active(list, "Refreshing"));
    EXPECT_TRUE(Shown(list).empty());
    // Checks that find the service busy are not counted; m_RefreshCount rises only when the list
    // is really filled.
    EXPECT_EQ(list.m_RefreshCount, 0);
    // The reply arrives; the next check, within 1.5 s, fills the list.
    m_Service.Scores("main.friends", 2, {{"G:1", "Ann", 700, 1, -1}});
    RunSeconds(1.5);
    EXPECT_FALSE(Active(list, "Refreshing"));
    // The reply has a record for Ann alone. The second row is the local player, who is listed
    // without a record in the reply.
    ASSERT_EQ(Shown(list).size(), 2u);
    EXPECT_EQ(TextOf(*Shown(list)[0], "Name"), "Ann");
    EXPECT_EQ(TextOf(*Shown(list)[0], "Score"), "700");
}

TEST_F(SocialDisplaysTest, TheRefreshEventFiresOncePerEnabling) {
    Social();
    cLeaderboardDisplay& list = MakeList();
    int before = 0, after = 0;
    // Subscribed after MakeList, so its enabling does not show in the counters.
    list.m_BeforeEnable.Subscribe([&] { ++before; });
    list.m_AfterRefresh.Subscribe([&] { ++after; });
    Show(list);
    RunFrames(1);
    list.RequestRefresh(true);
    RunFrames(1);
    // Both forced refreshes filled the list, but m_AfterRefresh fired for the first alone: an
    // enabling arms it once, and a further refresh while enabled does not. Disabling and showing
    // the list again arms it anew, which gives the 2 and 2 below.
    EXPECT_EQ(list.m_RefreshCount, 2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    list.gameObject().SetActive(false);
    Show(list);
    RunFrames(1);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    // Disabled, a waiting refresh is dropped.
    list.RequestRefresh(true);
    list.gameObject().SetActive(false);
    EXPECT_FALSE(list.m_RefreshQueued);
}

TEST_F(SocialDisplaysTest, TheAvatarItemsTexts) {
    cSocialPlayerManager& social = Social();
    engine::GameObject* object = engine::Prefab::Instantiate(std::string("Social/AvatarItem"), &canvas->transform());
    cAvatarDisplay& item = *object->GetComponent<cAvatarDisplay>();
    const auto ann = AddFriend(social, "G:1", "Ann", 1234567);
    // A placeholder name with the id behind it, as for a player whose real name has not arrived.
    // The item is expected to show readable words in its place, without the id.
    const auto waiting = AddFriend(social, "G:2", "WaitingForName_G:2", 0);
    const auto all = cAvatarDisplay::eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    const auto noScore = [&] { return object->transform().Find("NoScore")->gameObject().activeSelf(); };

    item.ChangeSocialPlayer(ann, eSocialType::SOCIAL_NATIVE, 4, all, "Main", 0);
    EXPECT_EQ(TextOf(item, "Score"), "1,234,567");
    EXPECT_EQ(TextOf(item, "Rank"), "4");
    EXPECT_FALSE(noScore());
    item.m_IncludeCommaSeperatorInScore = false;
    // The text is written again here, so that the changed comma setting shows: 1,234,567 becomes
    // 1234567.
    item.UpdateScore("Main", 0);
    EXPECT_EQ(TextOf(item, "Score"), "1234567");
    // The weekly slot is 0: the no-score object shows.
    item.ChangeSocialPlayer(ann, eSocialType::SOCIAL_NATIVE, 4, cAvatarDisplay::eLeaderboardDisplayType::WEEKLY_SCORES,
                            "Main", 0);
    // Ann's 1,234,567 was booked as a high score, and the weekly type reads the score slot, so the
    // number does not carry over. "NoScore" goes with a score of 0, while the text itself still
    // says 0.
    EXPECT_EQ(TextOf(item, "Score"), "0");
    EXPECT_TRUE(noScore());

    item.ChangeSocialPlayer(waiting, eSocialType::SOCIAL_NATIVE, 5, all, "Main", 0);
    EXPECT_EQ(TextOf(item, "Name"), "Waiting For Name");
    // The local player's own name when the item has none for them.
    item.m_MyName.clear();
    item.ChangeSocialPlayer(social.GetMe(), eSocialType::SOCIAL_SELF, 1, all, "Main", 0);
    EXPECT_EQ(TextOf(item, "Name"), "Me");
    // A null player is accepted and must clear what the item showed for the one before: name, rank
    // and picture.
    item.ChangeSocialPlayer(nullptr, eSocialType::SOCIAL_NATIVE, 1, all, "Main", 0);
    EXPECT_EQ(TextOf(item, "Name"), "");
    EXPECT_EQ(TextOf(item, "Rank"), "");
    EXPECT_FALSE(item.IsTextureValid());
    EXPECT_EQ(object->transform().Find("Avatar")->gameObject().GetComponent<engine::ui::Image>()->spriteTexture(), nullptr);
}

TEST_F(SocialDisplaysTest, TheGlobalListShowsTheServicesPlayersAndMeAfterThem) {
    cSocialPlayerManager& social = Social(true);
    // Only the global definition is added, so the leaderboard request checked below can be for no
    // other board.
    Agent().AddLeaderboard("main.global", "Main", cNativeSocialManager::eLeaderboardPlayerScope::COLLECTION_GLOBAL,
                           cNativeSocialManager::eLeaderboardTimeScope::SCORE_ALL_TIME);
    social.GetMe()->ForceHighScoreUpdate(4200, "Main", -1, -1);
    auto& list = MakeList<cLeaderboardDisplay_GlobalNative>("cLeaderboardDisplay_GlobalNative");
    Show(list);
    RunFrames(1);
    // Without a native account: the local player alone, rank 1, with the high score.
    ASSERT_EQ(Shown(list).size(), 1u);
    EXPECT_EQ(TextOf(*Shown(list)[0], "Rank"), "1");
    EXPECT_EQ(TextOf(*Shown(list)[0], "Name"), "Me");
    EXPECT_EQ(TextOf(*Shown(list)[0], "Score"), "4,200");

    m_Service.SignIn("G:me", "Kai", false);
    Deliver();
    list.RequestRefresh(true);  // forces a global request: answered below
    EXPECT_EQ(Agent().m_Wrapper.m_Calls.back(), "GetGameCenterScores main.global 1-100");
    m_Service.Scores("main.global", 57, {{"G:1", "Ann", 9000, 1, -1}, {"G:2", "Bo", 8000, 2, -1}, {"G:3", "Cy", 7000, 3, -1}});
    // Just over the 1.5 s between two checks, so the list has looked again since the reply came
    // in.
    RunSeconds(1.6);
    const std::vector<cAvatarDisplay*> shown = Shown(list);
    ASSERT_EQ(shown.size(), 4u);
    // The reply puts the local player at rank 57 but has no record for them among its three. The
    // list therefore adds a fourth row, with the rank from the reply and the 4,200 from the high
    // score booked at the start.
    EXPECT_TRUE(list.m_bNeedToAddMeAtEnd);
    std::vector<std::string> rows;
    for (const cAvatarDisplay* item : shown)
        rows.push_back(TextOf(*item, "Rank") + " " + TextOf(*item, "Name") + " " + TextOf(*item, "Score"));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Ann 9,000", "2 Bo 8,000", "3 Cy 7,000", "57 Me 4,200"}));
    EXPECT_EQ(social.GetMe()->GetScore("Main", 0), 4200);  // the high score booked into slot 0
}

TEST_F(SocialDisplaysTest, TheLogInLabelOpensWithinHalfASecondOfASignIn) {
    Social(true);
    engine::GameObject* object = engine::Prefab::Instantiate(std::string("Social/LoginStatusLabel"), &canvas->transform());
    auto& display = *object->GetComponent<cNativeSocialLoginStatusDisplay>();
    const auto label = [&] { return object->transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>()->text(); };
    RunFrames(1);
    EXPECT_EQ(label(), "Log In");
    RunSeconds(2);
    EXPECT_EQ(label(), "Log In");
    m_Service.SignIn("G:me", "Kai", false);
    // No Deliver is needed: the frames run here deliver the message, and the label must follow
    // within the same half second.
    RunSeconds(0.5);
    EXPECT_EQ(label(), "Open");
    EXPECT_TRUE(display.m_IsLoggedIn);
    m_Service.SignInFailed();
    RunSeconds(0.5);
    EXPECT_EQ(label(), "Log In");
}

TEST_F(SocialDisplaysTest, AListWithoutServicesOrTemplateAndALabelWithoutTextSayWhatIsMissing) {
    Social();
    LogCapture log;
    // One object with both components and nothing they need: no social types, no item template, no
    // Text. It has no canvas above it either.
    engine::Prefab::Instantiate(nlohmann::json::parse(R"({"name": "Bare", "components": [{"type": "cLeaderboardDisplay",
        "fields": {"m_InitialPoolSize": 2}}, {"type": "cNativeSocialLoginStatusDisplay"}]})"));
    RunFrames(2);
    // Whole lists are compared, so order and number matter. The template warning comes twice
    // because the pool size is 2 and each item to be made reports it.
    EXPECT_EQ(log.Lines(engine::LogType::Warning),
              (std::vector<std::string>{"Leaderboard Bare must have a list of social types to use",
                                        "Item Template is null. You must have an avatar item template",
                                        "Item Template is null. You must have an avatar item template"}));
    EXPECT_EQ(log.Lines(engine::LogType::Error), (std::vector<std::string>{"No Text connected to GameCenter Login Component",
                                                                            "Can not find Rect Transform on Bare"}));
}

}  // namespace
