#include "progression/title/cTitleTransitionScreen.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void cTitleTransitionScreen::DeclareFields(engine::FieldTable<cTitleTransitionScreen>& fields) {
    fields.Add("m_bReverse", &cTitleTransitionScreen::m_bReverse);
    fields.Add("m_ImageColorFromLockedIsland", &cTitleTransitionScreen::m_ImageColorFromLockedIsland);
    fields.Add("m_ImageColorFromUnlockedIsland", &cTitleTransitionScreen::m_ImageColorFromUnlockedIsland);
}

void cTitleTransitionScreen::Awake() {
    const engine::Transform* parent = transform().parent();
    if (const cPage* page = parent ? parent->gameObject().GetComponent<cPage>() : nullptr) {
        m_bPageKnown = true;
        if (page->m_Page == cPage::TITLE_TRANSITION_REVERSE_SCREEN)
            Main::TitleTransitionReverseScreen = this;
        else if (page->m_Page == cPage::TITLE_TRANSITION_SCREEN)
            Main::TitleTransitionScreen = this;
        return;
    }
    if (m_bReverse)
        Main::TitleTransitionReverseScreen = this;
    else
        Main::TitleTransitionScreen = this;
}

engine::ui::Image* cTitleTransitionScreen::TransitionImage() {
    if (!m_TransitionImage) {
        const cPage::ePage id = m_bReverse ? cPage::TITLE_TRANSITION_REVERSE_SCREEN : cPage::TITLE_TRANSITION_SCREEN;
        if (m_bPageKnown) {
            m_TransitionImage = GetComponentInChildren<engine::ui::Image>(true);
        } else if (const cUIManager* ui = Main::UIManager.get()) {
            if (const cPage* page = ui->TryGetPage(id)) m_TransitionImage = page->GetComponentInChildren<engine::ui::Image>(true);
        }
    }
    return m_TransitionImage.get();
}

void cTitleTransitionScreen::TransitionFromUnlockedIsland() {
    if (engine::ui::Image* image = TransitionImage()) image->setColor(m_ImageColorFromUnlockedIsland);
}

void cTitleTransitionScreen::TransitionFromLockedIsland() {
    if (engine::ui::Image* image = TransitionImage()) image->setColor(m_ImageColorFromLockedIsland);
}

JETRACE_COMPONENT(cTitleTransitionScreen)
