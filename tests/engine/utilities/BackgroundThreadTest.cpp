// What escapes a background thread reaches the unhandled-exception handlers on that thread.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/utilities/BackgroundThread.h"
#include "engine/utilities/Threads.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::BackgroundThread;

TEST(BackgroundThread, WhatEscapesReachesTheHandlersOnTheFailingThread) {
    struct Seen {
        std::string message, stackTrace, thread;
    };
    std::vector<Seen> seen;
    // The handler writes to `seen` by reference. The subscription is declared after the vector and
    // so is destroyed before it.
    const engine::Subscription hook = BackgroundThread::OnUnhandledException(
        [&seen](const std::shared_ptr<const BackgroundThread::UnhandledException>& e) {
            seen.push_back({e->message, e->stackTrace, engine::Threads::CurrentName()});
        });
    // Joining before the next start fixes the order of the entries and lets the test read the
    // vector without a lock.
    BackgroundThread::Start("loader", [] { throw std::runtime_error("disk full"); }).join();
    // An int is no `std::exception` and has no text to take, hence the stock message checked
    // below.
    BackgroundThread::Start("other", [] { throw 42; }).join();
    BackgroundThread::Start("fine", [] {}).join();
    // Two entries from three threads: one that ends normally reports nothing.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, "disk full");
    EXPECT_EQ(seen[0].stackTrace, "in the thread loader");
    EXPECT_EQ(seen[0].thread, "loader");
    EXPECT_EQ(seen[1].message, "unknown exception");
    // The names set for the workers must not have changed this thread's.
    EXPECT_TRUE(engine::Threads::IsMainThread());
    EXPECT_EQ(engine::Threads::CurrentName(), "main");
}

TEST(BackgroundThread, WithoutAHandlerTheFailureIsAnErrorLine) {
    testing_support::LogCapture log;
    // After the join the line is already written, so the log can be read at once.
    BackgroundThread::Start("worker", [] { throw std::runtime_error("lost"); }).join();
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{"Unhandled exception in the thread worker: lost"});
}

}  // namespace
