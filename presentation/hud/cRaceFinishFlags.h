#pragma once
// One group of race-chest flags on a finish banner (group n shows n flags). Its exit clip
// "RaceFinishFlags_TransOut" raises OnFlagExit once per flag, and each of its flags then flies to
// the results page.
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

class cRaceFinishFlags : public engine::Component {
public:
    static constexpr const char* EXIT_CLIP = "RaceFinishFlags_TransOut";

    int m_Flags = 0;  // the flags of this group (authored)
    engine::ObjectRef<engine::Animation> m_Animation;

    static void DeclareFields(engine::FieldTable<cRaceFinishFlags>& f);
    void Awake() override;

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    void TriggerExit();
    // The exit clip's event for flag number `flag` (1 … n); numbers above the group's are ignored.
    void OnFlagExit(int flag);
};
