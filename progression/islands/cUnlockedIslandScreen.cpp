/*
 * Runs a one-off reveal of the current island. Refresh fills in the name and art, plays the sound
 * and arms a flag; Update waits for the page's transition to end and then hides the page. Refresh
 * does not show the page itself, so that call has to come from elsewhere.
 */
#include "progression/islands/cUnlockedIslandScreen.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"

JETRACE_COMPONENT(cUnlockedIslandScreen)

void cUnlockedIslandScreen::DeclareFields(engine::FieldTable<cUnlockedIslandScreen>& f) {
    using S = cUnlockedIslandScreen;
    f.Add("m_IslandName", &S::m_IslandName);
    f.Add("m_Screenshot", &S::m_Screenshot);
    f.Add("m_Screenshots", &S::m_Screenshots);
    f.Add("m_Character", &S::m_Character);
    f.Add("m_Characters", &S::m_Characters);
}

void cUnlockedIslandScreen::Awake() { Initialise(); }
void cUnlockedIslandScreen::OnAwake() { Initialise(); }

void cUnlockedIslandScreen::Initialise() {
    // Either awake call may come first, and only the first one registers the screen in Main.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::UnlockedIslandScreen = this;
    Main::ClassInitialised(this);
}

void cUnlockedIslandScreen::Refresh() {
    const cIslandManager* islands = Main::IslandManager.get();
    const cIsland* shown = islands ? islands->CurrentIsland() : nullptr;
    m_Island = shown ? shown->m_IslandType : Enums::eIsland::NONE;
    const int i = static_cast<int>(m_Island);
    engine::GameObject& self = gameObject();
    if (engine::ui::Text* name = m_IslandName.Get(self)) name->setText(islands ? islands->GetIslandName(m_Island, true) : std::string());
    // Without a valid island the old pictures stay, but the sound and the timed hide below still
    // go ahead.
    if (i >= 0 && i < cIslandManager::kIslands) {
        const auto at = static_cast<std::size_t>(i);
        if (engine::ui::Image* screenshot = m_Screenshot.Get(self)) screenshot->setSprite(m_Screenshots[at]);
        if (engine::ui::Image* character = m_Character.Get(self)) character->setSprite(m_Characters[at]);
    }
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::ENVIRONMENT_REVEAL);
    // A hide asked in the frame of the show would cancel the way in: the page is hidden once it
    // has come in, so that in and out make one reveal.
    m_bRevealPending = true;
}

void cUnlockedIslandScreen::Update() {
    if (!m_bRevealPending) return;
    cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(cPage::ENVIRONMENT_UNLOCK_SCREEN) : nullptr;
    // The flag stays set during the transition, so the test repeats next frame. If no page is
    // found there is nothing to wait for, and the reveal ends at once.
    if (page && page->IsInTransition()) return;
    // Cleared before the hide, so frames that still run while the page goes out do not ask for it
    // again.
    m_bRevealPending = false;
    if (ui) ui->HidePage(cPage::ENVIRONMENT_UNLOCK_SCREEN);
}

// A reveal cut short must not leave the flag set, or the next time the page is enabled Update
// could hide it without a new Refresh.
void cUnlockedIslandScreen::OnDisable() { m_bRevealPending = false; }
