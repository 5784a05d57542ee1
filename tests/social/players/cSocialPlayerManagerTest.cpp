// The social player manager: the local player at creation, the leaderboard modes from the
// scene, descriptions from the services (pictures decoded within bounds), lookups, sorts, the
// native global list, removal, merges and the local player's scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/World.h"
#include "engine/utilities/Base64.h"
#include "social/players/NoNativeSocialAgent.h"
#include "tests/social/players/SocialFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestImages.h"

namespace {

using namespace social_test;
using testing_support::LogCapture;
using testing_support::TestImage;

class SocialPlayerManagerTest : public SocialFixture {
protected:
    // The base SetUp runs first because Social() is asked for the manager right after it, and a
    // test must not keep a manager from the world of an earlier test.
    void SetUp() override {
        SocialFixture::SetUp();
        manager = &Social();
    }
    // Passes the fields under the keys a native service description uses. Leaving the avatar out
    // sends an empty picture, which gives the player the default texture and no warning.
    void AddNative(const std::string& id, const std::string& name, bool isMe, const std::string& avatar = "") {
        manager->AddSocialPlayer(eSocialType::SOCIAL_NATIVE, {{"id", id}, {"username", name}, {"avatar", avatar}}, isMe);
    }
    // Returns the players' full names in list order. The local player is read through SOCIAL_SELF
    // and so appears as "Me" whatever native name they have; the others are read through their
    // native account, and one without such an account would show as an empty string.
    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (const auto& p : manager->SocialPlayers()) ids.push_back(p->GetFullName(p->IsMe() ? eSocialType::SOCIAL_SELF : eSocialType::SOCIAL_NATIVE));
        return ids;
    }

    // Not owned here; SetUp fetches it anew for each test.
    cSocialPlayerManager* manager = nullptr;
};

TEST_F(SocialPlayerManagerTest, AfterCreationTheListHoldsOnlyMe) {
    EXPECT_EQ(Main::SocialPlayerManager.get(), manager);
    ASSERT_EQ(manager->GetNumberOfSocialPlayers(), 1);
    const auto me = manager->GetPlayerAtIndex(0);
    EXPECT_EQ(me, manager->GetMe());
    EXPECT_EQ(me->GetId(eSocialType::SOCIAL_SELF), "Me");
    EXPECT_EQ(me->GetFirstName(eSocialType::SOCIAL_SELF), "Me");
    EXPECT_EQ(me->GetLastName(eSocialType::SOCIAL_SELF), "Me");
    EXPECT_EQ(manager->GetNumberOfSocialPlayersForSocialService(eSocialType::SOCIAL_SELF), 1);
    // An index on either side of the range gives null instead of an error, and so does an index
    // into a service that has no players.
    EXPECT_EQ(manager->GetPlayerAtIndex(-1), nullptr);
    EXPECT_EQ(manager->GetPlayerAtIndex(1), nullptr);
    EXPECT_EQ(manager->GetPlayerAtIndexForSocialService(0, eSocialType::SOCIAL_FACEBOOK), nullptr);
    EXPECT_FALSE(manager->IsConnetedToFacebook());
    EXPECT_FALSE(manager->m_EncryptAssociatedIDs);
    // The picture is the scene's default; each mode gives one history and one high score.
    ASSERT_TRUE(manager->HasDefaultTexture());
    EXPECT_EQ(manager->GetDefaultTexture()->name(), "DefaultAvatar");
    EXPECT_EQ(manager->GetNumberOfLeaderboardModes(), 2);
    // Mode names are looked up without regard to case, and both spellings give the same object.
    EXPECT_EQ(manager->GetLeaderboardMode("weekly"), manager->GetLeaderboardMode("Weekly"));
    EXPECT_EQ(manager->GetLeaderboardMode("Nope"), nullptr);
    // The two "no rank" answers differ: an unused slot inside the history reads -1, while a slot
    // outside it reads 0. Code that tests for a missing rank must not rely on -1 alone.
    EXPECT_EQ(me->GetRank("Weekly", 2), -1);
    EXPECT_EQ(me->GetRank("Weekly", 3), 0);  // past the history
}

// Uses TEST without the fixture because it loads the game's own scene, so it has to reset the
// world itself before and after.
TEST(SocialPlayerManagerScene, TheGameSceneGivesTheModeMainAndTheDefaultAvatarWithoutALogLine) {
    engine::World::Get().Reset();
    // The capture has to exist before the scene loads, or lines logged during loading would be
    // missed.
    LogCapture log;
    ASSERT_TRUE(engine::World::Get().LoadScene("Main"));
    // One frame is run before the checks, so work that components do in their first frame is
    // covered, as are the lines they log there.
    engine::World::Get().RunFrames(1);
    const cSocialPlayerManager* manager = Main::SocialPlayerManager.get();
    ASSERT_NE(manager, nullptr);
    const cLeaderboardModes* main = manager->GetLeaderboardMode("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_GE(main->m_HistoryLength, 1);
    EXPECT_TRUE(manager->HasDefaultTexture());
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 1);
    // No agent registers in this edition.
    EXPECT_FALSE(cNativeSocial::AgentSet());
    // Only lines that mention "Social" fail the test; the rest of the scene may log what it likes.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("Social"), std::string::npos) << line;
    engine::World::Get().Reset();
}

// Needs no manager member, because the test builds its own manager from a prefab with a faulty
// mode list.
class LeaderboardModesTest : public SocialFixture {};

TEST_F(LeaderboardModesTest, ModesWithoutANameOrUnderAnotherModesNameAreLeftOut) {
    LogCapture log;
    // Of the four modes listed, two survive: "Main" and "Short". "MAIN" clashes with "Main"
    // because names are compared without regard to case, and the entry with an empty name is
    // dropped.
    engine::GameObject* object = engine::Prefab::Instantiate(nlohmann::json::parse(R"({"name": "Other", "components": [
        {"type": "cSocialPlayerManager", "fields": {"m_LeaderboardModes": [
            {"m_LeaderboardName": "Main"}, {"m_LeaderboardName": "MAIN"}, {"m_LeaderboardName": ""},
            {"m_LeaderboardName": "Short", "m_HistoryLength": 0}]}}]})"));
    const auto* other = object->GetComponent<cSocialPlayerManager>();
    EXPECT_EQ(other->GetNumberOfLeaderboardModes(), 2);
    // A history length of 0 does not drop the mode. HistoryLength() gives 1, so the mode keeps a
    // slot 0 to write to.
    EXPECT_EQ(other->GetLeaderboardMode("Short")->HistoryLength(), 1);
    // The whole list is compared, so an extra error line fails the test too. The lines come in the
    // order of the entries in the prefab.
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              (std::vector<std::string>{"cSocialPlayerManager: the leaderboard mode 'MAIN' is listed twice; the second is left out",
                                        "cSocialPlayerManager: a leaderboard mode has no name; it is left out"}));
    EXPECT_EQ(log.Lines(engine::LogType::Warning),
              (std::vector<std::string>{"cSocialPlayerManager: the leaderboard mode 'Short' keeps 0 history slots; it keeps 1"}));
}

TEST_F(SocialPlayerManagerTest, DescriptionsFromTheServices) {
    // One row is one call to AddSocialPlayer and the state expected after it. The rows run in
    // order on the same manager, so each count builds on the rows before it.
    struct Case {
        const char* name;
        eSocialType type;
        Description description;
        bool isMe;
        int players;        // in the list afterwards
        const char* holder; // "Me", the full name of who holds the id at that service, or "" for nobody
    };
    // The count goes 1, 1, 2, 3 and then stays at 3, since the later rows are ignored or attach to
    // the local player. Moving or inserting a row that adds a player changes the expected count of
    // the rows after it.
    const std::vector<Case> cases = {
        {"a native sign-in gives the local player the account", eSocialType::SOCIAL_NATIVE,
         {{"id", "G:1"}, {"username", "Kai"}, {"avatar", ""}, {"underage", "false"}}, true, 1, "Me"},
        {"a second native description for that player changes nothing", eSocialType::SOCIAL_NATIVE,
         {{"id", "G:1"}, {"username", "Renamed"}}, false, 1, "Me"},
        {"a friend's data makes a player", eSocialType::SOCIAL_NATIVE,
         {{"id", "G:2"}, {"username", "Ann"}, {"underage", "True"}}, false, 2, "Ann"},
        {"installed True adds a Facebook friend", eSocialType::SOCIAL_FACEBOOK,
         {{"id", "F:3"}, {"first_name", "Bo"}, {"last_name", "Ray"}, {"installed", "True"}}, false, 3, "Bo Ray"},
        {"installed false", eSocialType::SOCIAL_FACEBOOK,
         {{"id", "F:4"}, {"first_name", "No"}, {"last_name", "One"}, {"installed", "false"}}, false, 3, ""},
        {"installed empty", eSocialType::SOCIAL_FACEBOOK,
         {{"id", "F:5"}, {"first_name", "No"}, {"last_name", "One"}, {"installed", ""}}, false, 3, ""},
        {"no installed flag", eSocialType::SOCIAL_FACEBOOK, {{"id", "F:6"}, {"first_name", "No"}, {"last_name", "One"}},
         false, 3, ""},
        {"the local player's Facebook account needs no flag", eSocialType::SOCIAL_FACEBOOK,
         {{"id", "F:7"}, {"first_name", "Kai"}, {"last_name", "Lee"}}, true, 3, "Me"},
        {"other services are ignored", eSocialType::SOCIAL_SELF, {{"id", "S:9"}}, false, 3, ""},
        {"a description without an id is ignored", eSocialType::SOCIAL_NATIVE, {{"username", "Nobody"}}, false, 3, ""},
    };
    for (const Case& c : cases) {
        manager->AddSocialPlayer(c.type, c.description, c.isMe);
        EXPECT_EQ(manager->GetNumberOfSocialPlayers(), c.players) << c.name;
        // The last row has no "id" key and at() would throw for it, so the key is checked first.
        // The lookup is then made with an empty id, which must find nobody.
        const std::string id = c.description.count("id") ? c.description.at("id") : "";
        const auto holder = manager->GetSocialPlayerWithID(id, c.type);
        const std::string expected = c.holder;
        if (expected.empty()) {
            EXPECT_EQ(holder, nullptr) << c.name;
        } else if (expected == "Me") {
            // The local player is compared by identity, not by name, because their full name
            // differs from service to service.
            EXPECT_EQ(holder, manager->GetMe()) << c.name;
        } else {
            // An ASSERT, because the next line dereferences the holder.
            ASSERT_NE(holder, nullptr) << c.name;
            EXPECT_EQ(holder->GetFullName(c.type), expected) << c.name;
        }
    }
    const auto me = manager->GetMe();
    // Still "Kai" and not "Renamed": a description for an account the player already has does not
    // overwrite it.
    EXPECT_EQ(me->GetFullName(eSocialType::SOCIAL_NATIVE), "Kai");
    EXPECT_FALSE(me->GetAccount(eSocialType::SOCIAL_NATIVE)->Underage());
    // The flag was sent as "True" with a capital letter and is still read as true.
    EXPECT_TRUE(manager->GetSocialPlayerWithID("G:2", eSocialType::SOCIAL_NATIVE)->GetAccount(eSocialType::SOCIAL_NATIVE)->Underage());
    EXPECT_EQ(me->GetFullName(eSocialType::SOCIAL_FACEBOOK), "Kai Lee");
    // The last argument leaves out the local player: with true only Ann's "G:2" remains, with
    // false "G:1" comes first, following the list order.
    EXPECT_EQ(manager->GetSocialPlayerIds(eSocialType::SOCIAL_NATIVE, true), (std::vector<std::string>{"G:2"}));
    EXPECT_EQ(manager->GetSocialPlayerIds(eSocialType::SOCIAL_NATIVE, false), (std::vector<std::string>{"G:1", "G:2"}));
    // Players are counted, not accounts. The local player has both services, Ann has only the
    // native one and Bo only Facebook, which makes 3 although there are four matching accounts.
    EXPECT_EQ(manager->GetNumberOfSocialPlayersForSocialService(
                  std::vector<eSocialType>{eSocialType::SOCIAL_FACEBOOK, eSocialType::SOCIAL_NATIVE}),
              3);
    // The index counts only players who have the service. The local player is 0 and Ann is 1; Bo
    // has no native account, so 2 is already past the end.
    EXPECT_EQ(manager->GetPlayerAtIndexForSocialService(1, eSocialType::SOCIAL_NATIVE)->GetFullName(eSocialType::SOCIAL_NATIVE),
              "Ann");
    EXPECT_EQ(manager->GetPlayerAtIndexForSocialService(2, eSocialType::SOCIAL_NATIVE), nullptr);
}

TEST_F(SocialPlayerManagerTest, AnIdKnownAsAnAssociatedIdJoinsThatPlayer) {
    manager->AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK,
                             {{"id", "F:3"}, {"first_name", "Bo"}, {"last_name", "Ray"}, {"installed", "true"}}, false);
    const auto bo = manager->GetSocialPlayerWithID("F:3", eSocialType::SOCIAL_FACEBOOK);
    // From here on Bo is known by "G:33" as well, although he has no native account yet. That link
    // is what the next call has to find.
    bo->AddAdditionalSocialID("G:33");  // as a database reports it
    AddNative("G:33", "Bo", false);
    // The local player and Bo; a third player would mean that the associated id was not looked at.
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 2);
    EXPECT_EQ(manager->GetSocialPlayerWithID("G:33", eSocialType::SOCIAL_NATIVE), bo);
    EXPECT_EQ(bo->GetFullName(eSocialType::SOCIAL_NATIVE), "Bo");
}

TEST_F(SocialPlayerManagerTest, NativePicturesAreDecodedWithinBoundsOrGiveTheDefault) {
    const auto base64 = [](const std::vector<std::uint8_t>& bytes) { return engine::Base64::Encode(bytes); };
    // Half the file still begins like a PNG. The expected warning is therefore "damaged PNG" and
    // not "not a readable PNG", which plain text gives.
    std::vector<std::uint8_t> truncated = TestImage("avatar_64x64_rgba.png");
    truncated.resize(truncated.size() / 2);
    // One picture and what becomes of it. A width of 0 stands for the default avatar, so a decoded
    // picture needs its real width here.
    struct Case {
        const char* id;
        std::string avatar;
        int width;             // 0: the default avatar
        const char* warning;   // part of the warning line, "" for none
    };
    // The rows take the ways a picture can fail one by one: dimensions too small or too large,
    // cut-off data, bytes that are no PNG, text that is no Base64, and sheer length. The last row
    // is 2 << 20 = 2,097,152 letters 'A', all in the Base64 alphabet, so its size is the reason it
    // is refused. The empty avatar is no failure and logs nothing.
    const std::vector<Case> cases = {
        {"G:rgba", base64(TestImage("avatar_64x64_rgba.png")), 64, ""},
        {"G:palette", base64(TestImage("avatar_16x16_palette.png")), 16, ""},
        {"G:empty", "", 0, ""},
        {"G:8x8", base64(TestImage("avatar_8x8_rgb.png")), 0, "the picture is too small"},
        {"G:oversized", base64(TestImage("avatar_2048x2048_grey.png")), 0, "2048 x 2048 is over the limit"},
        {"G:truncated", base64(truncated), 0, "damaged PNG"},
        {"G:text", base64({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}), 0, "not a readable PNG"},
        {"G:notbase64", "***", 0, "not Base64"},
        {"G:huge", std::string(2u << 20, 'A'), 0, "over the size limit"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the warnings of earlier rows out of the count.
        LogCapture log;
        // Each row uses an id of its own, because a second description for a known native account
        // changes nothing and the picture would not be looked at. A bad picture must not cost the
        // player their place: they are added in every row.
        AddNative(c.id, "P", false, c.avatar);
        const auto player = manager->GetSocialPlayerWithID(c.id, eSocialType::SOCIAL_NATIVE);
        ASSERT_NE(player, nullptr) << c.id;
        std::shared_ptr<engine::Texture> texture;
        // True for the default as well, so the result does not tell whether the picture was
        // decoded. Only the comparison with the default texture does.
        ASSERT_TRUE(player->GetAvatar(eSocialType::SOCIAL_NATIVE, texture)) << c.id;
        if (c.width == 0) {
            EXPECT_EQ(texture, manager->GetDefaultTexture()) << c.id;
        } else {
            EXPECT_NE(texture, manager->GetDefaultTexture()) << c.id;
            EXPECT_EQ(texture->width(), c.width) << c.id;
        }
        if (std::string(c.warning).empty()) {
            EXPECT_TRUE(log.Lines(engine::LogType::Warning).empty()) << c.id;
        } else {
            // Exactly one warning for each refused picture. An ASSERT, because the next line reads
            // the first element.
            ASSERT_EQ(log.Lines(engine::LogType::Warning).size(), 1u) << c.id;
            EXPECT_NE(log.Lines(engine::LogType::Warning)[0].find(c.warning), std::string::npos)
                << log.Lines(engine::LogType::Warning)[0];
        }
    }
}

TEST_F(SocialPlayerManagerTest, EqualScoresPutTheLocalPlayerFirst) {
    AddNative("G:2", "Ann", false);
    AddNative("G:3", "Bo", false);
    const auto ann = manager->GetSocialPlayerWithID("G:2", eSocialType::SOCIAL_NATIVE);
    const auto bo = manager->GetSocialPlayerWithID("G:3", eSocialType::SOCIAL_NATIVE);
    // All three get 50 in slot 1, so only the rule for equal scores can decide who comes first.
    for (const auto& p : {manager->GetMe(), ann, bo}) p->ForceScoreUpdate(50, "Weekly", 1, -1, -1);
    // The high scores are now Bo 90, the local player 10 and Ann 0, with no two alike.
    bo->ForceHighScoreUpdate(90, "Main", -1, -1);
    manager->GetMe()->ForceHighScoreUpdate(10, "Main", -1, -1);

    // Only the front is checked, since the order of Ann and Bo among themselves is not part of the
    // rule.
    manager->SortListByScore("Weekly", 1, eEqualResult::ME_FIRST);
    EXPECT_EQ(Order().front(), "Me");
    manager->SortListByAllTimeHighScore("Main", eEqualResult::ME_FIRST);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Bo", "Me", "Ann"}));
    // Ties are broken for the local player whichever order came before.
    manager->GetMe()->ForceHighScoreUpdate(0, "Main", -1, -1);
    // The local player now ties with Ann at 0. Bo stays ahead with 90, so ME_FIRST lifts the local
    // player above equals but not above a better score.
    manager->SortListByAllTimeHighScore("Main", eEqualResult::ME_FIRST);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Bo", "Me", "Ann"}));
    manager->SortListByScore("Weekly", 1, eEqualResult::ME_FIRST);
    EXPECT_EQ(Order().front(), "Me");

    // The last argument turns the order to ascending. FIRST_FOUND treats equal scores as equal
    // even when one belongs to the local player, so Ann at 0 against the local player at 0 gives
    // 0.
    const auto helper = cSocialPlayer::SortByAllTimeHighscore("Main", eEqualResult::FIRST_FOUND, false);
    EXPECT_EQ(helper.Compare(*ann, *manager->GetMe()), 0);
    EXPECT_EQ(helper.Compare(*ann, *bo), -1);  // ascending: the smaller first
    // A player compared with itself must give 0, or a sort could not rely on the order.
    EXPECT_EQ(helper.Compare(*bo, *bo), 0);
}

TEST_F(SocialPlayerManagerTest, TheGlobalListAppendsTheLocalPlayerWhenTheServiceDidNotListThem) {
    // Starts as true so that the false expected below can only come from the call.
    bool atEnd = true;
    // The local player has no native account yet. Until they do, a global player is refused with
    // null and the list stays empty.
    EXPECT_EQ(manager->AddNativeGlobalPlayer("G:1", "Ann"), nullptr);
    EXPECT_EQ(manager->GetNumberOfGlobalNativeSocialPlayers(atEnd), 0);
    EXPECT_FALSE(atEnd);

    // Signing in is what opens the global list; the same kind of call that was refused above is
    // accepted from here on.
    AddNative("G:me", "Kai", true);
    for (const char* id : {"G:1", "G:2", "G:3"}) manager->AddNativeGlobalPlayer(id, std::string("P") + id);
    // An id already in the list returns the record it has, here the second one at index 1, and
    // adds nothing.
    EXPECT_EQ(manager->AddNativeGlobalPlayer("G:2", "again"), manager->GetPlayerAtIndexForGlobalNativeService(1));
    // Three stored records and the local player, who is not among them, make 4. The flag reports
    // that the last place was added for the local player.
    EXPECT_EQ(manager->GetNumberOfGlobalNativeSocialPlayers(atEnd), 4);
    EXPECT_TRUE(atEnd);
    // Index 3 lies one past the stored records and stands for the local player; 4 is past the end.
    EXPECT_EQ(manager->GetPlayerAtIndexForGlobalNativeService(3), manager->GetMe());
    EXPECT_EQ(manager->GetPlayerAtIndexForGlobalNativeService(4), nullptr);
    EXPECT_EQ(manager->GetPlayerAtIndexForGlobalNativeService(-1), nullptr);
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 1);  // the global players are a list of their own

    // Listed by the service: a record of its own, counted once.
    manager->AddNativeGlobalPlayer("G:me", "Kai");
    // Still 4, now made up of four stored records. Since "G:me" is listed, nobody is appended and
    // the flag turns false.
    EXPECT_EQ(manager->GetNumberOfGlobalNativeSocialPlayers(atEnd), 4);
    EXPECT_FALSE(atEnd);
    // The stored record is a separate object, so identity with GetMe() cannot be used to find the
    // local player in this list; it has to go by the id.
    EXPECT_NE(manager->GetPlayerAtIndexForGlobalNativeService(3), manager->GetMe());
    manager->ClearGlobalNativePlayers();  // the no-op agent forgets nothing; the list stays
    // GlobalSocialPlayers() gives the stored records alone, without the appended local player that
    // the counting method may include.
    EXPECT_EQ(manager->GlobalSocialPlayers().size(), 4u);
}

TEST_F(SocialPlayerManagerTest, RemovingAServiceKeepsTheLocalPlayer) {
    AddNative("G:me", "Kai", true);
    AddNative("G:2", "Ann", false);
    manager->AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK,
                             {{"id", "F:3"}, {"first_name", "Bo"}, {"last_name", "Ray"}, {"installed", "true"}}, false);
    // The local player's own account cannot be taken away, so this request leaves all three
    // players.
    manager->RemoveAllSocialPlayersWithService(eSocialType::SOCIAL_SELF);
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 3);
    // Ann had only a native account and leaves the list. The local player loses theirs but stays,
    // and with Bo that makes 2.
    manager->RemoveAllSocialPlayersWithService(eSocialType::SOCIAL_NATIVE);
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 2);
    EXPECT_TRUE(manager->GetMe()->IsConnectedToSocialService(eSocialType::SOCIAL_SELF));
    EXPECT_FALSE(manager->IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE));
    manager->RemoveSocialPlayer(eSocialType::SOCIAL_FACEBOOK, "F:3");
    // Null is accepted and does nothing, and the next call shows that the local player cannot be
    // removed by id either.
    manager->RemoveSocialPlayer(nullptr);
    manager->RemoveSocialPlayer(eSocialType::SOCIAL_SELF, "Me");
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 1);
    EXPECT_EQ(manager->GetPlayerAtIndex(0), manager->GetMe());
}

TEST_F(SocialPlayerManagerTest, AMergeMovesAccountsAndScoresToThePlayerOfTheId) {
    // With isMe set the account goes to the local player and adds nobody. "G:9" then becomes a
    // second player, although both are the same person.
    manager->AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK, {{"id", "F:1"}, {"first_name", "Kai"}, {"last_name", "Lee"}}, true);
    AddNative("G:9", "Kai", false);
    const auto me = manager->GetMe();
    const auto other = manager->GetSocialPlayerWithID("G:9", eSocialType::SOCIAL_NATIVE);
    // Each record holds something the other lacks: this one 70 points and data 2 but no rank, the
    // other 40 points and rank 4. This lets the checks below tell a merge from a plain overwrite.
    me->SetScore(70, "Main", 0, 2, -1, true, false);
    other->SetScore(40, "Main", 0, -1, 4, true, false);
    // The database told that the local player's Facebook account is also "G:9".
    me->AddAdditionalSocialID("G:9");
    // This call looks through the associated ids and starts the merge. Adding the id alone changes
    // no list.
    manager->HasDownloadedDataFromDatabase();
    // The player who holds the id survives, so the local player is now a different object. Code
    // that keeps the result of GetMe() across a download would hold the old record; this test does
    // so on purpose.
    EXPECT_EQ(manager->GetMe(), other);
    EXPECT_EQ(manager->GetNumberOfSocialPlayers(), 2);  // the old record keeps its own account
    // The Facebook account has left the old record, which the local pointer keeps readable.
    EXPECT_EQ(me->GetNumberOfSocialServices(), 1);
    EXPECT_EQ(other->GetId(eSocialType::SOCIAL_FACEBOOK), "F:1");
    EXPECT_EQ(other->GetId(eSocialType::SOCIAL_SELF), "Me");
    // The better value is taken field by field: 70 from the old local player over 40, and rank 4
    // where the old one had none.
    EXPECT_EQ(other->GetScore("Main", 0), 70);
    EXPECT_EQ(other->GetRank("Main", 0), 4);
    EXPECT_EQ(other->GetHighscore("Main"), 70);

    // Starts as true, so a false afterwards proves that merging a player with itself clears it.
    bool remove = true;
    manager->MergeSocialPlayer(other, "G:9", remove);  // itself
    EXPECT_FALSE(remove);
    manager->MergeSocialPlayer(nullptr, "G:9", remove);
    manager->MergeSocialPlayer(other, "unknown", remove);
    // A null player or an id that nobody has must not ask the caller to remove anything either.
    EXPECT_FALSE(remove);
}

// Takes its answers from the no-op agent and overrides only the submission, so a test can see what
// the manager sends. The manager base makes it a component that can register.
class ScoreAgent : public cNativeSocialManager, public NoNativeSocialAgent {
public:
    // The whole call becomes one line, such as "Main 150 1", so that a list of calls can be
    // compared in one step.
    void SubmitScore(const std::string& name, int score, int additionalData) override {
        submitted.push_back(name + " " + std::to_string(score) + " " + std::to_string(additionalData));
    }
    std::vector<std::string> submitted;
};

TEST_F(SocialPlayerManagerTest, TheLocalPlayersScoreGoesToTheAgentOnlyWhenItChangedAndTheyAreSignedIn) {
    auto* agent = engine::GameObject::Create("Agent")->AddComponent<ScoreAgent>();
    // Has to come before the first score; otherwise an empty list would only show that the agent
    // was not registered.
    agent->becomeAgent();
    // The score is stored locally even though it cannot be sent without a native account.
    EXPECT_EQ(manager->UpdateMyScore(100, "Main", 0, 1), eSetScoreResult::HIGHSCORE_UPDATED);
    EXPECT_TRUE(agent->submitted.empty());  // no native account yet
    AddNative("G:me", "Kai", true);
    // Signing in does not send the earlier score, and repeating 100 is no change, so nothing is
    // sent here either.
    EXPECT_EQ(manager->UpdateMyScore(100, "Main", 0, 1), eSetScoreResult::NO_CHANGE);
    EXPECT_EQ(manager->UpdateMyScore(150, "Main", 0, 1), eSetScoreResult::HIGHSCORE_UPDATED);
    // A leaderboard without a mode takes no score, and what was not taken is not sent.
    EXPECT_EQ(manager->UpdateMyScore(999, "Nope", 0, 1), eSetScoreResult::NO_CHANGE);
    // One submission in all. Of the four updates only 150 was both a change and made while signed
    // in.
    EXPECT_EQ(agent->submitted, (std::vector<std::string>{"Main 150 1"}));

    // Fills the last slot of the history, to show that the reset reaches beyond slot 0.
    manager->GetMe()->ForceScoreUpdate(30, "Weekly", 2, -1, 3);
    manager->ResetAllScores();
    EXPECT_EQ(manager->GetMe()->GetHighscore("Main"), 0);
    EXPECT_EQ(manager->GetMe()->GetScore("Weekly", 2), 0);
    // The rank goes back to -1, the value of an unused slot, and not to 0 as the score does.
    EXPECT_EQ(manager->GetMe()->GetRank("Weekly", 2), -1);
}

TEST_F(SocialPlayerManagerTest, OnlyTheLocalPlayersWeeklyHighscoreIsNoted) {
    AddNative("G:2", "Ann", false);
    // A friend's score must write nothing. The key is checked before the local player's call
    // below, which creates it.
    manager->SetHasReceivedNewWeeklyHighscore(manager->GetSocialPlayerWithID("G:2", eSocialType::SOCIAL_NATIVE), 80);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("NewWeeklyScoreAchievedKey"));
    manager->SetHasReceivedNewWeeklyHighscore(manager->GetMe(), 80);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NewWeeklyScoreAchievedKey"), 80);
    // The time is stored as 0. The default of -1 tells that stored 0 from a key that was never
    // written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NewWeeklyScoreAchieveTimeKey", -1), 0);
}

TEST_F(SocialPlayerManagerTest, TheNoOpAgentNeverMakesTheListWait) {
    // Code that waits for a refresh to end would never go on if this stayed true, and without a
    // registered agent nothing would end it.
    EXPECT_FALSE(manager->WaitingForServiceRefresh(eSocialType::SOCIAL_NATIVE));
    EXPECT_FALSE(manager->WaitingForServiceRefresh(eSocialType::SOCIAL_SELF));
    EXPECT_FALSE(manager->HasGotInvitableFriends());
    EXPECT_EQ(manager->GetNumberOfInvitableFriends(), 0);
    // Without an agent that can share, the caller is told so by false.
    EXPECT_FALSE(manager->ShareStory("s", "a", "b", "c"));
}

}  // namespace
