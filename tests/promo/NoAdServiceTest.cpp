// The program's advertising service without advertisements, and the scripted one the tests use in
// its place: both answer the presence question for the placement asked, the first never at once.
#include "promo/NoAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "ScriptedAdService.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "progress/AdHintListener.h"

namespace {

// "placement:flag" of each presence answer, "return <what>" of a glow return, else the name.
std::string describeAnswer(Event& e) {
    // The parameter is a pointer to the sender's record, so its text is taken out while the event
    // is being handled.
    if (e.name == kEventAdPresenceResponse) {
        const auto* r = eventParamAs<const AdPresenceRequest>(e.param2);
        return r->name + ":" + (r->flag ? "1" : "0");
    }
    if (e.name == kEventAdGlowReturn) return "return " + *eventParamAs<const std::string>(e.param2);
    return e.name;
}

// Records four kinds of event in order of arrival, so one list shows both the answers and their
// sequence.
struct Answers : zs::test::EventRecorder {
    Answers()
        : EventRecorder({kEventAdPresenceResponse, kEventAdChestResultFail, kEventAdChestResultOk, kEventAdGlowReturn},
                        describeAnswer) {}
};

void ask(const std::string& placement) {
    // The request lives on this stack frame and is gone when ask returns; a service that answers
    // later has to keep the placement name itself.
    AdPresenceRequest request = makeAdPresenceRequest(placement, false);
    sendNamedEvent(kEventAdPresenceRequest, 0, toEventParam(&request));
}

TEST(NoAdService, AnswersEveryQuestionNotAvailableOnTheNextFrame) {
    // Declared before the service, which refers to it, so the queue is destroyed after it.
    MainThreadQueue queue;
    NoAdService service(queue);
    Answers answers;
    {
        // The asker's record is gone before the answer comes.
        ask("glow");
        ask("2");
    }
    sendNamedEvent(kEventAdChestClicked, 0, 0);
    EXPECT_TRUE(answers.lines.empty()) << "nothing at once";
    queue.runPending();
    // The chest click goes through the same queue, so its failure comes after the two presence
    // answers, in the order of asking.
    EXPECT_EQ(answers.lines, (std::vector<std::string>{"glow:0", "2:0", kEventAdChestResultFail}));
}

TEST(NoAdService, AnswersQueuedBeforeItWentAreDropped) {
    MainThreadQueue queue;
    Answers answers;
    {
        // The service ends with its answer still queued, while the recorder outside the block
        // would note a late one. Running the queue must produce nothing.
        NoAdService service(queue);
        ask("glow");
    }
    queue.runPending();
    EXPECT_TRUE(answers.lines.empty());
}

TEST(ScriptedAdService, AnswersAvailableAndReturnsTheWatchedAdvertisements) {
    zs::test::ScriptedAdService ads;
    Answers answers;
    ask("glow");
    // The string comes back unchanged in the glow return, with the part after the colon.
    std::string glow = "glow:3";
    sendNamedEvent(kEventAdGlowClicked, 0, toEventParam(&glow));
    sendNamedEvent(kEventAdChestClicked, 0, 0);
    // The flags take effect for the questions and clicks that follow; the answers already recorded
    // came at once. A failed chest click still counts, hence 2 below.
    ads.available = false;
    ads.chestSucceeds = false;
    ask("chest");
    sendNamedEvent(kEventAdChestClicked, 0, 0);
    EXPECT_EQ(answers.lines, (std::vector<std::string>{"glow:1", "return glow:3", kEventAdChestResultOk, "chest:0",
                                                      kEventAdChestResultFail}));
    EXPECT_EQ(ads.glowClicks, std::vector<std::string>{"glow:3"});
    EXPECT_EQ(ads.chestClicks, 2);
}

TEST(ScriptedAdService, DeferredAnswersWaitForDelivery) {
    zs::test::ScriptedAdService ads(true);
    Answers answers;
    ask("glow");
    EXPECT_TRUE(answers.lines.empty());
    // The question is held, not lost: deliver sends the answer that was pending.
    EXPECT_EQ(ads.pendingCount(), 1u);
    ads.deliver();
    EXPECT_EQ(answers.lines, std::vector<std::string>{"glow:1"});
}

}  // namespace
