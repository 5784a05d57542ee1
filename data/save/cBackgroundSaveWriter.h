#pragma once
// The one background writer of the save files: it runs the durable steps of each save
// (cSaveWriter::Run: the ".update" copies, their flush, the renames, the folder sync) on a
// thread of its own, one save after the other in the order they were handed over, so that the
// frame that saves only pays for serialising the records.
//
// The outcomes come back in the same order through TakeFinished, for the main thread to log
// and report. Flush waits until every save handed over is on the disk. The thread starts with
// the first save and stops (after finishing its saves) when the writer goes.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "data/save/cSaveWriter.h"

namespace Brakken::SaveData {

class cBackgroundSaveWriter {
public:
    struct Finished {
        std::uint64_t ticket = 0;
        cSaveWriter::Outcome outcome;
    };

    cBackgroundSaveWriter() = default;
    ~cBackgroundSaveWriter();
    cBackgroundSaveWriter(const cBackgroundSaveWriter&) = delete;
    cBackgroundSaveWriter& operator=(const cBackgroundSaveWriter&) = delete;

    // Hands a save over; its ticket comes back with its outcome.
    std::uint64_t Submit(cSaveWriter::Job job);
    // The outcomes of the saves finished since the last call, in the order they were handed over.
    std::vector<Finished> TakeFinished();
    // Waits until every save handed over is finished.
    void Flush();
    // Saves handed over and not yet finished.
    std::size_t InFlight() const;

private:
    void Loop();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Work;  // a job was queued, or the writer stops
    std::condition_variable m_Idle;  // a job finished
    std::deque<std::pair<std::uint64_t, cSaveWriter::Job>> m_Queue;
    std::vector<Finished> m_Finished;
    std::uint64_t m_NextTicket = 1;
    std::size_t m_Running = 0;  // jobs taken off the queue and not yet finished
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace Brakken::SaveData
