#pragma once
// The size of a remote file, asked before anything is downloaded.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/objects/Routine.h"

class TsrExtend {
public:
    TsrExtend() = delete;

    // A HEAD request (https only): callback(the answer's "Content-Length" as a 32-bit number),
    // or -1 for a transport error, an answer other than 2xx, or no readable length.
    static engine::Routine GetRemoteFileSize(std::string address, std::function<void(std::int64_t size)> callback);
};
