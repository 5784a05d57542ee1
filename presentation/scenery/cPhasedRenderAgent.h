#pragma once
// On the phase camera while phased rendering is on: just before that camera culls, every object
// to draw this frame is moved forward by the travel since the pass began (so that it is drawn as
// seen from the pass's start); just after it renders, every object is put back.
#include <vector>

#include "engine/rendering/Camera.h"
#include "engine/objects/Object.h"

class cSpawnableObject;

class cPhasedRenderAgent : public engine::CameraListener {
public:
    std::vector<engine::ObjectRef<cSpawnableObject>> m_ObjectsToDisplace;
    float m_Travel = 0;
    std::vector<float> m_SavedZCoordinates;

    void OnPreCull() override;
    void OnPostRender() override;
};
