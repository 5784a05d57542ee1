/*
 * Tints the curtain image of a title transition page according to whether the island being left is
 * owned or locked. Awake settles which direction the instance serves and stores it in the matching
 * Main slot. Both colour methods then fetch the curtain through TransitionImage and change nothing
 * if there is none.
 */
#include "progression/title/cTitleTransitionScreen.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"

void cTitleTransitionScreen::DeclareFields(engine::FieldTable<cTitleTransitionScreen>& fields) {
    fields.Add("m_bReverse", &cTitleTransitionScreen::m_bReverse);
    fields.Add("m_TransitionImage", &cTitleTransitionScreen::m_TransitionImage);
    fields.Add("m_ImageColorFromUnlockedIsland", &cTitleTransitionScreen::m_ImageColorFromUnlockedIsland);
    fields.Add("m_ImageColorFromLockedIsland", &cTitleTransitionScreen::m_ImageColorFromLockedIsland);
}

void cTitleTransitionScreen::Awake() {
    // On its page the page says which of the two it is.
    const engine::Transform* parent = transform().parent();
    // Only the direct parent is checked; without a cPage there, or with another page id,
    // m_bReverse keeps its value.
    if (const cPage* page = parent ? parent->gameObject().GetComponent<cPage>() : nullptr) {
        if (page->m_Page == cPage::TITLE_TRANSITION_REVERSE_SCREEN)
            m_bReverse = true;
        else if (page->m_Page == cPage::TITLE_TRANSITION_SCREEN)
            m_bReverse = false;
    }
    // Must follow the page check, since m_bReverse picks the slot; a later instance of the same
    // direction replaces the earlier one.
    if (m_bReverse)
        Main::TitleTransitionReverseScreen = this;
    else
        Main::TitleTransitionScreen = this;
}

engine::ui::Image* cTitleTransitionScreen::TransitionImage() {
    if (engine::ui::Image* image = m_TransitionImage.Get(gameObject())) return image;
    // The screen kept beside the pages finds the curtain on its page.
    const cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(m_bReverse ? cPage::TITLE_TRANSITION_REVERSE_SCREEN : cPage::TITLE_TRANSITION_SCREEN) : nullptr;
    if (!page) return nullptr;
    // The object's name must equal the whole link path, by default "Curtain"; the first match
    // wins.
    for (engine::ui::Image* image : page->GetComponentsInChildren<engine::ui::Image>(true))
        if (image->gameObject().name() == m_TransitionImage.path()) {
            // Stored in the link, which the next call asks before searching.
            m_TransitionImage.Set(image);
            return image;
        }
    return nullptr;
}

void cTitleTransitionScreen::TransitionFromUnlockedIsland() {
    if (engine::ui::Image* image = TransitionImage()) image->setColor(m_ImageColorFromUnlockedIsland);
}

void cTitleTransitionScreen::TransitionFromLockedIsland() {
    // The default is an opaque, slightly blue dark grey (0.35, 0.35, 0.45), against white for an
    // owned island.
    if (engine::ui::Image* image = TransitionImage()) image->setColor(m_ImageColorFromLockedIsland);
}

JETRACE_COMPONENT(cTitleTransitionScreen)
