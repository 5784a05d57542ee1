/*
 * Binds the jetski pack to the shared offer page: the pack joins the base class's authored fields,
 * the page is published in Main, and the received setting is inverted so that a player who has the
 * pack counts as no longer eligible.
 */
#include "progression/chests/cNewYearJetskiChestScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cNewYearJetskiChestScreen::DeclareFields(engine::FieldTable<cNewYearJetskiChestScreen>& f) {
    DeclareOfferFields(f);
    f.Add("m_cNewYearJetskiChestPack", &cNewYearJetskiChestScreen::m_cNewYearJetskiChestPack);
}

void cNewYearJetskiChestScreen::Register() { Main::NewYearJetskiChestScreen = this; }

bool cNewYearJetskiChestScreen::NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const {
    return !record.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK);
}

JETRACE_COMPONENT(cNewYearJetskiChestScreen)
