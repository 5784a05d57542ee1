/*
 * Shows the offered special race type and swaps it once the video has been watched. Initialise
 * links the widgets and registers the page one time, whichever entry point comes first. Refresh
 * reads the offer from the player record and looks up its text and icon in the race type manager.
 * RefreshType changes the record before it redraws anything.
 */
#include "race/types/cRaceTypeScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/title/cTitleScreen.h"
#include "race/types/cRaceTypeButton.h"
#include "race/types/cRaceTypeManager.h"

namespace {
template <class T>
void FindChild(engine::Transform& root, const char* name, engine::ObjectRef<T>& out) {
    // A reference that is already set wins over the path lookup; a missing child leaves it empty,
    // which Refresh tolerates.
    if (out) return;
    if (engine::Transform* child = root.Find(name)) out = child->gameObject().GetComponent<T>();
}

void RefreshButton(cRaceTypeButton* button) {
    if (button && button->gameObject().activeInHierarchy()) button->Refresh();
}
}  // namespace

void cRaceTypeScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::RaceTypeScreen = this;
    Main::ClassInitialised(this);
    FindChild(transform(), "Panel/Title", m_RaceTypeTitle);
    FindChild(transform(), "Panel/Description", m_RaceTypeDescription);
    FindChild(transform(), "Panel/Icon", m_Icon);
    if (!m_VideoButton)
        if (engine::Transform* child = transform().Find("Panel/ChangeRaceTypeButton")) m_VideoButton = &child->gameObject();
}

void cRaceTypeScreen::Update() {
    if (engine::GameObject* video = m_VideoButton.get()) {
        const bool ready = ChangeRaceTypeVideoReady();
        // Touches the object only when the state differs, as this runs on each update.
        if (video->activeSelf() != ready) video->SetActive(ready);
    }
}

void cRaceTypeScreen::Refresh() {
    Initialise();
    const auto* record = Main::SaveDataPlayer();
    const cRaceTypeManager* types = Main::RaceTypeManager.get();
    if (!record || !types) return;
    const Enums::eRaceTypes offered = record->NextRaceType();
    if (engine::ui::Text* title = m_RaceTypeTitle.get()) title->setText(types->GetRaceTypeTitle(offered));
    if (engine::ui::Text* description = m_RaceTypeDescription.get()) description->setText(types->GetRaceTypeDescription(offered));
    if (engine::ui::Image* icon = m_Icon.get()) icon->setSprite(types->GetRaceTypeSprite(offered));
}

void cRaceTypeScreen::RefreshType() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    // The offered type is used up before the forced draw, because the draw picks from the types
    // not yet used. The redraws come last so that they show the new offer.
    record->UseRaceType(record->NextRaceType());
    if (cRaceTypeManager* types = Main::RaceTypeManager.get()) types->SetupNextRaceType(true);
    if (cTitleScreen* title = Main::TitleScreen.get()) RefreshButton(title->RaceTypeButton());
    if (const cResultsScreen* results = Main::ResultsScreen.get()) RefreshButton(results->m_RaceTypeButton.get());
    Refresh();
}

JETRACE_COMPONENT(cRaceTypeScreen)
