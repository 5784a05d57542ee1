#pragma once
// The school-opening quiz dialog. Closing asks first, on the panel CancelGO, whether to leave the
// quiz.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class TessarDlgSchoolOpenAnswerContextManager : public engine::Component {
public:
    // The panel that asks whether to leave the quiz.
    engine::ObjectRef<engine::GameObject> CancelGO;
    int m_nCloseClicks = 0;

    // Shows the panel that asks whether to leave the quiz.
    void OnClickClose();
};
