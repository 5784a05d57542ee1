#pragma once
// A list of listeners called in the order added, as the widgets' click and value events.
//   int token = button->onClick.AddListener([] { ... });
//   button->onClick.RemoveListener(token);
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int token = m_NextToken++;
        m_Listeners.push_back({token, std::move(listener)});
        return token;
    }
    void RemoveListener(int token) {
        std::erase_if(m_Listeners, [&](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(m_Listeners.size()); }

    // A listener may add or remove listeners while being called: the call walks a copy.
    void Invoke(Args... args) const {
        auto copy = m_Listeners;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    std::vector<Entry> m_Listeners;
    int m_NextToken = 1;
};

}  // namespace engine::ui
