/*
 * Lays out the tutorial title page from the saved tutorial progress. Update waits for the button
 * row to settle and then calls Refresh, which undoes the last prompt, shows the buttons the first
 * incomplete step allows and raises the one to press. OnTransitionInComplete adds the pointer, the
 * darkening foreground and, at some steps, a lock on the other buttons. Both set
 * m_bClearFTUEOnRefresh, so the next Refresh takes their work down before it draws a new step.
 * Both also call Bind first, since the page's objects are unknown until the page exists.
 */
#include "progression/title/cTitleFTUEScreen.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "core/ui/TutorialButtons.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progression/cMetagameManager.h"
#include "progression/islands/cIslandManager.h"

namespace {

using Enums::eFTUETypes;


using TutorialButtons::SetAttention;
using TutorialButtons::SetSorting;

}  // namespace

void cTitleFTUEScreen::Awake() {
    Main::TitleFTUEScreen = this;
    Main::ClassInitialised(this);
}

// The page's buttons, pointers, marker and foreground, once the page exists.
bool cTitleFTUEScreen::Bind() {
    // Tried again on later calls until the page exists. After that the parts are kept, and a
    // button not found then stays empty, as it is not searched for again.
    if (m_bBound) return true;
    const cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(cPage::TITLE_FTUE_SCREEN) : nullptr;
    if (!page) return false;
    m_bBound = true;
    // Hidden buttons are searched too, because Refresh switches them off and on; the first one
    // with the id is taken.
    auto button = [page](cButton::eButton id) -> engine::GameObject* {
        for (cButton* b : page->GetComponentsInChildren<cButton>(true))
            if (b->m_Button == id) return &b->gameObject();
        return nullptr;
    };
    auto child = [](engine::GameObject* parent, const char* name) -> engine::GameObject* {
        engine::Transform* t = parent ? parent->transform().Find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    m_DebugButton = button(cButton::TITLE_DEBUG_MENU);
    m_PlayButton = button(cButton::TITLE_SCREEN_PLAY);
    m_BuildButton = button(cButton::TITLE_BUILD_ENTER);
    m_ChestButton = button(cButton::CHESTS_SCREEN_ENTER);
    m_JetskiButton = button(cButton::TITLE_TO_JETSKI_UPGRADES_ENTER);
    m_SettingsButton = button(cButton::SETTINGS_SCREEN_ENTER);
    // The pointers are looked up under their own button, so a missing button also leaves its
    // pointer empty.
    m_PlayPointer = child(m_PlayButton.get(), "FTUEPointer");
    m_BuildPointer = child(m_BuildButton.get(), "FTUEPointer");
    m_ChestPointer = child(m_ChestButton.get(), "FTUEPointer");
    m_JetskiPointer = child(m_JetskiButton.get(), "FTUEPointer");
    m_BuildButton_CTA = child(m_BuildButton.get(), "CTA");
    if (engine::Transform* t = page->transform().Find("Content/SafeArea/Foreground")) m_Foreground = &t->gameObject();
    engine::SetActive(m_Foreground.get(), false);
    return true;
}

std::optional<Enums::eFTUETypes> cTitleFTUEScreen::FirstIncompleteStep() {
    const auto* record = Main::SaveDataPlayer();
    // No record gives the same answer as a finished tutorial: no step, and so no prompt.
    if (!record) return std::nullopt;
    // The order of kSteps decides, not the order of completion: with BUILD open and CHEST done,
    // the answer is BUILD.
    for (eFTUETypes step : kSteps)
        if (!record->IsFTUETypeComplete(step)) return step;
    return std::nullopt;
}

void cTitleFTUEScreen::Update() {
    // The ticker starts at 1: the first frame takes it to 0, the second to -1, and that second
    // frame arranges the page. A Refresh refused before then loses nothing, as this one reads the
    // progress afresh.
    if (m_bArranged || m_nDisableLayoutGroupTicker < 0) return;
    --m_nDisableLayoutGroupTicker;
    if (m_nDisableLayoutGroupTicker >= 0) return;
    // The button row has laid itself out: the page is arranged once, then this stops.
    m_bArranged = true;
    SetUpdateIdle(true);  // for good
    Refresh();
}

void cTitleFTUEScreen::ClearPrompt() {
    engine::SetActive(m_Foreground.get(), false);
    // The play button is not in this list: no step here raises its sorting, and Refresh takes its
    // attention off itself.
    for (engine::GameObject* b : {m_BuildButton.get(), m_ChestButton.get(), m_JetskiButton.get()}) {
        SetSorting(b, false);
        SetAttention(b, false);
    }
    for (engine::GameObject* p : {m_PlayPointer.get(), m_BuildPointer.get(), m_ChestPointer.get(), m_JetskiPointer.get()}) engine::SetActive(p, false);
    // The buttons a prompt locked can be pressed again.
    const cUIManager* ui = Main::UIManager.get();
    // This does not ask why a button was locked: all engine buttons of the page become pressable.
    if (const cPage* page = ui ? ui->TryGetPage(cPage::TITLE_FTUE_SCREEN) : nullptr)
        for (engine::ui::Button* b : page->GetComponentsInChildren<engine::ui::Button>(true)) b->setInteractable(true);
    m_bClearFTUEOnRefresh = false;
}

void cTitleFTUEScreen::Refresh() {
    if (m_nDisableLayoutGroupTicker >= 0) return;
    ++m_nRefreshCount;
    if (!Bind()) return;
    if (m_bClearFTUEOnRefresh) ClearPrompt();
    // Done outside ClearPrompt, so the play button is reset even when no prompt was flagged.
    SetAttention(m_PlayButton.get(), false);
    // With no step left, none of the branches below matches and the buttons stay as they were.
    const std::optional<eFTUETypes> step = FirstIncompleteStep();
    // Which buttons show, per step: play, build, chest, jetski, settings.
    auto show = [this](bool play, bool build, bool chest, bool jetski, bool settings) {
        engine::SetActive(m_PlayButton.get(), play);
        engine::SetActive(m_BuildButton.get(), build);
        engine::SetActive(m_ChestButton.get(), chest);
        engine::SetActive(m_JetskiButton.get(), jetski);
        engine::SetActive(m_SettingsButton.get(), settings);
    };
    if (step == eFTUETypes::RACING_INTRODUCTION) {
        show(true, false, false, false, false);
    } else if (step == eFTUETypes::BUILD) {
        show(true, true, false, false, false);
        SetSorting(m_BuildButton.get(), true);
        SetAttention(m_BuildButton.get(), true);
        m_bClearFTUEOnRefresh = true;
    } else if (step == eFTUETypes::COMPETITIVE_RACING_01) {
        show(true, false, false, false, true);
        SetAttention(m_PlayButton.get(), true);
        m_bClearFTUEOnRefresh = true;
    } else if (step == eFTUETypes::CHEST) {
        show(true, true, true, false, true);
        SetSorting(m_ChestButton.get(), true);
        SetAttention(m_ChestButton.get(), true);
        m_bClearFTUEOnRefresh = true;
    } else if (step == eFTUETypes::UPGRADE_JETSKI) {
        show(true, true, true, true, true);
        // Set before it is known whether a jetski can be upgraded, because the delayed call below
        // raises buttons after this method has returned and the next refresh has to undo that.
        m_bClearFTUEOnRefresh = true;
        cGameManager* game = Main::GameManager.get();
        if (game && game->FindJetskiReadyToUpgrade() != Enums::eJetski::NOT_SET)
            Invoke("ActivateJetskiButtonCanvasOverride", [this] { ActivateJetskiButtonCanvasOverride(); }, 0.1f);
    }
    const auto* record = Main::SaveDataPlayer();
    // From the end of BUILD until the jetski upgrade is done, the build button's marker stays off
    // even when an island upgrade can be bought.
    const bool quiet = record && record->IsFTUETypeComplete(eFTUETypes::BUILD) && !record->IsFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI);
    const cIslandManager* islands = Main::IslandManager.get();
    engine::SetActive(m_BuildButton_CTA.get(), !quiet && islands && islands->IsCurrentIslandUpgradeAvailable());
}

void cTitleFTUEScreen::ActivateJetskiButtonCanvasOverride() {
    // This runs 0.1 seconds after Refresh, so it lowers the chest and build buttons itself and
    // leaves the jetski button as the one on top.
    SetSorting(m_JetskiButton.get(), true);
    SetSorting(m_ChestButton.get(), false);
    SetSorting(m_BuildButton.get(), false);
    SetAttention(m_JetskiButton.get(), true);
}

void cTitleFTUEScreen::OnTransitionInComplete() {
    if (!Bind()) return;
    const std::optional<eFTUETypes> step = FirstIncompleteStep();
    // Every button of the page but these is not pressable while the prompt shows.
    auto onlyPressable = [this](engine::GameObject* keep) {
        const cUIManager* ui = Main::UIManager.get();
        const cPage* page = ui ? ui->TryGetPage(cPage::TITLE_FTUE_SCREEN) : nullptr;
        if (!page) return;
        for (engine::ui::Button* b : page->GetComponentsInChildren<engine::ui::Button>(true)) {
            engine::GameObject* g = &b->gameObject();
            // The lock lasts until ClearPrompt makes the buttons pressable again, which is why a
            // shown prompt has to set the clear flag below.
            b->setInteractable(g == keep || g == m_DebugButton.get());
        }
    };
    bool shown = false;
    if (step == eFTUETypes::RACING_INTRODUCTION) {
        // Refresh shows just the play button of the five at this step, so the pointer is enough:
        // no foreground and no lock.
        engine::SetActive(m_PlayPointer.get(), true);
        shown = true;
    } else if (step == eFTUETypes::BUILD) {
        // The play button stays pressable: nothing completes the build step on the build page
        // yet, and a locked play button would leave a new player with no way on.
        engine::SetActive(m_Foreground.get(), true);
        engine::SetActive(m_BuildPointer.get(), true);
        shown = true;
    } else if (step == eFTUETypes::CHEST) {
        onlyPressable(m_ChestButton.get());
        engine::SetActive(m_Foreground.get(), true);
        engine::SetActive(m_ChestPointer.get(), true);
        shown = true;
        // The tutorial's chest, unless the main slot or the first waiting slot holds one.
        auto* record = Main::SaveDataPlayer();
        cMetagameManager* metagame = Main::MetagameManager.get();
        // Both slots must be empty, so coming back to the page with a chest in either one adds no
        // second chest.
        if (record && metagame && record->GetChestTypeFromSlot(Enums::eChestSlot::SLOT_MAIN) == Enums::eChestType::NOT_SET &&
            record->GetChestTypeFromSlot(Enums::eChestSlot::SLOT_1) == Enums::eChestType::NOT_SET)
            metagame->TryPlaceChestInAnySlot(Enums::eChestType::FTUE, record->IslandSelected());
    } else if (step == eFTUETypes::UPGRADE_JETSKI) {
        cGameManager* game = Main::GameManager.get();
        // The same test as in Refresh. While no jetski can be upgraded nothing is locked, so the
        // player can still leave the page to race.
        if (game && game->FindJetskiReadyToUpgrade() != Enums::eJetski::NOT_SET) {
            onlyPressable(m_JetskiButton.get());
            engine::SetActive(m_Foreground.get(), true);
            engine::SetActive(m_JetskiPointer.get(), true);
            shown = true;
        }
    }
    // The flag is set but not cleared here: at COMPETITIVE_RACING_01 Refresh has raised it for a
    // highlight that has no pointer.
    if (shown) m_bClearFTUEOnRefresh = true;
    m_bPointerShown = shown;
}

JETRACE_COMPONENT(cTitleFTUEScreen)
