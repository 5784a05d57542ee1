// The physics on a stretch of track: three racers (dynamic capsules on their own floors, each
// with a magnet trigger box on a kinematic body of its own) drive at 30 units a second through
// 500 static and trigger boxes: 150 coins in their lanes, 200 hazard volumes and 147 solid
// boxes beside them, and the three floors that follow the racers.
//
//   BM_PhysicsStep            one physics step with its contact events, as the frame loop runs it
//   BM_PooledObjectCycle      a pooled track object returned (deactivated) and lent again
//                             (activated and placed), each applied to the physics
//   BM_GroundRays             the three racers' ground rays of one frame
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/utilities/Log.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kSpeed = 30.0f;
constexpr float kTrackLength = 300.0f;

int g_Events = 0;

class EventCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++g_Events; }
    void OnTriggerExit(Collider&) override { ++g_Events; }
    void OnCollisionEnter(const Collision&) override { ++g_Events; }
    void OnCollisionExit(const Collision&) override { ++g_Events; }
};

GameObject* Box(const std::string& name, Vector3 at, Vector3 size, const char* layer, bool trigger,
                Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLayer(World::Get().NameToLayer(layer));
    g->transform().setLocalPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    return g;
}

struct Track {
    std::vector<GameObject*> racers, floors;
    Transform* pool = nullptr;
    int statics = 0;

    void Build() {
        World::Get().Reset();
        Log::SetEchoMinimum(LogType::Error);
        pool = &GameObject::Create("Island Object Holder")->transform();
        for (int i = 0; i < 150; ++i) {  // coins: three lanes, one every 6 units
            GameObject* coin = Box("PICKUP_GOLD_COIN_01", {(i % 3 - 1) * 3.0f, 1, (i / 3) * 6.0f + 3}, {1, 1, 1}, "Coins",
                                   true, pool);
            coin->setTag("Untagged");
        }
        for (int i = 0; i < 200; ++i)  // hazard volumes beside the lanes
            Box("Volume", {(i % 2 ? 1 : -1) * 7.0f, 1, i * 1.5f}, {2, 2, 1}, "Default", true, pool)
                ->setTag("Collision_Indestructable");
        for (int i = 0; i < 147; ++i)  // solid scenery further out
            Box("Environment", {(i % 2 ? 1 : -1) * 11.0f, 1, i * 2.0f}, {2, 2, 2}, "Environment", false, pool);
        statics = 497;
        const char* bodyLayers[] = {"Player", "AI_Player", "AI_2_Player"};
        const char* floorLayers[] = {"PlayerFloor", "AI_1_Floor", "AI_2_Floor"};
        for (int r = 0; r < 3; ++r) {
            GameObject* racer = GameObject::Create("Racer" + std::to_string(r));
            racer->setLayer(World::Get().NameToLayer(bodyLayers[r]));
            racer->transform().setLocalPosition({(r - 1) * 3.0f, 1, 0});
            racer->AddComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotation);
            racer->AddComponent<EventCounter>();
            GameObject* hull = GameObject::Create("Hull", &racer->transform());
            hull->setLayer(racer->layer());
            hull->AddComponent<CapsuleCollider>();
            GameObject* magnet = Box("Magnet", {0, 0.5f, 4}, {4, 2, 8}, bodyLayers[r], true, &racer->transform());
            magnet->AddComponent<Rigidbody>()->setIsKinematic(true);
            magnet->AddComponent<EventCounter>();
            racers.push_back(racer);
            floors.push_back(Box("Floor", {(r - 1) * 3.0f, -0.5f, 0}, {4, 1, 40}, floorLayers[r], false));
        }
        for (int i = 0; i < 50; ++i) Step();  // settled on the floors
        g_Events = 0;
    }

    // What the racers and the floors do in a physics step of the race, then the step.
    void Step() {
        for (size_t r = 0; r < racers.size(); ++r) {
            Rigidbody* body = racers[r]->GetComponent<Rigidbody>();
            Vector3 p = body->position();
            if (p.z > kTrackLength) body->setPosition({p.x, p.y, 0});
            body->setVelocity({0, body->velocity().y, kSpeed});
            floors[r]->transform().setLocalPosition({p.x, -0.5f, p.z});
        }
        Physics::Simulate(kStep);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Track track;
    track.Build();
    for (auto _ : state) track.Step();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(g_Events) / static_cast<double>(state.iterations()));
    state.counters["boxes"] = track.statics + 3;
    World::Get().Reset();
}
BENCHMARK(BM_PhysicsStep);

void BM_PooledObjectCycle(benchmark::State& state) {
    Track track;
    track.Build();
    // A hazard as the pools hold it: a root with a solid box and a trigger volume on a child.
    GameObject* hazard = Box("BARREL_01", {0, 1, 50}, {1, 2, 1}, "Environment", false, track.pool);
    Box("Volume", {0, 0, 0}, {1.2f, 2, 1.2f}, "Default", true, &hazard->transform());
    Physics::SyncTransforms();
    float z = 50;
    for (auto _ : state) {
        hazard->SetActive(false);  // returned to its pool
        Physics::SyncTransforms();
        z = z > 250 ? 50 : z + 1;
        hazard->SetActive(true);  // lent again and placed
        hazard->transform().setLocalPosition({0, 1, z});
        Physics::SyncTransforms();
    }
    World::Get().Reset();
}
BENCHMARK(BM_PooledObjectCycle);

void BM_GroundRays(benchmark::State& state) {
    Track track;
    track.Build();
    int masks[3];
    const char* floorLayers[] = {"PlayerFloor", "AI_1_Floor", "AI_2_Floor"};
    for (int r = 0; r < 3; ++r) masks[r] = LayerMask::GetMask({"Environment", floorLayers[r]});
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < 3; ++r) {
            Vector3 p = track.racers[static_cast<size_t>(r)]->transform().position();
            hits += Physics::Raycast(p + Vector3{0, 1, 1}, {0, -1, 0}, hit, 2, masks[r]) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    World::Get().Reset();
}
BENCHMARK(BM_GroundRays);

}  // namespace
