// The channel information's start-up read (init) from the edition's Android host stand-in, and
// the host calls on the running activity.
#include <gtest/gtest.h>

#include <optional>

#include "engine/java/FakeActivity.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "platform/sdk/VmSDK.h"
#include "publisher/channel/AndroidManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::JavaValue;

// Plays the Java side that ChannelInfo reads: Host registers static methods under the edition's
// bridge class name, and the two counters tell how often the channel and the version were asked
// for. The lambdas capture this, so the definitions must not be called once the fixture is gone.
class ChannelInfoInit : public testing_support::WorldFixture {
protected:
    // The host's answers; none: the method throws.
    void Host(std::optional<std::string> version) {
        // Kept in the member because the getVersion lambda reads it when it is called, after the
        // parameter is gone.
        m_Version = std::move(version);
        engine::JavaRuntime::Define(VmSDK::EditionBridgeClassName())
            .AddStaticMethod("getChannel", "()Ljava/lang/String;",
                             [this](auto&, auto) {
                                 ++m_ChannelAsks;
                                 return JavaValue(std::string("oppo|46001"));
                             })
            .AddStaticMethod("getPhoneBang", "()Ljava/lang/String;", [](auto&, auto) { return JavaValue(std::string()); })
            .AddStaticMethod("getVersion", "()Ljava/lang/String;", [this](auto&, auto) {
                // Counted before the throw, so a failed ask counts as well.
                ++m_VersionAsks;
                if (!m_Version) throw engine::JavaException("java.lang.IllegalStateException", "no build kind");
                return JavaValue(*m_Version);
            });
    }
    std::optional<std::string> m_Version;
    int m_ChannelAsks = 0;
    int m_VersionAsks = 0;
};

// One answer of getVersion and what init makes of it. No answer and an empty answer are different
// cases: both end as V_Release, but the first throws and must leave a log line.
struct BuildKindCase {
    const char* name;
    std::optional<std::string> answer;
    VERSION expected;
    bool yellowLine;
};

class ChannelInfoBuildKind : public ChannelInfoInit, public testing::WithParamInterface<BuildKindCase> {};

// The match is exact: "debug" gives V_Debug, while "Debug" with a capital falls to V_Release like
// any other text. A throwing getVersion must not stop init either, so BInit and the channel are
// checked in that case too.
TEST_P(ChannelInfoBuildKind, OnlyDebugIsADebugBuild) {
    const BuildKindCase& c = GetParam();
    Host(c.answer);
    testing_support::LogCapture log;
    ChannelInfo& info = ChannelInfo::INSTANCE();
    EXPECT_FALSE(info.BInit());
    info.init();
    EXPECT_TRUE(info.BInit());
    EXPECT_EQ(info.MVERSION(), c.expected);
    EXPECT_EQ(info.MChannel(), MC::M_oppo);
    // The text ends with the exception class and message thrown in Host, so the two must be
    // changed together.
    EXPECT_EQ(log.Count("<color=yellow>调用getVersion出错===java.lang.IllegalStateException: no build kind"), c.yellowLine ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChannelInfoBuildKind,
    testing::Values(BuildKindCase{"Debug", "debug", VERSION::V_Debug, false},
                    BuildKindCase{"Release", "release", VERSION::V_Release, false},
                    BuildKindCase{"Empty", "", VERSION::V_Release, false},
                    BuildKindCase{"Other", "Debug", VERSION::V_Release, false},
                    BuildKindCase{"Throws", std::nullopt, VERSION::V_Release, true}),
    [](const testing::TestParamInfo<BuildKindCase>& info) { return std::string(info.param.name); });

TEST_F(ChannelInfoInit, InitAsksOncePerRunAndAResetIsANewRun) {
    Host("debug");
    ChannelInfo& info = ChannelInfo::INSTANCE();
    EXPECT_EQ(info.MChannel(), MC::M_oppo);  // read before init: not asked again
    info.init();
    info.init();
    // One ask in all from three chances: the MChannel read above and the two init calls.
    EXPECT_EQ(m_ChannelAsks, 1);
    EXPECT_EQ(m_VersionAsks, 1);
    // The reference stays in use across the reset, but what it reports goes back to the defaults:
    // V_Release, although the host had said debug.
    engine::World::Get().Reset();
    EXPECT_FALSE(info.BInit());
    EXPECT_EQ(info.MVERSION(), VERSION::V_Release);
    info.init();  // no host after the reset: the defaults
    EXPECT_TRUE(info.BInit());
    EXPECT_EQ(info.MChannel(), MC::M_normal);
}

TEST_F(ChannelInfoInit, TheRestartRequestReachesTheRunningActivity) {
    AndroidManager::Instance().ActivityCall("onRestartGame", {JavaValue(std::string("DontMove"))});
    AndroidManager::Instance().ActivityCall("onRestartGame", {JavaValue(std::string("Move"))});
    EXPECT_EQ(engine::FakeActivity::RestartGameCalls(), (std::vector<std::string>{"DontMove", "Move"}));
    // Java failures reach the caller.
    EXPECT_THROW(AndroidManager::Instance().ActivityCall("noSuchHostCall"), engine::JavaException);
    // Taking the class away makes the activity lookup fail, a different failure from the unknown
    // method above. It is caught by hand because the message is checked as well as the type.
    engine::JavaRuntime::Remove(engine::JavaRuntime::PlayerClassName);
    try {
        AndroidManager::Instance().ActivityCall("onRestartGame", {JavaValue(std::string("Move"))});
        ADD_FAILURE() << "no exception without the player class";
    } catch (const engine::JavaException& e) {
        EXPECT_EQ(e.message(), "ActivityClass not null");
    }
    // The failed calls added nothing: these are still the two from the start.
    EXPECT_EQ(engine::FakeActivity::RestartGameCalls().size(), 2u);
}

}  // namespace
