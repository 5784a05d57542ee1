#pragma once
// The animation of one ride (a pinball bumper's or a waterslide's, for one racer slot): its clip
// carries the racer, attached to the object's first child, from start to end. The ride ends at
// the clip's end event, or when the clip has reached its end without one, and when the object is
// destroyed with a racer on it.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animation;
}
class cPlayerController;

class cRideAnimation : public engine::Component {
public:
    engine::ObjectRef<engine::Animation> m_Animation;
    engine::ObjectRef<engine::GameObject> m_PlayerTarget;  // the first child: the racer's holder
    engine::ObjectRef<cPlayerController> m_Player;          // the racer riding

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The racer leaves the ride (the owner's exit values), which stops.
    virtual void OnAnimationComplete() = 0;
    void StopAndSwitchOff();

protected:
    // Starts the ride of `racer` with the clip `clip` (the default clip when empty) at `speed`;
    // the racer's holder.
    engine::Transform* StartRide(cPlayerController* racer, const std::string& clip, float speed);
};
