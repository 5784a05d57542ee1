#include "data/save/cSaveWriter.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "data/save/cSaveFileStore.h"
#include "engine/utilities/Event.h"

namespace Brakken::SaveData {

namespace fs = std::filesystem;

namespace {
engine::Event<cSaveWriter::eStep, const std::string&>& Observers() {
    static engine::Event<cSaveWriter::eStep, const std::string&> observers;
    return observers;
}
// The observers are told on the writer's thread and subscribe or end on another: an ending waits
// for a call in progress, so an observer is never called once its subscription has ended.
std::mutex& ObserverMutex() {
    static std::mutex mutex;
    return mutex;
}
void Passed(cSaveWriter::eStep step, const std::string& fileName) {
    std::lock_guard lock(ObserverMutex());
    Observers().Raise(step, fileName);
}
}  // namespace

bool cSaveWriter::Outcome::ok() const {
    return errors.empty() && std::all_of(saved.begin(), saved.end(), [](bool b) { return b; });
}

engine::Subscription cSaveWriter::SetStepObserver(StepObserver observer) {
    std::lock_guard lock(ObserverMutex());
    const int token = Observers().Subscribe(std::move(observer));
    return engine::Subscription([token] {
        std::lock_guard lock(ObserverMutex());
        Observers().Unsubscribe(token);
    });
}

cSaveWriter::Outcome cSaveWriter::Run(const Job& job) {
    Outcome out;
    out.saved.assign(job.files.size(), false);
    auto copyOf = [&job](const File& f) { return job.folder / (f.fileName + ".update"); };

    std::error_code ec;
    fs::create_directories(job.folder, ec);
    if (ec) {
        out.errors.push_back("cannot create the save folder " + job.folder.string() + ": " + ec.message());
        return out;
    }

    // Every copy first; one that cannot be written stops the save before anything is replaced.
    for (std::size_t i = 0; i < job.files.size(); ++i) {
        std::string reason;
        if (!cSaveFileStore::WriteDurably(copyOf(job.files[i]), job.files[i].bytes, out.notes, reason)) {
            out.errors.push_back(reason);
            for (std::size_t k = 0; k < i; ++k) cSaveFileStore::RemoveFile(copyOf(job.files[k]));
            return out;
        }
        Passed(eStep::CopyWritten, job.files[i].fileName);
    }

    // Then each record's swap on its own.
    bool anyReplaced = false;
    for (std::size_t i = 0; i < job.files.size(); ++i) {
        const File& f = job.files[i];
        std::string reason;
        if (!cSaveFileStore::Replace(copyOf(f), job.folder / f.fileName, out.notes, reason)) {
            out.errors.push_back(reason);
            cSaveFileStore::RemoveFile(copyOf(f));
            continue;
        }
        out.saved[i] = true;
        anyReplaced = true;
        Passed(eStep::Replaced, f.fileName);
    }
    if (anyReplaced) {
        cSaveFileStore::SyncFolder(job.folder);
        Passed(eStep::FolderSynced, std::string());
    }
    // A copy an earlier build left in the legacy folder is older than the one just written.
    if (job.legacy && *job.legacy != job.folder)
        for (std::size_t i = 0; i < job.files.size(); ++i)
            if (out.saved[i]) cSaveFileStore::RemoveFile(*job.legacy / job.files[i].fileName);
    return out;
}

}  // namespace Brakken::SaveData
