#pragma once
// Shows dialogs one at a time. Requests wait in order; the queue tells a layout delegate to attach
// and detach each dialog, tells its dialog delegate when it has shown and closed, and moves on
// only when the previous dialog's dismiss animation has finished: the next dialog is attached
// before the previous one is detached, in the same frame. Dialogs are never owned or deleted
// here. enqueue may be called from any thread; everything else runs on the main thread.

#include <deque>
#include <memory>

#include "core/CriticalSection.h"
#include "core/DialogDelegate.h"
#include "core/IUpdatable.h"

class Dialog;
class WidgetHost;

// Hosts the dialogs of a queue: adds each as a child and removes it again without deleting it.
class DialogLayoutDelegate {
public:
    virtual ~DialogLayoutDelegate() = default;
    virtual void attachDialog(Dialog* /*dialog*/, int /*dialogId*/) {}
    virtual void detachDialog(Dialog* /*dialog*/, int /*dialogId*/) {}

protected:
    DialogLayoutDelegate() = default;
    DialogLayoutDelegate(const DialogLayoutDelegate&) = default;
    DialogLayoutDelegate& operator=(const DialogLayoutDelegate&) = default;
};

class DialogManager : public IUpdatable {
public:
    enum State : int { kShowing = 0, kClosing = 1, kSwapping = 2, kAppearing = 3 };

    // host: the application whose current layout a dialog waits for (null: none). Not owned.
    explicit DialogManager(WidgetHost* host = nullptr) : m_host(host) {}
    // Dialogs still held lose their manager; nobody is told.
    ~DialogManager() override;
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // Not owned: each must outlive its request, except the dialog delegate, whose request is
    // dropped (waiting) or no longer told (shown) once it is destroyed. Any may be null.
    void enqueue(Dialog* dialog, DialogLayoutDelegate* layoutDelegate, DialogDelegate* dialogDelegate, int dialogId);
    // Once per frame; nothing happens while the application has no current layout.
    void update(double dtMs) override;
    // Closes the shown, the closing and every waiting dialog at once: each is told closeNow and
    // detached; unless silent, its dialog delegate hears that it closed.
    void closeAll(bool silent);
    // The closing dialog goes, the next request becomes current.
    void advance();
    // Dialog::dismiss: advances only when the dialog is the one shown, so a dialog dismissed
    // twice does not close the next one before it was ever shown.
    void dismissed(Dialog* dialog);
    // Forgets every request that holds the dialog (its owner is deleting it): waiting ones are
    // dropped, a shown or closing one is detached without telling anybody.
    void forgetDialog(Dialog* dialog);

    int state() const { return m_state; }
    Dialog* currentDialog() const;
    Dialog* closingDialog() const;
    std::size_t waitingCount() const;

private:
    struct Request {
        Dialog* dialog = nullptr;                        // not owned
        DialogDelegateRef dialogDelegate;                // reads null once destroyed
        DialogLayoutDelegate* layoutDelegate = nullptr;  // not owned
        int dialogId = 0;
    };
    std::unique_ptr<Request> takeNext();
    // Will-disappear is the caller's; did-disappear, delegates told, detached.
    void finishClosing(Request& entry, bool tellDelegate);
    void swap();
    bool hasCurrentLayout() const;

    WidgetHost* m_host = nullptr;
    mutable CriticalSection m_lock;  // guards m_requests
    std::deque<Request> m_requests;
    std::unique_ptr<Request> m_current;
    std::unique_ptr<Request> m_closing;
    int m_state = kShowing;
};
