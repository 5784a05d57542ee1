#pragma once
// The chest preview popup. Registers itself in Main when created; the behaviour is built on this.
#include "engine/Component.h"

class cChestPreviewPopup : public engine::Component {
public:
    void Awake() override;
};
