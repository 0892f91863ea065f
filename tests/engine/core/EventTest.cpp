// Callback lists: order, removal by subscriber, and changes while the list is raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

using Calls = std::vector<std::string>;

// Exercises engine::Event as a list of callbacks keyed by subscriber address. The local ints serve
// only as distinct addresses; their values are never read. Each test lets its listeners append to
// a Calls list and compares that list after one or more raises, first for a stable list and then
// for one that its own listeners change.
TEST(EventTest, ListenersRunInSubscriptionOrderWithTheArguments) {
    engine::Event<int, const std::string&> event;
    Calls calls;
    int a = 0, b = 0, c = 0;
    // b subscribes before a, so the expected b, a, c order can only come from subscription, not
    // from the names.
    event.Subscribe(&b, [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Subscribe(&a, [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe(&c, [&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
    event.Raise(7, "x");
    event.Raise(8, "y");
    EXPECT_EQ(calls, (Calls{"b7x", "a7x", "c7x", "b8y", "a8y", "c8y"}));
}

TEST(EventTest, UnsubscribeRemovesEveryListenerOfThatSubscriberOnly) {
    engine::Event<> event;
    Calls calls;
    int keep = 0, drop = 0;
    event.Subscribe(&drop, [&] { calls.push_back("drop 1"); });
    event.Subscribe(&keep, [&] { calls.push_back("keep"); });
    event.Subscribe(&drop, [&] { calls.push_back("drop 2"); });
    EXPECT_EQ(event.Count(), 3u);
    event.Unsubscribe(&drop);
    event.Unsubscribe(&drop);  // again: nothing left to remove
    event.Raise();
    EXPECT_EQ(calls, (Calls{"keep"}));
    EXPECT_FALSE(event.HasSubscriber(&drop));
    EXPECT_TRUE(event.HasSubscriber(&keep));

    event.Unsubscribe(&keep);
    EXPECT_TRUE(event.Empty());
    event.Raise();  // an empty list is not raised
    EXPECT_EQ(calls, (Calls{"keep"}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectSafely) {
    engine::Event<> event;
    Calls calls;
    int first = 0, self = 0, later = 0, added = 0;
    event.Subscribe(&first, [&] {
        calls.push_back("first");
        event.Unsubscribe(&later);  // removed before its turn: not called
        event.Subscribe(&added, [&] { calls.push_back("added"); });
    });
    event.Subscribe(&self, [&] {
        calls.push_back("self");
        event.Unsubscribe(&self);  // removes itself while running
    });
    event.Subscribe(&later, [&] { calls.push_back("later"); });
    event.Raise();
    EXPECT_EQ(calls, (Calls{"first", "self"})) << "a listener added during a raise waits for the next";
    calls.clear();
    // The first listener runs again and subscribes added a second time. That new entry has to wait
    // as well, so "added" appears once here, not twice.
    event.Raise();
    EXPECT_EQ(calls, (Calls{"first", "added"}));
}

TEST(EventTest, ClearingDuringARaiseStopsTheRest) {
    engine::Event<> event;
    Calls calls;
    int a = 0, b = 0;
    event.Subscribe(&a, [&] {
        calls.push_back("a");
        event.Clear();
    });
    event.Subscribe(&b, [&] { calls.push_back("b"); });
    // The first raise runs a, which empties the list before b has its turn. The second raise finds
    // nothing, so a single "a" is the total for both.
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a"}));
}

}  // namespace
