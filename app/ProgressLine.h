#pragma once
// Where a long `jetrace play --races N` run stands, on one line of standard error that is
// rewritten in place: the races done of all asked for, the game time and its rate against the
// real time. Shown only on a terminal (the command decides); shown at most four times a second
// and erased before the summary. On a terminal that also shows the story, each story line
// erases it first (Eraser), so the two never mix on one line.
#include <chrono>
#include <iosfwd>
#include <streambuf>

namespace app {

class ProgressLine {
public:
    ProgressLine(std::ostream& terminal, int races);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Clear(); }

    // A session starts after `racesBefore` races and `secondsBefore` of game time of the run.
    void StartSession(int racesBefore, double secondsBefore);
    // Once a frame: the session's races done and its game time.
    void Frame(int races, double seconds);
    void Clear();

    // A stream buffer that writes to `target` and erases the progress line before each line.
    class Eraser : public std::streambuf {
    public:
        Eraser(ProgressLine& line, std::streambuf* target) : m_Line(line), m_Target(target) {}

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        ProgressLine& m_Line;
        std::streambuf* m_Target;
        bool m_bLineStart = true;
    };

private:
    std::ostream& m_Terminal;
    int m_Races;
    int m_RacesBefore = 0;
    double m_SecondsBefore = 0;
    long m_Frames = 0;
    bool m_bShown = false;
    std::chrono::steady_clock::time_point m_Start, m_NextShow;
};

}  // namespace app
