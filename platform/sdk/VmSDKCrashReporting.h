#pragma once
// Crash reports for the maker's SDK: the first exception or failed assertion of a run reaches
// the SDK (VmSDK::saveExceptionWithMessage), later ones do not.
//
// Two ways lead there. The engine's log: every Exception or Assert line written on the main
// thread (errors, warnings and plain lines are not reports). And the process's
// unhandled-exception event (engine::BackgroundThread): a thread that fails queues its exception
// and waits until the main thread has taken it off the queue; Poll, once per frame, takes one
// entry, reports it if nothing was reported in this run, and wakes every waiting thread, so a
// thread whose entry is gone goes on and the others sleep until a later frame takes theirs.
//
// A World reset or a quit releases every waiting thread without a report, so no background
// thread hangs for good. A World reset also starts a new run: the subscriptions end (the next
// SDK manager registers again) and the next report is sent again.
#include <memory>
#include <string>

#include "engine/utilities/BackgroundThread.h"
#include "engine/utilities/Log.h"

class VmSDKCrashReporting {
public:
    VmSDKCrashReporting() = delete;

    // Subscribes HandleLog to the log and OnUnhandledException to the unhandled-exception event;
    // a second call renews the subscriptions and keeps what is queued. The SDK manager calls it
    // at its creation.
    static void RegisterForExceptions();
    // A log entry: Exception and Assert entries are reported, once per run; the others are not.
    static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // On the failing thread: queues the exception (null included) and waits until it is off the queue.
    static void OnUnhandledException(const std::shared_ptr<const engine::BackgroundThread::UnhandledException>& exception);
    // Main thread, once per frame: takes at most one entry, reports it (unless it is null), wakes
    // every waiter. While the app quits it releases every waiter without a report instead.
    static void Poll();
    // Every queued entry leaves without a report and every waiter is woken.
    static void ReleaseAll();

    // Whether a report was sent in this run, and the entries waiting (tools, tests).
    static bool AlreadyDispatched();
    static std::size_t QueuedCount();
};
