#pragma once
// The publisher's native-ad manager, as far as the maker's advertising monitor reaches it: the
// single instance (set at creation, cleared when destroyed) keeps the last native-ad record
// the host's adapter delivered and the flag that lets the publisher interstitial be tried. The
// records by tag, the slots and the interstitial rule are not built yet.
#include <string>

#include "engine/objects/Component.h"

class TessarADManager : public engine::Component {
public:
    // The last record received (its JSON text as delivered).
    std::string ADData;
    // A native ad arrived (or the maker's interstitial failed to load): the publisher
    // interstitial may be tried.
    bool InterstitialShowReady = false;

    static TessarADManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A record from the host's adapter.
    virtual void getADDataFromPlugin(const std::string& data);
};
