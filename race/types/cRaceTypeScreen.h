#pragma once
// The race-type information page (RACE_TYPE_POP_UP_SCREEN): the offered special type's name,
// description and icon, and the button that swaps the type for a rewarded video, shown while
// such a video is ready.
//
// On the page's content, so it is enabled exactly while the page is shown; registers itself in
// Main when its page is created.
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class cRaceTypeScreen : public engine::Component, public IAwake {
public:
    // When not set: the objects "Panel/Title", "Panel/Description", "Panel/Icon" and
    // "Panel/ChangeRaceTypeButton" below the component.
    engine::ObjectRef<engine::ui::Text> m_RaceTypeTitle, m_RaceTypeDescription;
    engine::ObjectRef<engine::ui::Image> m_Icon;
    engine::ObjectRef<engine::GameObject> m_VideoButton;

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override { Refresh(); }
    void Update() override;

    // Shows the localised name and description and the icon of the offered type.
    void Refresh();
    // After the change-race-type video: the offered type is used up, another is drawn, the
    // title's and results' race-type buttons and this page are refreshed.
    void RefreshType();
    // Whether a rewarded video for changing the race type is ready: none is ever loaded headless.
    static bool ChangeRaceTypeVideoReady() { return false; }

private:
    void Initialise();
    bool m_bInitialised = false;
};
