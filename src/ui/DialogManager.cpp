/*
 * Runs the dialog queue as a small state machine stepped by update. A request moves from
 * m_requests to m_current, then to m_closing, and is dropped once finishClosing has told its
 * delegates. From kShowing the states go through kClosing, kSwapping and kAppearing back to
 * kShowing, and a dismissal enters at kClosing through advance. The lock covers the waiting
 * requests alone; the two slots and the state belong to the main thread.
 */
#include "ui/DialogManager.h"

#include "ui/Dialog.h"
#include "ui/WidgetHost.h"

DialogManager::~DialogManager() {
    // The manager is cleared only where it is still this queue, as another queue may have taken
    // the dialog over.
    for (Request* entry : {m_current.get(), m_closing.get()})
        if (entry && entry->dialog && entry->dialog->getManager() == this) entry->dialog->setManager(nullptr);
}

void DialogManager::enqueue(Dialog* dialog, DialogLayoutDelegate* layoutDelegate, DialogDelegate* dialogDelegate,
                            int dialogId) {
    ScopedLock lock(m_lock);
    m_requests.push_back({dialog, dialogDelegate, layoutDelegate, dialogId});
}

std::unique_ptr<DialogManager::Request> DialogManager::takeNext() {
    ScopedLock lock(m_lock);
    // A request whose delegate went first has nobody to show it for.
    while (!m_requests.empty() && m_requests.front().dialogDelegate.isGone()) m_requests.pop_front();
    if (m_requests.empty()) return nullptr;
    // Copied and popped under one lock, so an enqueue from another thread cannot come between the
    // two.
    auto entry = std::make_unique<Request>(m_requests.front());
    m_requests.pop_front();
    return entry;
}

Dialog* DialogManager::currentDialog() const { return m_current ? m_current->dialog : nullptr; }
Dialog* DialogManager::closingDialog() const { return m_closing ? m_closing->dialog : nullptr; }

std::size_t DialogManager::waitingCount() const {
    ScopedLock lock(m_lock);
    return m_requests.size();
}

bool DialogManager::hasCurrentLayout() const {
    return m_host && m_host->getCurrentLayout();
}

// With A shown and B waiting, dismissing A makes A closing and B current. The next update tells A
// it will disappear, later ones wait for A's animation, and then swap shows B. With nothing
// waiting, m_current becomes null and the same steps just remove A.
void DialogManager::advance() {
    // A dialog still closing when the next one is dismissed at once is finished first, so no
    // entry is ever forgotten without being detached.
    if (m_closing) {
        finishClosing(*m_closing, true);
        m_closing.reset();
    }
    m_closing = std::move(m_current);
    m_current = takeNext();
    m_state = kClosing;
}

void DialogManager::dismissed(Dialog* dialog) {
    if (m_current && m_current->dialog == dialog) advance();
}

void DialogManager::update(double /*dtMs*/) {
    if (!hasCurrentLayout()) return;
    switch (m_state) {
        case kShowing:
            // While a dialog is shown nothing moves until dismissed() calls advance.
            if (m_current) return;
            m_current = takeNext();
            if (!m_current) return;
            m_state = kClosing;
            [[fallthrough]];
        case kClosing:
            // The state moves on in the same step, so the dialog hears this once per closing,
            // however long its animation then takes.
            if (m_closing && m_closing->dialog) m_closing->dialog->willDisappear();
            m_state = kSwapping;
            return;
        case kSwapping:
            if (m_closing && m_closing->dialog && !m_closing->dialog->isAnimationDone()) return;
            // Set before swap(), which puts the state back to kClosing when the new dialog's
            // layout did not load.
            m_state = kAppearing;
            swap();
            return;
        case kAppearing:
            // A dialog without a parent is not waited for, so one that was not attached cannot
            // hold up the queue.
            if (m_current && m_current->dialog && !m_current->dialog->isAnimationDone() &&
                m_current->dialog->getParent())
                return;
            m_state = kShowing;
            if (m_current && m_current->dialog) m_current->dialog->didAppear();
            return;
        default:
            m_state = kShowing;
            return;
    }
}

void DialogManager::finishClosing(Request& entry, bool tellDelegate) {
    if (entry.dialog) {
        // Runs before the detach because Dialog::didDisappear needs its host to restore the music.
        entry.dialog->didDisappear();
        if (entry.dialog->getManager() == this) entry.dialog->setManager(nullptr);
    }
    if (tellDelegate)
        if (DialogDelegate* delegate = entry.dialogDelegate.get()) delegate->dialogDidClose(entry.dialog, entry.dialogId);
    if (entry.layoutDelegate) entry.layoutDelegate->detachDialog(entry.dialog, entry.dialogId);
}

void DialogManager::swap() {
    bool skipped = false;
    if (m_current && m_current->dialog) {
        Dialog* dialog = m_current->dialog;
        dialog->setManager(this);
        // It loads before its screen attaches it: one queued without a host borrows the queue's.
        if (!dialog->host()) dialog->borrowHost(m_host);
        dialog->willAppear();
        if (!dialog->isLayoutLoaded()) {
            // A dialog without a loaded layout is neither attached nor announced as shown. It
            // passes through the closing slot below, so its delegate still hears that it closed,
            // and the next request gets its turn.
            skipped = true;
        } else {
            if (DialogDelegate* delegate = m_current->dialogDelegate.get()) delegate->dialogDidShow(dialog, m_current->dialogId);
            if (m_current->layoutDelegate) m_current->layoutDelegate->attachDialog(dialog, m_current->dialogId);
        }
    }
    if (m_closing) {
        // Moved out of the slot first, so a callback that reaches back into the queue does not
        // find the same entry and finish it again.
        std::unique_ptr<Request> closing = std::move(m_closing);
        finishClosing(*closing, true);
    }
    if (skipped) {
        m_closing = std::move(m_current);
        m_current = takeNext();
        m_state = kClosing;
    }
}

void DialogManager::closeAll(bool silent) {
    // Both slots are emptied before any dialog or delegate is called.
    std::unique_ptr<Request> closing = std::move(m_closing);
    // With nothing shown yet, the waiting requests are still closed.
    std::unique_ptr<Request> entry = m_current ? std::move(m_current) : takeNext();
    // The closing dialog has had its will-disappear: it only needs finishing.
    if (closing) finishClosing(*closing, !silent);
    while (entry) {
        if (entry->dialog) {
            entry->dialog->closeNow();
            if (entry->dialog->getManager() == this) entry->dialog->setManager(nullptr);
        }
        if (!silent)
            if (DialogDelegate* delegate = entry->dialogDelegate.get()) delegate->dialogDidClose(entry->dialog, entry->dialogId);
        if (entry->layoutDelegate) entry->layoutDelegate->detachDialog(entry->dialog, entry->dialogId);
        // Runs until the queue is empty, so a request enqueued by a callback during the loop is
        // closed too.
        entry = takeNext();
    }
    m_state = kShowing;
}

void DialogManager::forgetDialog(Dialog* dialog) {
    if (!dialog) return;
    {
        ScopedLock lock(m_lock);
        // The same dialog may wait several times; all of its requests go.
        std::erase_if(m_requests, [dialog](const Request& r) { return r.dialog == dialog; });
    }
    for (std::unique_ptr<Request>* slot : {&m_current, &m_closing}) {
        if (!*slot || (*slot)->dialog != dialog) continue;
        if ((*slot)->layoutDelegate) (*slot)->layoutDelegate->detachDialog(dialog, (*slot)->dialogId);
        slot->reset();
    }
    // If the other slot is still filled, the state stays and the sequence carries on. For
    // instance, when the closing dialog is forgotten during kSwapping, the next update swaps the
    // current one in without waiting.
    if (!m_current && !m_closing) m_state = kShowing;
}
