// Social players: accounts and their associated ids, names and pictures, the rules by which a
// score is taken, the weekly history and the game data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/social/players/SocialFixture.h"

namespace {

using namespace social_test;
using Result = eSetScoreResult;

// Sets two players side by side, the local one from the manager and a friend, because several
// score rules treat them differently.
class SocialPlayerTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        manager = &Social();
        // Built directly and not added to the manager's list; it knows the manager only through
        // the pointer it is given, so that pointer must be set first.
        friendPlayer = std::make_shared<cSocialPlayer>(manager, eSocialType::SOCIAL_NATIVE, "G:1", "Ann", "Ann", nullptr);
    }
    // Asks the manager at each call instead of keeping the player, because a merge can make
    // another object the local player.
    cSocialPlayer& Me() { return *manager->GetMe(); }

    cSocialPlayerManager* manager = nullptr;
    std::shared_ptr<cSocialPlayer> friendPlayer;
};

TEST_F(SocialPlayerTest, AccountsListEachOthersIdsAndNamesFollowTheService) {
    cSocialPlayer& me = Me();
    me.AddSocialAccount(eSocialType::SOCIAL_NATIVE, "G:7", "Kai", "Kai", nullptr);
    // Each account lists the ids of the player's other accounts and not its own. The lookup
    // returns a pointer, null for a service the player lacks, so it may only be dereferenced for a
    // connected one.
    EXPECT_EQ(*me.GetAdditionalIDsForService(eSocialType::SOCIAL_SELF), (std::vector<std::string>{"G:7"}));
    EXPECT_EQ(*me.GetAdditionalIDsForService(eSocialType::SOCIAL_NATIVE), (std::vector<std::string>{"Me"}));
    EXPECT_EQ(me.GetAccount(eSocialType::SOCIAL_NATIVE)->GetNumberOfAdditioalIds(), 1);
    // There is one associated id, at index 0; an index past it gives an empty string.
    EXPECT_EQ(me.GetAccount(eSocialType::SOCIAL_NATIVE)->GetAdditionalId(1), "");
    EXPECT_TRUE(me.CheckForAdditionalID("G:7"));
    EXPECT_EQ(me.GetAdditionalIDsForService(eSocialType::SOCIAL_FACEBOOK), nullptr);

    // A second account of a service changes nothing; first and last name make the full name.
    me.AddSocialAccount(eSocialType::SOCIAL_NATIVE, "G:8", "Other", "Name", nullptr);
    // The first account of a service wins; replacing it takes a removal first.
    EXPECT_EQ(me.GetId(eSocialType::SOCIAL_NATIVE), "G:7");
    EXPECT_EQ(me.GetFullName(eSocialType::SOCIAL_NATIVE), "Kai");
    me.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "F:1", "Kai", "Lee", nullptr);
    // Different first and last names are joined with a space, while equal ones, "Kai" and "Kai"
    // above, appear once.
    EXPECT_EQ(me.GetFullName(eSocialType::SOCIAL_FACEBOOK), "Kai Lee");
    EXPECT_EQ(me.GetLastName(eSocialType::SOCIAL_FACEBOOK), "Lee");
    EXPECT_EQ(me.GetNumberOfSocialServices(), 3);

    // The own account stays; removing another keeps its id on the others.
    me.RemoveSocialAccount(eSocialType::SOCIAL_SELF);
    me.RemoveSocialAccount(eSocialType::SOCIAL_FACEBOOK);
    EXPECT_TRUE(me.IsConnectedToSocialService(eSocialType::SOCIAL_SELF));
    EXPECT_FALSE(me.IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK));
    EXPECT_EQ(me.GetFullName(eSocialType::SOCIAL_FACEBOOK), "");
    // The id stays known after its account is gone, so a later description with "F:1" can still be
    // matched to this player.
    EXPECT_TRUE(me.CheckForAdditionalID("F:1"));
    EXPECT_EQ(me.CompareTo(*friendPlayer), -1);
}

TEST_F(SocialPlayerTest, PicturesFallBackOnTheDefaultOnlyForAServiceThePlayerHas) {
    std::shared_ptr<engine::Texture> texture;
    // HasAvatar asks for a picture of the player's own, while GetAvatar also succeeds with the
    // default.
    EXPECT_FALSE(friendPlayer->HasAvatar(eSocialType::SOCIAL_NATIVE));
    ASSERT_TRUE(friendPlayer->GetAvatar(eSocialType::SOCIAL_NATIVE, texture));
    EXPECT_EQ(texture, manager->GetDefaultTexture());
    // Emptied so that the null check below shows that a failed GetAvatar has not filled it.
    texture.reset();
    EXPECT_FALSE(friendPlayer->GetAvatar(eSocialType::SOCIAL_FACEBOOK, texture));
    EXPECT_EQ(texture, nullptr);
    // Without a manager there is no default.
    cSocialPlayer loose(nullptr, eSocialType::SOCIAL_NATIVE, "x", "x", "x", nullptr);
    EXPECT_FALSE(loose.GetAvatar(eSocialType::SOCIAL_NATIVE, texture));
}

TEST_F(SocialPlayerTest, ScoreWritesTakeOnlyImprovements) {
    // One write and the full state of slot 0 and the high score after it, so that a write that
    // touches a field it should leave alone is caught as well.
    struct Case {
        const char* name;
        std::function<Result(cSocialPlayer&)> write;
        Result result;
        int score, additionalData, rank, highscore, highRank;  // slot 0 of "Main" and its high score after
    };
    // The rows run in order on one player and each starts from the state the last one left. The
    // arguments of SetScore are score, leaderboard, slot, additional data and rank, where -1 means
    // no data or rank. The first flag lets the write reach the high score too. A lower rank is
    // better: 5 stays when 9 arrives, and a stored 9 gives way to 5. The forced write skips these
    // comparisons and brings the high score down from 120 to 10.
    const std::vector<Case> cases = {
        {"a fresh slot takes 120 and the high score",
         [](cSocialPlayer& p) { return p.SetScore(120, "Main", 0, -1, -1, true, false); }, Result::HIGHSCORE_UPDATED,
         120, -1, -1, 120, -1},
        {"the same again", [](cSocialPlayer& p) { return p.SetScore(120, "Main", 0, -1, -1, true, false); },
         Result::NO_CHANGE, 120, -1, -1, 120, -1},
        {"a lower score", [](cSocialPlayer& p) { return p.SetScore(80, "Main", 0, -1, -1, true, false); },
         Result::NO_CHANGE, 120, -1, -1, 120, -1},
        {"a first rank is a change to the slot, never to a high score without one",
         [](cSocialPlayer& p) { return p.SetScore(0, "Main", 0, -1, 5, true, false); }, Result::SCORE_UPDATED, 120, -1,
         5, 120, -1},
        {"a worse rank", [](cSocialPlayer& p) { return p.SetScore(0, "Main", 0, -1, 9, true, false); },
         Result::NO_CHANGE, 120, -1, 5, 120, -1},
        {"additional data where there was none", [](cSocialPlayer& p) { return p.SetScore(0, "Main", 0, 3, -1, false, false); },
         Result::SCORE_UPDATED, 120, 3, 5, 120, -1},
        {"a high score alone with better data", [](cSocialPlayer& p) { return p.SetHighscore(0, "Main", 4, -1); },
         Result::HIGHSCORE_UPDATED, 120, 3, 5, 120, -1},
        {"a leaderboard that does not exist", [](cSocialPlayer& p) { return p.SetScore(500, "Nope", 0, -1, -1, true, false); },
         Result::NO_CHANGE, 120, 3, 5, 120, -1},
        {"a slot past the history", [](cSocialPlayer& p) { return p.SetScore(500, "Main", 1, -1, -1, true, false); },
         Result::NO_CHANGE, 120, 3, 5, 120, -1},
        {"a forced write", [](cSocialPlayer& p) { p.ForceHighScoreUpdate(10, "Main", -1, 9); return Result::NO_CHANGE; },
         Result::NO_CHANGE, 120, 3, 5, 10, 9},
        {"a stored rank of 9 takes 5", [](cSocialPlayer& p) { return p.SetHighscore(0, "Main", -1, 5); },
         Result::HIGHSCORE_UPDATED, 120, 3, 5, 10, 5},
    };
    cSocialPlayer& me = Me();
    for (const Case& c : cases) {
        // The write has to run first, as all later checks in the loop read its effect.
        EXPECT_EQ(c.write(me), c.result) << c.name;
        EXPECT_EQ(me.GetScore("Main", 0), c.score) << c.name;
        EXPECT_EQ(me.GetRank("Main", 0), c.rank) << c.name;
        EXPECT_EQ(me.GetHighscore("Main"), c.highscore) << c.name;
        const cSocialPlayer::AccountList* accounts = nullptr;
        const cSocialPlayer::ScoreTable* scores = nullptr;
        const cSocialPlayer::HighscoreTable* highscores = nullptr;
        // The additional data and the high score's rank are read from the tables themselves.
        me.GetAllPlayerData(accounts, scores, highscores);
        // front() stands for "Main", so this depends on "Main" being the first mode in the
        // fixture's scene.
        EXPECT_EQ(scores->front().second[0].m_AdditionalData, c.additionalData) << c.name;
        EXPECT_EQ(highscores->front().second.m_NativeRank, c.highRank) << c.name;
    }
    // Reading an unknown leaderboard gives 0, the same as an empty slot, so the score alone does
    // not tell the two apart.
    EXPECT_EQ(me.GetScore("Nope", 0), 0);
    EXPECT_EQ(me.GetHighscore("Nope"), 0);
}

TEST_F(SocialPlayerTest, AWeeklyTournamentSlotIsFrozenForTheLocalPlayerOnly) {
    cSocialPlayer& me = Me();
    // The freeze reports the change, leaves slot 0 and still raises the high score.
    EXPECT_EQ(me.SetScore(300, "Weekly", 0, -1, -1, true, true), Result::HIGHSCORE_UPDATED);
    EXPECT_EQ(me.GetScore("Weekly", 0), 0);
    EXPECT_EQ(me.GetHighscore("Weekly"), 300);
    // Without the high score flag the result is SCORE_UPDATED although slot 0 stays at 0. For a
    // frozen slot the result does not prove that the score was stored.
    EXPECT_EQ(me.SetScore(400, "Weekly", 0, -1, -1, false, true), Result::SCORE_UPDATED);
    EXPECT_EQ(me.GetScore("Weekly", 0), 0);
    // A service's figure for the local player is SetScore; for a friend it is always written.
    EXPECT_EQ(me.SetScoreFromExternalSource(500, "Weekly", 0, -1, 2, true, true), Result::HIGHSCORE_UPDATED);
    EXPECT_EQ(me.GetScore("Weekly", 0), 0);
    // The same arguments as for the local player, yet here slot 0 takes both the score 500 and the
    // rank 2.
    EXPECT_EQ(friendPlayer->SetScoreFromExternalSource(500, "Weekly", 0, -1, 2, true, true), Result::HIGHSCORE_UPDATED);
    EXPECT_EQ(friendPlayer->GetScore("Weekly", 0), 500);
    EXPECT_EQ(friendPlayer->GetRank("Weekly", 0), 2);
    // Not a weekly tournament: no freeze.
    EXPECT_EQ(me.SetScore(50, "Main", 0, -1, -1, false, true), Result::SCORE_UPDATED);
    // The last flag is set here too; it freezes nothing on a leaderboard that is not a weekly
    // tournament.
    EXPECT_EQ(me.GetScore("Main", 0), 50);
}

TEST_F(SocialPlayerTest, TheWeeklyHistoryMovesAlongOneSlotAWeek) {
    cSocialPlayer& p = *friendPlayer;
    // Reads the three scores anew at each call, newest week first.
    const auto slots = [&] {
        return std::vector<int>{p.GetScore("Weekly", 0), p.GetScore("Weekly", 1), p.GetScore("Weekly", 2)};
    };
    // Every slot gets its own score, data and rank, so a value found later shows which slot it
    // came from. Called again before each case because moving overwrites the slots.
    const auto fill = [&] {
        p.ForceScoreUpdate(30, "Weekly", 0, 3, 1);
        p.ForceScoreUpdate(20, "Weekly", 1, 2, 2);
        p.ForceScoreUpdate(10, "Weekly", 2, 1, 3);
    };
    fill();
    // The last processed week is 0, so this is a step of 1: 30 and 20 move back one slot, 10 drops
    // out and slot 0 is cleared.
    p.MoveAlongWeeklyScores("Weekly", 1);
    EXPECT_EQ(slots(), (std::vector<int>{0, 30, 20}));
    EXPECT_EQ(p.GetRank("Weekly", 0), -1);
    // The rank travels with its score: 30 held rank 1 in slot 0 and still does in slot 1.
    EXPECT_EQ(p.GetRank("Weekly", 1), 1);
    EXPECT_EQ(p.GetLastProcessedWeek(), 0);  // the caller moves it on

    fill();
    // The week was not moved on by the call above, so the distance is 2 - 0 = 2 and only 30 is
    // left, in the last slot.
    p.MoveAlongWeeklyScores("Weekly", 2);
    EXPECT_EQ(slots(), (std::vector<int>{0, 0, 30}));
    // A gap longer than the history (or the largest week there is) clears it; no week to go does nothing.
    fill();
    // The largest value of a 32-bit int: the step must be limited to the history before it is used
    // as a slot offset.
    p.MoveAlongWeeklyScores("Weekly", 2147483647);
    EXPECT_EQ(slots(), (std::vector<int>{0, 0, 0}));
    fill();
    p.SetLastProcessedWeek(5);
    // The distance is 5 - 5 = 0, so nothing moves. The next call names an unknown leaderboard and
    // must leave "Weekly" alone.
    p.MoveAlongWeeklyScores("Weekly", 5);
    p.MoveAlongWeeklyScores("Nope", 9);
    EXPECT_EQ(slots(), (std::vector<int>{30, 20, 10}));
}

TEST_F(SocialPlayerTest, ResetAllDataStartsEveryTableAfresh) {
    cSocialPlayer& me = Me();
    me.GetPlayerGameData().UpdateHighestLevel(12, cSocialPlayerGameData::eUpdateDataRules::ALWAYS);
    me.SetScore(120, "Main", 0, 4, 2, true, false);
    // Written to the last slot, so a reset that stopped at slot 0 would be noticed.
    me.ForceScoreUpdate(30, "Weekly", 2, 1, 1);
    me.ResetAllData();
    EXPECT_EQ(me.GetPlayerGameData().GetHighestLevel(), 0);
    EXPECT_EQ(me.GetScore("Main", 0), 0);
    EXPECT_EQ(me.GetRank("Main", 0), -1);
    EXPECT_EQ(me.GetHighscore("Main"), 0);
    EXPECT_EQ(me.GetScore("Weekly", 2), 0);
}

TEST_F(SocialPlayerTest, GameDataFollowsItsUpdateRules) {
    using Rules = cSocialPlayerGameData::eUpdateDataRules;
    cSocialPlayerGameData data;
    data.UpdateHighestLevel(5, Rules::ALWAYS);
    // 3 is not larger than the stored 5 and is dropped. Further on 8 replaces 5, 9 is dropped
    // because it is not smaller than 8, and 2 replaces 8.
    data.UpdateHighestLevel(3, Rules::ONLY_IF_LARGER);
    EXPECT_EQ(data.GetHighestLevel(), 5);
    data.UpdateHighestLevel(8, Rules::ONLY_IF_LARGER);
    data.UpdateHighestLevel(9, Rules::ONLY_IF_SMALLER);
    EXPECT_EQ(data.GetHighestLevel(), 8);
    data.UpdateHighestLevel(2, Rules::ONLY_IF_SMALLER);
    EXPECT_EQ(data.GetHighestLevel(), 2);
    // The key is the one that UpdateDataFromSync reads back, so both must change together.
    EXPECT_EQ(data.GetDataForSync(), nlohmann::json({{"HighestLevel", 2}}));
    // A synced level only raises the stored one; what is not a whole number is ignored.
    for (const char* sync : {R"({"HighestLevel": 7})", R"({"HighestLevel": "6"})", R"({"HighestLevel": "high"})",
                             R"({"HighestLevel": 1e30})", R"({"Other": 40})", R"([40])"})
        data.UpdateDataFromSync(nlohmann::json::parse(sync));
    // From 2 the first entry raises the level to 7, and nothing after it may change that: "6" is
    // below 7, "high" is no number, 1e30 does not fit an int, 40 stands under another key, and the
    // last entry is an array without keys.
    EXPECT_EQ(data.GetHighestLevel(), 7);
    cSocialPlayerGameData copy;
    copy.CopyData(&data);
    // Copying from null leaves the copied level of 7 as it was.
    copy.CopyData(nullptr);
    EXPECT_EQ(copy.GetHighestLevel(), 7);
}

TEST_F(SocialPlayerTest, ConnectedServiceIdsLeaveOutTheOwnAccount) {
    cSocialPlayer& me = Me();
    me.AddSocialAccount(eSocialType::SOCIAL_NATIVE, "G:7", "Kai", "Kai", nullptr);
    me.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "F:1", "Kai", "Lee", nullptr);
    std::map<std::string, std::string> ids;
    me.GetConnectedServicesIDs(ids, false, false);
    // The keys are the names of the service constants. SOCIAL_SELF is missing because "Me" is the
    // same on every device and identifies nobody to a service.
    EXPECT_EQ(ids, (std::map<std::string, std::string>{{"SOCIAL_NATIVE", "G:7"}, {"SOCIAL_FACEBOOK", "F:1"}}));
    std::map<std::string, std::string> encrypted;
    me.GetConnectedServicesIDs(encrypted, true, true);
    // The encrypted id is compared after decryption with the manager's own cipher, so the test
    // does not depend on the exact encrypted text.
    EXPECT_EQ(manager->GetSimplerAESEncryption().Decrypt(encrypted["SOCIAL_NATIVE"]), "G:7");
}

}  // namespace
