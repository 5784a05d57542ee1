/*
 * Shows progress towards the next special race as a row of lights. Refresh first tries to have a
 * special type on offer, then either hides the whole object or sets the lights and icon from the
 * player's record.
 */
#include "race/types/cRaceTypeCountdown.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "race/types/cRaceTypeManager.h"

void cRaceTypeCountdown::Awake() {
    if (m_Lights.empty()) {
        if (engine::Transform* lights = transform().Find("Lights")) {
            for (int i = 0; i < lights->childCount(); ++i) {
                engine::Transform* light = lights->GetChild(i);
                engine::Transform* on = light->Find("On");
                engine::Transform* off = light->Find("Off");
                // A light lacking a part still gets an entry, with null for that part, so the
                // indexes stay in step with the children.
                m_Lights.push_back({on ? &on->gameObject() : nullptr, off ? &off->gameObject() : nullptr});
            }
        }
    }
    if (!m_Icon)
        if (engine::Transform* icon = transform().Find("Icon")) m_Icon = icon->gameObject().GetComponent<engine::ui::Image>();
}

void cRaceTypeCountdown::Refresh() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    cRaceTypeManager* types = Main::RaceTypeManager.get();
    // The NORMAL test matters: SetupNextRaceType(false) also draws when the race counter has
    // reached its limit, which would replace the type already offered.
    if (record->NextRaceType() == Enums::eRaceTypes::NORMAL && types) types->SetupNextRaceType(false);
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const int races = record->RacesSinceNonNormalRaceType();
    // With a limit of 3, two races turn on lights 0 and 1; at three races the object is hidden.
    if (record->NumberOfRaceSuccess() < tuning.m_nSuccessfulRacesForRaceTypes || races >= tuning.m_NormalRacesBeforeRaceType) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    for (size_t i = 0; i < m_Lights.size(); ++i) {
        const bool on = static_cast<int>(i) < races;
        if (engine::GameObject* o = m_Lights[i].m_On.get()) o->SetActive(on);
        if (engine::GameObject* o = m_Lights[i].m_Off.get()) o->SetActive(!on);
    }
    if (engine::ui::Image* icon = m_Icon.get()) icon->setSprite(types ? types->GetRaceTypeSprite(record->NextRaceType()) : std::string());
}

JETRACE_COMPONENT(cRaceTypeCountdown)
