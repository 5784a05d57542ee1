#pragma once
// The school-opening activity's notice page (SCHOOL_OPEN_NOTICE_SCREEN), in which the activity's
// dialogs are shown: each time it is shown it runs the entry button's action of the activity that
// opened it (with the page's rectangle for the dialog) and brings up the banner advert. On the
// page's content, so OnEnable is the showing; it registers in Main (SchoolOpenNoticeScreen) when
// its page is created.
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ui/TessarGameBtnController.h"

class cSchoolOpenNoticeScreen : public engine::Component, public IAwake {
public:
    // The rectangle the activity's dialog is placed under.
    engine::ui::ObjectLink<engine::ui::RectTransform> parentTran{std::string("Panel")};
    // The entry-button controller of the activity that opened the notice (may be none).
    engine::ObjectRef<TessarGameBtnController> TessarGameBtnCtl;

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    static void DeclareFields(engine::FieldTable<cSchoolOpenNoticeScreen>& f);

private:
    void Register();
};
