#pragma once
// On the island-unlocked page's animated object: the reveal's animation event "ShowCharacter"
// brings the current island's character in from the left.
#include "engine/objects/Component.h"

class cIslandUnlockEventsReveiver : public engine::Component {
public:
    void ShowCharacter();
};
