#pragma once
// The mesh an object's renderer draws ("m_Mesh": a mesh name).
#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    static void DeclareFields(FieldTable<MeshFilter>& f);
};

}  // namespace engine
