/*
 * Allows the first permission question only while a celebration screen exists and its
 * m_NonFTUEChestOpened flag is set.
 */
#include "platform/notifications/cLocalNotificationRules.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "progression/chests/cCelebrationScreen.h"

bool cLocalNotificationRules::PassRulesForFirstRequest() const {
    const cCelebrationScreen* celebration = Main::CelebrationScreen.get();
    return celebration && celebration->m_NonFTUEChestOpened;
}

JETRACE_COMPONENT(cLocalNotificationRules)
