#pragma once
// A dialog delegate and dialog-layout delegate that records what the dialog queue tells it: the
// ids of the dialogs shown and closed, and each closed one's message-box result
// (messageBoxResult: the button pressed, or kMessageBoxClosed). Attached dialogs become children
// of its own root widget, which a test sizes and advances as its screen. Header only: a suite that
// uses it links zs_ui.

#include <vector>

#include "core/DialogDelegate.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/Widget.h"

namespace zs::test {

class DialogRecorder : public DialogDelegate, public DialogLayoutDelegate {
public:
    void dialogDidShow(Dialog* /*dialog*/, int id) override { shown.push_back(id); }
    void dialogDidClose(Dialog* dialog, int id) override {
        closed.push_back(id);
        results.push_back(messageBoxResult(dialog));
    }
    void attachDialog(Dialog* dialog, int /*id*/) override { root.addChild(dialog, 0, true); }
    void detachDialog(Dialog* dialog, int /*id*/) override { root.removeChild(dialog); }

    Widget root{"root"};
    std::vector<int> shown;
    std::vector<int> closed;
    std::vector<int> results;
};

}  // namespace zs::test
