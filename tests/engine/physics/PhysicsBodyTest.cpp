// Bodies in the step: driven movement over a ramp, the constraint flag words, gravity and
// accelerations, refused values, steps that must not happen, and bit-identical runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/objects/Prefab.h"
#include "engine/objects/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace physics_test;
using testing_support::LogCapture;

namespace {

class PhysicsBody : public PhysicsFixture {};

// The floor's top is y 0; a capsule of height 2 rests with its centre at y 1.
GameObject* Floor(const std::string& layer = "Default") { return Box("Floor", {0, -0.5f, 100}, {20, 1, 240}, layer); }

TEST_F(PhysicsBody, ADrivenCapsuleClimbsATiltedBoxFliesOffItsEndAndLandsOnTheFloor) {
    Floor();
    // A ramp rising 15 degrees towards +z: its lower end sits on the floor at z 15, its upper end
    // about 2.6 high at z 25.
    GameObject* ramp = Box("Ramp", {0, 1.05f, 20}, {6, 0.5f, 10});
    ramp->transform().setLocalEulerAngles({-15, 0, 0});
    GameObject* racer = CapsuleBody("Racer", {0, 1, 0});
    BodyOf(racer).setConstraints(RigidbodyConstraints::FreezeRotation);
    racer->AddComponent<Driver>()->vz = 10;
    racer->AddComponent<ContactRecorder>();

    float highest = 0, highestZ = 0;
    bool airborne = false;
    float landedAtZ = -1;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        Vector3 p = racer->transform().position();
        if (p.y > highest) {
            highest = p.y;
            highestZ = p.z;
        }
        if (p.z > 25.5f && p.y > 1.5f) airborne = true;
        if (airborne && landedAtZ < 0 && p.y < 1.05f) landedAtZ = p.z;
    }
    Vector3 end = racer->transform().position();
    // It rode up the surface: on the ramp's upper part the centre was well above the floor.
    EXPECT_GT(highest, 3.0f);
    EXPECT_GT(highestZ, 24.0f);
    EXPECT_TRUE(airborne);
    EXPECT_GT(landedAtZ, 26.0f);
    // Back on the water floor, resting, still driven forwards and never sideways.
    EXPECT_NEAR(end.y, 1.0f, 0.05f);
    EXPECT_NEAR(BodyOf(racer).velocity().y, 0.0f, 0.5f);
    EXPECT_NEAR(BodyOf(racer).velocity().z, 10.0f, 1e-3f);
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    EXPECT_GT(end.z, 45.0f);

    // The racer met the ramp and, after the flight, the floor again.
    const auto& e = Events();
    auto at = [&](const std::string& what, size_t from = 0) {
        auto it = std::find(e.begin() + static_cast<long>(from), e.end(), what);
        return it == e.end() ? std::string::npos : static_cast<size_t>(it - e.begin());
    };
    size_t rampEnter = at("Racer.CollisionEnter(Ramp)");
    ASSERT_NE(rampEnter, std::string::npos);
    size_t rampExit = at("Racer.CollisionExit(Ramp)", rampEnter);
    ASSERT_NE(rampExit, std::string::npos);
    EXPECT_NE(at("Racer.CollisionEnter(Floor)", rampExit), std::string::npos);
    EXPECT_EQ(e.front(), "Racer.CollisionEnter(Floor)");
}

TEST_F(PhysicsBody, ConstraintFlagWordsHoldTheirAxesExactly) {
    struct Case {
        int flags;
        bool rotationHeld, xzHeld;
    } cases[] = {
        {0, false, false},    // control: the scene does turn and push the body
        {112, true, false},   // FreezeRotation: the racer's racing constraints
        {122, true, true},    // rotation, x and z: the racer's constraints after it stopped
    };
    EXPECT_EQ(static_cast<int>(RigidbodyConstraints::FreezeRotation), 112);
    EXPECT_EQ(static_cast<int>(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                               RigidbodyConstraints::FreezePositionZ),
              122);
    for (const Case& c : cases) {
        SCOPED_TRACE("constraints " + std::to_string(c.flags));
        World::Get().Reset();
        World::Get().SetDeterministic(true, 0.02f);
        // A slope under the body's lower end, off its centre: landing on it turns and shoves it.
        GameObject* slope = Box("Slope", {0.8f, -0.5f, 0}, {4, 1, 4});
        slope->transform().setLocalEulerAngles({0, 0, 25});
        GameObject* body = CapsuleBody("Body", {0, 2, 0});
        Quaternion turned = Quaternion::Euler(0, 10, 0);
        body->transform().setLocalRotation(turned);
        BodyOf(body).setConstraints(static_cast<RigidbodyConstraints>(c.flags));
        BodyOf(body).setVelocity({3, 0, 2});
        const Vector3 start = body->transform().position();
        Steps(60);
        const Vector3 p = body->transform().position();
        const Quaternion q = body->transform().localRotation();
        EXPECT_LT(p.y, start.y);  // gravity acts in every case
        EXPECT_EQ(q == turned, c.rotationHeld);
        EXPECT_EQ(p.x == start.x && p.z == start.z, c.xzHeld);
        if (c.xzHeld) {
            EXPECT_EQ(BodyOf(body).velocity().x, 0.0f);
            EXPECT_EQ(BodyOf(body).velocity().z, 0.0f);
        }
    }
}

// A lying capsule off the body's origin, as the racers carry theirs (centre 0.5 up, along z), on
// a floor: it settles with the capsule on the floor and stays in contact, whether the body may
// turn or not, and a body that may turn again after resting keeps lying level.
TEST_F(PhysicsBody, ALyingCapsuleOffTheOriginRestsOnTheFloorAndKeepsItsContact) {
    struct Case {
        const char* name;
        int flags;
        bool unfreezeAfter;
    } cases[] = {
        {"rotation frozen", 112, false},
        {"free to turn", 0, false},
        {"frozen, then free", 112, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        World::Get().SetDeterministic(true, 0.02f);
        Events().clear();
        Floor();
        GameObject* racer = Node("Racer", {0, 0.3f, 0});
        auto* capsule = racer->AddComponent<CapsuleCollider>();
        capsule->setCenter({0, 0.5f, 0});
        capsule->setRadius(0.5f);
        capsule->setHeight(2);
        capsule->setDirection(2);
        racer->AddComponent<Rigidbody>()->setConstraints(static_cast<RigidbodyConstraints>(c.flags));
        racer->AddComponent<ContactRecorder>();
        Steps(50);
        if (c.unfreezeAfter) {
            BodyOf(racer).setConstraints(RigidbodyConstraints::None);
            Steps(10);
        }
        Events().clear();
        Steps(100);
        // The capsule's lowest point on the floor's top (y 0): the body's origin there too.
        EXPECT_NEAR(racer->transform().position().y, 0.0f, 0.03f);
        EXPECT_NEAR(BodyOf(racer).velocity().y, 0.0f, 0.05f);
        const Quaternion q = racer->transform().rotation();
        EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-3f);  // still lying level
        EXPECT_TRUE(Events().empty()) << Events().front();  // no contact lost and found again
    }
}

// A body at rest falls asleep (the step leaves it, its velocity 0) and each kind of event wakes
// it again: after the event it moves or, where the event leaves it resting, it is awake.
TEST_F(PhysicsBody, ARestingBodySleepsAndEveryWriteContactOrChangeUnderItWakesIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject* body, GameObject* floor)> wake;
        bool moves;  // the event sets it moving
    };
    const Case cases[] = {
        {"a velocity", [](GameObject* b, GameObject*) { BodyOf(b).setVelocity({2, 0, 0}); }, true},
        {"a force", [](GameObject* b, GameObject*) { BodyOf(b).AddForce({0, 0, 500}); }, true},
        {"gravity switched off", [](GameObject* b, GameObject*) { BodyOf(b).setUseGravity(false); }, false},
        {"its transform", [](GameObject* b, GameObject*) { b->transform().setPosition({0, 3, 0}); }, true},
        {"its constraints", [](GameObject* b, GameObject*) { BodyOf(b).setConstraints(RigidbodyConstraints::FreezePositionX); }, false},
        {"the floor taken away", [](GameObject*, GameObject* f) { f->SetActive(false); }, true},
        {"the floor lowered", [](GameObject*, GameObject* f) { f->transform().Translate({0, -2, 0}); }, true},
        {"the floor's layer", [](GameObject*, GameObject* f) { f->setLayer(World::Get().NameToLayer("PlayerFloor")); }, true},
        {"the world's gravity", [](GameObject*, GameObject*) { Physics::setGravity({0, -9.81f, 3}); }, true},
        {"a body running into it",
         [](GameObject*, GameObject*) {
             GameObject* ball = Node("Ball", {-4, 1, 0});
             ball->AddComponent<SphereCollider>()->setRadius(0.5f);
             ball->AddComponent<Rigidbody>()->setVelocity({10, 0, 0});
             BodyOf(ball).setUseGravity(false);
         },
         true},
        {"a kinematic body pushing it",
         [](GameObject*, GameObject*) {
             GameObject* pusher = Box("Pusher", {-2, 1, 0}, {1, 2, 1});
             pusher->AddComponent<Rigidbody>()->setIsKinematic(true);
             pusher->AddComponent<Driver>();  // none: moved by its transform below
             for (int i = 0; i < 30; ++i) {
                 pusher->transform().Translate({0.1f, 0, 0});
                 World::Get().RunFrames(1);
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        World::Get().SetDeterministic(true, 0.02f);
        GameObject* floor = Box("Floor", {0, -0.5f, 0}, {6, 1, 6});
        GameObject* body = CapsuleBody("Body", {0, 1.2f, 0});
        BodyOf(body).setConstraints(RigidbodyConstraints::FreezeRotation);
        Steps(200);
        ASSERT_TRUE(BodyOf(body).IsSleeping());
        EXPECT_EQ(BodyOf(body).velocity(), Vector3{});
        const Vector3 rest = body->transform().position();
        Steps(20);
        EXPECT_EQ(body->transform().position(), rest);  // asleep, it stays to the bit
        c.wake(body, floor);
        Steps(30);
        if (c.moves) EXPECT_NE(body->transform().position(), rest);
        else EXPECT_FALSE(BodyOf(body).IsSleeping());
    }
}

// While every body sleeps and nothing changes the step does nothing; a trigger placed over a
// sleeping body still reports it, and its removal the exit, the body asleep all along.
TEST_F(PhysicsBody, ASleepingBodyMeetsTriggersThatComeAndGo) {
    Box("Floor", {0, -0.5f, 0}, {6, 1, 6});
    GameObject* body = CapsuleBody("Body", {0, 1.2f, 0});
    BodyOf(body).setConstraints(RigidbodyConstraints::FreezeRotation);
    body->AddComponent<ContactRecorder>();
    Steps(200);
    ASSERT_TRUE(BodyOf(body).IsSleeping());
    Events().clear();
    GameObject* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, "Default", true);
    Steps(2);
    zone->SetActive(false);
    Steps(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Body.TriggerEnter(Zone)"}));  // a switched-off collider ends without an exit
    zone->SetActive(true);
    Steps(2);
    Destroy(zone);
    Steps(2);
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_TRUE(BodyOf(body).IsSleeping());
}

TEST_F(PhysicsBody, GravityComesFromTheSettingsAndCanBeSwitchedPerBodyOrChanged) {
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -9.81f, 0}));
    GameObject* falling = CapsuleBody("Falling", {0, 10, 0});
    GameObject* floating = CapsuleBody("Floating", {5, 10, 0});
    BodyOf(floating).setUseGravity(false);
    Steps(50);  // one second
    EXPECT_NEAR(BodyOf(falling).velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->transform().position().y, 10.0f);

    Physics::setGravity({0, 0, 2});
    BodyOf(falling).setVelocity({});
    Steps(50);
    EXPECT_NEAR(BodyOf(falling).velocity().z, 2.0f, 1e-4f);
    EXPECT_NEAR(BodyOf(falling).velocity().y, 0.0f, 1e-6f);

    LogCapture log;
    Physics::setGravity({0, NAN, 0});
    EXPECT_EQ(Physics::gravity(), (Vector3{0, 0, 2}));
    EXPECT_EQ(log.Lines(LogType::Error).size(), 1u);
    // A world reset takes the settings file's gravity again.
    World::Get().Reset();
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -9.81f, 0}));
}

TEST_F(PhysicsBody, ABodySlidingOnTheFloorKeepsItsSpeedWithoutFrictionAndStopsWithIt) {
    for (float friction : {0.0f, 0.5f}) {
        SCOPED_TRACE(friction);
        PhysicsSettings settings = PhysicsWorld::Get().settings();
        settings.friction = friction;
        PhysicsWorld::Get().SetSettings(settings);
        Floor();
        GameObject* slider = CapsuleBody("Slider", {0, 1, 0});
        BodyOf(slider).setConstraints(RigidbodyConstraints::FreezeRotation);
        BodyOf(slider).setVelocity({0, 0, 5});
        Steps(25);  // half a second
        if (friction == 0) {
            EXPECT_NEAR(BodyOf(slider).velocity().z, 5.0f, 1e-4f);
        } else {
            // Both sides' friction multiply: the slide loses that times g each second, and is
            // never turned back.
            EXPECT_NEAR(BodyOf(slider).velocity().z, 5.0f - 0.5f * friction * friction * 9.81f, 0.1f);
            Steps(100);
            EXPECT_NEAR(BodyOf(slider).velocity().z, 0.0f, 1e-3f);
            const float stoppedAt = slider->transform().position().z;
            Steps(10);
            EXPECT_NEAR(slider->transform().position().z, stoppedAt, 1e-3f);
        }
        EXPECT_NEAR(slider->transform().position().y, 1.0f, 0.05f);
        World::Get().Reset();
    }
}

TEST_F(PhysicsBody, AnAccelerationIsTheSameForEveryMassAndAForceIsNot) {
    Physics::setGravity({});
    GameObject* light = CapsuleBody("Light", {0, 0, 0});
    GameObject* heavy = CapsuleBody("Heavy", {5, 0, 0});
    BodyOf(heavy).setMass(5);
    for (int i = 0; i < 50; ++i) {
        BodyOf(light).AddForce({0, 4, 0}, ForceMode::Acceleration);
        BodyOf(heavy).AddForce({0, 4, 0}, ForceMode::Acceleration);
        Steps(1);
    }
    EXPECT_NEAR(BodyOf(light).velocity().y, 4.0f, 1e-4f);
    EXPECT_EQ(BodyOf(light).velocity().y, BodyOf(heavy).velocity().y);
    BodyOf(light).setVelocity({});
    BodyOf(heavy).setVelocity({});
    BodyOf(light).AddForce({10, 0, 0});
    BodyOf(heavy).AddForce({10, 0, 0});
    BodyOf(heavy).AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(BodyOf(light).velocity().x, 10 * 0.02f, 1e-5f);
    EXPECT_NEAR(BodyOf(heavy).velocity().x, 1 + 2 * 0.02f, 1e-5f);
}

TEST_F(PhysicsBody, ANonFiniteVelocityIsRefusedAndTheBodyKeepsItsLastGoodOne) {
    Physics::setGravity({});
    GameObject* racer = CapsuleBody("Racer", {0, 0, 0});
    BodyOf(racer).setVelocity({1, 2, 3});
    LogCapture log;
    for (Vector3 bad : {Vector3{NAN, 0, 0}, Vector3{0, INFINITY, 0}, Vector3{0, 0, -INFINITY}}) {
        BodyOf(racer).setVelocity(bad);
        BodyOf(racer).AddForce(bad);
    }
    EXPECT_EQ(log.Lines(LogType::Error).size(), 6u);
    EXPECT_TRUE(log.Contains("Rigidbody of Racer: refused the non-finite velocity (nan, 0.000000, 0.000000)"));
    EXPECT_EQ(BodyOf(racer).velocity(), (Vector3{1, 2, 3}));
    Steps(50);
    Vector3 p = racer->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST_F(PhysicsBody, NoStepRunsAtTimeScaleZeroOrForAStepThatIsNotPositiveAndFinite) {
    Box("Coin", {0, 0, 0.2f}, {1, 1, 1}, "Default", true)->AddComponent<ContactRecorder>();
    GameObject* racer = CapsuleBody("Racer", {0, 5, 0});
    Steps(1);
    const Vector3 before = racer->transform().position();
    Time::setTimeScale(0);
    Steps(100);
    EXPECT_EQ(racer->transform().position(), before);
    for (float step : {0.0f, -0.02f, NAN, INFINITY}) Physics::Simulate(step);
    EXPECT_EQ(racer->transform().position(), before);
    EXPECT_TRUE(Events().empty());
    Time::setTimeScale(1);
    Steps(1);
    EXPECT_LT(racer->transform().position().y, before.y);
}

TEST_F(PhysicsBody, TheStepFollowsTheFixedStepLengthThatTheTimeScaleSets) {
    // The race slows time by setting both the time scale and the fixed step: the body then
    // moves as far per step as the step is long, and as far per real second as before × scale.
    Physics::setGravity({});
    GameObject* racer = CapsuleBody("Racer", {0, 0, 0});
    BodyOf(racer).setVelocity({0, 0, 10});
    Time::setTimeScale(0.5f);
    Time::setFixedDeltaTime(0.01f);
    Steps(50);  // one real second
    EXPECT_NEAR(racer->transform().position().z, 5.0f, 1e-3f);
}

TEST_F(PhysicsBody, ATransformWithNonFinitePositionIsLoggedOnceAndTheColliderStaysWhereItWas) {
    GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    LogCapture log;
    box->transform().setLocalPosition({NAN, 0, 0});
    Steps(3);
    box->transform().setLocalPosition({0, NAN, 0});
    Steps(3);
    EXPECT_EQ(log.Lines(LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("Physics: Box has a non-finite position, rotation or scale"));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 0.5f);
}

TEST_F(PhysicsBody, TemplatesSetBodiesAndCollidersByFieldName) {
    LogCapture log;
    GameObject* racer = Prefab::Instantiate(nlohmann::json::parse(R"({
        "name": "Racer", "layer": "Player", "position": [0, 1, 0],
        "components": [{"type": "Rigidbody", "fields": {"mass": 2, "useGravity": false, "constraints": 112}}],
        "children": [
            {"name": "Hull", "layer": "Player", "components": [
                {"type": "CapsuleCollider", "fields": {"center": [0, 0.5, 0], "radius": 0.4, "height": 1.8, "direction": 2}}]},
            {"name": "Magnet", "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 0, 4], "size": [4, 2, 8]}},
                {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
            {"name": "Ball", "components": [{"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}}]}
        ]})"),
                                            nullptr, "test");
    ASSERT_NE(racer, nullptr);
    EXPECT_TRUE(log.Lines(LogType::Error).empty());
    Rigidbody& body = BodyOf(racer);
    EXPECT_EQ(body.mass(), 2.0f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeRotation);
    auto* hull = racer->transform().Find("Hull")->gameObject().GetComponent<CapsuleCollider>();
    EXPECT_EQ(hull->center(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(hull->direction(), 2);
    EXPECT_EQ(hull->attachedRigidbody(), &body);
    GameObject& magnet = racer->transform().Find("Magnet")->gameObject();
    EXPECT_TRUE(magnet.GetComponent<BoxCollider>()->isTrigger());
    EXPECT_TRUE(magnet.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(magnet.GetComponent<BoxCollider>()->attachedRigidbody(), magnet.GetComponent<Rigidbody>());
    EXPECT_EQ(racer->transform().Find("Ball")->gameObject().GetComponent<SphereCollider>()->bounds().size(),
              (Vector3{4, 4, 4}));
    // The capsule lies along z: from 0.9 behind to 0.9 ahead of its centre.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.1f, 1e-4f);
}

// ---------------------------------------------------------------- determinism

// A busy scene: bodies driven, falling, landing on a slope and a floor, meeting each other and
// triggers. Returns every body's position and velocity after each step, as bytes.
std::string RunBusyScene() {
    World::Get().Reset();
    World::Get().SetDeterministic(true, 0.02f);
    Floor();
    GameObject* slope = Box("Slope", {3, 0.5f, 20}, {6, 1, 8});
    slope->transform().setLocalEulerAngles({-12, 20, 5});
    for (int i = 0; i < 12; ++i) Box("Coin" + std::to_string(i), {(i % 3) - 1.0f, 1, 5.0f + 3 * i}, {1, 1, 1}, "Default", true);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 5; ++i) {
        GameObject* b = CapsuleBody("Body" + std::to_string(i), {i * 0.7f - 1.4f, 1.5f + i, i * 0.3f});
        if (i % 2 == 0) BodyOf(b).setConstraints(RigidbodyConstraints::FreezeRotation);
        auto* d = b->AddComponent<Driver>();
        d->vz = 6.0f + i;
        d->vx = (i - 2) * 0.5f;
        b->AddComponent<ContactRecorder>();
        bodies.push_back(b);
    }
    std::string bytes;
    for (int step = 0; step < 300; ++step) {
        World::Get().RunFrames(1);
        for (GameObject* b : bodies) {
            Vector3 p = b->transform().position(), v = BodyOf(b).velocity();
            Quaternion q = b->transform().rotation();
            bytes.append(reinterpret_cast<const char*>(&p), sizeof p);
            bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
            bytes.append(reinterpret_cast<const char*>(&q), sizeof q);
        }
    }
    for (const std::string& e : Events()) bytes += e + "\n";
    return bytes;
}

TEST_F(PhysicsBody, TheSameSceneGivesBitIdenticalResultsOnTwoRunsInOneProcess) {
    std::string first = RunBusyScene();
    Events().clear();
    std::string second = RunBusyScene();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_NE(first.find("Coin"), std::string::npos);  // the bodies did meet triggers
}

// Run by the test below in a process of its own: writes the busy scene's bytes to the file
// named by JETRACE_PHYSICS_DUMP.
TEST_F(PhysicsBody, DumpBusySceneForAnotherProcess) {
    const char* path = std::getenv("JETRACE_PHYSICS_DUMP");
    if (!path) GTEST_SKIP() << "run by TheSameSceneGivesBitIdenticalResultsInAnotherProcess";
    std::ofstream(path, std::ios::binary) << RunBusyScene();
}

TEST_F(PhysicsBody, TheSameSceneGivesBitIdenticalResultsInAnotherProcess) {
    testing_support::TempDir dir;
    const std::string file = (dir.Path() / "busy.bin").string();
    // The other process is this test program itself (a fresh start: other addresses, nothing
    // carried over), asked to run the dump above.
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string command = "JETRACE_PHYSICS_DUMP='" + file + "' '" + std::string(self, static_cast<size_t>(n)) +
                                "' --gtest_filter=PhysicsBody.DumpBusySceneForAnotherProcess >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(file, std::ios::binary);
    std::string theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ours = RunBusyScene();
    ASSERT_EQ(theirs.size(), ours.size());
    EXPECT_TRUE(theirs == ours);
}

}  // namespace
