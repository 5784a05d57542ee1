#include "progression/store/cShopScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cShopScreen::Awake() {
    Main::ShopScreen = this;
    Main::ClassInitialised(this);
    m_PackIDStems.clear();
    m_PackIDStems.push_back(m_StarterPackIDStem);
    m_PackIDStems.insert(m_PackIDStems.end(), m_JetskiPackIDStems.begin(), m_JetskiPackIDStems.end());
    m_PackIDStems.push_back(kNationaldayPackIDStem);
    m_PackIDStems.push_back(kNewYearBorunPackIDStem);
    m_PackIDStems.push_back(kNewYearJetskiPackIDStem);
}

void cShopScreen::TryToBuyChest(Enums::eChestType chestQuality) { m_ChestPurchaseRequests.push_back(chestQuality); }
void cShopScreen::TryToBuyGemPack(int pack) { m_GemPackPurchaseRequests.push_back(pack); }
void cShopScreen::TryToBuyJetskiByGems(int pack) { m_JetskiPackPurchaseRequests.push_back(pack); }

JETRACE_COMPONENT(cShopScreen)
