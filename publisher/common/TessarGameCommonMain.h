#pragma once
// The root object of the publisher layer (its activity buttons, dialogs and templates are built
// on this). Instance is the live root, or null when the scene has none.
#include "engine/objects/Component.h"
#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "publisher/common/TessarBtnManage.h"

class TessarGameCommonMain : public engine::Component {
public:
    static inline engine::ObjectRef<TessarGameCommonMain> Instance;

    // How often the publisher's buttons were removed.
    int m_nRemoveBtnCalls = 0;

    void Awake() override;
    // Removes the publisher's activity buttons (before the game scene is reloaded).
    virtual void RemoveBtn();
    // The activity buttons of a scene key ("MainUI" for the title): the scenes asked for.
    virtual void AddBtn(const std::string& sceneKey) { m_AddBtnScenes.push_back(sceneKey); }
    std::vector<std::string> m_AddBtnScenes;
    // The activity-button manager on the root (found there when not set).
    engine::ObjectRef<TessarBtnManage> m_BtnManage;
    TessarBtnManage* BtnManage();
};
