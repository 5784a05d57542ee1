/*
 * Passes tracking events on unchanged; without a plug-in they are dropped, not queued.
 */
#include "publisher/plugin/TessarPluginManage.h"

void TessarPluginManage::AddTrackingEvent(const std::string& group, const std::string& eventId, std::int64_t value) {
    if (m_Plugin) m_Plugin->AddTrackingEvent(group, eventId, value);
}
