#pragma once
// The customisation stage ("CustomisationScreen"): the equipped jetski's model on its holder,
// and where the camera stands. It is the backdrop of the jetski select and customisation pages
// from the title's garage button until the stage is unloaded. When created it tells the
// customisation page; when disabled it gives its model back to the pool.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

class cJetski;

class cCustomisationScreen3D : public engine::Component {
public:
    engine::ui::ObjectLink<engine::GameObject> m_CameraHolder, m_JetskiHolder;
    engine::ObjectRef<cJetski> m_JetskiInstance;

    static void DeclareFields(engine::FieldTable<cCustomisationScreen3D>& f);
    void Awake() override;
    void OnEnable() override { RefreshModel(); }
    void OnDisable() override;
    // Shows the equipped jetski's model (from the pool), replacing a model of another jetski.
    void RefreshModel();
};
