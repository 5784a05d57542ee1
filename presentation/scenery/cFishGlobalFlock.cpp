/*
 * Spawns the school once in Start and keeps lists of its fish, which the fish read back to find
 * their neighbours. Update publishes a new goalPos each frame for cFishFlock::Update to steer by,
 * and FishAway passes a scare on to the listed fish that still exist.
 */
#include "presentation/scenery/cFishGlobalFlock.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Random.h"
#include "presentation/scenery/cFishFlock.h"
#include "progression/chests/cChestInstance.h"

JETRACE_COMPONENT(cFishGlobalFlock)

void cFishGlobalFlock::DeclareFields(engine::FieldTable<cFishGlobalFlock>& f) {
    f.Add("spawnPoint", &cFishGlobalFlock::spawnPoint);
    f.Add("fishPrefab", &cFishGlobalFlock::fishPrefab);
    f.Add("tankSize", &cFishGlobalFlock::tankSize);
    f.Add("goalSize", &cFishGlobalFlock::goalSize);
    f.Add("numFish", &cFishGlobalFlock::numFish);
    f.Add("fishGoal", &cFishGlobalFlock::fishGoal);
}

// Draws points in the surrounding cube and rejects those outside the ball, which keeps the density
// even; about 52% of the draws pass, so two are enough on average.
engine::Vector3 cFishGlobalFlock::InsideUnitSphere() {
    for (;;) {
        const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

void cFishGlobalFlock::Start() {
    engine::Transform* parent = transform().parent();
    const bool inChest = parent && parent->gameObject().GetComponent<cChestInstance>();
    const cUIManager* ui = Main::UIManager.get();
    const cPage* celebration = ui ? ui->TryGetPage(cPage::CELEBRATION_SCREEN) : nullptr;
    // Only the direct parent is asked for a chest. In the disabled case nothing is spawned and
    // both lists stay empty.
    if (inChest && !(celebration && celebration->IsPageActive())) {
        SetEnabled(false);
        return;
    }
    engine::GameObject* spawn = spawnPoint.Get(gameObject());
    engine::Transform* under = spawn ? &spawn->transform() : &transform();
    for (int i = 0; i < numFish; ++i) {
        engine::GameObject* fish = engine::Prefab::Instantiate(fishPrefab, under);
        // Later rounds would use the same prefab name, so one failure ends the loop.
        if (!fish) break;
        fish->transform().setLocalPosition({engine::Random::Range(-tankSize, tankSize), engine::Random::Range(-tankSize, tankSize),
                                            engine::Random::Range(-tankSize, tankSize)});
        allFish.emplace_back(fish);
        if (cFishFlock* flock = fish->GetComponent<cFishFlock>()) {
            // Setting the link here also covers a spawn point that does not lie below this object.
            flock->m_FishGlobalFlock = this;
            allFishFlock.emplace_back(flock);
        }
    }
}

void cFishGlobalFlock::Update() {
    const engine::GameObject* goal = fishGoal.Get(gameObject());
    const engine::Vector3 at = goal ? goal->transform().position() : transform().position();
    // The offset is drawn anew each frame and per axis: a goalSize of 0.5 keeps the goal within
    // half a unit of the object on each axis.
    goalPos = at - engine::Vector3{engine::Random::Range(-goalSize, goalSize), engine::Random::Range(-goalSize, goalSize),
                                   engine::Random::Range(-goalSize, goalSize)};
}

void cFishGlobalFlock::FishAway() {
    for (const auto& ref : allFishFlock)
        if (cFishFlock* fish = ref.get()) fish->ScaredFish();
}
