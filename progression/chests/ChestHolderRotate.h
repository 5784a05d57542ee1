#pragma once
// Spins a chest holder: each frame its object turns by m_Rotation (degrees per second about each
// axis) times the frame time.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

class ChestHolderRotate : public engine::Component {
public:
    engine::Vector3 m_Rotation{0, 0, 0};

    void Update() override;
    static void DeclareFields(engine::FieldTable<ChestHolderRotate>& f) { f.Add("m_Rotation", &ChestHolderRotate::m_Rotation); }
};
