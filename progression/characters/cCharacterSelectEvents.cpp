/*
 * Forwards two animation events to the character page; ShownPage stands in between, so an event
 * that fires while the page is not active is dropped.
 */
#include "progression/characters/cCharacterSelectEvents.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "progression/characters/cCharacterSelectScreen.h"

namespace {
// Null without a UI manager, while the page is not active, or when no page is registered; both
// callers then do nothing.
cCharacterSelectScreen* ShownPage() {
    cUIManager* ui = Main::UIManager.get();
    if (!ui || !ui->IsPageActive(cPage::CHARACTER_SELECT_SCREEN)) return nullptr;
    return Main::CharacterSelectScreen.get();
}
}  // namespace

void cCharacterSelectEvents::SpawnCharacters() {
    if (cCharacterSelectScreen* page = ShownPage()) page->SpawnCharacters();
}

void cCharacterSelectEvents::TransitionedIn() {
    if (cCharacterSelectScreen* page = ShownPage()) page->TransitionedIn();
}

JETRACE_COMPONENT(cCharacterSelectEvents)
JETRACE_ANIMATION_EVENT(cCharacterSelectEvents, SpawnCharacters)
JETRACE_ANIMATION_EVENT(cCharacterSelectEvents, TransitionedIn)
