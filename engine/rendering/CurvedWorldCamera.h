#pragma once
// The curved-world package's culling camera: culls with its own field of view (wider than the
// camera's, so that bent objects are not culled early).
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine {

class CurvedWorldCamera : public Component {
public:
    float fieldOfView = 60.0f;

    static void DeclareFields(FieldTable<CurvedWorldCamera>& f) { f.Add("fieldOfView", &CurvedWorldCamera::fieldOfView); }
};

}  // namespace engine
