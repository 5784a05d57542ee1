#include "core/flow/cLoadingScreen.h"

#include <algorithm>

#include "core/ui/cProgressBar.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"

JETRACE_COMPONENT(cLoadingScreen)

namespace {
constexpr const char* kWarningResource = "Tessar/Prefabs/TessarWarning";
constexpr const char* kShaderVariants = "ShaderVariants";
constexpr const char* kGameScene = "Main";
}  // namespace

void cLoadingScreen::Start() {
    if (cProgressBar* bar = m_ProgressBar.Get(gameObject())) bar->Initialise();

    // The publisher's health warning, beside ours.
    if (engine::GameObject* warningHolder = m_HealthWarning.Get(gameObject()); warningHolder && engine::Resources::Exists(kWarningResource)) {
        engine::Transform* parent = warningHolder->transform().parent();
        if (engine::GameObject* warning = engine::Prefab::Instantiate(std::string(kWarningResource), parent)) {
            warning->transform().SetAsLastSibling();
            warning->transform().setLocalScale({1, 1, 1});
            warning->transform().setLocalRotation(engine::Quaternion::identity());
            warning->transform().setLocalPosition({0, -89, 0});
            if (auto* rt = warning->GetComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition({0, -89});
        }
    }

    if (engine::GameObject* title = m_LocalisedTitle.Get(gameObject())) title->SetActive(false);
    SetLoadingScreenVisible(false);
    if (TessarPluginBase* plugin = TessarSingleton<TessarPluginManage>::Instance().PluginBase())
        plugin->LoadTessarPaidUser();

    if (engine::GameObject* dialog = ageReminderDialogGO.Get(gameObject())) dialog->SetActive(false);
    engine::ObjectRef<cLoadingScreen> self = this;
    if (engine::ui::Button* open = clickAgeReminderBtn.Get(gameObject()))
        open->onClick.AddListener([self] { if (self) self->OpenAgeReminder(); });
    for (auto* link : {&clickAgeReminderDialogClose, &clickAgeReminderDialogConfirm})
        if (engine::ui::Button* close = link->Get(gameObject()))
            close->onClick.AddListener([self] { if (self) self->CloseAgeReminder(); });
}

void cLoadingScreen::OpenAgeReminder() {
    if (engine::GameObject* dialog = ageReminderDialogGO.Get(gameObject())) dialog->SetActive(true);
    reminderDialogOpen = true;
}

void cLoadingScreen::CloseAgeReminder() {
    if (engine::GameObject* dialog = ageReminderDialogGO.Get(gameObject())) dialog->SetActive(false);
    reminderDialogOpen = false;
}

void cLoadingScreen::SetLoadingScreenVisible(bool visible) {
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(visible);
}

void cLoadingScreen::Update() {
    if (m_BlankingCounter >= 0) {
        --m_BlankingCounter;
        if (m_BlankingCounter < 0) SetLoadingScreenVisible(true);
    }

    switch (m_State) {
        case INIT:
            m_fTimer = std::min(m_fTimer + engine::Time::deltaTime(), m_DelayLoadingTime);
            if (m_fTimer >= m_DelayLoadingTime) {
                m_LoadingProgress = engine::World::Get().LoadSceneAsync(kGameScene);
                m_LoadingProgress->allowSceneActivation = false;
                m_State = SHADERS;
            }
            break;
        case SHADERS:
            if (m_LoadingProgress && m_LoadingProgress->progress() > 0.5f) {
                if (engine::Resources::Exists(kShaderVariants))
                    if (auto variants = engine::Resources::LoadJson(kShaderVariants)) {
                        // Headless there is no shader compiler: warming up counts the variants.
                        const auto& list = variants->is_object() && variants->contains("variants") ? (*variants)["variants"] : *variants;
                        m_nWarmedVariants = list.is_array() ? static_cast<int>(list.size()) : 0;
                    }
                m_State = MAIN_SCENE;
            }
            break;
        case MAIN_SCENE:
        case DONE: break;  // the edition's start-up timing lines go to its silent debug log
    }

    if (m_LoadingProgress) UpdateShownProgress();
}

void cLoadingScreen::UpdateShownProgress() {
    engine::AsyncOperation& op = *m_LoadingProgress;
    const float previous = m_fLoadingProgress;
    // The loader reports 0.9 once loading is complete while activation is held back.
    const float target = std::clamp(op.progress() / 0.9f, previous, 1.0f);
    m_fLoadingProgress = target;
    if (previous > 0 && previous >= target) m_fLoadingProgress = std::min(previous + 0.05f * engine::Time::deltaTime(), 1.0f);
    if (engine::Time::realtimeSinceStartup() < waitTime) {
        m_fLoadingProgress = std::min(m_fLoadingProgress, 0.9f);
        op.allowSceneActivation = false;
    } else if (!reminderDialogOpen) {
        op.allowSceneActivation = true;
    }
    if (cProgressBar* bar = m_ProgressBar.Get(gameObject())) bar->UpdateBar(m_fLoadingProgress);
}

void cLoadingScreen::DeclareFields(engine::FieldTable<cLoadingScreen>& f) {
    f.Add("m_ProgressBar", &cLoadingScreen::m_ProgressBar);
    f.Add("m_HealthWarning", &cLoadingScreen::m_HealthWarning);
    f.Add("m_LocalisedTitle", &cLoadingScreen::m_LocalisedTitle);
    f.Add("m_DelayLoadingTime", &cLoadingScreen::m_DelayLoadingTime);
    f.Add("m_BlankingCounter", &cLoadingScreen::m_BlankingCounter);
    f.Add("clickAgeReminderBtn", &cLoadingScreen::clickAgeReminderBtn);
    f.Add("clickAgeReminderDialogClose", &cLoadingScreen::clickAgeReminderDialogClose);
    f.Add("clickAgeReminderDialogConfirm", &cLoadingScreen::clickAgeReminderDialogConfirm);
    f.Add("ageReminderDialogGO", &cLoadingScreen::ageReminderDialogGO);
    f.Add("waitTime", &cLoadingScreen::waitTime);
}
