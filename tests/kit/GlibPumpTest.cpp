#include "kit/GlibPump.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

struct Counter {
    int calls = 0;
    int sleepMs = 0;
};

gboolean countOnce(gpointer data) {
    ++static_cast<Counter*>(data)->calls;
    return G_SOURCE_REMOVE;
}

gboolean countForever(gpointer data) {
    auto* c = static_cast<Counter*>(data);
    ++c->calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(c->sleepMs));
    return G_SOURCE_CONTINUE;
}

// Drops whatever a test left in the default context.
void drain() {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

}  // namespace

TEST(GlibPump, DispatchesEveryPendingEventAndReturnsWithoutWaiting) {
    drain();
    Counter counter;
    for (int i = 0; i < 3; ++i) g_idle_add(countOnce, &counter);
    // a timer not yet due is not waited for
    Counter later;
    const guint timer = g_timeout_add(10000, countOnce, &later);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_GE(kit::pumpGlibMainContext(5), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(later.calls, 0);
    g_source_remove(timer);
    EXPECT_EQ(kit::pumpGlibMainContext(5), 0);  // nothing pending
}

TEST(GlibPump, StopsAtItsTimeSliceWhileEventsKeepComing) {
    drain();
    Counter counter;
    counter.sleepMs = 1;
    const guint source = g_idle_add(countForever, &counter);
    const auto start = std::chrono::steady_clock::now();
    kit::pumpGlibMainContext(5);
    const auto spent = std::chrono::steady_clock::now() - start;
    g_source_remove(source);
    EXPECT_GE(counter.calls, 1);
    // about 5 ms; the cap is a hang guard for a busy machine
    EXPECT_LT(spent, std::chrono::seconds(2));
    EXPECT_LT(counter.calls, 2000);
}

TEST(GlibPump, NoTimeSliceDispatchesNothing) {
    drain();
    Counter counter;
    g_idle_add(countOnce, &counter);
    EXPECT_EQ(kit::pumpGlibMainContext(0), 0);
    EXPECT_EQ(counter.calls, 0);
    drain();
    EXPECT_EQ(counter.calls, 1);
}

TEST(GlibPump, ContextOwnedByAnotherThreadIsLeftAlone) {
    drain();
    Counter counter;
    g_idle_add(countOnce, &counter);
    std::promise<bool> acquired;
    std::promise<void> pumped;
    std::thread owner([&] {
        acquired.set_value(g_main_context_acquire(g_main_context_default()));
        pumped.get_future().wait();
        g_main_context_release(g_main_context_default());
    });
    ASSERT_TRUE(acquired.get_future().get());
    EXPECT_EQ(kit::pumpGlibMainContext(5), 0);
    pumped.set_value();
    owner.join();
    EXPECT_EQ(counter.calls, 0);
    drain();
    EXPECT_EQ(counter.calls, 1);
}
