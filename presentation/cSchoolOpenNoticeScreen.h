#pragma once
// The school-opening activity notice page. Registers itself in Main when created; the behaviour is
// built on this.
#include "engine/Component.h"

class cSchoolOpenNoticeScreen : public engine::Component {
public:
    void Awake() override;
};
