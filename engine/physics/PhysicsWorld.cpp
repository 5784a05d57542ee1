#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/utilities/Log.h"

namespace engine {

namespace {

constexpr const char* kSettingsPath = "Settings/Physics";
// A solid contact counts from this separation down; Bullet keeps points a little apart too.
constexpr float kSolidContactSlop = 0.01f;
// What a Bullet object stands for (its user index 2); its user index is the entry's slot.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// A body slower than this (units and radians a second) for Bullet's deactivation time (2 s)
// falls asleep: the step leaves it where it is until something wakes it.
constexpr float kSleepLinearSpeed = 0.02f;
constexpr float kSleepAngularSpeed = 0.02f;

// Shapes thinner than twice the margin get a smaller margin; a zero size stays a point.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinimumExtent = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry::Size& s) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case ColliderGeometry::Kind::Box: {
            btVector3 half(std::max(s.halfExtents.x, kMinimumExtent), std::max(s.halfExtents.y, kMinimumExtent),
                           std::max(s.halfExtents.z, kMinimumExtent));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(kBoxMargin, 0.5f * half[half.minAxis()]));
            shape = std::move(box);
            break;
        }
        case ColliderGeometry::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(s.radius, kMinimumExtent));
            break;
        case ColliderGeometry::Kind::Capsule: {
            float r = std::max(s.radius, kMinimumExtent), h = 2.0f * s.halfSegment;
            if (h <= 0) shape = std::make_unique<btSphereShape>(r);
            else if (s.axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (s.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    return shape;
}

// A free slot of a table (one freed earlier, else a new one), holding a fresh entry.
template <class Entry>
int TakeSlot(std::vector<Entry>& table, std::vector<int>& free) {
    int slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<int>(table.size());
        table.emplace_back();
    }
    table[static_cast<size_t>(slot)] = Entry{};
    return slot;
}

// ---------------------------------------------------------------- capsule and box

// The contact of a sphere of radius r centred at c with the box of half extents e, both in the
// box's frame: the normal on the box towards the sphere, the point on the box, the separation,
// and the centre's distance from the box (0 inside).
struct SphereOnBox {
    Vector3 normal, onBox;
    float separation = 0, distance = 0;
};

SphereOnBox SphereBoxContact(Vector3 c, Vector3 e, float r) {
    const Vector3 q{std::clamp(c.x, -e.x, e.x), std::clamp(c.y, -e.y, e.y), std::clamp(c.z, -e.z, e.z)};
    const Vector3 away = c - q;
    SphereOnBox s;
    s.distance = away.magnitude();
    s.onBox = q;
    if (s.distance > 0) {
        s.normal = away / s.distance;
        s.separation = s.distance - r;
    } else {
        // Inside: out through the nearest face.
        int axis = 0;
        float least = e.x - std::fabs(c.x);
        for (int i = 1; i < 3; ++i)
            if (const float depth = (&e.x)[i] - std::fabs((&c.x)[i]); depth < least) {
                least = depth;
                axis = i;
            }
        const float side = (&c.x)[axis] < 0 ? -1.0f : 1.0f;
        (&s.normal.x)[axis] = side;
        (&s.onBox.x)[axis] = side * (&e.x)[axis];
        s.separation = -least - r;
    }
    return s;
}

// The point of the capsule's axis nearest the box, in the box's frame, with the capsule's axis
// ends there; `t` is where it lies between them.
struct CapsuleInBox {
    Vector3 p0, p1, e;
    float r = 0, t = 0, distance = 0;
    Vector3 Nearest() const { return p0 + (p1 - p0) * t; }
};

CapsuleInBox PlaceCapsule(const btCapsuleShape& capsule, const btTransform& tc, const btBoxShape& box, const btTransform& tb) {
    CapsuleInBox c;
    const btVector3 half = tc.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btTransform toBox = tb.inverse();
    c.p0 = Ours(toBox(tc.getOrigin() - half));
    c.p1 = Ours(toBox(tc.getOrigin() + half));
    c.e = Ours(box.getHalfExtentsWithMargin());
    c.r = capsule.getRadius();
    c.distance = std::sqrt(ColliderGeometry::SegmentBoxDistanceSq(c.p0, c.p1, c.e, &c.t));
    return c;
}

// A capsule against a box, exactly and without Bullet's general convex test (GJK and EPA), which
// costs ten times as much on the pair every racer has with the floor under it. Where a side can
// turn, the contacts are those of the capsule's two end spheres and, where it is nearer still, of
// the point of its axis nearest the box (an edge under the middle of a lying capsule): the points
// at which Bullet's test would settle over a few steps. Where neither can (a racer, every rotation
// frozen, on its floor), the nearest point alone carries the pair. Each is at its exact separation.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b, bool swapped)
        : btActivatingCollisionAlgorithm(ci, a, b), m_Manifold(ci.m_manifold), m_Swapped(swapped) {
        const btCollisionObject* capsule = (swapped ? b : a)->getCollisionObject();
        const btCollisionObject* box = (swapped ? a : b)->getCollisionObject();
        if (!m_Manifold && m_dispatcher->needsCollision(capsule, box)) {
            m_Manifold = m_dispatcher->getNewManifold(capsule, box);
            m_OwnManifold = true;
        }
    }
    ~CapsuleBoxAlgorithm() override {
        if (m_OwnManifold && m_Manifold) m_dispatcher->releaseManifold(m_Manifold);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        if (!m_Manifold) return;
        const btCollisionObjectWrapper* capsuleWrap = m_Swapped ? b : a;
        const btCollisionObjectWrapper* boxWrap = m_Swapped ? a : b;
        const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        out->setPersistentManifold(m_Manifold);
        const btTransform& tb = boxWrap->getWorldTransform();
        const CapsuleInBox c = PlaceCapsule(*capsule, capsuleWrap->getWorldTransform(), *box, tb);
        if (!CanTurn(*capsuleWrap->getCollisionObject()) && !CanTurn(*boxWrap->getCollisionObject())) {
            // Bodies that cannot turn need no lever: the nearest point carries them.
            Sphere(c.Nearest(), c.e, c.r, tb, out);
        } else {
            const float d0 = Sphere(c.p0, c.e, c.r, tb, out);
            const float d1 = c.p1 == c.p0 ? d0 : Sphere(c.p1, c.e, c.r, tb, out);
            if (c.t > 0 && c.t < 1 && c.distance < std::min(d0, d1) - kInteriorContactMargin) Sphere(c.Nearest(), c.e, c.r, tb, out);
        }
        if (m_OwnManifold && m_Manifold->getNumContacts()) out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (m_Manifold && m_OwnManifold) manifolds.push_back(m_Manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
            return new (memory) CapsuleBoxAlgorithm(ci, a, b, m_swapped);
        }
    };

private:
    static bool CanTurn(const btCollisionObject& o) {
        const btRigidBody* body = btRigidBody::upcast(&o);
        return body && !body->isStaticOrKinematicObject() && !body->getAngularFactor().isZero();
    }
    // An axis point nearer the box than both ends by less than this adds no contact of its own.
    static constexpr float kInteriorContactMargin = 1e-3f;

    // The contact of a sphere of radius r centred at c (box frame) with the box of half extents e,
    // added to the manifold; its distance from the box (0 inside).
    static float Sphere(Vector3 c, Vector3 e, float r, const btTransform& tb, btManifoldResult* out) {
        const SphereOnBox s = SphereBoxContact(c, e, r);
        out->addContactPoint(tb.getBasis() * Bt(s.normal), tb(Bt(s.onBox)), s.separation);
        return s.distance;
    }

    btPersistentManifold* m_Manifold;
    bool m_OwnManifold = false;
    bool m_Swapped;
};

// ---------------------------------------------------------------- bodies without contacts

// Whether a body without contacts or joints in a step only takes its forces there, with the same
// sums as Bullet's whole solver (see TakeForces): dynamic, without gyroscopic terms, with no torque.
bool OnlyForced(const btRigidBody* body) {
    constexpr int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                               BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    return body && body->getInvMass() != 0 && !(body->getFlags() & gyroscopic) && body->getTotalTorque().isZero();
}

// The velocities Bullet's whole solver writes back for such a body, for the same sums, without its
// setup and its passes.
void TakeForces(btRigidBody& body, const btContactSolverInfo& info) {
    const btVector3 none(0, 0, 0);  // the solver's velocity change, added as Bullet adds it
    const btVector3 force = body.getTotalForce() * body.getInvMass() * info.m_timeStep;
    const btVector3 torque = body.getTotalTorque() * body.getInvInertiaTensorWorld() * info.m_timeStep;
    body.setLinearVelocity((body.getLinearVelocity() + none) + force);
    body.setAngularVelocity((body.getAngularVelocity() + none) + torque);
    body.setCompanionId(-1);
}

// ---------------------------------------------------------------- the dynamics world

// Bullet's world, spared the sweep prediction of continuous collision while no body asks for it
// (no motion threshold set, as here): that prediction integrates every moving body once more per
// step and only keeps the result for a sweep test. What the step still needs of it, every moving
// body's hit fraction back at 1, is done here. Nor does a moving body's broadphase box then reach
// over its predicted pose as well as its own, which only a sweep test needs.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // A body that cannot turn, one capsule, carried by a static box outside Bullet's pairs (a
    // racer on its water floor): the step solves its contact there after Bullet's own.
    struct Floor {
        btRigidBody* body = nullptr;
        const btCollisionObject* box = nullptr;
        float reach = 0;     // the farthest separation Bullet keeps a point at (its manifold's breaking threshold)
        btVector3 velocity;  // the body's velocity before the solver, as Bullet's restitution reads it
    };
    std::vector<Floor> floors;  // this step's, filled before it

protected:
    // Bullet's islands, where the bodies are apart (see Apart): each moving body an island of its
    // own, as Bullet's union of no pairs leaves it, without the union and its sort.
    void calculateSimulationIslands() override {
        m_Apart = Apart();
        if (!m_Apart) {
            btDiscreteDynamicsWorld::calculateSimulationIslands();
            return;
        }
        int island = 0;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject& o = *m_collisionObjects[i];
            o.setHitFraction(1.0f);
            const bool fixed = o.isStaticOrKinematicObject();
            o.setIslandTag(fixed ? -1 : island++);
            o.setCompanionId(fixed ? -2 : -1);
        }
    }

    void solveConstraints(btContactSolverInfo& info) override {
        for (Floor& f : floors) f.velocity = f.body->getLinearVelocity();
        if (m_Apart) SolveApart(info);
        else btDiscreteDynamicsWorld::solveConstraints(info);
        m_Apart = false;
        for (const Floor& f : floors) Support(f, info);
    }

    // Runs before the step's collision detection.
    void createPredictiveContacts(btScalar timeStep) override {
        bool sweep = false;
        for (int i = 0; i < m_nonStaticRigidBodies.size() && !sweep; ++i)
            sweep = m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0;
        getDispatchInfo().m_useContinuous = sweep;
        if (sweep) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
    }

    // Bullet's prediction of where each moving body goes, without its damping where the body has
    // none (the world never sets any: the factor would be exactly 1), and with the shortcut below.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isStaticOrKinematicObject()) continue;
            if (body.getLinearDamping() != 0 || body.getAngularDamping() != 0) body.applyDamping(timeStep);
            Integrate(body, timeStep, body.getInterpolationWorldTransform());
        }
    }

    // Bullet's integration, with the shortcut below for a body that does not turn.
    void integrateTransforms(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getCcdSquareMotionThreshold() != 0) {
                integrateTransformsInternal(&body, 1, timeStep);  // a sweep test may stop it short
                continue;
            }
            body->setHitFraction(1.0f);
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            btTransform predicted;
            Integrate(*body, timeStep, predicted);
            body->proceedToTransform(predicted);
        }
    }

private:
    // Whether no two bodies are joined this step: no contact manifold, no joint, no broadphase pair
    // of two bodies that would put them in one island (racers on floors of their own, apart). Each
    // moving body is then an island of its own, and the solver only gives each awake one its forces
    // (see TakeForces): where one would not only take them, Bullet's whole way runs.
    bool Apart() const {
        if (m_dispatcher1->getNumManifolds() != 0 || m_constraints.size() != 0 || m_predictiveManifolds.size() != 0 ||
            !m_islandManager->getSplitIslands())
            return false;
        const btOverlappingPairCache& cache = *m_broadphasePairCache->getOverlappingPairCache();
        const int count = cache.getNumOverlappingPairs();
        const btBroadphasePair* pairs = count ? cache.getOverlappingPairArrayPtr() : nullptr;
        for (int i = 0; i < count; ++i)
            if (static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->mergesSimulationIslands() &&
                static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->mergesSimulationIslands())
                return false;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            const btCollisionObject& o = *m_collisionObjects[i];
            if (!o.isStaticOrKinematicObject() && StaysAwake(o) && !OnlyForced(btRigidBody::upcast(&o))) return false;
        }
        return true;
    }
    // An island's bodies stay awake while one of them does (Bullet's islands).
    static bool StaysAwake(const btCollisionObject& o) {
        return o.getActivationState() == ACTIVE_TAG || o.getActivationState() == DISABLE_DEACTIVATION;
    }

    // Bullet's solving of islands apart: an island whose body no longer stays awake falls asleep,
    // then each awake body takes its forces, in the object list's order.
    void SolveApart(const btContactSolverInfo& info) {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            const btCollisionObject& o = *m_collisionObjects[i];
            if (!o.isStaticOrKinematicObject() && !StaysAwake(o)) o.setActivationState(ISLAND_SLEEPING);
        }
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject& o = *m_collisionObjects[i];
            if (!o.isStaticOrKinematicObject() && o.isActive()) TakeForces(*btRigidBody::upcast(&o), info);
        }
    }

    bool m_Apart = false;  // this step's islands are apart (see calculateSimulationIslands)

    // The contact Bullet's capsule and box pair would give (the point of the capsule's axis
    // nearest the box, for bodies that cannot turn), solved as Bullet's solver solves one contact
    // row without friction against a static body: its velocity row and, for a deep one, its
    // separate push out, each over the solver's passes, which for a normal along a free axis
    // settle in the first. The body is awake (a sleeping island is not solved) and dynamic.
    static void Support(const Floor& f, const btContactSolverInfo& info) {
        btRigidBody& body = *f.body;
        if (!body.isActive()) return;
        const auto& capsule = *static_cast<const btCapsuleShape*>(body.getCollisionShape());
        const auto& box = *static_cast<const btBoxShape*>(f.box->getCollisionShape());
        const btTransform& tb = f.box->getWorldTransform();
        const CapsuleInBox c = PlaceCapsule(capsule, body.getWorldTransform(), box, tb);
        const SphereOnBox s = SphereBoxContact(c.Nearest(), c.e, c.r);
        if (s.separation > f.reach) return;
        const btVector3 n = tb.getBasis() * Bt(s.normal);
        const btVector3 free = n * body.getLinearFactor();  // how an impulse along n moves the body
        const float dt = info.m_timeStep;
        const float penetration = s.separation + info.m_linearSlop;
        const float approach = n.dot(f.velocity);
        float restitution = 0;
        if (std::fabs(approach) >= info.m_restitutionVelocityThreshold)
            restitution = std::max(0.0f, body.getRestitution() * f.box->getRestitution() * -approach);
        float velocityError = restitution - n.dot(body.getLinearVelocity()), positionalError = 0;
        const bool split = info.m_splitImpulse && penetration <= info.m_splitImpulsePenetrationThreshold;
        if (penetration > 0) velocityError -= penetration / dt;
        else positionalError = -penetration * (split ? info.m_erp2 : info.m_erp) / dt;
        const float push = split ? positionalError : 0.0f;
        body.setLinearVelocity(body.getLinearVelocity() + free * Row(split ? velocityError : velocityError + positionalError, n, free, info));
        if (push > 0) {
            btTransform moved = body.getWorldTransform();
            moved.setOrigin(moved.getOrigin() + free * (Row(push, n, free, info) * dt));
            body.setWorldTransform(moved);
        }
    }

    // One contact row's accumulated impulse (in velocity along `free`, per unit of it) over the
    // solver's passes, never pulling: `target` is the normal speed it must add.
    static float Row(float target, const btVector3& n, const btVector3& free, const btContactSolverInfo& info) {
        const float along = n.dot(free);
        float applied = 0;
        for (int i = 0; i < info.m_numIterations; ++i) {
            const float sum = std::max(0.0f, applied + (target - along * applied));
            if (sum == applied) break;
            applied = sum;
        }
        return applied;
    }

    // The body's pose after the step at its velocities. A body that does not turn (no angular
    // velocity: a racer, every rotation frozen) keeps its basis as it is rather than through
    // Bullet's round trip to a quaternion and back, which only rounds it.
    static void Integrate(btRigidBody& body, btScalar timeStep, btTransform& predicted) {
        if (!body.getAngularVelocity().isZero()) {
            body.predictIntegratedTransform(timeStep, predicted);
            return;
        }
        const btTransform& from = body.getWorldTransform();
        predicted.setBasis(from.getBasis());
        predicted.setOrigin(from.getOrigin() + body.getLinearVelocity() * timeStep);
    }
};

// Bullet's contact solver, spared the friction rows of contacts without friction (the race's
// colliders have none). Such a row's impulse is clamped to zero on every pass, so it never acts:
// it only costs its setup and its passes. A manifold any point of which has friction goes
// Bullet's whole way, and so does every manifold in Bullet's interleaved solver mode, which looks
// up each contact's friction rows (this world does not set it).
class ContactSolver : public btSequentialImpulseConstraintSolver {
public:
    // A group of bodies that touch nothing (no contacts, no joints: racers on floors of their
    // own) only take their forces: the velocities Bullet's whole solver would write back, for
    // the same sums, without its setup and its passes. Only where they are plainly the same
    // sums: every body dynamic, without gyroscopic terms, with no torque.
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        if (numManifolds != 0 || numConstraints != 0 || !EachOnlyForced(bodies, numBodies))
            return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                                   numConstraints, info, debugDrawer, dispatcher);
        for (int i = 0; i < numBodies; ++i) TakeForces(*btRigidBody::upcast(bodies[i]), info);
        return 0;
    }

protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override {
        const bool interleaved = info.m_solverMode & SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
        for (int i = 0; i < count; ++i) {
            if (!interleaved && Frictionless(*manifolds[i])) ConvertFrictionless(*manifolds[i], info);
            else convertContact(manifolds[i], info);
        }
    }

    // Bullet's write-back, reading the friction rows only of the contacts that have them.
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject**, int, const btContactSolverInfo& info) override {
        if (info.m_solverMode & SOLVER_USE_WARMSTARTING) {
            const bool twoDirections = info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS;
            for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
                const btSolverConstraint& c = m_tmpSolverContactConstraintPool[i];
                auto* point = static_cast<btManifoldPoint*>(c.m_originalContactPoint);
                point->m_appliedImpulse = c.m_appliedImpulse;
                if (c.m_frictionIndex < 0) continue;  // no friction rows: their impulses stay 0
                point->m_appliedImpulseLateral1 = m_tmpSolverContactFrictionConstraintPool[c.m_frictionIndex].m_appliedImpulse;
                if (twoDirections)
                    point->m_appliedImpulseLateral2 = m_tmpSolverContactFrictionConstraintPool[c.m_frictionIndex + 1].m_appliedImpulse;
            }
        }
        writeBackJoints(0, m_tmpSolverNonContactConstraintPool.size(), info);
        writeBackBodies(0, m_tmpSolverBodyPool.size(), info);
        m_tmpSolverContactConstraintPool.resizeNoInitialize(0);
        m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
        m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(0);
        m_tmpSolverContactRollingFrictionConstraintPool.resizeNoInitialize(0);
        m_tmpSolverBodyPool.resizeNoInitialize(0);
        return 0;
    }

private:
    static bool EachOnlyForced(btCollisionObject** bodies, int count) {
        for (int i = 0; i < count; ++i)
            if (!OnlyForced(btRigidBody::upcast(bodies[i]))) return false;
        return true;
    }

    static bool Frictionless(const btPersistentManifold& m) {
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            if (p.m_combinedFriction != 0 || p.m_combinedRollingFriction > 0 || p.m_combinedSpinningFriction > 0) return false;
        }
        return true;
    }

    // Bullet's conversion of a manifold's points into contact rows, without the friction rows.
    void ConvertFrictionless(btPersistentManifold& m, const btContactSolverInfo& info) {
        auto* a = const_cast<btCollisionObject*>(m.getBody0());
        auto* b = const_cast<btCollisionObject*>(m.getBody1());
        const int idA = getOrInitSolverBody(*a, info.m_timeStep), idB = getOrInitSolverBody(*b, info.m_timeStep);
        // Two bodies that cannot move get no rows.
        if (m_tmpSolverBodyPool[idA].m_invMass.fuzzyZero() && m_tmpSolverBodyPool[idB].m_invMass.fuzzyZero()) return;
        for (int j = 0; j < m.getNumContacts(); ++j) {
            btManifoldPoint& p = m.getContactPoint(j);
            if (p.getDistance() > m.getContactProcessingThreshold()) continue;
            btSolverConstraint& row = m_tmpSolverContactConstraintPool.expandNonInitializing();
            row.m_solverBodyIdA = idA;
            row.m_solverBodyIdB = idB;
            row.m_originalContactPoint = &p;
            const btVector3 relA = p.getPositionWorldOnA() - a->getWorldTransform().getOrigin();
            const btVector3 relB = p.getPositionWorldOnB() - b->getWorldTransform().getOrigin();
            btScalar relaxation;
            setupContactConstraint(row, idA, idB, p, info, relaxation, relA, relB);
            row.m_frictionIndex = -1;
        }
    }
};

// ---------------------------------------------------------------- solids by slices along z

// Where a collider is filed in the slices below: slices `from` to `to`, or the wide list.
struct SliceRange {
    bool filed = false;
    bool wide = false;
    int from = 0, to = -1;
    bool operator==(const SliceRange&) const = default;
};

// Static colliders, filed by slices of the world along z (the track's length): a short ray that
// ignores triggers (a racer's ground ray) tests the solids of the slices it crosses rather than
// walking Bullet's tree, and a body's collider the static triggers of the slices its box lies in.
// A collider longer than kMaxSlices slices, or far out, is filed once, in the wide list that every
// look-up takes.
class ZSlices {
public:
    explicit ZSlices(float sliceLength) : m_SliceLength(sliceLength) {}
    static constexpr int kMaxSlices = 32;
    static constexpr int kFarthestSlice = 1 << 16;

    void Clear() {
        m_Slices.clear();
        m_Wide.clear();
        m_First = 0;
    }

    // Files `slot` over world z from `lo` to `hi`, moving it from where `range` says it was.
    void File(int slot, float lo, float hi, SliceRange& range) {
        SliceRange to;
        to.filed = true;
        const float a = std::floor(lo / m_SliceLength), b = std::floor(hi / m_SliceLength);
        if (!(a >= -kFarthestSlice && b <= kFarthestSlice && b - a < kMaxSlices)) {
            to.wide = true;
        } else {
            to.from = static_cast<int>(a);
            to.to = static_cast<int>(b);
        }
        if (to == range) return;
        Unfile(slot, range);
        range = to;
        if (to.wide) {
            m_Wide.push_back(slot);
            return;
        }
        Reach(to.from, to.to);
        for (int i = to.from; i <= to.to; ++i) m_Slices[static_cast<size_t>(i - m_First)].push_back(slot);
    }

    void Unfile(int slot, SliceRange& range) {
        if (!range.filed) return;
        if (range.wide) {
            std::erase(m_Wide, slot);
        } else {
            for (int i = range.from; i <= range.to; ++i) std::erase(m_Slices[static_cast<size_t>(i - m_First)], slot);
        }
        range = SliceRange{};
    }

    // Calls `f` with every collider filed over world z from `lo` to `hi` (some more than once).
    template <class F>
    void ForEach(float lo, float hi, F&& f) const {
        for (int s : m_Wide) f(s);
        int from, to;
        if (!Existing(lo, hi, from, to)) return;
        for (int i = from; i <= to; ++i)
            for (int s : m_Slices[static_cast<size_t>(i - m_First)]) f(s);
    }

    // Calls `f` with every collider filed over world z from `lo` to `hi`, each once: in the first
    // of those slices it is filed in (`first(slot)` is the first slice it is filed in).
    template <class First, class F>
    void ForEachOnce(float lo, float hi, First&& first, F&& f) const {
        for (int s : m_Wide) f(s);
        int from, to;
        if (!Existing(lo, hi, from, to)) return;
        for (int i = from; i <= to; ++i)
            for (int s : m_Slices[static_cast<size_t>(i - m_First)])
                if (i == from || first(s) == i) f(s);
    }

private:
    // The slices over world z from `lo` to `hi` that exist, `from` to `to`; false for none.
    bool Existing(float lo, float hi, int& from, int& to) const {
        if (m_Slices.empty()) return false;
        const int last = m_First + static_cast<int>(m_Slices.size()) - 1;
        const float a = std::max(std::floor(lo / m_SliceLength), static_cast<float>(m_First));
        const float b = std::min(std::floor(hi / m_SliceLength), static_cast<float>(last));
        if (!(a <= b)) return false;
        from = static_cast<int>(a);
        to = static_cast<int>(b);
        return true;
    }

    // Makes slices `from` to `to` exist.
    void Reach(int from, int to) {
        if (m_Slices.empty()) {
            m_First = from;
            m_Slices.resize(static_cast<size_t>(to - from + 1));
            return;
        }
        if (from < m_First) {
            m_Slices.insert(m_Slices.begin(), static_cast<size_t>(m_First - from), {});
            m_First = from;
        }
        const int last = m_First + static_cast<int>(m_Slices.size()) - 1;
        if (to > last) m_Slices.resize(m_Slices.size() + static_cast<size_t>(to - last));
    }

    float m_SliceLength;
    int m_First = 0;  // the slice number of m_Slices[0]
    std::vector<std::vector<int>> m_Slices;
    std::vector<int> m_Wide;
};

// ---------------------------------------------------------------- entries

struct ColliderEntry {
    Collider* collider = nullptr;  // null: a free slot
    uint64_t gen = 0;              // this registration; never reused
    uint64_t id = 0;               // the collider's instance id (creation order)
    enum class Place { None, Own, Compound } place = Place::None;
    int body = -1;  // the body slot it belongs to, or -1 (static)
    int layer = 0;
    bool trigger = false;
    bool queued = false;
    bool shapeDirty = true;
    // Moved with its body by the step and not looked at since: the world geometry below is
    // brought up to date when a ray or a trigger test needs it (see Current).
    mutable bool stale = false;
    mutable bool badPoseLogged = false;
    mutable ColliderGeometry geometry;  // world, as of the last sync (ray casts)
    mutable Bounds aabb;
    mutable Vector3 scale;  // the transform's lossy scale the geometry was measured at
    SliceRange slices;  // a static solid or trigger with an object of its own: where it is filed
    // A static trigger has no broadphase proxy: the id Bullet would have given it, which orders
    // it against the proxies it meets (see TestTrigger).
    int proxyId = 0;
    int floorOf = -1;  // the body slot this static box carries outside Bullet's pairs (SetFloor)
    ColliderGeometry::Size size;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Place::Own
    btTransform relative = btTransform::getIdentity();  // Place::Compound: pose in the body's frame
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    uint64_t gen = 0;
    bool queued = false;
    bool rebuild = true;
    bool teleport = true;
    bool writing = false;    // the step is writing its pose back to the transform
    bool kinematic = false;  // as built
    bool inWorld = false;
    // One solid collider whose shape serves as the body's own: at the body's pose, or anywhere
    // on a body that cannot turn by itself (kinematic, or every rotation frozen), where Bullet's
    // body then sits at the shape (shapeOffset: the shape's pose in the body's frame).
    bool single = false;
    bool offset = false;
    btTransform shapeOffset = btTransform::getIdentity(), shapeOffsetInverse = btTransform::getIdentity();
    btTransform pose = btTransform::getIdentity();  // the body's own pose as last given to Bullet or read back
    bool awake = true;  // awake at the end of the last step
    Vector3 lossyScale{1, 1, 1};
    std::vector<int> solids;  // collider slots, in compound child order as built
    std::vector<int> members; // collider slots placed in the compound (kept sorted)
    uint32_t memberLayers = 0;  // the layer bits of the members (every bit for a layer outside 0..31)
    ObjectRef<Collider> floor;  // the static box given to carry it (SetFloor)
    int floorSlot = -1;         // that box's slot while it does carry it outside Bullet's pairs
    uint64_t floorGen = 0;
    // The breaking threshold of the pair's points, for the sizes of its capsule and its box.
    float floorReach = 0;
    ColliderGeometry::Size reachSizes[2];
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;

    // Bullet's body at the body's pose.
    btTransform BulletPose(const btTransform& bodyPose) const { return offset ? bodyPose * shapeOffset : bodyPose; }
};

// A watched transform: the entries that live on it.
struct WatchEntry {
    Transform* transform = nullptr;
    int refs = 0;
    std::vector<int> colliders;
    int body = -1;
};

// The contact points of a solid pair in one step, as A receives them (normal from B towards A,
// point on B); B gets the mirror. The deepest first.
struct TouchContacts {
    int count = 0;
    std::array<ContactPoint, Collision::kMaxContacts> forA;
    std::array<Vector3, Collision::kMaxContacts> pointOnA;
};

// A pair of colliders touching after a step. Small, so that sorting and keeping the pairs of
// every step moves little: a solid pair's points are kept apart, for the step that found them.
struct Touch {
    uint64_t idA = 0, idB = 0;  // idA < idB
    bool trigger = false;
    int slotA = -1, slotB = -1;
    uint64_t genA = 0, genB = 0;
    int bodyA = -1, bodyB = -1;
    uint64_t bodyGenA = 0, bodyGenB = 0;
    uint32_t found = 0;  // the order the step found the pairs in
    int contacts = -1;   // a solid pair's points: its entry in the step's contact lists

    bool SameKey(const Touch& o) const { return idA == o.idA && idB == o.idB && trigger == o.trigger; }
    bool operator<(const Touch& o) const {
        if (idA != o.idA) return idA < o.idA;
        if (idB != o.idB) return idB < o.idB;
        return trigger < o.trigger;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    PhysicsSettings settings;
    bool refilterAll = false;
    bool stepping = false;
    bool anyAsleep = false;  // some body slept at the end of the last step
    bool settled = false;    // every body slept at the end of the last step
    bool touched = true;     // something was registered, marked or woken since the last step
    int writingBody = -1;    // the body slot whose pose the step is writing back, without turning it

    std::vector<ColliderEntry> colliders;
    std::vector<int> freeColliders;
    ZSlices solids{8.0f};  // the static solid colliders, for short rays
    // The static triggers: out of Bullet's broadphase, whose tree every racer's box is held
    // against, they are found here, by the solid colliders of the bodies and the triggers carried
    // on bodies that meet them (and by the rays that take triggers).
    ZSlices triggers{2.0f};
    std::vector<int> carriedTriggers;  // the triggers on a body (objects of their own, in the broadphase)
    std::vector<BodyEntry> bodies;
    std::vector<int> freeBodies;
    std::vector<WatchEntry> watches;
    std::vector<int> freeWatches;
    uint64_t nextGen = 1;

    std::vector<int> dirtyColliders, dirtyBodies;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed at the end of a sync

    std::vector<Touch> previous, current;
    // The points of this step's solid pairs (Touch::contacts); the first `contactsUsed` are this
    // step's, the rest kept for later steps.
    std::vector<TouchContacts> contacts;
    size_t contactsUsed = 0;
    std::vector<Touch> triggerTouches;  // found by the trigger test during the step
    std::vector<const Touch*> exitScratch, enterScratch;
    std::vector<ObjectRef<Component>> receivers;

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ObjectsMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    } filter;

    CapsuleBoxAlgorithm::CreateFunc capsuleBox, boxCapsule;  // outlive the dispatcher
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<ContactSolver> solver;
    std::unique_ptr<DynamicsWorld> world;

    void CreateWorld();
    void DestroyWorld();
    // Colliders with an object of their own live in the broadphase only, outside Bullet's
    // object list, whose per-object work of each step (islands, bounds, kinematic state) they
    // take no part in.
    void AddProxy(btCollisionObject& o);
    void PlaceProxy(btCollisionObject& o);
    void RemoveProxy(btCollisionObject& o);
    // Files a static solid or trigger by its bounds (again after it moved), or takes it out.
    ZSlices& SlicesOf(const ColliderEntry& e) { return e.trigger ? triggers : solids; }
    void File(int slot) {
        ColliderEntry& e = colliders[static_cast<size_t>(slot)];
        SlicesOf(e).File(slot, e.aabb.min().z, e.aabb.max().z, e.slices);
    }
    void Unfile(int slot) {
        ColliderEntry& e = colliders[static_cast<size_t>(slot)];
        SlicesOf(e).Unfile(slot, e.slices);
    }
    static bool StaticTrigger(const ColliderEntry& e) { return e.trigger && e.body < 0; }
    // Puts a collider with an object of its own where its object now is: its proxy, its file.
    void Place(int slot) {
        ColliderEntry& e = colliders[static_cast<size_t>(slot)];
        if (!StaticTrigger(e)) PlaceProxy(*e.object);
        if (e.body < 0) File(slot);
    }
    // Takes a collider with an object of its own out of the broadphase, its file and its list.
    void Unplace(int slot) {
        ColliderEntry& e = colliders[static_cast<size_t>(slot)];
        Unfile(slot);
        if (e.trigger && e.body >= 0) std::erase(carriedTriggers, slot);
        if (e.object) RemoveProxy(*e.object);
    }

    // --- rules ---
    bool CollidersMeet(int a, int b) const;
    bool ObjectsMeet(const btCollisionObject* a, const btCollisionObject* b) const;
    int ColliderOf(const btCollisionObject* object, int childIndex) const;
    void TestTriggerPair(const btCollisionObject* a, const btCollisionObject* b);
    // Collider x of a pair's first object against collider y of its second, one a trigger.
    void TestTrigger(int x, int y);
    // The static triggers' touches, tested as Bullet would have had they been in its broadphase.
    void FindStaticTriggerTouches();
    Touch MakeTouch(int s0, int s1, bool trigger) const;
    bool Valid(int slot, uint64_t gen) const {
        return slot >= 0 && colliders[static_cast<size_t>(slot)].collider && colliders[static_cast<size_t>(slot)].gen == gen;
    }
    bool ValidBody(int slot, uint64_t gen) const {
        return slot >= 0 && bodies[static_cast<size_t>(slot)].body && bodies[static_cast<size_t>(slot)].gen == gen;
    }

    // --- marks ---
    void MarkCollider(int slot) {
        touched = true;
        ColliderEntry& e = colliders[static_cast<size_t>(slot)];
        if (e.queued || !e.collider) return;
        e.queued = true;
        dirtyColliders.push_back(slot);
    }
    void MarkBody(int slot) {
        touched = true;
        BodyEntry& b = bodies[static_cast<size_t>(slot)];
        if (b.queued || !b.body) return;
        b.queued = true;
        dirtyBodies.push_back(slot);
    }
    void OnWatch(int watchSlot);
    // The entry with its world geometry up to date (a collider moved with its body since).
    const ColliderEntry& Current(int slot) const;
    // The collider's world geometry now, into `g`; false (logged once) when it is not finite.
    static bool Measure(const ColliderEntry& e, ColliderGeometry& g);
    int Watch(Transform& t);
    void Unwatch(Transform& t, int watchSlot);
    int BodySlotAbove(const Transform& t) const;

    // --- sync ---
    void Sync();
    void SyncCollider(int slot);
    bool SyncMoved(ColliderEntry& e);
    // The entry's geometry and box at its transform's new place when only that place changed
    // since they were measured (the same world rotation and scale, no change of its values
    // pending): its size and box extents stay, its centre is measured again. False, having
    // changed nothing, otherwise.
    bool MoveOnly(const ColliderEntry& e) const;
    void SyncBody(int slot);
    void Detach(int slot);
    void Attach(int slot);
    // Gathers the layer bits of the body's members, with which a ray skips a body it cannot hit.
    void NoteMemberLayers(BodyEntry& b) const {
        b.memberLayers = 0;
        for (int s : b.members) {
            const int layer = colliders[static_cast<size_t>(s)].layer;
            b.memberLayers |= layer >= 0 && layer < 32 ? 1u << layer : ~0u;
        }
    }
    void RebuildBody(int slot);
    void RemoveBodyFromWorld(BodyEntry& b);
    // Wakes the sleeping bodies whose boxes meet `box` (a static collider came, went or moved there).
    void WakeAround(const Bounds& box);
    void Wake(BodyEntry& b) {
        if (!b.rb || !b.inWorld || b.rb->isActive()) return;
        b.rb->activate(true);
        touched = true;
    }
    static bool CannotTurn(const Rigidbody& r);
    btTransform PoseOf(const Transform& t) const { return btTransform(Bt(t.rotation()), Bt(t.position())); }
    void RelativePose(ColliderEntry& e, const Transform& bodyTransform, Vector3 bodyScale, btTransform& out) const;

    // --- queries ---
    // A ray and the nearest hit found so far (the collider slot, -1 for none).
    struct Ray {
        Vector3 origin, direction;  // direction: unit length
        float best;                 // the ray's length, then the nearest hit's distance
        uint32_t mask;
        bool hitTriggers;
        int found = -1;
        Vector3 normal;
    };
    // The nearest hit over every placed collider: those with an object of their own from the
    // broadphase's tree (the sync keeps their boxes where they are), the bodies' colliders, whose
    // bodies' boxes in the tree lag a step behind, one by one.
    void CastRay(Ray& ray) const;
    // The ray against one collider: kept when nearer (at the same distance, the earlier slot).
    void TestRay(Ray& ray, int slot) const;

    // --- step ---
    void Step(float seconds);
    // Which static box carries each body outside Bullet's pairs this step (see SetFloor), the
    // pair taken out of Bullet's or given back where that changed; the world's floor list.
    void UpdateFloors();
    // The box that may carry the body outside Bullet's pairs: its slot, or -1.
    int FloorSlot(const BodyEntry& b) const;
    // The body's box no longer carries it (the body leaves).
    void ReleaseFloor(BodyEntry& b) {
        if (Valid(b.floorSlot, b.floorGen)) colliders[static_cast<size_t>(b.floorSlot)].floorOf = -1;
        b.floorSlot = -1;
        b.floor.reset();
    }
    void PushBody(BodyEntry& b);
    void PullBody(BodyEntry& b);
    void CollectTouches();
    void DeliverEvents();
    void Deliver(const Touch& t, bool enter);
};

// ---------------------------------------------------------------- Bullet world

namespace {
PhysicsWorld::Impl* g_Impl = nullptr;  // for the shape-pair hook, which has no user data

bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    int a = s0->getUserIndex(), b = s1->getUserIndex();
    if (!g_Impl || a < 0 || b < 0) return true;
    return g_Impl->CollidersMeet(a, b);
}

bool IsTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex2() == kColliderObject && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Pairs with a trigger only need to know whether the shapes overlap: they skip Bullet's
// contact generation (and its penetration depth) for a plain distance test.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (IsTriggerObject(a) || IsTriggerObject(b)) {
        g_Impl->TestTriggerPair(a, b);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

void PhysicsWorld::Impl::CreateWorld() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    boxCapsule.m_swapped = true;
    dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<ContactSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                           configuration.get());
    world->setGravity(btVector3(0, 0, 0));  // each body gets its own (gravity switch)
    world->setForceUpdateAllAabbs(false);   // static objects are updated when they move
    dispatcher->setNearCallback(&NearCallback);
    // A moving object's broadphase box reaches ahead along its motion by twice its size, so that
    // a racer's box is placed again in the tree (and held against it) about once in seven steps
    // rather than once in three; the few solids it meets early only cost a distance test.
    broadphase->setVelocityPrediction(4.0f);
    filter.impl = this;
    world->getPairCache()->setOverlapFilterCallback(&filter);
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

void PhysicsWorld::Impl::DestroyWorld() {
    for (auto& e : colliders) {
        if (e.object && world) RemoveProxy(*e.object);
        e.object.reset();
        e.slices = SliceRange{};
    }
    solids.Clear();
    triggers.Clear();
    carriedTriggers.clear();
    for (auto& b : bodies) RemoveBodyFromWorld(b);
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

void PhysicsWorld::Impl::AddProxy(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(broadphase->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                  btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                                                  dispatcher.get()));
    PlaceProxy(o);
}

void PhysicsWorld::Impl::PlaceProxy(btCollisionObject& o) {
    // The bounds with Bullet's contact margin, as for its own objects, whatever their size (the
    // ray casts find these colliders by their boxes).
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    broadphase->setAabb(o.getBroadphaseHandle(), lo - margin, hi + margin, dispatcher.get());
}

void PhysicsWorld::Impl::RemoveProxy(btCollisionObject& o) {
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
    broadphase->destroyProxy(proxy, dispatcher.get());
    o.setBroadphaseHandle(nullptr);
}

// ---------------------------------------------------------------- rules

bool PhysicsWorld::Impl::CollidersMeet(int a, int b) const {
    const ColliderEntry& x = colliders[static_cast<size_t>(a)];
    const ColliderEntry& y = colliders[static_cast<size_t>(b)];
    if (!x.collider || !y.collider) return false;
    if (x.body >= 0 && x.body == y.body) return false;           // one body never meets itself
    if ((x.floorOf >= 0 && x.floorOf == y.body) || (y.floorOf >= 0 && y.floorOf == x.body)) return false;  // solved as a floor
    if (x.body < 0 && y.body < 0) return false;                  // two static colliders
    if (!settings.Meets(x.layer, y.layer)) return false;         // the layer matrix
    if (x.trigger || y.trigger) return true;                     // a trigger and anything with a body
    auto dynamic = [&](const ColliderEntry& e) { return e.body >= 0 && !bodies[static_cast<size_t>(e.body)].kinematic; };
    return dynamic(x) || dynamic(y);                             // solids: one side is dynamic
}

int PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex2() == kColliderObject) return o->getUserIndex();
    if (o->getUserIndex2() != kBodyObject) return -1;
    const BodyEntry& b = bodies[static_cast<size_t>(o->getUserIndex())];
    if (b.single) return b.solids[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return -1;
    return b.solids[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::Impl::ObjectsMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    auto members = [&](const btCollisionObject* o, int* one) -> const std::vector<int>* {
        if (o->getUserIndex2() == kColliderObject) {
            *one = o->getUserIndex();
            return nullptr;
        }
        return &bodies[static_cast<size_t>(o->getUserIndex())].solids;
    };
    int oneA = -1, oneB = -1;
    const std::vector<int>* listA = members(a, &oneA);
    const std::vector<int>* listB = members(b, &oneB);
    auto each = [](const std::vector<int>* list, int one, auto&& f) {
        if (!list) return f(one);
        for (int s : *list)
            if (f(s)) return true;
        return false;
    };
    return each(listA, oneA, [&](int x) { return each(listB, oneB, [&](int y) { return CollidersMeet(x, y); }); });
}

// ---------------------------------------------------------------- watching

void PhysicsWorld::Impl::OnWatch(int watchSlot) {
    const WatchEntry& w = watches[static_cast<size_t>(watchSlot)];
    for (int c : w.colliders) {
        // A solid of the body whose pose the step writes back, at its place in the body and with
        // its size unchanged (the body does not turn): only its world geometry is out of date.
        ColliderEntry& e = colliders[static_cast<size_t>(c)];
        if (writingBody >= 0 && e.collider && !e.queued && e.place == ColliderEntry::Place::Compound && e.body == writingBody) {
            e.stale = true;
            touched = true;
            continue;
        }
        MarkCollider(c);
    }
    if (w.body >= 0) {
        BodyEntry& b = bodies[static_cast<size_t>(w.body)];
        if (!b.writing) {
            b.teleport = true;
            MarkBody(w.body);
        }
    }
}

int PhysicsWorld::Impl::Watch(Transform& t) {
    int slot = t.watchSlot();
    if (slot < 0) {
        slot = TakeSlot(watches, freeWatches);
        watches[static_cast<size_t>(slot)].transform = &t;
        t.SetWatchSlot(slot);
    }
    ++watches[static_cast<size_t>(slot)].refs;
    return slot;
}

void PhysicsWorld::Impl::Unwatch(Transform& t, int slot) {
    WatchEntry& w = watches[static_cast<size_t>(slot)];
    if (--w.refs > 0) return;
    t.SetWatchSlot(-1);
    w = WatchEntry{};
    freeWatches.push_back(slot);
}

int PhysicsWorld::Impl::BodySlotAbove(const Transform& from) const {
    for (const Transform* t = &from; t; t = t->parent()) {
        int w = t->watchSlot();
        if (w >= 0 && watches[static_cast<size_t>(w)].body >= 0) return watches[static_cast<size_t>(w)].body;
    }
    return -1;
}

// ---------------------------------------------------------------- sync

bool PhysicsWorld::Impl::CannotTurn(const Rigidbody& r) {
    return r.m_IsKinematic || HasAll(r.m_Constraints, RigidbodyConstraints::FreezeRotation);
}

void PhysicsWorld::Impl::Sync() {
    if (refilterAll) {
        // The matrix changed: every object is taken out and put back, so that Bullet forms its
        // pairs again under the new rules.
        refilterAll = false;
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].collider) {
                colliders[i].shapeDirty = true;
                MarkCollider(static_cast<int>(i));
            }
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].body) {
                bodies[i].rebuild = true;
                MarkBody(static_cast<int>(i));
            }
    }
    if (dirtyColliders.empty() && dirtyBodies.empty()) return;
    // Slot order, whatever order the marks came in: Bullet sees the same sequence every run.
    std::sort(dirtyColliders.begin(), dirtyColliders.end());
    for (size_t i = 0; i < dirtyColliders.size(); ++i) SyncCollider(dirtyColliders[i]);
    dirtyColliders.clear();
    std::sort(dirtyBodies.begin(), dirtyBodies.end());
    for (size_t i = 0; i < dirtyBodies.size(); ++i) SyncBody(dirtyBodies[i]);
    dirtyBodies.clear();
    retiredShapes.clear();
}

void PhysicsWorld::Impl::RelativePose(ColliderEntry& e, const Transform& bodyTransform, Vector3 bodyScale,
                                      btTransform& out) const {
    // Composed from the local values between the collider and the body, so that the result
    // does not change while the body moves.
    Vector3 p = e.collider->center();
    Quaternion q;
    for (const Transform* t = &e.collider->transform(); t && t != &bodyTransform; t = t->parent()) {
        p = t->localRotation() * Vector3::Scale(p, t->localScale()) + t->localPosition();
        q = t->localRotation() * q;
    }
    out = btTransform(Bt(q), Bt(Vector3::Scale(p, bodyScale)));
}

bool PhysicsWorld::Impl::Measure(const ColliderEntry& e, ColliderGeometry& g) {
    const Collider& c = *e.collider;
    g = ColliderGeometry::Of(c);
    if (!Finite(g.center) || !Finite(g.rotation) || !Finite(g.halfExtents) || !std::isfinite(g.radius) ||
        !std::isfinite(g.halfSegment)) {
        if (!e.badPoseLogged)
            Log::Error("Physics: " + c.transform().Path() + " has a non-finite position, rotation or scale; its " +
                       c.TypeName() + " keeps its last good place");
        e.badPoseLogged = true;
        return false;
    }
    e.badPoseLogged = false;
    return true;
}

const ColliderEntry& PhysicsWorld::Impl::Current(int slot) const {
    const ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (!e.stale) return e;
    if (MoveOnly(e)) return e;
    e.stale = false;
    ColliderGeometry g;
    if (Measure(e, g)) {
        e.geometry = g;
        e.aabb = g.bounds();
        e.scale = e.collider->transform().lossyScale();
    }
    return e;
}

void PhysicsWorld::Impl::SyncCollider(int slot) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    e.queued = false;
    if (!e.collider) return;
    if (SyncMoved(e)) return;
    Collider& c = *e.collider;
    ColliderGeometry g;
    if (!Measure(e, g)) return;
    e.stale = false;
    const Bounds before = e.aabb;
    e.geometry = g;
    e.aabb = g.bounds();
    e.scale = c.transform().lossyScale();

    const int layer = c.gameObject().layer();
    const bool trigger = c.isTrigger();
    const int body = BodySlotAbove(c.transform());
    const auto place = body >= 0 && !trigger ? ColliderEntry::Place::Compound : ColliderEntry::Place::Own;
    const ColliderGeometry::Size size = g.size();
    const bool reshape = !e.shape || e.shapeDirty || !(size == e.size);
    const bool rehome = place != e.place || body != e.body || layer != e.layer || trigger != e.trigger;
    // A static solid that moves, comes, goes or changes may take a sleeping body's ground away or
    // push into it: the sleeping bodies at its old and its new place wake.
    if (anyAsleep && (reshape || rehome || !(e.aabb == before))) {
        if (e.place != ColliderEntry::Place::None && e.body < 0 && !e.trigger) WakeAround(before);
        if (body < 0 && !trigger) WakeAround(e.aabb);
    }

    if (reshape || rehome) {
        Detach(slot);
        e.layer = layer;
        e.trigger = trigger;
        e.body = body;
        e.place = place;
        if (reshape) {
            if (e.shape) retiredShapes.push_back(std::move(e.shape));
            e.shape = MakeShape(size);
            e.shape->setUserIndex(slot);
            e.size = size;
            e.shapeDirty = false;
        }
        Attach(slot);
        return;
    }
    if (e.place == ColliderEntry::Place::Own) {
        btTransform pose(Bt(g.rotation), Bt(g.center));
        if (!(pose == e.object->getWorldTransform())) {
            e.object->setWorldTransform(pose);
            Place(slot);
        }
    } else {
        BodyEntry& b = bodies[static_cast<size_t>(e.body)];
        btTransform rel;
        RelativePose(e, b.body->transform(), b.lossyScale, rel);
        if (!(rel == e.relative)) {
            e.relative = rel;
            b.rebuild = true;
            MarkBody(e.body);
        }
    }
}

bool PhysicsWorld::Impl::MoveOnly(const ColliderEntry& e) const {
    if (e.shapeDirty || !e.shape) return false;
    const Collider& c = *e.collider;
    const Transform& t = c.transform();
    if (!ColliderGeometry::SameTurnAndScale(t, e.geometry.rotation, e.scale)) return false;
    const Vector3 center = t.TransformPoint(c.center());
    if (!Finite(center)) return false;  // the full measure logs it
    e.badPoseLogged = false;
    e.stale = false;
    e.geometry.center = center;
    e.aabb.center = center;
    return true;
}

// A collider with an object of its own whose transform only moved since the last sync (the same
// world rotation and scale, values, layer, trigger and body): the full sync's result with its
// shape's size and its box's extents as they are (they follow from those alone) and only the
// centre measured again. False, having changed nothing, for any other change.
bool PhysicsWorld::Impl::SyncMoved(ColliderEntry& e) {
    if (e.place != ColliderEntry::Place::Own) return false;
    const Collider& c = *e.collider;
    if (c.gameObject().layer() != e.layer || c.isTrigger() != e.trigger || BodySlotAbove(c.transform()) != e.body) return false;
    const Bounds before = e.aabb;
    if (!MoveOnly(e)) return false;
    const Vector3 center = e.geometry.center;
    if (anyAsleep && !(e.aabb == before) && e.body < 0 && !e.trigger) {
        WakeAround(before);
        WakeAround(e.aabb);
    }
    const btTransform pose(Bt(e.geometry.rotation), Bt(center));
    if (!(pose == e.object->getWorldTransform())) {
        e.object->setWorldTransform(pose);
        Place(static_cast<int>(&e - colliders.data()));
    }
    return true;
}

void PhysicsWorld::Impl::Detach(int slot) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (e.place == ColliderEntry::Place::Own && e.object) {
        Unplace(slot);
    } else if (e.place == ColliderEntry::Place::Compound && e.body >= 0) {
        BodyEntry& b = bodies[static_cast<size_t>(e.body)];
        std::erase(b.members, slot);
        NoteMemberLayers(b);
        b.rebuild = true;
        MarkBody(e.body);
    }
    e.place = ColliderEntry::Place::None;
}

void PhysicsWorld::Impl::Attach(int slot) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (e.place == ColliderEntry::Place::Compound) {
        BodyEntry& b = bodies[static_cast<size_t>(e.body)];
        b.members.insert(std::upper_bound(b.members.begin(), b.members.end(), slot), slot);
        NoteMemberLayers(b);
        RelativePose(e, b.body->transform(), b.lossyScale, e.relative);
        b.rebuild = true;
        MarkBody(e.body);
        return;
    }
    if (!e.object) e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *e.object;
    o.setCollisionShape(e.shape.get());
    o.setUserIndex(slot);
    o.setUserIndex2(kColliderObject);
    o.setFriction(settings.friction);
    o.setRestitution(settings.bounciness);
    int flags = 0;
    if (e.body >= 0) {
        // A trigger on a body: carried with it, never solved.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags = btCollisionObject::CF_STATIC_OBJECT | (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    }
    // Bullet leaves colliders of their own alone (no bounds update of its own): the sync moves
    // them, and pairs with a trigger are tested here, whatever Bullet's activation says.
    o.forceActivationState(ISLAND_SLEEPING);
    o.setCollisionFlags(flags);
    o.setWorldTransform(btTransform(Bt(e.geometry.rotation), Bt(e.geometry.center)));
    if (StaticTrigger(e)) e.proxyId = broadphase->m_gid + 1;
    else AddProxy(o);
    if (e.trigger && e.body >= 0) carriedTriggers.push_back(slot);
    if (e.body < 0) File(slot);
}

void PhysicsWorld::Impl::WakeAround(const Bounds& box) {
    const Vector3 margin{gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold};
    const Vector3 lo = box.min() - margin, hi = box.max() + margin;
    for (BodyEntry& b : bodies) {
        if (!b.rb || !b.inWorld || b.rb->isActive()) continue;
        const btBroadphaseProxy* proxy = b.rb->getBroadphaseHandle();
        if (!proxy) continue;
        const Vector3 bl = Ours(proxy->m_aabbMin), bh = Ours(proxy->m_aabbMax);
        if (bl.x <= hi.x && bh.x >= lo.x && bl.y <= hi.y && bh.y >= lo.y && bl.z <= hi.z && bh.z >= lo.z) Wake(b);
    }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyEntry& b) {
    if (b.rb && b.inWorld && world) world->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::RebuildBody(int slot) {
    BodyEntry& b = bodies[static_cast<size_t>(slot)];
    Rigidbody& r = *b.body;
    RemoveBodyFromWorld(b);
    b.solids = b.members;
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    for (int s : b.solids) {
        ColliderEntry& e = colliders[static_cast<size_t>(s)];
        b.compound->addChildShape(e.relative, e.shape.get());
    }
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    b.kinematic = r.m_IsKinematic;
    const btTransform& relative = b.solids.size() == 1 ? colliders[static_cast<size_t>(b.solids[0])].relative : btTransform::getIdentity();
    b.single = b.solids.size() == 1 && (relative == btTransform::getIdentity() || CannotTurn(r));
    b.offset = b.single && !(relative == btTransform::getIdentity());
    b.shapeOffset = b.offset ? relative : btTransform::getIdentity();
    b.shapeOffsetInverse = b.shapeOffset.inverse();
    btCollisionShape* shape = b.solids.empty() ? static_cast<btCollisionShape*>(b.empty.get())
                              : b.single       ? colliders[static_cast<size_t>(b.solids[0])].shape.get()
                                               : b.compound.get();
    const float mass = b.kinematic ? 0.0f : r.m_Mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !b.solids.empty()) shape->calculateLocalInertia(mass, inertia);
    if (!b.rb) b.rb = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    btRigidBody& rb = *b.rb;
    rb.setCollisionShape(shape);
    rb.setMassProps(mass, inertia);
    rb.setUserIndex(slot);
    rb.setUserIndex2(kBodyObject);
    rb.setFriction(settings.friction);
    rb.setRestitution(settings.bounciness);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    b.pose = PoseOf(r.transform());
    rb.setWorldTransform(b.BulletPose(b.pose));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    rb.forceActivationState(ACTIVE_TAG);  // a rebuilt body starts awake
    rb.setDeactivationTime(0);
    rb.updateInertiaTensor();
    // A kinematic body without solid colliders has nothing for Bullet to do.
    if (!(b.kinematic && b.solids.empty())) {
        world->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
    }
    b.rebuild = false;
    b.teleport = false;
}

void PhysicsWorld::Impl::SyncBody(int slot) {
    BodyEntry& b = bodies[static_cast<size_t>(slot)];
    b.queued = false;
    if (!b.body) return;
    Rigidbody& r = *b.body;
    const Transform& t = r.transform();
    const Vector3 scale = t.lossyScale();
    if (!(scale == b.lossyScale)) {
        b.lossyScale = scale;
        for (int s : b.members) RelativePose(colliders[static_cast<size_t>(s)], t, scale, colliders[static_cast<size_t>(s)].relative);
        b.rebuild = true;
    }
    const btTransform pose = PoseOf(t);
    if (!Finite(Ours(pose.getOrigin())) || !Finite(Ours(pose.getRotation()))) {
        Log::Error("Physics: " + t.Path() + " has a non-finite position or rotation; its Rigidbody keeps its last good place");
        b.teleport = false;
        return;
    }
    if (b.rebuild) {
        RebuildBody(slot);
        return;
    }
    if (b.teleport) {
        btRigidBody& rb = *b.rb;
        rb.activate(true);  // moved by a write: awake, and so are the bodies it touches
        b.pose = pose;
        rb.setWorldTransform(b.BulletPose(pose));
        if (!b.kinematic) rb.setInterpolationWorldTransform(rb.getWorldTransform());  // a kinematic body's motion gives its push
        if (b.inWorld) world->updateSingleAabb(&rb);
        b.teleport = false;
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::PushBody(BodyEntry& b) {
    Rigidbody& r = *b.body;
    btRigidBody& rb = *b.rb;
    if (b.kinematic) return;
    const RigidbodyConstraints k = r.m_Constraints;
    auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
        return btVector3(HasAll(k, x) ? 0.0f : 1.0f, HasAll(k, y) ? 0.0f : 1.0f, HasAll(k, z) ? 0.0f : 1.0f);
    };
    const btVector3 linear = factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                    RigidbodyConstraints::FreezePositionZ);
    const btVector3 angular = factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                     RigidbodyConstraints::FreezeRotationZ);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(angular);
    rb.setLinearVelocity(Bt(r.m_Velocity) * linear);
    rb.setAngularVelocity(Bt(r.m_AngularVelocity) * angular);
    // A body that cannot turn has no gyroscopic impulse (it is 0 at no angular velocity): Bullet
    // is spared computing it.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    rb.setFlags(angular.isZero() ? rb.getFlags() & ~gyroscopic : rb.getFlags() | gyroscopic);
    rb.setGravity(r.m_UseGravity ? Bt(settings.gravity) : btVector3(0, 0, 0));
    rb.clearForces();
    if (!(r.m_Force == Vector3{})) rb.applyCentralForce(Bt(r.m_Force));
    r.m_Force = {};
}

void PhysicsWorld::Impl::PullBody(BodyEntry& b) {
    Rigidbody& r = *b.body;
    if (b.kinematic) return;
    btRigidBody& rb = *b.rb;
    const RigidbodyConstraints k = r.m_Constraints;
    const bool rotationFrozen = HasAll(k, RigidbodyConstraints::FreezeRotation);
    // Frozen axes keep their exact value, whatever rounding the solver went through; a body that
    // cannot turn keeps its basis, so only the origin of its pose is read back.
    const btTransform& world = rb.getWorldTransform();
    btTransform pose = rotationFrozen ? btTransform(b.pose.getBasis(), b.offset ? world(b.shapeOffsetInverse.getOrigin()) : world.getOrigin())
                       : b.offset     ? world * b.shapeOffsetInverse
                                      : world;
    btVector3 o = pose.getOrigin();
    if (HasAll(k, RigidbodyConstraints::FreezePositionX)) o.setX(b.pose.getOrigin().x());
    if (HasAll(k, RigidbodyConstraints::FreezePositionY)) o.setY(b.pose.getOrigin().y());
    if (HasAll(k, RigidbodyConstraints::FreezePositionZ)) o.setZ(b.pose.getOrigin().z());
    pose.setOrigin(o);
    b.pose = pose;
    rb.setWorldTransform(b.BulletPose(pose));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    r.m_Velocity = Ours(rb.getLinearVelocity());
    r.m_AngularVelocity = Ours(rb.getAngularVelocity());
    b.writing = true;
    if (rotationFrozen) writingBody = static_cast<int>(&b - bodies.data());
    r.transform().setPosition(Ours(o));
    if (!rotationFrozen) r.transform().setRotation(Ours(pose.getRotation()));
    writingBody = -1;
    b.writing = false;
}

int PhysicsWorld::Impl::FloorSlot(const BodyEntry& b) const {
    const Collider* c = b.floor.get();
    if (!c || c->m_Slot < 0 || !b.inWorld || !b.single || b.solids.size() != 1 || !CannotTurn(*b.body)) return -1;
    const ColliderEntry& f = colliders[static_cast<size_t>(c->m_Slot)];
    const ColliderEntry& own = colliders[static_cast<size_t>(b.solids[0])];
    const bool box = f.place == ColliderEntry::Place::Own && f.body < 0 && !f.trigger && f.object &&
                     f.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool capsule = own.shape && own.shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    // The direct contact has no friction rows.
    return box && capsule && b.rb->getFriction() * f.object->getFriction() == 0 ? c->m_Slot : -1;
}

void PhysicsWorld::Impl::UpdateFloors() {
    world->floors.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyEntry& b = bodies[i];
        if (!b.body || (b.floorSlot < 0 && !b.floor.WasAssigned())) continue;
        const int slot = FloorSlot(b);
        const bool same = slot == b.floorSlot && (slot < 0 || colliders[static_cast<size_t>(slot)].gen == b.floorGen);
        if (!same) {
            btOverlappingPairCache& pairs = *broadphase->getOverlappingPairCache();
            if (Valid(b.floorSlot, b.floorGen)) {
                // Back to Bullet: the pair as the broadphase would form it, where the boxes meet.
                ColliderEntry& old = colliders[static_cast<size_t>(b.floorSlot)];
                old.floorOf = -1;
                btBroadphaseProxy* p0 = b.rb->getBroadphaseHandle();
                btBroadphaseProxy* p1 = old.object ? old.object->getBroadphaseHandle() : nullptr;
                if (b.inWorld && p0 && p1 && TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax))
                    pairs.addOverlappingPair(p0, p1);
            }
            b.floorSlot = slot;
            b.floorGen = slot >= 0 ? colliders[static_cast<size_t>(slot)].gen : 0;
            if (slot >= 0) {
                ColliderEntry& f = colliders[static_cast<size_t>(slot)];
                f.floorOf = static_cast<int>(i);
                if (btBroadphaseProxy* p0 = b.rb->getBroadphaseHandle(); p0 && f.object->getBroadphaseHandle())
                    pairs.removeOverlappingPair(p0, f.object->getBroadphaseHandle(), dispatcher.get());
            }
        }
        if (slot < 0 || b.kinematic || !b.rb->isActive()) continue;
        const ColliderEntry& f = colliders[static_cast<size_t>(slot)];
        const ColliderEntry& own = colliders[static_cast<size_t>(b.solids[0])];
        if (!settings.Meets(own.layer, f.layer)) continue;
        if (!(own.size == b.reachSizes[0] && f.size == b.reachSizes[1])) {
            // As Bullet gives a new manifold; the shapes follow from their sizes alone.
            b.reachSizes[0] = own.size;
            b.reachSizes[1] = f.size;
            b.floorReach = std::min(own.shape->getContactBreakingThreshold(gContactBreakingThreshold),
                                    f.shape->getContactBreakingThreshold(gContactBreakingThreshold));
        }
        world->floors.push_back({b.rb.get(), f.object.get(), b.floorReach, {}});
    }
}

void PhysicsWorld::Impl::Step(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    if (stepping) {
        Log::Error("Physics: a step was asked for from inside a step's contact callbacks; it is ignored");
        return;
    }
    // Nothing awake and nothing changed since the last step: this one would change nothing.
    if (settled && !touched && !refilterAll) return;
    touched = false;
    stepping = true;
    Sync();
    UpdateFloors();
    FindStaticTriggerTouches();  // at the poses the step starts from, as Bullet's pair tests
    for (auto& b : bodies)
        if (b.body && b.inWorld && b.rb->isActive()) PushBody(b);
    world->stepSimulation(seconds, 0, seconds);  // one step, no sub-steps
    // A body that fell asleep in this step is read once more (its velocity is now 0); one asleep
    // before it stayed where it was.
    for (auto& b : bodies)
        if (b.body && b.inWorld && (b.rb->isActive() || b.awake)) PullBody(b);
    anyAsleep = false;
    settled = true;
    for (auto& b : bodies) {
        b.awake = b.body && b.inWorld && b.rb->isActive();
        anyAsleep = anyAsleep || (b.body && b.inWorld && !b.awake);
        settled = settled && !b.awake;
    }
    CollectTouches();
    DeliverEvents();
    stepping = false;
}

Touch PhysicsWorld::Impl::MakeTouch(int s0, int s1, bool trigger) const {
    const ColliderEntry& e0 = colliders[static_cast<size_t>(s0)];
    const ColliderEntry& e1 = colliders[static_cast<size_t>(s1)];
    const bool swap = e1.id < e0.id;  // A is the collider created first
    const ColliderEntry& a = swap ? e1 : e0;
    const ColliderEntry& b = swap ? e0 : e1;
    Touch t;
    t.idA = a.id;
    t.idB = b.id;
    t.trigger = trigger;
    t.slotA = swap ? s1 : s0;
    t.slotB = swap ? s0 : s1;
    t.genA = a.gen;
    t.genB = b.gen;
    t.bodyA = a.body;
    t.bodyB = b.body;
    t.bodyGenA = a.body >= 0 ? bodies[static_cast<size_t>(a.body)].gen : 0;
    t.bodyGenB = b.body >= 0 ? bodies[static_cast<size_t>(b.body)].gen : 0;
    return t;
}

void PhysicsWorld::Impl::TestTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
    // Each side is one collider with its own object, or a body with its solid colliders. The
    // shapes are where the sync put them: the poses Bullet starts the step from.
    auto parts = [&](const btCollisionObject* o, int& one) -> const std::vector<int>* {
        if (o->getUserIndex2() == kColliderObject) {
            one = o->getUserIndex();
            return nullptr;
        }
        return &bodies[static_cast<size_t>(o->getUserIndex())].solids;
    };
    int oneA = -1, oneB = -1;
    const std::vector<int>* listA = parts(a, oneA);
    const std::vector<int>* listB = parts(b, oneB);
    const size_t na = listA ? listA->size() : 1, nb = listB ? listB->size() : 1;
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j) TestTrigger(listA ? (*listA)[i] : oneA, listB ? (*listB)[j] : oneB);
}

void PhysicsWorld::Impl::TestTrigger(int x, int y) {
    const ColliderEntry& ex = Current(x);
    const ColliderEntry& ey = Current(y);
    if (ex.aabb.Intersects(ey.aabb) && CollidersMeet(x, y) && ex.geometry.Overlaps(ey.geometry))
        triggerTouches.push_back(MakeTouch(x, y, true));
}

void PhysicsWorld::Impl::FindStaticTriggerTouches() {
    // Each collider that can meet a static trigger (a body's solid, a trigger carried on a body)
    // against the static triggers filed where its box lies along z: every trigger whose box meets
    // its box, as Bullet's broadphase pairs would have offered them. Bullet orders a pair's two
    // objects by their proxies' ids; the pair's first collider is tested first.
    auto test = [&](int mover, int moverProxyId) {
        if (!colliders[static_cast<size_t>(mover)].collider) return;
        const Bounds box = Current(mover).aabb;
        auto first = [&](int trigger) { return colliders[static_cast<size_t>(trigger)].slices.from; };
        triggers.ForEachOnce(box.min().z, box.max().z, first, [&](int trigger) {
            // A static trigger's geometry is never out of date: its box first, as the pair test's.
            const ColliderEntry& t = colliders[static_cast<size_t>(trigger)];
            if (!t.aabb.Intersects(box)) return;
            if (t.proxyId <= moverProxyId) TestTrigger(trigger, mover);
            else TestTrigger(mover, trigger);
        });
    };
    for (const BodyEntry& b : bodies)
        if (b.body && b.inWorld)
            for (int s : b.solids) test(s, b.rb->getBroadphaseHandle()->m_uniqueId);
    for (int s : carriedTriggers) test(s, colliders[static_cast<size_t>(s)].object->getBroadphaseHandle()->m_uniqueId);
}

namespace {

// Rays up to this long look up their candidates by their box rather than along the ray.
constexpr float kShortRay = 4.0f;

struct ProxyRay : btBroadphaseRayCallback {
    const PhysicsWorld::Impl& impl;
    PhysicsWorld::Impl::Ray& ray;
    ProxyRay(const PhysicsWorld::Impl& i, PhysicsWorld::Impl::Ray& r) : impl(i), ray(r) {
        const float v[3] = {r.direction.x, r.direction.y, r.direction.z};
        for (int a = 0; a < 3; ++a) {
            m_rayDirectionInverse[a] = v[a] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / v[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0.0 ? 1 : 0;
        }
        m_lambda_max = r.best;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex2() == kColliderObject) impl.TestRay(ray, o->getUserIndex());
        return true;
    }
};

}  // namespace

void PhysicsWorld::Impl::CastRay(Ray& ray) const {
    const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + ray.direction * ray.best);
    // The stretch of z a ray crosses, a little beyond its ends, against rounding.
    constexpr float kPad = 0.01f;
    const float zFrom = std::min(from.z(), to.z()) - kPad, zTo = std::max(from.z(), to.z()) + kPad;
    if (ray.best <= kShortRay && !ray.hitTriggers) {
        // A short ray that ignores triggers (the racers' ground rays): the static solids of the
        // slices it crosses. A layer the ray does not take is turned down here, before the call:
        // most of these are the other racers' floors. TestRay judges the rest, a layer outside
        // 0..31 included.
        solids.ForEach(zFrom, zTo, [&](int slot) {
            const auto layer = static_cast<unsigned>(colliders[static_cast<size_t>(slot)].layer);
            if (layer >= 32u || ((ray.mask >> layer) & 1u)) TestRay(ray, slot);
        });
    } else if (ray.best <= kShortRay) {
        // A short ray (the racers' ground rays): the boxes that meet the ray's own box, a cheaper
        // walk of the tree than the ray's.
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        ProxyRay callback(*this, ray);
        broadphase->aabbTest(lo, hi, callback);
    } else {
        ProxyRay callback(*this, ray);
        broadphase->rayTest(from, to, callback);
    }
    // The static triggers, outside the broadphase: those filed over the ray's stretch along z.
    if (ray.hitTriggers) triggers.ForEach(zFrom, zTo, [&](int slot) { TestRay(ray, slot); });
    // The bodies' members: a body none of whose layers the ray takes is passed over whole (its
    // members are solids, each of which TestRay would turn down by its layer).
    for (const BodyEntry& b : bodies)
        if (b.body && (b.memberLayers & ray.mask) != 0)
            for (int s : b.members) TestRay(ray, s);
}

void PhysicsWorld::Impl::TestRay(Ray& ray, int slot) const {
    const ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (!e.collider || e.place == ColliderEntry::Place::None) return;
    if (!((ray.mask >> e.layer) & 1u) || (e.trigger && !ray.hitTriggers)) return;
    Current(slot);
    // The box first: the slab test against the bounds is cheaper than the shape's own.
    const Vector3 lo = e.aabb.min(), hi = e.aabb.max();
    float t0 = 0, t1 = ray.best;
    for (int a = 0; a < 3; ++a) {
        const float o = (&ray.origin.x)[a], v = (&ray.direction.x)[a], l = (&lo.x)[a], h = (&hi.x)[a];
        if (v == 0.0f) {
            if (o < l || o > h) return;
            continue;
        }
        float n = (l - o) / v, f = (h - o) / v;
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return;
    }
    float distance = 0;
    Vector3 normal;
    if (!e.geometry.Raycast(ray.origin, ray.direction, ray.best, distance, normal)) return;
    if (ray.found >= 0 && (distance > ray.best || (distance == ray.best && slot > ray.found))) return;
    ray.best = distance;
    ray.found = slot;
    ray.normal = normal;
}

void PhysicsWorld::Impl::CollectTouches() {
    current.swap(triggerTouches);  // the trigger pairs the step found
    triggerTouches.clear();
    contactsUsed = 0;
    // Solid pairs: the contact points Bullet kept for them.
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const float distance = pt.getDistance();
            if (distance > kSolidContactSlop) continue;
            const int s0 = ColliderOf(m->getBody0(), pt.m_index0), s1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (s0 < 0 || s1 < 0 || !CollidersMeet(s0, s1)) continue;
            const Touch pair = MakeTouch(s0, s1, false);
            // Bullet's normal points from body 1 towards body 0; A receives it pointing at A.
            const bool swap = pair.slotA != s0;
            const Vector3 normalTo0 = Ours(pt.m_normalWorldOnB);
            const Vector3 on0 = Ours(pt.getPositionWorldOnA()), on1 = Ours(pt.getPositionWorldOnB());
            // The points of one pair follow each other in a manifold: add to the last entry.
            const bool more = !current.empty() && current.back().SameKey(pair) &&
                              contacts[static_cast<size_t>(current.back().contacts)].count < Collision::kMaxContacts;
            if (!more) {
                if (contactsUsed == contacts.size()) contacts.emplace_back();
                contacts[contactsUsed].count = 0;
                current.push_back(pair);
                current.back().contacts = static_cast<int>(contactsUsed++);
            }
            TouchContacts& t = contacts[static_cast<size_t>(current.back().contacts)];
            const ContactPoint p{swap ? on0 : on1, swap ? -normalTo0 : normalTo0, distance};
            int at = t.count;  // kept the deepest first
            while (at > 0 && t.forA[static_cast<size_t>(at - 1)].separation > p.separation) {
                t.forA[static_cast<size_t>(at)] = t.forA[static_cast<size_t>(at - 1)];
                t.pointOnA[static_cast<size_t>(at)] = t.pointOnA[static_cast<size_t>(at - 1)];
                --at;
            }
            t.forA[static_cast<size_t>(at)] = p;
            t.pointOnA[static_cast<size_t>(at)] = swap ? on1 : on0;
            ++t.count;
        }
    }
    if (current.size() < 2) return;
    // One entry per pair, in creation order. A pair may come twice (a body whose several
    // colliders touch one collider shares a manifold; its points may be apart): the first one
    // found stays (the order found breaks ties; std::sort, unlike a stable sort, takes no memory).
    for (size_t k = 0; k < current.size(); ++k) current[k].found = static_cast<uint32_t>(k);
    std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x < y || (x.SameKey(y) && x.found < y.found); });
    current.erase(std::unique(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.SameKey(y); }),
                  current.end());
}

void PhysicsWorld::Impl::DeliverEvents() {
    // Pairs of the step before whose colliders were switched off, deactivated or destroyed
    // since end without an exit.
    std::erase_if(previous, [&](const Touch& t) { return !Valid(t.slotA, t.genA) || !Valid(t.slotB, t.genB); });
    std::vector<const Touch*>& exits = exitScratch;
    std::vector<const Touch*>& enters = enterScratch;
    exits.clear();
    enters.clear();
    size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j >= current.size() || (i < previous.size() && previous[i] < current[j])) {
            exits.push_back(&previous[i++]);
        } else if (i >= previous.size() || current[j] < previous[i]) {
            enters.push_back(&current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    for (const Touch* t : exits) Deliver(*t, false);
    for (const Touch* t : enters) Deliver(*t, true);
    previous.swap(current);
    current.clear();
}

void PhysicsWorld::Impl::Deliver(const Touch& t, bool enter) {
    for (int side = 0; side < 2; ++side) {
        auto live = [&] { return Valid(t.slotA, t.genA) && Valid(t.slotB, t.genB); };
        if (!live()) return;  // an earlier handler took one of the two out
        const bool isA = side == 0;
        Collider* self = colliders[static_cast<size_t>(isA ? t.slotA : t.slotB)].collider;
        Collider* other = colliders[static_cast<size_t>(isA ? t.slotB : t.slotA)].collider;
        const int selfBody = isA ? t.bodyA : t.bodyB, otherBody = isA ? t.bodyB : t.bodyA;
        const uint64_t selfBodyGen = isA ? t.bodyGenA : t.bodyGenB, otherBodyGen = isA ? t.bodyGenB : t.bodyGenA;

        Collision collision;
        if (!t.trigger) {
            collision.m_This = self;
            collision.m_Other = other;
            collision.m_OtherBody = ValidBody(otherBody, otherBodyGen) ? bodies[static_cast<size_t>(otherBody)].body : nullptr;
            // Exits carry no points (their pairs' points were the step's before).
            const TouchContacts* points = enter ? &contacts[static_cast<size_t>(t.contacts)] : nullptr;
            collision.m_ContactCount = points ? points->count : 0;
            for (int k = 0; k < collision.m_ContactCount; ++k) {
                const ContactPoint& p = points->forA[static_cast<size_t>(k)];
                collision.m_Contacts[static_cast<size_t>(k)] =
                    isA ? p : ContactPoint{points->pointOnA[static_cast<size_t>(k)], -p.normal, p.separation};
            }
        }

        // The collider's own object, then its body's object when that is another one.
        receivers.clear();
        GameObject* objects[2] = {&self->gameObject(), nullptr};
        if (ValidBody(selfBody, selfBodyGen)) {
            GameObject* bodyObject = &bodies[static_cast<size_t>(selfBody)].body->gameObject();
            if (bodyObject != objects[0]) objects[1] = bodyObject;
        }
        for (GameObject* g : objects) {
            if (!g || !g->activeInHierarchy()) continue;
            for (const auto& c : g->components()) receivers.emplace_back(c.get());
        }
        World& w = World::Get();
        for (size_t k = 0; k < receivers.size(); ++k) {
            if (!live()) return;
            Component* c = receivers[k].get();
            if (!c || c->IsDestroyRequested() || !c->gameObject().activeInHierarchy()) continue;
            Collider& otherRef = *colliders[static_cast<size_t>(isA ? t.slotB : t.slotA)].collider;
            if (t.trigger) {
                if (enter) w.Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(otherRef); });
                else w.Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(otherRef); });
            } else {
                if (enter) w.Call(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                else w.Call(*c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
            }
        }
    }
}

// ---------------------------------------------------------------- the public side

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: components freed at program exit may still unregister.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {
    g_Impl = m.get();
    m->settings = PhysicsSettings::Load(kSettingsPath);
    m->CreateWorld();
    Transform::SetWatchCallback([](int slot) { Get().m->OnWatch(slot); });
    World::Get().AddServiceHook(FramePhase::PhysicsStep, [] { Get().Step(Time::fixedDeltaTime()); });
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { Get().Reset(); });
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset() {
    // The world reset has destroyed every object by now, so nothing is registered any more.
    m->DestroyWorld();
    Impl& impl = *m;
    impl.colliders.clear();
    impl.freeColliders.clear();
    impl.bodies.clear();
    impl.freeBodies.clear();
    impl.watches.clear();
    impl.freeWatches.clear();
    impl.dirtyColliders.clear();
    impl.dirtyBodies.clear();
    impl.retiredShapes.clear();
    impl.previous.clear();
    impl.current.clear();
    impl.refilterAll = false;
    impl.settled = false;
    impl.touched = true;
    impl.anyAsleep = false;
    impl.stepping = false;
    impl.settings = PhysicsSettings::Load(kSettingsPath);
    impl.CreateWorld();
}

void PhysicsWorld::Register(Collider& c) {
    if (c.m_Slot >= 0) return;
    Impl& i = *m;
    const int slot = TakeSlot(i.colliders, i.freeColliders);
    ColliderEntry& e = i.colliders[static_cast<size_t>(slot)];
    e.collider = &c;
    e.gen = i.nextGen++;
    e.id = c.GetInstanceID();
    c.m_Slot = slot;
    int w = i.Watch(c.transform());
    i.watches[static_cast<size_t>(w)].colliders.push_back(slot);
    i.MarkCollider(slot);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.m_Slot < 0) return;
    Impl& i = *m;
    i.touched = true;
    const int slot = c.m_Slot;
    ColliderEntry& e = i.colliders[static_cast<size_t>(slot)];
    if (i.anyAsleep && e.body < 0 && !e.trigger && e.place != ColliderEntry::Place::None) i.WakeAround(e.aabb);
    i.Detach(slot);
    if (e.shape) i.retiredShapes.push_back(std::move(e.shape));
    e.object.reset();
    const int w = c.transform().watchSlot();
    if (w >= 0) {
        std::erase(i.watches[static_cast<size_t>(w)].colliders, slot);
        i.Unwatch(c.transform(), w);
    }
    e.collider = nullptr;
    e.gen = 0;
    c.m_Slot = -1;
    i.freeColliders.push_back(slot);
}

void PhysicsWorld::Forget(Collider& c) {
    if (c.m_Slot < 0) return;
    Impl& i = *m;
    i.touched = true;
    ColliderEntry& e = i.colliders[static_cast<size_t>(c.m_Slot)];
    if (e.place == ColliderEntry::Place::Own) i.Unplace(c.m_Slot);
    e.object.reset();
    if (e.shape) i.retiredShapes.push_back(std::move(e.shape));
    e.collider = nullptr;
    e.gen = 0;
    c.m_Slot = -1;
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.m_Slot < 0) return;
    m->colliders[static_cast<size_t>(c.m_Slot)].shapeDirty = true;
    m->MarkCollider(c.m_Slot);
}

void PhysicsWorld::Register(Rigidbody& r) {
    if (r.m_Slot >= 0) return;
    Impl& i = *m;
    const int slot = TakeSlot(i.bodies, i.freeBodies);
    BodyEntry& b = i.bodies[static_cast<size_t>(slot)];
    b.body = &r;
    b.gen = i.nextGen++;
    b.lossyScale = r.transform().lossyScale();
    r.m_Slot = slot;
    int w = i.Watch(r.transform());
    i.watches[static_cast<size_t>(w)].body = slot;
    i.MarkBody(slot);
    r.transform().Changed();  // the colliders below now belong to this body
}

void PhysicsWorld::Unregister(Rigidbody& r) {
    if (r.m_Slot < 0) return;
    Impl& i = *m;
    i.touched = true;
    const int slot = r.m_Slot;
    BodyEntry& b = i.bodies[static_cast<size_t>(slot)];
    i.RemoveBodyFromWorld(b);
    i.ReleaseFloor(b);
    for (int s : b.members) {
        i.colliders[static_cast<size_t>(s)].place = ColliderEntry::Place::None;
        i.colliders[static_cast<size_t>(s)].body = -1;
        i.MarkCollider(s);
    }
    b = BodyEntry{};
    r.m_Slot = -1;
    const int w = r.transform().watchSlot();
    if (w >= 0) {
        i.watches[static_cast<size_t>(w)].body = -1;
        i.Unwatch(r.transform(), w);
    }
    i.freeBodies.push_back(slot);
    r.transform().Changed();  // the colliders below fall back to a body above, or none
}

void PhysicsWorld::Forget(Rigidbody& r) {
    if (r.m_Slot < 0) return;
    m->touched = true;
    BodyEntry& b = m->bodies[static_cast<size_t>(r.m_Slot)];
    m->RemoveBodyFromWorld(b);
    m->ReleaseFloor(b);
    b.body = nullptr;
    b.gen = 0;
    r.m_Slot = -1;
}

void PhysicsWorld::ConstraintsChanged(Rigidbody& r) {
    if (r.m_Slot < 0) return;
    // A body that may now turn needs its compound (whose centre is the body's origin) again.
    const BodyEntry& b = m->bodies[static_cast<size_t>(r.m_Slot)];
    if (b.offset && !Impl::CannotTurn(r)) BodyChanged(r);
}

void PhysicsWorld::BodyChanged(Rigidbody& r) {
    if (r.m_Slot < 0) return;
    m->bodies[static_cast<size_t>(r.m_Slot)].rebuild = true;
    m->MarkBody(r.m_Slot);
}

Rigidbody* PhysicsWorld::BodyAbove(const Transform& t) const {
    int slot = m->BodySlotAbove(t);
    return slot >= 0 ? m->bodies[static_cast<size_t>(slot)].body : nullptr;
}

const PhysicsSettings& PhysicsWorld::settings() const { return m->settings; }

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    m->settings = settings;
    m->refilterAll = true;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m->settings.gravity = gravity;
    for (BodyEntry& b : m->bodies) m->Wake(b);
}

void PhysicsWorld::WakeBody(Rigidbody& r) {
    if (r.m_Slot >= 0) m->Wake(m->bodies[static_cast<size_t>(r.m_Slot)]);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& r) const {
    if (r.m_Slot < 0) return false;
    const BodyEntry& b = m->bodies[static_cast<size_t>(r.m_Slot)];
    return b.rb && b.inWorld && !b.rb->isActive();
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { m->settings.queriesHitTriggers = hit; }

void PhysicsWorld::SetMeets(int a, int b, bool meet) {
    if (m->settings.Meets(a, b) == meet) return;
    m->settings.SetMeets(a, b, meet);
    m->refilterAll = true;
}

void PhysicsWorld::SetFloor(Rigidbody& r, Collider* floor) {
    if (r.m_Slot < 0) return;
    BodyEntry& b = m->bodies[static_cast<size_t>(r.m_Slot)];
    if (b.floor == floor) return;
    b.floor = floor;
    m->touched = true;
}

void PhysicsWorld::Sync() { m->Sync(); }
void PhysicsWorld::Step(float seconds) { m->Step(seconds); }

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
    const float length = direction.magnitude();
    if (!(length > 0) || !std::isfinite(length)) return false;
    const Vector3 d = direction / length;
    m->Sync();
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && m->settings.queriesHitTriggers);
    Impl::Ray ray{origin, d, std::min(maxDistance, 1e30f), static_cast<uint32_t>(layerMask), hitTriggers, -1, {}};
    m->CastRay(ray);
    if (ray.found < 0) return false;
    if (hit) {
        // The same collider as the hit's last (a racer's ground ray, frame after frame) keeps its
        // handle rather than taking a new one.
        Collider* found = m->colliders[static_cast<size_t>(ray.found)].collider;
        if (hit->collider.get() != found) hit->collider = found;
        hit->distance = ray.best;
        hit->point = origin + d * ray.best;
        hit->normal = ray.normal;
    }
    return true;
}

}  // namespace engine
