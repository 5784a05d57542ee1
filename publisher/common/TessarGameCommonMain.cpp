#include "publisher/common/TessarGameCommonMain.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(TessarGameCommonMain)

void TessarGameCommonMain::Awake() { Instance = this; }

void TessarGameCommonMain::RemoveBtn() { ++m_nRemoveBtnCalls; }
