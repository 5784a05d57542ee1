/*
 * Draws the run's progress on one terminal line and wipes it when other text is due. Frame adds
 * the session's figures to the totals StartSession stored and redraws when enough time has passed.
 * m_bShown records that a line stands on the terminal, so Clear, and Eraser through it, writes
 * nothing when there is none.
 */
#include "app/ProgressLine.h"

#include <cstdio>
#include <ostream>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kEvery = std::chrono::milliseconds(250);
// The wall clock is read once in this many frames.
constexpr long kFramesPerLook = 16;
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(std::ostream& terminal, int races)
    : m_Terminal(terminal), m_Races(races), m_Start(Clock::now()), m_NextShow(m_Start) {}

void ProgressLine::StartSession(int racesBefore, double secondsBefore) {
    m_RacesBefore = racesBefore;
    m_SecondsBefore = secondsBefore;
}

void ProgressLine::Frame(int races, double seconds) {
    // m_Frames runs on across sessions, so the clock is read on frames 16, 32, 48 and so on.
    if (++m_Frames % kFramesPerLook != 0) return;
    const Clock::time_point now = Clock::now();
    if (now < m_NextShow) return;
    m_NextShow = now + kEvery;
    const double game = m_SecondsBefore + seconds;
    const double wall = std::chrono::duration<double>(now - m_Start).count();
    char text[160];
    // The closing escape wipes what a longer earlier text left behind.
    std::snprintf(text, sizeof text, "\r%d of %d races, %.0f s of game time, %.0f times real time\033[K",
                  m_RacesBefore + races, m_Races, game, wall > 0 ? game / wall : 0.0);
    m_Terminal << text << std::flush;
    m_bShown = true;
}

void ProgressLine::Clear() {
    if (!m_bShown) return;
    m_Terminal << kEraseLine << std::flush;
    m_bShown = false;
}

int ProgressLine::Eraser::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (m_bLineStart) m_Line.Clear();
    m_bLineStart = c == '\n';
    return m_Target->sputc(static_cast<char>(c));
}

std::streamsize ProgressLine::Eraser::xsputn(const char* s, std::streamsize n) {
    if (n <= 0) return 0;
    // One clear covers the whole block, even with newlines inside it.
    if (m_bLineStart) m_Line.Clear();
    m_bLineStart = s[n - 1] == '\n';
    return m_Target->sputn(s, n);
}

int ProgressLine::Eraser::sync() { return m_Target->pubsync(); }

}  // namespace app
