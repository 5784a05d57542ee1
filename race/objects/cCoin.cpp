/*
 * Switches between three child looks from two flags and ties the coin to a magnet by changing its
 * layer. SetCoinValue may be called again while the coin is out; Despawn undoes both the magnet
 * tie and a running pop.
 */
#include "race/objects/cCoin.h"

#include "core/utilities/cGlobalData.h"
#include "engine/animation/Animation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "race/racer/cMagnet.h"

void cCoin::DeclareFields(engine::FieldTable<cCoin>& f) {
    f.Add("m_SingleCoin", &cCoin::m_SingleCoin);
    f.Add("m_DoubleCoin", &cCoin::m_DoubleCoin);
    f.Add("m_QuadCoin", &cCoin::m_QuadCoin);
    f.Add("m_Animation", &cCoin::m_Animation);
}

void cCoin::SetCoinValue(bool doubleCoins, bool investorAbility, bool spawning) {
    m_bDoubleCoins = doubleCoins;
    m_bInvestorAbility = investorAbility;
    m_bSpawning = spawning;
    // One look is wanted for each pair of flags: neither gives single, one alone gives double,
    // both give quad.
    const bool wanted[] = {!doubleCoins && !investorAbility, doubleCoins != investorAbility, doubleCoins && investorAbility};
    Link* looks[] = {&m_SingleCoin, &m_DoubleCoin, &m_QuadCoin};
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* look = looks[i]->Get(gameObject());
        // A look already in its wanted state doesn't count as a change, so repeating the same
        // value won't replay the pop.
        if (!look || look->activeSelf() == wanted[i]) continue;
        look->SetActive(wanted[i]);
        changed = true;
    }
    if (changed && !spawning)
        if (engine::Animation* animation = m_Animation.Get(gameObject())) animation->Play();
}

void cCoin::Despawn() {
    // Comes before the early return, so a coin with no running animation is released too.
    DeactivateMagnet();
    engine::Animation* animation = m_Animation.Get(gameObject());
    if (!animation || !animation->isPlaying()) return;
    if (engine::AnimationState* state = animation->GetState(animation->clip())) state->time = 0;
    animation->Step(0);
    animation->Stop();
}

bool cCoin::HasMagnet() const { return m_ActiveMagnet.get() != nullptr; }

void cCoin::ActivateMagnet(cMagnet* magnet) {
    m_ActiveMagnet = magnet;
    if (magnet) gameObject().setLayer(magnet->m_MagnetCoinLayerID);
}

void cCoin::DeactivateMagnet() {
    if (!m_ActiveMagnet) return;
    m_ActiveMagnet = nullptr;
    gameObject().setLayer(cGlobalData::Layer_Coins);
}

JETRACE_COMPONENT(cCoin)
