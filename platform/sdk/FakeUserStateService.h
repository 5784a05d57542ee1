#pragma once
// A scripted back end behind the SDK's cloud user-state relay (com.brakken.vmbridge.USC of
// FakeMakerSdk), for tests and headless sessions.
//
// Install() scripts the relay's "restoreStateForApp": each request is recorded and answered, as
// the device does, with the native message "RestoreResponse" ("<HTTP code>:<body>") to the
// object registered with the relay's "setMonitor", delivered at the start of the next frame. What it answers comes from a script (one answer per request, in order) and,
// once the script is used up, the default answer: offline unless set otherwise.
//
// The back end keeps one user state (a JSON object of payload members). Accepting a request
// with mode "NONE" merges its members into the state (or starts it); "NEW", "MASTER" and
// "RESTORED" replace the state with the request's members. A conflict answer carries the state
// as "u" and changes nothing.
//
// FakeMakerSdk is installed afresh at every World reset, which drops this script: install it
// again after one. Main thread only.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FakeUserStateService {
public:
    enum class Answer {
        Offline,      // "0:" (no connection; nothing else changes)
        Accept,       // "200:{"responseCode":200,"success":true}" after storing the request
        Conflict406,  // "406:{"responseCode":406,"u":<state>}"
        Conflict409,  // "409:{"responseCode":409,"u":<state>}"
        Refuse,       // "503:{"success":false}" (the back end could not be reached)
        Lose,         // no answer at all
    };

    struct Request {
        std::string endpoint;
        std::string signature;
        std::string mode;
        std::string payload;   // the JSON text as sent
        nlohmann::json json;   // parsed; null when the text is not JSON
    };

    // Scripts the relay and resets the back end: no requests, no state, an empty script and the
    // default answer Offline.
    static void Install();

    static void SetDefaultAnswer(Answer answer);
    // Appends answers for the next requests.
    static void Script(std::initializer_list<Answer> answers);

    static const std::vector<Request>& Requests();
    // The name of the object registered with the relay's setMonitor; empty when none.
    static std::string MonitorName();
    // The back end's user state (null before the first accepted request).
    static const nlohmann::json& State();
    static void SetState(nlohmann::json state);

    // Sends an answer of the test's own to the registered object (e.g. the late answer of a lost request).
    static void SendAnswer(int httpCode, const std::string& body);
    // Answers that found no registered object and were dropped.
    static std::size_t DroppedAnswers();
};
