/*
 * Starts the level when a tap lands on free space of the title screen. Update passes each frame
 * through the transition check, the input delay and then the position test. Listed pages other
 * than TITLE_SCREEN count toward the page limit and supply buttons, but start nothing.
 */
#include "core/ui/cTapToPlay.h"

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/device/Screen.h"
#include "engine/objects/Time.h"
#include "engine/ui/RectTransform.h"

JETRACE_COMPONENT(cTapToPlay)

void cTapToPlay::OnEnable() {
    m_fDelayTimer = m_fInputDelayTime;
    m_nPageCount = static_cast<int>(m_Pages.size());
}

void cTapToPlay::Update() {
    cUIManager* ui = Main::UIManager.get();
    if (ui && ui->IsTransitioning()) return;
    if (!TapTest()) return;
    for (cPage::ePage p : m_Pages)
        if (p == cPage::TITLE_SCREEN)
            if (cGameManager* game = Main::GameManager.get()) game->StartState(cGameManager::LEVEL_STARTING);
}

bool cTapToPlay::TapTest() {
    // Unscaled time keeps the delay running when the game's time scale is zero. It does not count
    // down during page transitions, since Update returns earlier.
    if (m_fDelayTimer > 0) {
        m_fDelayTimer -= engine::Time::unscaledDeltaTime();
        if (m_fDelayTimer > 0) return false;
    }
    cInputManager* input = Main::InputManager.get();
    if (!input) return false;
    input->IsPressed(m_InputStart, true);
    engine::Vector2 end;
    if (!input->IsPressed(end, false)) return false;
    return TapPositionCheck(m_InputStart, end);
}

bool cTapToPlay::TapPositionCheck(engine::Vector2 start, engine::Vector2 end) {
    cUIManager* ui = Main::UIManager.get();
    // More active pages than listed means another page is up as well, so the tap is not for this
    // one.
    if (ui && ui->GetActivePageCount() > m_nPageCount) return false;
    // The rectangles are collected once, at the first tap that gets this far; buttons added later
    // are not in the list.
    if (!m_bButtonsBuilt) {
        m_bButtonsBuilt = true;
        for (cPage::ePage p : m_Pages) {
            cPage* page = ui ? ui->TryGetPage(p) : nullptr;
            if (!page) {
                engine::Log::Error("Page not found -> " + cPage::PageName(p));
                continue;
            }
            page->GetButtonsRectTransforms(m_Buttons);
        }
        if (m_Buttons.empty()) return true;
    }
    for (auto& ref : m_Buttons) {
        engine::ui::RectTransform* rt = ref.get();
        if (rt && rt->gameObject().activeInHierarchy() && rt->ContainsScreenPoint(end)) return false;
    }
    // Taps starting in the top or bottom sixteenth are refused. At height 1920 the margin is 120,
    // so the start y must be at least 120 and below 1800.
    const int h = engine::Screen::height();
    const int m = h / 16;
    if (start.y < static_cast<float>(m) || static_cast<float>(h) - start.y <= static_cast<float>(m)) return false;
    return true;
}

void cTapToPlay::DeclareFields(engine::FieldTable<cTapToPlay>& f) {
    f.Add("m_Pages", &cTapToPlay::m_Pages);
    f.Add("m_fInputDelayTime", &cTapToPlay::m_fInputDelayTime);
}
