#pragma once
// The rate-this-app prompt, asked at most twice per build. Keeps the player's answer and the
// time and build of the last showing in the preferences ("RateMeStatus", "RateMeLastAsked",
// "RateMeP4Version"); its rules (cRateMeRules) decide whether the prompt may show now. Registers
// itself in Main when created; on start it creates the rules, reads (or creates) the preferences
// and disables itself. A run of a new build forgets an earlier answer, rated or denied.
#include <cstdint>
#include <memory>

#include "engine/objects/Component.h"
#include "platform/framework/cRateMeRules.h"

namespace Brakken {

class cRateMeManager : public engine::Component {
public:
    enum class eRateMeStatus : int { NOT_ASKED = -1, RATED = 0, DENIED = 1 };

    static constexpr const char* m_RateMeVersionKey = "RateMeP4Version";
    static constexpr const char* m_RateMeStatusKey = "RateMeStatus";
    static constexpr const char* m_RateMeLastAskedKey = "RateMeLastAsked";

    std::unique_ptr<cRateMeRules> m_RateMeRules;
    int m_RateMeVersion = 0;
    eRateMeStatus m_Status = eRateMeStatus::NOT_ASKED;
    // Unix time in whole seconds (UTC) of the last showing; 0 for never.
    std::int32_t m_RateMeLastAsked = 0;
    bool m_IsAppUpdate = false;

    void Awake() override;
    void Start() override;

    // Reads the preferences (creating what is missing; a stored status that is none of the three
    // is logged and reset to NOT_ASKED) and resets them after a change of build.
    void SetupRateMeManager();
    // False without rules or when they do not pass; else stamps the time and the build and
    // answers true (the caller then shows the prompt).
    bool TryShowRateMePopupAndClearConditions();
    // RATED: never; NOT_ASKED or DENIED: the rules' answer.
    bool CheckRules() const;
    bool CanShowRateMePopup() const { return CheckRules(); }
    // RATED, then the SDK's rate-this-app (posted to the UI thread; the future is not kept).
    void PlayerResponse_DoRateMe();
    void PlayerResponse_DontRateMe() { UpdateStatus(eRateMeStatus::DENIED); }
    void UpdateStatus(eRateMeStatus status);
    void UpdateTimeAsked();
    void UpdateVersionAsked();

    bool HasRatingBeenGiven() const { return m_Status == eRateMeStatus::RATED; }
    bool HasRatingBeenDenied() const { return m_Status == eRateMeStatus::DENIED; }
    bool IsWaitingToBeAsked() const { return m_Status == eRateMeStatus::NOT_ASKED; }
    std::int32_t GetTimeLastAsked() const { return m_RateMeLastAsked; }
    std::int64_t GetTimeSinceLastAsked() const;
    bool IsAppUpdate() const { return m_IsAppUpdate; }
    const cRateMeRules* GetRateMeRules() const { return m_RateMeRules.get(); }

    // Opens RATE_APP_URL when this configuration has one (it has none: an error line).
    void OpenRateMeViaURL();
    void OpenRateMeViaGameCenter() {}
};

}  // namespace Brakken
