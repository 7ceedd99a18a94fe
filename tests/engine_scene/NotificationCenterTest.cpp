// Named notifications: delivery in order of addition, replacement, and removal while posting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NotificationCenter.h"

using engine::NotificationCenter;

namespace {

// The call-backs capture the fixture, so tear-down removes all three owners' observers before it
// is destroyed. The exact getObserverCount() checks also need this, since anything left behind
// would be counted in the next test.
class Notifications : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const void* owner : {ownerA(), ownerB(), ownerC()}) center()->removeAllObservers(owner);
    }
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    const void* ownerA() { return &a_; }
    const void* ownerB() { return &b_; }
    const void* ownerC() { return &c_; }
    std::vector<std::string> calls;

private:
    // Only the addresses serve, as three distinct owner keys; the values are not read.
    int a_ = 0, b_ = 0, c_ = 0;
};

} // namespace

TEST_F(Notifications, ObserversOfTheNameAreCalledInOrderAndOthersAreNot)
{
    center()->addObserver(ownerA(), "event_come_to_foreground", [this](engine::Ref*) { calls.push_back("a"); });
    center()->addObserver(ownerB(), "event_come_to_foreground", [this](engine::Ref*) { calls.push_back("b"); });
    center()->addObserver(ownerC(), "other", [this](engine::Ref*) { calls.push_back("c"); });
    // The same owner and name again replaces the call-back instead of adding one.
    center()->addObserver(ownerA(), "event_come_to_foreground", [this](engine::Ref*) { calls.push_back("a2"); });
    center()->postNotification("event_come_to_foreground");
    // "a2" stands before "b" because a replacement keeps the place of the first addition. The
    // count is 3, not 4: "a2", "b" and the one under "other".
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
    EXPECT_EQ(center()->getObserverCount(), 3);
}

TEST_F(Notifications, RemovalAndAdditionWhilePostingAreSafe)
{
    // The first observer removes itself and the second, and adds a third.
    center()->addObserver(ownerA(), "n", [this](engine::Ref*) {
        calls.push_back("a");
        // The call-back goes on using its captured fixture pointer after removing its own
        // registration, so it has to stay alive until it returns.
        center()->removeObserver(ownerA(), "n");
        center()->removeAllObservers(ownerB());
        center()->addObserver(ownerC(), "n", [this](engine::Ref*) { calls.push_back("c"); });
    });
    center()->addObserver(ownerB(), "n", [this](engine::Ref*) { calls.push_back("b"); });
    center()->postNotification("n");
    // The second observer is gone before its turn, and the third, added during this post, waits
    // for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(center()->getObserverCount(), 1);
}
