// The achievements component: progress in percent, submissions to the native social
// service, and the save file's class.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Achievements.h"
#include "engine/objects/GameObject.h"
#include "engine/nrbf/Nrbf.h"
#include "social/players/NoNativeSocialAgent.h"
#include "social/players/cNativeSocial.h"
#include "social/players/cNativeSocialManager.h"
#include "tests/support/WorldFixture.h"

using Brakken::SaveData::cSaveDataComponent_Achievements;
using Achievement = cSaveDataComponent_Achievements::cAchievements;
using Record = cSaveDataComponent_Achievements::cSaveDataAchievements;
namespace nrbf = engine::nrbf;

namespace {

// Stands in for the native social manager and keeps what it is handed instead of passing it on.
// Both vectors grow by one entry in the same call, so entry i of notifications belongs to entry i
// of submissions.
class RecordingAgent : public Brakken::BKSocial::cNativeSocialManager, public NoNativeSocialAgent {
public:
    void SubmitAchievements(const std::map<std::string, double>& progress, bool showNotification) override {
        submissions.push_back(progress);
        notifications.push_back(showNotification);
    }
    std::vector<std::map<std::string, double>> submissions;
    std::vector<bool> notifications;
};

class AchievementsTest : public testing_support::WorldFixture {
protected:
    // Main is reset before the component is added, because the component registers itself in Main
    // when it is created. A reset afterwards would wipe that registration.
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        engine::GameObject* object = engine::GameObject::Create("SaveData");
        achievements = object->AddComponent<cSaveDataComponent_Achievements>();
        agent = engine::GameObject::Create("Social")->AddComponent<RecordingAgent>();
        // From here on cNativeSocial passes submissions to the recorder. Without this step
        // AgentSet() would be false and nothing would reach the submissions list.
        agent->becomeAgent();
    }
    // The agent and the Main registrations are static, so they are cleared here before the world
    // goes, or they would carry over into the next test.
    void TearDown() override {
        cNativeSocial::Reset();
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    // Fetches the record anew on each call, since loading may put another record in place and a
    // kept reference would then point at the old one.
    float Stored(int i) { return achievements->GetSaveData().m_AchievementProgressData[i]; }

    cSaveDataComponent_Achievements* achievements = nullptr;
    RecordingAgent* agent = nullptr;
};

TEST_F(AchievementsTest, RegistersItselfWithAnEmptyRecord) {
    EXPECT_EQ(Main::SaveDataComponentAchievements.get(), achievements);
    EXPECT_EQ(Main::SaveDataAchievements(), &achievements->GetSaveData());
    // The record has 128 slots although there are only four IDs, the last of them "invalid". Slots
    // without an ID simply stay at zero.
    EXPECT_EQ(achievements->GetSaveData().m_AchievementProgressData, std::vector<float>(128, 0.0f));
    EXPECT_EQ(Achievement::achievementIDs(),
              (std::vector<std::string>{"achievement_1_ID", "achievement_2_ID", "achievement_3_ID", "invalid"}));
    EXPECT_TRUE(cNativeSocial::AgentSet());
}

// Progress comes in as a fraction, is limited to 0..1 and stored times 100: 0.5 becomes 50, 1.7 is
// cut to 100, -0.2 is raised to 0. NAN, which no ordinary comparison would catch, is stored as 0.
TEST_F(AchievementsTest, ProgressIsStoredInPercent) {
    struct Case {
        float progress;
        float stored;
    };
    for (const Case& c : std::vector<Case>{{0.5f, 50.0f}, {1.7f, 100.0f}, {-0.2f, 0.0f}, {1.0f, 100.0f},
                                           {0.0f, 0.0f}, {NAN, 0.0f}}) {
        // Seeds a value that none of the cases produce, so each call is a real change and returns
        // true. From a slot already at 0, the cases that store 0 would return false.
        achievements->GetSaveData().m_AchievementProgressData[1] = 33.0f;
        EXPECT_TRUE(achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_2, c.progress, false)) << c.progress;
        EXPECT_EQ(Stored(1), c.stored) << c.progress;
    }
    // The third argument was false throughout, so the changes are only marked and nothing has been
    // sent.
    EXPECT_TRUE(agent->submissions.empty());
}

TEST_F(AchievementsTest, TheSameProgressAgainChangesNothing) {
    EXPECT_TRUE(achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_1, 0.5f, false));
    // The stored 50 equals the new 50, so the call reports no change. The mark left by the first
    // call stays, which is what the forced call below relies on.
    EXPECT_FALSE(achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_1, 0.5f, false));
    EXPECT_TRUE(agent->submissions.empty());
    // Forcing a submission sends the change still pending, once.
    EXPECT_FALSE(achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_1, 0.5f, true));
    ASSERT_EQ(agent->submissions.size(), 1u);
    // The agent gets the stored percent, 50.0, and not the fraction 0.5, keyed by the ID text.
    EXPECT_EQ(agent->submissions[0], (std::map<std::string, double>{{"achievement_1_ID", 50.0}}));
    // Nothing changed since: a forced submission sends nothing.
    achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_1, 0.5f, true);
    EXPECT_EQ(agent->submissions.size(), 1u);
}

TEST_F(AchievementsTest, OneSubmissionCarriesEveryChangedAchievement) {
    achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_1, 0.25f, false);
    achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_3, 1.0f, false);
    achievements->SubmitAchievements();
    ASSERT_EQ(agent->submissions.size(), 1u);
    // ACHIEVEMENT_2 was never set, so it has no entry: only marked slots go into the map.
    EXPECT_EQ(agent->submissions[0],
              (std::map<std::string, double>{{"achievement_1_ID", 25.0}, {"achievement_3_ID", 100.0}}));
    EXPECT_EQ(agent->notifications[0], true);
    // Sending clears the marks. That is why the second SubmitAchievements below finds nothing to
    // send and the count stays at 1.
    EXPECT_FALSE(achievements->m_bAchievementChanged[0]);
    EXPECT_FALSE(achievements->m_bAchievementChanged[2]);
    achievements->SubmitAchievements();
    EXPECT_EQ(agent->submissions.size(), 1u);
}

TEST_F(AchievementsTest, UnknownAchievementsChangeNothing) {
    // Index 3 lies inside the 128 slots, but its ID is "invalid"; -1 and 128 lie just outside the
    // array. All three are refused before anything is written.
    for (int a : {3, -1, 128}) {
        EXPECT_FALSE(
            achievements->SetAchievementProgress(static_cast<Achievement::eAchievements>(a), 0.5f, false));
    }
    EXPECT_EQ(achievements->GetSaveData().m_AchievementProgressData, std::vector<float>(128, 0.0f));
}

TEST_F(AchievementsTest, ResubmissionSendsEveryAchievementWithProgress) {
    // The slots are written directly, past SetAchievementProgress, so no change marks are set.
    // Resubmission has to choose by the stored percent alone.
    achievements->GetSaveData().m_AchievementProgressData = std::vector<float>(128, 0.0f);
    // These are percent values, so 0.9 is less than one percent and is left out, while 1.0 is just
    // enough to be sent.
    achievements->GetSaveData().m_AchievementProgressData[0] = 0.9f;
    achievements->GetSaveData().m_AchievementProgressData[1] = 1.0f;
    achievements->GetSaveData().m_AchievementProgressData[2] = 100.0f;
    // Slot 0 is marked as changed but holds too little progress. It is neither sent nor unmarked,
    // which shows that resubmission does not use the marks.
    achievements->m_bAchievementChanged[0] = true;
    achievements->ResubmitCompletedAchievements();
    ASSERT_EQ(agent->submissions.size(), 1u);
    EXPECT_EQ(agent->submissions[0],
              (std::map<std::string, double>{{"achievement_2_ID", 1.0}, {"achievement_3_ID", 100.0}}));
    EXPECT_TRUE(achievements->m_bAchievementChanged[0]);  // untouched
    for (const auto& [id, percent] : agent->submissions[0]) EXPECT_NE(id, "invalid");
}

TEST_F(AchievementsTest, WithoutAnAgentNothingIsSentAnywhere) {
    cNativeSocial::Reset();
    EXPECT_FALSE(cNativeSocial::AgentSet());
    // A forced submission without an agent must simply return. The recorder still exists, so its
    // empty list shows that it was not reached by another way.
    achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_1, 1.0f, true);
    EXPECT_TRUE(agent->submissions.empty());
    // A destroyed agent reads as no agent.
    agent->becomeAgent();
    engine::DestroyImmediate(agent);
    // The object is gone, so the fixture's pointer is cleared. The last call below has nothing to
    // compare; it passes if it returns without touching the destroyed agent.
    agent = nullptr;
    EXPECT_FALSE(cNativeSocial::AgentSet());
    achievements->SetAchievementProgress(Achievement::ACHIEVEMENT_2, 1.0f, true);
}

TEST_F(AchievementsTest, TheRecordReadFromTheFileReplacesTheRecord) {
    Record saved;
    saved.m_AchievementProgressData[2] = 75.0f;
    achievements->ObjectToSaveData(nrbf::Value(saved.ToNrbf()));
    EXPECT_EQ(Stored(2), 75.0f);
    // Taken after the first load, because that load may have replaced the record. The same address
    // after the second call shows that a value of the wrong kind puts no new record in place.
    Record* current = &achievements->GetSaveData();
    achievements->ObjectToSaveData(nrbf::Value::MakeString("not a record"));
    EXPECT_EQ(&achievements->GetSaveData(), current);
}

TEST(AchievementsRecordNrbf, MemberListAndRoundTrip) {
    const nrbf::ClassSchema& schema = *Record::NrbfBinding().Schema();
    // The plus sign separates a nested class from its outer class in .NET type names. The text has
    // to match exactly, because the reader finds classes by name.
    EXPECT_EQ(schema.name, "Brakken.SaveData.cSaveDataComponent_Achievements+cSaveDataAchievements");
    EXPECT_EQ(schema.MemberListText(), "m_AchievementProgressData:Single[]");
    Record original;
    // Thirds such as 1/3 have no exact binary form, so the equality at the end holds only if the
    // values come back without any rounding on the way.
    for (int i = 0; i < 128; ++i) original.m_AchievementProgressData[i] = static_cast<float>(i) / 3.0f;
    nrbf::WriteResult w = nrbf::NrbfWriter().Write(nrbf::Value(original.ToNrbf()));
    ASSERT_TRUE(w.ok()) << w.error;
    nrbf::SchemaRegistry registry;
    // The reader works from this registry, so the record's class has to be in it before Read is
    // called.
    Record::RegisterNrbfClasses(registry);
    nrbf::ReadResult r = nrbf::NrbfReader(registry).Read(w.bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    Record loaded;
    std::string error;
    ASSERT_TRUE(Record::FromNrbf(*r.root.AsObject(), loaded, error)) << error;
    EXPECT_EQ(loaded.m_AchievementProgressData, original.m_AchievementProgressData);
}

}  // namespace
