#pragma once
// SIGINT (Ctrl-C) and SIGTERM while a guard lives: the first one is noted, and the run ends the
// frame it is in and closes in order; a second one of the same kind ends the process as the
// signal does. The handlers that were there before come back when the guard ends.
#include <csignal>

namespace app {

class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // The signal noted (0: none yet).
    static int Signal();
    // The exit status of a run that a signal ended: 128 + the signal (130, 143).
    static int ExitStatus(int signal) { return 128 + signal; }

private:
    struct sigaction m_PreviousInt {}, m_PreviousTerm {};
};

}  // namespace app
