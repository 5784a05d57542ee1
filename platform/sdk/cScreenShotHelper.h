#pragma once
// The share screenshot of the share buttons, on the UI camera: TakeScreenshot arms it and
// enables the component; after the camera's next render the armed flag is cleared first and,
// for GAME_RESULT_SHARE only, the screenshot is shared (with an empty share text); any other type
// shares nothing. A render with nothing armed puts the type back to COUNT and disables the
// component. A share that fails does not re-arm it.
#include <string>

#include "core/ui/cButton.h"
#include "engine/rendering/Camera.h"

class cScreenShotHelper : public engine::CameraListener {
public:
    // Which share button asked for the screenshot (COUNT: none).
    cButton::eButton m_Type = cButton::COUNT;
    // A screenshot is armed for the next rendered frame.
    bool m_bTakeScreenshot = false;
    // Texts set on the component; no code reads them.
    std::string m_ScoreTag, m_CharacterNameTag, m_StoreLinkTag;

    void TakeScreenshot(cButton::eButton type);
    void OnPostRender() override;
    // The game's name as subject, a screenshot and the share-app link to the share sheet.
    void shareScreenshot(const std::string& shareText);
};
