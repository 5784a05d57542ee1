#pragma once
// The start-up scene's screen: a progress bar while the game scene "Main" loads in the
// background, beside the publisher's health warning and an age-reminder button that opens
// an age-reminder dialog. The game scene may take over only 5 s after the application
// started and while the dialog is closed; the shader variants are warmed up once loading
// passes half way. At its first frame it asks the publisher's plug-in, when one is installed,
// to load the paid-user flag.
#include <cstdint>
#include <memory>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class AsyncOperation;
namespace ui {
class Button;
}
}  // namespace engine
class cProgressBar;

class cLoadingScreen : public engine::Component {
public:
    enum eState : std::int32_t { INIT = 0, SHADERS = 1, MAIN_SCENE = 2, DONE = 3 };

    float m_fTimer = 0;
    eState m_State = INIT;
    engine::ui::ObjectLink<cProgressBar> m_ProgressBar;
    engine::ui::ObjectLink<engine::GameObject> m_HealthWarning;
    engine::ui::ObjectLink<engine::GameObject> m_LocalisedTitle;
    std::shared_ptr<engine::AsyncOperation> m_LoadingProgress;
    float m_fLoadingProgress = 0;
    float m_DelayLoadingTime = 0.2f;
    int m_BlankingCounter = 3;
    engine::ui::ObjectLink<engine::ui::Button> clickAgeReminderBtn;
    engine::ui::ObjectLink<engine::ui::Button> clickAgeReminderDialogClose;
    engine::ui::ObjectLink<engine::ui::Button> clickAgeReminderDialogConfirm;
    engine::ui::ObjectLink<engine::GameObject> ageReminderDialogGO;
    bool reminderDialogOpen = false;
    float waitTime = 5.0f;

    void Start() override;
    void Update() override;

    // Shows or hides every direct child of the screen's object.
    void SetLoadingScreenVisible(bool visible);
    void OpenAgeReminder();
    void CloseAgeReminder();
    // Shader variants warmed up from the "ShaderVariants" resource (0 before, or without it).
    int WarmedUpShaderVariants() const { return m_nWarmedVariants; }

    static void DeclareFields(engine::FieldTable<cLoadingScreen>& f);

private:
    void UpdateShownProgress();
    int m_nWarmedVariants = 0;
};

template <>
struct engine::EnumNames<cLoadingScreen::eState> {
    using E = cLoadingScreen::eState;
    static constexpr engine::EnumEntry<E> entries[] = {{E::INIT, "INIT"}, {E::SHADERS, "SHADERS"}, {E::MAIN_SCENE, "MAIN_SCENE"}, {E::DONE, "DONE"}};
};
