#pragma once
// A command handler that records every command it is sent as one line: the name, then its
// parameters after a space, joined by the separator (" " unless given). Answers every command as
// handled. Register it under a handler name as any handler; it leaves the registry when destroyed
// (CommandHandler's base sees to it). Header only: a suite that uses it links zs_core.

#include <string>
#include <utility>
#include <vector>

#include "core/Command.h"

namespace zs::test {

class CommandRecorder : public CommandHandler {
public:
    explicit CommandRecorder(std::string separator = " ") : m_separator(std::move(separator)) {}

    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override {
        std::string line = name;
        for (std::size_t i = 0; i < params.size(); ++i) line += (i ? m_separator : std::string(" ")) + params[i];
        lines.push_back(line);
        return true;
    }

    std::vector<std::string> lines;

private:
    std::string m_separator;
};

}  // namespace zs::test
