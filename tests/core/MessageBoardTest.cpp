/*
 * Checks a board of named first-in, first-out text queues, and the layout and filtering of log
 * lines. Popping the last message removes its queue, and one queue name is special: it keeps a
 * single message and reports each replacement as a statistics event, which the listeners here
 * record or interfere with. The log tests capture the output, and the layout test sets a fake
 * clock, so that lines can be compared exactly.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/MessageBoard.h"

namespace {

// Each statistics line as "<first text>|<second text>".
struct StatListener : zs::test::EventRecorder {
    StatListener()
        : EventRecorder({kEventCommonSendStatCstring}, [](Event& event) {
              return std::string(eventParamAs<const char>(event.param1)) + "|" + eventParamAs<const char>(event.param2);
          }) {}
};

TEST(MessageBoard, QueueIsFirstInFirstOutAndVanishesWhenEmptied) {
    MessageBoard board;
    board.addMessage("q", "a");
    board.addMessage("q", "b");
    EXPECT_EQ(board.popMessage("q"), "a");
    EXPECT_TRUE(board.hasMessages("q"));
    EXPECT_EQ(board.popMessage("q"), "b");
    EXPECT_FALSE(board.hasQueue("q"));
    EXPECT_FALSE(board.hasMessages("q"));
    EXPECT_EQ(board.popMessage("q"), "");
}

TEST(MessageBoard, PoppingAnUnknownQueueCreatesNothing) {
    MessageBoard board;
    EXPECT_EQ(board.popMessage("never"), "");
    EXPECT_FALSE(board.hasQueue("never"));
}

TEST(MessageBoard, ClearedQueueStaysEmptyUntilNextPop) {
    MessageBoard board;
    board.addMessage("q", "a");
    board.clearMessages("q");
    // Clearing empties the queue but keeps its name known; the next pop gives an empty string and
    // removes the queue.
    EXPECT_TRUE(board.hasQueue("q"));
    EXPECT_FALSE(board.hasMessages("q"));
    EXPECT_EQ(board.popMessage("q"), "");
    EXPECT_FALSE(board.hasQueue("q"));
    board.clearMessages("other");
    EXPECT_FALSE(board.hasQueue("other"));
}

TEST(MessageBoard, ReactionResultHoldsOneMessageAndReportsTheSecond) {
    struct Case {
        const char* queue;
        std::vector<std::string> added;
        std::vector<std::string> popped;
        std::size_t statErrors;
    };
    // Each message after the first replaces the one held and sends one report, so 1, 2, 3 leaves 3
    // and two reports. The name is matched with case, so the lower-case queue keeps both messages.
    const Case cases[] = {
        {"REACTION_RESULT", {"first"}, {"first"}, 0},
        {"REACTION_RESULT", {"first", "second"}, {"second"}, 1},
        {"REACTION_RESULT", {"1", "2", "3"}, {"3"}, 2},
        {"REACTION_ELEMENTS", {"first", "second"}, {"first", "second"}, 0},
        {"reaction_result", {"first", "second"}, {"first", "second"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " with " + std::to_string(c.added.size()) + " messages");
        MessageBoard board;
        StatListener stats;
        for (const auto& m : c.added) board.addMessage(c.queue, m);
        std::vector<std::string> popped;
        while (board.hasMessages(c.queue)) popped.push_back(board.popMessage(c.queue));
        EXPECT_EQ(popped, c.popped);
        ASSERT_EQ(stats.lines.size(), c.statErrors);
        for (const auto& line : stats.lines) EXPECT_EQ(line, "STAT_ERROR|addMessage(REACTION_RESULT)");
    }
}

TEST(MessageBoard, ReactionResultStaysSingleWhenTheStatListenerTakesItsMessage) {
    MessageBoard board;
    struct Meddler : EventListener {
        MessageBoard* board = nullptr;
        Meddler() { EventManager::instance().addListener(kEventCommonSendStatCstring, this); }
        bool onEvent(Event*) override {
            taken = board->popMessage("REACTION_RESULT");  // removes the queue while it is being written
            return false;
        }
        std::string taken;
    } meddler;
    meddler.board = &board;
    board.addMessage("REACTION_RESULT", "first");
    // The report goes out during this call, and the listener pops the first message, which deletes
    // the queue. A reference to the queue taken before the event would dangle by the time the new
    // message is stored.
    board.addMessage("REACTION_RESULT", "second");
    EXPECT_EQ(meddler.taken, "first");
    EXPECT_EQ(board.popMessage("REACTION_RESULT"), "second");
    EXPECT_FALSE(board.hasMessages("REACTION_RESULT"));
}

// Wall seconds at which the local time of day is hh:mm:ss (today, whatever the time zone).
std::int64_t localWallSeconds(int hour, int minute, int second) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so month 5 is June.
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 5;
    tm.tm_mday = 15;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out daylight saving itself; a wrong fixed value could
    // shift the hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::string afterLevel(const std::string& line, const std::string& prefix) {
    auto at = line.find(prefix);
    // A missing prefix yields a text quoting the whole line, so the failed comparison shows what
    // was logged.
    return at == std::string::npos ? "<no " + prefix + "in: " + line + ">" : line.substr(at + prefix.size());
}

TEST(WriteLog, LineHasLocalTimeCounterMillisFunctionAndMessage) {
    zs::test::FakeClock clock;
    clock.setWallSeconds(localWallSeconds(14, 3, 7));
    // Only the last three digits, 789, reach the log line; the rest of the time stamp comes from
    // the wall clock.
    clock.setMonotonicMillis(123456789);
    zs::test::LogCapture log;
    writeLog("InAppHandler", "InAppHandlerBonusPack::handle", 3, "Asking for info for name %s", "mana200");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(afterLevel(log.lines()[0], "OF_ERROR: "),
              "14:03:07.789: InAppHandlerBonusPack::handle: Asking for info for name mana200");
    EXPECT_FALSE(log.contains("InAppHandler:"));
}

TEST(WriteLog, LevelsBelowTheKitsLevelAreDroppedAndLongMessagesCut) {
    zs::test::FakeClock clock;
    zs::test::LogCapture log;
    ofSetLogLevel(OF_LOG_WARNING);
    writeLog("M", "f", 1, "quiet");
    EXPECT_TRUE(log.lines().empty());
    const std::string longText(5000, 'x');
    writeLog("M", "f", 2, "%s", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string message = afterLevel(log.lines()[0], "OF_WARNING: ");
    // The time stamp holds no letters, so the first match is the function name, and +3 skips past
    // it; the 5000 characters come out as 4095.
    EXPECT_EQ(message.substr(message.find("f: ") + 3), std::string(4095, 'x'));
}

}  // namespace
