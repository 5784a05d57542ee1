#pragma once
// The page announcing a special race before it starts: marks the type announced (saved) and
// shows that type's icon and text.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cRaceTypeAnnouncementScreen : public engine::Component {
public:
    // By race type value (when none are set: the children of "Icons" and "Texts", in order).
    std::vector<engine::ObjectRef<engine::GameObject>> m_Icons, m_Texts;

    void Awake() override;
    void OnEnable() override;
};
