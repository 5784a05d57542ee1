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
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"

namespace VmSDKResponse {

class cUserStateMonitor : public engine::Component {
public:
    // Raised with the reply's HTTP code and body.
    engine::Event<std::int32_t, const std::string&> onRestoreResponse;

    void Awake() override;
    void OnDestroy() override;

    // The message handler.
    void RestoreResponse(const std::string& message);

private:
    void SetMonitor(const char* objectName);
};

}  // namespace VmSDKResponse
