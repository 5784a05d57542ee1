#pragma once
// The screen of the two title transition pages, which cover the title while it switches islands.
// Each instance stores itself in Main by the page it sits on (forward: Main::TitleTransitionScreen,
// reverse: Main::TitleTransitionReverseScreen) and does not enter the type registry. The page is
// the cPage on its parent; a screen held outside its page says which one in m_bReverse.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"
#include "engine/utilities/Math.h"

class cTitleTransitionScreen : public engine::Component {
public:
    // For a screen outside its page: false for TITLE_TRANSITION_SCREEN, true for
    // TITLE_TRANSITION_REVERSE_SCREEN.
    bool m_bReverse = false;
    // The curtain image (by default the first image of the page).
    engine::ObjectRef<engine::ui::Image> m_TransitionImage;
    engine::Color m_ImageColorFromLockedIsland{1, 1, 1, 1};
    engine::Color m_ImageColorFromUnlockedIsland{1, 1, 1, 1};

    static void DeclareFields(engine::FieldTable<cTitleTransitionScreen>& fields);

    void Awake() override;
    // The curtain takes the colour of the island the switch leaves.
    void TransitionFromUnlockedIsland();
    void TransitionFromLockedIsland();

private:
    engine::ui::Image* TransitionImage();
    bool m_bPageKnown = false;
};
