/*
 * Supplies the shared offer page with this pack's authored field, its pointer in Main and the save
 * setting that ends the offer, and extends the step that clears the screen for the pack's
 * presentation.
 */
#include "progression/chests/cNewYearBorunChestScreen.h"

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"

void cNewYearBorunChestScreen::DeclareFields(engine::FieldTable<cNewYearBorunChestScreen>& f) {
    DeclareOfferFields(f);
    f.Add("m_cNewYearBorunChestPack", &cNewYearBorunChestScreen::m_cNewYearBorunChestPack);
}

void cNewYearBorunChestScreen::Register() { Main::NewYearBorunChestScreen = this; }

bool cNewYearBorunChestScreen::NotYetHad(const cSaveDataComponent_Player::cSaveDataPlayer& record) const {
    return !record.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK);
}

void cNewYearBorunChestScreen::MakeWay() {
    constexpr const char* kWho = "cNewYearBorunChestScreen";
    // Character select is handled here because the shared step below is given just this page's own
    // id.
    if (PageCalls::Active(kWho, cPage::CHARACTER_SELECT_SCREEN)) PageCalls::Hide(kWho, cPage::CHARACTER_SELECT_SCREEN);
    StorePageSteps::MakeWayForPackPresentation(Page(), true);
}

JETRACE_COMPONENT(cNewYearBorunChestScreen)
