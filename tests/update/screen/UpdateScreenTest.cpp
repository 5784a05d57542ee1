// The start-up update screen with updates switched on (a subclass of the edition's screen, which
// keeps them off), built from the start-up scene's own "UpdateScreen" tree, against the loopback
// update server: the library check, the prompt, the download, the failures and the hand-over.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/device/PlayerPrefs.h"
#include "engine/java/FakeActivity.h"
#include "engine/objects/Application.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/backend/TessarUsersCenterManage.h"
#include "tests/support/LogCapture.h"
#include "tests/update/UpdateFixture.h"
#include "update/controller/UpdateController.h"
#include "update/screen/RvkUpdateBehaviour.h"

namespace update_test {

// The edition's screen with updates switched on.
class UpdatesOnScreen : public RvkUpdateBehaviour {
public:
    bool DisableUpdate() const override { return false; }
};

}  // namespace update_test

JETRACE_COMPONENT_NAMED(update_test::UpdatesOnScreen, "UpdatesOnScreen")

namespace update_test {
namespace {

const std::string kCommon = "texture/ui/common";
constexpr std::size_t kBundleBytes = 500000;  // "0.477" MB

class UpdateScreenTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        m_OldCommon = BundleOfSize("common-1.0", 700);
        m_NewCommon = BundleOfSize("common-1.1", kBundleBytes);
        Ship("StreamingAssets", ManifestBundle({{kCommon, m_OldCommon}}));
        Ship(kCommon, m_OldCommon);
        PublishVersion("1.0", "0", "none");  // nothing newer unless a test publishes it
    }

    // The start-up scene's update screen (with updates on) and the back end's object, as a launch makes them.
    void Launch() {
        std::ifstream in(engine::Application::AssetsPath() / "Scenes" / "Loading.json");
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const nlohmann::json& root : scene["objects"]) {
            if (root["name"] == "TessarUsersCenter") engine::Prefab::Instantiate(root);
            if (root["name"] != "UI") continue;
            for (nlohmann::json child : root["children"]) {
                if (child["name"] != "UpdateScreen") continue;
                for (nlohmann::json& component : child["components"])
                    if (component["type"] == "RvkUpdateBehaviour") component["type"] = "UpdatesOnScreen";
                m_Screen = engine::Prefab::Instantiate(child)->GetComponent<UpdatesOnScreen>();
            }
        }
        ASSERT_NE(m_Screen, nullptr);
        ASSERT_NE(TessarUsersCenterManage::Instance(), nullptr);
        m_LaunchFrame = engine::Time::frameCount();
    }
    // A newer version in which the bundle changed.
    void PublishNewBundle(const std::string& verName, const std::string& kind) {
        PublishVersion(verName, kind, "none");
        Publish("StreamingAssets", ManifestBundle({{kCommon, m_NewCommon}}));
        Publish(kCommon, m_NewCommon);
    }

    bool BackEndAsked() const { return TessarUsersCenterManage::Instance()->m_nActivityListRequests > 0; }
    bool Prompted() const { return Active(m_Screen->m_NoticePanel.get()); }
    static bool Active(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    std::string Content() const { return m_Screen->txt_content->text(); }
    int Queries() const {
        int n = 0;
        for (const Logged& r : Requests())
            if (r.path == "/v2/games/updates") ++n;
        return n;
    }
    static std::vector<std::string> Restarts() { return engine::FakeActivity::RestartGameCalls(); }
    static engine::ui::RectTransform& RectOf(engine::ui::Button& button) {
        return *button.gameObject().GetComponent<engine::ui::RectTransform>();
    }

    std::string m_OldCommon;
    std::string m_NewCommon;
    engine::ObjectRef<UpdatesOnScreen> m_Screen;
    int m_LaunchFrame = 0;
};

TEST_F(UpdateScreenTest, TheFirstRunCopiesTheShippedVersionFileAndChecks) {
    Launch();
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_EQ(ReadFile(P() / "tmpVer"), "1.0,none\n\n");
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(m_Screen->RemoteChecks(), 1);
    EXPECT_EQ(m_Screen->txt_ver->text(), "1.0");
    EXPECT_FALSE(Prompted());
    EXPECT_TRUE(Restarts().empty());

    // The next launch finds its copy unchanged and checks again.
    KillRun();
    Launch();
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_EQ(Queries(), 2);
    EXPECT_TRUE(Restarts().empty());
}

TEST_F(UpdateScreenTest, AChangedShippedVersionFileRestartsTheGameWithoutACheck) {
    WriteFile(P() / "tmpVer", "0.9,none\n");
    testing_support::LogCapture log;
    Launch();
    RunFrames(30);
    EXPECT_EQ(Restarts(), (std::vector<std::string>{"DontMove"}));
    EXPECT_FALSE(std::filesystem::exists(P() / "tmpVer"));  // the next run takes a new copy
    EXPECT_EQ(log.Count("DllCheck ret = False"), 1);
    EXPECT_EQ(RequestCount(), 0);
    EXPECT_FALSE(BackEndAsked());
}

struct PromptKind {
    const char* name;
    const char* kind;
    float left, right;
    bool declinable;
};

class UpdateScreenPrompt : public UpdateScreenTest, public testing::WithParamInterface<PromptKind> {};

// The remote kind sets the buttons; accepting downloads the bundle with its progress and goes on
// to the game with the new bundle among the dynamic ones.
TEST_P(UpdateScreenPrompt, TheKindSetsTheButtonsAndAcceptingDownloads) {
    const PromptKind& c = GetParam();
    PublishNewBundle("1.1", c.kind);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
    EXPECT_TRUE(Active(m_Screen->update_End.get()));
    EXPECT_FALSE(Active(m_Screen->update_Error.get()));
    EXPECT_EQ(Content(), "系统检测到有更新的版本，\n共计0.477M，是否更新到最新版本？");
    EXPECT_EQ(m_Screen->txt_size->text(), "正在下载新资源(0.477M)");
    engine::ui::Button& yes = *m_Screen->btn_yes;
    EXPECT_EQ(RectOf(yes).offsetMin().x, c.left);
    EXPECT_EQ(RectOf(yes).offsetMax().x, c.right);
    EXPECT_EQ(RectOf(yes).offsetMax().y - RectOf(yes).offsetMin().y, 90.0f);  // the height stays
    EXPECT_EQ(Active(&m_Screen->btn_no->gameObject()), c.declinable);
    EXPECT_FALSE(BackEndAsked());

    RvkUpdateBehaviour::HandOver handOver;
    const engine::Subscription watch = RvkUpdateBehaviour::OnHandedOver.Scoped([&](const RvkUpdateBehaviour::HandOver& h) { handOver = h; });
    ASSERT_TRUE(yes.Press());
    EXPECT_FALSE(Prompted());
    EXPECT_TRUE(Active(m_Screen->UpdateBar.get()));
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_EQ(Gets(kCommon), 1);
    EXPECT_EQ(m_Screen->txt_progress->text(), "0.5M/0.5M");
    RunFrames(1);  // a physics step fills the bar
    EXPECT_EQ(m_Screen->bar_slider->fillAmount(), 1.0f);
    EXPECT_EQ(ReadFile(P() / kCommon), m_NewCommon);  // installed at the completion
    EXPECT_EQ(handOver.bundlesWanted, 11);
    EXPECT_EQ(handOver.bundlesLoaded, 1);  // the one of the eleven that exists
    EXPECT_FALSE(handOver.updatesOff);
    EXPECT_TRUE(Restarts().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UpdateScreenPrompt,
                         testing::Values(PromptKind{"MayDecline", "0", -277, -119, true},
                                         PromptKind{"MustAccept", "1", -100, 57, false}),
                         [](const testing::TestParamInfo<PromptKind>& info) { return std::string(info.param.name); });

class UpdateScreenFullUpdate : public UpdateScreenTest, public testing::WithParamInterface<const char*> {};

// A new first version part needs a new app: whichever button, the game starts without a download.
TEST_P(UpdateScreenFullUpdate, EitherButtonGoesOnWithoutDownloading) {
    PublishNewBundle("2.0", "1");
    Launch();
    ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
    EXPECT_EQ(Content(), "当前版本过旧，请及时更新！");
    EXPECT_EQ(RectOf(*m_Screen->btn_yes).offsetMin().x, -277.0f);  // kind "0", whatever the remote kind
    EXPECT_TRUE(Active(&m_Screen->btn_no->gameObject()));
    engine::ui::Button& pressed = std::string(GetParam()) == "yes" ? *m_Screen->btn_yes : *m_Screen->btn_no;
    ASSERT_TRUE(pressed.Press());
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_EQ(Gets(kCommon), 0);
    EXPECT_FALSE(Active(m_Screen->UpdateBar.get()));
    EXPECT_TRUE(Restarts().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, UpdateScreenFullUpdate, testing::Values("yes", "no"));

TEST_F(UpdateScreenTest, AFailedCheckIsRetriedAfterOneTwoAndFourSecondsThenTheGameStarts) {
    SetQueryReply(404, "not here");
    testing_support::LogCapture log;
    Launch();
    std::vector<double> queriedAt;
    bool shownFailure = false;
    ASSERT_TRUE(RunUntil([&] {
        if (Queries() > static_cast<int>(queriedAt.size())) queriedAt.push_back(engine::Time::realtimeSinceStartup());
        shownFailure = shownFailure || (Prompted() && Content() == "错误码2" && Active(m_Screen->update_Error.get()));
        return BackEndAsked();
    }));
    EXPECT_TRUE(shownFailure);
    ASSERT_EQ(queriedAt.size(), 4u);  // the check and three retries
    const double waits[] = {1.0, 2.0, 4.0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(queriedAt[i + 1] - queriedAt[i], waits[i], 0.2) << "retry " << i + 1;
    EXPECT_EQ(m_Screen->RemoteChecks(), 4);
    EXPECT_TRUE(m_Screen->isJumpUpdate);
    EXPECT_FALSE(Prompted());
    EXPECT_EQ(log.Count("The update check failed 4 times"), 1);
    EXPECT_TRUE(Restarts().empty());
    RunSeconds(8);
    EXPECT_EQ(Queries(), 4);
}

TEST_F(UpdateScreenTest, TheRetryButtonChecksAtOnce) {
    SetQueryReply(404, "not here");
    Launch();
    ASSERT_TRUE(RunUntil([this] { return Queries() == 1 && Prompted(); }));
    SetQueryReply(200, RemoteBase());
    const double pressedAt = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(m_Screen->btn_retry->Press());
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_LT(engine::Time::realtimeSinceStartup() - pressedAt, 1.0);
    RunSeconds(3);
    EXPECT_EQ(Queries(), 2);  // the waiting retry was dropped
}

// A failed download (7) and a failed installation (9) skip the update: on to the game, no restart.
TEST_F(UpdateScreenTest, FailuresSevenAndNineGoOnToTheGame) {
    PublishNewBundle("1.1", "1");
    SetServe(kCommon, Serve::NotFound);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
    ASSERT_TRUE(m_Screen->btn_yes->Press());
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_EQ(m_Screen->_ecode, ECode::DownloadAssetBundleFail);
    EXPECT_EQ(Content(), "错误码7");
    EXPECT_EQ(Queries(), 1);
    EXPECT_TRUE(Restarts().empty());

    // The next launch cannot install what it staged: a folder stands where a file goes.
    KillRun();
    WriteFile(T() / "staged", "bytes");
    std::filesystem::create_directories(P() / "staged" / "busy");
    engine::PlayerPrefs::SetInt(AssetBundleManager::assetInstallPref, 1);
    PublishVersion("1.0", "0", "none");
    Launch();
    ASSERT_TRUE(RunUntil([this] { return BackEndAsked(); }));
    EXPECT_EQ(m_Screen->_ecode, ECode::LoadABundleFail);
    EXPECT_EQ(Content(), "错误码9");
    EXPECT_EQ(InstallReady(), 1);  // tried again by the next run
    EXPECT_TRUE(Restarts().empty());
}

struct LibraryCase {
    const char* name;
    bool signedByTheBuildKey;
    std::vector<std::string> restarts;
    bool backEndAsked;
};

class UpdateScreenLibrary : public UpdateScreenTest, public testing::WithParamInterface<LibraryCase> {};

// Only a library that passed its checks and was placed restarts the game ("Move").
TEST_P(UpdateScreenLibrary, OnlyAPlacedLibraryRestartsTheGame) {
    const LibraryCase& c = GetParam();
    const std::string library(5000, 'L');
    PublishVersion("1.1", "1", Md5Hex(library));
    Publish("StreamingAssets", ManifestBundle({{kCommon, m_OldCommon}}));
    PublishLibrary(library, c.signedByTheBuildKey);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
    EXPECT_EQ(m_Screen->_totalSize, 5000);
    ASSERT_TRUE(m_Screen->btn_yes->Press());
    ASSERT_TRUE(RunUntil([this] { return !Restarts().empty() || BackEndAsked(); }));
    RunFrames(3);
    EXPECT_EQ(Restarts(), c.restarts);
    EXPECT_EQ(BackEndAsked(), c.backEndAsked);
    EXPECT_EQ(std::filesystem::exists(Library()), c.signedByTheBuildKey);
}

INSTANTIATE_TEST_SUITE_P(Libraries, UpdateScreenLibrary,
                         testing::Values(LibraryCase{"Verified", true, {"Move"}, false},
                                         LibraryCase{"SignedByAnotherKey", false, {}, true}),
                         [](const testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace update_test
