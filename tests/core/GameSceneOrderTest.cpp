// The game scene as content: it loads, and its execution-order table puts the save data
// manager's first frame before the readers of the player record, and the UI manager's
// before the game manager's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using engine::ComponentRegistry;
using engine::World;

namespace {

class GameScene : public testing_support::WorldFixture {
protected:
    static int Order(const char* type) {
        const engine::ComponentType* t = ComponentRegistry::Find(type);
        EXPECT_NE(t, nullptr) << type << " is not a registered component type";
        return World::Get().ExecutionOrder(t);
    }
    // The scene holds at least one component of the type.
    static bool InScene(const char* type) {
        for (engine::GameObject* root : World::Get().activeScene().GetRootGameObjects()) {
            std::vector<engine::GameObject*> stack{root};
            while (!stack.empty()) {
                engine::GameObject* g = stack.back();
                stack.pop_back();
                for (const auto& c : g->components())
                    if (c->TypeName() == type) return true;
                for (engine::Transform* child : g->transform().children()) stack.push_back(&child->gameObject());
            }
        }
        return false;
    }
};

}  // namespace

TEST_F(GameScene, ExecutionOrderPutsTheSaveLoadAndThePagesBeforeTheGameManager) {
    ASSERT_TRUE(World::Get().LoadScene("Main"));
    RunFrames(1);  // the order table is read at the first frame

    for (const char* type : {"cSaveDataManager", "cUIManager", "cGameManager", "cTweakablesManager", "cCDNManager"})
        EXPECT_TRUE(InScene(type)) << type;

    const int save = Order("cSaveDataManager");
    EXPECT_LT(save, Order("cGameManager"));
    EXPECT_LT(Order("cUIManager"), Order("cGameManager"));
    // The other readers of the record at their first frame come after the load too.
    for (const char* reader : {"cTweakablesManager", "cCDNManager", "cUIManager", "cTitleScreen", "cMetagameManager",
                               "cSocialPlayerManager", "cSDKManager", "cQualityManager"})
        EXPECT_LT(save, Order(reader)) << reader;
    // Nothing in the scene runs its first frame before the save data manager.
    for (const engine::ComponentType* t : ComponentRegistry::All()) {
        if (t->name != "cSaveDataManager" && InScene(t->name.c_str())) {
            EXPECT_LT(save, World::Get().ExecutionOrder(t)) << t->name;
        }
    }
}

TEST_F(GameScene, LoadsWithoutErrors) {
    testing_support::LogCapture log;
    ASSERT_TRUE(World::Get().LoadScene("Main"));
    RunFrames(3);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
    EXPECT_TRUE(log.Lines(engine::LogType::Exception).empty())
        << ::testing::PrintToString(log.Lines(engine::LogType::Exception));
}
