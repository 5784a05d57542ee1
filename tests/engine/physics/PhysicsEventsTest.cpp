// Contact events: who receives them, in what order, and what switching objects off, pooling
// and destroying them mid-contact does; the layer matrix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// Tests run without gravity unless they set it themselves, so a body keeps the velocity it is
// given. ContactRecorders append lines of the form Receiver.Event(Other) to the shared Events()
// list, and comparing whole lists checks the order, the receivers and the absence of extra events
// at once. A step is 0.02 s, so 10 units per second is 0.2 per step.
class PhysicsEvents : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Physics::setGravity({});
    }
    // A racer as the race builds one: the body on the root, its capsule on a child.
    GameObject* Racer(const std::string& name, Vector3 at, const std::string& layer = "Player") {
        // Recorders sit on both the root and the hull, so one contact with a racer logs two lines
        // on its side: the hull that owns the collider, then the root that owns the body.
        GameObject* root = Node(name, at, layer);
        root->AddComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotation);
        root->AddComponent<ContactRecorder>();
        GameObject* hull = Node(name + "Hull", {0, 0, 0}, layer, &root->transform());
        hull->AddComponent<CapsuleCollider>();
        hull->AddComponent<ContactRecorder>();
        return root;
    }
    GameObject* Coin(const std::string& name, Vector3 at) {
        GameObject* c = Box(name, at, {1, 1, 1}, "Coins", true);
        c->AddComponent<ContactRecorder>();
        return c;
    }
};

TEST_F(PhysicsEvents, ABodyPassingATriggerGetsOneEnterAndOneExitOnBothSidesAndOnItsBodyObject) {
    Coin("Coin", {0, 0, 3});
    GameObject* racer = Racer("Racer", {0, 0, 0});
    BodyOf(racer).setVelocity({0, 0, 10});
    // 100 steps carry the racer to about z 20, well past the coin's far face at 3.5, so the enter
    // and the exit both fall inside the run.
    Steps(100);
    // Pairs go by creation: the coin was made first, so its side hears first; on the racer's
    // side the collider's own object hears before the body's object.
    EXPECT_EQ(Events(), (Lines{"Coin.TriggerEnter(RacerHull)", "RacerHull.TriggerEnter(Coin)", "Racer.TriggerEnter(Coin)",
                               "Coin.TriggerExit(RacerHull)", "RacerHull.TriggerExit(Coin)", "Racer.TriggerExit(Coin)"}));
}

TEST_F(PhysicsEvents, AStaticTriggerMovedFarAlongTheTrackIsMetAndCastAtWhereItNowIs) {
    GameObject* coin = Coin("Coin", {0, 0, 3});
    GameObject* racer = Racer("Racer", {0, 0, 100});
    // The ray starts at y 5 and reaches down to y -5. Triggers are asked for explicitly because
    // the coin is one, and the name check keeps a hit on the racer from counting as the coin.
    auto castDown = [](float z) {
        RaycastHit hit;
        return Physics::Raycast({0, 5, z}, {0, -1, 0}, hit, 10, Physics::AllLayers, QueryTriggerInteraction::Collide) &&
               hit.collider->gameObject().name() == "Coin";
    };
    Steps(150);  // the racer has come to rest and fallen asleep
    ASSERT_TRUE(BodyOf(racer).IsSleeping());
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(castDown(3));
    // The coin now spans z 100 to 101 and so overlaps the racer at z 100. The racer is asleep and
    // the coin has no body, so nothing but the changed transform can bring about this contact.
    coin->transform().setPosition({0, 0, 100.5f});
    Steps(2);
    EXPECT_EQ(Events(), (Lines{"Coin.TriggerEnter(RacerHull)", "RacerHull.TriggerEnter(Coin)", "Racer.TriggerEnter(Coin)"}));
    EXPECT_FALSE(castDown(3));
    EXPECT_TRUE(castDown(100.5f));
    Events().clear();
    // Moving the trigger away must end the contact as well, again without the racer moving. The
    // two rays then check that queries follow the coin to its new place and find nothing at the
    // old one.
    coin->transform().setPosition({0, 0, -50});
    Steps(2);
    EXPECT_EQ(Events(), (Lines{"Coin.TriggerExit(RacerHull)", "RacerHull.TriggerExit(Coin)", "Racer.TriggerExit(Coin)"}));
    EXPECT_TRUE(castDown(-50));
    EXPECT_FALSE(castDown(100.5f));
}

TEST_F(PhysicsEvents, TheOtherColliderOfAnEventLeadsToItsTagLayerBoundsNameAndParents) {
    GameObject* hazard = Node("BARREL_01", {0, 0, 4});
    GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 1}, "Default", true, &hazard->transform());
    volume->setTag("Collision_Indestructable");
    GameObject* racer = Racer("Racer", {0, 0, 0});
    BodyOf(racer).setVelocity({0, 0, 10});
    std::string seen;
    // The facts are read inside the callback, as game code would read them. The exit is skipped,
    // so the string describes the collider as it was on entering.
    racer->GetComponent<ContactRecorder>()->onTrigger = [&](Collider& other, bool enter) {
        if (!enter) return;
        Bounds b = other.bounds();
        seen = other.gameObject().tag() + " " + std::to_string(other.gameObject().layer()) + " " +
               other.transform().parent()->gameObject().name() + " " + std::to_string(b.min().x) + ".." +
               std::to_string(b.max().x) + " " + (other.attachedRigidbody() ? "body" : "static");
    };
    Steps(30);
    // Layer 0 is the volume's Default layer. The volume is 2 wide and centred on x 0, which gives
    // bounds of -1 to 1, and with no Rigidbody on it or its parent it reports static.
    EXPECT_EQ(seen, "Collision_Indestructable 0 BARREL_01 -1.000000..1.000000 static");
}

TEST_F(PhysicsEvents, AKinematicBodyMovedByItsTransformMeetsTriggersButNoStaticSolid) {
    Coin("Coin", {0, 0, 3});
    Box("Wall", {0, 0, 6}, {4, 4, 1})->AddComponent<ContactRecorder>();
    // A magnet: a trigger box on a kinematic body of its own, carried by moving its transform.
    GameObject* magnet = Box("Magnet", {0, 0, 0}, {1, 1, 1}, "Default", true);
    magnet->AddComponent<Rigidbody>()->setIsKinematic(true);
    magnet->AddComponent<ContactRecorder>();
    // A kinematic solid box carried the same way.
    GameObject* carried = Box("Carried", {0, 0, 0}, {1, 1, 1}, "Default");
    carried->AddComponent<Rigidbody>()->setIsKinematic(true);
    carried->AddComponent<ContactRecorder>();
    // Each move is 0.25, smaller than the boxes, so no overlap is jumped over. The magnet, half a
    // unit deep either way, touches the coin between z 2 and 4 and the wall between 5 and 7, so
    // the first contact ends before the second begins.
    for (int i = 1; i <= 40; ++i) {
        magnet->transform().setPosition({0, 0, i * 0.25f});
        carried->transform().setPosition({0, 1.5f, i * 0.25f});  // through the wall, above the coin
        Steps(1);
    }
    EXPECT_EQ(magnet->transform().position().z, 10.0f);  // kinematic: the physics never moves it
    // The wall is solid, yet it hears trigger events because the magnet is one. Carried passes
    // through the wall as well but appears nowhere: a kinematic solid against a static solid
    // raises no event. At y 1.5 it spans 1 to 2 and so clears the coin and the magnet, which both
    // end at 0.5.
    Lines expected{"Coin.TriggerEnter(Magnet)", "Magnet.TriggerEnter(Coin)", "Coin.TriggerExit(Magnet)",
                   "Magnet.TriggerExit(Coin)", "Wall.TriggerEnter(Magnet)", "Magnet.TriggerEnter(Wall)",
                   "Wall.TriggerExit(Magnet)", "Magnet.TriggerExit(Wall)"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(PhysicsEvents, SwitchingAColliderOffMidContactEndsItWithoutAnExitAndTheNextActivationEntersAfresh) {
    // Three ways to take the coin's collider out of play and bring it back. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*off)(GameObject*);
        void (*on)(GameObject*);
    } cases[] = {
        {"deactivated object (a pooled coin returned)", [](GameObject* g) { g->SetActive(false); },
         [](GameObject* g) { g->SetActive(true); }},
        {"disabled collider", [](GameObject* g) { g->GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject* g) { g->GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"deactivated parent", [](GameObject* g) { g->transform().parent()->gameObject().SetActive(false); },
         [](GameObject* g) { g->transform().parent()->gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        World::Get().SetDeterministic(true, 0.02f);
        Physics::setGravity({});
        // The event list outlives a world reset, so lines from the previous case have to be
        // cleared here.
        Events().clear();
        // The holder exists for the last case, where the parent is switched off and the coin's own
        // active flag stays untouched.
        GameObject* holder = Node("Holder", {0, 0, 0});
        GameObject* coin = Box("Coin", {0, 0, 0}, {1, 1, 1}, "Coins", true, &holder->transform());
        coin->AddComponent<ContactRecorder>();
        Racer("Racer", {0, 0, 0});  // sits inside the coin
        Steps(2);
        // One enter gives three lines: the coin, the hull and the racer's root. The second step
        // adds none, since a lasting contact does not enter again.
        EXPECT_EQ(Events().size(), 3u);
        Events().clear();
        // The racer does not move while the coin is off, so the two still overlap when it comes
        // back and a single step is enough for a new enter.
        c.off(coin);
        Steps(5);
        EXPECT_TRUE(Events().empty());
        c.on(coin);
        Steps(1);
        EXPECT_EQ(Events(), (Lines{"Coin.TriggerEnter(RacerHull)", "RacerHull.TriggerEnter(Coin)", "Racer.TriggerEnter(Coin)"}));
    }
}

TEST_F(PhysicsEvents, AColliderDestroyedMidContactRaisesNothingLater) {
    GameObject* coin = Coin("Coin", {0, 0, 0});
    GameObject* racer = Racer("Racer", {0, 0, 0});
    Steps(1);
    Events().clear();
    Destroy(coin);
    Steps(5);
    EXPECT_TRUE(Events().empty());
    // The racer's side too: its hull destroyed while it sits in a new coin.
    Coin("Coin2", {0, 0, 0});
    Steps(1);
    Events().clear();
    // Just the collider component goes. The recorders on the hull, the root and the coin are still
    // there to hear an exit, so the empty list means that none was raised.
    DestroyImmediate(racer->transform().GetChild(0)->gameObject().GetComponent<CapsuleCollider>());
    Steps(5);
    EXPECT_TRUE(Events().empty());
}

TEST_F(PhysicsEvents, AHandlerThatDeactivatesDestroysOrSpawnsNeverBreaksTheWalk) {
    // The racer is made first, so its side of each pair hears first; its collector takes the
    // coin out, which ends that event: the later receivers of the same pair hear nothing.
    GameObject* racer = Racer("Racer", {0, 0, 0});
    std::vector<GameObject*> coins;
    for (int i = 0; i < 3; ++i) coins.push_back(Coin("Coin" + std::to_string(i), {0, 0, 0}));
    int spawned = 0;
    // GetComponent returns the first recorder, so the collector runs before the second recorder
    // added below. That one has no callback and merely shows whether the event went on after the
    // collector acted.
    racer->GetComponent<ContactRecorder>()->onTrigger = [&](Collider& other, bool enter) {
        if (!enter) return;
        GameObject& g = other.gameObject();
        if (g.name() == "Coin0") g.SetActive(false);             // returned to its pool
        else if (g.name() == "Coin1") DestroyImmediate(&g);      // destroyed at once
        else if (g.name() == "Coin2") {                          // collected, and a new one thrown
            Destroy(&g);
            Coin("Thrown" + std::to_string(spawned++), {0, 0, 0});
        }
    };
    // A second receiver on the racer's body object, after the collector.
    racer->AddComponent<ContactRecorder>();
    Steps(1);
    // Coin0 and Coin1 stop after two lines, at the collector. Coin2 gets all four, because Destroy
    // leaves it live for the rest of the walk. Thrown0 is created during the walk and is missing
    // here although it already overlaps the racer.
    EXPECT_EQ(Events(), (Lines{"RacerHull.TriggerEnter(Coin0)", "Racer.TriggerEnter(Coin0)",  // collector: off
                               "RacerHull.TriggerEnter(Coin1)", "Racer.TriggerEnter(Coin1)",  // collector: gone
                               "RacerHull.TriggerEnter(Coin2)", "Racer.TriggerEnter(Coin2)",  // still live
                               "Racer.TriggerEnter(Coin2)", "Coin2.TriggerEnter(RacerHull)"}));
    Events().clear();
    Steps(2);
    // The thrown coin enters at the next step; nothing else happens, no exit for the others.
    EXPECT_EQ(Events(), (Lines{"RacerHull.TriggerEnter(Thrown0)", "Racer.TriggerEnter(Thrown0)",
                               "Racer.TriggerEnter(Thrown0)", "Thrown0.TriggerEnter(RacerHull)"}));
    // The thrown coin's name matches no branch of the handler, so it is neither collected nor
    // replaced by another.
    EXPECT_EQ(spawned, 1);
}

TEST_F(PhysicsEvents, SolidContactsTellTheOtherColliderThePointAndTheNormal) {
    Physics::setGravity({0, -9.81f, 0});
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<ContactRecorder>();
    GameObject* racer = CapsuleBody("Racer", {0, 3, 0});
    auto* recorder = racer->AddComponent<ContactRecorder>();
    Steps(60);
    // Exactly two lines means one landing heard by both sides, with no exit from a bounce. It is
    // an ASSERT because the lines below index into the list.
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0], "Floor.CollisionEnter(Racer)");
    EXPECT_EQ(Events()[1], "Racer.CollisionEnter(Floor)");
    ASSERT_EQ(recorder->collisions.size(), 1u);
    const Collision& c = recorder->collisions[0];
    EXPECT_EQ(c.collider().gameObject().name(), "Floor");
    EXPECT_EQ(&c.thisCollider(), racer->GetComponent<CapsuleCollider>());
    // The floor has no Rigidbody, so the other side's body is null, and handlers must expect that.
    EXPECT_EQ(c.rigidbody(), nullptr);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.normal().y, 1.0f, 1e-3f);  // from the floor towards the racer
    EXPECT_NEAR(c.point().y, 0.0f, 0.05f);
    EXPECT_NEAR(c.point().x, 0.0f, 1e-3f);
    EXPECT_LE(c.GetContact(0).separation, 0.01f);
}

// Pairs that enter in one step each get their own points, and a later exit carries none.
TEST_F(PhysicsEvents, EachEnterCarriesItsOwnPairsPointsAndAnExitCarriesNone) {
    Physics::setGravity({0, -9.81f, 0});
    Box("Low", {0, -0.5f, 0}, {4, 1, 4});
    Box("High", {20, 2.5f, 0}, {4, 1, 4});
    GameObject* first = CapsuleBody("First", {0, 2, 0});
    auto* firstSeen = first->AddComponent<ContactRecorder>();
    GameObject* second = CapsuleBody("Second", {20, 5, 0});  // lands in the same step
    auto* secondSeen = second->AddComponent<ContactRecorder>();
    // The start value of -1 tells an exit that carried no points from an exit that never arrived.
    int exitPoints = -1;
    firstSeen->onCollision = [&](const Collision& c, bool enter) {
        if (!enter) exitPoints = c.contactCount();
    };
    Steps(90);
    ASSERT_EQ(firstSeen->collisions.size(), 1u);
    ASSERT_EQ(secondSeen->collisions.size(), 1u);
    // Both capsules fall the same distance, from 2 onto a top at 0 and from 5 onto a top at 3.
    // Heights 0 and 3, and x 20 for the second, would show points swapped or shared between the
    // pairs.
    EXPECT_NEAR(firstSeen->collisions[0].point().y, 0.0f, 0.05f);
    EXPECT_NEAR(secondSeen->collisions[0].point().y, 3.0f, 0.05f);
    EXPECT_NEAR(secondSeen->collisions[0].point().x, 20.0f, 1e-3f);
    first->transform().setPosition({0, 6, 0});
    Steps(1);
    EXPECT_EQ(exitPoints, 0);
}

TEST_F(PhysicsEvents, TheLayerMatrixOfTheSettingsKeepsEachRacerOnItsOwnFloor) {
    Physics::setGravity({0, -9.81f, 0});
    struct Case {
        const char* body;
        const char* floor;
        bool rests;
    } cases[] = {
        {"Player", "PlayerFloor", true},       {"Player", "AI_1_Floor", false},   {"Player", "AI_2_Floor", false},
        {"AI_Player", "AI_1_Floor", true},     {"AI_Player", "PlayerFloor", false},
        {"AI_2_Player", "AI_2_Floor", true},   {"AI_2_Player", "AI_1_Floor", false},
        {"UnderWater", "PlayerFloor", false},  {"Player", "Environment", true},   {"UnderWater", "Environment", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " on " + c.floor);
        World::Get().Reset();
        World::Get().SetDeterministic(true, 0.02f);
        Events().clear();
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, c.floor);
        GameObject* racer = CapsuleBody("Racer", {0, 1.5f, 0}, c.body);
        racer->AddComponent<ContactRecorder>();
        Steps(50);
        // A resting capsule has its centre near y 1. One that passes the floor has fallen for a
        // full second and is far below 0, so 0.9 separates the two clearly.
        EXPECT_EQ(racer->transform().position().y > 0.9f, c.rests);
        EXPECT_EQ(!Events().empty(), c.rests);
    }
}

TEST_F(PhysicsEvents, RacerBodiesPassThroughEachOtherAndAMatrixChangeTakesEffectAtTheNextStep) {
    GameObject* player = CapsuleBody("Player", {0, 0, 0}, "Player");
    GameObject* ai = CapsuleBody("AI", {0.5f, 0, 0}, "AI_Player");
    player->AddComponent<ContactRecorder>();
    BodyOf(player).setVelocity({1, 0, 0});
    Steps(50);
    EXPECT_TRUE(Events().empty());
    // The comparison is exact: the player starts overlapping the AI and moves through it, and even
    // a slight push would change this position.
    EXPECT_EQ(ai->transform().position(), (Vector3{0.5f, 0, 0}));
    EXPECT_NEAR(player->transform().position().x, 1.0f, 1e-4f);

    const int p = LayerMask::NameToLayer("Player"), a = LayerMask::NameToLayer("AI_Player");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(p, a));
    Physics::IgnoreLayerCollision(p, a, false);
    // The player is now at x 1 and the AI at 0.5, still overlapping, so allowing the pair raises
    // an enter without either being moved into place. Just the player has a recorder, hence one
    // line per event.
    Steps(1);
    EXPECT_EQ(Events(), (Lines{"Player.CollisionEnter(AI)"}));
    Physics::IgnoreLayerCollision(p, a, true);
    Steps(1);
    // Ignoring the layers again does raise an exit, unlike switching a collider off mid-contact.
    // The list was not cleared, so the earlier enter is still in it.
    EXPECT_EQ(Events(), (Lines{"Player.CollisionEnter(AI)", "Player.CollisionExit(AI)"}));
}

TEST_F(PhysicsEvents, ABodyWhoseColliderGoesUnderWaterFallsThroughItsFloor) {
    Physics::setGravity({0, -9.81f, 0});
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, "PlayerFloor");
    GameObject* racer = Racer("Racer", {0, 1, 0});
    GameObject* hull = &racer->transform().GetChild(0)->gameObject();
    Steps(20);
    EXPECT_NEAR(racer->transform().position().y, 1.0f, 0.02f);
    // Just the hull changes layer while the root stays on Player, so it is the collider's own
    // layer that decides what it meets.
    hull->setLayer(LayerMask::NameToLayer("UnderWater"));
    Steps(50);
    EXPECT_LT(racer->transform().position().y, -1.0f);
    // The hull hears before the root, so the root's exit is the last line. The floor has no
    // recorder and adds none.
    EXPECT_EQ(Events().back(), "Racer.CollisionExit(Floor)");
}

}  // namespace
