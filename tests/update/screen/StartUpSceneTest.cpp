// The start-up scene as this edition ships it: its update screen keeps updates switched off, so
// it sends nothing (to a counting server that would answer), loads no bundle and starts the
// publisher's back end two frames after it was made; the loading screen still hands over at 5 s.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/ui/Text.h"
#include "publisher/backend/TessarUsersCenterManage.h"
#include "tests/update/UpdateFixture.h"
#include "update/controller/AppInfo.h"
#include "update/screen/RvkUpdateBehaviour.h"

namespace update_test {
namespace {

namespace fs = std::filesystem;

class StartUpSceneTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();  // the server would offer an update; the global setting says updates are on
        PublishVersion("1.1", "1", "none");
        m_Original = engine::Application::AssetsPath();
        fs::create_directories(m_Assets.Path() / "Scenes");
        fs::copy_file(m_Original / "Scenes" / "Loading.json", m_Assets.Path() / "Scenes" / "Loading.json");
        std::ofstream(m_Assets.Path() / "Scenes" / "Main.json") << R"({"objects": [{"name": "GameRoot"}]})";
        engine::Application::SetAssetsPath(m_Assets.Path());
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Application::SetAssetsPath(m_Original);
        engine::Resources::ClearCache();
        UpdateFixture::TearDown();
    }
    static int ActivityRequests() {
        const TessarUsersCenterManage* center = TessarUsersCenterManage::Instance();
        return center ? center->m_nActivityListRequests : -1;
    }

    testing_support::TempDir m_Assets;
    fs::path m_Original;
};

TEST_F(StartUpSceneTest, TheScreenPassesStraightThroughToTheBackEnd) {
    std::vector<RvkUpdateBehaviour::HandOver> handOvers;
    const engine::Subscription watch =
        RvkUpdateBehaviour::OnHandedOver.Scoped([&](const RvkUpdateBehaviour::HandOver& h) { handOvers.push_back(h); });
    ASSERT_TRUE(engine::World::Get().LoadScene("Loading"));
    const int created = engine::Time::frameCount();
    auto* screen = dynamic_cast<RvkUpdateBehaviour*>(UpdateBehaviour::INSTANCE());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(UpdateManager::DisableUpdate());  // the screen's switch, whatever the setting says

    RunFrames(1);
    EXPECT_EQ(ActivityRequests(), 0);
    EXPECT_EQ(screen->txt_ver->text(), "0.1");
    RunFrames(1);
    EXPECT_EQ(ActivityRequests(), 1);
    EXPECT_EQ(TessarUsersCenterManage::Instance()->m_nFirstActivityListFrame, created + 2);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_TRUE(handOvers[0].updatesOff);
    EXPECT_EQ(handOvers[0].remoteChecks, 0);
    EXPECT_EQ(handOvers[0].bundlesWanted, 11);
    EXPECT_EQ(handOvers[0].bundlesLoaded, 0);
    EXPECT_EQ(handOvers[0].backEndFrame, created + 2);
    EXPECT_FALSE(screen->m_NoticePanel->activeInHierarchy());
    EXPECT_EQ(AppInfo::Instance().versionName, "0.1");  // the version file is not read
    EXPECT_FALSE(fs::exists(P() / "tmpVer"));

    // The loading screen hands over at 5 s; the hub and the back end go along, still nothing is sent.
    RunSeconds(4.9);
    EXPECT_EQ(engine::World::Get().activeScene().name(), "Loading");
    RunSeconds(0.5);
    EXPECT_EQ(engine::World::Get().activeScene().name(), "Main");
    EXPECT_NE(engine::GameObject::Find("AssetBundleHub"), nullptr);
    EXPECT_EQ(ActivityRequests(), 1);
    EXPECT_TRUE(UpdateManager::DisableUpdate());  // the screen is gone; its answer stays
    EXPECT_EQ(RequestCount(), 0);
}

}  // namespace
}  // namespace update_test
