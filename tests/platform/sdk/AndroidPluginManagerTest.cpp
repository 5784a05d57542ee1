// The SDK layer's named Java objects: fetched from the activity once, stored, called, removed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/java/FakeActivity.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"
#include "platform/sdk/AndroidPluginManager.h"
#include "platform/sdk/BuildConfig.h"
#include "tests/support/WorldFixture.h"

namespace {

using Velmora::Sdk::AndroidPluginManager;
using Args = std::span<const engine::JavaValue>;

// The activity hands out a new com.example.Tool on each getTool call and getterCalls counts those
// calls, so a test can tell a stored object from one fetched again.
class PluginManager : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::JavaRuntime::Define("com.example.Tool")
            .AddMethod("answer", "()I", [](const engine::JavaObject&, Args) { return engine::JavaValue(std::int32_t{42}); })
            .AddMethod("codes", "()[B", [](const engine::JavaObject&, Args) { return engine::JavaValue(std::vector<std::uint8_t>{1, 2}); })
            .AddStaticMethod("version", "()Ljava/lang/String;", [](const engine::JavaObject&, Args) { return engine::JavaValue("1.0"); });
        engine::JavaRuntime::Define(engine::FakeActivity::ActivityClass)
            .AddMethod("getTool", "()Lcom/example/Tool;", [this](const engine::JavaObject&, Args) {
                ++getterCalls;
                return engine::JavaValue(engine::JavaClass("com.example.Tool").New());
            });
    }
    int getterCalls = 0;
};

TEST_F(PluginManager, AnActivityObjectIsFetchedOnceAndThenReused) {
    AndroidPluginManager& plugins = AndroidPluginManager::Instance();
    EXPECT_EQ(plugins.CallAnActivityRef<std::int32_t>("getTool", "answer"), 42);
    EXPECT_EQ(plugins.CallAnActivityRef<std::int32_t>("getTool", "answer"), 42);
    EXPECT_EQ(getterCalls, 1);
    // The array form shares the stored object with CallAnActivityRef: codes runs on the tool
    // already fetched for answer, so the getter count stays at 1.
    EXPECT_EQ(plugins.CallAnActivityRefGetArray<std::vector<std::uint8_t>>("getTool", "codes"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(getterCalls, 1);
}

TEST_F(PluginManager, StoredObjectsAreCalledUntilRemovedAndAnIdIsStoredOnce) {
    AndroidPluginManager& plugins = AndroidPluginManager::Instance();
    plugins.AddNewObject("com.example.Tool");
    // The class name is also the id, so a second add under it throws instead of replacing the
    // stored object.
    EXPECT_THROW(plugins.AddNewObject("com.example.Tool"), std::invalid_argument);
    EXPECT_EQ(plugins.CallMethod<std::int32_t>("com.example.Tool", "answer"), 42);
    EXPECT_EQ(plugins.CallStaticMethod<std::string>("com.example.Tool", "version"), "1.0");
    plugins.RemoveObject("com.example.Tool");
    // Calls on an id that is no longer stored do not throw: they give the default of the asked
    // type, 0 for the integer and an empty string for the static version call.
    EXPECT_EQ(plugins.CallMethod<std::int32_t>("com.example.Tool", "answer"), 0);
    EXPECT_EQ(plugins.CallStaticMethod<std::string>("com.example.Tool", "version"), "");
    // CallDirect works from the class name without a stored object, which is why it still answers
    // 42 after the removal; the empty list below shows that it stores nothing either.
    EXPECT_EQ(plugins.CallDirect<std::int32_t>("com.example.Tool", "answer"), 42);
    EXPECT_TRUE(plugins.ObjectList.empty());
    static_assert(Velmora::Util::BuildConfig::IsRelease && !Velmora::Util::BuildConfig::IsDevel);
}

}  // namespace
