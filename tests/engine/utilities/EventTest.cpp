// The multicast event and its scoped subscriptions: every handler held is told in subscription
// order, and a subscription that ends, in any order or while the event is raised, is told no more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/utilities/Event.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, ScopedHandlersAreToldWhileHeld) {
    Event<char> event;
    std::string told;
    event.Raise('0');  // no handlers: nothing happens
    Subscription a = event.Scoped([&](char c) { told += std::string("a") + c; });
    {
        Subscription b = event.Scoped([&](char c) { told += std::string("b") + c; });
        event.Raise('1');
    }
    event.Raise('2');
    a.Cancel();
    a.Cancel();  // once only
    event.Raise('3');
    EXPECT_EQ(told, "a1b1a2");
    EXPECT_EQ(event.size(), 0u);
}

TEST(Event, ASubscriptionMovesWithItsHolderAndEndsInAnyOrder) {
    Event<> event;
    std::string told;
    Subscription a = event.Scoped([&] { told += 'a'; });
    Subscription b = event.Scoped([&] { told += 'b'; });
    Subscription moved = std::move(a);
    EXPECT_FALSE(a.Active());  // NOLINT(bugprone-use-after-move): a moved-from subscription is empty
    b = Subscription();        // assigning ends the one it held
    event.Raise();
    moved = Subscription();
    event.Raise();
    EXPECT_EQ(told, "a");
}

TEST(Event, AHandlerEndingItsOwnOrALaterSubscriptionWhileRaisedIsNotToldAgain) {
    Event<> event;
    std::string told;
    Subscription later;
    Subscription self;
    self = event.Scoped([&] {
        told += 's';
        self.Cancel();
        later.Cancel();
    });
    later = event.Scoped([&] { told += 'l'; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(told, "s");
}

TEST(Event, ASubscriptionEndingAfterItsEventDoesNothingAndACopyKeepsTheHandlers) {
    Subscription outlives;
    std::string told;
    {
        auto event = std::make_unique<Event<>>();
        outlives = event->Scoped([&] { told += 'a'; });
        const Event<> copy = *event;
        copy.Raise();
        event.reset();  // the event goes first, as an owner destroyed before its listeners
        copy.Raise();
    }
    outlives.Cancel();  // reads nothing freed (the sanitized build checks it)
    EXPECT_EQ(told, "aa");
}

}  // namespace
