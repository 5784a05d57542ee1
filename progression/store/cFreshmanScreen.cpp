/*
 * Supplies the starter pack's part of the shared offer page: its fields, its registration in Main
 * and the test, by the pack's id stem, that the record does not list it as purchased.
 */
#include "progression/store/cFreshmanScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cFreshmanScreen::DeclareFields(engine::FieldTable<cFreshmanScreen>& f) {
    DeclareOfferFields(f);
    f.Add("m_StarterPack", &cFreshmanScreen::m_StarterPack);
}

void cFreshmanScreen::Register() { Main::FreshmanScreen = this; }

bool cFreshmanScreen::NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const {
    return !record.HasPackBeenPurchased(m_StarterPack.m_IDStem);
}

JETRACE_COMPONENT(cFreshmanScreen)
