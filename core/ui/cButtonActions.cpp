/*
 * Maps each button id to the function that a press runs. The first call of Get builds the table by
 * letting every page enter its actions through Add, and from then on it is read-only and searched
 * with Find. The id itself is the array index, so both methods check its range before using it.
 */
#include "core/ui/cButtonActions.h"

#include <string>

#include "engine/utilities/Log.h"

const cButtonActions& cButtonActions::Get() {
    static const cButtonActions table = Build();
    return table;
}

cButtonActions cButtonActions::Build() {
    cButtonActions table;
    ButtonActions::AddTitle(table);
    ButtonActions::AddRace(table);
    ButtonActions::AddResults(table);
    ButtonActions::AddSettings(table);
    ButtonActions::AddPopups(table);
    ButtonActions::AddCollection(table);
    ButtonActions::AddShop(table);
    ButtonActions::AddOffers(table);
    ButtonActions::AddEdition(table);
    return table;
}

cButtonActions::Action cButtonActions::Find(cButton::eButton id) const {
    // The check has to come before the cast: a negative id would become a huge index.
    if (id <= cButton::NOT_SET || id >= cButton::COUNT) return nullptr;
    return m_Actions[static_cast<std::size_t>(id)];
}

void cButtonActions::Add(cButton::eButton id, Action action) {
    if (id <= cButton::NOT_SET || id >= cButton::COUNT || !action) {
        engine::Log::Error("cButtonActions: no action can be entered for button " + cButton::ButtonName(id));
        return;
    }
    Action& slot = m_Actions[static_cast<std::size_t>(id)];
    // The order of the calls in Build decides who wins: an id entered by AddTitle keeps that
    // action if AddShop enters it again.
    if (slot) {
        engine::Log::Error("cButtonActions: button " + cButton::ButtonName(id) + " has two actions; the first stays");
        return;
    }
    slot = action;
}
