#pragma once
// The gift code error page's text: when shown it holds the player's result code (why the code
// was refused, or the network error); the back key (Escape) hides the page.
#include <string>

#include "engine/objects/Component.h"

class cGiftCodeExceptionPopup : public engine::Component {
public:
    std::string tipText;

    void OnEnable() override;
    void Update() override;
};
