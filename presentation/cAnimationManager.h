#pragma once
// Character death and stunt animation picks. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cAnimationManager : public engine::Component {
public:
    void Awake() override;

    // The blend index of a stunt animation of that direction; no stunt animations are loaded
    // here, so every direction gives 0.
    int GetStuntAnimation(Enums::eStuntSwipeDirections direction) { return 0; }

    // The blend index of a death animation for that type mask, collision side and racer; no death
    // animations are loaded here, so every hit gives 0. The last question asked is kept.
    struct sDeathQuestion {
        int deathAnimTypes = 0;
        bool leftCollision = false, player = false;
    } m_LastDeathQuestion;
    int m_nDeathAnimationAnswer = 0;  // what every question is answered
    int GetDeathAnimation(int deathAnimTypes, bool leftCollision, bool player) {
        m_LastDeathQuestion = {deathAnimTypes, leftCollision, player};
        return m_nDeathAnimationAnswer;
    }
};
