// The built-in application configuration ("Configurations/AppConfiguration"): a file that is
// missing, empty or not a JSON object leaves the game without a configuration (every reader takes
// its own default), and says so naming the file and, for a text that is no JSON, the place.
#include <gtest/gtest.h>

#include "engine/objects/Application.h"
#include "engine/objects/Resources.h"
#include "platform/sdk/cSDKManager.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

class AppConfigurationFile : public testing_support::WorldFixture {
protected:
    void TearDown() override {
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        engine::Resources::ClearCache();
        WorldFixture::TearDown();
    }
};

TEST_F(AppConfigurationFile, AFileThatIsNoConfigurationIsReportedAndGivesNone) {
    struct Case {
        const char* text;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, "Configurations/AppConfiguration: the file is missing; there is no app configuration and its readers use their defaults"},
        {"", "Configurations/AppConfiguration: not readable as JSON (line 1, column 1: syntax error while parsing value - unexpected "
             "end of input; expected '[', '{', or a literal); there is no app configuration"},
        {"{\"iMC\": {\"mRT\": 3,}}", "Configurations/AppConfiguration: not readable as JSON (line 1, column 19: syntax error while "
                                     "parsing object key - unexpected '}'; expected string literal); there is no app configuration"},
        {"[1, 2]", "Configurations/AppConfiguration: expected an object; there is no app configuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        testing_support::AssetsOverlay assets;
        if (c.text) assets.Replace("Configurations/AppConfiguration.json", c.text);
        else assets.Remove("Configurations/AppConfiguration.json");
        engine::Application::SetAssetsPath(assets.Path());
        testing_support::LogCapture log;
        cSDKManager sdk;
        EXPECT_TRUE(sdk.SuperimposeApplicationConfig().is_null());
        EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{c.logged});
    }
    engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
    testing_support::LogCapture log;
    EXPECT_TRUE(cSDKManager().SuperimposeApplicationConfig().is_object());
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

}  // namespace
