#pragma once
// A dialog delegate and dialog-layout delegate that records what the dialog queue tells it: the
// ids of the dialogs shown and closed, and each closed one's message-box result
// (messageBoxResult: the button pressed, or kMessageBoxClosed). Attached dialogs become children
// of its own root widget, which a test sizes and advances as its screen. A test that checks the
// order across several receivers hands it a journal: each call is then also appended there as
// "<shown|closed|attach|detach> <dialog name> <id>". Header only: a suite that uses it links zs_ui.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/Widget.h"

namespace zs::test {

class DialogRecorder : public DialogDelegate, public DialogLayoutDelegate {
public:
    void dialogDidShow(Dialog* dialog, int id) override {
        shown.push_back(id);
        note("shown", dialog, id);
    }
    void dialogDidClose(Dialog* dialog, int id) override {
        closed.push_back(id);
        results.push_back(messageBoxResult(dialog));
        note("closed", dialog, id);
    }
    void attachDialog(Dialog* dialog, int id) override {
        note("attach", dialog, id);
        root.addChild(dialog, 0, true);
    }
    void detachDialog(Dialog* dialog, int id) override {
        note("detach", dialog, id);
        root.removeChild(dialog);
    }

    // Each call from now on is also appended to the journal (not owned; it outlives the recorder).
    void alsoWriteTo(std::vector<std::string>& journal) { m_journal = &journal; }

    Widget root{"root"};
    std::vector<int> shown;
    std::vector<int> closed;
    std::vector<int> results;

private:
    void note(const char* what, Dialog* dialog, int id) {
        if (!m_journal) return;
        m_journal->push_back(std::string(what) + " " + (dialog ? dialog->getName() : "null") + " " + std::to_string(id));
    }

    std::vector<std::string>* m_journal = nullptr;  // not owned
};

}  // namespace zs::test
