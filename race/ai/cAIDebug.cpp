/*
 * Writes the debug text of the three racers once a frame. The text and the canvas group are looked
 * up in Awake and the racers by object name in Start; Update then reads through those references,
 * which may be empty, and a racer that was not found gets no line.
 */
#include "race/ai/cAIDebug.h"

#include <cmath>
#include <cstdio>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "race/racer/cPlayerController.h"

void cAIDebug::Awake() {
    m_TextMesh = GetComponentInChildren<engine::ui::Text>(true);
    m_Group = GetComponent<engine::ui::CanvasGroup>();
}

void cAIDebug::Start() {
    auto controllerOf = [](const char* name) -> cPlayerController* {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g ? g->GetComponent<cPlayerController>() : nullptr;
    };
    m_PlayerController = controllerOf("Player");
    m_AI1Controller = controllerOf("AI_1");
    m_AI2Controller = controllerOf("AI_2");
}

std::string cAIDebug::Format(float value) {
    char buffer[32];
    // The sign is printed apart from the number because the width of 4 would otherwise count it:
    // -7.3 gives -07.3 here, where %04.1f alone would give -7.3.
    std::snprintf(buffer, sizeof buffer, "%s%04.1f", value < 0 ? "-" : "", static_cast<double>(std::fabs(value)));
    return buffer;
}

void cAIDebug::Update() {
    const cGameManager* game = Main::GameManager.get();
    if (engine::ui::CanvasGroup* group = m_Group.get())
        group->setAlpha(game && game->m_State == cGameManager::PLAYING ? 1.0f : 0.0f);
    text.clear();
    const std::pair<const char*, const engine::ObjectRef<cPlayerController>*> racers[] = {
        {"PLA", &m_PlayerController}, {"AI1", &m_AI1Controller}, {"AI2", &m_AI2Controller}};
    for (const auto& [label, ref] : racers) {
        const cPlayerController* racer = ref->get();
        if (!racer || !racer->gameObject().activeInHierarchy() || !racer->enabled()) continue;
        // The same fields serve all three racers in turn, so they have to be formatted before the
        // next racer's call.
        racer->GetDebugJetskiValues(currentSpeed, targetSpeed, inAir, currentAcc, targetAcc, boost);
        text += std::string(label) + " " + Format(currentSpeed) + " + " + Format(currentAcc) + " + " + Format(boost) + "\n";
    }
    if (engine::ui::Text* mesh = m_TextMesh.get()) mesh->setText(text);
}

JETRACE_COMPONENT(cAIDebug)
