#pragma once
// Page navigation for callers that check their neighbours: each call reaches cUIManager
// through Main and, when no UI manager is live, reports that once per call (LiveCheck) and
// does nothing (Active answers false).
#include <string_view>

#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"

namespace PageCalls {

inline cUIManager* UI(std::string_view caller) { return LiveCheck::Need(Main::UIManager, caller, "UIManager"); }

inline void Show(std::string_view caller, cPage::ePage page) {
    if (cUIManager* ui = UI(caller)) ui->ShowPage(page);
}
inline void Hide(std::string_view caller, cPage::ePage page) {
    if (cUIManager* ui = UI(caller)) ui->HidePage(page);
}
inline void ForceHide(std::string_view caller, cPage::ePage page) {
    if (cUIManager* ui = UI(caller)) ui->ForceHidePage(page);
}
inline bool Active(std::string_view caller, cPage::ePage page) {
    cUIManager* ui = UI(caller);
    return ui && ui->IsPageActive(page);
}

}  // namespace PageCalls
