// The world values a transform keeps: after every kind of change above it, a read gives what
// composing the local values down the parent chain gives, and the world version moves exactly
// when the world values may have changed.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/objects/GameObject.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// The world point of a local point, composed from the local values up the chain.
Vector3 Composed(const Transform& t, Vector3 p) {
    for (const Transform* n = &t; n; n = n->parent())
        p = n->localRotation() * Vector3::Scale(p, n->localScale()) + n->localPosition();
    return p;
}

Quaternion ComposedRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    for (const Transform* n = t.parent(); n; n = n->parent()) q = n->localRotation() * q;
    return q;
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformCache : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root = &GameObject::Create("Root")->transform();
        middle = &GameObject::Create("Middle", root)->transform();
        leaf = &GameObject::Create("Leaf", middle)->transform();
        other = &GameObject::Create("Other")->transform();
        root->setLocalPosition({1, 2, 3});
        root->setLocalEulerAngles({0, 90, 0});
        middle->setLocalPosition({0, 0, 2});
        middle->setLocalScale({2, 1, 3});
        middle->setLocalEulerAngles({30, 0, 10});
        leaf->setLocalPosition({1, -1, 0.5f});
        leaf->setLocalEulerAngles({0, 0, 45});
    }
    // The leaf's kept values agree with the composed ones.
    void ExpectLeafComposed() {
        ExpectNear(leaf->position(), Composed(*leaf, {}));
        ExpectNear(leaf->TransformPoint({1, 2, 3}), Composed(*leaf, {1, 2, 3}));
        const Quaternion q = leaf->rotation(), c = ComposedRotation(*leaf);
        EXPECT_NEAR(std::abs(q.x * c.x + q.y * c.y + q.z * c.z + q.w * c.w), 1.0f, 1e-5f);
        Vector3 s = leaf->localScale();
        for (const Transform* n = leaf->parent(); n; n = n->parent()) s = Vector3::Scale(n->localScale(), s);
        ExpectNear(leaf->lossyScale(), s);
    }
    Transform *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(TransformCache, ReadsFollowEveryChangeAboveAndTheVersionMovesWithThem) {
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"root moved", [&] { root->setLocalPosition({-4, 0, 7}); }},
        {"root turned", [&] { root->Rotate({10, 20, 30}); }},
        {"root scaled", [&] { root->setLocalScale({1, 0.5f, 2}); }},
        {"middle placed in world space", [&] { middle->setPosition({5, 5, 5}); }},
        {"middle turned in world space", [&] { middle->setRotation(Quaternion::Euler(0, 45, 0)); }},
        {"leaf translated", [&] { leaf->Translate({0, 1, 0}); }},
        {"leaf turned", [&] { leaf->setLocalEulerAngles({15, -30, 5}); }},
        {"leaf scaled", [&] { leaf->setLocalScale({0.5f, 2, 1}); }},
        {"leaf turned in world space", [&] { leaf->setRotation(Quaternion::Euler(60, 0, -20)); }},
        {"middle moved under another parent", [&] { middle->SetParent(other, false); }},
        {"other moved (now above)", [&] { other->setLocalPosition({0, 10, 0}); }},
        {"middle back, world place kept", [&] { middle->SetParent(root, true); }},
        {"middle detached", [&] { middle->SetParent(nullptr, true); }},
    };
    ExpectLeafComposed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t before = leaf->worldVersion();
        const Vector3 place = leaf->position();
        c.change();
        EXPECT_NE(leaf->worldVersion(), before);
        ExpectLeafComposed();
        // Reads change nothing, and neither do a write of the value it has or a change beside
        // the leaf's chain.
        const uint32_t read = leaf->worldVersion();
        (void)leaf->position();
        leaf->parent()->setLocalPosition(leaf->parent()->localPosition());
        GameObject::Create("Sibling", leaf->parent())->transform().setLocalPosition(place);
        EXPECT_EQ(leaf->worldVersion(), read);
    }
}

TEST_F(TransformCache, AWorldPlaceSetUnderAScaledTurnedParentIsReadBack) {
    leaf->setPosition({3, -2, 8});
    ExpectNear(leaf->position(), {3, -2, 8});
    middle->SetParent(other, true);
    ExpectNear(leaf->position(), {3, -2, 8});
    ExpectLeafComposed();
}

// A chain that only moves keeps its rotations, scales and axes: what it reads is, bit for bit,
// what a chain built afresh with the same local values reads; and so after a turn or a scale.
TEST_F(TransformCache, KeptRotationsAndAxesAreExactlyWhatAFreshChainReads) {
    auto copyOf = [&](const Transform& from, Transform* parent) {
        Transform& t = GameObject::Create("Copy", parent)->transform();
        t.setLocalPosition(from.localPosition());
        t.setLocalRotation(from.localRotation());
        t.setLocalScale(from.localScale());
        return &t;
    };
    auto expectSame = [&](const Transform& kept, const Transform& fresh) {
        EXPECT_EQ(kept.position(), fresh.position());
        EXPECT_EQ(kept.rotation(), fresh.rotation());
        EXPECT_EQ(kept.lossyScale(), fresh.lossyScale());
        EXPECT_EQ(kept.TransformPoint({1, 2, 3}), fresh.TransformPoint({1, 2, 3}));
    };
    auto freshLeaf = [&] {
        Transform* r = copyOf(*root, nullptr);
        return copyOf(*leaf, copyOf(*middle, r));
    };
    const std::function<void()> steps[] = {
        [&] { root->setLocalPosition({-4, 0, 7}); },
        [&] { middle->setLocalPosition({1, 2, 0}); },
        [&] { middle->setLocalEulerAngles({0, 45, 0}); },
        [&] { root->setLocalPosition({3, 3, 3}); },
        [&] { root->setLocalScale({1, 2, 0.5f}); },
        [&] { leaf->setLocalPosition({0, 0, 9}); },
        [&] { leaf->setLocalScale({3, 1, 1}); },
    };
    (void)leaf->position();
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        expectSame(*leaf, *freshLeaf());
    }
}

// Holders at the origin, unturned and unscaled, give a world point back to their children
// bit for bit as the arithmetic of a turn, a move and a scale would: negative zeros (which that
// arithmetic may turn positive) and infinities (which it turns into NaN) included.
TEST_F(TransformCache, HoldersAtTheOriginGiveWorldPointsBackAsTheirArithmeticWould) {
    Transform* outer = &GameObject::Create("Outer")->transform();
    Transform* inner = &GameObject::Create("Inner", outer)->transform();
    Transform* child = &GameObject::Create("Child", inner)->transform();
    inner->setLocalRotation({-0.0f, 0.0f, -0.0f, 1.0f});  // reads as no turn
    auto level = [](Vector3 p) {
        p = Quaternion::identity().Inverse() * (p - Vector3::zero());
        return Vector3{p.x * (1.0f / 1.0f), p.y * (1.0f / 1.0f), p.z * (1.0f / 1.0f)};
    };
    auto bits = [](Vector3 v) {
        return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 points[] = {{1.5f, -2.0f, 3.25f}, {0.0f, 0.0f, 0.0f}, {-0.0f, 1.0f, 1.0f},
                              {2.0f, -0.0f, -3.0f}, {1e-40f, -7.0f, 0.0f}, {inf, 1.0f, 2.0f}};
    for (const Vector3 p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << " " << p.y << " " << p.z);
        EXPECT_EQ(bits(inner->InverseTransformPoint(p)), bits(level(level(p))));
        child->setLocalPosition({5, 5, 5});
        child->setPosition(p);
        EXPECT_EQ(bits(child->localPosition()), bits(level(level(p))));
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(level({-0.0f, 1.0f, 1.0f}).x), 0u);  // the case the guard is for

    // A holder that stops being at the origin, unturned and unscaled, counts at once.
    Transform* plain = &GameObject::Create("Plain")->transform();
    const struct {
        std::function<void()> change;
        Vector3 local;  // of the child placed at (2, 3, 4)
    } changes[] = {
        {[&] { inner->setLocalPosition({1, 0, 0}); }, {1, 3, 4}},
        {[&] { inner->setLocalPosition({}), inner->setLocalEulerAngles({0, 180, 0}); }, {-2, 3, -4}},
        {[&] { inner->setLocalRotation(Quaternion::identity()), inner->setLocalScale({2, 2, 2}); }, {1, 1.5f, 2}},
        {[&] { inner->setLocalScale(Vector3::one()), outer->setLocalScale({2, 2, 2}); }, {1, 1.5f, 2}},
        {[&] { inner->SetParent(plain, true); }, {1, 1.5f, 2}},  // keeps its world scale in its local one
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i].change();
        child->setPosition({2, 3, 4});
        ExpectNear(child->localPosition(), changes[i].local);
        ExpectNear(child->position(), {2, 3, 4});
    }
}

TEST_F(TransformCache, AChangeAnywhereBelowStampsTheAncestorsWithTheFramesEpoch) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    GameObject* other = GameObject::Create("Other");
    RunFrames(1);
    const uint32_t seen = Transform::ChangeEpoch();
    RunFrames(1);
    EXPECT_LT(root->transform().changedBelowEpoch(), seen);  // nothing changed since
    auto changedSinceSeen = [&](const GameObject* g) { return g->transform().changedBelowEpoch() >= seen; };

    leaf->transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(changedSinceSeen(root));
    EXPECT_TRUE(changedSinceSeen(mid));
    EXPECT_FALSE(changedSinceSeen(other));
    // A second change in the same frame stops at the first stamped parent; the stamps stay.
    leaf->transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(root->transform().changedBelowEpoch(), Transform::ChangeEpoch());

    // A subtree that moves to another parent stamps both parents' lines, even when it was
    // stamped itself in this frame.
    RunFrames(1);
    const uint32_t now = Transform::ChangeEpoch();
    mid->transform().setLocalPosition({0, 1, 0});
    leaf->transform().SetParent(&other->transform());
    EXPECT_EQ(other->transform().changedBelowEpoch(), now);
    EXPECT_EQ(root->transform().changedBelowEpoch(), now);
    // A tag below: stamped too.
    RunFrames(1);
    leaf->setTag("Collision_StuntTrigger");
    EXPECT_EQ(other->transform().changedBelowEpoch(), Transform::ChangeEpoch());
}

}  // namespace
