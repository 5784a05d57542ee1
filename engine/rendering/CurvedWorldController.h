#pragma once
// The curved-world package's controller: the bend of the world (x and y, per unit squared) and
// the bias (the distance from the camera at which the bend starts), which the world shaders use.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine {

class CurvedWorldController : public Component {
public:
    Vector3 m_Bend{};
    Vector3 m_Bias{};

    static void DeclareFields(FieldTable<CurvedWorldController>& f) {
        f.Add("m_Bend", &CurvedWorldController::m_Bend);
        f.Add("m_Bias", &CurvedWorldController::m_Bias);
    }
};

}  // namespace engine
