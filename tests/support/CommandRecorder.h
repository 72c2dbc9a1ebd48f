#pragma once
// A command handler that records every command it is sent as one line: the name, then its
// parameters after a space, joined by the separator (" " unless given). Answers every command with
// `answer` (handled unless a test says otherwise). Register it under a handler name as any handler,
// or name the handler at construction: it is then registered under that name while it lives and,
// with prefixed, each line begins "<handler>:". It leaves the registry when destroyed
// (CommandHandler's base sees to it). Header only: a suite that uses it links zs_core.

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

    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override {
        std::string line = m_prefix + name;
        for (std::size_t i = 0; i < params.size(); ++i) line += (i ? m_separator : std::string(" ")) + params[i];
        lines.push_back(line);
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
};

}  // namespace zs::test
