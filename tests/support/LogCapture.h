/*
 * Keeps captured engine log entries in one vector that tests read whole, as text lines or by
 * fragment. Clear empties that vector, so the same object can then check just what follows.
 */
#pragma once
// Records every log line written while it lives.
#include <string>
#include <vector>

#include "engine/utilities/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Refers to the live vector: Clear empties what the caller sees.
    const std::vector<engine::LogEntry>& Entries() const { return m_Entries; }
    std::vector<std::string> Lines(engine::LogType type) const;
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { m_Entries.clear(); }

private:
    int m_Token;
    std::vector<engine::LogEntry> m_Entries;
};

}  // namespace testing_support
