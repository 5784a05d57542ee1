#pragma once
// The racer's side of the magnet power-up: a trigger volume carried by the racer that catches
// free coins ahead and pulls them onto the racer, where the racer's own contacts collect them.
// Sits on the racer's magnet object, a child of the racer. A coin starts with a pull of 1 at 3
// units ahead or less, 0 at 17.5 or more; its pull grows by 0.5 a second and it moves each frame
// by the racer's speed percentage plus its pull, never past the racer; within sqrt(2) it snaps
// onto the racer. When the power-up has switched the volume off, the object switches itself off
// once the last caught coin has arrived.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine {
class BoxCollider;
}
class cCoin;
class cPlayerController;

class cMagnet : public engine::Component {
public:
    static constexpr int CAPACITY = 30;

    static void DeclareFields(engine::FieldTable<cMagnet>& f);

    engine::ObjectRef<engine::BoxCollider> m_Collider;
    // The layer pulled coins are moved to.
    std::string m_MagnetCoinLayer;
    int m_MagnetCoinLayerID = 0;
    std::vector<engine::ObjectRef<cCoin>> m_CoinsAttracted;
    std::vector<engine::ObjectRef<engine::GameObject>> m_CoinsAttractedTransform;  // the coins' objects, same order
    std::vector<float> m_Acceleration;                          // the coins' pull, same order
    engine::ObjectRef<cPlayerController> m_Player;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    // The pull a coin starts with when caught `ahead` units in front of the magnet.
    static float InitialPull(float ahead);
};
