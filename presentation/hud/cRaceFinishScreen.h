#pragma once
// The race finish page (RACE_FINISH_SCREEN), shown by the race completion over the finish camera
// shot: the banner of the finishing place with the race-chest flags won and the place sound. The
// results page hides it and triggers the flags' exit (TriggerFlagExit).
//
// On the page's content object: enabled exactly while the page is shown. Registers in Main
// (RaceFinishScreen) when its page is created.
#include <vector>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "presentation/hud/cRaceFinishPosition.h"

class cRaceFinishScreen : public engine::Component, public IAwake {
public:
    using ePosition = cRaceFinishPosition::ePosition;

    // Indexed by ePosition.
    std::vector<engine::ui::ObjectLink<cRaceFinishPosition>> m_Positions;
    engine::ObjectRef<cRaceFinishPosition> m_Position;  // the banner shown, or none

    static void DeclareFields(engine::FieldTable<cRaceFinishScreen>& f);
    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;

    void TriggerFlagExit();
    // The banner for the race just run: PERFECT in the first race and in an infinite run whose
    // time ran out, else the finishing place; -1 for none (not finished).
    static int ChosenBanner();

private:
    void Initialise();
    bool m_bInitialised = false;
};
