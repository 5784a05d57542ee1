#include "presentation/jetski/cAnimationManager.h"

#include "core/Main.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"

using Enums::eDeathAnimationSide;

void cAnimationManager::Awake() {
    Main::AnimationManager = this;
    Main::ClassInitialised(this);
    if (auto doc = engine::Resources::LoadJson(m_Content)) {
        std::vector<std::string> problems;
        Load(*doc, problems);
        for (const std::string& p : problems) engine::Log::Error(m_Content + ": " + p);
    }
    Setup();
}

void cAnimationManager::Load(const nlohmann::json& doc, std::vector<std::string>& problems) {
    m_DeathAnimations.clear();
    m_StuntAnimations.clear();
    m_AnimatorEvents.clear();
    auto parse = [&](const nlohmann::json& j, const char* key, auto& out) {
        std::string err;
        if (j.contains(key) && !engine::JsonField<std::decay_t<decltype(out)>>::Read(j[key], out, err))
            problems.push_back(std::string(key) + ": " + err);
    };
    for (const auto& j : doc.value("m_DeathAnimations", nlohmann::json::array())) {
        cDeathAnimation d;
        parse(j, "m_AnimationType", d.m_AnimationType);
        parse(j, "m_AnimationSide", d.m_AnimationSide);
        parse(j, "m_bPlayerOnly", d.m_bPlayerOnly);
        m_DeathAnimations.push_back(d);
    }
    for (const auto& j : doc.value("m_StuntAnimations", nlohmann::json::array())) {
        cStuntAnimation s;
        parse(j, "m_SwipeDirection", s.m_SwipeDirection);
        m_StuntAnimations.push_back(s);
    }
    for (const auto& j : doc.value("m_AnimatorEvents", nlohmann::json::array())) {
        sAnimatorEvent e;
        parse(j, "m_AnimationClipName", e.m_AnimationClipName);
        parse(j, "m_fEventTime", e.m_fEventTime);
        parse(j, "m_FunctionName", e.m_FunctionName);
        parse(j, "m_nParameter", e.m_nParameter);
        if (e.m_AnimationClipName.empty() || e.m_FunctionName.empty()) problems.push_back("an animator event needs a clip and a function");
        m_AnimatorEvents.push_back(e);
    }
    if (doc.contains("m_AnimatorController") && doc["m_AnimatorController"].is_string())
        m_AnimatorController = engine::AnimatorController::Load(doc["m_AnimatorController"]);
}

void cAnimationManager::Setup() {
    m_nDeathAnimationsCount = static_cast<int>(m_DeathAnimations.size());
    m_nStuntAnimationsCount = static_cast<int>(m_StuntAnimations.size());
    m_DeathAnimationsBag.Clear();
    m_StuntAnimationsBag.Clear();
    for (int i = 0; i < m_nDeathAnimationsCount; ++i) m_DeathAnimationsBag.Add(i);
    for (int i = 0; i < m_nStuntAnimationsCount; ++i) m_StuntAnimationsBag.Add(i);
    if (!m_AnimatorController || m_AnimatorEvents.empty()) return;
    // The events go into this manager's own copy of the controller; entries naming no clip are
    // ignored.
    auto controller = std::make_shared<engine::AnimatorController>(*m_AnimatorController);
    for (const sAnimatorEvent& e : m_AnimatorEvents) {
        engine::AnimationEvent event;
        event.time = e.m_fEventTime;
        event.functionName = e.m_FunctionName;
        event.intParameter = e.m_nParameter;
        controller->AddEvent(e.m_AnimationClipName, event);
    }
    m_AnimatorController = controller;
}

int cAnimationManager::GetDeathAnimation(int deathAnimTypes, bool leftCollision, bool player) {
    for (int draw = 0; draw < m_nDeathAnimationsCount; ++draw) {
        const int index = m_DeathAnimationsBag.GetNext();
        if (index < 0 || index >= m_nDeathAnimationsCount) continue;
        const cDeathAnimation& d = m_DeathAnimations[static_cast<size_t>(index)];
        const bool type = (static_cast<int>(d.m_AnimationType) & deathAnimTypes) != 0;
        const bool side = d.m_AnimationSide == eDeathAnimationSide::EITHER ||
                          (d.m_AnimationSide == eDeathAnimationSide::LEFT && leftCollision) ||
                          (d.m_AnimationSide == eDeathAnimationSide::RIGHT && !leftCollision);
        if (type && side && (player || !d.m_bPlayerOnly)) return index;
    }
    return 0;
}

int cAnimationManager::GetStuntAnimation(Enums::eStuntSwipeDirections direction) {
    for (int draw = 0; draw < m_nStuntAnimationsCount; ++draw) {
        const int index = m_StuntAnimationsBag.GetNext();
        if (index >= 0 && index < m_nStuntAnimationsCount && m_StuntAnimations[static_cast<size_t>(index)].m_SwipeDirection == direction)
            return index;
    }
    return 0;
}

void cAnimationManager::DeclareFields(engine::FieldTable<cAnimationManager>& f) { f.Add("m_Content", &cAnimationManager::m_Content); }

JETRACE_COMPONENT(cAnimationManager)
