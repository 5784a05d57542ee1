#pragma once
// The page that asks the player to choose between the progress on the device and the copy the
// cloud save keeps (CREATE_CLOUD_SAVE_DATA_SCREEN): each time it is shown it writes the cloud
// copy's coins and gems into its two texts. On the page's content, so OnEnable is the showing.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cSaveDataConflictScreen : public engine::Component {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_CloudCoinsText{std::string("Panel/CloudCoins")};
    engine::ui::ObjectLink<engine::ui::Text> m_CloudGemsText{std::string("Panel/CloudGems")};

    void OnEnable() override;
    static void DeclareFields(engine::FieldTable<cSaveDataConflictScreen>& f);
};
