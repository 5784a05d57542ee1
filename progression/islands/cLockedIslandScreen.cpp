/*
 * Fills the locked-island page from the island manager's current island and steers the title
 * screen from it. Refresh may run before either awake call, so it does the registration and the
 * term lookup itself. The back key and swipes end in calls on cTitleScreen, and both are ignored
 * while the UI is in transition; swipes also wait for the title's transition timer. The back key
 * is listened for from OnEnable until OnDisable.
 */
#include "progression/islands/cLockedIslandScreen.h"

#include <string>

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "core/input/cUIBackButtonManager.h"
#include "core/ui/cUIManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/title/cTitleScreen.h"

JETRACE_COMPONENT(cLockedIslandScreen)

void cLockedIslandScreen::DeclareFields(engine::FieldTable<cLockedIslandScreen>& f) {
    using S = cLockedIslandScreen;
    f.Add("m_IslandName", &S::m_IslandName);
    f.Add("m_Screenshot", &S::m_Screenshot);
    f.Add("m_Screenshot2", &S::m_Screenshot2);
    f.Add("m_Character", &S::m_Character);
    f.Add("m_Unlock", &S::m_Unlock);
    f.Add("m_Price", &S::m_Price);
    f.Add("m_Screenshots", &S::m_Screenshots);
    f.Add("m_Characters", &S::m_Characters);
}

void cLockedIslandScreen::Awake() { Initialise(); }
void cLockedIslandScreen::OnAwake() { Initialise(); }

void cLockedIslandScreen::Initialise() {
    // Awake, OnAwake and Refresh can each get here first; the flag keeps the registration in Main
    // to a single one.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::LockedIslandScreen = this;
    Main::ClassInitialised(this);
    ReadUnlockText();
}

// An empty text or the bare term counts as not read yet and is looked up again on the next call; a
// real format ends the retries.
void cLockedIslandScreen::ReadUnlockText() {
    // Pages are made before the language is read: a format read then is the bare term.
    if (m_UnlockText.empty() || m_UnlockText == kUnlockTerm) m_UnlockText = std::string(engine::Localisation::GetTerm(kUnlockTerm));
}

std::string cLockedIslandScreen::UnlockHint(int island) const {
    // The first island is never locked: there is no island before it to name.
    const cIslandManager* islands = Main::IslandManager.get();
    if (island <= 0 || island >= cIslandManager::kIslands || !islands) return std::string();
    // Works on a copy, so the member keeps its placeholder for the next island. For island 2, the
    // three characters {0} are replaced by the name of island 1; a format without them is used as
    // it stands.
    std::string hint = m_UnlockText;
    const std::string before = islands->GetIslandName(static_cast<Enums::eIsland>(island - 1), false);
    if (const std::size_t at = hint.find("{0}"); at != std::string::npos) hint.replace(at, 3, before);
    // Comes last so that the right-to-left handling sees the whole sentence, with the island name
    // already in it.
    return engine::Localisation::FixRightToLeft(hint);
}

void cLockedIslandScreen::Refresh() {
    Initialise();
    ReadUnlockText();
    const cIslandManager* islands = Main::IslandManager.get();
    const cIsland* shown = islands ? islands->CurrentIsland() : nullptr;
    const Enums::eIsland type = shown ? shown->m_IslandType : Enums::eIsland::NONE;
    const int island = static_cast<int>(type);
    engine::GameObject& self = gameObject();
    if (engine::ui::Text* name = m_IslandName.Get(self)) name->setText(islands ? islands->GetIslandName(type, true) : std::string());
    // The name above is set for any type, but the arrays below are indexed by island. A type
    // outside the range therefore leaves pictures, hint and price as they were.
    if (island < 0 || island >= cIslandManager::kIslands) return;
    const auto at = static_cast<std::size_t>(island);
    // Both images show the same sprite, as there is one screenshot name per island.
    for (auto* link : {&m_Screenshot, &m_Screenshot2})
        if (engine::ui::Image* screenshot = link->Get(self)) screenshot->setSprite(m_Screenshots[at]);
    if (engine::ui::Image* character = m_Character.Get(self)) character->setSprite(m_Characters[at]);
    if (engine::ui::Text* unlock = m_Unlock.Get(self)) unlock->setText(UnlockHint(island));
    if (engine::ui::Text* price = m_Price.Get(self))
        price->setText(std::to_string(cTweakablesManager::RegisteredOrDefaults().m_IslandBuyPrices[at]));
}

void cLockedIslandScreen::RegisterBackButton() {
    if (auto* manager = Main::BackButtonManager.get()) manager->RegisterBackButton(this);
}

void cLockedIslandScreen::DeregisterBackButton() {
    if (auto* manager = Main::BackButtonManager.get()) manager->DeRegisterBackButton(this);
}

bool cLockedIslandScreen::BackButtonPressed() {
    const cUIManager* ui = Main::UIManager.get();
    if (ui && ui->IsTransitioning()) return false;
    // The key counts as taken even when there is no title screen to move.
    if (cTitleScreen* title = Main::TitleScreen.get()) title->MoveToUnlocked();
    return true;
}

void cLockedIslandScreen::Update() {
    cTitleScreen* title = Main::TitleScreen.get();
    if (!title) return;
    // The title page's own update does not run while this page stands in for it.
    if (title->m_fTransitionTimer > 0) title->m_fTransitionTimer -= engine::Time::deltaTime();
    // Tested again after the subtraction, so the frame in which the timer runs out can already
    // take a swipe: 0.010 left and a frame of 0.016 give -0.006, and the method goes on.
    if (title->m_fTransitionTimer > 0) return;
    const cUIManager* ui = Main::UIManager.get();
    cInputManager* input = Main::InputManager.get();
    if (!input || (ui && ui->IsTransitioning())) return;
    switch (input->GetHorizontalSwipe()) {
        case cInputManager::RIGHT: title->MoveRight(); break;
        case cInputManager::LEFT: title->MoveLeft(); break;
        default: break;
    }
}
