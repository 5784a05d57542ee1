#pragma once
// The calls that the cloud-save code makes into pages and managers of other parts.
//
// Each call has a hook (a test, or a part whose operation does not exist yet, sets it) and a
// dispatcher that the cloud-save code uses: the hook when it is set, otherwise the registered
// page or manager through Main when it offers the operation, otherwise nothing (the behaviour
// of "that page is not there").
//
// Main thread only.
#include <functional>

struct cCloudSaveHooks {
    // The fresh-start flag of the clear-user-data flow: cClearUserDataSecondScreen::isReotoreByTessar
    // (a deletion request is under way). Unset: the registered page's flag, false without one.
    static inline std::function<bool()> IsFreshStart;
    // cClearUserDataSecondScreen::TessarClearUserDataSuccess: the back end accepted a request.
    static inline std::function<void()> ClearUserDataSucceeded;
    // cClearUserDataSecondScreen::OpenTessarRestoreErrorPage: a request failed.
    static inline std::function<void()> ClearUserDataFailed;
    // cMetagameManager::StabilizeChestSlots: refills the timed chest slots before a cold-start save.
    static inline std::function<void()> StabilizeChestSlots;

    // ---- the dispatchers ----
    static bool GetIsFreshStart();
    static void CallClearUserDataSucceeded();
    static void CallClearUserDataFailed();
    static void CallStabilizeChestSlots();

    // Clears every hook (tests).
    static void Reset();
};
