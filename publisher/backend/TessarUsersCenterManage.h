#pragma once
// The client of the publisher's operations back end, which tells the app which server-driven
// activities are live. So far it is the least that the start-up update screen needs of it: the
// screen asks it for the activity list once its dynamic bundles are loaded, and it keeps what was
// asked; the signed requests, their retries and the activity records come with the client itself.
//
// It lives on the start-up scene's object "TessarUsersCenter" and keeps that object across scene
// loads, so that the game scene finds the activity list it fetches. Instance is the manager
// created last and still alive.
//
// Its information record carries what the seasonal activities' pay data raise for the rest of
// the run: the double-purchase flag (gem amounts of store packs count double while it is raised).
#include "engine/objects/Component.h"

struct TessarInfoData {
    bool DoublePurchase = false;
};

class TessarUsersCenterManage : public engine::Component {
public:
    static TessarUsersCenterManage* Instance() { return s_Instance.get(); }

    // An accepted activity reply arrived (then the list is not asked for again).
    bool ActivityUse = false;
    // Attempts of the activity list are counted down from this on every request.
    int MaxPostCount = 3;
    int ActivityCount = 0;

    // What was asked: how often the activity list was requested, and the frame of the first request.
    int m_nActivityListRequests = 0;
    int m_nFirstActivityListFrame = -1;

    TessarInfoData& InfoData() { return m_TessarInfoData; }
    // The double-purchase flag of the live manager; false without one.
    static bool DoublePurchase() { return s_Instance && s_Instance->m_TessarInfoData.DoublePurchase; }

    void Awake() override;

    // Starts the activity-list download unless an activity reply was accepted already.
    void LoadActivityUsersCenter();

private:
    TessarInfoData m_TessarInfoData;
    static inline engine::ObjectRef<TessarUsersCenterManage> s_Instance;
};
