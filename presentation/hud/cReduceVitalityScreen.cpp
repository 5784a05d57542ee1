/*
 * Writes the energy cost each time the page is enabled, so a change of mode between races is
 * picked up.
 */
#include "presentation/hud/cReduceVitalityScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/title/cTitleScreen.h"

JETRACE_COMPONENT(cReduceVitalityScreen)

void cReduceVitalityScreen::DeclareFields(engine::FieldTable<cReduceVitalityScreen>& f) {
    f.Add("reduceTest", &cReduceVitalityScreen::reduceTest);
}

void cReduceVitalityScreen::OnEnable() {
    const cTitleScreen* title = Main::TitleScreen.get();
    // Without a title page the mode counts as normal and the text reads "-1".
    if (engine::ui::Text* text = reduceTest.Get(gameObject())) text->setText(title && title->isInfiniteMode ? "-3" : "-1");
}
