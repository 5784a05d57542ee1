#pragma once
// A stream buffer over a file descriptor, as `jetrace` writes its standard output: each line goes
// out whole as it ends (a pipe shows a long run's story as it goes), and the first write error
// is kept, after which nothing more is written, so that the command can report it and fail as
// the core utilities do.
#include <streambuf>
#include <string>

namespace app {

class FileOutput : public std::streambuf {
public:
    explicit FileOutput(int fd) : m_Fd(fd) {}
    ~FileOutput() override { WriteOut(); }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // The errno of the first write that failed (0: none).
    int error() const { return m_Error; }

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes what is held; false once a write failed.
    bool WriteOut();

    int m_Fd;
    std::string m_Held;
    int m_Error = 0;
};

}  // namespace app
