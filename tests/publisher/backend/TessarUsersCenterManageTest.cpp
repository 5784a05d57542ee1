// What the back-end client keeps of the start-up screen's request for the activity list.
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "publisher/backend/TessarUsersCenterManage.h"
#include "tests/support/WorldFixture.h"

namespace {

using TessarUsersCenter = testing_support::WorldFixture;

// Requests add up for as long as no reply has been accepted, but the frame of the first one stays.
// The calls come after 3 and 4 frames, so the count is 2 while the first frame is still 3.
TEST_F(TessarUsersCenter, TheActivityListRequestIsKeptUntilAReplyIsAccepted) {
    EXPECT_EQ(TessarUsersCenterManage::Instance(), nullptr);
    auto* center = engine::GameObject::Create("TessarUsersCenter")->AddComponent<TessarUsersCenterManage>();
    EXPECT_EQ(TessarUsersCenterManage::Instance(), center);
    RunFrames(3);
    center->LoadActivityUsersCenter();
    RunFrames(1);
    center->LoadActivityUsersCenter();
    EXPECT_EQ(center->m_nActivityListRequests, 2);
    EXPECT_EQ(center->m_nFirstActivityListFrame, 3);
    EXPECT_EQ(center->ActivityCount, center->MaxPostCount);
    // Set by hand here, so the next call must leave the count at 2.
    center->ActivityUse = true;  // a reply was accepted
    center->LoadActivityUsersCenter();
    EXPECT_EQ(center->m_nActivityListRequests, 2);
}

}  // namespace
