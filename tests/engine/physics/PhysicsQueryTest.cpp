// Ray casts, collider bounds and the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/objects/Application.h"
#include "engine/objects/Resources.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace physics_test;
using testing_support::LogCapture;

namespace {

// Builds small scenes with the Box, Node and CapsuleBody helpers, changes them through transforms,
// layers, sizes or parents, and checks that rays, bounds and body ownership follow. The fixture
// runs one fixed step of 0.02 s per frame, so Steps(50) is one second and a velocity of 1 carries
// a body 1 unit. Many checks deliberately come before any step, because a query must see a change
// at once. Two plain TESTs work on ColliderGeometry alone, without a world. The last two cases
// load settings files and check the layer matrix and the reported errors.
class PhysicsQuery : public PhysicsFixture {};

// Compares each component with an absolute tolerance. A failure names a line in this helper rather
// than the caller's, so the printed values have to tell which check it was.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PhysicsQuery, TheGroundRayFindsWhatItsMaskNamesAndReportsPointNormalAndDistance) {
    // The racer's ground ray: from its position + (0, 1, 1), 2 down, against "Environment" and
    // its own floor.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 40}, "PlayerFloor");
    // Its top is at -0.4 + 0.5 = 0.1, just above Floor's top at 0. An unmasked ray down would meet
    // it first, so finding Floor proves that the mask was applied.
    Box("OtherFloor", {0, -0.4f, 0}, {10, 1, 40}, "AI_1_Floor");
    // Covers z 8 to 12 with its top at 0.5, standing on Floor, which runs from z -20 to 20.
    Box("Ramp", {0, 0.25f, 10}, {4, 0.5f, 4}, "Environment");
    // A trigger from y 0.5 to 1.5 around the origin. Rays at z 1 pass beside it; those at x 0, z 0
    // go through it.
    Box("Coin", {0, 1, 0}, {1, 1, 1}, "Coins", true);
    const int ground = LayerMask::GetMask({"Environment", "PlayerFloor"});
    RaycastHit hit;

    // From y 1.5 to the floor's top at 0 is 1.5, within the length of 2. Later lines read
    // hit.collider, so a miss has to end the test here.
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 1}, {0, -1, 0}, hit, 2, ground));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    ExpectNear(hit.point, {0, 0, 1});
    ExpectNear(hit.normal, {0, 1, 0});
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // layer() is an index while a mask holds one bit per layer, hence the shift.
    EXPECT_EQ(1 << hit.collider->gameObject().layer(), LayerMask::GetMask({"PlayerFloor"}));

    // The ramp's top at 0.5 is nearer than the floor's at 0, so the nearest hit wins at distance
    // 1.5 - 0.5 = 1.
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 10}, {0, -1, 0}, hit, 2, ground));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ramp");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);

    // The lengths are chosen around the surfaces. The short ray ends at 1.5 - 1.4 = 0.1, above
    // Floor. From y 3 the coin's top is 1.5 away and OtherFloor's 2.9, so the trigger setting
    // decides which one is found. The ray starting at y -0.2 is inside Floor, which spans -1 to 0,
    // and nothing else on its mask lies below. The ray along z runs at y 0.25, above the floor,
    // and meets the ramp's side at z 8.
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float length;
        int mask;
        QueryTriggerInteraction triggers;
        const char* hits;  // nullptr: no hit
    } cases[] = {
        {"too short", {0, 1.5f, 1}, {0, -1, 0}, 1.4f, ground, QueryTriggerInteraction::UseGlobal, nullptr},
        {"the other racer's floor only", {0, 1.5f, 1}, {0, -1, 0}, 5, LayerMask::GetMask({"AI_1_Floor"}),
         QueryTriggerInteraction::UseGlobal, "OtherFloor"},
        {"every layer, triggers ignored", {0, 3, 0}, {0, -1, 0}, 5, Physics::AllLayers, QueryTriggerInteraction::UseGlobal,
         "OtherFloor"},
        {"every layer, triggers asked for", {0, 3, 0}, {0, -1, 0}, 5, Physics::AllLayers, QueryTriggerInteraction::Collide,
         "Coin"},
        {"from inside a box: that box is not hit", {0, -0.2f, 1}, {0, -1, 0}, 5, ground, QueryTriggerInteraction::Collide,
         nullptr},
        {"upwards, away from everything", {0, 3, 0}, {0, 1, 0}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide,
         nullptr},
        {"a direction of zero", {0, 3, 0}, {0, 0, 0}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide, nullptr},
        {"a direction that is not unit", {0, 3, 10}, {0, -7, 0}, 3, ground, QueryTriggerInteraction::Ignore, "Ramp"},
        {"along the floor into the ramp's side", {0, 0.25f, 0}, {0, 0, 1}, 20, ground, QueryTriggerInteraction::Ignore,
         "Ramp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit h;
        bool found = Physics::Raycast(c.origin, c.direction, h, c.length, c.mask, c.triggers);
        EXPECT_EQ(found, c.hits != nullptr);
        // The overload without a hit must give the same answer as the one that fills it.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.length, c.mask, c.triggers), found);
        // Both conditions are needed: after an unexpected miss there is no collider to read, and
        // after an unexpected hit c.hits is null and cannot be compared as a string.
        if (found && c.hits) {
            EXPECT_EQ(h.collider->gameObject().name(), c.hits);
        }
    }
    // The same ray as in the UseGlobal case above now finds the coin, since a call that names no
    // trigger setting follows this global one.
    Physics::setQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 5, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "Coin");
}

TEST_F(PhysicsQuery, RaysMeetSpheresCapsulesAndTurnedBoxesOnTheirSurface) {
    GameObject* ball = Node("Ball", {0, 0, 10});
    // The near side of the sphere lies at z 10 - 2 = 8.
    ball->AddComponent<SphereCollider>()->setRadius(2);
    GameObject* lying = Node("Capsule", {10, 0, 0});
    auto* capsule = lying->AddComponent<CapsuleCollider>();
    capsule->setDirection(2);  // along z: radius 0.5, from z -1 to 1
    GameObject* turned = Box("Turned", {-10, 0, 0}, {2, 2, 2});
    turned->transform().setLocalEulerAngles({0, 45, 0});
    RaycastHit hit;

    // No length or mask is given, so this also covers the defaults.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    // The capsule's side, then one of its caps.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.normal, {0, 1, 0});
    // Along the capsule's own axis the ray meets the cap's tip at z 1, which is 5 - 1 = 4 away.
    ASSERT_TRUE(Physics::Raycast({10, 0, 5}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, 1});
    // A cube turned 45 degrees meets a ray along x at its edge, √2 from its centre.
    ASSERT_TRUE(Physics::Raycast({-20, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -10 - std::sqrt(2.0f), 1e-4f);
    // At the edge two faces meet and the normal could be either one's, so only the point is
    // checked there. Half a unit along z the ray strikes a single slanted face, whose normal has x
    // and z of equal size, √½ ≈ 0.707.
    ASSERT_TRUE(Physics::Raycast({-20, 0, 0.5f}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(std::fabs(hit.normal.z), std::sqrt(0.5f), 1e-4f);
}

// A ray straight up or down into an unturned box (the racers' ground rays on their floors) takes
// a shorter walk: it must answer as the full one does, to the sign of a zero in the normal.
TEST(PhysicsRayShapes, AStraightUpOrDownRayMeetsAnUnturnedBoxOnItsTopOrBottomFace) {
    // The box spans x -1 to 3, y 1.5 to 2.5 and z 2 to 4. Its rotation is left at its default,
    // which makes it an unturned box.
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = {1, 2, 3};
    g.halfExtents = {2, 0.5f, 1};
    const Vector3 down{0, -1, 0}, up{0, 1, 0};
    // From y 5 the top is 5 - 2.5 = 2.5 away, and from y -1 the bottom is 1.5 + 1 = 2.5 away. The
    // edges belong to the box: x 3, z 4 hits, while x 3.01 or z 1.99 misses. A maxDistance equal
    // to the distance still counts as a hit.
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        bool hits;
        float distance;
        float normalY;
    } cases[] = {
        {"down onto the top", {1, 5, 3}, down, 10, true, 2.5f, 1},
        {"up onto the bottom", {1, -1, 3}, up, 10, true, 2.5f, -1},
        {"down onto the top's edge", {3, 5, 4}, down, 10, true, 2.5f, 1},
        {"down beside it along x", {3.01f, 5, 3}, down, 10, false, 0, 0},
        {"down beside it along z", {1, 5, 1.99f}, down, 10, false, 0, 0},
        {"down, too short to reach it", {1, 5, 3}, down, 2.49f, false, 0, 0},
        {"down, just long enough", {1, 5, 3}, down, 2.5f, true, 2.5f, 1},
        {"up, away from it", {1, 5, 3}, up, 10, false, 0, 0},
        {"from inside", {1, 2.25f, 3}, down, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting values that no case expects, so a hit that leaves an output unwritten fails the
        // checks below.
        float distance = -1;
        Vector3 normal{9, 9, 9};
        ASSERT_EQ(g.Raycast(c.origin, c.direction, c.maxDistance, distance, normal), c.hits);
        if (!c.hits) continue;
        // Exact equality works because 5, 2.5, 1.5 and -1 and their differences have no rounding
        // in float.
        EXPECT_EQ(distance, c.distance);
        // Bit for bit what the box's rotation gives the face's outward axis.
        const Vector3 expected = g.rotation * (Vector3{0, 1, 0} * c.normalY);
        // A plain comparison holds -0 and 0 to be equal, so signbit checks the sign separately. It
        // can differ between faces: {0, 1, 0} times -1 starts as {-0, -1, -0} before the rotation
        // is applied.
        EXPECT_EQ(std::signbit(normal.x), std::signbit(expected.x));
        EXPECT_EQ(std::signbit(normal.z), std::signbit(expected.z));
        EXPECT_EQ(normal.x, 0.0f);
        EXPECT_EQ(normal.y, c.normalY);
        EXPECT_EQ(normal.z, 0.0f);
    }
}

TEST_F(PhysicsQuery, RaysSeeObjectsWhereTheyAreNowAndAKeptHitReadsNullOnceItsColliderIsGone) {
    GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    box->transform().setLocalPosition({0, 2, 0});  // moved this frame: no step in between
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // The centre at 2 plus half the height, 0.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-5f);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    // Fills hit again from the re-enabled collider, so that it refers to a live one right up to
    // the destruction below.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    DestroyImmediate(box);
    // The kept hit does not own its collider. After the destruction it reports the loss, and
    // transform() gives null instead of a stale pointer.
    EXPECT_FALSE(hit.collider.IsLive());
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsQuery, ShortRaysFindStaticSolidsWhereverTheyMoveAlongTheTrackAndHowEverLongTheyAre) {
    // Short rays that ignore triggers look static solids up by where they lie along z: a box
    // moved far along, one longer than the track's pieces, one far out, a slanted ray across
    // two pieces, and a box that becomes a trigger.
    GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1}, "Environment");
    // Reaches from z 0 to 1000. It is looked up near both ends, at 1 and 999, because it must be
    // found from whichever piece the ray is in.
    Box("Long", {20, 0, 500}, {1, 1, 1000}, "Environment");
    Box("Far", {0, 0, 1e6f}, {1, 1, 1}, "Environment");
    const int ground = LayerMask::GetMask({"Environment"});
    // Returns the name of the object hit, or "-" for none. The length of 2 and the ignored
    // triggers are what make these the short rays described above.
    auto ray = [&](Vector3 origin, Vector3 direction = {0, -1, 0}) {
        RaycastHit hit;
        return Physics::Raycast(origin, direction, hit, 2, ground, QueryTriggerInteraction::Ignore) ? hit.collider->gameObject().name()
                                                                                                    : std::string("-");
    };
    EXPECT_EQ(ray({0, 1.5f, 0}), "Box");
    box->transform().setLocalPosition({0, 0, 300});
    // The old place must be empty too: an entry left behind there would still answer.
    EXPECT_EQ(ray({0, 1.5f, 0}), "-");
    EXPECT_EQ(ray({0, 1.5f, 300.4f}), "Box");
    box->transform().setLocalPosition({0, 0, 7.9f});  // across the border of two pieces
    // The box now spans z 7.4 to 8.4. The ray sinks 0.8 while going from z 9.2 to 8.4 and so meets
    // the side at y 0.4, after about 1.13 units. The next ray does the mirror image from z 6.6 to
    // 7.4.
    EXPECT_EQ(ray({0, 1.2f, 9.2f}, {0, -1, -1}), "Box");
    EXPECT_EQ(ray({0, 1.2f, 6.6f}, {0, -1, 1}), "Box");
    EXPECT_EQ(ray({20, 1.5f, 999}), "Long");
    EXPECT_EQ(ray({20, 1.5f, 1}), "Long");
    EXPECT_EQ(ray({0, 1.5f, 1e6f}), "Far");
    // Changing the trigger flag has to take the box out of the static solids and put it back,
    // without a move or a step to prompt it.
    box->GetComponent<BoxCollider>()->setIsTrigger(true);
    EXPECT_EQ(ray({0, 1.5f, 7.9f}), "-");
    box->GetComponent<BoxCollider>()->setIsTrigger(false);
    EXPECT_EQ(ray({0, 1.5f, 7.9f}), "Box");
    box->SetActive(false);
    EXPECT_EQ(ray({0, 1.5f, 7.9f}), "-");
}

TEST_F(PhysicsQuery, AStaticBoxMovedEveryFrameIsFoundWhereItIsAfterATurnAScaleALayerOrASizeToo) {
    // The racers' floors are moved along z every frame: a moved box keeps its size and turn and
    // takes only its new place, until something else of it changes. Short rays find it by its
    // place along z, long ones by its box in Bullet's tree.
    GameObject* holder = Node("Holder", {0, 0, 0});
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {2, 1, 6}, "Environment", false, &holder->transform());
    const int ground = LayerMask::GetMask({"Environment"});
    // Asks the same question by both lookups. The rays start at y 1 and y 9 and both end at y -1.
    // It returns true only if both find the same collider; when just one of them hits, the test
    // fails and prints the place.
    auto hits = [&](float x, float z) {
        RaycastHit shortHit, longHit;
        const bool s = Physics::Raycast({x, 1, z}, {0, -1, 0}, shortHit, 2, ground, QueryTriggerInteraction::Ignore);
        const bool l = Physics::Raycast({x, 9, z}, {0, -1, 0}, longHit, 10, ground, QueryTriggerInteraction::Ignore);
        EXPECT_EQ(s, l) << x << ", " << z;
        return s && l && shortHit.collider.get() == longHit.collider.get();
    };
    // The floor is 6 long, so it ends 3 beyond its centre: 2.9 is on it and 3.1 is off. The last
    // frame leaves it at 2.5 * 20 = 50, the z used below.
    for (int frame = 1; frame <= 20; ++frame) {
        floor->transform().setLocalPosition({0, -0.5f, 2.5f * frame});
        Steps(1);
        EXPECT_TRUE(hits(0, 2.5f * frame + 2.9f)) << frame;
        EXPECT_FALSE(hits(0, 2.5f * frame + 3.1f)) << frame;
    }
    const float z = 50;
    // A quarter turn about y: 6 along x, 2 along z.
    floor->transform().setLocalEulerAngles({0, 90, 0});
    // After the turn the half lengths are 3 along x and 1 along z, so 2.9 is on the floor along x
    // and off it along z.
    EXPECT_TRUE(hits(2.9f, z));
    EXPECT_FALSE(hits(0, z + 2.9f));
    // A move straight after the turn must keep the new turn and leave nothing at the old place.
    floor->transform().setLocalPosition({0, -0.5f, z + 10});
    EXPECT_TRUE(hits(2.9f, z + 10));
    EXPECT_FALSE(hits(2.9f, z));
    // Twice the size through its parent.
    holder->transform().setLocalScale({2, 2, 2});
    // The parent's scale doubles the place as well as the size: the centre goes to 2 * 60 = 120
    // and the half length along x to 6. The centre's height becomes -1 and the half height 1, so
    // the top stays at 0 and the rays' lengths still fit.
    EXPECT_TRUE(hits(5.9f, 2 * (z + 10)));
    floor->transform().setLocalPosition({0, -0.5f, z});
    EXPECT_TRUE(hits(5.9f, 2 * z));
    EXPECT_FALSE(hits(5.9f, 2 * (z + 10)));
    // A layer the rays do not look at, then back.
    floor->setLayer(World::Get().NameToLayer("Default"));
    EXPECT_FALSE(hits(0, 2 * z));
    // The move follows the layer change with no step or ray between them, so both have to count in
    // the next query.
    floor->setLayer(World::Get().NameToLayer("Environment"));
    floor->transform().setLocalPosition({0, -0.5f, z + 1});
    EXPECT_TRUE(hits(0, 2 * (z + 1)));
    // A new size of the box itself.
    floor->GetComponent<BoxCollider>()->setSize({1, 1, 1});
    // A size of 1 under the scale of 2 reaches 1 from the centre, so 5.9 is now off the box and
    // 0.9 on it.
    EXPECT_FALSE(hits(5.9f, 2 * (z + 1)));
    EXPECT_TRUE(hits(0.9f, 2 * (z + 1)));
    floor->transform().setLocalPosition({0, -0.5f, z + 2});
    EXPECT_TRUE(hits(0.9f, 2 * (z + 2)));
    // The box now spans z 103 to 105. The point 101.8 was on it before the move, when it spanned
    // 101 to 103.
    EXPECT_FALSE(hits(0.9f, 2 * (z + 1) - 0.2f));
}

TEST_F(PhysicsQuery, AColliderMovedUnderABodyOrAwayFromItChangesBody) {
    // Without gravity the bodies move only by the velocities set here, which keeps the expected
    // places exact.
    Physics::setGravity({});
    GameObject* body = CapsuleBody("Body", {0, 0, 0});
    BodyOf(body).setVelocity({1, 0, 0});
    // At y 5 the box is well clear of the capsule, whose top is at y 1, so no contact disturbs the
    // motion.
    GameObject* part = Box("Part", {0, 5, 0}, {1, 1, 1});
    auto* box = part->GetComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    part->transform().SetParent(&body->transform());
    // The new owner is seen at once, before any step has run.
    EXPECT_EQ(box->attachedRigidbody(), &BodyOf(body));
    Steps(50);  // the body and its new part move 1 along x
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
    // Taken off again it stays where it is, static, while the body drives on.
    part->transform().SetParent(nullptr);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(50);
    // The body has gone on to x 2, while the box is still found at x 1.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_NEAR(body->transform().position().x, 2.0f, 1e-3f);
    // A body added above colliders takes them in; removed, it lets them go.
    GameObject* holder = Node("Holder", {0, 0, 0});
    part->transform().SetParent(&holder->transform());
    // The box is already a child when the body arrives, so the body has to gather existing
    // colliders from below it.
    auto* added = holder->AddComponent<Rigidbody>();
    added->setUseGravity(false);
    added->setVelocity({0, 0, 2});
    Steps(50);
    EXPECT_EQ(box->attachedRigidbody(), added);
    EXPECT_NEAR(part->transform().position().z, 2.0f, 1e-3f);
    DestroyImmediate(added);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // Still attached, the box would travel 10 * 0.02 * 2 = 0.4 further along z in these steps.
    Steps(10);
    EXPECT_NEAR(part->transform().position().z, 2.0f, 1e-3f);
}

TEST_F(PhysicsQuery, ARayFindsABodysCollidersByTheLayersTheyHaveNow) {
    // A ray passes over a body none of whose colliders is on a layer it takes: which layers a
    // body has follows its colliders' layer changes, comings and goings.
    Physics::setGravity({});
    GameObject* body = CapsuleBody("Body", {0, 0, 0});
    // Part lies above the capsule, so the ray from y 10 reaches it first whenever its layer is in
    // the mask.
    GameObject* part = Box("Part", {0, 5, 0}, {1, 1, 1}, "Default", false, &body->transform());
    const int environment = LayerMask::GetMask({"Environment"});
    auto hit = [&] {
        RaycastHit h;
        return Physics::Raycast({0, 10, 0}, {0, -1, 0}, h, 20, environment) ? h.collider->gameObject().name() : "-";
    };
    EXPECT_EQ(hit(), "-");
    part->setLayer(World::Get().NameToLayer("Environment"));
    EXPECT_EQ(hit(), "Part");
    // After both changes the body still has a collider on Environment, but not the upper one. The
    // ray must pass over Part and find the capsule, so the layer test applies to single colliders
    // as well as to the body as a whole.
    body->setLayer(World::Get().NameToLayer("Environment"));
    part->setLayer(World::Get().NameToLayer("Default"));
    EXPECT_EQ(hit(), "Body");
    body->setLayer(World::Get().NameToLayer("Default"));
    EXPECT_EQ(hit(), "-");
    GameObject* added = Box("Added", {0, 3, 0}, {1, 1, 1}, "Environment", false, &body->transform());
    EXPECT_EQ(hit(), "Added");
    // A disabled collider no longer counts towards the layers its body has.
    added->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(hit(), "-");
}

TEST_F(PhysicsQuery, BoundsFollowPositionRotationAndScaleAlsoOfObjectsMovedByTheirParent) {
    GameObject* holder = Node("Holder", {0, 0, 0});
    GameObject* box = Box("Box", {1, 0, 0}, {2, 4, 6}, "Default", true, &holder->transform());
    // The offset is local and adds to the object's place: (1, 0, 0) + (0, 1, 0) = (1, 1, 0).
    box->GetComponent<BoxCollider>()->setCenter({0, 1, 0});
    auto* collider = box->GetComponent<BoxCollider>();
    ExpectNear(collider->bounds().center, {1, 1, 0});
    ExpectNear(collider->bounds().size(), {2, 4, 6});
    // The track moves the holder: the box's bounds follow without a step.
    holder->transform().setLocalPosition({0, 0, 50});
    ExpectNear(collider->bounds().center, {1, 1, 50});
    // The centre (1, 1, 50) less half the size, (1, 2, 3).
    ExpectNear(collider->bounds().min(), {0, -1, 47});
    // A quarter turn about y swaps x and z; a scale of 2 doubles everything.
    holder->transform().setLocalEulerAngles({0, 90, 0});
    ExpectNear(collider->bounds().size(), {6, 4, 2});
    holder->transform().setLocalScale({2, 2, 2});
    ExpectNear(collider->bounds().size(), {12, 8, 4});
    // The local centre (1, 1, 0) turns to (0, 1, -1), doubles to (0, 2, -2) and moves with the
    // holder's 50 along z.
    ExpectNear(collider->bounds().center, {0, 2, 48});
    // A switched-off collider still has its bounds.
    collider->SetEnabled(false);
    ExpectNear(collider->bounds().size(), {12, 8, 4});
    // The shape's own values count at once too, read just before or not.
    collider->setSize({1, 1, 1});
    ExpectNear(collider->bounds().size(), {2, 2, 2});
    collider->setCenter({});
    ExpectNear(collider->bounds().center, {0, 0, 48});

    GameObject* lying = Node("Capsule", {0, 0, 0});
    auto* capsule = lying->AddComponent<CapsuleCollider>();
    capsule->setDirection(2);
    capsule->setHeight(4);
    lying->transform().setLocalScale({1, 3, 1});  // the radius takes the largest of x and y
    // The radius becomes 0.5 * 3 = 1.5, so 3 across in x and y. The height follows the z scale of
    // 1 and stays 4.
    ExpectNear(capsule->bounds().size(), {3, 3, 4});
    GameObject* ball = Node("Ball", {0, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->setCenter({0, 1, 0});
    // A sphere stays round under an uneven scale. Its radius takes the largest factor, 0.5 * 2 =
    // 1, while its centre is scaled per axis, 1 * 0.5 = 0.5 along y.
    ball->transform().setLocalScale({1, 0.5f, 2});
    ExpectNear(sphere->bounds().center, {0, 0.5f, 0});
    ExpectNear(sphere->bounds().size(), {2, 2, 2});
    sphere->setRadius(2);
    ExpectNear(sphere->bounds().size(), {8, 8, 8});
}

// Trigger pairs are decided by exact shape tests: a box's edge, not its bounding box, counts.
TEST(PhysicsOverlap, ShapesOverlapExactlyWithTouchingCounted) {
    // Takes half extents rather than a full size, and the yaw in degrees.
    auto box = [](Vector3 c, Vector3 half, float yaw = 0) {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::Box;
        g.center = c;
        g.halfExtents = half;
        g.rotation = Quaternion::Euler(0, yaw, 0);
        return g;
    };
    // The axis is 0, 1 or 2 for x, y or z. halfSegment leaves out the caps, so the shape reaches
    // halfSegment + radius from its centre.
    auto capsule = [](Vector3 c, int axis, float radius, float halfSegment) {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::Capsule;
        g.center = c;
        g.axis = axis;
        g.radius = radius;
        g.halfSegment = halfSegment;
        return g;
    };
    auto sphere = [](Vector3 c, float radius) {
        ColliderGeometry g;
        g.kind = ColliderGeometry::Kind::Sphere;
        g.center = c;
        g.radius = radius;
        return g;
    };
    const ColliderGeometry cube = box({0, 0, 0}, {1, 1, 1});
    const float diagonal = std::sqrt(2.0f);
    // Each pair of cases brackets a limit. A box turned 45° reaches √2, so it touches the cube's
    // face from 1 + √2. The one at (1.9, 1.9) has a bounding box that overlaps the cube, but the
    // cube's corner is 0.9 * √2 ≈ 1.27 from its centre, beyond its face at 1. The lying capsules
    // are about 0.42 and 0.57 from the edge, against a radius of 0.5. The spheres are 0.5 * √3 ≈
    // 0.866 from the corner.
    struct Case {
        const char* what;
        ColliderGeometry other;
        bool overlaps;
    } cases[] = {
        {"box face to face, touching", box({2, 0, 0}, {1, 1, 1}), true},
        {"box face to face, apart", box({2.01f, 0, 0}, {1, 1, 1}), false},
        {"box turned 45°, its edge just in", box({1 + diagonal - 0.01f, 0, 0}, {1, 1, 1}, 45), true},
        {"box turned 45°, its edge just out", box({1 + diagonal + 0.01f, 0, 0}, {1, 1, 1}, 45), false},
        {"box turned 45°, beside a corner", box({1.9f, 0, 1.9f}, {1, 1, 1}, 45), false},
        {"upright capsule above, apart", capsule({0, 2.01f, 0}, 1, 0.5f, 0.5f), false},
        {"upright capsule above, touching", capsule({0, 2.0f, 0}, 1, 0.5f, 0.5f), true},
        {"lying capsule along an edge, within its radius", capsule({1.3f, 1.3f, 0}, 2, 0.5f, 3), true},
        {"lying capsule along an edge, beyond its radius", capsule({1.4f, 1.4f, 0}, 2, 0.5f, 3), false},
        {"capsule inside the box", capsule({0, 0, 0}, 0, 0.2f, 0.3f), true},
        {"capsule through the box", capsule({0, 0, 0}, 2, 0.1f, 10), true},
        {"sphere off a corner", sphere({1.5f, 1.5f, 1.5f}, 0.85f), false},
        {"sphere at a corner", sphere({1.5f, 1.5f, 1.5f}, 0.87f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cube.Overlaps(c.other), c.overlaps);
        // Asked from the other side as well, because the answer must not depend on which shape
        // comes first.
        EXPECT_EQ(c.other.Overlaps(cube), c.overlaps);
    }
    // Its segment runs from z -1 to 1 and its caps reach ±1.5. Two such capsules meet when their
    // segments are at most 1 apart: at z 3.1 the gap between the segments is 2.1 - 1 = 1.1.
    const ColliderGeometry rod = capsule({0, 0, 0}, 2, 0.5f, 1);
    EXPECT_TRUE(rod.Overlaps(capsule({0.99f, 0, 0.5f}, 2, 0.5f, 1)));   // side by side
    EXPECT_FALSE(rod.Overlaps(capsule({1.01f, 0, 0.5f}, 2, 0.5f, 1)));
    EXPECT_TRUE(rod.Overlaps(capsule({0, 0.9f, 0}, 0, 0.5f, 2)));        // crossing
    EXPECT_FALSE(rod.Overlaps(capsule({0, 0, 3.1f}, 2, 0.5f, 1)));       // end to end, apart
    EXPECT_TRUE(rod.Overlaps(sphere({0, 0, 2}, 0.5f)));                 // at its cap
    EXPECT_FALSE(sphere({0, 0, 0}, 1).Overlaps(sphere({2.01f, 0, 0}, 1)));
}

TEST_F(PhysicsQuery, TheShippedSettingsLoadCleanAndGiveTheRaceItsLayerMatrix) {
    // Capturing has to begin before Load, or its errors would be missed.
    LogCapture log;
    PhysicsSettings s = PhysicsSettings::Load("Settings/Physics");
    EXPECT_TRUE(log.Lines(LogType::Error).empty());
    EXPECT_EQ(s.gravity, (Vector3{0, -9.81f, 0}));
    EXPECT_FALSE(s.queriesHitTriggers);
    auto L = [](const char* name) { return LayerMask::NameToLayer(name); };
    struct Row {
        const char *a, *b;
        bool meet;
    } rows[] = {
        {"Player", "PlayerFloor", true},      {"Player", "AI_1_Floor", false},       {"Player", "AI_2_Floor", false},
        {"AI_Player", "AI_1_Floor", true},    {"AI_Player", "PlayerFloor", false},   {"AI_Player", "AI_2_Floor", false},
        {"AI_2_Player", "AI_2_Floor", true},  {"AI_2_Player", "PlayerFloor", false}, {"AI_2_Player", "AI_1_Floor", false},
        {"Player", "AI_Player", false},       {"Player", "AI_2_Player", false},      {"AI_Player", "AI_2_Player", false},
        {"Player", "Environment", true},      {"AI_Player", "Environment", true},    {"AI_2_Player", "Environment", true},
        {"UnderWater", "PlayerFloor", false}, {"UnderWater", "AI_1_Floor", false},   {"UnderWater", "AI_2_Floor", false},
        {"UnderWater", "Environment", true},  {"UnderWater", "Coins", true},         {"Player", "Coins", true},
        {"Player", "Rewards", true},          {"Player", "Default", true},           {"PlayerFloor", "Default", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " / " + r.b);
        // An unknown name gives a negative index, which must not go on into Meets.
        ASSERT_GE(L(r.a), 0);
        ASSERT_GE(L(r.b), 0);
        EXPECT_EQ(s.Meets(L(r.a), L(r.b)), r.meet);
        // The matrix has to be symmetric, so each pair is asked in both orders.
        EXPECT_EQ(s.Meets(L(r.b), L(r.a)), r.meet);
    }
    // Asks the running physics rather than the loaded copy s: PlayerFloor meets Player and no
    // other layer.
    EXPECT_EQ(Physics::GetLayerCollisionMask(L("PlayerFloor")), LayerMask::GetMask({"Player"}));
}

TEST_F(PhysicsQuery, ABadSettingsFileIsReportedEntryByEntryAndTheRestApplies) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Settings");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before it is loaded.
    std::ofstream(dir.Path() / "Settings" / "Physics.json") << R"({
        "gravity": [0, "down", 0],
        "friction": -1,
        "bounciness": 0.5,
        "speed": 3,
        "meetOnly": {"PlayerFloor": ["Player", "Nowhere"]},
        "ignore": [["Player", "AI_Player"], ["Player"], ["Nowhere", "Player"]]
    })";
    Application::SetAssetsPath(dir.Path());
    // The cache is cleared after each change of path. Otherwise a settings file loaded earlier
    // could be used here, or this broken one could reach later tests.
    Resources::ClearCache();
    LogCapture log;
    PhysicsSettings s = PhysicsSettings::Load("Settings/Physics");
    Application::SetAssetsPath(JETRACE_ASSETS_DIR);
    Resources::ClearCache();
    // The order counts as well as the text: friction is reported before gravity although gravity
    // comes first in the file.
    EXPECT_EQ(log.Lines(LogType::Error),
              (std::vector<std::string>{
                  "Physics settings 'Settings/Physics': friction: must not be negative",
                  "Physics settings 'Settings/Physics': gravity: expected a finite number",
                  "Physics settings 'Settings/Physics': speed: unknown setting",
                  "Physics settings 'Settings/Physics': meetOnly.PlayerFloor: unknown layer 'Nowhere'",
                  "Physics settings 'Settings/Physics': ignore[1]: expected two layer names",
                  "Physics settings 'Settings/Physics': ignore[2]: unknown layer 'Nowhere'",
              }));
    // A rejected value leaves the default in place: y stays -9.81 and friction is 0 instead of -1,
    // while the valid bounciness is taken.
    EXPECT_EQ(s.gravity, (Vector3{0, -9.81f, 0}));
    EXPECT_EQ(s.friction, 0.0f);
    EXPECT_EQ(s.bounciness, 0.5f);
    const int player = LayerMask::NameToLayer("Player");
    // The unknown name in meetOnly costs only itself. Player is still accepted for PlayerFloor,
    // and layer 0, which is not listed, is shut out.
    EXPECT_TRUE(s.Meets(LayerMask::NameToLayer("PlayerFloor"), player));
    EXPECT_FALSE(s.Meets(LayerMask::NameToLayer("PlayerFloor"), 0));
    EXPECT_FALSE(s.Meets(player, LayerMask::NameToLayer("AI_Player")));
    // The ignore entry with a single name is dropped, not read as Player ignoring itself.
    EXPECT_TRUE(s.Meets(player, player));
}

}  // namespace
