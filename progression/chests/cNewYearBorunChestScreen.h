#pragma once
// The new-year character pack offer page. Registers itself in Main when created.
#include "engine/objects/Component.h"
#include "progression/store/cOfferPack.h"

class cNewYearBorunChestScreen : public engine::Component {
public:
    // The New Year character pack sold on this page.
    cOfferPack m_cNewYearBorunChestPack{"com.jetrace.unlock.kungfuborun.pack"};

    void Awake() override;
};
