#pragma once
// A multicast event: handlers subscribe with a callable and get a token to unsubscribe with,
// or a Subscription that unsubscribes when it ends (Scoped; one that ends after the event does
// nothing). Raising calls every handler in
// subscription order; a handler may subscribe or unsubscribe others (or itself) while the event
// is raised. Raising an event without handlers does nothing. Not synchronised: an owner that
// raises it on another thread guards it with its own lock.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/utilities/Subscription.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has the handlers, not the subscriptions' tie to the original.
    Event(const Event& other) : m_Handlers(other.m_Handlers), m_Next(other.m_Next) {}
    Event& operator=(const Event& other) {
        m_Handlers = other.m_Handlers;
        m_Next = other.m_Next;
        return *this;
    }

    int Subscribe(Handler handler) {
        const int token = m_Next++;
        m_Handlers.emplace_back(token, std::move(handler));
        return token;
    }
    void Unsubscribe(int token) {
        std::erase_if(m_Handlers, [token](const auto& entry) { return entry.first == token; });
    }
    // Subscribed for as long as the subscription is held, or until the event is gone.
    Subscription Scoped(Handler handler) {
        const int token = Subscribe(std::move(handler));
        if (!m_Life) m_Life = std::make_shared<const bool>(true);
        return Subscription([this, token, life = std::weak_ptr<const bool>(m_Life)] {
            if (life.lock()) Unsubscribe(token);
        });
    }
    void Raise(Args... args) const {
        if (m_Handlers.empty()) return;
        const auto handlers = m_Handlers;
        for (const auto& entry : handlers)
            if (Subscribed(entry.first)) entry.second(args...);  // skip one unsubscribed meanwhile
    }
    std::size_t size() const { return m_Handlers.size(); }

private:
    bool Subscribed(int token) const {
        for (const auto& entry : m_Handlers)
            if (entry.first == token) return true;
        return false;
    }
    std::vector<std::pair<int, Handler>> m_Handlers;
    int m_Next = 1;
    // Alive while the event is: what its scoped subscriptions look at before unsubscribing.
    std::shared_ptr<const bool> m_Life;
};

}  // namespace engine
