#pragma once
// The publisher's plug-in bridge (reached as TessarSingleton<TessarPluginManage>::Instance()):
// holds the installed plug-in, if any, and forwards tracking events to it.
#include <cstdint>
#include <memory>
#include <string>

#include "publisher/plugin/TessarPluginBase.h"

class TessarPluginManage {
public:
    // The installed plug-in; null when none is installed.
    TessarPluginBase* PluginBase() const { return m_Plugin.get(); }
    void SetPluginBase(std::shared_ptr<TessarPluginBase> plugin) { m_Plugin = std::move(plugin); }

    // Forwards the event to the installed plug-in; nothing when none is installed.
    void AddTrackingEvent(const std::string& group, const std::string& eventId, std::int64_t value);

private:
    std::shared_ptr<TessarPluginBase> m_Plugin;
};
