#include "progression/chests/cChestRewardScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "progression/chests/cChestInstance.h"
#include "progression/cMetagameManager.h"
#include "race/cRaceManager.h"

JETRACE_COMPONENT(cChestRewardScreen)

void cChestRewardScreen::Awake() {
    Main::ChestRewardScreen = this;
    Main::ClassInitialised(this);
}

void cChestRewardScreen::Shown() {
    const cRaceManager* race = Main::RaceManager.get();
    m_ChestQuality = race ? race->m_AwardedChestType : Enums::eChestType::NOT_SET;
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (metagame) metagame->ReturnChestToPool(m_ChestInstance.get(), false);
    m_ChestInstance = nullptr;
    if (!metagame || m_ChestQuality == Enums::eChestType::NOT_SET) return;
    engine::GameObject* holder = m_ChestHolder ? m_ChestHolder.get() : &gameObject();
    if (cChestInstance* chest = metagame->GetChestFromPool(m_ChestQuality, false)) {
        chest->Reset(&holder->transform(), true, false);
        m_ChestInstance = chest;
    }
}

engine::Vector3 cChestRewardScreen::GetChestHolderRotation() const {
    const engine::GameObject* holder = m_ChestHolder ? m_ChestHolder.get() : &gameObject();
    return holder->transform().eulerAngles();
}

cChestInstance* cChestRewardScreen::PassThroughChestInstance() {
    cChestInstance* chest = m_ChestInstance.get();
    m_ChestInstance = nullptr;
    return chest;
}
