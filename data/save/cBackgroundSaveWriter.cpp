/*
 * Runs save jobs one at a time on a single worker thread. Submit queues a job under a ticket, Loop
 * runs it and files its outcome, and TakeFinished collects the outcomes. One mutex guards the
 * queue, the results and the counters, but it is released while a job runs, so callers are not
 * held up by the disk.
 */
#include "data/save/cBackgroundSaveWriter.h"

#include <exception>

namespace Brakken::SaveData {

cBackgroundSaveWriter::~cBackgroundSaveWriter() {
    {
        // The lock must be released before the join, because Loop needs the mutex to wake and to
        // finish its queue.
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Work.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

std::uint64_t cBackgroundSaveWriter::Submit(cSaveWriter::Job job) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(m_Mutex);
        ticket = m_NextTicket++;
        m_Queue.emplace_back(ticket, std::move(job));
        // Started under the lock after the job is queued, so the new thread's first look at the
        // queue already finds work.
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Loop(); });
    }
    m_Work.notify_one();
    return ticket;
}

std::vector<cBackgroundSaveWriter::Finished> cBackgroundSaveWriter::TakeFinished() {
    std::lock_guard lock(m_Mutex);
    std::vector<Finished> out;
    out.swap(m_Finished);
    return out;
}

void cBackgroundSaveWriter::Flush() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Queue.empty() && m_Running == 0; });
}

std::size_t cBackgroundSaveWriter::InFlight() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size() + m_Running;
}

void cBackgroundSaveWriter::Loop() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        // Saves still queued are finished before the writer stops: none is dropped.
        m_Work.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
        // The wait ends with an empty queue only when m_Stop is set, so this is the one way out of
        // the loop.
        if (m_Queue.empty()) return;
        auto [ticket, job] = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Counted before the lock is released. Otherwise Flush could see an empty queue and no
        // running job while this save is still being written.
        ++m_Running;
        lock.unlock();
        Finished done{ticket, {}};
        try {
            done.outcome = cSaveWriter::Run(job);
        } catch (const std::exception& e) {
            // Marks each file of the job as unsaved. Catching here also keeps the thread alive for
            // later jobs, since an exception leaving a thread function ends the program.
            done.outcome.saved.assign(job.files.size(), false);
            done.outcome.errors.push_back(std::string("the save writer failed: ") + e.what());
        } catch (...) {
            done.outcome.saved.assign(job.files.size(), false);
            done.outcome.errors.push_back("the save writer failed");
        }
        lock.lock();
        --m_Running;
        m_Finished.push_back(std::move(done));
        m_Idle.notify_all();
    }
}

}  // namespace Brakken::SaveData
