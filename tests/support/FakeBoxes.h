#pragma once
// Message boxes for delegates under test: each dialog made here answers the result it was given.

#include <memory>
#include <vector>

#include "ui/Dialog.h"

namespace zs::test {

// A dialog that is a message box with a result set by the test.
class FakeBox : public Dialog {
public:
    explicit FakeBox(int result) : Dialog("box"), result(result) {}
    bool isMessageBoxDialog() const override { return true; }
    int getResult() const override { return result; }

    int result;
};

// Dialogs the test makes answer the result it gives them.
class FakeBoxes {
public:
    Dialog* box(int result) {
        m_dialogs.push_back(std::make_unique<FakeBox>(result));
        return m_dialogs.back().get();
    }

private:
    std::vector<std::unique_ptr<Dialog>> m_dialogs;
};

}  // namespace zs::test
