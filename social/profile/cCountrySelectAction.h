#pragma once
// A country button's action on the country settings page: the event is invoked with the
// component itself (the country page chooses the country by m_CountryCode or m_ChildIndex).
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/UIEvent.h"

class cCountrySelectAction : public engine::Component {
public:
    engine::ui::UIEvent<cCountrySelectAction&> m_Action;
    int m_ChildIndex = 0;
    std::string m_CountryCode;

    static void DeclareFields(engine::FieldTable<cCountrySelectAction>& f);
};
