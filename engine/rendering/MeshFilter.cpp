#include "engine/rendering/MeshFilter.h"

#include "engine/objects/ComponentType.h"

namespace engine {

void MeshFilter::DeclareFields(FieldTable<MeshFilter>& f) {
    f.Add("m_Mesh", &MeshFilter::sharedMesh);
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::MeshFilter, "MeshFilter")
