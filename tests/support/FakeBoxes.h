#pragma once
// Message boxes for delegates under test: each dialog made here answers the result it was given
// (the program's message-box query, installed while the object lives).

#include <map>
#include <memory>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Installed.h"
#include "ui/Dialog.h"

namespace zs::test {

// Dialogs the test makes answer the result it gives them.
class FakeBoxes {
public:
    FakeBoxes() {
        m_query.isMessageBox = [this](const Dialog* d) { return m_results.count(d) != 0; };
        m_query.result = [this](const Dialog* d) {
            auto it = m_results.find(d);
            return it == m_results.end() ? 0 : it->second;
        };
    }
    Dialog* box(int result) {
        m_dialogs.push_back(std::make_unique<Dialog>("box"));
        m_results[m_dialogs.back().get()] = result;
        return m_dialogs.back().get();
    }

private:
    MessageBoxQuery m_query;
    std::map<const Dialog*, int> m_results;
    std::vector<std::unique_ptr<Dialog>> m_dialogs;
    Installed<MessageBoxQuery>::Scope m_installed{&m_query};
};

}  // namespace zs::test
