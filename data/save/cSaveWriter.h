#pragma once
// The durable part of a save: the ".update" copies, their flush to the device, the renames
// over the save files and the folder sync, in that order, for the records of one save.
//
// A full save first writes every record's ".update" copy; only when all of them are on the
// device are they moved over the save files, each record in its own step: one that cannot be
// moved never stops the others. A copy that cannot be written stops the save before anything
// is replaced, and the copies it wrote are removed again. Nothing here logs: the outcome
// carries the messages for the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/utilities/Subscription.h"

namespace Brakken::SaveData {

class cSaveWriter {
public:
    struct File {
        std::string fileName;            // the save file's name in the folder
        std::vector<std::uint8_t> bytes; // its whole new content
    };
    struct Job {
        std::filesystem::path folder;                // the reliable folder
        std::optional<std::filesystem::path> legacy; // older copies there are removed once replaced
        std::vector<File> files;
    };
    struct Outcome {
        std::vector<bool> saved;          // per file: its save file holds the new content
        std::vector<std::string> errors;  // what failed (path and reason)
        std::vector<std::string> notes;   // what was moved out of the way
        bool ok() const;                  // every file saved
    };

    // The points between the steps, for tests that stop a writer there.
    enum class eStep { CopyWritten, Replaced, FolderSynced };
    // Told on the writer's thread while its subscription is held.
    using StepObserver = std::function<void(eStep step, const std::string& fileName)>;
    static engine::Subscription SetStepObserver(StepObserver observer);

    static Outcome Run(const Job& job);
};

}  // namespace Brakken::SaveData
