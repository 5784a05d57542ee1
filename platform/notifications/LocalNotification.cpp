/*
 * Builds the fixed fire date a notification has until one is set.
 */
#include "platform/notifications/LocalNotification.h"

engine::DateTime LocalNotification::DefaultFireDate() {
    return *engine::DateTime::FromParts(2001, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
}
