#include "core/CriticalSection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// True when another thread can enter the section right now.
bool freeForOthers(CriticalSection& cs) {
    bool entered = false;
    std::thread t([&] {
        entered = cs.tryEnter();
        if (entered) cs.leave();
    });
    t.join();
    return entered;
}

TEST(CriticalSection, ScopedLockLeavesOnEveryExit) {
    CriticalSection cs;
    {
        ScopedLock lock(cs);
        EXPECT_FALSE(freeForOthers(cs));
    }
    EXPECT_TRUE(freeForOthers(cs));
    try {
        ScopedLock lock(cs);
        throw std::runtime_error("leave anyway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(freeForOthers(cs));
}

TEST(CriticalSection, HolderMayEnterAgain) {
    CriticalSection cs;
    ScopedLock outer(cs);
    {
        ScopedLock inner(cs);  // would dead-lock with a plain mutex
    }
    EXPECT_FALSE(freeForOthers(cs));
}

}  // namespace
