#pragma once
// The school-opening activity notice page. Registers itself in Main when created.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "publisher/TessarGameBtnController.h"

class cSchoolOpenNoticeScreen : public engine::Component {
public:
    // The entry-button controller of the activity that opened the notice (may be none).
    engine::ObjectRef<TessarGameBtnController> TessarGameBtnCtl;

    void Awake() override;
};
