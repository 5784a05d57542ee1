#pragma once
// The jetski tutorial pop-up (JETSKI_FTUE_POPUP_SCREEN): one text, chosen by the pop-up's number.
// Its accept button (JETSKI_FTUE_POPUP_ACCEPT) leaves the garage for a race.
#include <string>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Text;
}

class cJetskiFTUEPopupScreen : public engine::Component, public IAwake {
public:
    static constexpr const char* kPopupTerm = "UI/JETSKI/JetskiFTUEPopup";
    static constexpr const char* kLetsGoTerm = "UI/JETSKI/JetskiFTUEPopup_LetsGo";
    engine::ui::ObjectLink<engine::ui::Text> m_BodyText;

    static void DeclareFields(engine::FieldTable<cJetskiFTUEPopupScreen>& f);
    void Awake() override { Register(); }
    void OnAwake() override { Register(); }
    // 1: the introduction, 2: let's go; other numbers leave the text.
    void Refresh(int nPopupNumber);

private:
    void Register();
};
