#pragma once
// What a caller holds for as long as it observes something: destroying it (or Cancel) ends the
// observation, so no caller has to remember to undo it. Move-only; an empty one does nothing.
#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `cancel` runs once, when the subscription ends.
    explicit Subscription(std::function<void()> cancel) : m_Cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_Cancel(std::exchange(other.m_Cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_Cancel = std::exchange(other.m_Cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (std::function<void()> cancel = std::exchange(m_Cancel, nullptr)) cancel();
    }
    bool Active() const { return static_cast<bool>(m_Cancel); }

private:
    std::function<void()> m_Cancel;
};

}  // namespace engine
