// The version file, the version questions and the update query of AppInfo.
#include <gtest/gtest.h>

#include "engine/network/Http.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/update/UpdateFixture.h"
#include "update/controller/AppInfo.h"

namespace update_test {
namespace {

// AppInfo is a singleton with static parts, so the tests must mind its life cycle: StartRun or
// Init creates it, and Release has to come before another Init. Its requests are coroutines that
// run on the screen, so anything using RunRequest needs StartRun first. Tests of the version file
// alone call Init directly.
class AppInfoTest : public UpdateFixture {
protected:
    // Runs a request routine of AppInfo on the screen until its callback came.
    template <class MakeRoutine>
    void RunRequest(MakeRoutine make, bool* done) {
        // The callback must set the flag behind done, as that alone ends the wait. If it never
        // does, the assertion leaves only this helper, and the caller goes on with its placeholder
        // text.
        m_Updater->StartCoroutine(make());
        ASSERT_TRUE(RunUntil([done] { return *done; }));
    }

    // GetRemoteConfig's error (the reply is set before).
    std::string RemoteConfigError() {
        // An empty string means success, so the placeholder has to be something else to expose a
        // callback that never came.
        std::string error = "<no answer>";
        bool done = false;
        RunRequest([&] { return AppInfo::Instance().GetRemoteConfig([&](std::string e) { error = e, done = true; }); }, &done);
        return error;
    }
};

TEST_F(AppInfoTest, VersionsCompareNumberByNumber) {
    StartRun();
    AppInfo& app = AppInfo::Instance();
    // Parts are compared as numbers from the left: 1.10 beats 1.9 because 10 > 9, and 1.2.1 loses
    // to 1.3 at the second part, whatever follows. A missing part counts 0, so 1.2 equals 1.2.0. A
    // full update needs a higher first number, as from 1.9.9 to 2.0.
    const struct {
        const char* remote;
        const char* local;
        bool needUpdate;
        bool fullUpdate;
    } cases[] = {
        {"1.10", "1.9", true, false},  {"1.2", "1.2.0", false, false}, {"2.0", "1.9.9", true, true},
        {"1.2.1", "1.3", false, false}, {"2.0", "1.9", true, true},     {"1.9", "1.2", true, false},
        {"1.0.1", "1.0", true, false},  {"1.x", "1.0", false, false},   // a part that is no number counts 0
        {"0.0", "0.1", false, false},
    };
    for (const auto& c : cases) {
        app.remoteVerCfg.verName = c.remote;
        app.versionName = c.local;
        EXPECT_EQ(app.IsNeedUpdate(), c.needUpdate) << c.remote << " against " << c.local;
        EXPECT_EQ(app.IsFullUpdate(), c.fullUpdate) << c.remote << " against " << c.local;
    }
    // The blanks around the local hash must not count as a difference.
    app.dllMD5Hash = " abc ";
    AppInfo::RemoteDllMD5Hash = "abc";
    EXPECT_FALSE(app.IsNeedUpdateDll());
    AppInfo::RemoteDllMD5Hash = "ABC";  // an exact comparison
    EXPECT_TRUE(app.IsNeedUpdateDll());
}

TEST_F(AppInfoTest, TheVersionFileIsReadFromThePersistentFolderElseTheShippedOne) {
    // The rows cover a file in P winning over S, a single field, blanks and a surplus third field,
    // and a leading UTF-8 byte order mark. That last literal is split because the hex escape would
    // otherwise take in the "1" that follows it.
    const struct {
        const char* persistent;  // nullptr: no file in P
        const char* shipped;
        const char* versionName;
        const char* md5;
    } cases[] = {
        {"1.2,abc\n", "9.9,zzz\n", "1.2", "abc"},
        {"1.3", "9.9,zzz\n", "1.3", "none"},  // one field: the MD5 texts stay "none"
        {nullptr, " 2.0 , def ,extra\n", "2.0", "def"},
        {"\xEF\xBB\xBF" "1.4,bom\n", "", "1.4", "bom"},
    };
    for (const auto& c : cases) {
        // Clears what the row before wrote; the third row depends on P holding no file.
        std::filesystem::remove_all(P());
        if (c.persistent) WriteFile(P() / "ver", c.persistent);
        Ship("ver", c.shipped);
        // Init throws while an instance exists. The static remote hash must start afresh as well:
        // the second row expects "none" right after the first one read "abc".
        AppInfo::Release();
        AppInfo::Init();
        EXPECT_EQ(AppInfo::Instance().versionName, c.versionName) << c.versionName;
        EXPECT_EQ(AppInfo::Instance().dllMD5Hash, c.md5) << c.versionName;
        EXPECT_EQ(AppInfo::RemoteDllMD5Hash, c.md5) << c.versionName;
    }
}

TEST_F(AppInfoTest, AMissingVersionFileKeepsTheDefaultsAndSaysSo) {
    // Removing a file that does not exist is no error, so this works whether or not one was
    // shipped before.
    std::filesystem::remove(S() / "ver");
    testing_support::LogCapture log;
    AppInfo::Init();  // neither P nor S holds "ver"
    EXPECT_EQ(AppInfo::Instance().versionName, "0.1");
    EXPECT_EQ(AppInfo::Instance().dllMD5Hash, "none");
    EXPECT_EQ(log.Lines(engine::LogType::Error), (std::vector<std::string>{"serious error! cann't find ver!"}));

    // With updates off nothing is read at all.
    Ship("ver", "3.0,abc\n");
    // Init must run again to show that it skips the file: S now holds 3.0, yet the version stays
    // at the default 0.1.
    AppInfo::Release();
    UpdateManager::SetDisableUpdateForTests(true);
    AppInfo::Init();
    EXPECT_EQ(AppInfo::Instance().versionName, "0.1");
    EXPECT_EQ(AppInfo::RemoteDllMD5Hash, "none");
}

TEST_F(AppInfoTest, SaveLocalVerLeavesExactlyOneLine) {
    AppInfo::Init();
    // The old content is longer than the new line, so writing over it without cutting the file
    // would leave a tail behind.
    WriteFile(P() / "ver", "0.9,old-and-much-longer-text,more\nsecond line\n");
    AppInfo::Instance().dllMD5Hash = "0123456789abcdef0123456789abcdef";
    std::string error;
    // The folder is passed with its final "/" and the version as an argument, while the hash comes
    // from the instance.
    ASSERT_TRUE(AppInfo::SaveLocalVer(P().string() + "/", "1.1", error)) << error;
    EXPECT_EQ(ReadFile(P() / "ver"), "1.1,0123456789abcdef0123456789abcdef\n");
}

TEST_F(AppInfoTest, TheSingletonSaysHowItIsMeantToBeUsed) {
    try {
        // StartRun is left out on purpose, since it would create the instance whose absence is
        // tested.
        AppInfo::Instance();
        ADD_FAILURE() << "no instance yet";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "UpdateBehaviour never use, need to be extends and add by component");
    }
    AppInfo::Init();
    try {
        AppInfo::Init();
        ADD_FAILURE() << "a second instance";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "AppInfo is singleton, use AppInfo.Instance to get instance.");
    }
}

TEST_F(AppInfoTest, TheQueryCarriesTheChannelsIdsAndTheVersionEncoded) {
    StartRun();
    // The blank, "&" and "=" would break up the query if they went out as they are; encoded, they
    // stay inside the one version parameter.
    AppInfo::Instance().versionName = "1.0 beta&x=1";
    EXPECT_EQ(AppInfo::Instance().UpdateQueryUrl(),
              m_Server.Url("/v2/games/updates?app_id=9&platform_id=6&version=1.0%20beta%26x%3D1"));
    Publish("config", R"({"verName": "1.5", "type": "1"})");
    EXPECT_EQ(RemoteConfigError(), "");
    // UpdateQueryUrl only shows the text that is built; this shows what reached the server.
    EXPECT_EQ(LastQuery(), "/v2/games/updates?app_id=9&platform_id=6&version=1.0%20beta%26x%3D1");
    // The reply names the base without a final "/", and it is stored with one so that file names
    // can be appended directly.
    EXPECT_EQ(AppInfo::Instance().RemoteResUrl, RemoteBase() + "/");
    const AppInfo::RemoteVerCfg& config = AppInfo::Instance().remoteVerCfg;
    EXPECT_EQ(config.verName, "1.5");
    EXPECT_EQ(config.type, "1");
    EXPECT_EQ(config.fullVer, "0.0");  // absent: the defaults
    EXPECT_EQ(config.ext, "null");
}

TEST_F(AppInfoTest, RepliesWithoutAnAddressMeanNoUpdate) {
    StartRun();
    // An empty reply is a valid answer: no error, the remote version stays at 0.0 and no address
    // is set. A 404, below, is reported as an error.
    SetQueryReply(200, "");
    EXPECT_EQ(RemoteConfigError(), "");
    EXPECT_EQ(AppInfo::Instance().remoteVerCfg.verName, "0.0");
    EXPECT_EQ(AppInfo::Instance().RemoteResUrl, "");

    SetQueryReply(404, "missing");
    EXPECT_EQ(RemoteConfigError(), "GET responseCode=404");

    // An address is not enough: it must be https.
    SetQueryReply(200, "http://127.0.0.1:1/files");
    EXPECT_EQ(RemoteConfigError(), "the update address is not https: http://127.0.0.1:1/files");
    EXPECT_EQ(AppInfo::Instance().RemoteResUrl, "");
    // None of the replies so far may have led to a request for the config.
    EXPECT_EQ(Gets("config"), 0);

    // The address is valid again, so the error that follows can only come from the config's
    // content.
    SetQueryReply(200, RemoteBase());
    Publish("config", "{not json");
    EXPECT_EQ(RemoteConfigError(), "the remote config is not a JSON object");
}

TEST_F(AppInfoTest, ASlowAnswerTimesOutAfterFiveSecondsOfGameTimeAndIsAborted) {
    StartRun();
    // The handler is held until Release, so the request can end only by its own timeout.
    m_Server.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        m_Server.Hold();
        res.set_content("late", "text/plain");
    });
    int answers = 0;
    std::string error;
    double answeredAt = 0.0;
    // Measured in game time, the clock the timeout runs on, so the speed of the machine does not
    // move the limits.
    const double started = engine::Time::time();
    m_Updater->StartCoroutine(AppInfo::GetRemote(m_Server.Url("/slow"), [&](std::string e, std::string) {
        ++answers;
        error = e;
        answeredAt = engine::Time::time();
    }));
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    EXPECT_EQ(error, "GET TimeOut");
    EXPECT_GE(answeredAt - started, 5.0);
    // The 0.1 seconds leave room for the frame in which the timeout is noticed.
    EXPECT_LT(answeredAt - started, 5.1);
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);  // aborted, not left running
    // Lets the held handler finish. The frames after it would bring out a second callback if the
    // late reply still got through.
    m_Server.Release();
    RunFrames(30);
    EXPECT_EQ(answers, 1);
}

TEST_F(AppInfoTest, TheRemoteLibraryHashMustBeOneThatNamesAFile) {
    StartRun();
    // Set by hand because no configuration is fetched here; the final "/" is needed as the file
    // name is appended to it.
    AppInfo::Instance().RemoteResUrl = RemoteBase() + "/";
    // A valid hash is kept in the case it was sent in, and "none" is accepted too. A path in place
    // of a hash is refused, and the value held before stays.
    const struct {
        const char* ver;
        const char* error;
        const char* hash;
    } cases[] = {
        {"1.1,0123456789ABCDEF0123456789abcdef\n", "", "0123456789ABCDEF0123456789abcdef"},
        {"1.1,none\n", "", "none"},
        {"1.1\n", "", "none"},  // no second field: unchanged
        {"1.1,../../lib\n", "the library hash of the remote ver is not 32 hexadecimal digits: \"../../lib\"", "none"},
    };
    for (const auto& c : cases) {
        // Reset for each row, or the hash accepted in the first would still be there in the third,
        // which expects the value to be unchanged.
        AppInfo::RemoteDllMD5Hash = "none";
        Publish("ver", c.ver);
        std::string error = "<no answer>";
        bool done = false;
        RunRequest([&] { return AppInfo::Instance().GetRemoteDllMD5Hash([&](std::string e) { error = e, done = true; }); }, &done);
        EXPECT_EQ(error, c.error) << c.ver;
        EXPECT_EQ(AppInfo::RemoteDllMD5Hash, c.hash) << c.ver;
    }
}

}  // namespace
}  // namespace update_test
