#pragma once
// The entry-button controller of one publisher activity (the school-opening notice keeps the one
// that opened it).
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class TessarGameBtnController : public engine::Component {
public:
    std::string Key_Name;  // the activity's key
    bool BtnAuto = true;   // the button takes part in the automatic showing
    // The activity's callback is set (the publisher layer sets it with the button).
    bool m_bHasCallback = false;

    // The button's action with `data` (the rectangle a dialog goes under): with a callback, the
    // button stops showing itself automatically and the callback is invoked under the key;
    // nothing without one. The publisher layer is a stand-in: the calls are kept.
    void BtnCallBack(engine::Object* data);
    int m_nCallBacks = 0;
    engine::ObjectRef<engine::Object> m_LastData;
};
