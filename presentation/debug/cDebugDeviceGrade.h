#pragma once
// The device-grade readout of debug layouts: this game shows none, so it hides its object when it
// starts.
#include "engine/objects/Component.h"

class cDebugDeviceGrade : public engine::Component {
public:
    void Start() override;
};
