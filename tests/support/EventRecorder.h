#pragma once
// Listens to the named bus events and records each one delivered: its name, its two parameters
// and a line of text (the name, or what the test's describer makes of the event while it is
// delivered; payload pointers are valid only then). Never consumes. Leaves the bus when destroyed.
// A test that checks the order across several receivers hands each recorder one journal: every line
// is then also appended there, after the recorder's prefix. Header only: a suite that uses it links
// zs_core.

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

    // Each line from now on is also appended to the journal (not owned; it outlives the recorder).
    void alsoWriteTo(std::vector<std::string>& journal, std::string prefix = {}) {
        m_journal = &journal;
        m_journalPrefix = std::move(prefix);
    }

    bool onEvent(Event* event) override {
        records.push_back({event->name, event->param1, event->param2});
        lines.push_back(m_describe ? m_describe(*event) : event->name);
        if (m_journal) m_journal->push_back(m_journalPrefix + lines.back());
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
    std::vector<std::string>* m_journal = nullptr;  // not owned
    std::string m_journalPrefix;
};

}  // namespace zs::test
