/*
 * Publishes the shop through Main, then builds its pack stem list.
 */
#include "progression/cShopScreen.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

void cShopScreen::Awake() {
    Main::ShopScreen = this;
    Main::ClassInitialised(this);
    // Clearing keeps a second Awake from doubling the list; the defaults give 1 + 2 + 3 = 6 stems.
    m_PackIDStems.clear();
    m_PackIDStems.push_back(m_StarterPackIDStem);
    m_PackIDStems.insert(m_PackIDStems.end(), m_JetskiPackIDStems.begin(), m_JetskiPackIDStems.end());
    m_PackIDStems.push_back(kNationaldayPackIDStem);
    m_PackIDStems.push_back(kNewYearBorunPackIDStem);
    m_PackIDStems.push_back(kNewYearJetskiPackIDStem);
}

JETRACE_COMPONENT(cShopScreen)
