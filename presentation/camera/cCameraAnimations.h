#pragma once
// The title screen's sideways camera transitions, played by the legacy animation player on the
// same object. The last clip asked for is kept in m_LastPlayed.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animation;
}

class cCameraAnimations : public engine::Component {
public:
    engine::ObjectRef<engine::Animation> m_Animation;
    std::string m_LastPlayed;

    void Awake() override;
    void PlayTitleTransitionLeftIn() { Play("TitleTransitionLeftIn"); }
    void PlayTitleTransitionRightIn() { Play("TitleTransitionRightIn"); }
    void PlayTitleTransitionLeftOut() { Play("TitleTransitionLeftOut"); }
    void PlayTitleTransitionRightOut() { Play("TitleTransitionRightOut"); }
    // Raised by the clips at their end: the player is switched off.
    void AnimationComplete();

private:
    void Play(const std::string& clip);
};
