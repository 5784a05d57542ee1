#pragma once
// The check made before a call into a neighbouring manager or screen reached through Main:
// a neighbour that is not live (never registered, or destroyed) is reported with one
// warning line naming the caller and the neighbour, and the call is skipped.
//
//   if (auto* camera = LiveCheck::Need(Main::Camera, "cGameManager", "Camera")) camera->MoveToRace();
#include <memory>
#include <string>
#include <string_view>

#include "engine/utilities/Log.h"
#include "engine/objects/Object.h"

namespace LiveCheck {

inline void ReportMissing(std::string_view caller, std::string_view neighbour) {
    std::string line;
    line.reserve(caller.size() + neighbour.size() + 32);
    line.append(caller).append(": Main::").append(neighbour).append(" is not available");
    engine::Log::Warning(line);
}

template <class T>
T* Need(const engine::ObjectRef<T>& ref, std::string_view caller, std::string_view neighbour) {
    T* p = ref.get();
    if (!p) ReportMissing(caller, neighbour);
    return p;
}

template <class T>
T* Need(const std::shared_ptr<T>& ptr, std::string_view caller, std::string_view neighbour) {
    T* p = ptr.get();
    if (!p) ReportMissing(caller, neighbour);
    return p;
}

}  // namespace LiveCheck
