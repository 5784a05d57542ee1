// The build number read from the version file at creation, and the reachability the framework
// follows every 3 s.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Brakken::BrakkenApp;
using Status = BrakkenApp::eOnlineStatus;
using engine::NetworkReachability;

// The same relative path names the file in the overlay and fills m_VersionXML. The malformed
// message in the test below spells it out, so a change here needs the same change there.
constexpr const char* kVersionFile = "Configurations/Version.xml";

class VersionFile : public testing_support::WorldFixture {
protected:
    // A framework created on a version file of that text (none: no file); its build number, which
    // starts at `before`.
    int CreateOn(const std::optional<std::string>& xml, int before = 0) {
        testing_support::AssetsOverlay assets;
        if (xml)
            assets.Replace(kVersionFile, *xml);
        else
            assets.Remove(kVersionFile);
        engine::Application::SetAssetsPath(assets.Path());
        engine::GameObject* object = engine::GameObject::Create("BrakkenApp");
        // The object is inactive while the component is added, so the path and the starting number
        // are in place before SetActive(true) starts the component and the file is read.
        object->SetActive(false);
        auto* app = object->AddComponent<BrakkenApp>();
        app->m_VersionXML = kVersionFile;
        app->m_P4Version = before;
        object->SetActive(true);
        // The assets path goes back before the overlay is destroyed on return; otherwise later
        // cases would still look for their files there.
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        return app->GetP4Version();
    }
};

TEST_F(VersionFile, GivesTheBuildNumberOrKeepsTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> xml;
        int number;
        const char* logged;  // a line that must be written; null: none of the two below
    };
    const char* missing = "Unable to read Versions XML! Ensure this is assigned in the BrakkenApp component";
    const char* malformed = "The version file Configurations/Version.xml is not readable XML";
    // An element that is found but holds no usable number gives 0, not the 7 it started from:
    // "4x2" and 99999999999 both end at 0. Without a P4 under a Version root, or without readable
    // XML, the 7 stays. Blanks around the digits are allowed, as in " 42 ".
    const std::vector<Case> cases = {
        {"valid", "<?xml version=\"1.0\"?><Version><P4> 42 </P4></Version>", 42, nullptr},
        {"non-numeric", "<Version><P4>4x2</P4></Version>", 0, nullptr},
        {"overflowing", "<Version><P4>99999999999</P4></Version>", 0, nullptr},
        {"no P4: the number stays", "<Version><P5>3</P5></Version>", 7, nullptr},
        {"another root: the number stays", "<Build><P4>3</P4></Build>", 7, nullptr},
        {"malformed", "<Version><P4>3</Version>", 7, malformed},
        {"missing file", std::nullopt, 7, missing},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(CreateOn(c.xml, 7), c.number) << c.name;
        // This compares pointers, not text. It works because the table holds the variables
        // `missing` and `malformed` themselves; a literal written into a row would not be sure to
        // match.
        EXPECT_EQ(log.Contains(missing), c.logged == missing) << c.name;
        EXPECT_EQ(log.Contains(malformed), c.logged == malformed) << c.name;
    }
    EXPECT_EQ(CreateOn(std::nullopt), 0) << "a missing file leaves 0";
}

TEST_F(VersionFile, TheShippedFileIsRead) {
    std::string error;
    EXPECT_EQ(BrakkenApp::ReadP4Version(testing_support::AssetsOverlay().Original(kVersionFile), error), 1);
    EXPECT_EQ(error, "");
}

class Reachability : public testing_support::WorldFixture {};

TEST_F(Reachability, EachChangeIsRaisedEveryThreeSecondsWithWhetherTheAppWasOffline) {
    std::vector<std::pair<Status, bool>> raised;
    // The event is static and the lambda holds a reference to the local `raised`, so the token
    // must be unsubscribed before the test ends.
    const int token = BrakkenApp::OnReachabilityChanged().Subscribe([&](Status s, bool wasOffline) { raised.emplace_back(s, wasOffline); });
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto* app = engine::GameObject::Create("BrakkenApp")->AddComponent<BrakkenApp>();
    struct Step {
        NetworkReachability network;
        std::vector<std::pair<Status, bool>> raised;
        bool online;
    };
    // The flag tells the state before the change: Wi-Fi after no network gives true, while losing
    // the network after 3G gives false, because the app was online until then.
    const std::vector<Step> steps = {
        {NetworkReachability::NotReachable, {}, false},  // starting offline raises nothing
        {NetworkReachability::ReachableViaLocalAreaNetwork, {{Status::ONLINE_STATUS_WIFI, true}}, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, {}, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, {{Status::ONLINE_STATUS_3G, false}}, true},
        {NetworkReachability::NotReachable, {{Status::ONLINE_STATUS_NONE, false}}, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, {{Status::ONLINE_STATUS_3G, true}}, true},
    };
    // With checks at 3, 6 and 9 s, step 0 runs from 1.5 to 4.5 s: nothing may be raised by 2.5 s,
    // and the check at 3 s has run by 4.5 s. Each step lasts 1 + 2 = 3 s, so the half-way offset
    // holds for the later ones.
    RunSeconds(1.5);  // each step starts halfway between two checks
    for (std::size_t i = 0; i < steps.size(); ++i) {
        raised.clear();
        engine::Application::SetInternetReachability(steps[i].network);
        RunSeconds(1.0);
        EXPECT_TRUE(raised.empty()) << "step " << i << ": not before the next check";
        RunSeconds(2.0);
        EXPECT_EQ(raised, steps[i].raised) << "step " << i;
        EXPECT_EQ(app->IsOnline(), steps[i].online) << "step " << i;
    }
    BrakkenApp::OnReachabilityChanged().Unsubscribe(token);
}

}  // namespace
