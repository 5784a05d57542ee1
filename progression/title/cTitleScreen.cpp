#include "progression/title/cTitleScreen.h"

#include <string>

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "progression/chests/cChristmasChestScreen.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "race/cRaceManager.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraAnimations.h"
#include "progression/islands/cIslandManager.h"

void cTitleScreen::Awake() {
    if (!m_InfiniteButtonGO) {
        if (engine::Transform* t = transform().Find("InfiniteButton")) m_InfiniteButtonGO = &t->gameObject();
    }
    if (!m_RaceButtonGO) {
        if (engine::Transform* t = transform().Find("RaceButton")) m_RaceButtonGO = &t->gameObject();
    }
    Main::TitleScreen = this;
    Main::ClassInitialised(this);
}

void cTitleScreen::ClearFTUE() {
    m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    m_bPlayButtonHighlighted = false;
}

void cTitleScreen::TurnOffWorldCTAs() { m_bWorldCTAsShown = false; }

namespace {
enum class eSwitch { PREVIOUS, NEXT, OWNED };
}  // namespace

static void SwitchIsland(cTitleScreen& title, eSwitch to) {
    if (cIslandManager* islands = Main::IslandManager.get()) {
        if (to == eSwitch::NEXT)
            islands->MoveToNextTitleScreenIsland();
        else if (to == eSwitch::PREVIOUS)
            islands->MoveToPreviousTitleScreenIsland();
        else
            islands->MoveToPreviousUnlockedIsland();
    }
    const cCamera* camera = Main::Camera.get();
    if (cCameraAnimations* animations = camera ? camera->m_TitleCameraAnimation.get() : nullptr) {
        if (to == eSwitch::NEXT)
            animations->PlayTitleTransitionRightOut();
        else
            animations->PlayTitleTransitionLeftOut();
    }
    title.TurnOffWorldCTAs();
    if (cAudioManager* audio = Main::AudioManager.get()) audio->StopVO();
    if (cUIManager* ui = Main::UIManager.get())
        ui->ShowPage(to == eSwitch::NEXT ? cPage::TITLE_TRANSITION_REVERSE_SCREEN : cPage::TITLE_TRANSITION_SCREEN);
    title.m_fTransitionTimer = title.m_fTimeoutDuration;
}

void cTitleScreen::MoveLeft() { SwitchIsland(*this, eSwitch::PREVIOUS); }
void cTitleScreen::MoveRight() { SwitchIsland(*this, eSwitch::NEXT); }
void cTitleScreen::MoveToUnlocked() { SwitchIsland(*this, eSwitch::OWNED); }

void cTitleScreen::ShowPlayButtonFTUE() { m_bPlayButtonHighlighted = true; }

void cTitleScreen::ClearInfiniteModeButtonFTUEAndPlay() {
    if (m_ActiveFTUE == Enums::eFTUETypes::INFINITE_MODE_INTRODUCTION) m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    m_bPlayButtonHighlighted = true;
}

void cTitleScreen::RecalculateNewJetskiViewedIcon() {
    const auto* record = Main::SaveDataPlayer();
    m_bDisplayJetskiSelectNEWCTA = false;
    if (!record) return;
    for (int i = 1; i < static_cast<int>(Enums::eJetski::COUNT) && !m_bDisplayJetskiSelectNEWCTA; ++i) {
        const auto jetski = static_cast<Enums::eJetski>(i);
        m_bDisplayJetskiSelectNEWCTA = record->IsJetskiOwned(jetski) && !record->GetJetskiViewed(jetski);
    }
}

void cTitleScreen::SetPlayerButtonImage(bool isInfinite) { m_bPlayButtonShowsInfinite = isInfinite; }

void cTitleScreen::Refresh() {
    ++m_nRefreshCount;
    Main::InitVitalityData();
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    using Enums::eIsland;
    const eIsland island = record->TitleIslandSelected();
    const int i = static_cast<int>(island);
    const bool lastIsland = i >= static_cast<int>(eIsland::COUNT) - 1;
    const bool upgraded = record->GetIslandHouseUpgradeLevel(island) == 4 && record->GetIslandPropsUpgradeLevel(island) == 4;
    const bool bossDue = upgraded && !lastIsland && i >= 0 && !record->IsBossDefeated(static_cast<eIsland>(i + 1));
    if (cRaceManager* race = Main::RaceManager.get())
        race->m_ActiveBossRace = bossDue ? static_cast<eIsland>(i + 1) : eIsland::NONE;
    RefreshRaceTypeButton(bossDue);
    // The Christmas button's badge: shown while a jigsaw chest can be taken.
    if (cChristmasChestScreen* christmas = Main::ChristmasChestScreen.get()) christmas->RefreshTitleBadge();
}

cRaceTypeButton* cTitleScreen::RaceTypeButton() {
    if (!m_RaceTypeButton)
        if (const cUIManager* ui = Main::UIManager.get())
            if (const cPage* page = ui->TryGetPage(cPage::TITLE_SCREEN))
                m_RaceTypeButton = page->GetComponentInChildren<cRaceTypeButton>(true);
    return m_RaceTypeButton.get();
}

engine::GameObject* cTitleScreen::FindOnPage(engine::ObjectRef<engine::GameObject>& found, const char* path) {
    if (!found)
        if (const cUIManager* ui = Main::UIManager.get())
            if (const cPage* page = ui->TryGetPage(cPage::TITLE_SCREEN))
                if (engine::Transform* t = page->transform().Find(std::string("Content/SafeArea/") + path)) found = &t->gameObject();
    return found.get();
}

engine::GameObject* cTitleScreen::CharacterSelectPointer() {
    return FindOnPage(m_CharacterSelectPointer, "CharacterSelectEnterButton/FTUEPointer");
}

engine::GameObject* cTitleScreen::ChristmasButton() { return FindOnPage(m_ChristmasButton, "ChristmasScreenEnterButton"); }

void cTitleScreen::RefreshRaceTypeButton(bool bossDue) {
    cRaceTypeButton* button = RaceTypeButton();
    if (!button) return;
    if (!bossDue) {
        button->Refresh();
        return;
    }
    // The boss race is next: no special race type on offer.
    button->FindParts();
    button->gameObject().SetActive(false);
    if (cRaceTypeCountdown* countdown = button->m_Countdown.get()) countdown->gameObject().SetActive(false);
}

JETRACE_COMPONENT(cTitleScreen)
