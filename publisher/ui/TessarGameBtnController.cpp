/*
 * Counts the button's calls and keeps the last data object; without a callback a press changes
 * nothing.
 */
#include "publisher/ui/TessarGameBtnController.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(TessarGameBtnController)

void TessarGameBtnController::BtnCallBack(engine::Object* data) {
    if (!m_bHasCallback) return;
    BtnAuto = false;
    ++m_nCallBacks;
    m_LastData = data;
}
