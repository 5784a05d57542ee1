#pragma once
// Threads that run beside the frame loop, with the process-wide unhandled-exception event that
// C++ lacks: what escapes a thread's function (a std::exception or anything else) is caught and
// handed, on that thread, to every handler of OnUnhandledException before the thread ends.
// Without a handler it is written as an error line. A handler may block that thread (the SDK's
// crash reporting keeps it waiting until the main thread has taken the exception over).
//
//   std::thread worker = engine::BackgroundThread::Start("downloads", [] { Download(); });
//   ...
//   worker.join();
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/utilities/Subscription.h"

namespace engine {

class BackgroundThread {
public:
    // What escaped a thread: the exception's text and where it came from (C++ exceptions carry
    // no stack trace: the thread's name stands for it).
    struct UnhandledException {
        std::string message;
        std::string stackTrace;
    };
    using Handler = std::function<void(const std::shared_ptr<const UnhandledException>& exception)>;

    // Starts `body` on a new thread that goes by `name` (engine::Threads::CurrentName).
    static std::thread Start(std::string name, std::function<void()> body);

    // Handlers are called in subscription order, on the failing thread, while the subscription
    // lives. Any thread may subscribe.
    static Subscription OnUnhandledException(Handler handler);
    // Hands an exception to the handlers as an escaping one would be (Start does this).
    static void RaiseUnhandledException(const std::shared_ptr<const UnhandledException>& exception);
};

}  // namespace engine
