#pragma once
// The screen of the two title transition pages, which play while the title switches islands. Each
// instance stores itself in Main by the page it sits on (forward: Main::TitleTransitionScreen,
// reverse: Main::TitleTransitionReverseScreen) and does not enter the type registry..
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cTitleTransitionScreen : public engine::Component {
public:
    // Which of the two pages this screen sits on, set in the scene: false for
    // TITLE_TRANSITION_SCREEN, true for TITLE_TRANSITION_REVERSE_SCREEN.
    bool m_bReverse = false;

    static void DeclareFields(engine::FieldTable<cTitleTransitionScreen>& fields);

    void Awake() override;
};
