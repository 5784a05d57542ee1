/*
 * Routes the cloud-save calls either to a hook or to the registered page or manager. Each
 * dispatcher looks at its hook first and uses the helper template only when the hook is unset. The
 * helpers look the target up in Main at every call, so a page that comes or goes is noticed
 * without any registration here.
 */
#include "data/cCloudSaveHooks.h"

#include "core/Main.h"
#include "data/cClearUserDataSecondScreen.h"
#include "progression/cMetagameManager.h"

namespace {

// The page and manager offer these operations once they are built; until then the calls do nothing.
template <class P = cClearUserDataSecondScreen>
bool PageFreshStart() {
    // The member is tested on the template parameter, so a class without it makes the condition
    // false instead of failing to compile, and the discarded branch is not instantiated.
    if constexpr (requires(P& p) { static_cast<bool>(p.isReotoreByTessar); }) {
        if (P* page = Main::ClearUserDataSecondScreen.get()) return static_cast<bool>(page->isReotoreByTessar);
    }
    return false;
}

template <class P = cClearUserDataSecondScreen>
void PageSuccess() {
    if constexpr (requires(P& p) { p.TessarClearUserDataSuccess(); }) {
        if (P* page = Main::ClearUserDataSecondScreen.get()) page->TessarClearUserDataSuccess();
    }
}

template <class P = cClearUserDataSecondScreen>
void PageFailure() {
    if constexpr (requires(P& p) { p.OpenTessarRestoreErrorPage(); }) {
        if (P* page = Main::ClearUserDataSecondScreen.get()) page->OpenTessarRestoreErrorPage();
    }
}

template <class M = cMetagameManager>
void MetagameStabilizeChestSlots() {
    if constexpr (requires(M& m) { m.StabilizeChestSlots(); }) {
        if (M* metagame = Main::MetagameManager.get()) metagame->StabilizeChestSlots();
    }
}

}  // namespace

// The answer of a set hook is final: false from it does not fall through to the page.
bool cCloudSaveHooks::GetIsFreshStart() { return IsFreshStart ? IsFreshStart() : PageFreshStart(); }

void cCloudSaveHooks::CallClearUserDataSucceeded() {
    if (ClearUserDataSucceeded) ClearUserDataSucceeded();
    else PageSuccess();
}

void cCloudSaveHooks::CallClearUserDataFailed() {
    if (ClearUserDataFailed) ClearUserDataFailed();
    else PageFailure();
}

void cCloudSaveHooks::CallStabilizeChestSlots() {
    if (StabilizeChestSlots) StabilizeChestSlots();
    else MetagameStabilizeChestSlots();
}

void cCloudSaveHooks::Reset() {
    IsFreshStart = nullptr;
    ClearUserDataSucceeded = nullptr;
    ClearUserDataFailed = nullptr;
    StabilizeChestSlots = nullptr;
}
