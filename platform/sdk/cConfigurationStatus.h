#pragma once
// The configuration status of the maker's SDK: receives the native side's message
// "BackendConfiguration" (one character: '0' the back-end configuration is ready, anything
// else an error) and raises the matching event on the main thread. cConfigurationMonitor
// adds the registration with the Java relay class.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"

namespace VmSDKResponse {

class cConfigurationStatus : public engine::Component {
public:
    // An event without arguments; it starts with one empty subscriber.
    class Event {
    public:
        Event() { Subscribe([] {}); }
        int Subscribe(std::function<void()> handler);
        void Unsubscribe(int token);
        void Raise() const;
        size_t size() const { return m_Handlers.size(); }

    private:
        std::vector<std::pair<int, std::function<void()>>> m_Handlers;
        int m_Next = 0;
    };

    Event onBackendConfigurationReady;
    Event onBackendConfigurationError;

    // Registers the message handler with the engine's native message delivery.
    void Awake() override;
    void OnDestroy() override;

    // The message handler: '0' raises onBackendConfigurationReady, any other first character
    // (or an empty text) onBackendConfigurationError.
    void BackendConfiguration(const std::string& message);
};

}  // namespace VmSDKResponse
