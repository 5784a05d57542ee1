#pragma once
// The cross-promotion news page: a title, a body and a one- and a two-button layout; shown, it
// activates the two-button layout.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cNewsScreen : public engine::Component {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_Title, m_Body;
    engine::ui::ObjectLink<engine::GameObject> m_OneButtonLayout, m_TwoButtonLayout;

    static void DeclareFields(engine::FieldTable<cNewsScreen>& f);
    void OnEnable() override;
};
