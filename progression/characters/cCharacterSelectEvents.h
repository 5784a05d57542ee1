#pragma once
// On the character page's animated object (its root, where the page's animator plays): the entry
// animation's events, handed to the character page while it is shown.
#include "engine/objects/Component.h"

class cCharacterSelectEvents : public engine::Component {
public:
    void SpawnCharacters();
    void TransitionedIn();
};
