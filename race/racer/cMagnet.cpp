/*
 * Catches coins through trigger events and moves them towards the racer frame by frame. Awake
 * resolves the racer and the trigger box, OnTriggerEnter appends a coin to three lists that share
 * one index, and Update walks those lists, moving coins and dropping the ones that are gone or
 * released. A coin's three entries are added and erased together, because the index is what links
 * a coin to its object and its pull. OnDisable empties the lists, so no earlier catch is carried
 * into the next activation.
 */
#include "race/racer/cMagnet.h"

#include <cmath>

#include "core/utilities/cGlobalData.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/utilities/Log.h"
#include "race/objects/cCoin.h"
#include "race/racer/cPlayerController.h"

void cMagnet::DeclareFields(engine::FieldTable<cMagnet>& f) { f.Add("m_MagnetCoinLayer", &cMagnet::m_MagnetCoinLayer); }

void cMagnet::Awake() {
    m_Player = GetComponentInParent<cPlayerController>();
    m_Collider = GetComponent<engine::BoxCollider>();
    m_MagnetCoinLayerID = engine::World::Get().NameToLayer(m_MagnetCoinLayer);
    if (m_MagnetCoinLayerID < 0) {
        engine::Log::Error("cMagnet: no layer \"" + m_MagnetCoinLayer + "\" on " + gameObject().name());
        m_MagnetCoinLayerID = 0;
    }
    m_CoinsAttracted.reserve(CAPACITY);
    m_CoinsAttractedTransform.reserve(CAPACITY);
    m_Acceleration.reserve(CAPACITY);
}

void cMagnet::OnDisable() {
    m_CoinsAttracted.clear();
    m_CoinsAttractedTransform.clear();
    m_Acceleration.clear();
}

// At 10.25 ahead the inverse lerp gives 7.25 / 14.5 = 0.5, so the pull starts at 0.5.
float cMagnet::InitialPull(float ahead) { return 1.0f - engine::Mathf::InverseLerp(3.0f, 17.5f, ahead); }

void cMagnet::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != cGlobalData::Layer_Coins) return;
    cCoin* coin = other.GetComponentInParent<cCoin>();
    // A coin that already has a magnet is turned away; listed twice, it would be moved twice a
    // frame.
    if (!coin || coin->HasMagnet()) return;
    engine::Transform& t = coin->transform();
    m_CoinsAttracted.emplace_back(coin);
    m_CoinsAttractedTransform.emplace_back(&coin->gameObject());
    m_Acceleration.push_back(InitialPull(t.position().z - transform().position().z));
    coin->ActivateMagnet(this);
}

void cMagnet::Update() {
    if (m_CoinsAttracted.empty()) {
        // An empty list alone does not end the magnet: while the box is enabled it waits for
        // further coins.
        if (const engine::BoxCollider* volume = m_Collider.get(); !volume || !volume->enabled()) gameObject().SetActive(false);
        return;
    }
    const cPlayerController* racer = m_Player.get();
    if (!racer) return;
    const float s = racer->GetSpeedPercentage();
    const engine::Vector3 p = racer->transform().localPosition();
    const float dt = engine::Time::deltaTime();
    // Runs backwards because erasing entry i shifts the later ones down, and those have been
    // handled already.
    for (size_t i = m_CoinsAttracted.size(); i-- > 0;) {
        cCoin* coin = m_CoinsAttracted[i].get();
        engine::GameObject* object = m_CoinsAttractedTransform[i].get();
        if (!coin || !object || !coin->HasMagnet()) {
            m_CoinsAttracted.erase(m_CoinsAttracted.begin() + static_cast<std::ptrdiff_t>(i));
            m_CoinsAttractedTransform.erase(m_CoinsAttractedTransform.begin() + static_cast<std::ptrdiff_t>(i));
            m_Acceleration.erase(m_Acceleration.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Transform& t = object->transform();
        const engine::Vector3 d = p - t.localPosition();
        const float distanceSq = d.sqrMagnitude();
        if (distanceSq < 2.0f) {
            // d is the whole remaining offset, so the coin lands exactly on the racer. Its entry
            // stays listed until the check above drops it, so it keeps following.
            t.setLocalPosition(t.localPosition() + d);
            continue;
        }
        m_Acceleration[i] += dt * 0.5f;
        // Never past the racer: the coin would overshoot and circle it.
        const float distance = std::sqrt(distanceSq);
        const float step = std::min(s + m_Acceleration[i], distance);
        t.setLocalPosition(t.localPosition() + d * (step / distance));
    }
}

JETRACE_COMPONENT(cMagnet)
