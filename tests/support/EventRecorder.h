#pragma once
// Listens to the named bus events and records each one delivered: its name, its two parameters
// and a line of text (the name, or what the test's describer makes of the event while it is
// delivered; payload pointers are valid only then). Never consumes. Leaves the bus when destroyed.
// Header only: a suite that uses it links zs_core.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Event.h"

namespace zs::test {

class EventRecorder : public EventListener {
public:
    struct Record {
        std::string name;
        EventParam param1;
        EventParam param2;
    };
    using Describer = std::function<std::string(Event&)>;

    explicit EventRecorder(std::initializer_list<const char*> names = {}, Describer describe = {})
        : m_describe(std::move(describe)) {
        for (const char* name : names) listen(name);
    }
    ~EventRecorder() override {
        if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void listen(const std::string& name) { EventManager::instance().addListener(name, this); }

    bool onEvent(Event* event) override {
        records.push_back({event->name, event->param1, event->param2});
        lines.push_back(m_describe ? m_describe(*event) : event->name);
        return false;
    }

    int count() const { return static_cast<int>(records.size()); }
    // The first parameter (the sender) of each record, oldest first.
    std::vector<EventParam> senders() const {
        std::vector<EventParam> out;
        for (const Record& r : records) out.push_back(r.param1);
        return out;
    }
    // The lines recorded so far, oldest first; the recorder starts empty again.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines);
        records.clear();
        return out;
    }

    std::vector<Record> records;
    std::vector<std::string> lines;

private:
    Describer m_describe;
};

}  // namespace zs::test
