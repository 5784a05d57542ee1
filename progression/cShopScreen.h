#pragma once
// The shop page: packs, gems, coins and the currency confirmation pages. Registers itself in Main when
// created; the behaviour is built on this.
#include "engine/Component.h"

class cShopScreen : public engine::Component {
public:
    void Awake() override;
};
