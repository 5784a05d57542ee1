#pragma once
// A component that keeps copies of tuning values and refreshes them whenever the tuning table
// has applied a configuration (cTweakablesManager::RegisterForTweakablesUpdate).
class ITweakable {
public:
    virtual ~ITweakable() = default;
    virtual void RegisterForTweakablesUpdate() = 0;
    virtual void UpdateTweakables() = 0;
};
