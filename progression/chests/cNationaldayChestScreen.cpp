/*
 * Supplies the shared offer page with what is particular to this pack: its authored field, its
 * pointer in Main, and the save setting that NotYetHad inverts, so that a set flag ends the offer.
 */
#include "progression/chests/cNationaldayChestScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cNationaldayChestScreen::DeclareFields(engine::FieldTable<cNationaldayChestScreen>& f) {
    DeclareOfferFields(f);
    f.Add("m_cNationaldayChestPack", &cNationaldayChestScreen::m_cNationaldayChestPack);
}

void cNationaldayChestScreen::Register() { Main::NationaldayChestScreen = this; }

bool cNationaldayChestScreen::NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const {
    return !record.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK);
}

JETRACE_COMPONENT(cNationaldayChestScreen)
