#pragma once
// The screen of the two title transition pages, which play while the title switches islands. Each
// instance stores itself in Main by the page it sits on (forward: Main::TitleTransitionScreen,
// reverse: Main::TitleTransitionReverseScreen) and does not enter the type registry.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine::ui {
class Image;
}

class cTitleTransitionScreen : public engine::Component {
public:
    // Which of the two pages this screen belongs to: false for TITLE_TRANSITION_SCREEN, true for
    // TITLE_TRANSITION_REVERSE_SCREEN; set in the scene, or from the page it sits on.
    bool m_bReverse = false;
    // The page's curtain and its colour when leaving an owned island and a locked one.
    engine::ui::ObjectLink<engine::ui::Image> m_TransitionImage{std::string("Curtain")};
    engine::Color m_ImageColorFromUnlockedIsland = engine::Color::white();
    engine::Color m_ImageColorFromLockedIsland{0.35f, 0.35f, 0.45f, 1.0f};

    static void DeclareFields(engine::FieldTable<cTitleTransitionScreen>& fields);

    void Awake() override;
    void TransitionFromUnlockedIsland();
    void TransitionFromLockedIsland();
    // The curtain: the link's object, or the image of that name on the screen's page.
    engine::ui::Image* TransitionImage();
};
