/*
 * Counts each press of the close button and shows the panel when its reference resolves; the
 * dialog itself stays open.
 */
#include "activities/TessarDlgSchoolOpenAnswerContextManager.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT(TessarDlgSchoolOpenAnswerContextManager)

void TessarDlgSchoolOpenAnswerContextManager::OnClickClose() {
    ++m_nCloseClicks;
    if (engine::GameObject* panel = CancelGO.get()) panel->SetActive(true);
}
