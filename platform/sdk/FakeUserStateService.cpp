/*
 * A call of restoreStateForApp is recorded and answered before it returns: Respond picks the
 * answer, updates the stored state if it accepts, and sends the reply as a native message. The
 * Java method itself returns nothing, so that message is the only result the game gets. All data
 * sits in one unlocked state that Install replaces whole.
 */
#include "platform/sdk/FakeUserStateService.h"

#include <deque>
#include <span>
#include <utility>

#include "engine/java/JavaValue.h"
#include "platform/sdk/FakeMakerSdk.h"

namespace {

using Args = std::span<const engine::JavaValue>;
using Answer = FakeUserStateService::Answer;

struct ServiceState {
    std::vector<FakeUserStateService::Request> requests;
    std::deque<Answer> script;
    Answer defaultAnswer = Answer::Offline;
    nlohmann::json state;
    std::size_t dropped = 0;
};

ServiceState& S() {
    static ServiceState state;
    return state;
}

void Send(int httpCode, const std::string& body) {
    // Without a monitor the answer is not kept for later; only the counter shows that it existed.
    if (!FakeMakerSdk::Send("RestoreResponse", std::to_string(httpCode) + ":" + body)) ++S().dropped;
}

std::string ConflictBody(int code) {
    // Before any state is stored, "u" is an empty object rather than null.
    nlohmann::json body{{"responseCode", code}, {"u", S().state.is_object() ? S().state : nlohmann::json::object()}};
    return body.dump();
}

void Respond(const FakeUserStateService::Request& request) {
    Answer answer = S().defaultAnswer;
    // Each request uses up one scripted answer, also when that answer is Lose or the payload turns
    // out to be unusable.
    if (!S().script.empty()) {
        answer = S().script.front();
        S().script.pop_front();
    }
    switch (answer) {
        case Answer::Offline: Send(0, ""); return;
        case Answer::Lose: return;
        case Answer::Refuse: Send(503, R"({"success":false})"); return;
        case Answer::Conflict406: Send(406, ConflictBody(406)); return;
        case Answer::Conflict409: Send(409, ConflictBody(409)); return;
        case Answer::Accept: break;
    }
    // Even an accepting answer becomes a 400 when the payload is not a JSON object, and the stored
    // state stays as it was.
    if (!request.json.is_object()) {
        Send(400, R"({"responseCode":400,"success":false})");
        return;
    }
    // Only top-level members are merged: {"a":1,"b":2} with {"b":3} becomes {"a":1,"b":3}, and a
    // nested object is replaced whole.
    if (request.mode == "NONE" && S().state.is_object()) {
        for (auto it = request.json.begin(); it != request.json.end(); ++it) S().state[it.key()] = *it;
    } else {
        S().state = request.json;
    }
    Send(200, R"({"responseCode":200,"success":true})");
}

}  // namespace

void FakeUserStateService::Install() {
    S() = ServiceState{};
    FakeMakerSdk::SetBody(FakeMakerSdk::eClass::USER_STATE, "restoreStateForApp", [](Args args) {
        Request request{args[0].String(), args[1].String(), args[2].String(), args[3].String(),
                        nlohmann::json::parse(args[3].String(), nullptr, false)};
        // With exceptions turned off, the parser returns a discarded value for bad text. Null
        // replaces it, which Respond then refuses as not an object.
        if (request.json.is_discarded()) request.json = nullptr;
        S().requests.push_back(std::move(request));
        Respond(S().requests.back());
        return engine::JavaValue();
    });
}

void FakeUserStateService::SetDefaultAnswer(Answer answer) { S().defaultAnswer = answer; }

void FakeUserStateService::Script(std::initializer_list<Answer> answers) {
    for (Answer a : answers) S().script.push_back(a);
}

const std::vector<FakeUserStateService::Request>& FakeUserStateService::Requests() { return S().requests; }

std::string FakeUserStateService::MonitorName() {
    return FakeMakerSdk::MonitorName(FakeMakerSdk::eClass::USER_STATE).value_or(std::string());
}

const nlohmann::json& FakeUserStateService::State() { return S().state; }

void FakeUserStateService::SetState(nlohmann::json state) { S().state = std::move(state); }

void FakeUserStateService::SendAnswer(int httpCode, const std::string& body) { Send(httpCode, body); }

std::size_t FakeUserStateService::DroppedAnswers() { return S().dropped; }
