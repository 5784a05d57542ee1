#include "progression/chests/cChestData.h"

#include "core/Main.h"
#include "data/remote/cCDNChestsLoot.h"
#include "data/remote/cCDNManager.h"
#include "engine/utilities/EnumNames.h"

void cChestData::Reset() {
    m_FixedCards.clear();
    m_CoinsMinAmount = m_CoinsMaxAmount = 0;
    m_GemsMinAmount = m_GemsMaxAmount = 0;
}

void cChestData::AddCoinsAmount(int amount) {
    m_CoinsMinAmount += amount;
    m_CoinsMaxAmount += amount;
}

void cChestData::AddGemsAmount(int amount) {
    m_GemsMinAmount += amount;
    m_GemsMaxAmount += amount;
}

void cChestData::SetCoinsAmount(int amount) { m_CoinsMinAmount = m_CoinsMaxAmount = amount; }

void cChestData::SetGemsAmount(int amount) { m_GemsMinAmount = m_GemsMaxAmount = amount; }

void cChestData::AddJetskiCards(Enums::eJetski jetski, int count) {
    for (int i = 0; i < count; ++i) m_FixedCards.push_back(jetski);
}

void cChestData::UpdateData() {
    cCDNManager* cdn = Main::CDNManager.get();
    cCDNChestsLoot* loot = cdn ? cdn->ChestsLoot.get() : nullptr;
    if (!loot) return;
    loot->ApplyToChest(engine::EnumToString(m_Type), m_TimeToOpenInSeconds, m_CoinsMinAmount, m_CoinsMaxAmount,
                       m_GemsMinAmount, m_GemsMaxAmount, m_CardsAmount, m_GemsToSkip);
}
