#pragma once
// A part of an environment piece that has a simplified mesh: while the piece is phased, the part's
// filter carries m_FastMesh, and a copy of the part is drawn live near the seam.
#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/Mesh.h"

class cEnvironmentSwapRender : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> m_FastMesh;

    static void DeclareFields(engine::FieldTable<cEnvironmentSwapRender>& f);
};
