/*
 * Keeps the button's icon and visibility in step with the player's record, then passes the refresh
 * on to the countdown. The references are looked up when first needed, so Refresh works whether or
 * not Awake has run.
 */
#include "race/types/cRaceTypeButton.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "race/types/cRaceTypeManager.h"

void cRaceTypeButton::Awake() { FindParts(); }

// Fills only references still unset, so it can be called repeatedly. The countdown search starts
// at the parent and so reaches beyond the button's own children.
void cRaceTypeButton::FindParts() {
    if (!m_Icon)
        if (engine::Transform* icon = transform().Find("Icon")) m_Icon = icon->gameObject().GetComponent<engine::ui::Image>();
    if (!m_Countdown)
        if (engine::Transform* parent = transform().parent())
            m_Countdown = parent->gameObject().GetComponentInChildren<cRaceTypeCountdown>(true);
}

void cRaceTypeButton::Refresh() {
    // A refresh before the page was first shown comes before Awake (and may hide the button, so
    // that it never wakes).
    FindParts();
    // Without a record the button keeps its present visibility.
    if (const auto* record = Main::SaveDataPlayer()) {
        const Enums::eRaceTypes current = record->CurrentRaceType();
        bool shown = false;
        if (record->NumberOfRaceSuccess() >= cTweakablesManager::RegisteredOrDefaults().m_nSuccessfulRacesForRaceTypes &&
            record->HasRaceTypeBeenViewed(current)) {
            shown = current != Enums::eRaceTypes::NORMAL;
            const cRaceTypeManager* types = Main::RaceTypeManager.get();
            if (engine::ui::Image* icon = m_Icon.get()) icon->setSprite(types ? types->GetRaceTypeSprite(current) : std::string());
        }
        gameObject().SetActive(shown);
    }
    // Runs even when the button was just hidden, since the countdown decides its own visibility.
    if (cRaceTypeCountdown* countdown = m_Countdown.get()) countdown->Refresh();
}

JETRACE_COMPONENT(cRaceTypeButton)
