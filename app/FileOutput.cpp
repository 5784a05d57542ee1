/*
 * Gathers text in m_Held and writes all of it once a newline arrives or a flush asks for it.
 */
#include "app/FileOutput.h"

#include <unistd.h>

#include <cerrno>

namespace app {

int FileOutput::overflow(int c) {
    if (c == traits_type::eof()) return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const char ch = static_cast<char>(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize FileOutput::xsputn(const char* s, std::streamsize n) {
    if (m_Error) return 0;
    m_Held.append(s, static_cast<size_t>(n));
    // Only the new part is searched, since text held from before has no newline.
    if (m_Held.find('\n', m_Held.size() - static_cast<size_t>(n)) != std::string::npos && !WriteOut()) return 0;
    return n;
}

int FileOutput::sync() { return WriteOut() ? 0 : -1; }

bool FileOutput::WriteOut() {
    if (m_Error) return false;
    size_t done = 0;
    while (done < m_Held.size()) {
        const ssize_t n = ::write(m_Fd, m_Held.data() + done, m_Held.size() - done);
        // A signal that interrupts the write is no failure; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes counts as EIO, so the loop cannot spin without progress.
            m_Error = n < 0 ? errno : EIO;
            m_Held.clear();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    m_Held.clear();
    return true;
}

}  // namespace app
