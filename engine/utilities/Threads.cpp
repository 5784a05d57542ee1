/*
 * Identifies threads by comparing ids with one captured at start-up, and keeps a name per thread,
 * so naming needs no lock.
 */
#include "engine/utilities/Threads.h"

#include <thread>
#include <utility>

namespace engine {
namespace {

// Static initialisation runs on the thread that starts the process.
const std::thread::id g_MainThread = std::this_thread::get_id();
thread_local std::string t_Name;

}  // namespace

bool Threads::IsMainThread() { return std::this_thread::get_id() == g_MainThread; }

std::string Threads::CurrentName() {
    if (!t_Name.empty()) return t_Name;
    return IsMainThread() ? "main" : "thread";
}

void Threads::SetCurrentName(std::string name) { t_Name = std::move(name); }

// The previous name returns in the destructor, so scopes must end on their own thread, innermost
// first.
Threads::ScopedName::ScopedName(std::string name) : m_Previous(std::exchange(t_Name, std::move(name))) {}

Threads::ScopedName::~ScopedName() { t_Name = std::move(m_Previous); }

}  // namespace engine
