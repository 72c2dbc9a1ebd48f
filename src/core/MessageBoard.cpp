/*
 * Keeps messages in a map of named deques and, separately, formats log lines. Taking the last
 * message erases its queue, while clearing leaves an empty entry, so a queue can exist without
 * holding messages. The lookups use find, so asking about an unknown queue never creates one.
 */
#include "core/MessageBoard.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/Event.h"
#include "core/EventNames.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"

void MessageBoard::addMessage(const std::string& queue, const std::string& message) {
    auto& messages = m_queues[queue];
    if (queue == kReactionResultQueue && !messages.empty()) {
        static const char kStatName[] = "STAT_ERROR";
        static const char kStatValue[] = "addMessage(REACTION_RESULT)";
        // The event goes out while the old message is still in place. A listener that pops it
        // erases the map entry, which would leave the reference taken above dangling.
        sendNamedEvent(kEventCommonSendStatCstring, toEventParam(kStatName), toEventParam(kStatValue));
        // a listener may have touched the board: look the queue up again
        auto& again = m_queues[queue];
        again.clear();
        again.push_back(message);
        return;
    }
    messages.push_back(message);
}

std::string MessageBoard::popMessage(std::string_view queue) {
    auto it = m_queues.find(queue);
    if (it == m_queues.end()) return {};
    std::string message;
    if (!it->second.empty()) {
        message = std::move(it->second.front());
        it->second.pop_front();
    }
    // Also removes a queue that clearMessages had left empty; that pop returns the empty text.
    if (it->second.empty()) m_queues.erase(it);
    return message;
}

void MessageBoard::clearMessages(std::string_view queue) {
    auto it = m_queues.find(queue);
    if (it != m_queues.end()) it->second.clear();
}

bool MessageBoard::hasMessages(std::string_view queue) const {
    auto it = m_queues.find(queue);
    return it != m_queues.end() && !it->second.empty();
}

bool MessageBoard::hasQueue(std::string_view queue) const { return m_queues.find(queue) != m_queues.end(); }

void writeLog(const char* /*module*/, const char* function, int level, const char* format, ...) {
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format ? format : "", args);
    va_end(args);

    const host::TimeOfDay now = host::localTimeOf(host::clock().wallSeconds());
    // Comes from another clock than the seconds, so it does not turn over with them: a counter of
    // 123456 prints as 456 whatever the wall clock shows.
    const unsigned long millis = static_cast<unsigned long>(host::clock().monotonicMillis() % 1000);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03lu: ", now.hour, now.minute, now.second, millis);
    std::string line = stamp;
    line += function ? function : "";
    line += ": ";
    line += message;
    ofLog(level, line);
}
