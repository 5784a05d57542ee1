/*
 * Copies each log entry that arrives between construction and destruction into m_Entries, from
 * which the queries read in order of arrival.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    m_Token = engine::Log::Subscribe([this](const engine::LogEntry& e) { m_Entries.push_back(e); });
}

LogCapture::~LogCapture() { engine::Log::Unsubscribe(m_Token); }

std::vector<std::string> LogCapture::Lines(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : m_Entries)
        if (e.type == type) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : m_Entries) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts entries, not occurrences: a message that holds the fragment twice counts once. An empty
// fragment matches every entry.
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : m_Entries)
        if (e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace testing_support
