/*
 * Checks that the count of live threads rises on start and falls once a stopped thread has been
 * waited for.
 */
#include "kit/ofxThread.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct Spinner : ofxThread {
    void threadedFunction() override {
        while (isThreadRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops and joins here, while the Spinner part still exists, because the running thread is
    // inside its threadedFunction.
    ~Spinner() override {
        stopThread();
        waitForThread();
    }
};

}  // namespace

TEST(ofxThread, LiveThreadsCountsThreadsUntilTheirFunctionReturns) {
    int before = ofxThread::liveThreads();
    Spinner a, b;
    a.startThread();
    b.startThread();
    EXPECT_EQ(ofxThread::liveThreads(), before + 2);
    a.stopThread();
    a.waitForThread();
    EXPECT_EQ(ofxThread::liveThreads(), before + 1);
    b.stopThread();
    b.waitForThread();
    EXPECT_EQ(ofxThread::liveThreads(), before);
}
