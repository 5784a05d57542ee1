#pragma once
// A named UI place that flying pickup icons can start from (cPickupManager::SpawnUIPickup with a
// source id). It registers with the pickup manager when its page is created; the first source of
// an id wins.
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "presentation/hud/PickupIds.h"

class cPickupSource : public engine::Component, public IAwake {
public:
    PickupIds::ePickupSource m_PickupSource = PickupIds::ePickupSource::NOT_SET;

    static void DeclareFields(engine::FieldTable<cPickupSource>& f);
    void Awake() override { Register(); }
    void OnAwake() override { Register(); }

private:
    void Register();
    bool m_bRegistered = false;
};
