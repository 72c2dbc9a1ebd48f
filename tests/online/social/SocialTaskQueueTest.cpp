/*
 * Runs social tasks one at a time and finds their handlers by network name. A handler passed to
 * run() belongs to the queue from then on: it is executed at once if the queue is idle and waits
 * its turn otherwise. When it ends its task, the queue deletes it and starts the next one before
 * that call returns. The test handlers write their execution and destruction to one log, so the
 * tests compare the exact order of events.
 */
#include "online/social/SocialTaskQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Factory.h"
#include "online/social/SocialHandler.h"
#include "online/social/SocialNetworks.h"

namespace {

// Global because a handler logs from its destructor and knows nothing of the fixture. It has no
// lock, so a test that ends a task on another thread must join that thread before reading the log.
std::vector<std::string>* g_log = nullptr;  // what the handlers did, in order

void note(const std::string& what) {
    if (g_log) g_log->push_back(what);
}

// Holds its task until the test ends it; records execute and its destruction.
class HeldHandler : public SocialHandler {
public:
    ~HeldHandler() override { note("deleted " + m_request.tag); }
    void execute() override {
        note("execute " + m_request.tag);
        // This has to come last: the base ends the task, which deletes this handler before the
        // call returns, so no member may be touched afterwards.
        if (m_request.action == "unknown") SocialHandler::execute();  // the base ends it at once
    }
    // Lets a test decide when the task finishes. For a handler the queue owns, the pointer is dead
    // once this returns.
    void end() { endTask(); }
    bool isConnected() override { return m_request.tag == "connected"; }
    std::string getUserId() override { return "1234"; }
};

// The caller owns the new handler until it is passed to run(), which takes it over.
HeldHandler* held(const std::string& tag, const std::string& action = "share") {
    auto* h = new HeldHandler;
    ShareData request("facebook", "text");
    request.action = action;
    request.tag = tag;
    h->setRequest(request, nullptr);
    return h;
}

class SocialQueueTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        // Emptied while the log is still set, so that handlers destroyed here have somewhere to
        // write.
        queue.clear();
        g_log = nullptr;
    }
    std::vector<std::string> log;
    SocialTaskQueue queue;
};

}  // namespace

TEST_F(SocialQueueTest, AnIdleQueueRunsAtOnceAndTheRestWaitInOrder) {
    HeldHandler* first = held("a");
    queue.run(first);
    EXPECT_EQ(log, (std::vector<std::string>{"execute a"}));  // before run returned
    HeldHandler* second = held("b");
    HeldHandler* third = held("c");
    queue.run(second);
    queue.run(third);
    EXPECT_EQ(queue.current(), first);
    // The running task is not counted as waiting: three were given, one runs and two wait.
    EXPECT_EQ(queue.waitingCount(), 2u);
    first->end();
    EXPECT_EQ(queue.current(), second);
    second->end();
    third->end();
    EXPECT_EQ(log, (std::vector<std::string>{"execute a", "deleted a", "execute b", "deleted b", "execute c",
                                             "deleted c"}));
    EXPECT_EQ(queue.current(), nullptr);
}

TEST_F(SocialQueueTest, AnUnknownActionEndsAtOnceAndTheNextStartsInThatCall) {
    HeldHandler* first = held("a");
    queue.run(first);
    queue.run(held("quick", "unknown"));
    HeldHandler* last = held("c");
    queue.run(last);
    // One call does all of this: it deletes a, runs and deletes quick, and leaves c running. The
    // queue must therefore cope with a task that ends while it is still being started.
    first->end();
    // the quick one ended inside its execute, which started the next one in the same call chain
    EXPECT_EQ(log, (std::vector<std::string>{"execute a", "deleted a", "execute quick", "deleted quick",
                                             "execute c"}));
    EXPECT_EQ(queue.current(), last);
}

TEST_F(SocialQueueTest, TheNextTaskStartsOnTheThreadThatEndedThePreviousOne) {
    HeldHandler* first = held("a");
    queue.run(first);
    queue.run(held("b"));
    std::thread::id startedOn;
    std::thread worker([&] {
        first->end();
        startedOn = std::this_thread::get_id();
    });
    // Read before join(), because a joined thread object no longer has an id.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(startedOn, workerId);
    EXPECT_EQ(log.back(), "execute b");
}

TEST_F(SocialQueueTest, ATaskEndsOnceAndAHandlerTheQueueNeverTookIsLeftToItsMaker) {
    // This handler lives on the stack, so a delete by the queue would be invalid. The empty log
    // shows it was neither run nor destroyed; its own destructor logs only after the checks.
    HeldHandler own;
    own.setQueue(&queue);
    own.end();  // not the queue's: logged, not deleted
    EXPECT_EQ(log, std::vector<std::string>{});
    queue.run(nullptr);
    EXPECT_EQ(queue.current(), nullptr);
}

namespace {

im::FactoryObject* makeHeld() { return new HeldHandler; }
// Makes an object that is not a social handler, for a name that is registered but has the wrong
// type.
im::FactoryObject* makeOther() { return new im::FactoryObject; }

class SocialNetworksTest : public SocialQueueTest {
protected:
    void SetUp() override {
        // The base has to run too, as it is what connects the log.
        SocialQueueTest::SetUp();
        // the process-wide registry: the operations by name make their handlers there
        Factory::instance().registerClass("testnet", makeHeld);
        Factory::instance().registerClass("notahandler", makeOther);
    }
};

}  // namespace

TEST_F(SocialNetworksTest, OperationsByNameMatchWithoutCaseAndUnknownNetworksDoNothing) {
    int calls = 0;
    SocialCallback count = [&](ShareData*, std::int32_t, const std::string*) { ++calls; };
    // A registered name of the wrong type counts as unknown, just like the others. Neither
    // connecting nor sharing may occupy the queue or call back, so a caller gets no sign that
    // nothing happened.
    for (const char* unknown : {"twitter", "googleplus", "ms_share", "", "notahandler"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(createSocialHandler(unknown), nullptr);
        socialConnect(unknown, queue, count);
        socialRun(ShareData(unknown, "text"), queue, count);
        EXPECT_EQ(queue.current(), nullptr);
        EXPECT_FALSE(socialIsConnected(unknown));
        EXPECT_EQ(socialGetUserId(unknown), "");
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log, std::vector<std::string>{});

    EXPECT_NE(createSocialHandler("TestNet"), nullptr);
    EXPECT_EQ(socialGetUserId("TESTNET"), "1234");
    // The handler does not end its task by itself, so it is still current and its request can be
    // read. The network name keeps the caller's spelling although it was registered in lower case.
    socialConnect("TestNet", queue, count);
    ASSERT_NE(queue.current(), nullptr);
    EXPECT_EQ(queue.current()->request().network, "TestNet");
    EXPECT_EQ(queue.current()->request().action, "connect");
    EXPECT_EQ(queue.current()->request().text, "");
}

TEST(ShareData, ConstructorsFillTheirFieldsAndTheRestStaysEmpty) {
    const ShareData full("facebook", "t", "i", "l");
    EXPECT_EQ(full.action, "share");
    EXPECT_EQ(full.link, "l");
    // Joining the two strings checks both at once, as the sum is empty only if each part is.
    EXPECT_EQ(full.value + full.tag, "");
    const ShareData text("twitter", "t");
    EXPECT_EQ(text.action, "share");
    EXPECT_EQ(text.image + text.link, "");
    // A network name alone means disconnect, whereas adding a text makes it a share.
    const ShareData gone("facebook");
    EXPECT_EQ(gone.action, "disconnect");
    EXPECT_EQ(gone.text, "");
}
