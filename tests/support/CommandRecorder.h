#pragma once
// A command handler that records every command it is sent as one line: the name, then its
// parameters after a space, joined by the separator (" " unless given). Answers every command with
// `answer` (handled unless a test says otherwise). Register it under a handler name as any handler,
// or name the handler at construction: it is then registered under that name while it lives and,
// with prefixed, each line begins "<handler>:". It leaves the registry when destroyed
// (CommandHandler's base sees to it). A test that checks the order across several receivers hands
// each recorder one journal: every line is then also appended there, after the journal's prefix.
// Header only: a suite that uses it links zs_core.

#include <string>
#include <utility>
#include <vector>

#include "core/Command.h"

namespace zs::test {

class CommandRecorder : public CommandHandler {
public:
    explicit CommandRecorder(std::string separator = " ") : m_separator(std::move(separator)) {}
    CommandRecorder(std::string separator, const std::string& handler, bool prefixed = false)
        : m_separator(std::move(separator)), m_prefix(prefixed ? handler + ":" : std::string()) {
        CommandRegistry::instance().registerHandler(handler, this);
    }

    // Each line from now on is also appended to the journal (not owned; it outlives the recorder).
    void alsoWriteTo(std::vector<std::string>& journal, std::string prefix = {}) {
        m_journal = &journal;
        m_journalPrefix = std::move(prefix);
    }

    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override {
        std::string line = m_prefix + name;
        for (std::size_t i = 0; i < params.size(); ++i) line += (i ? m_separator : std::string(" ")) + params[i];
        if (m_journal) m_journal->push_back(m_journalPrefix + line);
        lines.push_back(std::move(line));
        return answer;
    }

    // The lines recorded so far, oldest first; the recorder starts empty again.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    std::vector<std::string> lines;
    bool answer = true;

private:
    std::string m_separator;
    std::string m_prefix;
    std::vector<std::string>* m_journal = nullptr;  // not owned
    std::string m_journalPrefix;
};

}  // namespace zs::test
