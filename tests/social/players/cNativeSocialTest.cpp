// The agent registry: the no-op agent until one registers, one agent only, the actions that
// wait for it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "social/players/cNativeSocial.h"
#include "tests/social/players/SocialFixture.h"

namespace {

using namespace social_test;

// Derives from the manager base alone. ScoreAgent, in the manager tests, also derives from
// NoNativeSocialAgent and can register; this type has no agent part, so becomeAgent throws for it.
class NotAnAgent : public cNativeSocialManager {};

class NativeSocialTest : public SocialFixture {
protected:
    // Creating the component does not register it; the tests call becomeAgent themselves, so that
    // two agents can exist before either has registered.
    cGameCenterManager* MakeAgent(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<cGameCenterManager>();
    }
};

TEST_F(NativeSocialTest, BeforeAnyRegistrationTheNoOpAgentAnswers) {
    EXPECT_FALSE(cNativeSocial::AgentSet());
    // Agent() returns a reference, so callers can use it before any registration without a null
    // check; AgentSet() is the way to tell the no-op agent from a registered one.
    NativeSocialAgent& agent = cNativeSocial::Agent();
    EXPECT_EQ(agent.SocialName(), "(null)");
    EXPECT_EQ(agent.GetLeaderboardWithName("Main", false, cNativeSocialManager::eLeaderboardPlayerScope::COLLECTION_GLOBAL),
              nullptr);
    EXPECT_FALSE(agent.IsLoggedIn());
    EXPECT_FALSE(agent.IsBusy());
    // These two calls return nothing to compare. They pass by coming back without a crash or an
    // exception.
    agent.ShowLeaderboard("Main");
    agent.SubmitScore("Main", 5, 0);
}

TEST_F(NativeSocialTest, OneAgentRegistersAndASecondIsRefused) {
    cGameCenterManager* a = MakeAgent("A");
    cGameCenterManager* b = MakeAgent("B");
    a->becomeAgent();
    // Only a different agent is refused; registering the current one again is accepted.
    EXPECT_NO_THROW(a->becomeAgent());
    // A try block is used instead of EXPECT_THROW because the message is compared too. ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        b->becomeAgent();
        ADD_FAILURE() << "a second agent was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "More than 1 attempt to register an agent for native social network operations");
    }
    // The cast gives the address of the agent base inside the component, which is the address that
    // the registry's reference has.
    EXPECT_EQ(&cNativeSocial::Agent(), static_cast<NativeSocialAgent*>(a));
    EXPECT_EQ(cNativeSocial::Agent().SocialName(), "GameCenter");
    EXPECT_TRUE(cNativeSocial::AgentSet());

    // A component that is no agent, or none, cannot register.
    NotAnAgent* notAgent = engine::GameObject::Create("C")->AddComponent<NotAnAgent>();
    EXPECT_THROW(notAgent->becomeAgent(), std::invalid_argument);
    EXPECT_THROW(cNativeSocial::setAgent(nullptr), std::invalid_argument);
    // Neither failed attempt has displaced the first agent.
    EXPECT_EQ(&cNativeSocial::Agent(), static_cast<NativeSocialAgent*>(a));

    // Once the agent is gone, the no-op agent answers and another may register.
    engine::DestroyImmediate(&a->gameObject());
    EXPECT_FALSE(cNativeSocial::AgentSet());
    // The same component was refused above; that refusal leaves nothing behind that would block it
    // now.
    b->becomeAgent();
    EXPECT_EQ(&cNativeSocial::Agent(), static_cast<NativeSocialAgent*>(b));
}

TEST_F(NativeSocialTest, ActionsWaitForTheFirstAgentThenRunAtOnce) {
    std::vector<std::string> ran;
    // The action reads the agent when it runs, not when it is queued. The text "first GameCenter"
    // therefore shows that the registration is complete before the waiting actions start.
    cNativeSocial::DoAfterAgentIsSet([&] { ran.push_back("first " + cNativeSocial::Agent().SocialName()); });
    cNativeSocial::DoAfterAgentIsSet([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    MakeAgent("A")->becomeAgent();
    // Waiting actions run in the order they were queued, and inside becomeAgent, before it
    // returns.
    EXPECT_EQ(ran, (std::vector<std::string>{"first GameCenter", "second"}));
    cNativeSocial::DoAfterAgentIsSet([&] { ran.push_back("later"); });
    EXPECT_EQ(ran.back(), "later");
    // A world reset starts with the no-op agent and a waiting list again.
    engine::World::Get().Reset();
    EXPECT_FALSE(cNativeSocial::AgentSet());
    cNativeSocial::DoAfterAgentIsSet([&] { ran.push_back("after reset"); });
    // The newest entry is still "later", so the action queued after the reset is waiting and has
    // not run.
    EXPECT_EQ(ran.back(), "later");
}

}  // namespace
