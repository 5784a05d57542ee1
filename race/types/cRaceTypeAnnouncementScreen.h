#pragma once
// The page announcing a special race before it starts (RACE_TYPE_ANNOUNCEMENT_SCREEN): as the
// page starts to appear it marks the current type announced (saved once) and shows that type's
// icon and text only.
//
// On the page's content. The page's template is built once at start, while the page is hidden,
// so the component reacts to the page hook (Shown) and not to being enabled: a type is marked
// announced only when the page is really shown.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cRaceTypeAnnouncementScreen : public engine::Component {
public:
    // By race type value (when none are set: the children of the first "Icons" and "Texts"
    // objects below the component, in order).
    std::vector<engine::ObjectRef<engine::GameObject>> m_Icons, m_Texts;

    void Awake() override;
    // The page starts to appear.
    void Shown();
};
