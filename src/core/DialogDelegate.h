#pragma once
// Told when a dialog it was given to appears and closes. The dialogs themselves are widgets of the
// interface layer; below it they are only passed around by pointer. Main thread only.

#include <functional>

class Dialog;  // interface layer; not defined below it

class DialogDelegate {
public:
    virtual ~DialogDelegate() = default;
    // dialogId: the number the box was shown with. The dialog is alive for the call only.
    virtual void dialogDidShow(Dialog* /*dialog*/, int /*dialogId*/) {}
    virtual void dialogDidClose(Dialog* /*dialog*/, int /*dialogId*/) {}

    // The program-wide delegate that does nothing, for boxes whose closing needs no handling.
    static DialogDelegate& doNothing();
};

// Result codes of a message box.
enum MessageBoxResult : int {
    kMessageBoxNone = 0,  // no result yet, or the dialog is no message box
    kMessageBoxLeft = 1,
    kMessageBoxMiddle = 2,
    kMessageBoxRight = 3,
    kMessageBoxClosed = 4,
};

// The result of a message box; kMessageBoxNone for a null dialog or one that is no message box.
// The interface layer installs the query that knows its dialogs (Installed<MessageBoxQuery>);
// until then every dialog answers kMessageBoxNone.
int messageBoxResult(const Dialog* dialog);
// Whether the dialog is a message box (the installed query answers a result for it, see above).
bool isMessageBox(const Dialog* dialog);
struct MessageBoxQuery {
    std::function<bool(const Dialog*)> isMessageBox;
    std::function<int(const Dialog*)> result;
};
