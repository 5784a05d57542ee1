#pragma once
// The turning ferris wheel: the wheel turns once per animation time about its x axis and the cars
// counter-rotate so that they stay upright. A wheel whose cars are removed for low quality drops
// them.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "race/objects/IDestructiveQualityListener.h"

class cFerrisWheel : public engine::Component, public IDestructiveQualityListener {
public:
    using Link = engine::ui::ObjectLink<engine::GameObject>;

    static void DeclareFields(engine::FieldTable<cFerrisWheel>& f);

    Link m_MainHolder;
    std::vector<Link> m_AnimatedObjects;  // the cars
    // Seconds per turn; 0 or less: the wheel stands still.
    float m_fAnimationTime = 10;
    engine::Vector3 m_LocalRotation{360, 0, 0};

    void Awake() override;
    void Update() override;
    void OnDestroyingObjectsForLowQuality(const std::vector<engine::GameObject*>& objects) override;
};
