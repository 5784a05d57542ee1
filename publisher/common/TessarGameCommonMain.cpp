/*
 * Publishes the publisher root on Awake and gives access to its button manager.
 */
#include "publisher/common/TessarGameCommonMain.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT(TessarGameCommonMain)

void TessarGameCommonMain::Awake() { Instance = this; }

void TessarGameCommonMain::RemoveBtn() { ++m_nRemoveBtnCalls; }

TessarBtnManage* TessarGameCommonMain::BtnManage() {
    // Looked up once and kept; while none is found, each call searches again.
    if (!m_BtnManage) m_BtnManage = gameObject().GetComponent<TessarBtnManage>();
    return m_BtnManage.get();
}
