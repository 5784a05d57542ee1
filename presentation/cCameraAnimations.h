#pragma once
// The camera animations of the title screen (sliding out to the left or the right when the
// title switches islands). The last animation asked for is kept in m_LastPlayed.
#include <string>

#include "engine/objects/Component.h"

class cCameraAnimations : public engine::Component {
public:
    std::string m_LastPlayed;

    // Plays "TitleTransitionRightOut".
    void PlayTitleTransitionRightOut();
    // Plays "TitleTransitionLeftOut".
    void PlayTitleTransitionLeftOut();
};
