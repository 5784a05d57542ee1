#pragma once
// The references the debug pages of the debug layouts keep (close button, boss actions, the
// hidden debug panel); the pages do nothing in this game.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

template <class Page>
class cDebugPage : public engine::Component {
public:
    engine::ui::ObjectLink<engine::GameObject> m_CloseButton, m_BossActionsUp, m_BossActionsDown, m_HiddenDebug;

    static void DeclareFields(engine::FieldTable<Page>& f) {
        f.Add("m_CloseButton", &cDebugPage::m_CloseButton);
        f.Add("m_BossActionsUp", &cDebugPage::m_BossActionsUp);
        f.Add("m_BossActionsDown", &cDebugPage::m_BossActionsDown);
        f.Add("m_HiddenDebug", &cDebugPage::m_HiddenDebug);
    }
};
