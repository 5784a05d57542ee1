#pragma once
// What a session of `jetrace play` observes of the game, installed at once and for as long as
// the guard lives: registrations, the title chain, the states entered, the pages moving, the
// start of the game data, the log, and the saves that failed or could not be read.
#include <string>
#include <vector>

#include "core/flow/cGameManager.h"
#include "core/flow/cTitleEntryChain.h"
#include "core/ui/cPage.h"
#include "engine/utilities/Subscription.h"

namespace engine {
class Component;
struct LogEntry;
}  // namespace engine

namespace app {

class SessionObservers {
public:
    // Told what is observed, in the order it happens.
    class Listener {
    public:
        virtual void OnRegistration(engine::Component& instance, bool replaced) = 0;
        virtual void OnTitleChain(const cTitleEntryChain::Outcome& outcome) = 0;
        virtual void OnStateEntered(cGameManager::eState state) = 0;
        virtual void OnPageMove(cPage::ePage page, cGameManager::ePageMove move) = 0;
        virtual void OnGameDataStart() = 0;
        virtual void OnLog(const engine::LogEntry& entry) = 0;
        virtual void OnSaveFailed() = 0;
        virtual void OnSaveFileNotRead(const std::string& line) = 0;

    protected:
        ~Listener() = default;
    };

    explicit SessionObservers(Listener& listener);
    SessionObservers(const SessionObservers&) = delete;
    SessionObservers& operator=(const SessionObservers&) = delete;

private:
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace app
