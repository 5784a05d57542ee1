#include "app/Interruption.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_Signal = 0;

void Note(int signal) { g_Signal = signal; }

}  // namespace

Interruption::Interruption() {
    g_Signal = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Writes and reads under way go on; the handler is the default one again after it ran.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, &m_PreviousInt);
    sigaction(SIGTERM, &action, &m_PreviousTerm);
}

Interruption::~Interruption() {
    sigaction(SIGINT, &m_PreviousInt, nullptr);
    sigaction(SIGTERM, &m_PreviousTerm, nullptr);
}

int Interruption::Signal() { return g_Signal; }

}  // namespace app
