/*
 * Registers the notice page once and, on each showing, hands its rectangle to the activity's
 * button controller before asking for the banner advert.
 */
#include "presentation/hud/cSchoolOpenNoticeScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "platform/sdk/VmSDK.h"

JETRACE_COMPONENT(cSchoolOpenNoticeScreen)

void cSchoolOpenNoticeScreen::DeclareFields(engine::FieldTable<cSchoolOpenNoticeScreen>& f) {
    f.Add("parentTran", &cSchoolOpenNoticeScreen::parentTran);
}

void cSchoolOpenNoticeScreen::Awake() { Register(); }
void cSchoolOpenNoticeScreen::OnAwake() { Register(); }

void cSchoolOpenNoticeScreen::Register() {
    // Awake and OnAwake both call this; the second call finds this page already registered and
    // stops.
    if (Main::SchoolOpenNoticeScreen.get() == this) return;
    Main::SchoolOpenNoticeScreen = this;
    Main::ClassInitialised(this);
}

void cSchoolOpenNoticeScreen::OnEnable() {
    if (TessarGameBtnController* controller = TessarGameBtnCtl.get()) controller->BtnCallBack(parentTran.Get(gameObject()));
    VmSDK::SetNexoShowBanner();
}
