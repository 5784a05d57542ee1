#pragma once
// The user-state monitor: receives the SDK's answers to cloud user-state requests. While it
// exists it registers the name of its scene object with the SDK's user-state class
// (VmSDK::USER_STATE_CLASS, static "setMonitor"; none when it is destroyed), so that the native
// side addresses its messages there. Each answer arrives as the message "RestoreResponse" with
// the text "<HTTP code>:<body>"; the monitor splits it at the first ":" and raises
// onRestoreResponse(code, body) on the main thread. A text whose code does not read as an integer
// is logged and raised with code 0 (no answer), so the request does not stay pending.
// Without the Java class (no SDK on this platform) the registration is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"

namespace VmSDKResponse {

class cUserStateMonitor : public engine::Component {
public:
    // An event with the reply's HTTP code and body.
    class Event {
    public:
        using Handler = std::function<void(std::int32_t httpCode, const std::string& response)>;
        int Subscribe(Handler handler);
        void Unsubscribe(int token);
        void Raise(std::int32_t httpCode, const std::string& response) const;
        size_t size() const { return m_Handlers.size(); }

    private:
        std::vector<std::pair<int, Handler>> m_Handlers;
        int m_Next = 0;
    };

    Event onRestoreResponse;

    void Awake() override;
    void OnDestroy() override;

    // The message handler.
    void RestoreResponse(const std::string& message);

private:
    void SetMonitor(const char* objectName);
};

}  // namespace VmSDKResponse
