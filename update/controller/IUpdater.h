#pragma once
// What the update flow tells the update screen (UpdateController).
#include <cstdint>
#include <string>

#include "update/controller/ECode.h"

class IUpdater {
public:
    virtual ~IUpdater() = default;
    // The check found this much to download (0 files and 0 bytes: nothing); verCode is the
    // remote version name, mType the remote prompt kind ("0" may be declined, "1" not).
    virtual void OnUpdateCheckEnd(const std::string& verCode, std::int32_t totalAmount, std::int64_t totalSize,
                                  const std::string& mType) = 0;
    // Files and bytes downloaded so far.
    virtual void OnUpdateProgress(std::int32_t completeAmount, std::int64_t completeSize) = 0;
    virtual void OnUpdateComplete() = 0;
    virtual void OnUpdateFail(ECode code, const std::string& msg) = 0;
};
