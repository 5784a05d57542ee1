/*
 * Forwards the game's observer hooks and the log to one listener, each through a small lambda.
 * Every hook is kept in m_Subscriptions, so they all last as long as this object.
 */
#include "app/SessionObservers.h"

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "engine/utilities/Log.h"

namespace app {

using Brakken::SaveData::cSaveDataManager;

SessionObservers::SessionObservers(Listener& listener) {
    // The lambdas keep this pointer after the constructor returns, so the listener must outlive
    // the subscriptions.
    Listener* l = &listener;
    m_Subscriptions.push_back(Main::SetRegistrationObserver([l](engine::Component& c, bool replaced) { l->OnRegistration(c, replaced); }));
    m_Subscriptions.push_back(cTitleEntryChain::SetObserver([l](const cTitleEntryChain::Outcome& o) { l->OnTitleChain(o); }));
    m_Subscriptions.push_back(cGameManager::SetStateObserver([l](cGameManager::eState, cGameManager::eState to) { l->OnStateEntered(to); }));
    m_Subscriptions.push_back(cGameManager::SetPageObserver([l](cPage::ePage page, cGameManager::ePageMove move) { l->OnPageMove(page, move); }));
    m_Subscriptions.push_back(cSaveDataManager::OnGameDataStart.Scoped([l] { l->OnGameDataStart(); }));
    m_Subscriptions.push_back(cSaveDataManager::OnGameDataSaveFailed.Scoped([l] { l->OnSaveFailed(); }));
    m_Subscriptions.push_back(cSaveDataManager::OnSaveFileNotRead.Scoped([l](const std::string& line) { l->OnSaveFileNotRead(line); }));
    // The log hands back a bare token, so the unsubscribing is wrapped in a subscription to sit
    // with the others.
    const int logToken = engine::Log::Subscribe([l](const engine::LogEntry& e) { l->OnLog(e); });
    m_Subscriptions.emplace_back([logToken] { engine::Log::Unsubscribe(logToken); });
}

}  // namespace app
