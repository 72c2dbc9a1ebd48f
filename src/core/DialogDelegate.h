#pragma once
// Told when a dialog it was given to appears and closes. The dialogs themselves are widgets of the
// interface layer; below it they are only passed around by pointer. Main thread only.

#include <functional>
#include <memory>

class Dialog;  // interface layer; not defined below it
class DialogDelegateRef;

class DialogDelegate {
public:
    DialogDelegate() = default;
    // A copy is another delegate: boxes waiting for the original do not wait for it.
    DialogDelegate(const DialogDelegate&) {}
    DialogDelegate& operator=(const DialogDelegate&) { return *this; }
    // Boxes still waiting for this delegate see it as gone (DialogDelegateRef).
    virtual ~DialogDelegate();
    // dialogId: the number the box was shown with. The dialog is alive for the call only.
    virtual void dialogDidShow(Dialog* /*dialog*/, int /*dialogId*/) {}
    virtual void dialogDidClose(Dialog* /*dialog*/, int /*dialogId*/) {}

    // The program-wide delegate that does nothing, for boxes whose closing needs no handling.
    static DialogDelegate& doNothing();

private:
    friend class DialogDelegateRef;
    // Shared with the refs to this delegate; cleared by the destructor.
    std::shared_ptr<DialogDelegate*> m_alive = std::make_shared<DialogDelegate*>(this);
};

// How a box waiting to be shown (or shown) holds its delegate: it reads null once the delegate is
// destroyed, so the queue can let the box go instead of calling a dead object. Main thread only.
class DialogDelegateRef {
public:
    DialogDelegateRef() = default;
    DialogDelegateRef(DialogDelegate* delegate);  // NOLINT: a box is given its delegate as a pointer
    // The delegate; null when none was given or it is destroyed.
    DialogDelegate* get() const { return m_alive ? *m_alive : nullptr; }
    DialogDelegate* operator->() const { return get(); }
    // A delegate was given and is destroyed since: the box has nobody left to tell.
    bool isGone() const { return m_alive && !*m_alive; }
    friend bool operator==(const DialogDelegateRef& ref, const DialogDelegate* delegate) { return ref.get() == delegate; }

private:
    std::shared_ptr<DialogDelegate*> m_alive;  // null: no delegate was given
};

// Result codes of a message box.
enum MessageBoxResult : int {
    kMessageBoxNone = 0,  // no result yet, or the dialog is no message box
    kMessageBoxLeft = 1,
    kMessageBoxMiddle = 2,
    kMessageBoxRight = 3,
    kMessageBoxClosed = 4,
};

// How the interface layer tells its message boxes and their results, for code below it that waits
// for boxes: handed in at construction (the interface layer's own is ui/Dialog.h's). Code in or
// above the interface layer asks the dialog itself (ui/Dialog.h).
struct MessageBoxQuery {
    std::function<bool(const Dialog*)> isMessageBox;
    std::function<int(const Dialog*)> result;
};
// Whether the query counts the dialog as a message box; false for a null query, dialog or function.
bool isMessageBox(const MessageBoxQuery* query, const Dialog* dialog);
// The result of a message box; kMessageBoxNone without a query, for a null dialog or one that is
// no message box.
int messageBoxResult(const MessageBoxQuery* query, const Dialog* dialog);
