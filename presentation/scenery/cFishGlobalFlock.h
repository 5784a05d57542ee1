#pragma once
// A small school of fish inside a chest model, seen while a chest is opened on the celebration
// page: at start it spawns its fish around the spawn point (unless it sits in a chest model while
// that page is hidden), and every frame it moves the shared goal a little around the goal object.
// FishAway scares every fish of the school.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

class cFishFlock;

class cFishGlobalFlock : public engine::Component {
public:
    engine::ui::ObjectLink<engine::GameObject> spawnPoint;  // the fish are parented to it
    std::string fishPrefab;                                  // the fish template
    float tankSize = 1;                                      // half-size of the spawn cube
    float goalSize = 0.5f;                                   // the goal's jitter
    int numFish = 10;
    std::vector<engine::ObjectRef<engine::GameObject>> allFish;
    std::vector<engine::ObjectRef<cFishFlock>> allFishFlock;
    engine::ui::ObjectLink<engine::GameObject> fishGoal;
    engine::Vector3 goalPos{0, 0, 0};

    void Start() override;
    void Update() override;
    void FishAway();
    static void DeclareFields(engine::FieldTable<cFishGlobalFlock>& f);

    // A uniform point inside the ball of radius 1.
    static engine::Vector3 InsideUnitSphere();
};
