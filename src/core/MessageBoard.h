#pragma once
// Named first-in-first-out queues of texts through which screens hand each other small pieces
// of data across a layout switch. The application owns the one board. Main thread only.

#include <deque>
#include <map>
#include <string>
#include <string_view>

class MessageBoard {
public:
    // The queue that never holds more than one message: a second one replaces the first and is
    // reported to the statistics as an error.
    static constexpr const char* kReactionResultQueue = "REACTION_RESULT";

    // Appends, creating the queue when needed.
    void addMessage(const std::string& queue, const std::string& message);
    // Removes and returns the oldest message; "" when there is none. A queue left empty is removed.
    std::string popMessage(std::string_view queue);
    // Empties the queue, which stays (empty) until the next pop.
    void clearMessages(std::string_view queue);
    bool hasMessages(std::string_view queue) const;
    // Whether the queue exists (it may be empty after clearMessages).
    bool hasQueue(std::string_view queue) const;

private:
    std::map<std::string, std::deque<std::string>, std::less<>> m_queues;
};

// One log line "hh:mm:ss.mmm: function: message" through the kit's log at the given level
// (0 verbose ... 4 fatal). The time is the local time of day; the three digits are the steady
// millisecond counter modulo 1000. The message is cut to 4095 bytes. The module is not printed.
void writeLog(const char* module, const char* function, int level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
